// The program starts whatever its ini file holds: every number it reads, at
// the ends of int, past them and as a word, still gives a main window that
// takes typing and a save and closes cleanly.
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/TempFolder.h"

#include "app/core/settings/Settings2Section.h"
#include "app/core/settings/SettingsSection.h"
#include "app/core/settings/WindowPosition.h"
#include "app/resources/CommandIds.h"
#include "base/handles/FileHandle.h"
#include "schemes/table/BuiltinSchemes.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

namespace Korvelin::App {
namespace {

using Testing::FileBytes;
using Testing::ProgramStartUp;
using Testing::PutFile;
using Testing::TitleOf;
using Testing::WaitUntil;
using Testing::WindowOf;

// One value for every number of one start: the ends of int, a number past
// them (read as the nearer end) and a word (read as no number at all).
constexpr std::u16string_view Extremes[] = {u"2147483647", u"-2147483648", u"99999999999", u"x!"};

// The numbers read beside the key tables: [Styles], and in each scheme's
// section its tab settings and the switch to the default code style.
constexpr std::u16string_view StylesNumberKeys[] = {u"DefaultScheme", u"StyleTheme", u"AutoSelect"};
constexpr std::u16string_view SchemeNumberKeys[] = {u"TabWidth", u"IndentWidth", u"TabsAsSpaces",
                                                    u"UseGlobalTabSettings", u"UseDefaultCodeStyle"};
// The numbers of a style text.
constexpr std::u16string_view StyleNumberItems[] = {u"size:", u"weight:", u"alpha:", u"outline:", u"charset:"};

// Flags read a value that starts with neither 1 nor 0 as their default, so
// they take the same values: a flag turned on or off here could only hide
// (read-only mode, a hidden window) what the numbers do.
void AddKeys(std::u16string &ini, std::u16string_view section, std::span<const SettingKey> keys,
             std::u16string_view value) {
    ini += u"[" + std::u16string(section) + u"]\r\n";
    for (const SettingKey &key : keys) {
        if (key.kind == SettingKind::Number || key.kind == SettingKind::Flag)
            ini += std::u16string(key.key) + u"=" + std::u16string(value) + u"\r\n";
    }
}

// Every style of every scheme with each number of a style text at the value.
std::u16string StyleSections(std::u16string_view value) {
    std::u16string style;
    for (const std::u16string_view item : StyleNumberItems)
        style += std::u16string(item) + std::u16string(value) + u"; ";
    std::u16string ini;
    for (const Schemes::SchemeRecord *scheme : Schemes::BuiltinSchemes()) {
        ini += u"[" + std::u16string(scheme->name) + u"]\r\n";
        for (const std::u16string_view key : SchemeNumberKeys)
            ini += std::u16string(key) + u"=" + std::u16string(value) + u"\r\n";
        for (const Schemes::StyleEntry &entry : scheme->styles)
            ini += std::u16string(entry.name) + u"=" + style + u"\r\n";
    }
    return ini;
}

// The window-position section the program reads: the one of the monitor the window was on.
std::u16string WindowSectionName() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return WindowPositionSectionName(monitor.rcMonitor.right - monitor.rcMonitor.left,
                                     monitor.rcMonitor.bottom - monitor.rcMonitor.top);
}

// UTF-16 with its byte order mark, as the profile functions keep the file.
std::string Utf16File(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::string Narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

class ExtremeSettingsStartUp : public ProgramStartUp {
protected:
    void WriteSettings(std::u16string_view value) {
        std::u16string ini;
        AddKeys(ini, SettingsSectionName, SettingsKeys, value);
        AddKeys(ini, Settings2SectionName, Settings2Keys, value);
        AddKeys(ini, WindowSectionName(), WindowKeys, value);
        ini += u"[Styles]\r\n";
        for (const std::u16string_view key : StylesNumberKeys)
            ini += std::u16string(key) + u"=" + std::u16string(value) + u"\r\n";
        const std::u16string styles = StyleSections(value);
        PutFile(folder.File(L"Korvelin.ini"), Utf16File(ini + styles));
        // "StyleTheme" may choose the dark style set, which has a file of its own.
        PutFile(folder.File(L"Korvelin DarkTheme.ini"), Utf16File(styles));
    }

    // The console output of the program (a C++ runtime's last words land there).
    std::string Output() const { return FileBytes(outputPath); }

    // Starts the program on a file, types into it, saves it and closes it.
    void StartTypeSaveAndClose(std::u16string_view value) {
        SCOPED_TRACE("every number at " + Narrow(value));
        WriteSettings(value);
        const std::wstring file = folder.File(L"extremes.txt");
        PutFile(file, "start\r\n");
        // A file of its own for each start: the last start's may still be held while its process winds down.
        outputPath = folder.File(L"output-" + std::to_wstring(++starts) + L".txt");
        SECURITY_ATTRIBUTES inherit{.nLength = sizeof(SECURITY_ATTRIBUTES), .bInheritHandle = TRUE};
        PROCESS_INFORMATION started{};
        {
            const Tessera::Win32::FileHandle output(CreateFileW(outputPath.c_str(), GENERIC_WRITE,
                                                                FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(output) << "error " << GetLastError();
            started = StartWith(L"\"" + file + L"\"", output.Get());
        }
        if (started.hProcess == nullptr)
            return;

        const auto ended = [&] { return WaitForSingleObject(started.hProcess, 0) == WAIT_OBJECT_0; };
        HWND window = nullptr;
        WaitUntil([&] {
            window = WindowOf(started.dwProcessId, L"Korvelin");
            return ended() || (window != nullptr && TitleOf(window).find(L"extremes.txt") != std::wstring::npos &&
                               SendMessageW(window, WM_NULL, 0, 0) == 0);
        });
        EXPECT_FALSE(ended()) << "the program ended at start-up: " << Output();
        if (window != nullptr && !ended()) {
            HWND edit = FindWindowExW(window, nullptr, Tessera::WindowClassName, nullptr);
            EXPECT_NE(edit, nullptr);
            for (const wchar_t c : std::wstring_view(L"typed"))
                SendMessageW(edit, WM_CHAR, c, 0);
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(CMD_FILE_SAVE, 0), 0);
            EXPECT_TRUE(WaitUntil([&] { return FileBytes(file).find("typed") != std::string::npos; }))
                << "saved: " << FileBytes(file);
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
        // A message on the way out is a fault too; it is answered so that the program can end.
        bool asked = false;
        WaitUntil([&] {
            if (HWND box = WindowOf(started.dwProcessId, L"#32770")) {
                asked = true;
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            }
            return ended();
        });
        EXPECT_FALSE(asked) << "a message box showed";
        DWORD exitCode = STILL_ACTIVE;
        if (!ended())
            TerminateProcess(started.hProcess, 1);
        GetExitCodeProcess(started.hProcess, &exitCode);
        EXPECT_EQ(exitCode, 0u) << Output();
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }

    std::wstring outputPath;
    int starts = 0;
};

TEST_F(ExtremeSettingsStartUp, EveryNumberAtItsExtremes) {
    for (const std::u16string_view value : Extremes)
        StartTypeSaveAndClose(value);
}

} // namespace
} // namespace Korvelin::App
