// The Customize Schemes dialog: every scheme's extension list and style
// texts of the theme in force, edited in place with preview, reset, import,
// export and drag and drop; Cancel puts everything back.
#pragma once

#include "schemes/SchemeEngine.h"

#include <windows.h>

#include <functional>

namespace Korvelin::App {

// What the dialog needs of the main window's scheme engine.
struct CustomizeSchemesContext {
    Schemes::SchemeEngine &engine;
    std::function<void()> applyCurrentScheme; // the current scheme applied again as it is
    std::function<void()> applyStyleTheme;    // the "StyleTheme" setting applied (a switch requested meanwhile)
};

// Runs the dialog modally; true when it ended with OK.
bool RunCustomizeSchemesDialog(HWND owner, const CustomizeSchemesContext &context);

INT_PTR CALLBACK CustomizeSchemesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Korvelin::App
