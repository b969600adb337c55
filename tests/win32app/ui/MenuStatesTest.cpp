/*
 * Drives a real main window through commands, edits and direct changes of state, then checks which
 * items of its main menu are grayed or checked. A change does not show in the menu by itself: a
 * test first changes something, then calls Open() to have the states computed, and only then reads
 * them through Grayed(), Checked() or CheckedIn(). Settings, the current document, the scheme
 * engine and the file hooks are shared by the process, not owned by the fixture. SetUp therefore
 * gives them fresh values and ini paths in the test's own folder, and TearDown puts the scheme
 * hook back.
 */
#include "win32app/support/ClipboardTexts.h"
#include "win32app/support/ProgramFixture.h"

#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/menu/MenuStates.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "schemes/apply/StyleReload.h"
#include "schemes/ini/StyleSets.h"
#include "schemes/table/BuiltinSchemes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using Testing::PutFile;

// The main window with the program's own main menu, whose states are computed
// as when the user opens it.
class MenuStatesTest : public Testing::ProgramProcessFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(resources.Loaded()) << "Korvelin.exe beside the tests";
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        // Starts from fresh values, so a number one test stores, such as the UI language, does not
        // reach the next.
        Process().settings2 = Settings2Values{Settings2Keys, nullptr};
        previousChooser = FileHooks().chooseScheme;
        FileHooks().chooseScheme = ApplySchemeForFile;
        main.emplace(L"KorvelinMenuTestMain");
        window = main->Handle();
        ASSERT_NE(window, nullptr);
        menu = GetMenu(window);
        ASSERT_NE(menu, nullptr) << "the window class brings the main menu";
        Schemes::SchemeEngine &engine = TheSchemeEngine();
        engine.mainIniPath = ToU16(Process().iniPath);
        const std::wstring dark = folder.File(L"Korvelin DarkTheme.ini");
        engine.darkIniPath = ToU16(dark);
        // Reads the styles through the two paths set just above, so it has to follow both.
        Schemes::ReloadStyles(engine, Schemes::Reload::Everything);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
    }

    void TearDown() override {
        // gtest runs TearDown even when an ASSERT ends SetUp early, and then there may be no
        // window to clean up.
        if (IsWindow(window)) {
            // Nothing to ask about when the window goes.
            Edit().Call(ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            CurrentDocument().originalEncoding = CurrentDocument().encoding;
            CurrentDocument().titleExcerpt.clear();
        }
        main.reset();
        FileHooks().chooseScheme = previousChooser;
    }

    static EditView &Edit() { return TheMainWindow().Edit(); }
    // Calls the dispatcher directly, with the zero high word a menu choice carries; nothing is
    // queued, so a test can call Open() straight afterwards.
    void Command(int id) const { DispatchCommand(window, MAKEWPARAM(id, 0), 0); }

    // The menu as the user would see it open now.
    void Open() const { UpdateMenuStates(window, menu); }
    // For an id the menu lacks, GetMenuState gives -1, which has all bits set, so both this and
    // Checked() answer true.
    bool Grayed(int id) const { return (GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) != 0; }
    bool Checked(int id) const { return (GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0; }
    // The checked items among first..last that the menu has.
    std::vector<int> CheckedIn(int first, int last) const {
        std::vector<int> ids;
        // Walks the ids as numbers, so the result is ascending and a range's first and last
        // command must enclose the whole group.
        for (int id = first; id <= last; ++id) {
            // The test against -1 comes first because Checked() alone would list ids that have no
            // item.
            if (GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) != static_cast<UINT>(-1) && Checked(id))
                ids.push_back(id);
        }
        return ids;
    }

    // Optional because the window may only be made once SetUp has placed the settings and the
    // scheme hook.
    std::optional<Testing::TestMainWindow> main;
    HWND window = nullptr;
    // Belongs to the window and is destroyed with it, so TearDown does not free it.
    HMENU menu = nullptr;
    std::function<void(const std::wstring &)> previousChooser;
};

TEST_F(MenuStatesTest, EditingEnablesWhatNeedsTextAChangeOrASelection) {
    Open();
    for (const int id : {CMD_FILE_SAVE, CMD_EDIT_UNDO, CMD_EDIT_REDO, CMD_FILE_REVERT, CMD_EDIT_LINES_SORT_LINES})
        EXPECT_TRUE(Grayed(id)) << id;

    const std::string text = "beta\nalpha\n";
    // The message takes the length in wParam: 11 bytes here, two lines with their line ends.
    Edit().Call(ECM_INSERT_TEXT_AT_CARET, text.size(), reinterpret_cast<std::intptr_t>(text.c_str()));
    Open();
    EXPECT_FALSE(Grayed(CMD_FILE_SAVE));
    EXPECT_FALSE(Grayed(CMD_EDIT_UNDO));
    EXPECT_TRUE(Grayed(CMD_EDIT_REDO));
    EXPECT_TRUE(Grayed(CMD_EDIT_LINES_SORT_LINES)) << "nothing selected";

    Command(CMD_EDIT_UNDO);
    Open();
    EXPECT_TRUE(Grayed(CMD_FILE_SAVE)) << "back at the saved state";
    EXPECT_FALSE(Grayed(CMD_EDIT_REDO));

    // The undo emptied the document, so the text must come back before Select All has two lines to
    // select.
    Command(CMD_EDIT_REDO);
    Command(CMD_EDIT_SELECT_ALL);
    Open();
    EXPECT_FALSE(Grayed(CMD_FILE_SAVE));
    EXPECT_FALSE(Grayed(CMD_EDIT_LINES_SORT_LINES)) << "two lines selected";
    EXPECT_TRUE(Grayed(CMD_FILE_REVERT)) << "still no file";
}

TEST_F(MenuStatesTest, ClearClipboardIsGrayedWhileTheClipboardIsEmpty) {
    // The clipboard is shared with the rest of the desktop, so the test fills it instead of
    // relying on what it held.
    ASSERT_TRUE(Testing::PutClipboardText(L"kept"));
    Open();
    EXPECT_FALSE(Grayed(CMD_EDIT_CLEAR_CLIPBOARD));
    Command(CMD_EDIT_CLEAR_CLIPBOARD);
    Open();
    EXPECT_TRUE(Grayed(CMD_EDIT_CLEAR_CLIPBOARD));
}

TEST_F(MenuStatesTest, TheLanguageItemFollowsTheSettingEvenForLanguagesWithoutAnItem) {
    struct Case {
        int languageId;
        std::vector<int> checked;
    };
    const Case cases[] = {
        {.languageId = 0x400, .checked = {CMD_SETTINGS_LANGUAGE_SYSTEM}},
        {.languageId = 0x409, .checked = {CMD_SETTINGS_LANGUAGE_EN}},
        {.languageId = 0x804, .checked = {CMD_SETTINGS_LANGUAGE_ZH_HANS}},
        {.languageId = 0x407, .checked = {}}, // German has no item of its own in the menu
    };
    // The order matters for the last case: 0x804 leaves its item checked, so an empty list for
    // 0x407 also shows that the old mark is removed.
    for (const Case &c : cases) {
        Process().settings2.SetNumber(Setting2::UILanguage, c.languageId);
        Open();
        EXPECT_EQ(CheckedIn(CMD_SETTINGS_LANGUAGE_SYSTEM, CMD_SETTINGS_LANGUAGE_SL), c.checked) << c.languageId;
    }
}

TEST_F(MenuStatesTest, AnExcerptInTheTitleOutranksThePathFormat) {
    Command(CMD_SETTINGS_TITLE_FULL_PATH_NAME);
    Open();
    EXPECT_EQ(CheckedIn(CMD_SETTINGS_TITLE_FILE_NAME_ONLY, CMD_SETTINGS_TITLE_TEXT_EXCERPT),
              std::vector<int>{CMD_SETTINGS_TITLE_FULL_PATH_NAME});

    // The full path format stays set, yet only the excerpt's item may be checked now.
    CurrentDocument().titleExcerpt = u"hello world";
    Open();
    EXPECT_EQ(CheckedIn(CMD_SETTINGS_TITLE_FILE_NAME_ONLY, CMD_SETTINGS_TITLE_TEXT_EXCERPT),
              std::vector<int>{CMD_SETTINGS_TITLE_TEXT_EXCERPT});

    // Cleared by hand, so what follows tests the format alone and not whether the command drops an
    // excerpt.
    CurrentDocument().titleExcerpt.clear();
    Command(CMD_SETTINGS_TITLE_FILE_NAME_ONLY);
    Open();
    EXPECT_EQ(CheckedIn(CMD_SETTINGS_TITLE_FILE_NAME_ONLY, CMD_SETTINGS_TITLE_TEXT_EXCERPT),
              std::vector<int>{CMD_SETTINGS_TITLE_FILE_NAME_ONLY});
}

TEST_F(MenuStatesTest, TheSchemeItemShowsTheSchemeOrTheVariantChosen) {
    Open();
    EXPECT_EQ(CheckedIn(CMD_SCHEME_FIRST, CMD_SCHEME_LAST), std::vector<int>{CMD_SCHEME_ITEM_TEXT_FILE});
    EXPECT_EQ(TheSchemeEngine().subSchemeCommand, 0) << "the text item is not remembered";

    const std::wstring script = folder.File(L"page.js");
    PutFile(script, "let x = 1;\n");
    ASSERT_TRUE(OpenFile(0, script.c_str()));
    Open();
    EXPECT_EQ(CheckedIn(CMD_SCHEME_FIRST, CMD_SCHEME_LAST), std::vector<int>{CMD_SCHEME_ITEM_JAVASCRIPT});
    EXPECT_EQ(TheSchemeEngine().subSchemeCommand, CMD_SCHEME_ITEM_JAVASCRIPT);

    // The variant's item takes the mark over from its parent scheme; the list must hold one id,
    // not both.
    Command(CMD_SCHEME_ITEM_JAVASCRIPT_JSX);
    Open();
    EXPECT_EQ(CheckedIn(CMD_SCHEME_FIRST, CMD_SCHEME_LAST), std::vector<int>{CMD_SCHEME_ITEM_JAVASCRIPT_JSX});
}

TEST_F(MenuStatesTest, UseDefaultCodeStyleShowsTheSchemesCurrentChoice) {
    const Schemes::SchemeRecord *scheme = CurrentDocument().scheme;
    ASSERT_NE(scheme, nullptr);
    Schemes::SchemeState &state = TheSchemeEngine().table.State(*scheme);
    const bool builtin = scheme->builtinUseDefaultCodeStyle != 0;
    // The value that differs from the built-in one goes first, so an item that merely showed the
    // built-in default would fail. The built-in value goes last, which leaves the shared table
    // with it.
    for (const bool current : {!builtin, builtin}) {
        state.useDefaultCodeStyle = current;
        Open();
        EXPECT_EQ(Checked(CMD_SCHEME_USE_DEFAULT_CODE_STYLE), current);
    }
}

} // namespace
} // namespace Korvelin::App
