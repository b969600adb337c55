// The message dispatch of the editor core and the cases built so far.
#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <vector>

#include "document/Failure.h"
#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/core/MessageArguments.h"
#include "editor/core/UndoGroupScope.h"
#include "editor/messages/CopyResults.h"
#include "editor/messages/MessageCatalogue.h"
#include "editor/messages/MessageRoutes.h"

namespace Tessera::Internal {

bool EditorCore::AdmitMessage(unsigned int message) noexcept {
    if (messageOrigin == MessageOrigin::otherThread && TakesAddressArgument(message)) {
        errorStatus = STATUS_FAILURE;
        return false;
    }
    return true;
}

MessageResult EditorCore::DirectCall(void *component, unsigned int message, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
    auto *editor = static_cast<EditorCore *>(component);
    const MessageOrigin outer = editor->messageOrigin;
    editor->messageOrigin = MessageOrigin::directCall;
    struct OriginRestore {
        EditorCore *editor;
        MessageOrigin outer;
        ~OriginRestore() { editor->messageOrigin = outer; }
    } restore{editor, outer};
    return editor->HandleMessageGuarded(message, wParam, lParam);
}

MessageResult EditorCore::HandleMessageGuarded(unsigned int message, std::uintptr_t wParam,
                                               std::intptr_t lParam) noexcept {
    try {
        return HandleMessage(message, wParam, lParam);
    } catch (const std::bad_alloc &) {
        errorStatus = STATUS_OUT_OF_MEMORY;
    } catch (const Failure &failure) {
        errorStatus = failure.Status();
    } catch (...) {
        errorStatus = STATUS_FAILURE;
    }
    return 0;
}

MessageResult EditorCore::HandleMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (macroRecording)
        NotifyMacroRecord(message, wParam, lParam);
    if (!FindMessage(message))
        return DefaultMessage(message, wParam, lParam);
    bool handled = true;
    const MessageResult result = DispatchBuiltMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    // A number of the catalogue that no family of handlers serves: the
    // catalogue and the handlers disagree.
    assert(!"message without a handler");
    return DefaultMessage(message, wParam, lParam);
}

MessageResult EditorCore::DispatchBuiltMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam,
                                               bool &handled) {
    MessageResult result = SelectionMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    result = DocumentMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    result = SearchMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    result = ClipboardMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    result = FoldMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    result = KeyMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    result = ScrollMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    result = MouseMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    result = TextMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    result = EditorOptionMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    result = AppearanceMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    handled = true;
    return OptionMessage(message, wParam, lParam, handled);
}

// ---- Selection. ----

MessageResult EditorCore::SelectionMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam,
                                           bool &handled) {
    const auto afterStep = [this]() -> MessageResult {
        RememberSelectionAfterStep();
        return 0;
    };
    const auto validPosition = [this](Position position) {
        return document->SnapOutsideCharacter(ClampToText(position), -1, true);
    };
    const std::size_t index = static_cast<std::size_t>(wParam);
    const bool indexValid = index < selection.RangeCount();
    const auto rangeAt = [&]() -> const CaretRange & { return selection.RangeByIndexConst(index); };
    const auto setRangePart = [&](auto change) -> MessageResult {
        // Indexes come from the caller: one past the ranges does nothing.
        if (!indexValid)
            return afterStep();
        CaretRange &range = selection.RangeByIndex(index);
        InvalidateRangeUnlessRedrawingAll(range.Start().position, range.End().position);
        change(range);
        InvalidateRangeUnlessRedrawingAll(range.Start().position, range.End().position);
        pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
        return afterStep();
    };
    switch (message) {
    case ECM_GET_CURRENT_POS:
        return selection.InRectangleMode() ? selection.RectangularRangeConst().caret.position
                                           : selection.MainCaretPosition();
    case ECM_GET_ANCHOR:
        return selection.InRectangleMode() ? selection.RectangularRangeConst().anchor.position
                                           : selection.MainAnchorPosition();
    case ECM_SELECT_ALL:
        SelectWholeDocument();
        return afterStep();
    case ECM_GOTO_POS:
        PlaceCaretVirtual(validPosition(SignedArgument(wParam)), 0);
        ScrollCaretIntoView(true, true, true);
        return afterStep();
    case ECM_SET_ANCHOR: {
        const VirtualPosition anchor(validPosition(SignedArgument(wParam)));
        if (selection.InRectangleMode()) {
            selection.RectangularRange().anchor = anchor;
            selection.SetSingleRange(selection.RectangularRangeConst());
            RepaintAll();
        } else {
            SetSelectionRange(selection.PrimaryRangeConst().caret, anchor);
        }
        return afterStep();
    }
    case ECM_SET_CURRENT_POS: {
        const VirtualPosition caret(validPosition(SignedArgument(wParam)));
        if (selection.InRectangleMode()) {
            selection.RectangularRange().caret = caret;
            selection.SetSingleRange(selection.RectangularRangeConst());
            RepaintAll();
        } else {
            SetSelectionRange(caret, selection.PrimaryRangeConst().anchor);
        }
        return afterStep();
    }
    case ECM_GET_SELECTION_START:
        return selection.LimitsForRectangularElseMain().start.position;
    case ECM_GET_SELECTION_END:
        return selection.LimitsForRectangularElseMain().end.position;
    case ECM_SET_SEL: {
        Position anchor = SignedArgument(wParam);
        Position caret = lParam;
        if (caret < 0)
            caret = document->Length();
        if (anchor < 0)
            anchor = caret;
        InvalidateSelectionChange();
        selection.ResetToCaretAtStart();
        SetSelectionRange(VirtualPosition(validPosition(caret)), VirtualPosition(validPosition(anchor)));
        ScrollCaretIntoView(true, true, true);
        return afterStep();
    }
    case ECM_SET_DOC_POINTER: {
        CancelTransientModes();
        auto *handle = AddressOf<DocumentHandle>(lParam);
        AttachDocument(handle ? dynamic_cast<TextDocument *>(handle) : nullptr);
        return afterStep();
    }
    case ECM_GET_SELECTION_MODE:
        return std::max(static_cast<int>(selection.Mode()) - 1, 0);
    case ECM_GET_SELECTIONS:
        return static_cast<MessageResult>(selection.RangeCount());
    case ECM_CLEAR_SELECTIONS:
        selection.ResetToCaretAtStart();
        pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
        RepaintAll();
        return afterStep();
    case ECM_SET_SELECTION:
        selection.SetSingleRange(
            CaretRange(VirtualPosition(validPosition(SignedArgument(wParam))), VirtualPosition(validPosition(lParam))));
        RepaintAll();
        return afterStep();
    case ECM_ADD_SELECTION:
        selection.AddRange(
            CaretRange(VirtualPosition(validPosition(SignedArgument(wParam))), VirtualPosition(validPosition(lParam))));
        pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
        RepaintAll();
        return afterStep();
    case ECM_SET_MAIN_SELECTION:
        if (indexValid) {
            selection.SetMainIndex(index);
            pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
            RepaintAll();
        }
        return afterStep();
    case ECM_GET_MAIN_SELECTION:
        return static_cast<MessageResult>(selection.MainIndex());
    case ECM_SET_SELECTION_N_CARET:
        return setRangePart([&](CaretRange &range) { range.caret = VirtualPosition(validPosition(lParam)); });
    case ECM_SET_SELECTION_N_ANCHOR:
        return setRangePart([&](CaretRange &range) { range.anchor = VirtualPosition(validPosition(lParam)); });
    case ECM_SET_SELECTION_N_CARET_VIRTUAL_SPACE:
        return setRangePart([&](CaretRange &range) {
            if (lParam >= 0)
                range.caret.virtualSpace = lParam;
        });
    case ECM_SET_SELECTION_N_ANCHOR_VIRTUAL_SPACE:
        return setRangePart([&](CaretRange &range) {
            if (lParam >= 0)
                range.anchor.virtualSpace = lParam;
        });
    case ECM_SET_SELECTION_N_START:
        return setRangePart([&](CaretRange &range) { range.SetStart(VirtualPosition(validPosition(lParam))); });
    case ECM_SET_SELECTION_N_END:
        return setRangePart([&](CaretRange &range) { range.SetEnd(VirtualPosition(validPosition(lParam))); });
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
        return afterStep();
    case ECM_GET_SELECTION_EMPTY:
        return selection.AllRangesEmpty() ? 1 : 0;
    case ECM_DROP_SELECTION_N:
        selection.DropRange(index);
        pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
        RepaintAll();
        return afterStep();
    case ECM_BRACE_HIGHLIGHT:
        SetBraceHighlight(SignedArgument(wParam), static_cast<Position>(lParam), braceMatchedStyle);
        return afterStep();
    case ECM_BRACE_BAD_LIGHT:
        SetBraceHighlight(SignedArgument(wParam), InvalidPosition, braceUnmatchedStyle);
        return afterStep();
    default:
        handled = false;
        return 0;
    }
}

// ---- Document and text. ----

MessageResult EditorCore::CopyTextRange(char *buffer, Position start, Position end) const {
    const Position length = document->Length();
    if (end == -1)
        end = length;
    // A reversed or out-of-range request copies nothing: the caller's
    // buffer gets an empty string at its start and nothing before it.
    if (start < 0 || end < start || end > length) {
        buffer[0] = '\0';
        return 0;
    }
    return CopyDocumentBytes(buffer, start, end);
}

Position EditorCore::CopyDocumentBytes(char *buffer, Position start, Position end) const {
    for (Position position = start; position < end; position++)
        buffer[position - start] = document->ByteAt(position);
    buffer[end - start] = '\0';
    return end - start;
}

void EditorCore::ReplaceSelection(const char *text, Position length) {
    const UndoGroupScope group(*document, true);
    for (CaretRange *range : selection.RangesFromLast())
        ClearRangeText(*range);
    const Position caret = selection.MainCaretPosition();
    const Position inserted = InsertTextAt(caret, text, length);
    const VirtualPosition after(caret + inserted);
    selection.SetSingleRange(CaretRange(after, after));
    ScrollCaretIntoView(true, true, true);
}

Position EditorCore::InsertTextAt(Position position, const char *text, Position length) {
    return document->InsertBytes(position, text, length);
}

MessageResult EditorCore::DocumentMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam,
                                          bool &handled) {
    const auto afterStep = [this]() -> MessageResult {
        RememberSelectionAfterStep();
        return 0;
    };
    const Position argument = SignedArgument(wParam);
    switch (message) {
    case ECM_CLEAR_ALL:
        ClearAll();
        return afterStep();
    case ECM_CLEAR_DOCUMENT_STYLE:
        ClearDocumentStyle();
        return afterStep();
    case ECM_INSERT_TEXT_AT_CARET: {
        const char *text = AddressOf<const char>(lParam);
        if (!text || argument <= 0)
            return 0;
        const Position caret = selection.MainCaretPosition();
        const Position inserted = InsertTextAt(caret, text, argument);
        const VirtualPosition after(caret + inserted);
        selection.SetSingleRange(CaretRange(after, after));
        return 0;
    }
    case ECM_INSERT_STYLED_TEXT_AT_CARET: {
        const char *buffer = AddressOf<const char>(lParam);
        if (!buffer)
            return 0;
        InsertStyledTextAtCaret(buffer, argument);
        return afterStep();
    }
    case ECM_INSERT_TEXT: {
        const char *text = AddressOf<const char>(lParam);
        if (!text)
            return 0;
        const Position caret = selection.MainCaretPosition();
        const Position position = argument < 0 ? caret : argument;
        document->CheckPositionInText(position);
        const Position inserted = InsertTextAt(position, text, static_cast<Position>(std::strlen(text)));
        const VirtualPosition after(position < caret ? caret + inserted : caret);
        selection.SetSingleRange(CaretRange(after, after));
        return 0;
    }
    case ECM_REPLACE_SEL: {
        const char *text = AddressOf<const char>(lParam);
        if (!text)
            return 0;
        ReplaceSelection(text, static_cast<Position>(std::strlen(text)));
        return afterStep();
    }
    case ECM_APPEND_TEXT: {
        const char *text = AddressOf<const char>(lParam);
        if (text && argument > 0)
            InsertTextAt(document->Length(), text, argument);
        return 0;
    }
    case ECM_DELETE_RANGE:
        document->RemoveRange(argument, lParam);
        return 0;
    case ECM_GET_LENGTH:
    case ECM_GET_TEXT_LENGTH:
        return document->Length();
    case ECM_GET_TEXT: {
        char *buffer = AddressOf<char>(lParam);
        if (!buffer)
            return document->Length();
        if (argument <= 0)
            return 0;
        return CopyDocumentBytes(buffer, 0, std::min(argument, document->Length()));
    }
    case ECM_GET_TEXT_RANGE: {
        auto *range = AddressOf<TextRangeRecord>(lParam);
        if (!range || !range->text)
            return 0;
        return CopyTextRange(range->text, range->start, range->end);
    }
    case ECM_GET_LINE: {
        const Line line = argument;
        const Position start = document->StartOfLine(line);
        const Position end = document->StartOfLine(line + 1);
        char *buffer = AddressOf<char>(lParam);
        if (!buffer)
            return end - start;
        return CopyDocumentBytes(buffer, start, end);
    }
    case ECM_GET_LINE_COUNT:
        return std::max<Line>(document->LineCount(), 1);
    case ECM_LINE_FROM_POSITION:
        return document->LineAtPosition(argument);
    case ECM_POSITION_FROM_LINE:
        return document->StartOfLine(argument);
    case ECM_GET_LINE_END_POSITION:
        return document->EndOfLine(argument);
    case ECM_LINE_LENGTH:
        return document->StartOfLine(argument + 1) - document->StartOfLine(argument);
    case ECM_GET_CHARACTER_AT: {
        int width = 0;
        const int character = document->DecodeCharacterAt(argument, &width);
        if (int *widthOut = AddressOf<int>(lParam))
            *widthOut = width;
        return character;
    }
    case ECM_SET_LINE_STATE:
        return document->SetLineStateOfLine(argument, static_cast<int>(lParam));
    case ECM_GET_LINE_STATE:
        return document->LineStateOfLine(argument);
    case ECM_MOVE_BY_CHARACTERS:
        return document->MoveByCharacters(argument, lParam);
    case ECM_UNDO:
        UndoStep();
        return afterStep();
    case ECM_REDO:
        RedoStep();
        return afterStep();
    case ECM_CAN_UNDO:
        return document->CanUndo() && !document->IsReadOnly() ? 1 : 0;
    case ECM_CAN_REDO:
        return document->CanRedo() && !document->IsReadOnly() ? 1 : 0;
    case ECM_SET_UNDO_COLLECTION:
        document->SetCollectUndo(Flag(wParam));
        return 0;
    case ECM_IS_COLLECTING_UNDO:
        return document->IsCollectingUndo() ? 1 : 0;
    case ECM_EMPTY_UNDO_BUFFER:
        document->ClearUndoHistory();
        return 0;
    case ECM_BEGIN_UNDO_GROUP:
        if (wParam == 0)
            document->BeginUndoGroup(false);
        if (lParam != 0)
            SuspendRedraw();
        return 0;
    case ECM_END_UNDO_GROUP:
        if (wParam == 0)
            document->EndUndoGroup();
        if (lParam != 0)
            ResumeRedraw();
        return 0;
    case ECM_GET_UNDO_ACTION_COUNT:
        return document->ActionCount();
    case ECM_GET_CURRENT_ACTION:
        return document->CurrentAction();
    case ECM_GET_UNDO_GROUP_DEPTH:
        return document->UndoGroupDepth();
    case ECM_SET_SAVE_POINT:
        document->MarkSavePoint();
        return afterStep();
    case ECM_IS_MODIFIED:
        return document->IsAtSavePoint() ? 0 : 1;
    case ECM_GET_READ_ONLY:
        return document->IsReadOnly() ? 1 : 0;
    case ECM_SET_TAB_WIDTH:
        if (wParam != 0)
            document->SetTabWidth(static_cast<int>(wParam));
        RestyleAndRedraw();
        return afterStep();
    case ECM_GET_STYLED_TO:
        return document->StyledTo();
    case ECM_START_STYLING:
        // Styling starts inside the text, whatever the caller asks.
        document->BeginStylingAt(ClampToText(argument));
        return afterStep();
    case ECM_FILL_STYLES:
        if (argument < 0)
            errorStatus = STATUS_FAILURE;
        else
            document->FillStyle(argument, static_cast<int>(lParam));
        return afterStep();
    case ECM_WRITE_STYLES: {
        const auto *styles = AddressOf<const unsigned char>(lParam);
        if (!styles)
            return 0;
        if (argument > 0)
            document->WriteStyles(argument, styles);
        return afterStep();
    }
    case ECM_GET_STYLE_AT:
        return document->StyleAtPosition(argument) & 0xFF;
    case ECM_GET_TAB_WIDTH:
        return document->TabWidth();
    case ECM_GET_DOC_POINTER:
        return reinterpret_cast<MessageResult>(static_cast<DocumentHandle *>(document));
    case ECM_CREATE_DOCUMENT: {
        auto *created = new TextDocument(static_cast<int>(lParam));
        created->AddReference();
        if (argument > 0)
            created->Storage().ReserveLength(argument);
        return reinterpret_cast<MessageResult>(static_cast<DocumentHandle *>(created));
    }
    case ECM_ADD_REF_DOCUMENT:
        if (auto *handle = AddressOf<DocumentHandle>(lParam))
            handle->AddReference();
        return afterStep();
    case ECM_RELEASE_DOCUMENT:
        if (auto *handle = AddressOf<DocumentHandle>(lParam))
            handle->DropReference();
        return afterStep();
    default:
        handled = false;
        return 0;
    }
}

// ---- Options, status and recording. ----

MessageResult EditorCore::OptionMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t, bool &handled) {
    const auto afterStep = [this]() -> MessageResult {
        RememberSelectionAfterStep();
        return 0;
    };
    switch (message) {
    case ECM_SET_STATUS:
        errorStatus = static_cast<int>(wParam);
        return afterStep();
    case ECM_GET_STATUS:
        return errorStatus;
    case ECM_SET_MOD_EVENT_MASK:
        modificationEventMask = static_cast<unsigned int>(wParam);
        return 0;
    case ECM_GET_MOD_EVENT_MASK:
        return static_cast<MessageResult>(modificationEventMask);
    case ECM_SET_COMMAND_EVENTS:
        commandEvents = Flag(wParam);
        return 0;
    case ECM_GET_COMMAND_EVENTS:
        return commandEvents ? 1 : 0;
    case ECM_SET_CONVERSION_LENGTH:
        conversionLength = static_cast<int>(wParam);
        return 0;
    case ECM_NO_OPERATION:
        return 0;
    case ECM_SET_CONTROL_ID:
        SetControlId(static_cast<int>(wParam));
        return afterStep();
    case ECM_GET_CONTROL_ID:
        return controlId;
    case ECM_GET_CARET_PERIOD:
        return caretPeriod;
    case ECM_SET_CARET_PERIOD:
        SetCaretPeriod(static_cast<int>(wParam));
        return afterStep();
    case ECM_SET_UNDO_SELECTION_HISTORY:
        SetUndoSelectionOption(static_cast<int>(wParam));
        return afterStep();
    case ECM_GET_UNDO_SELECTION_HISTORY:
        return undoSelectionOption;
    case ECM_SET_OVERTYPE:
        if (overtype != Flag(wParam)) {
            pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
            overtype = Flag(wParam);
            RestartCaretBlink();
            EnableIdleProcessing(true);
        }
        return afterStep();
    case ECM_GET_OVERTYPE:
        return overtype ? 1 : 0;
    case ECM_START_MACRO_RECORDING:
        macroRecording = true;
        return 0;
    case ECM_STOP_MACRO_RECORDING:
        macroRecording = false;
        return 0;
    // The host handles the drawing technology and the bidirectional mode
    // before they arrive; here only the after-message step remains.
    case ECM_SET_TECHNOLOGY:
    case ECM_SET_BIDIRECTIONAL:
    case ECM_SET_DRAW_OPTION_IGNORED:
        return afterStep();
    default:
        handled = false;
        return 0;
    }
}

} // namespace Tessera::Internal
