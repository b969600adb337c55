// The program's ini file edited and saved in the program itself takes effect
// in the open window at once: the zoom, the styles of the scheme in force and
// of the other tabs' schemes, and their tab settings. (The dark set's file and
// a switch of the style theme are tried where dark mode can be had, beside the
// other scheme tests: this Wine reports a system without it.)
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/CommandIds.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace Korvelin::App::Testing {
namespace {

// Style 0 is the one every other style starts from: a scheme's "Default".
constexpr WPARAM DefaultStyle = 0;

class SavedIni {
public:
    SavedIni(HWND window, std::string text) : window(window), text(std::move(text)) {
        edit = FindWindowExW(window, nullptr, Tessera::WindowClassName, nullptr);
    }

    // Types `with` over `part` of the first `line` of the file's text, as the
    // user would (digits only: nothing for word completion to offer).
    void Retype(std::string_view line, std::string_view part, std::string_view with) {
        const std::size_t lineAt = text.find(line);
        ASSERT_NE(lineAt, std::string::npos) << line;
        const std::size_t at = lineAt + line.find(part);
        SendMessageW(edit, Tessera::ECM_SET_SEL, at, at + part.size());
        for (const char c : with)
            SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
        text.replace(at, part.size(), with);
    }

    // Ctrl+S: done when the command returns.
    void Save(const std::wstring &path) const {
        DWORD_PTR result = 0;
        ASSERT_NE(SendMessageTimeoutW(window, WM_COMMAND, MAKEWPARAM(CMD_FILE_SAVE, 0), 0, SMTO_NORMAL,
                                      WindowWaitMilliseconds, &result),
                  0);
        ASSERT_EQ(FileBytes(path), text);
    }

private:
    HWND window;
    HWND edit = nullptr;
    std::string text;
};

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0) {
    return SendMessageW(FindWindowExW(window, nullptr, Tessera::WindowClassName, nullptr), message, wParam, 0);
}

using Starter = std::function<PROCESS_INFORMATION(const std::wstring &arguments)>;

// Opens the file in a tab of the running window (or shows the tab that holds
// it), as a second start with /r does.
void OpenInRunningWindow(const Starter &start, HWND window, const std::wstring &path, const wchar_t *name) {
    PROCESS_INFORMATION handing = start(L"/r \"" + path + L"\"");
    EXPECT_EQ(WaitForSingleObject(handing.hProcess, WindowWaitMilliseconds), WAIT_OBJECT_0);
    CloseHandle(handing.hThread);
    CloseHandle(handing.hProcess);
    EXPECT_NE(WaitForTitleWith(window, name).find(name), std::wstring::npos);
    WaitUntil([&] { return SendMessageW(window, WM_NULL, 0, 0) == 0; });
}

TEST_F(ProgramStartUp, SavingTheIniAppliesItsZoomStylesAndSchemeTabSettingsToEveryTab) {
    const std::string ini = "[Settings]\r\nZoomLevel=140\r\n"
                            "[Ini Config File]\r\nDefault=fore:#102030\r\n"
                            "[C/C++ Source]\r\nDefault=fore:#405060\r\nTabWidth=5\r\nUseGlobalTabSettings=0\r\n";
    const std::wstring iniPath = folder.File(L"Korvelin.ini");
    const Starter start = [this](const std::wstring &arguments) { return StartWith(arguments); };
    PutFile(iniPath, ini);
    PutFile(folder.File(L"a.c"), "int a;\r\n");
    PROCESS_INFORMATION started = Start(folder.File(L"a.c"));
    HWND window = WaitForAnsweringMainWindow(started, L"a.c");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Ask(window, Tessera::ECM_GET_ZOOM), 140);
    EXPECT_EQ(Ask(window, Tessera::ECM_STYLE_GET_FORE, DefaultStyle), RGB(0x40, 0x50, 0x60));
    EXPECT_EQ(Ask(window, Tessera::ECM_GET_TAB_WIDTH), 5);

    OpenInRunningWindow(start, window, iniPath, L"Korvelin.ini");
    EXPECT_EQ(Ask(window, Tessera::ECM_STYLE_GET_FORE, DefaultStyle), RGB(0x10, 0x20, 0x30));
    SavedIni edited(window, ini);
    edited.Retype("ZoomLevel=140", "4", "7");
    edited.Retype("#102030", "1", "7");
    edited.Retype("#405060", "4", "9");
    edited.Retype("TabWidth=5", "5", "3");
    edited.Save(iniPath);
    EXPECT_EQ(Ask(window, Tessera::ECM_GET_ZOOM), 170);
    EXPECT_EQ(Ask(window, Tessera::ECM_STYLE_GET_FORE, DefaultStyle), RGB(0x70, 0x20, 0x30));

    OpenInRunningWindow(start, window, folder.File(L"a.c"), L"a.c");
    EXPECT_EQ(Ask(window, Tessera::ECM_GET_ZOOM), 170);
    EXPECT_EQ(Ask(window, Tessera::ECM_STYLE_GET_FORE, DefaultStyle), RGB(0x90, 0x50, 0x60));
    EXPECT_EQ(Ask(window, Tessera::ECM_GET_TAB_WIDTH), 3);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(started)) << "everything saved: nothing to ask";
}

} // namespace
} // namespace Korvelin::App::Testing
