// The view's picture of a real editor: answers every ViewModel question from
// the editor model (document, display lines, selection, carets, flags and the
// layout budgets) so that the text view lays out and paints what the editor holds.
#pragma once

#include "view/ViewModel.h"

namespace Tessera::Internal {

// A forward declaration is enough, because this header only holds a reference; the .cpp file
// includes the full type.
class EditorModel;

// Most base methods have a default body, so a forgotten override would still compile and quietly
// show the default, such as focus being true. RangeKind and TabWidthInCharacters are inherited on
// purpose of their design: they work through MainSelectionIndex and Document, which are overridden
// here.
class EditorViewModel final : public ViewModel {
public:
    // Keeps references to both arguments and copies neither, so the editor model and the
    // representations must outlive this object.
    EditorViewModel(EditorModel &model_, const CharRepresentations &representations_)
        : model(model_), representations(representations_) {}

    TextDocument &Document() override;
    const CharRepresentations &Representations() const override { return representations; }

    Line DisplayLineCount() const override;
    Line DocumentLineAt(Line displayLine) const override;
    Line FirstDisplayLineOf(Line line) const override;
    Line LastDisplayLineOf(Line line) const override;
    bool IsExpanded(Line line) const override;
    void SetWrappedLineCount(Line line, int subLines, int mode) override;

    Line TopDisplayLine() const override;
    int VisibleLineCount() const override;
    PointD VisibleOrigin() const override;
    int HorizontalOffset() const override;
    int WrapWidth() const override;

    int SelectionCount() const override;
    ViewSelectionRange SelectionRange(int index) const override;
    int MainSelectionIndex() const override;
    SelectionIndexSpan SelectionsMeeting(Position start, Position end) const override;
    // This and the next two replace base class versions that loop over SelectionsMeeting, so a
    // change to that method does not affect them here.
    int CharacterSelectionKind(Position position) const override;
    int LineEndSelectionKind(Line line) override;
    Position VirtualSpaceAfterLineEnd(Line line) override;
    ViewPosition DragCaret() const override;

    bool HasFocus() const override;
    bool PrimarySelection() const override;
    bool CaretActive() const override;
    bool CaretBlinkOn() const override;
    bool Overtype() const override;
    bool TrackLineWidth() const override;
    int FoldDisplayTextStyle() const override;
    int FoldFlags() const override;
    std::uint32_t LineMarkerMask(Line line) override;
    const char *TextAfterFold(Line line, bool partial) override;
    Position HoverIndicatorPosition() const override;
    Position HotspotStart() const override;
    Position HotspotEnd() const override;
    Position BracePosition(int index) const override;
    int BraceMatchStyle() const override;
    int HighlightGuideColumn() const override;
    int ChangeHistoryOption() const override;
    bool BidiActive() const override;

    // Must be overridden together with IdleTimerExpired: otherwise one would use the editor's
    // timer and the other the base class's private one.
    void ArmIdleTimer(int milliseconds) override;
    bool IdleTimerExpired() const override;
    int LayoutStepBudget() const override;
    int LayoutTotalBudget() const override;
    int Processors() const override;

private:
    EditorModel &model;
    const CharRepresentations &representations;
};

} // namespace Tessera::Internal
