/*
 * Opens the Customize Schemes dialog on the window's scheme engine, with two callbacks through
 * which the dialog can have the current scheme or the style theme applied again.
 */
#include "app/win32/ui/schemes/CustomizeSchemesCommand.h"

#include "app/win32/dialogs/schemes/CustomizeSchemesDialog.h"
#include "app/win32/ui/schemes/WindowSchemes.h"

namespace Korvelin::App {

void CustomizeSchemesCommand(HWND window, int, LPARAM) {
    const CustomizeSchemesContext context{
        .engine = TheSchemeEngine(),
        .applyCurrentScheme = [] { ReapplySchemeAfterSystemChange(false); },
        .applyStyleTheme = [] { ApplyStyleTheme(CurrentStyleTheme()); },
    };
    RunCustomizeSchemesDialog(window, context);
}

} // namespace Korvelin::App
