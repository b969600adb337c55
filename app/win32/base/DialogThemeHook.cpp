/*
 * Catches one coming system dialog on the current thread, then has it prepared and reported.
 * Constructing a DialogThemeHook stores the kind and installs a CBT hook; the first dialog-class
 * window created takes the kind, removes the hook and gets a subclass that waits for
 * initialisation. That subclass calls the preparer for kinds up to 8, or takes a larger kind as a
 * file dialog pointer and attaches the slash-mending subclass, and calls the observer last. Hook,
 * kind and both callbacks share one static state, since the hook procedure receives no context of
 * its own.
 */
#include "app/win32/base/DialogThemeHook.h"

#include "app/core/files/PathSlashes.h"
#include "app/win32/base/WideText.h"
#include "base/handles/GdiHandles.h"
#include "base/handles/ShellMemory.h"

#include <commctrl.h>
#include <shobjidl.h>

namespace Korvelin::App {

namespace {

using Tessera::Win32::HookHandle;
using Tessera::Win32::TaskMemory;

// The system's dialog class.
constexpr wchar_t DialogClassName[] = L"#32770";

// The kind counts only while the hook is set; the preparer and observer stay from one dialog to
// the next.
struct HookState {
    HookHandle hook;
    HookedDialogKind kind = 0;
    HookedDialogPreparer preparer = nullptr;
    HookedDialogObserver observer;
};

HookState &State() {
    static HookState state;
    return state;
}

// On OK, "C:/x/y.txt" typed into the shell's file dialog becomes "C:\x\y.txt".
LRESULT CALLBACK FileDialogSubclassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR data) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        auto *fileDialog = reinterpret_cast<IFileDialog *>(data);
        TaskMemory<PWSTR> name;
        if (SUCCEEDED(fileDialog->GetFileName(name.Put())) && name) {
            std::u16string typed = ToU16(name.Get());
            if (FixPathSlashes(typed))
                fileDialog->SetFileName(ToWide(typed).c_str());
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(dialog, FileDialogSubclassProc, id);
    }
    // OK is passed on only after the name is mended, so the dialog acts on the backslash form.
    return DefSubclassProc(dialog, message, wParam, lParam);
}

// Waits for the caught dialog's WM_INITDIALOG and prepares it after the dialog's own set-up.
LRESULT CALLBACK HookedDialogSubclassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR data) {
    // WM_DESTROY also ends the wait: a dialog that goes before initialising is neither prepared
    // nor observed.
    if (message != WM_INITDIALOG && message != WM_DESTROY)
        return DefSubclassProc(dialog, message, wParam, lParam);
    RemoveWindowSubclass(dialog, HookedDialogSubclassProc, id);
    const LRESULT result = DefSubclassProc(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        const HookedDialogKind kind = data;
        HookState &state = State();
        if (kind <= LastPreparedDialogKind) {
            if (state.preparer != nullptr)
                state.preparer(dialog, kind);
        } else {
            // The pointer is stored without a reference being added, so the file dialog object
            // must outlive its window.
            SetWindowSubclass(dialog, FileDialogSubclassProc, 0, kind);
        }
        if (state.observer)
            state.observer(dialog, kind);
    }
    return result;
}

LRESULT CALLBACK DialogThemeHookProc(int code, WPARAM wParam, LPARAM lParam) {
    HookState &state = State();
    if (code == HCBT_CREATEWND && state.hook) {
        const auto window = reinterpret_cast<HWND>(wParam);
        wchar_t className[16]{};
        if (GetClassNameW(window, className, 16) > 0 && lstrcmpW(className, DialogClassName) == 0) {
            // The kind is copied before it is cleared, and the hook goes at once, so a dialog
            // opened from this one is not caught with the same kind.
            const HookedDialogKind kind = state.kind;
            state.kind = 0;
            state.hook.Reset();
            SetWindowSubclass(window, HookedDialogSubclassProc, 0, kind);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

DialogThemeHook::DialogThemeHook(HookedDialogKind kind) {
    HookState &state = State();
    state.kind = kind;
    state.hook.Reset(SetWindowsHookExW(WH_CBT, DialogThemeHookProc, nullptr, GetCurrentThreadId()));
}

DialogThemeHook::~DialogThemeHook() {
    // The dialog never appeared: the hook must not catch a later one.
    HookState &state = State();
    state.hook.Reset();
    state.kind = 0;
}

bool DialogThemeHook::Pending() {
    return static_cast<bool>(State().hook);
}

void SetHookedDialogPreparer(HookedDialogPreparer preparer) {
    State().preparer = preparer;
}

HookedDialogObserver SetHookedDialogObserver(HookedDialogObserver observer) {
    HookedDialogObserver previous = std::move(State().observer);
    State().observer = std::move(observer);
    return previous;
}

} // namespace Korvelin::App
