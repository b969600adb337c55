// Helpers of the list-dialog tests: the program's resources and the folders
// they use; the dialog driver and the scripted answers come with it.
#pragma once

#include "win32app/support/DialogTesting.h"
#include "win32app/support/ScriptedMessages.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "win32/Tessera.h"

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Korvelin::App::Testing {

inline std::wstring Documents() {
    PWSTR folder = nullptr;
    std::wstring result;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &folder)) && folder != nullptr)
        result = folder;
    CoTaskMemFree(folder);
    return result;
}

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
