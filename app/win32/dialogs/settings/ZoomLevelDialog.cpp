/*
 * Shows the edit view's zoom and sets it from a typed or chosen level. The value goes straight to
 * the view through editor messages and not through the program settings, so Apply takes effect
 * while the dialog stays open, and Cancel does not take back a zoom already applied.
 */
#include "app/core/settings/SettingsDialogRules.h"
#include "app/resources/SettingsDialogIds.h"
#include "app/win32/dialogs/DialogControls.h"
#include "app/win32/dialogs/DialogItemText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/ZoomLevelCombo.h"
#include "app/win32/dialogs/settings/SettingsDialogs.h"
#include "app/win32/editview/EditViewCaller.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::App {

namespace {

// A zoom typed or chosen within the range is applied; any other text is ignored.
void ApplyTypedZoom(HWND dialog) {
    if (const auto zoom = ZoomFromText(GetDialogItemUnits(dialog, IDC_ZOOM_LEVEL)))
        Tessera::Ecm::SetZoom(ViewCaller(), *zoom);
}

} // namespace

INT_PTR CALLBACK ZoomLevelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        FillZoomLevelCombo(dialog, IDC_ZOOM_LEVEL, Tessera::Ecm::GetZoom(ViewCaller()));
        // lParam carries the atStatusBar flag from RunZoomLevelDialog as 1 or 0.
        PrepareDialog(dialog, lParam != 0 ? DialogKind::OwnerBottomRight : DialogKind::Centred);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ZOOM_APPLY:
            ApplyTypedZoom(dialog);
            return TRUE;
        case IDOK:
            // Read before EndDialog, while the combo still holds its text. A text that is no zoom
            // is ignored and the dialog closes all the same.
            ApplyTypedZoom(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

bool RunZoomLevelDialog(HWND owner, bool atStatusBar) {
    return RunDialogForOk(IDD_ZOOM_LEVEL, owner, ZoomLevelDialogProc, atStatusBar ? 1 : 0);
}

} // namespace Korvelin::App
