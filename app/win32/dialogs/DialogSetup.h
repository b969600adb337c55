// How every dialog of the program is loaded, placed and run: templates get the
// system's message font, dialogs are centred on their owner inside its monitor.
#pragma once

#include <windows.h>

#include <memory>

namespace Korvelin::App {

// What PrepareDialog does with a dialog's placement and theme.
enum class DialogKind : int {
    Centred = 0,          // centred on the owner
    CentredSnapping = 1,  // centred, and the cursor snaps to the first button when the user asks for that
    OwnerBottomRight = 2, // at the owner's bottom-right corner
    Unplaced = 3,         // left where the system puts it
};

// A heap copy of a dialog template, freed when it goes out of scope.
struct DialogTemplateFree {
    void operator()(void *block) const noexcept;
};
using DialogTemplate = std::unique_ptr<void, DialogTemplateFree>;

// The template `id` of `module` with the message font, or null when the resource is missing.
DialogTemplate LoadDialogTemplate(UINT id, HINSTANCE module);

// Runs dialog `id` modally with the message font; returns DialogBoxIndirectParamW's result (-1 when missing).
INT_PTR DialogBoxWithMessageFont(HINSTANCE module, UINT id, HWND owner, DLGPROC procedure, LPARAM parameter);

// Called by every dialog procedure at WM_INITDIALOG.
void PrepareDialog(HWND dialog, DialogKind kind);

// Centres `window` on `owner`, kept inside the work area of the owner's monitor.
void CenterWindowOnOwner(HWND window, HWND owner);

} // namespace Korvelin::App
