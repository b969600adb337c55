// The selection messages: placing the caret and the anchor, the ranges of a
// multiple selection and of a rectangle, the selection mode, selecting by
// lines, pasting, brace highlights and switching the document.
#include <algorithm>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"

namespace Tessera::Internal {

namespace {

// The four corner setters of a rectangular selection.
bool SetsCaretCorner(unsigned int message) noexcept {
    // Any other message counts as an anchor setter in SetRectangleCorner, so only the four corner
    // messages may be passed there.
    return message == ECM_SET_RECT_SELECTION_CARET || message == ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE;
}

bool SetsVirtualSpaceOnly(unsigned int message) noexcept {
    return message == ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE ||
           message == ECM_SET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE;
}

} // namespace

Position EditorCore::ValidCaretPosition(Position position) const {
    // Clamping comes first, so the snap to a character boundary starts from a position within the
    // text.
    return document->SnapOutsideCharacter(ClampToText(position), -1, true);
}

// Changes one corner of the rectangle and leaves the other as it is. The message picks the corner,
// and also whether the argument is a text position or an amount of virtual space.
void EditorCore::SetRectangleCorner(unsigned int message, Position argument) {
    const bool spaceOnly = SetsVirtualSpaceOnly(message);
    // A negative amount of virtual space is dropped before anything is touched, so the selection
    // and its mode stay as they were.
    if (spaceOnly && argument < 0)
        return;
    // The reset happens only on entering rectangle mode. Done on every call, it would lose the
    // corner set by the message before. The test must therefore come before SetMode.
    if (!selection.InRectangleMode())
        selection.ResetToCaretAtStart();
    selection.SetMode(SelectionMode::rectangle);
    CaretRange &corners = selection.RectangularRange();
    // A reference into the selection's own rectangle, so the assignments below change it directly.
    // A copy here would lose them.
    VirtualPosition &corner = SetsCaretCorner(message) ? corners.caret : corners.anchor;
    // Virtual space alone keeps the corner's text position, while a new position replaces the
    // whole corner, its virtual space included.
    if (spaceOnly)
        corner.virtualSpace = argument;
    else
        corner = MovedCaretPosition(argument, 0, 1);
    // Must follow the write to the corner, as it takes no argument and works from the stored
    // rectangle.
    SetRectangularRange();
    InvalidateWholeWindow();
}

// Clips the ranges to the line, one after another, and answers from the first that touches it. On
// a line from 100 to 120, a selection from 90 to 110 gives 100 as its start and 110 as its end.
// With two ranges on one line, both edges come from the earlier one.
Position EditorCore::SelectionEdgeOnLine(Line line, bool start) const {
    const VirtualPosition lineStart(document->StartOfLine(line));
    const VirtualPosition lineEnd(document->EndOfLine(line));
    for (const CaretRange *range : selection.RangesInOrder()) {
        const SelectionSegment part = range->ClipTo(lineStart, lineEnd);
        if (part.start.IsValid())
            return start ? part.start.position : part.end.position;
    }
    // No range touches the line. Callers get -1, which is no valid position, rather than 0, which
    // is one.
    return -1;
}

// ---- Caret and anchor. ----
MessageResult EditorCore::AnswerGotoPos(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    PlaceCaretVirtual(ValidCaretPosition(argument), 0);
    ScrollCaretIntoView(true, true, true);
    return AfterStep();
}

MessageResult EditorCore::AnswerGotoLine(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    GotoLine(argument);
    return AfterStep();
}

MessageResult EditorCore::AnswerSetAnchor(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const VirtualPosition anchor(ValidCaretPosition(argument));
    // In rectangle mode the new anchor goes into the rectangle, which then becomes the single
    // range. Otherwise the caret of the main range is kept and only the anchor moves.
    // AnswerSetCurrentPos mirrors this for the caret.
    if (selection.InRectangleMode()) {
        selection.RectangularRange().anchor = anchor;
        selection.SetSingleRange(selection.RectangularRangeConst());
        RepaintAll();
    } else {
        SetSelectionRange(selection.PrimaryRangeConst().caret, anchor);
    }
    return AfterStep();
}

MessageResult EditorCore::AnswerSetCurrentPos(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const VirtualPosition caret(ValidCaretPosition(argument));
    if (selection.InRectangleMode()) {
        selection.RectangularRange().caret = caret;
        selection.SetSingleRange(selection.RectangularRangeConst());
        RepaintAll();
    } else {
        SetSelectionRange(caret, selection.PrimaryRangeConst().anchor);
    }
    return AfterStep();
}

MessageResult EditorCore::AnswerSetSelectionStart(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const VirtualPosition at(ClampToText(argument));
    // The anchor goes to the new start, and the caret is pushed along if it lies before it. With
    // the caret at 20, a start of 10 selects 10 to 20, while a start of 30 leaves an empty
    // selection at 30.
    SelectRangeVirtual(std::max(selection.PrimaryRangeConst().caret, at), at);
    return AfterStep();
}

MessageResult EditorCore::AnswerSetSelectionEnd(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    const VirtualPosition at(ClampToText(argument));
    // The caret goes to the new end, and the anchor is pulled back if it lies after it. With the
    // anchor at 5, an end of 12 selects 5 to 12, while an end of 3 leaves an empty selection at 3.
    SelectRangeVirtual(at, std::min(selection.PrimaryRangeConst().anchor, at));
    return AfterStep();
}

MessageResult EditorCore::AnswerGetSelectionStart(std::uintptr_t, std::intptr_t) {
    // For a rectangle the limits are those of the whole shape, otherwise those of the main range
    // alone; other ranges of a multiple selection do not count.
    return selection.LimitsForRectangularElseMain().start.position;
}

MessageResult EditorCore::AnswerGetSelectionEnd(std::uintptr_t, std::intptr_t) {
    return selection.LimitsForRectangularElseMain().end.position;
}

MessageResult EditorCore::AnswerSetSel(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    Position anchor = argument;
    Position caret = lParam;
    // A negative caret means the end of the text, and a negative anchor means the caret. The caret
    // is settled first because the anchor may copy it: in a text of 50, 0 and -1 select
    // everything, while -1 and -1 leave an empty selection at 50.
    if (caret < 0)
        caret = document->Length();
    if (anchor < 0)
        anchor = caret;
    // Called while the selection still holds its old ranges, before the reset below discards them.
    InvalidateSelectionChange();
    selection.ResetToCaretAtStart();
    SetSelectionRange(VirtualPosition(ValidCaretPosition(caret)), VirtualPosition(ValidCaretPosition(anchor)));
    ScrollCaretIntoView(true, true, true);
    return AfterStep();
}

MessageResult EditorCore::AnswerSetEmptySelection(std::uintptr_t wParam, std::intptr_t) {
    // Unlike AnswerGotoPos, this makes no request to scroll the caret into view.
    PlaceCaretVirtual(static_cast<Position>(wParam), 0);
    return AfterStep();
}

// ---- The ranges of a multiple selection. ----
MessageResult EditorCore::AnswerGetSelections(std::uintptr_t, std::intptr_t) {
    return static_cast<MessageResult>(selection.RangeCount());
}

MessageResult EditorCore::AnswerSetSelection(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    // The caret comes in wParam and the anchor in lParam, the reverse of AnswerSetSel.
    // AnswerAddSelection uses this order too.
    selection.SetSingleRange(
        CaretRange(VirtualPosition(ValidCaretPosition(argument)), VirtualPosition(ValidCaretPosition(lParam))));
    RepaintAll();
    return AfterStep();
}

MessageResult EditorCore::AnswerAddSelection(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    selection.AddRange(
        CaretRange(VirtualPosition(ValidCaretPosition(argument)), VirtualPosition(ValidCaretPosition(lParam))));
    // The flag is raised before AfterStep, so the change of selection is already pending when the
    // step is finished.
    pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
    RepaintAll();
    return AfterStep();
}

MessageResult EditorCore::AnswerSetMainSelection(std::uintptr_t wParam, std::intptr_t) {
    const std::size_t index = static_cast<std::size_t>(wParam);
    // The index is unsigned, so a negative argument turns into a huge one and fails this test as
    // well. A bad index leaves the main range alone, but AfterStep still runs.
    const bool indexValid = index < selection.RangeCount();
    if (indexValid) {
        selection.SetMainIndex(index);
        pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
        RepaintAll();
    }
    return AfterStep();
}

MessageResult EditorCore::AnswerGetMainSelection(std::uintptr_t, std::intptr_t) {
    return static_cast<MessageResult>(selection.MainIndex());
}

MessageResult EditorCore::AnswerGetSelectionNCaret(std::uintptr_t wParam, std::intptr_t) {
    const std::size_t index = static_cast<std::size_t>(wParam);
    const bool indexValid = index < selection.RangeCount();
    // The lookup sits in a lambda so that it runs only for a valid index. A bad index answers 0,
    // which a caller cannot tell from a range at the start of the text; AnswerGetSelections gives
    // the count to check against. The getters below follow the same pattern.
    const auto rangeAt = [&]() -> const CaretRange & { return selection.RangeByIndexConst(index); };
    return indexValid ? rangeAt().caret.position : 0;
}

MessageResult EditorCore::AnswerGetSelectionNAnchor(std::uintptr_t wParam, std::intptr_t) {
    const std::size_t index = static_cast<std::size_t>(wParam);
    const bool indexValid = index < selection.RangeCount();
    const auto rangeAt = [&]() -> const CaretRange & { return selection.RangeByIndexConst(index); };
    return indexValid ? rangeAt().anchor.position : 0;
}

MessageResult EditorCore::AnswerGetSelectionNCaretVirtualSpace(std::uintptr_t wParam, std::intptr_t) {
    const std::size_t index = static_cast<std::size_t>(wParam);
    const bool indexValid = index < selection.RangeCount();
    const auto rangeAt = [&]() -> const CaretRange & { return selection.RangeByIndexConst(index); };
    return indexValid ? rangeAt().caret.virtualSpace : 0;
}

MessageResult EditorCore::AnswerGetSelectionNAnchorVirtualSpace(std::uintptr_t wParam, std::intptr_t) {
    const std::size_t index = static_cast<std::size_t>(wParam);
    const bool indexValid = index < selection.RangeCount();
    const auto rangeAt = [&]() -> const CaretRange & { return selection.RangeByIndexConst(index); };
    return indexValid ? rangeAt().anchor.virtualSpace : 0;
}

MessageResult EditorCore::AnswerGetSelectionNStart(std::uintptr_t wParam, std::intptr_t) {
    const std::size_t index = static_cast<std::size_t>(wParam);
    const bool indexValid = index < selection.RangeCount();
    const auto rangeAt = [&]() -> const CaretRange & { return selection.RangeByIndexConst(index); };
    return indexValid ? rangeAt().Start().position : 0;
}

MessageResult EditorCore::AnswerGetSelectionNEnd(std::uintptr_t wParam, std::intptr_t) {
    const std::size_t index = static_cast<std::size_t>(wParam);
    const bool indexValid = index < selection.RangeCount();
    const auto rangeAt = [&]() -> const CaretRange & { return selection.RangeByIndexConst(index); };
    return indexValid ? rangeAt().End().position : 0;
}

MessageResult EditorCore::AnswerGetSelectionNStartVirtualSpace(std::uintptr_t wParam, std::intptr_t) {
    const std::size_t index = static_cast<std::size_t>(wParam);
    const bool indexValid = index < selection.RangeCount();
    const auto rangeAt = [&]() -> const CaretRange & { return selection.RangeByIndexConst(index); };
    return indexValid ? rangeAt().Start().virtualSpace : 0;
}

MessageResult EditorCore::AnswerGetSelectionNEndVirtualSpace(std::uintptr_t wParam, std::intptr_t) {
    const std::size_t index = static_cast<std::size_t>(wParam);
    const bool indexValid = index < selection.RangeCount();
    const auto rangeAt = [&]() -> const CaretRange & { return selection.RangeByIndexConst(index); };
    return indexValid ? rangeAt().End().virtualSpace : 0;
}

MessageResult EditorCore::AnswerRotateSelection(std::uintptr_t, std::intptr_t) {
    selection.RotateMain();
    InvalidateSelectionChange();
    return AfterStep();
}

MessageResult EditorCore::AnswerGetSelectionEmpty(std::uintptr_t, std::intptr_t) {
    // One range holding text is enough to make the answer 0, even if the main range is empty.
    return selection.AllRangesEmpty() ? 1 : 0;
}

MessageResult EditorCore::AnswerDropSelectionN(std::uintptr_t wParam, std::intptr_t) {
    const std::size_t index = static_cast<std::size_t>(wParam);
    selection.DropRange(index);
    pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
    RepaintAll();
    return AfterStep();
}

MessageResult EditorCore::AnswerSelectionFromPoint(std::uintptr_t wParam, std::intptr_t lParam) {
    // x arrives unsigned; both are client pixels of the text window.
    return SelectionRangeAtPoint(
        PointD{static_cast<double>(static_cast<std::uint32_t>(wParam)), static_cast<double>(lParam)});
}

// ---- Rectangles, modes and lines. ----
MessageResult EditorCore::AnswerSetRectSelectionCaret(std::uintptr_t wParam, std::intptr_t) {
    // The message number is passed on because SetRectangleCorner reads from it which corner is
    // meant and how to take the argument. The three setters below differ only in that number.
    SetRectangleCorner(ECM_SET_RECT_SELECTION_CARET, SignedArgument(wParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerSetRectSelectionAnchor(std::uintptr_t wParam, std::intptr_t) {
    SetRectangleCorner(ECM_SET_RECT_SELECTION_ANCHOR, SignedArgument(wParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerSetRectSelectionCaretVirtualSpace(std::uintptr_t wParam, std::intptr_t) {
    SetRectangleCorner(ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE, SignedArgument(wParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerSetRectSelectionAnchorVirtualSpace(std::uintptr_t wParam, std::intptr_t) {
    SetRectangleCorner(ECM_SET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE, SignedArgument(wParam));
    return AfterStep();
}

MessageResult EditorCore::AnswerSetSelectionMode(std::uintptr_t wParam, std::intptr_t) {
    SetSelectionMode(static_cast<int>(wParam), true);
    return AfterStep();
}

MessageResult EditorCore::AnswerChangeSelectionMode(std::uintptr_t wParam, std::intptr_t) {
    // Differs from AnswerSetSelectionMode only in the second argument, so a change to
    // SetSelectionMode affects both messages.
    SetSelectionMode(static_cast<int>(wParam), false);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetMoveExtendsSelection(std::uintptr_t, std::intptr_t) {
    return selection.ExtendOnMove() ? 1 : 0;
}

MessageResult EditorCore::AnswerSetMoveExtendsSelection(std::uintptr_t wParam, std::intptr_t) {
    selection.SetExtendOnMove(wParam != 0);
    return AfterStep();
}

MessageResult EditorCore::AnswerGetLineSelStartPosition(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    // Answers -1 when no range touches the line.
    return SelectionEdgeOnLine(argument, true);
}

MessageResult EditorCore::AnswerGetLineSelEndPosition(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    return SelectionEdgeOnLine(argument, false);
}

MessageResult EditorCore::AnswerLineCut(std::uintptr_t wParam, std::intptr_t) {
    // Both lines are read before the selection is replaced, since MainRangeStart and MainRangeEnd
    // would otherwise report the new one.
    const Line first = document->LineOfPosition(MainRangeStart().position);
    const Line last = document->LineOfPosition(MainRangeEnd().position);
    SelectRangeVirtual(VirtualPosition(document->StartOfLine(first)), VirtualPosition(document->StartOfLine(last + 1)));
    CutSelectionShaped(false, wParam != 0);
    // The cut moves the caret, so the x remembered for vertical moves is taken again afterwards.
    SetLastXChosen();
    return AfterStep();
}

MessageResult EditorCore::AnswerPaste(std::uintptr_t, std::intptr_t) {
    PasteFromClipboard();
    // For the other values of caretSticky, the x remembered before the paste is kept for later
    // vertical moves.
    if (caretSticky == 0 || caretSticky == 2)
        SetLastXChosen();
    ScrollCaretIntoView(true, true, true);
    return AfterStep();
}

// ---- Brace highlights and the document. ----
MessageResult EditorCore::AnswerBraceHighlight(std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    SetBraceHighlight(argument, static_cast<Position>(lParam), braceMatchedStyle);
    return AfterStep();
}

MessageResult EditorCore::AnswerBraceBadLight(std::uintptr_t wParam, std::intptr_t) {
    const Position argument = SignedArgument(wParam);
    // There is no matching brace to show, so the second position is the invalid one and the
    // unmatched style is used.
    SetBraceHighlight(argument, InvalidPosition, braceUnmatchedStyle);
    return AfterStep();
}

MessageResult EditorCore::AnswerSetDocPointer(std::uintptr_t, std::intptr_t lParam) {
    // Modes are cancelled while the old document is still attached, before AttachDocument replaces
    // it.
    CancelTransientModes();
    auto *handle = AddressOf<DocumentHandle>(lParam);
    // The cast gives null for a handle that is not a TextDocument, so AttachDocument gets null
    // both for that and for no handle at all.
    AttachDocument(handle ? dynamic_cast<TextDocument *>(handle) : nullptr);
    return AfterStep();
}

} // namespace Tessera::Internal
