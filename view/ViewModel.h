// What the view reads of the editor: the document and its representations,
// the display-line map under folding and wrapping, the selection and carets,
// the editor's flags and the layout budget. EditorViewModel
// (view/editorview/) implements it over the editor core, which the view may
// read since the view depends on the editor and never the other way; tests
// and benchmarks implement it in small models of their own.
#pragma once

#include <cstdint>

#include "document/basics/Positions.h"
#include "platform/OsServices.h"
#include "view/surface/PixelGeometry.h"

namespace Tessera::Internal {

class TextDocument;
class CharRepresentations;

// A document position with virtual space beyond its line end.
struct ViewPosition {
    Position position = InvalidPosition;
    Position virtualSpace = 0;

    bool IsValid() const noexcept { return position >= 0; }
    auto operator<=>(const ViewPosition &) const = default;
};

// One selection range: caret and anchor.
struct ViewSelectionRange {
    ViewPosition caret;
    ViewPosition anchor;

    ViewPosition Start() const noexcept { return caret < anchor ? caret : anchor; }
    ViewPosition End() const noexcept { return caret < anchor ? anchor : caret; }
    bool Empty() const noexcept { return caret == anchor; }
    // The part inside [start, end], or an invalid range when they do not overlap.
    ViewSelectionRange ClipTo(ViewPosition start, ViewPosition end) const noexcept;
    bool CoversCharacter(Position position) const noexcept {
        return Start().position <= position && position < End().position;
    }
};

// A run of selection indices, [first, last).
struct SelectionIndexSpan {
    int first = 0;
    int last = 0;
};

// Kinds of selection a character or range has.
enum SelectionKind : int {
    selectionNone = 0,
    selectionMain = 1,
    selectionAdditional = 2,
};

class ViewModel {
public:
    ViewModel() = default;
    ViewModel(const ViewModel &) = delete;
    ViewModel &operator=(const ViewModel &) = delete;
    virtual ~ViewModel() = default;

    virtual TextDocument &Document() = 0;
    virtual const CharRepresentations &Representations() const = 0;

    // Display lines (DisplayLines of the editor), as plain line numbers: the
    // editor's DisplayLine values are turned into numbers here.
    virtual Line DisplayLineCount() const = 0;
    virtual Line DocumentLineAt(Line displayLine) const = 0;
    virtual Line FirstDisplayLineOf(Line line) const = 0;
    virtual Line LastDisplayLineOf(Line line) const = 0;
    virtual bool IsExpanded(Line line) const = 0;
    // The editor learns a line's new sub-line count from a layout.
    virtual void SetWrappedLineCount(Line line, int subLines, int mode) = 0;

    // Where the main view stands.
    virtual Line TopDisplayLine() const = 0;
    virtual int VisibleLineCount() const = 0;
    virtual PointD VisibleOrigin() const { return {}; }
    virtual int HorizontalOffset() const { return 0; }
    // Wrap width in pixels; noWrapWidth (0x7FFFFFF) when not wrapping.
    virtual int WrapWidth() const = 0;

    // The selection.
    virtual int SelectionCount() const = 0;
    virtual ViewSelectionRange SelectionRange(int index) const = 0;
    virtual int MainSelectionIndex() const { return 0; }
    virtual int RangeKind(int index) const {
        return index == MainSelectionIndex() ? selectionMain : selectionAdditional;
    }
    // A run of selection indices, in index order, that holds every range
    // whose positions reach into start to end (both included): all of them
    // unless the model knows a shorter run. A paint visits the ranges near
    // what it draws, however many there are elsewhere.
    virtual SelectionIndexSpan SelectionsMeeting(Position start, Position end) const;
    virtual int CharacterSelectionKind(Position position) const;
    virtual int LineEndSelectionKind(Line line);
    virtual Position VirtualSpaceAfterLineEnd(Line line);
    virtual ViewPosition DragCaret() const { return {}; }
    ViewPosition MainCaret() const { return SelectionRange(MainSelectionIndex()).caret; }

    // Editor state painting reads.
    virtual bool HasFocus() const { return true; }
    virtual bool PrimarySelection() const { return true; }
    virtual bool CaretActive() const { return true; }
    virtual bool CaretBlinkOn() const { return true; }
    virtual bool Overtype() const { return false; }
    virtual bool TrackLineWidth() const { return false; }
    virtual int FoldDisplayTextStyle() const { return 0; }
    virtual int FoldFlags() const { return 0; }
    virtual std::uint32_t LineMarkerMask(Line line);
    // Text shown after a folded (or partly measured) line; null for none.
    virtual const char *TextAfterFold(Line line, bool partial);
    virtual Position HoverIndicatorPosition() const { return InvalidPosition; }
    virtual Position HotspotStart() const { return InvalidPosition; }
    virtual Position HotspotEnd() const { return InvalidPosition; }
    // The two highlighted braces (index 0 and 1); InvalidPosition when none.
    virtual Position BracePosition(int) const { return InvalidPosition; }
    virtual int BraceMatchStyle() const { return 34; }
    virtual int HighlightGuideColumn() const { return 0; }
    virtual int ChangeHistoryOption() const { return 0; }
    virtual bool BidiActive() const { return false; }
    virtual int TabWidthInCharacters();

    // The layout budget: the idle timer bounds long layout work.
    virtual void ArmIdleTimer(int milliseconds) { idleTimer.Start(milliseconds); }
    virtual bool IdleTimerExpired() const { return idleTimer.Expired(); }
    virtual int LayoutStepBudget() const { return 4096; }
    virtual int LayoutTotalBudget() const { return 0x100000; }
    virtual int Processors() const { return Platform::ProcessorCount(); }

private:
    Platform::BudgetTimer idleTimer;
};

} // namespace Tessera::Internal
