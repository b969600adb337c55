// Registration of the component's window classes: "Tessera" by the
// application at start-up, "CallTip" once when the first editor window is
// made, and unregistering both at exit.
#include <windows.h>

#include "document/text/CharacterClasses.h"
#include "editor/core/EditorCore.h"
#include "win32/Tessera.h"
#include "win32/direct2d/Direct2DLoader.h"
#include "win32/direct2d/DrawingFactories.h"
#include "win32/platform/SystemServices.h"
#include "win32/popuplist/ListBoxX.h"
#include "win32/window/CallTipWindow.h"
#include "win32/window/EditorWindow.h"
#include "win32/window/WindowClasses.h"

namespace Tessera {

namespace {

// Set by RegisterWindowClass and used by the later registrations and by unregistering, so that
// call has to come first.
HINSTANCE moduleInstance = nullptr;
// Zero in either atom means the class is not registered.
ATOM editorClassAtom = 0;
ATOM callTipClassAtom = 0;
// A LONG, as the interlocked functions require: 0 until the first editor window, then 1 until
// UnregisterWindowClasses sets it back, which lets a later window register again.
LONG firstWindowRegistered = 0;

bool UnregisterAtom(ATOM &atom) noexcept {
    if (atom == 0)
        return true;
    // The API accepts an atom in place of the class name when it sits in the low word of the
    // pointer with the rest zero. The call fails while a window of the class still exists.
    const bool done = ::UnregisterClassW(reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)), moduleInstance);
    // Cleared even after a failure, so a second call returns true without trying again.
    atom = 0;
    return done;
}

// Gives callers a plain function to reach the editor without sending a window message. The
// component pointer is passed on unchecked.
std::intptr_t DirectEntry(void *component, unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
    return Internal::EditorCore::DirectCall(component, message, wParam, lParam);
}

} // namespace

bool RegisterWindowClass(HINSTANCE instance) {
    moduleInstance = instance;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // CS_GLOBALCLASS lets other modules of the process create the window; the redraw styles
    // invalidate the whole client area when its width or height changes.
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = Win32::EditorWindow::WindowProcedure;
    // Room for one pointer-sized value in each window.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = instance;
    wc.lpszClassName = WindowClassName;
    editorClassAtom = ::RegisterClassExW(&wc);
    return editorClassAtom != 0;
}

bool UnregisterWindowClasses() {
    // Both results are taken before they are combined, as && on the calls themselves would skip
    // the second class when the first fails.
    const bool editorDone = UnregisterAtom(editorClassAtom);
    const bool callTipDone = UnregisterAtom(callTipClassAtom);
    Win32::UnregisterListBoxXClass(moduleInstance);
    Win32::ReleaseDirect2D();
    Win32::FinalizePlatform();
    ::InterlockedExchange(&firstWindowRegistered, 0);
    return editorDone && callTipDone;
}

DirectFunction GetDirectFunction() noexcept {
    return DirectEntry;
}

namespace Win32 {

void RegisterFirstWindowClasses() {
    // Returns the previous value: the first caller gets 0 and goes on, later ones get 1 and leave.
    if (::InterlockedCompareExchange(&firstWindowRegistered, 1, 0) != 0)
        return;
    InitializePlatform(moduleInstance);
    Internal::InstallWin32DrawingFactories();
    Internal::BuildDefaultCharacterClasses();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = CallTipWindowProcedure;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hInstance = moduleInstance;
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = CallTipClassName;
    // A failure isn't reported here; the atom stays 0, which UnregisterAtom counts as done.
    callTipClassAtom = ::RegisterClassExW(&wc);
    RegisterListBoxXClass(moduleInstance);
}

} // namespace Win32

} // namespace Tessera
