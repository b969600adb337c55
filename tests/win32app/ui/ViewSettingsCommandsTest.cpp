// The View, Settings, window and Tools commands through the main window's
// WM_COMMAND, with the whole user interface installed: what each changes in
// the settings, the edit view, the window and the ini file.
#include "win32app/support/EditCommandFixture.h"
#include "win32app/support/ScriptedMessages.h"

#include "app/core/shell/WindowCommandRules.h"
#include "app/resources/CommandIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/files/FileBrowserLaunch.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "app/win32/ui/system/NewInstances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

class ViewSettingsCommandsTest : public EditCommandFixture {
protected:
    void SetUp() override {
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        InstallProgramInterface();
        // The override belongs to the whole process, so it is reset before the window opens and
        // again after the test.
        Process().alwaysOnTopOverride = AlwaysOnTopFollowsSetting;
        OpenWindow(L"KorvelinViewSettingsMain");
    }

    void TearDown() override {
        EditCommandFixture::TearDown();
        Process().alwaysOnTopOverride = AlwaysOnTopFollowsSetting;
    }

    // SendMessageW returns after the handler has, so the checks may follow at once.
    void Command(int id) const { SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    static SettingsValues &S() { return Process().settings; }
    std::wstring IniValue(const wchar_t *section, const wchar_t *key) const {
        wchar_t value[64]{};
        GetPrivateProfileStringW(section, key, L"<none>", value, 64, Process().iniPath.c_str());
        return value;
    }
    // Takes the WM_COMMAND the program posted to itself, if any.
    int PostedCommand() const {
        MSG message{};
        int command = 0;
        // The filter takes this window's WM_COMMAND messages alone. The loop removes them all, and
        // with several the last one counts; 0 means that none was posted.
        while (PeekMessageW(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            command = LOWORD(message.wParam);
        return command;
    }
};

// It can always be switched off; switched on only while there is nothing to undo.
TEST_F(ViewSettingsCommandsTest, ChangeHistoryCannotBeSwitchedOnWithUndoHistory) {
    Load("some text");
    // The replacement leaves an undo step, the state in which the marker has to refuse to go on.
    Edit().Call(ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>("x"));
    ASSERT_NE(Edit().Call(ECM_CAN_UNDO), 0);
    Command(CMD_VIEW_CHANGE_HISTORY_MARKER);
    EXPECT_EQ(S().Number(Setting::ChangeHistoryMarker), 0);
    EXPECT_EQ(Edit().Call(ECM_GET_CHANGE_HISTORY), 0);

    Edit().Call(ECM_EMPTY_UNDO_BUFFER);
    Command(CMD_VIEW_CHANGE_HISTORY_MARKER);
    EXPECT_EQ(S().Number(Setting::ChangeHistoryMarker), ChangeHistoryShown);
    EXPECT_EQ(Edit().Call(ECM_GET_CHANGE_HISTORY), ChangeHistoryShown);
    EXPECT_GT(Edit().Call(ECM_GET_MARGIN_WIDTH, 1), 0) << "the symbol margin shows the markers";

    // A new edit makes undo history while the marker is on, so the command meets the same state
    // that blocked it at the start.
    Edit().Call(ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>("y"));
    Command(CMD_VIEW_CHANGE_HISTORY_MARKER);
    EXPECT_EQ(S().Number(Setting::ChangeHistoryMarker), 0) << "off even with undo history";
    EXPECT_EQ(Edit().Call(ECM_GET_CHANGE_HISTORY), 0);
}

// With the marker off, a limit step only turns it on; then the steps move the
// limit in both places and stop at the setting's maximum.
TEST_F(ViewSettingsCommandsTest, LongLineLimitStepsTurnTheMarkerOnFirst) {
    S().SetFlag(Setting::MarkLongLines, false);
    S().SetNumber(Setting::LongLinesLimit, 80);
    Command(CMD_LONG_LINE_LIMIT_INCREASE);
    EXPECT_TRUE(S().Flag(Setting::MarkLongLines));
    EXPECT_EQ(S().Number(Setting::LongLinesLimit), 80) << "the limit stays";
    EXPECT_NE(Edit().Call(ECM_GET_EDGE_MODE), 0);

    Command(CMD_LONG_LINE_LIMIT_INCREASE);
    EXPECT_EQ(S().Number(Setting::LongLinesLimit), 81);
    // The setting, the document's own copy and the view hold the limit separately, so all three
    // are read.
    EXPECT_EQ(CurrentDocument().settings.longLineLimit, 81);
    EXPECT_EQ(Edit().Call(ECM_GET_EDGE_COLUMN), 81);
    Command(CMD_LONG_LINE_LIMIT_DECREASE);
    EXPECT_EQ(Edit().Call(ECM_GET_EDGE_COLUMN), 80);

    // The number is written to the setting without telling the view, so the check after the step
    // is on the setting alone.
    S().SetNumber(Setting::LongLinesLimit, 4096);
    Command(CMD_LONG_LINE_LIMIT_INCREASE);
    EXPECT_EQ(S().Number(Setting::LongLinesLimit), 4096);

    Command(CMD_VIEW_LONG_LINE_MARKER);
    EXPECT_FALSE(S().Flag(Setting::MarkLongLines));
    EXPECT_EQ(Edit().Call(ECM_GET_EDGE_MODE), 0);
}

TEST_F(ViewSettingsCommandsTest, TheActiveLanguageAsksNothingAnotherAsksAndIsWrittenAtOnce) {
    // Languages are compared by their identifiers: 0x409 is English, 0x407 German and 0x40C
    // French. The ini file holds them in decimal, the last two as 1031 and 1036.
    Process().settings2.SetNumber(Setting2::UILanguage, 0x409);
    {
        // A script of its own for each step keeps the questions asked in one out of the next.
        ScriptedMessages messages;
        Command(CMD_SETTINGS_LANGUAGE_EN);
        EXPECT_TRUE(messages.asked.empty()) << "English is in force already";
    }
    {
        ScriptedMessages messages{IDCANCEL};
        Command(CMD_SETTINGS_LANGUAGE_DE);
        EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_LANGUAGE_RESTART});
        EXPECT_EQ(Process().settings2.Number(Setting2::UILanguage), 0x409) << "cancelled";
        EXPECT_EQ(IniValue(L"Settings2", L"UILanguage"), L"<none>");
    }
    {
        ScriptedMessages messages{IDNO};
        Command(CMD_SETTINGS_LANGUAGE_DE);
        EXPECT_EQ(Process().settings2.Number(Setting2::UILanguage), 0x407);
        EXPECT_EQ(IniValue(L"Settings2", L"UILanguage"), L"1031");
        EXPECT_EQ(PostedCommand(), 0) << "No keeps the running language";
    }
    {
        ScriptedMessages messages{IDYES};
        Command(CMD_SETTINGS_LANGUAGE_FR);
        EXPECT_EQ(IniValue(L"Settings2", L"UILanguage"), L"1036");
        // Yes posts the restart instead of running it inside the handler. Taking the message out
        // here also keeps the window from acting on it later.
        EXPECT_EQ(PostedCommand(), CMD_TOOLS_RESTART);
    }
}

// Wine keeps no topmost style on this window, so the window's own state is
// checked only where the system shows it; the setting and the override always.
TEST_F(ViewSettingsCommandsTest, AlwaysOnTopAfterTheCommandLineSwitchOffThenFollowsTheSetting) {
    // Started with /o while the setting is off.
    Process().alwaysOnTopOverride = 1;
    S().SetFlag(Setting::AlwaysOnTop, false);
    // The topmost state is set by hand to match the override and read back at once, to learn
    // whether the system reports it at all.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const bool shown = IsTopmost(window);
    const auto expectOnTop = [&](bool onTop) {
        EXPECT_EQ(S().Flag(Setting::AlwaysOnTop), onTop);
        EXPECT_EQ(Process().alwaysOnTopOverride, AlwaysOnTopFollowsSetting);
        if (shown)
            EXPECT_EQ(IsTopmost(window), onTop);
    };
    Command(CMD_SETTINGS_ALWAYS_ON_TOP);
    // The switch works from the state in force: the override had the window on top, so the first
    // command turns that off and the setting stays false. Merely inverting the setting would have
    // given true.
    expectOnTop(false);
    Command(CMD_TOOLBAR_ALWAYS_ON_TOP);
    expectOnTop(true);
    Command(CMD_SETTINGS_ALWAYS_ON_TOP);
    expectOnTop(false);
}

TEST_F(ViewSettingsCommandsTest, TransparentModeTwiceSwitchesItOff) {
    const auto layered = [this] { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; };
    Command(CMD_SETTINGS_TRANSPARENT_MODE);
    EXPECT_EQ(S().Number(Setting::TransparentMode), TransparencyAlways);
    EXPECT_TRUE(layered());
    Command(CMD_SETTINGS_TRANSPARENT_MODE);
    EXPECT_EQ(S().Number(Setting::TransparentMode), TransparencyOff);
    EXPECT_FALSE(layered());
    // The inactive mode waits for the window to lose the activation.
    Command(CMD_SETTINGS_TRANSPARENT_MODE);
    // Transparency is on from the command before, so a missing layered style shows that the change
    // of mode took it off the active window.
    Command(CMD_SETTINGS_TRANSPARENT_ON_LOSING_FOCUS);
    EXPECT_EQ(S().Number(Setting::TransparentMode), TransparencyWhileInactive);
    EXPECT_FALSE(layered());
}

// Wine may refuse Direct2D, so the setting stands in for a view that reported it.
TEST_F(ViewSettingsCommandsTest, EditWindowRightToLeftSwitchesToGdiFirst) {
    HWND edit = Edit().Window();
    // The 1 goes into the setting alone and not to the view, so the 0 found after the command has
    // to come from the handler.
    S().SetNumber(Setting::RenderingTechnology, 1);
    Command(CMD_SETTINGS_RTL_LAYOUT_EDIT_WINDOW);
    EXPECT_TRUE(S().Flag(Setting::EditLayoutRTL));
    EXPECT_EQ(S().Number(Setting::RenderingTechnology), 0) << "read back from the view after the switch to GDI";
    EXPECT_NE(GetWindowLongPtrW(edit, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
    Command(CMD_SETTINGS_RTL_LAYOUT_EDIT_WINDOW);
    EXPECT_FALSE(S().Flag(Setting::EditLayoutRTL));
    EXPECT_EQ(GetWindowLongPtrW(edit, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);

    // Every technology's choice holds what the view accepted.
    for (int command = CMD_SETTINGS_RENDERING_LEGACY_GDI; command <= CMD_SETTINGS_RENDERING_DIRECT2D_GDI_DC;
         ++command) {
        // The loop relies on the rendering commands' numbers following one another. The view may
        // refuse a technology, so the setting is compared with the view's answer and not with the
        // command.
        Command(command);
        EXPECT_EQ(S().Number(Setting::RenderingTechnology), Edit().Call(ECM_GET_TECHNOLOGY)) << command;
        EXPECT_EQ(S().Number(Setting::Bidirectional), Edit().Call(ECM_GET_BIDIRECTIONAL)) << command;
    }
    Command(CMD_SETTINGS_RENDERING_LEGACY_GDI);
    EXPECT_EQ(S().Number(Setting::RenderingTechnology), 0);
}

// More section names than the first buffer holds (over 50,000 characters): none of the
// window-position sections survives.
TEST_F(ViewSettingsCommandsTest, ClearPositionHistoryRemovesEveryWindowPositionSection) {
    std::string ini = "[Settings]\r\nTabWidth=3\r\n";
    // Long names: a few hundred of them pass the first buffer's size.
    const std::string padding(200, 'p');
    // Each name has 16 + 8 + 200 = 224 characters, which with its end mark makes 56,250 for the
    // 250 sections. The two spellings alternate to show that case does not matter.
    for (int i = 0; i < 250; ++i) {
        ini += std::string("[") + (i % 2 ? "Window Position " : "WINDOW POSITION ") + std::to_string(1000 + i) + "x" +
               std::to_string(700 + i) + padding + "]\r\nWindowPosX=1\r\n";
    }
    // Despite its name the first of these sections goes too: it begins with "Window Position", and
    // the list expected below holds Settings and Other alone.
    ini += "[Window Positions Kept]\r\nA=1\r\n[Other]\r\nB=2\r\n";
    PutFile(Process().iniPath, ini);
    Process().window.SetNumber(WindowKey::FindReplaceDlgPosX, 33);
    Process().window.SetNumber(WindowKey::StyleCustomizeDlgSizeY, 44);
    Process().window.SetNumber(WindowKey::WindowSizeX, 555);
    Command(CMD_SETTINGS_CLEAR_POSITION_HISTORY);
    // The dialogs' places held in memory are zeroed too, not just the sections in the file.
    EXPECT_EQ(Process().window.Number(WindowKey::FindReplaceDlgPosX), 0);
    EXPECT_EQ(Process().window.Number(WindowKey::StyleCustomizeDlgSizeY), 0);
    EXPECT_EQ(Process().window.Number(WindowKey::WindowSizeX), 555) << "the window's own place stays";

    std::vector<wchar_t> names(1 << 20, L'\0');
    // The names come back one after another, each with its ending zero, and an empty one closes
    // the list. Too small a buffer would cut the list short, hence the room for 1,048,576
    // characters.
    const DWORD length =
        GetPrivateProfileSectionNamesW(names.data(), static_cast<DWORD>(names.size()), Process().iniPath.c_str());
    std::vector<std::wstring> left;
    for (const wchar_t *name = names.data(); name < names.data() + length && *name; name += wcslen(name) + 1)
        left.emplace_back(name);
    EXPECT_EQ(left, (std::vector<std::wstring>{L"Settings", L"Other"}));
    EXPECT_EQ(IniValue(L"Settings", L"TabWidth"), L"3");
}

TEST_F(ViewSettingsCommandsTest, InstanceSwitchesAndStickyPositionReachTheIniAtOnce) {
    Command(CMD_SETTINGS_REUSE_WINDOW);
    EXPECT_EQ(IniValue(L"Settings2", L"ReuseWindow"), L"1");
    Command(CMD_SETTINGS_REUSE_WINDOW);
    // A value back at its default is removed from the file, not written. ReuseWindow is off by
    // default, so the stored value is 1; SingleFileInstance is on by default and stores 0.
    EXPECT_EQ(IniValue(L"Settings2", L"ReuseWindow"), L"<none>");

    Command(CMD_SETTINGS_SINGLE_FILE_INSTANCE);
    EXPECT_FALSE(Process().settings2.Flag(Setting2::SingleFileInstance));
    EXPECT_EQ(IniValue(L"Settings2", L"SingleFileInstance"), L"0");
    Command(CMD_SETTINGS_SINGLE_FILE_INSTANCE);
    EXPECT_EQ(IniValue(L"Settings2", L"SingleFileInstance"), L"<none>");

    ScriptedMessages messages;
    Command(CMD_SETTINGS_STICKY_WINDOW_POSITION);
    EXPECT_TRUE(messages.asked.empty()) << "the position is saved quietly";
    EXPECT_EQ(IniValue(L"Settings2", L"StickyWindowPosition"), L"1");
    RECT screen{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    // The section is named by the size of the whole monitor, not of its work area: a screen of
    // 1920 by 1080 gives "Window Position 1920x1080".
    const std::wstring section = L"Window Position " +
                                 std::to_wstring(monitor.rcMonitor.right - monitor.rcMonitor.left) + L"x" +
                                 std::to_wstring(monitor.rcMonitor.bottom - monitor.rcMonitor.top);
    EXPECT_NE(IniValue(section.c_str(), L"WindowSizeX"), L"<none>") << "the place kept is the present one";
    Command(CMD_SETTINGS_STICKY_WINDOW_POSITION);
    EXPECT_FALSE(Process().settings2.Flag(Setting2::StickyWindowPosition));
    EXPECT_EQ(IniValue(L"Settings2", L"StickyWindowPosition"), L"<none>");
}

// Hidden, the fold margin could not open a fold again: every fold opens.
TEST_F(ViewSettingsCommandsTest, HidingCodeFoldingExpandsEveryFold) {
    Load("a {\nb\nc {\nd\n}\n}\n");
    constexpr std::intptr_t Header = 0x2000;
    constexpr std::intptr_t Base = 0x400;
    const std::intptr_t levels[] = {Base | Header, Base + 1, Base + 1 | Header, Base + 2, Base + 2, Base + 1, Base};
    for (std::uintptr_t line = 0; line < std::size(levels); ++line)
        Edit().Call(ECM_SET_FOLD_LEVEL, line, levels[line]);
    Edit().Call(ECM_FOLD_LINE, 2, 0);
    Edit().Call(ECM_FOLD_LINE, 0, 0);
    Edit().Call(ECM_HIDE_LINES, 1, 5);
    ASSERT_EQ(Edit().Call(ECM_GET_LINE_VISIBLE, 1), 0);
    ASSERT_TRUE(S().Flag(Setting::ShowCodeFolding));

    Command(CMD_VIEW_SHOW_CODE_FOLDING);
    EXPECT_FALSE(S().Flag(Setting::ShowCodeFolding));
    for (std::uintptr_t line = 0; line < std::size(levels); ++line)
        EXPECT_NE(Edit().Call(ECM_GET_LINE_VISIBLE, line), 0) << line;
    EXPECT_EQ(Edit().Call(ECM_GET_MARGIN_WIDTH, 2), 0);
    Command(CMD_VIEW_FOLD_ALL_LEVELS);
    EXPECT_NE(Edit().Call(ECM_GET_LINE_VISIBLE, 1), 0) << "the fold commands wait for the margin";

    Command(CMD_VIEW_SHOW_CODE_FOLDING);
    EXPECT_GT(Edit().Call(ECM_GET_MARGIN_WIDTH, 2), 0);
}

TEST_F(ViewSettingsCommandsTest, ViewSwitchesReachTheEditView) {
    // Caret: the kind, the block in overtype and the blinking.
    Command(CMD_VIEW_CARET_LINE_WIDTH_3);
    EXPECT_EQ(S().CaretKind(), 3);
    EXPECT_GE(Edit().Call(ECM_GET_CARET_WIDTH), 3);
    // The block for overtype is kept apart from the caret's kind, which stays 3; the block for
    // insert mode further down replaces the kind with 0.
    Command(CMD_VIEW_CARET_BLOCK_OVR_MODE);
    EXPECT_TRUE(S().BlockCaretInOverstrike());
    EXPECT_EQ(S().CaretKind(), 3);
    EXPECT_NE(Edit().Call(ECM_GET_CARET_STYLE) & 0x10, 0);
    Command(CMD_VIEW_CARET_BLOCK_INS_MODE);
    EXPECT_EQ(S().CaretKind(), 0);
    EXPECT_EQ(Edit().Call(ECM_GET_CARET_STYLE) & 0x3, 2) << "a block caret";
    Command(CMD_VIEW_CARET_NO_BLINK);
    EXPECT_EQ(S().Number(Setting::CaretBlinkPeriod), 0);
    Command(CMD_VIEW_CARET_NO_BLINK);
    EXPECT_EQ(S().Number(Setting::CaretBlinkPeriod), -1);

    // Marking: Off inverts bit 0 whatever its state.
    const int marking = S().Number(Setting::MarkOccurrences);
    Command(CMD_VIEW_MARK_OCCURRENCES_OFF);
    EXPECT_EQ(S().Number(Setting::MarkOccurrences), marking ^ 1);
    Command(CMD_VIEW_MARK_OCCURRENCES_OFF);
    // The two Off commands cancel out, so what remains is the whole-word bit: a start value of 1
    // goes to 0, 1 and then 5.
    Command(CMD_VIEW_MARK_OCCURRENCES_MATCH_WHOLE_WORD_ONLY);
    EXPECT_EQ(S().Number(Setting::MarkOccurrences), marking ^ 4);

    Command(CMD_VIEW_CALLTIP_OFF);
    EXPECT_EQ(S().Number(Setting::ShowCallTip), 0);
    // Switching the tips off also works through the hover time, which becomes 10000000
    // milliseconds; choosing a kind of tip sets it back to 250.
    EXPECT_EQ(Edit().Call(ECM_GET_DWELL_TIME), 10000000);
    Command(CMD_VIEW_CALLTIP_BGRA_COLOR);
    EXPECT_EQ(S().Number(Setting::ShowCallTip), 3);
    EXPECT_EQ(Edit().Call(ECM_GET_DWELL_TIME), 250);

    const bool guides = S().Flag(Setting::ShowIndentGuides);
    Command(CMD_VIEW_INDENTATION_GUIDES);
    EXPECT_EQ(S().Flag(Setting::ShowIndentGuides), !guides);
    EXPECT_EQ(Edit().Call(ECM_GET_INDENT_GUIDES) != 0, !guides);

    const int width = static_cast<int>(Edit().Call(ECM_GET_MARGIN_WIDTH, 1));
    Command(CMD_VIEW_BOOKMARK_MARGIN);
    // The starting state decides whether the margin grows or shrinks, so the test asks just for a
    // change.
    EXPECT_NE(Edit().Call(ECM_GET_MARGIN_WIDTH, 1), width);

    Command(CMD_SETTINGS_SCROLL_PAST_END_HALF_PAGE);
    EXPECT_EQ(S().Number(Setting::EndAtLastLine), 2);
    EXPECT_EQ(Edit().Call(ECM_GET_SCROLL_PAST_END), 2);
    Command(CMD_SETTINGS_SCROLL_PAST_END_NO);
    EXPECT_EQ(Edit().Call(ECM_GET_SCROLL_PAST_END), 1);

    Command(CMD_SETTINGS_FONT_QUALITY_CLEARTYPE);
    EXPECT_EQ(S().Number(Setting::FontQuality), 3);
    EXPECT_EQ(Edit().Call(ECM_GET_FONT_QUALITY), 3);

    const int options = S().Number(Setting::SelectOption);
    Command(CMD_SETTINGS_ENABLE_MULTIPLE_SELECTION);
    EXPECT_EQ(S().Number(Setting::SelectOption), options ^ 1);
    EXPECT_EQ(Edit().Call(ECM_GET_MULTIPLE_SELECTION), (options ^ 1) & 1);
    Command(CMD_SETTINGS_COPY_PASTE_BUFFER_AS_FIND_TEXT);
    // Bits 0 and 2 are both inverted by now, as 1 and 4 make 5: a start value of 1 goes to 0 and
    // then 4.
    EXPECT_EQ(S().Number(Setting::SelectOption), options ^ 5);
}

// The document's own value from then on; the view writes what the block held before.
TEST_F(ViewSettingsCommandsTest, TabsAsSpacesBecomeTheDocumentsOwn) {
    Schemes::FileVariables &block = CurrentDocument().settings;
    block.tabsAsSpaces = false;
    // With no found bits the document has no value of its own yet; the command has to set the
    // value and its bit together.
    block.found = 0;
    Command(CMD_SETTINGS_INSERT_TABS_AS_SPACES);
    EXPECT_TRUE(block.tabsAsSpaces);
    EXPECT_NE(block.found & Schemes::FileVariableFound::TabsAsSpaces, 0u);
    Load("");
    // A tab typed into the empty text shows that the view follows the document's value and inserts
    // blanks.
    Edit().Call(ECM_TAB);
    EXPECT_EQ(Text().find('\t'), std::string::npos);
}

TEST_F(ViewSettingsCommandsTest, TheTitleExcerptAndItsEnd) {
    Load("  first   words\nsecond");
    Command(CMD_SETTINGS_TITLE_TEXT_EXCERPT);
    EXPECT_FALSE(CurrentDocument().titleExcerpt.empty());
    // The excerpt is kept in the document and the name format in the settings, so a format command
    // has to change both.
    Command(CMD_SETTINGS_TITLE_FULL_PATH_NAME);
    EXPECT_TRUE(CurrentDocument().titleExcerpt.empty()) << "a name format ends the excerpt";
    EXPECT_EQ(S().Number(Setting::PathNameFormat), 2);
}

TEST_F(ViewSettingsCommandsTest, DefaultWindowPositionRightEdgeThenLeftEdge) {
    // The window is brought to its normal state first, since a maximised or minimised one does not
    // show its restored place.
    ShowWindow(window, SW_SHOWNORMAL);
    SetWindowPos(window, nullptr, 40, 40, 300, 200, SWP_NOZORDER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const ScreenRect work{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
    const auto rect = [this] {
        RECT r{};
        GetWindowRect(window, &r);
        return ScreenRect{r.left, r.top, r.right, r.bottom};
    };
    Command(CMD_DEFAULT_WINDOW_POSITION);
    const ScreenRect first = rect();
    // The empty rectangle stands for a window that is not at the default place, which gives the
    // right edge. The second command finds the window exactly there and moves it to the left edge.
    EXPECT_EQ(first, DefaultWindowRect(work, ScreenRect{}));
    EXPECT_EQ(first.right, work.right - DefaultWindowMargin);
    Command(CMD_DEFAULT_WINDOW_POSITION);
    EXPECT_EQ(rect().left, work.left + DefaultWindowMargin);
    EXPECT_EQ(rect().top, work.top + DefaultWindowMargin);
}

// The scheme chosen for an opened file sends the file's own wrap and long-line
// settings and the tab widths of the settings, not the engine's defaults.
TEST_F(ViewSettingsCommandsTest, AnOpenedFileKeepsTheWrapLimitAndTabWidthOfTheSettings) {
    S().SetFlag(Setting::WordWrap, true);
    S().SetNumber(Setting::LongLinesLimit, 100);
    S().SetNumber(Setting::TabWidth, 8);
    S().SetNumber(Setting::IndentWidth, 8);
    const std::wstring path = folder.File(L"plain.txt");
    PutFile(path, "one\ntwo\n");
    // The settings were written without commands, so it is the opening that has to carry them to
    // the view.
    ASSERT_TRUE(OpenFile(OpenFlag::InPlace, path.c_str()));
    EXPECT_NE(Edit().Call(ECM_GET_WRAP_MODE), 0);
    EXPECT_EQ(Edit().Call(ECM_GET_EDGE_COLUMN), 100);
    EXPECT_EQ(Edit().Call(ECM_GET_TAB_WIDTH), 8);
}

// The new instances go to a stand-in launcher; nothing is started.
TEST_F(ViewSettingsCommandsTest, ToolsStartTheProgramAgainOrTheDocument) {
    std::vector<std::wstring> started;
    // The launcher returns true as if the program had started, and keeps the arguments so that the
    // starts can be counted.
    const InstanceLauncher previous = SetInstanceLauncher([&](const std::wstring &arguments, bool elevated) {
        EXPECT_FALSE(elevated);
        started.push_back(arguments);
        return true;
    });
    const std::wstring path = folder.File(L"run me.txt");
    PutFile(path, "text");
    ASSERT_TRUE(OpenFile(OpenFlag::InPlace, path.c_str()));
    Command(CMD_TOOLS_OPEN_IN_NEW_WINDOW);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find(L"run me.txt"), std::wstring::npos);
    EXPECT_TRUE(IsWindow(window));

    // A modified document stops Open in New Window when its save is cancelled.
    S().SetFlag(Setting::SaveBeforeRunningTools, false);
    // The flag is cleared directly beforehand, so that the command, which inverts it, turns it on.
    Command(CMD_TOOLS_SAVE_BEFORE_RUNNING_TOOLS);
    EXPECT_TRUE(S().Flag(Setting::SaveBeforeRunningTools));
    Edit().Call(ECM_APPEND_TEXT, 1, reinterpret_cast<std::intptr_t>("x"));
    {
        ScriptedMessages messages{IDCANCEL};
        Command(CMD_TOOLS_OPEN_IN_NEW_WINDOW);
        EXPECT_EQ(started.size(), 1u);
        EXPECT_FALSE(messages.asked.empty());
    }

    SHELLEXECUTEINFOW seen{};
    std::wstring file, directory;
    const ShellStarter previousShell = SetShellStarter([&](SHELLEXECUTEINFOW &info) {
        // The copied structure holds pointers that may not outlive the call, so the file and the
        // directory are copied as strings. Afterwards just the verb, compared with null, and the
        // show state are read from it.
        seen = info;
        file = info.lpFile;
        directory = info.lpDirectory ? info.lpDirectory : L"";
        return true;
    });
    {
        // The document is still modified after the cancelled try, so a question about saving it is
        // answered with Yes this time.
        ScriptedMessages messages{IDYES};
        Command(CMD_TOOLBAR_EXECUTE_DOCUMENT);
    }
    SetShellStarter(previousShell);
    EXPECT_EQ(file, path);
    // An empty name gives the folder with its closing separator, which is cut off before
    // comparing.
    EXPECT_EQ(directory, folder.File(L"").substr(0, folder.File(L"").size() - 1));
    // A null verb leaves the action to the shell's default for the file type.
    EXPECT_EQ(seen.lpVerb, nullptr);
    EXPECT_EQ(seen.nShow, SW_SHOWNORMAL);

    // Restart: the old window closes once the new one started.
    Command(CMD_TOOLS_RESTART);
    // The restart above still needed the recording launcher. It refers to local variables, so it
    // is taken out before the test ends.
    SetInstanceLauncher(previous);
    // The two starts are the new window and the restart. The cancelled try did not reach the
    // launcher, and the document itself went through the shell starter.
    EXPECT_EQ(started.size(), 2u);
    EXPECT_FALSE(IsWindow(window));
    // The program has closed the window itself, so its holder is dropped here and TearDown meets
    // no dead handle.
    main.reset();
}

} // namespace
} // namespace Korvelin::App
