#include "app/win32/ui/notify/OpenedFileNotices.h"

#include "app/resources/AppResourceIds.h"
#include "app/win32/dialogs/encoding/LineEndingDialogs.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/notify/LineEndingReport.h"
#include "commands/shell/CallTips.h"

namespace Korvelin::App {

void ReportOpenedFile(const FileIOStatus &status) {
    if (!status.binary) {
        ReportInconsistentLineEndings(status);
        return;
    }
    // A question still open from an earlier load is about another text.
    CloseInconsistentLineEndingsDialog();
    ShowCallTipMessage(Commands::TipInBottomRightCorner, IDS_MSG_BINARY_FILE);
}

} // namespace Korvelin::App
