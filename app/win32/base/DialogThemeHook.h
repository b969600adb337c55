// Catches the next dialog the system creates on this thread for the program
// (message boxes, the common and shell file dialogs, the toolbar's customise
// dialog) so that it is prepared like the program's own dialogs; the shell's
// file dialog also gets its typed name's forward slashes mended on OK.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace Korvelin::App {

// What the hook is told about the dialog to come: a dialog kind (0-8) for
// PrepareDialog, or, above that, the shell file dialog object (IFileDialog*).
using HookedDialogKind = std::uintptr_t;
inline constexpr HookedDialogKind LastPreparedDialogKind = 8;

// Installs the thread's hook for one dialog; removes it when it goes out of
// scope unless the dialog took it already. One hook is pending at a time.
class DialogThemeHook {
public:
    explicit DialogThemeHook(HookedDialogKind kind);
    ~DialogThemeHook();
    DialogThemeHook(const DialogThemeHook &) = delete;
    DialogThemeHook &operator=(const DialogThemeHook &) = delete;
    // Whether the hook still waits for its dialog.
    static bool Pending();
};

// How a caught dialog of kinds 0-8 is prepared (set by the dialog layer).
using HookedDialogPreparer = void (*)(HWND dialog, HookedDialogKind kind);
void SetHookedDialogPreparer(HookedDialogPreparer preparer);

// Told of each caught dialog once it is initialised; tests drive the system's
// dialogs from here. Returns the previous observer.
using HookedDialogObserver = std::function<void(HWND dialog, HookedDialogKind kind)>;
HookedDialogObserver SetHookedDialogObserver(HookedDialogObserver observer);

} // namespace Korvelin::App
