/*
 * Translates between the editor's types and the view's plain ones with nothing cached: each call
 * reads the editor model afresh, so an answer holds only until the model changes. Display lines
 * lose their DisplayLine wrapper on the way out and regain it on the way in, selection ranges
 * become ViewSelectionRange, and counts narrow to int. Two calls write back: SetWrappedLineCount
 * hands over what a layout found, and ArmIdleTimer starts the budget that IdleTimerExpired then
 * checks.
 */
#include "view/editorview/EditorViewModel.h"

#include "document/TextDocument.h"
#include "editor/model/EditorModel.h"

namespace Tessera::Internal {

namespace {

ViewPosition ToView(VirtualPosition position) {
    return ViewPosition{position.position, position.virtualSpace};
}

} // namespace

// Dereferenced unchecked, so the editor model must have a document whenever the view asks.
TextDocument &EditorViewModel::Document() {
    return *model.document;
}

Line EditorViewModel::DisplayLineCount() const {
    return model.displayLines->DisplayLineCount().Value();
}

Line EditorViewModel::DocumentLineAt(Line displayLine) const {
    // Only the argument needs wrapping; the result is a document line, which is already a plain
    // number.
    return model.displayLines->DocumentLineAt(DisplayLine(displayLine));
}

Line EditorViewModel::FirstDisplayLineOf(Line line) const {
    return model.displayLines->FirstDisplayLineOf(line).Value();
}

Line EditorViewModel::LastDisplayLineOf(Line line) const {
    return model.displayLines->LastDisplayLineOf(line).Value();
}

bool EditorViewModel::IsExpanded(Line line) const {
    return model.displayLines->IsExpanded(line);
}

// The mode argument goes no further than this call; the editor model is given false as its third
// argument whatever the mode.
void EditorViewModel::SetWrappedLineCount(Line line, int subLines, int) {
    model.SetWrappedLineCount(line, subLines, false);
}

Line EditorViewModel::TopDisplayLine() const {
    return model.MainViewTopLine().Value();
}

int EditorViewModel::VisibleLineCount() const {
    return static_cast<int>(model.VisibleLineCount());
}

PointD EditorViewModel::VisibleOrigin() const {
    return model.VisibleOriginOffset();
}

int EditorViewModel::HorizontalOffset() const {
    return model.xOffset;
}

int EditorViewModel::WrapWidth() const {
    return model.wrapWidth;
}

int EditorViewModel::SelectionCount() const {
    return static_cast<int>(model.selection.RangeCount());
}

ViewSelectionRange EditorViewModel::SelectionRange(int index) const {
    // The index must lie in 0 to SelectionCount() - 1, since the cast turns a negative one into a
    // huge unsigned value.
    const CaretRange &range = model.selection.RangeByIndexConst(static_cast<std::size_t>(index));
    return ViewSelectionRange{ToView(range.caret), ToView(range.anchor)};
}

// RangeKind and MainCaret of the base class build on this index, so it must number the ranges in
// the same order as SelectionRange does.
int EditorViewModel::MainSelectionIndex() const {
    return static_cast<int>(model.selection.MainIndex());
}

SelectionIndexSpan EditorViewModel::SelectionsMeeting(Position start, Position end) const {
    // The selection picks the run itself, in place of the base class's full span; only the index
    // type changes here.
    const RangeIndexSpan meeting = model.selection.RangesMeeting(start, end);
    return SelectionIndexSpan{static_cast<int>(meeting.first), static_cast<int>(meeting.last)};
}

int EditorViewModel::CharacterSelectionKind(Position position) const {
    // Asks the selection directly instead of scanning the ranges one by one as the base class
    // does.
    return model.selection.CharacterSelectionKind(position);
}

int EditorViewModel::LineEndSelectionKind(Line line) {
    return model.LineEndSelectionKind(line);
}

Position EditorViewModel::VirtualSpaceAfterLineEnd(Line line) {
    return model.VirtualSpaceAfterLineEnd(line);
}

ViewPosition EditorViewModel::DragCaret() const {
    return ToView(model.dropCaret);
}

bool EditorViewModel::HasFocus() const {
    return model.hasFocus;
}

bool EditorViewModel::PrimarySelection() const {
    return model.primarySelection;
}

bool EditorViewModel::CaretActive() const {
    return model.caretActive;
}

bool EditorViewModel::CaretBlinkOn() const {
    return model.caretShown;
}

bool EditorViewModel::Overtype() const {
    return model.overtype;
}

bool EditorViewModel::TrackLineWidth() const {
    return model.trackScrollWidth;
}

int EditorViewModel::FoldDisplayTextStyle() const {
    return model.foldDisplayTextStyle;
}

int EditorViewModel::FoldFlags() const {
    return model.foldFlags;
}

std::uint32_t EditorViewModel::LineMarkerMask(Line line) {
    return model.LineMarkerMask(line);
}

const char *EditorViewModel::TextAfterFold(Line line, bool partial) {
    return model.TextAfterFold(line, partial);
}

Position EditorViewModel::HoverIndicatorPosition() const {
    return model.hoverIndicatorPosition;
}

Position EditorViewModel::HotspotStart() const {
    return model.hotspotStart;
}

Position EditorViewModel::HotspotEnd() const {
    return model.hotspotEnd;
}

Position EditorViewModel::BracePosition(int index) const {
    // The mask keeps the read inside the pair: 0 and 1 pick their own brace, and 2 would read slot
    // 0 again.
    return model.bracePositions[index & 1];
}

int EditorViewModel::BraceMatchStyle() const {
    return model.braceStyle;
}

int EditorViewModel::HighlightGuideColumn() const {
    return model.highlightGuideColumn;
}

int EditorViewModel::ChangeHistoryOption() const {
    return model.changeHistoryOption;
}

bool EditorViewModel::BidiActive() const {
    return model.BidiActive();
}

void EditorViewModel::ArmIdleTimer(int milliseconds) {
    model.ArmIdleTimer(milliseconds);
}

bool EditorViewModel::IdleTimerExpired() const {
    return model.IdleTimerExpired();
}

int EditorViewModel::LayoutStepBudget() const {
    return model.layoutStepBudget;
}

int EditorViewModel::LayoutTotalBudget() const {
    return model.layoutTotalBudget;
}

int EditorViewModel::Processors() const {
    // Comes from the model, not from Platform::ProcessorCount as in the base class, so the editor
    // can use a different number.
    return model.processorCount;
}

} // namespace Tessera::Internal
