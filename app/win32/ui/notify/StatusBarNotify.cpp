/*
 * Turns clicks on the status bar into commands, dialogs or direct changes to the document and
 * view, and finishes a Ctrl+click on a link by restoring the selection. A click is first mapped to
 * an action from the part hit, single or double click and the scheme's lexer; RunStatusClick then
 * carries that action out.
 */
#include "app/win32/ui/notify/StatusBarNotify.h"

#include "app/core/ui/StatusBarClicks.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/dialogs/navigation/GotoDialog.h"
#include "app/win32/dialogs/settings/SettingsDialogs.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "commands/navigation/SelectRangeAndScroll.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <commctrl.h>

namespace Korvelin::App {

using namespace Tessera;

namespace {

void RunStatusClick(HWND window, StatusClickAction action) {
    switch (action) {
    case StatusClickAction::GotoDialog:
        RunGotoDialog(window, ViewCaller());
        break;
    case StatusClickAction::FindDialog:
        SendCommand(window, CMD_SEARCH_FIND);
        break;
    case StatusClickAction::CsvOptions:
        SendCommand(window, CMD_SCHEME_ITEM_CSV_FILE);
        break;
    case StatusClickAction::SelectScheme:
        SendCommand(window, CMD_SCHEME_SYNTAX_SCHEME);
        break;
    case StatusClickAction::MoreEncodings:
        SendCommand(window, CMD_FILE_ENCODING_MORE);
        break;
    case StatusClickAction::NextLineEnding:
        ApplyDocumentLineEnding(NextLineEndingInCycle(CurrentDocument().eolMode));
        break;
    case StatusClickAction::ConvertLineEndings:
        // Passes the mode already in force, so the document's mode stays and its lines are
        // converted to it.
        ApplyDocumentLineEnding(CurrentDocument().eolMode);
        break;
    case StatusClickAction::ToggleOvertype:
        Ecm::ToggleOvertype(ViewCaller());
        break;
    case StatusClickAction::ZoomLevel:
        // Opened at the status bar's corner; it sets the zoom itself.
        RunZoomLevelDialog(window, true);
        break;
    case StatusClickAction::None:
        break;
    }
}

} // namespace

bool HandleStatusBarNotify(HWND window, const NMHDR &header, LPARAM lParam, LRESULT &result) {
    if (header.idFrom != static_cast<UINT_PTR>(StatusBarControlId) ||
        (header.code != NM_CLICK && header.code != NM_DBLCLK))
        return false;
    // The cast holds only after the test above: for these two codes a status bar sends an NMMOUSE,
    // whose dwItemSpec is the index of the part clicked.
    const auto &mouse = *reinterpret_cast<const NMMOUSE *>(lParam);
    const Schemes::SchemeRecord *scheme = CurrentDocument().scheme;
    const StatusClickAction action = StatusBarClickAction(static_cast<int>(mouse.dwItemSpec), header.code == NM_DBLCLK,
                                                          scheme ? scheme->lexerId : 0);
    // A click without an action is still the bar's, so the function returns true, but the 0 leaves
    // the control to its default handling.
    result = action == StatusClickAction::None ? 0 : 1;
    RunStatusClick(window, action);
    return true;
}

void RestoreSelectionAfterLinkClick(std::intptr_t anchor, std::intptr_t caret) {
    EditViewCaller &view = ViewCaller();
    // The point is taken before the selection below, which may scroll the view and move the
    // caret's place on screen.
    const int x = Ecm::PointXFromPosition(view, caret);
    const int y = Ecm::PointYFromPosition(view, caret);
    // Sent, not posted, so that the view is done with the button's release before the selection is
    // set; handled later, it could disturb that selection.
    SendMessageW(TheMainWindow().Edit().Window(), WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(x, y));
    Commands::SelectRangeAndScroll(view, anchor, caret);
    const bool multiple = Process().settings.MultipleSelection();
    Ecm::SetMultipleSelection(view, multiple);
}

} // namespace Korvelin::App
