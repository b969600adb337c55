// Keys: the bindings of key chords to messages, the key-command dispatch
// and the few commands that belong to no other family, and the movement
// and selection options that the commands read.
#include <algorithm>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/messages/MessageRoutes.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

KeyChord ChordOf(std::uintptr_t wParam) noexcept {
    return KeyChord{static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF)};
}

// Case mappings of the map-case slot.
constexpr int caseUpper = 1;
constexpr int caseLower = 2;

// A message that no layer acts on: a cleared key is swallowed without effect.
constexpr unsigned int swallowedKeyMessage = 2172;

} // namespace

MessageResult EditorCore::HandleKeyDown(int key, int modifiers, bool *consumed) {
    const KeyAction action = keyBindings.Lookup(key, modifiers);
    if (action.message != 0) {
        if (consumed)
            *consumed = true;
        return HandleMessage(action.message, action.wParam, 0);
    }
    if (consumed)
        *consumed = false;
    return HandleUnboundKey(key, modifiers);
}

MessageResult EditorCore::ExecuteKeyCommand(unsigned int message) {
    const bool linesMode = selection.Mode() == SelectionMode::lines;
    switch (message) {
    case ECM_LINE_SCROLL_DOWN:
    case ECM_LINE_SCROLL_UP:
    case ECM_SCROLL_TO_START:
    case ECM_SCROLL_TO_END: {
        bool handled = true;
        return ScrollMessage(message, 0, 0, handled);
    }
    case ECM_ZOOM_IN:
    case ECM_ZOOM_OUT: {
        // The view steps its zoom; the editor restyles and notifies as for
        // a zoom set by message.
        bool handled = true;
        return AppearanceMessage(message, 0, 0, handled);
    }
    case ECM_LINE_DOWN:
        LineUpDown(1, moveCollapse);
        return 0;
    case ECM_LINE_DOWN_EXTEND:
        LineUpDown(1, moveExtendStream);
        return 0;
    case ECM_LINE_DOWN_RECT_EXTEND:
        LineUpDown(1, moveExtendRectangle);
        return 0;
    case ECM_LINE_UP:
        LineUpDown(-1, moveCollapse);
        return 0;
    case ECM_LINE_UP_EXTEND:
        LineUpDown(-1, moveExtendStream);
        return 0;
    case ECM_LINE_UP_RECT_EXTEND:
        LineUpDown(-1, moveExtendRectangle);
        return 0;
    case ECM_CHAR_LEFT:
    case ECM_CHAR_LEFT_EXTEND:
    case ECM_CHAR_RIGHT:
    case ECM_CHAR_RIGHT_EXTEND:
    case ECM_WORD_LEFT:
    case ECM_WORD_LEFT_EXTEND:
    case ECM_WORD_RIGHT:
    case ECM_WORD_RIGHT_EXTEND:
    case ECM_LINE_START:
    case ECM_LINE_START_EXTEND:
    case ECM_LINE_END:
    case ECM_LINE_END_EXTEND:
    case ECM_HOME_SMART:
    case ECM_HOME_SMART_EXTEND:
    case ECM_DISPLAY_LINE_START:
    case ECM_DISPLAY_LINE_START_EXTEND:
    case ECM_DISPLAY_LINE_END:
    case ECM_DISPLAY_LINE_END_EXTEND:
    case ECM_LINE_START_WRAP:
    case ECM_LINE_START_WRAP_EXTEND:
    case ECM_LINE_END_WRAP:
    case ECM_LINE_END_WRAP_EXTEND:
    case ECM_HOME_SMART_WRAP:
    case ECM_HOME_SMART_WRAP_EXTEND:
    case ECM_HOME_SMART_DISPLAY:
    case ECM_HOME_SMART_DISPLAY_EXTEND:
    case ECM_WORD_PART_LEFT:
    case ECM_WORD_PART_LEFT_EXTEND:
    case ECM_WORD_PART_RIGHT:
    case ECM_WORD_PART_RIGHT_EXTEND:
    case ECM_WORD_END_LEFT:
    case ECM_WORD_END_LEFT_EXTEND:
    case ECM_WORD_END_RIGHT:
    case ECM_WORD_END_RIGHT_EXTEND:
    case ECM_CHAR_LEFT_RECT_EXTEND:
    case ECM_CHAR_RIGHT_RECT_EXTEND:
    case ECM_LINE_START_RECT_EXTEND:
    case ECM_HOME_SMART_RECT_EXTEND:
    case ECM_LINE_END_RECT_EXTEND:
        // Whole lines are selected in lines mode: sideways moves mean nothing.
        if (!linesMode)
            HorizontalMove(message);
        return 0;
    case ECM_DOCUMENT_START:
    case ECM_DOCUMENT_START_EXTEND:
    case ECM_DOCUMENT_END:
    case ECM_DOCUMENT_END_EXTEND: {
        const bool toEnd = message == ECM_DOCUMENT_END || message == ECM_DOCUMENT_END_EXTEND;
        const bool extend = message == ECM_DOCUMENT_START_EXTEND || message == ECM_DOCUMENT_END_EXTEND;
        MovePositionTo(VirtualPosition(toEnd ? document->Length() : 0, 0), extend ? moveExtendStream : moveCollapse,
                       true);
        SetLastXChosen();
        return 0;
    }
    case ECM_PAGE_UP:
        PageMove(-1, moveCollapse, false);
        return 0;
    case ECM_PAGE_UP_EXTEND:
        PageMove(-1, moveExtendStream, false);
        return 0;
    case ECM_PAGE_UP_RECT_EXTEND:
        PageMove(-1, moveExtendRectangle, false);
        return 0;
    case ECM_PAGE_DOWN:
        PageMove(1, moveCollapse, false);
        return 0;
    case ECM_PAGE_DOWN_EXTEND:
        PageMove(1, moveExtendStream, false);
        return 0;
    case ECM_PAGE_DOWN_RECT_EXTEND:
        PageMove(1, moveExtendRectangle, false);
        return 0;
    case ECM_STUTTERED_PAGE_UP:
        PageMove(-1, moveCollapse, true);
        return 0;
    case ECM_STUTTERED_PAGE_UP_EXTEND:
        PageMove(-1, moveExtendStream, true);
        return 0;
    case ECM_STUTTERED_PAGE_DOWN:
        PageMove(1, moveCollapse, true);
        return 0;
    case ECM_STUTTERED_PAGE_DOWN_EXTEND:
        PageMove(1, moveExtendStream, true);
        return 0;
    case ECM_PARAGRAPH_DOWN:
        ParagraphUpDown(1, moveCollapse);
        return 0;
    case ECM_PARAGRAPH_DOWN_EXTEND:
        ParagraphUpDown(1, moveExtendStream);
        return 0;
    case ECM_PARAGRAPH_UP:
        ParagraphUpDown(-1, moveCollapse);
        return 0;
    case ECM_PARAGRAPH_UP_EXTEND:
        ParagraphUpDown(-1, moveExtendStream);
        return 0;
    case ECM_NEW_LINE:
        NewLine();
        return 0;
    case ECM_FORM_FEED: {
        const char formFeed = '\f';
        TypeCharacter(&formFeed, 1, 0);
        return 0;
    }
    case ECM_DELETE_BACK:
    case ECM_DELETE_BACK_NOT_LINE:
        DeleteBack(message == ECM_DELETE_BACK);
        if (caretSticky == 0 || caretSticky == 2)
            SetLastXChosen();
        ScrollCaretIntoView(true, true, true);
        return 0;
    case ECM_TAB:
    case ECM_INDENT_LINES:
        TabOrIndent(true, message == ECM_INDENT_LINES);
        if (caretSticky == 0)
            SetLastXChosen();
        ScrollCaretIntoView(true, true, true);
        RestartCaretBlink();
        return 0;
    case ECM_BACK_TAB:
    case ECM_DEDENT_LINES:
        TabOrIndent(false, message == ECM_DEDENT_LINES);
        if (caretSticky == 0 || caretSticky == 2)
            SetLastXChosen();
        ScrollCaretIntoView(true, true, true);
        RestartCaretBlink();
        return 0;
    case ECM_DELETE_WORD_LEFT:
    case ECM_DELETE_WORD_RIGHT:
    case ECM_DELETE_LINE_LEFT:
    case ECM_DELETE_LINE_RIGHT:
    case ECM_DELETE_WORD_RIGHT_END:
        DeleteToBoundary(message);
        return 0;
    case ECM_LINE_DELETE:
        DeleteCaretLine();
        return 0;
    case ECM_LINE_TRANSPOSE:
        TransposeWithPreviousLine();
        return 0;
    case ECM_REVERSE_LINES:
        ReverseLines();
        return 0;
    case ECM_LINE_DUPLICATE:
    case ECM_SELECTION_DUPLICATE:
        DuplicateLinesOrSelection(message == ECM_LINE_DUPLICATE);
        return 0;
    case ECM_LOWER_CASE:
        ChangeCase(caseLower);
        return 0;
    case ECM_UPPER_CASE:
        ChangeCase(caseUpper);
        return 0;
    case ECM_TOGGLE_OVERTYPE:
        overtype = !overtype;
        pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
        RestartCaretBlink();
        EnableIdleProcessing(true);
        return 0;
    case ECM_CANCEL:
        CancelTransientModes();
        if (selection.RangeCount() > 1 && !selection.InRectangleMode()) {
            InvalidateSelectionChange();
            selection.KeepMainOnly();
        }
        return 0;
    default:
        return 0;
    }
}

MessageResult EditorCore::KeyMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam, bool &handled) {
    if (InRanges(KeyCommandMessages(), message))
        return ExecuteKeyCommand(message);
    const auto afterStep = [this]() -> MessageResult {
        RememberSelectionAfterStep();
        return 0;
    };
    switch (message) {
    case ECM_ASSIGN_KEY: {
        const KeyChord chord = ChordOf(wParam);
        keyBindings.Bind(chord.key, chord.modifiers, static_cast<unsigned int>(lParam));
        return afterStep();
    }
    case ECM_CLEAR_KEY: {
        const KeyChord chord = ChordOf(wParam);
        keyBindings.Bind(chord.key, chord.modifiers, swallowedKeyMessage);
        return afterStep();
    }
    case ECM_CLEAR_ALL_KEYS:
        keyBindings.RemoveAll();
        return afterStep();
    case ECM_CLEAR:
        DeleteForward();
        SetLastXChosen();
        ScrollCaretIntoView(true, true, true);
        return afterStep();
    case ECM_CHANGE_CASE:
        ChangeCase(static_cast<int>(wParam));
        return afterStep();
    case ECM_MOVE_SELECTED_LINES_UP:
        MoveSelectedLines(-1);
        return afterStep();
    case ECM_MOVE_SELECTED_LINES_DOWN:
        MoveSelectedLines(1);
        return afterStep();
    case ECM_SET_SELECTION_START: {
        const VirtualPosition at(ClampToText(static_cast<Position>(static_cast<std::intptr_t>(wParam))));
        SelectRangeVirtual(std::max(selection.PrimaryRangeConst().caret, at), at);
        return afterStep();
    }
    case ECM_SET_SELECTION_END: {
        const VirtualPosition at(ClampToText(static_cast<Position>(static_cast<std::intptr_t>(wParam))));
        SelectRangeVirtual(at, std::min(selection.PrimaryRangeConst().anchor, at));
        return afterStep();
    }
    case ECM_GET_LINE_SEL_START_POSITION:
    case ECM_GET_LINE_SEL_END_POSITION: {
        const auto line = static_cast<Line>(static_cast<std::intptr_t>(wParam));
        const VirtualPosition lineStart(document->StartOfLine(line));
        const VirtualPosition lineEnd(document->EndOfLine(line));
        for (const CaretRange *range : selection.RangesInOrder()) {
            const SelectionSegment part = range->ClipTo(lineStart, lineEnd);
            if (part.start.IsValid())
                return message == ECM_GET_LINE_SEL_START_POSITION ? part.start.position : part.end.position;
        }
        return -1;
    }
    case ECM_SET_RECT_SELECTION_CARET:
    case ECM_SET_RECT_SELECTION_ANCHOR:
    case ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE:
    case ECM_SET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE: {
        const auto argument = static_cast<Position>(static_cast<std::intptr_t>(wParam));
        const bool spaceOnly = message == ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE ||
                               message == ECM_SET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE;
        if (spaceOnly && argument < 0)
            return afterStep();
        if (!selection.InRectangleMode())
            selection.ResetToCaretAtStart();
        selection.SetMode(SelectionMode::rectangle);
        CaretRange &corners = selection.RectangularRange();
        const bool caretCorner =
            message == ECM_SET_RECT_SELECTION_CARET || message == ECM_SET_RECT_SELECTION_CARET_VIRTUAL_SPACE;
        VirtualPosition &corner = caretCorner ? corners.caret : corners.anchor;
        if (spaceOnly)
            corner.virtualSpace = argument;
        else
            corner = MovedCaretPosition(argument, 0, 1);
        SetRectangularRange();
        InvalidateWholeWindow();
        return afterStep();
    }
    case ECM_GET_RECT_SELECTION_CARET:
        return selection.RectangularRangeConst().caret.position;
    case ECM_GET_RECT_SELECTION_ANCHOR:
        return selection.RectangularRangeConst().anchor.position;
    case ECM_GET_RECT_SELECTION_CARET_VIRTUAL_SPACE:
        return selection.RectangularRangeConst().caret.virtualSpace;
    case ECM_GET_RECT_SELECTION_ANCHOR_VIRTUAL_SPACE:
        return selection.RectangularRangeConst().anchor.virtualSpace;
    case ECM_SET_SELECTION_MODE:
        SetSelectionMode(static_cast<int>(wParam), true);
        return afterStep();
    case ECM_CHANGE_SELECTION_MODE:
        SetSelectionMode(static_cast<int>(wParam), false);
        return afterStep();
    case ECM_GET_MOVE_EXTENDS_SELECTION:
        return selection.ExtendOnMove() ? 1 : 0;
    case ECM_SET_MOVE_EXTENDS_SELECTION:
        selection.SetExtendOnMove(wParam != 0);
        return afterStep();
    case ECM_SET_EMPTY_SELECTION:
        PlaceCaretVirtual(static_cast<Position>(wParam), 0);
        return afterStep();
    case ECM_SET_MULTIPLE_SELECTION:
        multipleSelection = wParam != 0;
        InvalidateCaret();
        return afterStep();
    case ECM_GET_MULTIPLE_SELECTION:
        return multipleSelection ? 1 : 0;
    case ECM_SET_ADDITIONAL_SELECTION_TYPING:
        additionalSelectionTyping = wParam != 0;
        InvalidateCaret();
        return afterStep();
    case ECM_GET_ADDITIONAL_SELECTION_TYPING:
        return additionalSelectionTyping ? 1 : 0;
    case ECM_SET_VIRTUAL_SPACE_OPTIONS:
        virtualSpaceOptions = static_cast<int>(wParam);
        return afterStep();
    case ECM_GET_VIRTUAL_SPACE_OPTIONS:
        return virtualSpaceOptions;
    case ECM_SET_SELECTION_ENCLOSE_MASK:
        selectionEncloseMask = static_cast<int>(wParam);
        return afterStep();
    case ECM_SET_MULTI_PASTE:
        multiPaste = static_cast<int>(wParam);
        return afterStep();
    case ECM_GET_MULTI_PASTE:
        return multiPaste;
    case ECM_SET_CARET_STICKY:
        if (static_cast<std::intptr_t>(wParam) <= 2)
            caretSticky = static_cast<int>(wParam);
        return afterStep();
    case ECM_GET_CARET_STICKY:
        return caretSticky;
    case ECM_TOGGLE_CARET_STICKY:
        caretSticky = caretSticky == 0 ? 1 : 0;
        return afterStep();
    default:
        handled = false;
        return 0;
    }
}

} // namespace Tessera::Internal
