// The date and time insertion with the C runtime's formatter, and a custom
// action's start through the shell, on the main window's edit view.
#include "win32app/support/EditCommandFixture.h"

#include "app/resources/CommandIds.h"
#include "app/win32/files/FileBrowserLaunch.h"
#include "app/win32/ui/commands/edit/InsertCommands.h"
#include "editor/messages/EditorMessages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

class InsertCommandsTest : public EditCommandFixture {
protected:
    void SetUp() override { OpenWindow(L"KorvelinInsertCommandsMain"); }
};

TEST_F(InsertCommandsTest, DateFormatsFromTheSettingsThroughTheRuntime) {
    ASSERT_NE(LoadWcsftime(), nullptr);
    struct FormatCase {
        const char16_t *format;
        std::string (*expected)(const SYSTEMTIME &);
    };
    const FormatCase cases[] = {
        {u"%Y-%m-%d",
         [](const SYSTEMTIME &t) {
             char text[16];
             std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.wYear, t.wMonth, t.wDay);
             return std::string(text);
         }},
        {u"%j",
         [](const SYSTEMTIME &t) {
             static constexpr int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
             const bool leap = (t.wYear % 4 == 0 && t.wYear % 100 != 0) || t.wYear % 400 == 0;
             char text[8];
             std::snprintf(text, sizeof text, "%03d", before[t.wMonth - 1] + t.wDay + (leap && t.wMonth > 2 ? 1 : 0));
             return std::string(text);
         }},
    };
    for (const FormatCase &c : cases) {
        Process().settings2.SetText(Setting2::DateTimeShort, c.format);
        Load("x");
        SYSTEMTIME now{};
        GetLocalTime(&now);
        InsertDateTimeCommand(window, CMD_EDIT_INSERT_TIME_DATE_SHORT_FORM, 0);
        EXPECT_EQ(Text(), c.expected(now));
    }
    // Without a format: the locale's time without seconds, a space, its long date.
    Load("x");
    InsertDateTimeCommand(window, CMD_EDIT_INSERT_TIME_DATE_LONG_FORM, 0);
    EXPECT_NE(Text().find(' '), std::string::npos);
    EXPECT_NE(Text(), "x");
}

// The template is split before the encoded selection goes in: quotes, blanks
// and %PATH% of the selection stay one argument; nothing skips the zone checks.
TEST_F(InsertCommandsTest, CustomActionStartsWithTheEncodedSelection) {
    Process().settings2.SetText(Setting2::CustomAction1, u"\"C:\\Tools\\my tool.exe\" --find %s --in %%TEMP");
    Load(" a \"b\" %PATH%\t");
    std::wstring file, parameters;
    ULONG mask = 1;
    bool withFolder = true;
    const ShellStarter previous = SetShellStarter([&](SHELLEXECUTEINFOW &info) {
        file = info.lpFile;
        parameters = info.lpParameters ? info.lpParameters : L"";
        mask = info.fMask;
        withFolder = info.lpDirectory != nullptr;
        return true;
    });
    SearchOrActionCommand(window, CMD_TOOLS_SELECTION_CUSTOM_ACTION_1, 0);
    SetShellStarter(previous);
    EXPECT_EQ(file, L"C:\\Tools\\my tool.exe");
    EXPECT_EQ(parameters, L"--find a%20%22b%22%20%25PATH%25 --in %TEMP");
    EXPECT_EQ(mask, 0u);
    EXPECT_FALSE(withFolder); // an untitled document has no folder

    // Custom Action 2 is not set: nothing starts; a blank selection starts nothing either.
    bool started = false;
    const ShellStarter recorder = SetShellStarter([&](SHELLEXECUTEINFOW &) { return started = true; });
    SearchOrActionCommand(window, CMD_TOOLS_SELECTION_CUSTOM_ACTION_2, 0);
    Load(" \t ");
    SearchOrActionCommand(window, CMD_TOOLS_SELECTION_SEARCH_WITH_GOOGLE, 0);
    SetShellStarter(recorder);
    EXPECT_FALSE(started);
}

} // namespace
} // namespace Korvelin::App
