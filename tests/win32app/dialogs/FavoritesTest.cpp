// The Favorites folder list driven by messages, and shortcuts added to the
// favourites folder.
#include "win32app/support/DialogResizing.h"
#include "win32app/support/RecentDialogDriving.h"
#include "win32app/support/ShellLinks.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/CommandIds.h"
#include "app/resources/RecentDialogIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/recent/FavoritesAddDialog.h"
#include "app/win32/dialogs/recent/FavoritesDialog.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/FavoritesFolder.h"
#include "app/win32/files/RecentFiles.h"
#include "app/win32/files/StoredPaths.h"
#include "app/win32/ui/commands/CommandDispatch.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace Korvelin::App {
namespace {

using Testing::ComForThread;
using Testing::DialogDriver;
using Testing::ListedNames;
using Testing::MakeShortcut;
using Testing::PutFile;
using Testing::ScriptedMessages;
using Testing::TempFolder;

// The index of the item whose name starts with the text.
int ItemNamed(HWND list, const std::wstring &start) {
    // ItemNamed takes positions in this snapshot as list-view item indexes, so it holds only while
    // the list keeps the same items in the same order.
    const std::vector<std::wstring> names = ListedNames(list);
    // A prefix is compared because "notes" has to match both "notes" and "notes.txt". The first
    // match wins, so the text must begin just one name in the folder.
    const auto found =
        std::find_if(names.begin(), names.end(), [&](const std::wstring &name) { return name.starts_with(start); });
    // A missing name gives -1, which the list-view state message reads as all items, so callers
    // pass names they know are present.
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// GoogleTest builds a new fixture for each test, so each one starts with its own folder and
// entries left by one test don't change another's counts.
class FavoritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test opens a dialog without
        // its templates.
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        // The first test expects exactly two items, this file and the Projects folder. An entry
        // added here changes that count.
        PutFile(folder.File(L"notes.txt"), "notes\n");
        CreateDirectoryW(folder.File(L"Projects").c_str(), nullptr);
    }

    // Runs the Favorites dialog on the folder; the step picks an item and presses a button.
    bool Run(FolderListRequest &request, std::function<void(HWND dialog, HWND list)> step) {
        // The driver has to exist before the dialog opens, because RunFolderListDialog comes back
        // only after the dialog has ended. The step must therefore end it with IDOK or IDCANCEL.
        DialogDriver driver([&](HWND dialog) { step(dialog, GetDlgItem(dialog, IDC_FOLDER_LIST)); });
        return RunFolderListDialog(nullptr, IDD_FAVORITES, request);
    }

    // Members are destroyed in reverse order, so COM, declared first, outlasts the resources and
    // the folder.
    ComForThread com;
    Testing::ProgramResources resources;
    TempFolder folder;
};

TEST_F(FavoritesTest, PickingAFileOrAFolderReturnsItsPathAndKind) {
    struct Case {
        std::wstring shown; // the shell may hide the extension
        std::wstring name;
        int kind;
    } const cases[] = {
        {L"notes", L"notes.txt", FolderListResult::File},
        {L"Projects", L"Projects", FolderListResult::Folder},
    };
    for (const Case &c : cases) {
        FolderListRequest request;
        request.folder = folder.Path();
        std::vector<std::wstring> names;
        // Starts as true so that the check below fails if the step never ran or OK was enabled too
        // early.
        bool okBeforeSelection = true;
        const bool chosen = Run(request, [&](HWND dialog, HWND list) {
            names = ListedNames(list);
            okBeforeSelection = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
            // Changing the state from code notifies the dialog just as a click would, and the
            // notification is handled before the macro returns, so the selection is known when
            // IDOK follows.
            ListView_SetItemState(list, ItemNamed(list, c.shown), LVIS_SELECTED, LVIS_SELECTED);
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        ASSERT_TRUE(chosen);
        EXPECT_EQ(names.size(), 2u);
        EXPECT_FALSE(okBeforeSelection);
        EXPECT_EQ(request.resultKind, c.kind);
        // The comparison ignores case, since Windows paths that differ only in case name the same
        // file. The -1 lengths mean null-terminated strings.
        EXPECT_EQ(CompareStringOrdinal(request.parsingName.c_str(), -1, folder.File(c.name).c_str(), -1, TRUE),
                  CSTR_EQUAL);
    }
}

TEST_F(FavoritesTest, AFolderThatCannotBeListedLeavesNothingToChoose) {
    // Two ways to have no folder: an empty path, and a well-formed path to something that was
    // never created.
    for (const std::wstring &missing : {std::wstring(), folder.File(L"no such folder")}) {
        FolderListRequest request;
        request.folder = missing;
        // Zero is the expected count, so -1 tells a step that never ran from an empty list.
        int items = -1;
        bool stayed = false;
        const bool chosen = Run(request, [&](HWND dialog, HWND list) {
            items = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
            SendMessageW(dialog, WM_COMMAND, IDOK, 0); // nothing selected: a beep, the dialog stays
            // Has to be read between the two commands: after IDCANCEL the dialog is gone whatever
            // IDOK did.
            stayed = IsWindowVisible(dialog) != FALSE;
            // IDOK leaves the dialog open here, so without this cancel Run would not return.
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_FALSE(chosen);
        EXPECT_EQ(items, 0);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(request.resultKind, FolderListResult::Nothing);
    }
}

// The folder lists take the size change; the browse button and its hint stay below the list.
constexpr Testing::ControlGrowth FolderListGrowth[] = {
    {.id = IDC_FOLDER_GRIP, .movesRight = true, .movesDown = true},
    {.id = IDOK, .movesRight = true, .movesDown = true},
    {.id = IDCANCEL, .movesRight = true, .movesDown = true},
    {.id = IDC_FOLDER_LIST, .widens = true, .heightens = true},
    {.id = IDC_FOLDER_BROWSE, .movesDown = true},
    {.id = IDC_FOLDER_HINT, .movesDown = true, .widens = true},
};

TEST_F(FavoritesTest, TheFolderListsAndAddToFavoritesGrowAndRememberTheirSizes) {
    struct Case {
        UINT templateId;
        WindowKey width;
        WindowKey height;
    } const cases[] = {
        {IDD_FAVORITES, WindowKey::FavoritesDlgSizeX, WindowKey::FavoritesDlgSizeY},
        {IDD_OPEN_WITH, WindowKey::OpenWithDlgSizeX, WindowKey::OpenWithDlgSizeY},
    };
    // Both templates use the same control ids and the same run function, so one growth table
    // serves both and only the size keys differ.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "dialog " << c.templateId);
        FolderListRequest request;
        request.folder = folder.Path();
        Testing::CheckResizableDialog({.open = [&] { RunFolderListDialog(nullptr, c.templateId, request); },
                                       .widthKey = c.width,
                                       .heightKey = c.height,
                                       .controls = FolderListGrowth,
                                       .autoSizedList = IDC_FOLDER_LIST});
    }

    // Add to Favorites only widens.
    constexpr Testing::ControlGrowth AddGrowth[] = {
        {.id = IDC_FAVORITE_GRIP, .movesRight = true}, {.id = IDOK, .movesRight = true},
        {.id = IDCANCEL, .movesRight = true},          {.id = IDC_FAVORITE_PROMPT, .widens = true},
        {.id = IDC_FAVORITE_NAME, .widens = true},
    };
    std::wstring name = L"notes.txt";
    // No height key is given, and no control in the table moves down or heightens.
    Testing::CheckResizableDialog({.open = [&] { RunAddFavoriteDialog(nullptr, name); },
                                   .widthKey = WindowKey::AddFavoritesDlgSizeX,
                                   .controls = AddGrowth});
}

TEST_F(FavoritesTest, AddingAFavoriteMakesAShortcutOnceAndNeverReplacesOne) {
    const std::wstring target = folder.File(L"notes.txt");
    const std::wstring favorites = folder.File(L"Projects");
    std::wstring proposed;
    // The same favourite is added twice: the first pass creates the shortcut, the second finds it
    // there and must report failure.
    for (const UINT expected : {IDS_MSG_FAVORITE_CREATED, IDS_MSG_FAVORITE_FAILED}) {
        // Made anew in each pass, so AskedIds holds that pass's message alone.
        ScriptedMessages messages({IDOK});
        DialogDriver driver([&](HWND dialog) {
            wchar_t text[MAX_PATH]{};
            GetDlgItemTextW(dialog, IDC_FAVORITE_NAME, text, MAX_PATH);
            proposed = text;
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        AddFileToFavorites(nullptr, favorites, target, L"notes.txt");
        EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{expected});
    }
    EXPECT_EQ(proposed, L"notes.txt");
    const std::wstring link = FavoriteShortcutPath(favorites, L"notes.txt");
    EXPECT_EQ(link, favorites + L"\\notes.txt.lnk");
    // Read after the second attempt, so it also shows that the refused add left the first
    // shortcut's target as it was.
    EXPECT_EQ(CompareStringOrdinal(FavoriteTarget(link).c_str(), -1, target.c_str(), -1, TRUE), CSTR_EQUAL);
    EXPECT_EQ(FavoriteTarget(target), target) << "a plain file stands for itself";
}

TEST_F(FavoritesTest, TheProposedNameKeepsTheExtensionTheShellMayHide) {
    EXPECT_EQ(FileDisplayName(folder.File(L"notes.txt")), L"notes.txt");
    // This file is never created, so the name can't depend on finding it on disk.
    EXPECT_EQ(FileDisplayName(folder.File(L"missing.cpp")), L"missing.cpp") << "asked by name only";
}

// Open Favorites opens a chosen file at once and offers a chosen folder (here
// through a shortcut) in the Open dialog.
TEST_F(FavoritesTest, AChosenFileOpensAndAFolderShortcutOffersTheOpenDialog) {
    const std::wstring inside = folder.File(L"Projects\\inside.txt");
    PutFile(inside, "inside\n");
    // The skip comes before any process-wide state is changed, so there is nothing to put back.
    if (!MakeShortcut(folder.File(L"to projects.lnk"), folder.File(L"Projects")))
        GTEST_SKIP() << "no shell links here";
    Process().settings.SetText(Setting::Favorites, ToU16(folder.Path()));
    // Exchange installs the test's ini and hands back the old path for the restore at the end.
    const std::wstring savedIni = std::exchange(Process().iniPath, folder.File(L"Korvelin.ini"));
    // Held in an optional so the window can be destroyed at a chosen point, while the ini path
    // still names the test's file.
    std::optional<Testing::TestMainWindow> main(std::in_place, L"KorvelinFavoritesTestMain");
    ASSERT_NE(main->Handle(), nullptr);
    int dialogsShown = 0;
    // Stands in for the Open dialog: it counts the calls and answers with the file inside
    // Projects.
    const FileDialogPresenter previous = SetFileDialogPresenter([&](bool, const std::wstring &) {
        ++dialogsShown;
        return inside;
    });
    // The order matters: the plain file goes first, while the count must still be 0, and the
    // shortcut then raises it to 1.
    for (const wchar_t *pick : {L"notes", L"to projects"}) {
        DialogDriver driver([pick](HWND dialog) {
            const HWND list = GetDlgItem(dialog, IDC_FOLDER_LIST);
            ListView_SetItemState(list, ItemNamed(list, pick), LVIS_SELECTED, LVIS_SELECTED);
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        DispatchCommand(main->Handle(), CMD_FILE_FAVORITES_OPEN, 0);
        // Converted to a string because comparing the two pointers would not compare the text.
        if (std::wstring(pick) == L"notes") {
            EXPECT_EQ(CurrentDocument().path, folder.File(L"notes.txt"));
            EXPECT_EQ(dialogsShown, 0);
        }
    }
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(CurrentDocument().path, inside);
    // The presenter refers to locals of this test, so it must be replaced before they go out of
    // scope.
    SetFileDialogPresenter(previous);
    main.reset(); // the exit writes into this test's ini
    Process().iniPath = savedIni;
    // Drops the Favorites setting, which names a folder that lasts only as long as this test.
    Process().settings = SettingsValues();
    ResetRecentFiles();
}

TEST_F(FavoritesTest, AShortcutToAFolderLeadsToThatFolder) {
    const std::wstring link = folder.File(L"to projects.lnk");
    if (!MakeShortcut(link, folder.File(L"Projects")))
        GTEST_SKIP() << "no shell links here";
    // Complements the shortcut to a file checked earlier: a link to a directory must resolve to
    // the directory's own path, again ignoring case.
    EXPECT_EQ(CompareStringOrdinal(FavoriteTarget(link).c_str(), -1, folder.File(L"Projects").c_str(), -1, TRUE),
              CSTR_EQUAL);
}

} // namespace
} // namespace Korvelin::App
