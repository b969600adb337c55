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
    return message == ECM_SET_RECT_SELECTION_CARET || message == ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE;
}

bool SetsVirtualSpaceOnly(unsigned int message) noexcept {
    return message == ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE ||
           message == ECM_SET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE;
}

} // namespace

Position EditorCore::ValidCaretPosition(Position position) const {
    return document->SnapOutsideCharacter(ClampToText(position), -1, true);
}

void EditorCore::SetRectangleCorner(unsigned int message, Position argument) {
    const bool spaceOnly = SetsVirtualSpaceOnly(message);
    if (spaceOnly && argument < 0)
        return;
    if (!selection.InRectangleMode())
        selection.ResetToCaretAtStart();
    selection.SetMode(SelectionMode::rectangle);
    CaretRange &corners = selection.RectangularRange();
    VirtualPosition &corner = SetsCaretCorner(message) ? corners.caret : corners.anchor;
    if (spaceOnly)
        corner.virtualSpace = argument;
    else
        corner = MovedCaretPosition(argument, 0, 1);
    SetRectangularRange();
    InvalidateWholeWindow();
}

Position EditorCore::SelectionEdgeOnLine(Line line, bool start) const {
    const VirtualPosition lineStart(document->StartOfLine(line));
    const VirtualPosition lineEnd(document->EndOfLine(line));
    for (const CaretRange *range : selection.RangesInOrder()) {
        const SelectionSegment part = range->ClipTo(lineStart, lineEnd);
        if (part.start.IsValid())
            return start ? part.start.position : part.end.position;
    }
    return -1;
}

MessageAnswer EditorCore::ServeSelection(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    const Position argument = SignedArgument(wParam);
    const std::size_t index = static_cast<std::size_t>(wParam);
    const bool indexValid = index < selection.RangeCount();
    const auto rangeAt = [&]() -> const CaretRange & { return selection.RangeByIndexConst(index); };
    switch (message) {
    // ---- Caret and anchor. ----
    case ECM_GOTO_POS:
        PlaceCaretVirtual(ValidCaretPosition(argument), 0);
        ScrollCaretIntoView(true, true, true);
        return AfterStep();
    case ECM_GOTO_LINE:
        GotoLine(argument);
        return AfterStep();
    case ECM_SET_ANCHOR: {
        const VirtualPosition anchor(ValidCaretPosition(argument));
        if (selection.InRectangleMode()) {
            selection.RectangularRange().anchor = anchor;
            selection.SetSingleRange(selection.RectangularRangeConst());
            RepaintAll();
        } else {
            SetSelectionRange(selection.PrimaryRangeConst().caret, anchor);
        }
        return AfterStep();
    }
    case ECM_SET_CURRENT_POS: {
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
    case ECM_SET_SELECTION_START: {
        const VirtualPosition at(ClampToText(argument));
        SelectRangeVirtual(std::max(selection.PrimaryRangeConst().caret, at), at);
        return AfterStep();
    }
    case ECM_SET_SELECTION_END: {
        const VirtualPosition at(ClampToText(argument));
        SelectRangeVirtual(at, std::min(selection.PrimaryRangeConst().anchor, at));
        return AfterStep();
    }
    case ECM_GET_SELECTION_START:
        return selection.LimitsForRectangularElseMain().start.position;
    case ECM_GET_SELECTION_END:
        return selection.LimitsForRectangularElseMain().end.position;
    case ECM_SET_SEL: {
        Position anchor = argument;
        Position caret = lParam;
        if (caret < 0)
            caret = document->Length();
        if (anchor < 0)
            anchor = caret;
        InvalidateSelectionChange();
        selection.ResetToCaretAtStart();
        SetSelectionRange(VirtualPosition(ValidCaretPosition(caret)), VirtualPosition(ValidCaretPosition(anchor)));
        ScrollCaretIntoView(true, true, true);
        return AfterStep();
    }
    case ECM_SET_EMPTY_SELECTION:
        PlaceCaretVirtual(static_cast<Position>(wParam), 0);
        return AfterStep();

    // ---- The ranges of a multiple selection. ----
    case ECM_GET_SELECTIONS:
        return static_cast<MessageResult>(selection.RangeCount());
    case ECM_SET_SELECTION:
        selection.SetSingleRange(
            CaretRange(VirtualPosition(ValidCaretPosition(argument)), VirtualPosition(ValidCaretPosition(lParam))));
        RepaintAll();
        return AfterStep();
    case ECM_ADD_SELECTION:
        selection.AddRange(
            CaretRange(VirtualPosition(ValidCaretPosition(argument)), VirtualPosition(ValidCaretPosition(lParam))));
        pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
        RepaintAll();
        return AfterStep();
    case ECM_SET_MAIN_SELECTION:
        if (indexValid) {
            selection.SetMainIndex(index);
            pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
            RepaintAll();
        }
        return AfterStep();
    case ECM_GET_MAIN_SELECTION:
        return static_cast<MessageResult>(selection.MainIndex());
    case ECM_GET_SELECTION_N_CARET:
        return indexValid ? rangeAt().caret.position : 0;
    case ECM_GET_SELECTION_N_ANCHOR:
        return indexValid ? rangeAt().anchor.position : 0;
    case ECM_GET_SELECTION_N_CARET_VIRTUAL_SPACE:
        return indexValid ? rangeAt().caret.virtualSpace : 0;
    case ECM_GET_SELECTION_N_ANCHOR_VIRTUAL_SPACE:
        return indexValid ? rangeAt().anchor.virtualSpace : 0;
    case ECM_GET_SELECTION_N_START:
        return indexValid ? rangeAt().Start().position : 0;
    case ECM_GET_SELECTION_N_END:
        return indexValid ? rangeAt().End().position : 0;
    case ECM_GET_SELECTION_N_START_VIRTUAL_SPACE:
        return indexValid ? rangeAt().Start().virtualSpace : 0;
    case ECM_GET_SELECTION_N_END_VIRTUAL_SPACE:
        return indexValid ? rangeAt().End().virtualSpace : 0;
    case ECM_ROTATE_SELECTION:
        selection.RotateMain();
        InvalidateSelectionChange();
        return AfterStep();
    case ECM_GET_SELECTION_EMPTY:
        return selection.AllRangesEmpty() ? 1 : 0;
    case ECM_DROP_SELECTION_N:
        selection.DropRange(index);
        pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
        RepaintAll();
        return AfterStep();
    case ECM_SELECTION_FROM_POINT:
        // x arrives unsigned; both are client pixels of the text window.
        return SelectionRangeAtPoint(
            PointD{static_cast<double>(static_cast<std::uint32_t>(wParam)), static_cast<double>(lParam)});

    // ---- Rectangles, modes and lines. ----
    case ECM_SET_RECT_SELECTION_CARET:
    case ECM_SET_RECT_SELECTION_ANCHOR:
    case ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE:
    case ECM_SET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE:
        SetRectangleCorner(message, argument);
        return AfterStep();
    case ECM_SET_SELECTION_MODE:
        SetSelectionMode(static_cast<int>(wParam), true);
        return AfterStep();
    case ECM_CHANGE_SELECTION_MODE:
        SetSelectionMode(static_cast<int>(wParam), false);
        return AfterStep();
    case ECM_GET_MOVE_EXTENDS_SELECTION:
        return selection.ExtendOnMove() ? 1 : 0;
    case ECM_SET_MOVE_EXTENDS_SELECTION:
        selection.SetExtendOnMove(wParam != 0);
        return AfterStep();
    case ECM_GET_LINE_SEL_START_POSITION:
        return SelectionEdgeOnLine(argument, true);
    case ECM_GET_LINE_SEL_END_POSITION:
        return SelectionEdgeOnLine(argument, false);
    case ECM_LINE_CUT: {
        const Line first = document->LineOfPosition(MainRangeStart().position);
        const Line last = document->LineOfPosition(MainRangeEnd().position);
        SelectRangeVirtual(VirtualPosition(document->StartOfLine(first)),
                           VirtualPosition(document->StartOfLine(last + 1)));
        CutSelectionShaped(false, wParam != 0);
        SetLastXChosen();
        return AfterStep();
    }
    case ECM_PASTE:
        PasteFromClipboard();
        if (caretSticky == 0 || caretSticky == 2)
            SetLastXChosen();
        ScrollCaretIntoView(true, true, true);
        return AfterStep();

    // ---- Brace highlights and the document. ----
    case ECM_BRACE_HIGHLIGHT:
        SetBraceHighlight(argument, static_cast<Position>(lParam), braceMatchedStyle);
        return AfterStep();
    case ECM_BRACE_BAD_LIGHT:
        SetBraceHighlight(argument, InvalidPosition, braceUnmatchedStyle);
        return AfterStep();
    case ECM_SET_DOC_POINTER: {
        CancelTransientModes();
        auto *handle = AddressOf<DocumentHandle>(lParam);
        AttachDocument(handle ? dynamic_cast<TextDocument *>(handle) : nullptr);
        return AfterStep();
    }
    default:
        return std::nullopt;
    }
}

} // namespace Tessera::Internal
