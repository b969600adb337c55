#include "app/win32/ui/notify/LineEndingReport.h"

#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/dialogs/encoding/LineEndingDialogs.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "commands/scheme/SchemeIds.h"
#include "schemes/SchemeEngine.h"

namespace Korvelin::App {

void ReportInconsistentLineEndings(const FileIOStatus &status) {
    CloseInconsistentLineEndingsDialog();
    // A binary file is shown read-only as it is: nothing to normalise.
    if (status.binary || !status.inconsistentLineEndings || !Process().settings.Flag(Setting::WarnLineEndings))
        return;
    DocumentState &document = CurrentDocument();
    FileIOStatus report = status;
    report.inconsistentLineEndings = false;
    // No is the safer answer where normalising may harm: patches, and files nothing identified.
    const bool diff = document.scheme && document.scheme->lexerId == Commands::LexerId::Diff;
    const bool unidentified =
        document.scheme == &TheSchemeEngine().DefaultScheme() && document.encoding == EncodingRows::Ansi;
    report.noDefault = diff || unidentified;
    MessageBeep(MB_ICONWARNING);
    AskInconsistentLineEndings(TheMainWindow().Handle(), report);
    if (!report.inconsistentLineEndings)
        return;
    ApplyDocumentLineEnding(report.eolMode);
}

} // namespace Korvelin::App
