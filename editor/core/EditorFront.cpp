/*
 * Routes messages, key commands, typed characters and mouse presses between a completion list, a
 * call tip and the editor core. A message is admitted first, then looked up in the catalogue; rows
 * of the front's families are answered through ServeRow, and other messages go on to the core.
 * Typed text and key commands are offered to the list while it is active, and what it does not
 * consume reaches the core. Mouse presses close both helpers before the core sees them. The
 * methods share completionList and callTip, which the constructor fills even when the host
 * supplies neither window.
 */
#include "editor/core/EditorFront.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "document/TextDocument.h"
#include "editor/completion/HeadlessPopupList.h"
#include "editor/core/RowHandlers.h"
#include "editor/lexerhost/LexerHost.h"
#include "editor/messages/MessageCatalogue.h"

namespace Tessera::Internal {

namespace {

// Replaces an empty pointer by a window-less popup, so the list can use its popup without testing
// for null.
std::unique_ptr<PopupListWindow> PopupOrStandIn(std::unique_ptr<PopupListWindow> popup) {
    if (popup)
        return popup;
    return std::make_unique<HeadlessPopupList>();
}

// callTip is dereferenced without a null test throughout the class; this substitution is what
// makes that hold.
std::unique_ptr<CallTipBox> CallTipOrStandIn(std::unique_ptr<CallTipBox> callTip) {
    if (callTip)
        return callTip;
    return std::make_unique<CallTipBox>();
}

} // namespace

EditorFront::EditorFront(std::unique_ptr<ViewServices> view, FrontWindows windows)
    : EditorCore(std::move(view)), listEventSink(*this), completionList(PopupOrStandIn(std::move(windows.popup))),
      callTip(CallTipOrStandIn(std::move(windows.callTip))) {}

EditorFront::~EditorFront() {
    // The call tip goes first, then the list with its popup. The call-tip
    // window came from the host, which may already have destroyed it with
    // its own members: it is not touched here.
    callTip->window = nullptr;
    callTip.reset();
}

void EditorFront::PrepareHost() {}

void EditorFront::ShutDown() {
    EditorCore::ShutDown();
}

void EditorFront::CancelTransientModes() {
    CancelList();
    callTip->Close();
    EditorCore::CancelTransientModes();
}

void EditorFront::HandleButtonDown(PointD point, unsigned int time, int modifiers) {
    CancelTransientModes();
    EditorCore::HandleButtonDown(point, time, modifiers);
}

bool EditorFront::HandleRightButtonDown(PointD point, unsigned int time, int modifiers) {
    CancelTransientModes();
    return EditorCore::HandleRightButtonDown(point, time, modifiers);
}

void EditorFront::TypeCharacter(const char *text, Position length, int source) {
    // Null or empty text counts as byte 0, so text[0] is not read then.
    const unsigned char first = text && length > 0 ? static_cast<unsigned char>(text[0]) : 0;
    if (!completionList.Active()) {
        EditorCore::TypeCharacter(text, length, source);
        return;
    }
    if (completionList.IsAcceptCharacter(first)) {
        // The chosen word goes in first and the fill-up character after it.
        CharAddedWhileActive(first);
        EditorCore::TypeCharacter(text, length, source);
        return;
    }
    // The core inserts first because following the list reads the typed prefix back from the
    // document. The list is asked again afterwards and followed only if it is still active.
    EditorCore::TypeCharacter(text, length, source);
    if (completionList.Active())
        CharAddedWhileActive(first);
}

void EditorFront::RequestStyling(Position position) {
    LexerHost &host = LexerHostOfDocument();
    if (host.HasNoLexer()) {
        EditorCore::RequestStyling(position);
        return;
    }
    // Styling restarts at the beginning of the line that holds the styled end: with text styled to
    // 57 on a line starting at 50, the lexer runs from 50.
    host.StyleRange(document->StartOfLine(document->LineOfPosition(document->StyledTo())), position);
}

MessageResult EditorFront::ExecuteKeyCommand(unsigned int message) {
    if (completionList.Active()) {
        switch (message) {
        case ECM_LINE_DOWN:
            completionList.MoveSelection(1);
            return 0;
        case ECM_LINE_UP:
            completionList.MoveSelection(-1);
            return 0;
        case ECM_PAGE_DOWN:
            completionList.MoveSelection(completionList.Popup().RowLimit());
            return 0;
        case ECM_PAGE_UP:
            // Negated without overflow whatever row limit was set.
            completionList.MoveSelection(-std::max(completionList.Popup().RowLimit(), -INT_MAX));
            return 0;
        case ECM_LINE_END:
            completionList.MoveSelection(5000);
            return 0;
        case ECM_HOME_SMART:
            completionList.MoveSelection(-5000);
            return 0;
        case ECM_DELETE_BACK:
        case ECM_DELETE_BACK_NOT_LINE:
            // The deletion comes first, since CharDeleted judges the list by the caret's new
            // position.
            DeleteBack(message == ECM_DELETE_BACK);
            CharDeleted();
            ScrollCaretIntoView(true, true, true);
            return 0;
        case ECM_TAB:
            // Returning here keeps the tab itself out of the text; the new-line key below works
            // the same way.
            Complete(0, completedByTab);
            return 0;
        case ECM_NEW_LINE:
            Complete(0, completedByNewLine);
            return 0;
        default:
            // A command the list has no use for ends it, then still runs in the core below.
            CancelList();
            break;
        }
    }
    if (callTip->Active())
        FollowKeyWithCallTip(message);
    return EditorCore::ExecuteKeyCommand(message);
}

void EditorFront::FollowKeyWithCallTip(unsigned int message) {
    switch (message) {
    case ECM_CHAR_LEFT:
    case ECM_CHAR_LEFT_EXTEND:
    case ECM_CHAR_RIGHT:
    case ECM_CHAR_RIGHT_EXTEND:
    case ECM_TOGGLE_OVERTYPE:
        return;
    case ECM_DELETE_BACK:
    case ECM_DELETE_BACK_NOT_LINE:
        // Tested before the core deletes. With the tip at 10, a backspace at caret 11 keeps it,
        // and the next one, at caret 10, closes it.
        if (MainCaretPosition() > callTip->CallTipPosition())
            return;
        break;
    default:
        break;
    }
    callTip->Close();
}

MessageResult EditorFront::HandleMessage(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    // The one place where messages carrying addresses are checked against
    // where they came from.
    if (!AdmitMessage(message))
        return 0;
    const MessageEntry *row = FindMessage(message);
    if (row && IsFrontFamily(row->family)) {
        // An empty answer means that neither table served the row, which is different from an
        // answer of 0.
        if (const MessageAnswer answer = ServeRow(*row, wParam, lParam))
            return *answer;
        return UnservedRow(message, wParam, lParam);
    }
    // The RGBA image size serves the list's images as well as the markers
    // the view defines with it.
    if (message == ECM_SET_RGBA_IMAGE_WIDTH || message == ECM_SET_RGBA_IMAGE_HEIGHT) {
        // Limited before the cast, so a huge wParam, such as a -1 passed as unsigned, is stored as
        // the largest int and not as a negative size. The core still receives wParam unchanged.
        const int size = static_cast<int>(std::min<std::uintptr_t>(wParam, std::numeric_limits<int>::max()));
        (message == ECM_SET_RGBA_IMAGE_WIDTH ? rgbaImageWidth : rgbaImageHeight) = size;
    }
    return EditorCore::HandleMessage(message, wParam, lParam);
}

MessageAnswer EditorFront::ServeRow(const MessageEntry &row, std::uintptr_t wParam, std::intptr_t lParam) {
    // The front table is indexed like the catalogue; an empty slot hands the row to the core.
    if (const FrontHandler handler = RowTables::front[IndexOfRow(row)])
        return (this->*handler)(wParam, lParam);
    return EditorCore::ServeRow(row, wParam, lParam);
}

} // namespace Tessera::Internal
