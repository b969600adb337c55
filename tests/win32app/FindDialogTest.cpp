// The Find and Replace dialog opened through its command handler in the
// program's main window, driven through its controls.
#include "DialogTesting.h"
#include "TempFolder.h"

#include "app/resources/CommandIds.h"
#include "app/resources/FindDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/commands/FindCommands.h"
#include "commands/find/FindState.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;
using Commands::GlobalFindState;
namespace SearchFlag = Commands::SearchFlag;

constexpr wchar_t FindTestClassName[] = L"KorvelinFindDialogMain";

// The tests share one loaded copy of the program's resources. Settings, find state, main window
// and document are made new for each test, so none of these carry over from the test before.
class FindDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
        InitCommonControlsEx(&controls);
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, FindTestClassName);
        // Loaded as data, the program runs none of its code; the handle only serves to find its
        // resources.
        program =
            LoadLibraryExW(ProgramBeside().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    static void TearDownTestSuite() {
        if (program)
            FreeLibrary(program);
        program = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(program, nullptr);
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        Process().settings.SetFlag(Setting::ShowToolbar, false);
        Process().settings.SetFlag(Setting::ShowStatusbar, false);
        Process().window = WindowValues{WindowKeys, nullptr};
        window = TheMainWindow().Create(Process().resourceInstance, FindTestClassName, RECT{40, 40, 840, 640});
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        // Changed only after the window exists: the window class was registered under the earlier
        // instance, while the dialogs opened from here on need the program's resources. TearDown
        // puts the test's own module back for the next Create.
        Process().resourceInstance = program;
        GlobalFindState() = Commands::FindState();
        // Answers at once, so that no message box waits for a user. The function holds this
        // fixture's address, so TearDown must take it out before the fixture goes.
        previous = SetMessagePresenter([this](HWND, const MessageRequest &request) {
            shown.push_back(request.id);
            return IDOK;
        });
    }

    void TearDown() override {
        SetMessagePresenter(previous);
        if (Process().findDialog)
            DestroyWindow(Process().findDialog);
        Process().resourceInstance = GetModuleHandleW(nullptr);
        if (IsWindow(window)) {
            // With the save point at the present text the document counts as unchanged when its
            // window is destroyed.
            TheMainWindow().Edit().Call(ECM_SET_SAVE_POINT);
            DestroyWindow(window);
        }
        MSG message;
        // Empties the thread's queue, including a WM_QUIT if one was posted, so that the next test
        // does not start with leftover messages.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    void SetText(const char *text) {
        TheMainWindow().Edit().Call(ECM_CLEAR_ALL);
        TheMainWindow().Edit().Call(ECM_APPEND_TEXT, std::strlen(text), reinterpret_cast<LPARAM>(text));
    }
    // Positions are byte offsets and the end is exclusive: 0 and 5 select the first five bytes.
    void Select(std::intptr_t anchor, std::intptr_t caret) {
        TheMainWindow().Edit().Call(ECM_SET_SEL, static_cast<WPARAM>(anchor), caret);
    }
    // Calls the command handler directly. The dialog is modeless, so the call returns while it is
    // open, and its handle is then read from the process.
    HWND Open(bool replace) {
        FindDialogCommand(window, replace ? CMD_SEARCH_REPLACE : CMD_SEARCH_FIND, 0);
        return Process().findDialog;
    }
    static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    static int ListCount(HWND dialog, int id) {
        return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0));
    }
    // Asks for one byte more than the length, as room for the closing null, which is then dropped:
    // "x ab ab" takes a buffer of 8 and returns 7 characters.
    std::string DocumentText() {
        std::string text(static_cast<std::size_t>(TheMainWindow().Edit().Call(ECM_GET_LENGTH)) + 1, '\0');
        TheMainWindow().Edit().Call(ECM_GET_TEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        text.pop_back();
        return text;
    }

    static inline HMODULE program = nullptr;
    TempFolder folder;
    HWND window = nullptr;
    MessagePresenter previous;
    std::vector<UINT> shown;
};

TEST_F(FindDialogTest, SelectionWithATabShowsEscapesAndTransformsBackslashes) {
    SetText("a\tb\nc d");
    // Bytes 0 to 4 are a, tab, b, newline and c, so both the tab and the line break have to appear
    // as escapes.
    Select(0, 5);
    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ItemText(dialog, IDC_FIND_TEXT), L"a\\tb\\nc");
    EXPECT_TRUE(Checked(dialog, IDC_FIND_TRANSFORM));
    DestroyWindow(dialog);

    // Set while no dialog is open, so that the new one starts from it. The selection still holds
    // the tab, which alone would turn the transform box on.
    GlobalFindState().searchFlags = SearchFlag::Regex;
    dialog = Open(false);
    EXPECT_FALSE(Checked(dialog, IDC_FIND_TRANSFORM)) << "not with regular expressions on";
    EXPECT_TRUE(Checked(dialog, IDC_FIND_REGEX));
}

TEST_F(FindDialogTest, SwitchingKeepsTextAndPlace) {
    SetText("one two one");
    Select(0, 3);
    HWND find = Open(false);
    ASSERT_NE(find, nullptr);
    SetWindowPos(find, nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT before{};
    GetWindowRect(find, &before);
    Select(4, 7); // the switch does not take the selection again
    HWND replace = Open(true);
    ASSERT_NE(replace, nullptr);
    EXPECT_FALSE(IsWindow(find));
    EXPECT_NE(GetDlgItem(replace, IDC_REPLACE_TEXT), nullptr);
    // "two" is selected by now, so "one" can only have come from the dialog that was replaced.
    EXPECT_EQ(ItemText(replace, IDC_FIND_TEXT), L"one");
    RECT after{};
    GetWindowRect(replace, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(FindDialogTest, FindNextKeepsTheReplaceDialogReplaceClosesIt) {
    SetText("ab ab ab");
    Select(0, 0);
    HWND dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"ab");
    SetDlgItemTextW(dialog, IDC_REPLACE_TEXT, L"x");
    // Checked before either button is pressed: Find Next must ignore it, and Replace must obey it.
    CheckDlgButton(dialog, IDC_FIND_CLOSE_AFTER, BST_CHECKED);
    Press(dialog, IDOK);
    EXPECT_TRUE(IsWindow(dialog)) << "Find Next never closes the Replace dialog";
    EXPECT_EQ(TheMainWindow().Edit().Call(ECM_GET_SELECTION_START), 0);
    // Find Next left the match at 0 to 2 selected, so this replaces that one and leaves the other
    // two.
    Press(dialog, IDC_REPLACE_NEXT);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(Process().findDialog, nullptr);
    EXPECT_EQ(DocumentText(), "x ab ab");
}

TEST_F(FindDialogTest, LongTextSearchedButNotRemembered) {
    std::string text(2100, 'q');
    SetText(text.c_str());
    Select(0, 0);
    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    const int before = ListCount(dialog, IDC_FIND_TEXT);
    // Shorter than the 2100 letters of the document, so there is a match. From the caret at 0 it
    // must end at 2048, which shows that the whole text was searched for and not a shortened one.
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, std::wstring(2048, L'q').c_str());
    Press(dialog, IDOK);
    EXPECT_EQ(TheMainWindow().Edit().Call(ECM_GET_SELECTION_END), 2048);
    EXPECT_EQ(ListCount(dialog, IDC_FIND_TEXT), before);
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"qq");
    Press(dialog, IDOK);
    EXPECT_EQ(ListCount(dialog, IDC_FIND_TEXT), before + 1);
}

TEST_F(FindDialogTest, SaveAndResetPosition) {
    SetText("text");
    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    // The saved place is relative to the main window's top left corner, so a dialog at left + 30
    // and top + 50 is stored as 30 and 50.
    RECT main{};
    GetWindowRect(window, &main);
    SetWindowPos(dialog, nullptr, main.left + 30, main.top + 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // A click on a link control reaches its dialog as WM_NOTIFY with NM_CLICK. No mouse is
    // involved here, so the header is filled in by hand.
    NMHDR click{GetDlgItem(dialog, IDC_FIND_SAVE_POSITION), IDC_FIND_SAVE_POSITION, static_cast<UINT>(NM_CLICK)};
    SendMessageW(dialog, WM_NOTIFY, IDC_FIND_SAVE_POSITION, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Process().window.Number(WindowKey::FindReplaceDlgPosX), 30);
    EXPECT_EQ(Process().window.Number(WindowKey::FindReplaceDlgPosY), 50);
    DestroyWindow(dialog);
    dialog = Open(false);
    RECT placed{};
    GetWindowRect(dialog, &placed);
    EXPECT_EQ(placed.left - main.left, 30);
    EXPECT_EQ(placed.top - main.top, 50);
    NMHDR reset{GetDlgItem(dialog, IDC_FIND_RESET_POSITION), IDC_FIND_RESET_POSITION, static_cast<UINT>(NM_CLICK)};
    SendMessageW(dialog, WM_NOTIFY, IDC_FIND_RESET_POSITION, reinterpret_cast<LPARAM>(&reset));
    EXPECT_EQ(Process().window.Number(WindowKey::FindReplaceDlgPosX), 0);
    EXPECT_EQ(Process().window.Number(WindowKey::FindReplaceDlgPosY), 0);
}

} // namespace
} // namespace Korvelin::App
