// Helpers of the tests that open dialogs: the program's resources, and steps
// that act on modal dialogs from inside their message loops.
#pragma once

#include "app/core/settings/DataFolder.h"
#include "app/win32/base/WideText.h"
#include "app/win32/files/CarriedFiles.h"

#include <windows.h>

#include <cwchar>
#include <deque>
#include <functional>
#include <set>
#include <string>

namespace Korvelin::App::Testing {

// The program beside the test program: its resources hold the dialogs.
inline std::wstring ProgramBeside() {
    wchar_t self[MAX_PATH + 1]{};
    GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
    const std::wstring path = self;
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"Korvelin.exe";
}

// The common controls 6 that the program's manifest asks for, active on this
// thread while it lives: the controls created meanwhile are those the
// program's dialogs are made of (button images need them, and they draw their
// texts in their own way), not the older ones of a test program without it.
class ProgramControls {
public:
    ProgramControls() {
        const std::wstring program = ProgramBeside();
        ACTCTXW request{};
        request.cbSize = sizeof(request);
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = program.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);
        context = CreateActCtxW(&request);
        if (context != INVALID_HANDLE_VALUE && !ActivateActCtx(context, &cookie)) {
            ReleaseActCtx(context);
            context = INVALID_HANDLE_VALUE;
        }
    }
    ~ProgramControls() {
        if (context == INVALID_HANDLE_VALUE)
            return;
        DeactivateActCtx(0, cookie);
        ReleaseActCtx(context);
    }
    ProgramControls(const ProgramControls &) = delete;
    ProgramControls &operator=(const ProgramControls &) = delete;
    bool Active() const { return context != INVALID_HANDLE_VALUE; }

private:
    HANDLE context = INVALID_HANDLE_VALUE;
    ULONG_PTR cookie = 0;
};

// Where start-up writes the Simplified Chinese library: in the version data
// folder, which follows LOCALAPPDATA.
inline std::wstring WrittenChineseLibrary() {
    constexpr int SimplifiedChinese = 0x0804;
    return GetVersionDataFolder() + L"\\" + ToWide(LocaleFolderName) + L"\\" +
           ToWide(LanguageFolderName(SimplifiedChinese)) + L"\\" + ToWide(LanguageLibraryName);
}

// Runs steps on the modal dialogs of this thread from inside their message
// loops: each step takes the next shown, enabled dialog that no running step holds.
class DialogDriver {
public:
    using Step = std::function<void(HWND dialog)>;
    DialogDriver() { timer = SetTimer(nullptr, 0, 10, Tick); }
    // A driver with its first step.
    explicit DialogDriver(Step step) : DialogDriver() { Then(std::move(step)); }
    ~DialogDriver() {
        KillTimer(nullptr, timer);
        steps.clear();
    }
    void Then(Step step) { steps.push_back(std::move(step)); }
    static bool Done() { return steps.empty(); }

private:
    UINT_PTR timer = 0;
    static inline std::deque<Step> steps;
    static inline std::set<HWND> held;

    static BOOL CALLBACK Match(HWND window, LPARAM found) {
        wchar_t name[16]{};
        GetClassNameW(window, name, 16);
        if (std::wcscmp(name, L"#32770") == 0 && IsWindowVisible(window) && IsWindowEnabled(window) &&
            !held.contains(window)) {
            *reinterpret_cast<HWND *>(found) = window;
            return FALSE;
        }
        return TRUE;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        HWND dialog = nullptr;
        if (steps.empty())
            return;
        EnumThreadWindows(GetCurrentThreadId(), Match, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog)
            return;
        Step step = std::move(steps.front());
        steps.pop_front();
        held.insert(dialog);
        step(dialog);
        held.erase(dialog);
    }
};

inline std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[512]{};
    GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

inline void Press(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline INT_PTR CALLBACK PassiveDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

inline RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

} // namespace Korvelin::App::Testing
