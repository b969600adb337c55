#include "app/win32/ui/notify/OpenedFileNotices.h"

#include "app/resources/AppResourceIds.h"
#include "app/win32/dialogs/encoding/LineEndingDialogs.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/notify/LineEndingReport.h"
#include "commands/shell/CallTips.h"

#include <windows.h>

namespace Korvelin::App {

void ReportOpenedFile(const FileIOStatus &status) {
    if (!status.binary) {
        ReportInconsistentLineEndings(status);
        return;
    }
    // A question still open from an earlier load is about another text.
    CloseInconsistentLineEndingsDialog();
    // A file named on the command line is read right after the main window is
    // shown, before the message loop has run: the window system's news of that
    // showing still waits, and taken in after the tip it would put the main
    // window back above it. It is taken in first (no message is dispatched).
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
    ShowCallTipMessage(Commands::TipInBottomRightCorner, IDS_MSG_BINARY_FILE);
}

} // namespace Korvelin::App
