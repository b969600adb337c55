// Helpers of the list-dialog tests: the program's resources, scripted answers
// to the program's questions and a driver that works a modal dialog from
// inside its own message loop.
#pragma once

#include "app/win32/dialogs/MessageBoxes.h"
#include "app/win32/main/AppProcess.h"
#include "app/win32/main/MainWindow.h"
#include "win32/Tessera.h"

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Korvelin::App::Testing {

inline std::wstring ProgramBeside() {
    wchar_t self[MAX_PATH + 1]{};
    GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
    const std::wstring path = self;
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"Korvelin.exe";
}

inline std::wstring Documents() {
    PWSTR folder = nullptr;
    std::wstring result;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &folder)) && folder != nullptr)
        result = folder;
    CoTaskMemFree(folder);
    return result;
}

// Answers every question with the next scripted button and keeps what was asked.
class AnsweredMessages {
public:
    explicit AnsweredMessages(std::vector<int> script) : answers(std::move(script)) {
        previous = SetMessagePresenter([this](HWND, const MessageRequest &request) {
            asked.push_back(request.id);
            if (answers.empty())
                return IDCANCEL;
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }
    ~AnsweredMessages() { SetMessagePresenter(previous); }
    std::vector<UINT> asked;

private:
    std::vector<int> answers;
    MessagePresenter previous;
};

// Runs a step on the open dialog from inside its modal loop (a thread timer).
class DialogDriver {
public:
    explicit DialogDriver(std::function<void(HWND)> step) {
        Pending() = std::move(step);
        SetTimer(nullptr, 0, 20, &DialogDriver::Fire);
    }
    ~DialogDriver() { Pending() = nullptr; }

private:
    static std::function<void(HWND)> &Pending() {
        static std::function<void(HWND)> step;
        return step;
    }
    static BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
        wchar_t name[16]{};
        GetClassNameW(window, name, 16);
        if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
            *reinterpret_cast<HWND *>(found) = window;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &DialogDriver::FindDialog, reinterpret_cast<LPARAM>(&dialog));
        if (dialog == nullptr)
            return; // not shown yet: the timer comes again
        KillTimer(nullptr, id);
        if (auto step = std::exchange(Pending(), nullptr))
            step(dialog);
    }
};

// The texts of a list view's items in order.
inline std::vector<std::wstring> ListedNames(HWND list) {
    std::vector<std::wstring> names;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[MAX_PATH]{};
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        names.push_back(text);
    }
    return names;
}

// The program's dialogs and strings for the process while it lives (null when
// Korvelin.exe is not beside the tests).
class ProgramResources {
public:
    ProgramResources()
        : module(LoadLibraryExW(ProgramBeside().c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)),
          saved(Process().resourceInstance) {
        if (module != nullptr)
            Process().resourceInstance = module;
    }
    ~ProgramResources() {
        Process().resourceInstance = saved;
        if (module != nullptr)
            FreeLibrary(module);
    }
    ProgramResources(const ProgramResources &) = delete;
    ProgramResources &operator=(const ProgramResources &) = delete;
    bool Loaded() const { return module != nullptr; }

private:
    HMODULE module;
    HINSTANCE saved;
};

// The program's main window for one test; closing it runs the exit's saving.
class TestMainWindow {
public:
    explicit TestMainWindow(const wchar_t *className) {
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, className);
        window = TheMainWindow().Create(Process().resourceInstance, className, RECT{0, 0, 640, 480});
    }
    ~TestMainWindow() {
        if (IsWindow(window))
            DestroyWindow(window);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    TestMainWindow(const TestMainWindow &) = delete;
    TestMainWindow &operator=(const TestMainWindow &) = delete;
    HWND Handle() const { return window; }

private:
    HWND window = nullptr;
};

} // namespace Korvelin::App::Testing
