#include "app/win32/ui/schemes/SavedIniFiles.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/find/FindReplaceDialog.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::App {

void ApplySavedIniFile(bool darkThemeIni) {
    if (!darkThemeIni) {
        ReloadFindHistoriesFromIni();
        // The view keeps its zoom apart from the settings: it takes the file's
        // (its notice then brings the margins and the status bar along).
        Tessera::Ecm::SetZoom(ViewCaller(), Process().settings.Number(Setting::ZoomLevel));
    }
    ReloadSchemesFromIni(darkThemeIni);
}

} // namespace Korvelin::App
