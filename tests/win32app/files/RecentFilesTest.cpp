// The recent-files list in the ini file, the stored forms of its paths, the
// Open Recent File dialog driven by messages, and the drop-down entries.
#include "win32app/support/DialogResizing.h"
#include "win32app/support/ProgramFixture.h"
#include "win32app/support/RecentDialogDriving.h"
#include "win32app/support/TempFolder.h"

#include "app/core/files/SaveDecisions.h"
#include "app/core/shell/RecentList.h"
#include "app/resources/CommandIds.h"
#include "app/resources/RecentDialogIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/recent/RecentFilesDialog.h"
#include "app/win32/dialogs/recent/RecentFilesMenu.h"
#include "app/win32/dialogs/recent/RecentIconWorker.h"
#include "app/win32/files/ContainingFolder.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/RecentFiles.h"
#include "app/win32/files/StoredPaths.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/settings/IniFile.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "base/handles/GdiHandles.h"
#include "win32/Tessera.h"

#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace Korvelin::App {
namespace {

using Testing::DialogDriver;
using Testing::Documents;
using Testing::PutFile;
using Testing::ScriptedMessages;
using Testing::TempFolder;

// Runs the recent-files list against an ini file in a temporary folder, so the in-memory list and
// the stored section can be compared. Tests seed the section with raw lines or record paths in
// memory, act through the dialog, the drop-down commands or the exit, and then read both sides
// back. The ini path, the settings, the list and the current document's path belong to the
// process, so set-up replaces them and tear-down puts back the two paths and resets the rest. The
// list is reset after the settings are in place. The icon worker test at the end of the group
// stands apart from this fixture, because it needs only a window and a thread.
class RecentFilesTest : public Testing::ProgramProcessFixture {
protected:
    void SetUp() override {
        savedIni = Process().iniPath;
        // A file left open by another suite of this program would stay in the list.
        savedDocumentPath = CurrentDocument().path;
        // With this path empty, no open file can be added to a list the tests expect to be empty,
        // such as the one left after Clear History.
        CurrentDocument().path.clear();
        // The sections written and read below go through this path, so it is redirected before a
        // test touches the list.
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        // The number packs two values: 65 is 32 * 2 + 1, the odd one meaning remembered, while 64
        // is the same 32 entries not remembered.
        Process().settings.SetNumber(Setting::SaveRecentFiles, 65); // remembered, 32 entries
        // Comes after the settings and the path, so entries recorded by an earlier test cannot
        // reach this one.
        ResetRecentFiles();
    }
    void TearDown() override {
        CurrentDocument().path = savedDocumentPath;
        Process().iniPath = savedIni;
        Process().settings = SettingsValues();
        // Runs last, so the emptied list belongs to the restored path and the default settings
        // rather than to the test's.
        ResetRecentFiles();
    }

    // Gives the raw numbered lines as stored; tests use it for counts, and SectionPaths when the
    // paths themselves matter.
    IniLines Section() const { return IniFile(Process().iniPath).ReadSection(L"Recent Files"); }
    // The section's paths as the list reads them back (they are stored in short forms).
    std::vector<std::u16string> SectionPaths() const {
        // A separate list is filled from the file, so the result shows what was written and not
        // what the process still holds in memory.
        RecentList file(RecentFilesSection, 32, RecentListFlags::Paths);
        file.Load(Section(), &SystemStoredPathForms());
        return file.Entries();
    }
    void WriteSection(const IniLines &lines) const { IniFile(Process().iniPath).WriteSection(L"Recent Files", lines); }
    // Creates the file as well as naming it; a test that wants a gone file calls folder.File alone
    // and leaves the disk untouched.
    std::wstring Existing(const std::wstring &name) const {
        const std::wstring path = folder.File(name);
        PutFile(path, "text\n");
        return path;
    }
    // Index 0 is the newest entry, the one the first drop-down command opens.
    static std::wstring Entry(int index) { return ToWide(RecentFiles().At(index)); }

    std::wstring savedIni;
    std::wstring savedDocumentPath;
};

// Checks the exact stored text for a few paths first, then only that storing and expanding returns
// the same path, which must hold wherever the program and the documents folder lie.
TEST_F(RecentFilesTest, StoredFormsOfPathsComeBackWhenExpanded) {
    const std::wstring documents = Documents();
    ASSERT_FALSE(documents.empty());
    const std::wstring program = Process().moduleFolder;
    wchar_t windows[MAX_PATH]{};
    GetWindowsDirectoryW(windows, MAX_PATH);
    // Only the drive letters are compared: a program on D: with Windows on C: gives true. The
    // relative form is asserted in that case alone; on a shared drive the loop below still checks
    // the round trip.
    const bool programOnOtherDrive = towupper(program[0]) != towupper(windows[0]);

    std::wstring stored;
    ASSERT_EQ(MakeStorablePath(documents + L"\\letter.txt", stored, 0, true), S_OK);
    EXPECT_EQ(stored, L"%CSIDL:MYDOCUMENTS%\\letter.txt");
    // The form is canonical: no "." or ".." that the path relative to the documents holds.
    ASSERT_EQ(MakeStorablePath(documents + L"\\old\\.\\..\\notes\\letter.txt", stored, 0, true), S_OK);
    // In old\.\..\notes\letter.txt the "." vanishes and ".." takes "old" with it, which leaves
    // notes\letter.txt.
    EXPECT_EQ(stored, L"%CSIDL:MYDOCUMENTS%\\notes\\letter.txt");

    ASSERT_EQ(MakeStorablePath(program + L"\\notes\\todo.txt", stored, 0, false), S_OK);
    if (programOnOtherDrive) {
        EXPECT_EQ(stored, L".\\notes\\todo.txt") << "a program on its own drive travels with its files";
    }

    struct Case {
        std::wstring path;
        bool useDocuments;
    } const cases[] = {
        {documents + L"\\letter.txt", true},
        {documents + L"\\letter.txt", false},
        {program + L"\\notes\\todo.txt", false},
        {std::wstring(windows) + L"\\win.ini", true},
    };
    // The stored form is not asserted here, since it varies with the machine; the letter in the
    // documents folder goes through both with and without the documents form.
    for (const Case &c : cases) {
        ASSERT_EQ(MakeStorablePath(c.path, stored, 0, c.useDocuments), S_OK);
        std::wstring back;
        ASSERT_EQ(ExpandStoredPath(stored, back), S_OK);
        // Case is ignored because Windows paths differing only in case name the same file, so a
        // round trip may change the case without losing the path.
        EXPECT_EQ(CompareStringOrdinal(back.c_str(), -1, c.path.c_str(), -1, TRUE), CSTR_EQUAL)
            << ToU16(c.path).size() << " stored as " << std::string(stored.begin(), stored.end());
    }

    std::wstring expanded;
    // A forward slash after the folder token is accepted and comes back as a backslash.
    ASSERT_EQ(ExpandStoredPath(L"%CSIDL:MYDOCUMENTS%/a.txt", expanded), S_OK);
    EXPECT_EQ(expanded, documents + L"\\a.txt");
}

// Merges this instance's list with a section that another instance has written in the meantime.
TEST_F(RecentFilesTest, TheExitPutsThisInstancesFilesBeforeThoseOfOthers) {
    WriteSection({u"01=C:\\other\\one.txt", u"02=C:\\shared.txt"});
    // The three records leave newest, SHARED, older in memory. On exit they go before the stored
    // entries, and C:\shared.txt is recognised as the same file despite its case, so it appears
    // once, at this instance's position but in the stored spelling; one.txt follows last.
    RecordRecentFile(L"C:\\mine\\older.txt");
    RecordRecentFile(L"C:\\SHARED.TXT");
    RecordRecentFile(L"C:\\mine\\newest.txt");
    SaveRecentFilesOnExit();
    EXPECT_EQ(SectionPaths(), (std::vector<std::u16string>{u"C:\\mine\\newest.txt", u"C:\\shared.txt",
                                                           u"C:\\mine\\older.txt", u"C:\\other\\one.txt"}));

    // Not remembered: the file keeps what it had.
    Process().settings.SetNumber(Setting::SaveRecentFiles, 64);
    // Starts an empty list under the new setting, so forgotten.txt is its only entry and the four
    // lines of the first save must survive untouched.
    ResetRecentFiles();
    RecordRecentFile(L"C:\\forgotten.txt");
    SaveRecentFilesOnExit();
    EXPECT_EQ(Section().size(), 4u);
}

TEST_F(RecentFilesTest, AGoneEntryOfTheDropDownOffersItsRemoval) {
    const std::wstring kept = Existing(L"kept.txt");
    const std::wstring gone = folder.File(L"gone.txt");
    WriteSection({u"01=" + ToU16(kept), u"02=" + ToU16(gone)});
    LoadRecentFilesWhenRemembered();
    ASSERT_EQ(RecentFiles().Count(), 2);

    {
        // Each answer has a block of its own, so the script for No has ended before the one for
        // Yes is set up.
        ScriptedMessages messages({IDNO});
        DispatchCommand(nullptr, CMD_RECENT_FILE_FIRST + 1, 0);
        EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_RECENT_FILE_GONE});
        EXPECT_EQ(RecentFiles().Count(), 2) << "No keeps the entry";
    }
    {
        ScriptedMessages messages({IDYES});
        DispatchCommand(nullptr, CMD_RECENT_FILE_FIRST + 1, 0);
        EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_RECENT_FILE_GONE});
    }
    EXPECT_EQ(RecentFiles().Count(), 1);
    EXPECT_EQ(Entry(0), kept);
    EXPECT_EQ(Section().size(), 1u) << "the removal reaches the ini file at once";

    // A folder cannot be opened either; a slot past the end does nothing.
    RecordRecentFile(folder.Path());
    // The folder was recorded last and so is entry 0. Two commands are sent but a single question
    // is expected, which shows that the empty slot at the end asks nothing.
    ScriptedMessages messages({IDNO});
    DispatchCommand(nullptr, CMD_RECENT_FILE_FIRST, 0);
    DispatchCommand(nullptr, CMD_RECENT_FILE_LAST, 0);
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_RECENT_FILE_GONE});
}

TEST_F(RecentFilesTest, TheDialogListsTheFilesAndReturnsThePickedOne) {
    if (!resources.Loaded())
        GTEST_SKIP() << "Korvelin.exe is not beside the tests";
    const std::wstring first = Existing(L"first.txt");
    const std::wstring second = Existing(L"second.txt");
    WriteSection({u"01=" + ToU16(first), u"02=" + ToU16(second)});

    std::vector<std::wstring> listed;
    bool okBeforeSelection = true;
    // The driver has to exist before the dialog is run, since that call returns only once the
    // dialog has closed and everything done inside it happens in this callback. Results go into
    // captured locals and are checked afterwards.
    DialogDriver driver([&](HWND dialog) {
        const HWND list = GetDlgItem(dialog, IDC_RECENT_LIST);
        listed = Testing::ListedNames(list);
        okBeforeSelection = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
        // Selecting row 1 is what lets OK act; the rows follow the section's order, so this is
        // second.txt.
        ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    std::wstring chosen;
    ASSERT_TRUE(RunRecentFilesDialog(nullptr, chosen));
    EXPECT_EQ(listed, (std::vector<std::wstring>{first, second}));
    EXPECT_FALSE(okBeforeSelection) << "OK waits for a selection";
    EXPECT_EQ(chosen, second);
}

TEST_F(RecentFilesTest, TheDialogOffersToRemoveAGoneFileAndKeepsItsSettings) {
    if (!resources.Loaded())
        GTEST_SKIP() << "Korvelin.exe is not beside the tests";
    const std::wstring kept = Existing(L"kept.txt");
    const std::wstring gone = folder.File(L"gone.txt");
    WriteSection({u"01=" + ToU16(gone), u"02=" + ToU16(kept)});

    int itemsAfterRemoval = -1;
    bool stillOpen = false;
    // Answers the one question that OK on a gone file raises; Yes removes the entry from the list
    // and from the section.
    ScriptedMessages messages({IDYES});
    DialogDriver driver([&](HWND dialog) {
        const HWND list = GetDlgItem(dialog, IDC_RECENT_LIST);
        ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
        // SendMessageW returns after the question has been answered and the entry removed, so the
        // next two lines see the dialog as the user would.
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        stillOpen = IsWindowVisible(dialog) != FALSE;
        itemsAfterRemoval = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        // The dialog is left with Cancel, yet both changes are kept. Ten is raised to the minimum
        // of 32 and the cleared box drops the odd one, so 32 * 2 gives the 64 expected below.
        SetDlgItemTextW(dialog, IDC_RECENT_MAX, L"10");
        CheckDlgButton(dialog, IDC_RECENT_REMEMBER, BST_UNCHECKED);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    std::wstring chosen;
    EXPECT_FALSE(RunRecentFilesDialog(nullptr, chosen));
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_RECENT_FILE_GONE});
    EXPECT_TRUE(stillOpen) << "the dialog stays for another choice";
    EXPECT_EQ(itemsAfterRemoval, 1);
    EXPECT_EQ(SectionPaths(), std::vector<std::u16string>{ToU16(kept)});
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(Process().settings.Number(Setting::SaveRecentFiles), 64) << "at least 32 entries, not remembered";
}

// "Maximum files" takes as many digits as the largest capacity has, and a
// larger number put there another way is kept as the largest capacity.
TEST_F(RecentFilesTest, TheMaximumFilesBoxKeepsToTheLargestCapacity) {
    if (!resources.Loaded())
        GTEST_SKIP() << "Korvelin.exe is not beside the tests";
    // The edit control's text limit holds back typed characters but not SetWindowTextW, so the two
    // passes reach the capacity check by different ways: a cut-off number and the full one.
    for (const bool typed : {true, false}) {
        std::wstring shown;
        DialogDriver driver([&](HWND dialog) {
            const HWND box = GetDlgItem(dialog, IDC_RECENT_MAX);
            // Emptied first, because digits typed behind the number already shown would be refused
            // by the limit or change the result.
            SetWindowTextW(box, L"");
            if (typed) {
                for (const wchar_t digit : std::wstring_view(L"1073741823"))
                    SendMessageW(box, WM_CHAR, digit, 0);
            } else {
                SetWindowTextW(box, L"1073741823");
            }
            shown = Testing::ItemText(dialog, IDC_RECENT_MAX);
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        std::wstring chosen;
        EXPECT_FALSE(RunRecentFilesDialog(nullptr, chosen));
        if (typed)
            EXPECT_EQ(shown, std::wstring(L"1073741823").substr(0, std::to_wstring(MaximumRecentFiles).size()));
        // Both passes must end at the same capacity, whether the box held the shortened number or
        // all ten digits.
        EXPECT_EQ(Process().settings.RecentFilesCapacity(), MaximumRecentFiles) << "typed " << typed;
        EXPECT_TRUE(Process().settings.RememberRecentFiles());
    }
}

TEST_F(RecentFilesTest, FileDialogsStartInTheNewestRecentFilesFolderWhenNothingElseIsKnown) {
    const std::wstring saved = CurrentDocument().path;
    CurrentDocument().path.clear();
    // Taken while the list is empty and no document has a path, this is the fallback that must
    // return once the list is reset.
    const std::wstring start = GetDialogInitialFolder(nullptr);
    RecordRecentFile(folder.File(L"latest.txt"));
    EXPECT_EQ(GetDialogInitialFolder(nullptr), folder.Path());
    // A folder passed in wins over the newest recent file.
    EXPECT_EQ(GetDialogInitialFolder(L"C:\\given"), L"C:\\given");
    ResetRecentFiles();
    EXPECT_EQ(GetDialogInitialFolder(nullptr), start);
    CurrentDocument().path = saved;
}

// The plan depends on what exists. An existing file is selected in its folder, a gone file falls
// back to selecting the folder that held it, and when that folder is missing too there is nothing
// to show. Without the select flag the folder is simply opened, and a drive root is opened even
// with it, having no parent to be selected in.
TEST_F(RecentFilesTest, TheContainingFolderShowsTheFileOrWhatIsLeftOfIt) {
    const std::wstring file = Existing(L"here.txt");
    const std::wstring gone = folder.File(L"gone.txt");
    const std::wstring root = folder.Path().substr(0, 3);
    struct Case {
        std::wstring path;
        bool select;
        FolderShow how;
        std::wstring folder;
        std::wstring item;
    } const cases[] = {
        {file, true, FolderShow::SelectItem, folder.Path(), file},
        {file, false, FolderShow::Open, folder.Path(), L""},
        {folder.Path(), false, FolderShow::Open, folder.Path(), L""},
        {root, true, FolderShow::Open, root, L""},
        {gone, true, FolderShow::SelectFolder, folder.Path(), L""},
        {gone, false, FolderShow::Open, folder.Path(), L""},
        {folder.File(L"missing\\gone.txt"), true, FolderShow::Nothing, L"", L""},
    };
    for (const Case &c : cases) {
        const ContainingFolderPlan plan = PlanContainingFolder(c.path, c.select);
        EXPECT_EQ(plan.how, c.how) << std::string(c.path.begin(), c.path.end());
        EXPECT_EQ(plan.folder, c.folder) << std::string(c.path.begin(), c.path.end());
        EXPECT_EQ(plan.item, c.item) << std::string(c.path.begin(), c.path.end());
    }
}

TEST_F(RecentFilesTest, AGoneFileWithAPathLongerThanAnItemTextLeavesTheSectionToo) {
    if (!resources.Loaded())
        GTEST_SKIP() << "Korvelin.exe is not beside the tests";
    // A name of 300 characters is beyond the 255 that a Windows file system allows for one
    // component, so the file cannot exist, and the whole path is longer than MAX_PATH. Removal has
    // to match the full stored path; a version shortened for display would leave the line in the
    // section.
    const std::wstring gone = folder.File(std::wstring(300, L'x') + L"\\gone.txt");
    WriteSection({u"01=" + ToU16(gone)});
    ScriptedMessages messages({IDYES});
    DialogDriver driver([](HWND dialog) {
        ListView_SetItemState(GetDlgItem(dialog, IDC_RECENT_LIST), 0, LVIS_SELECTED, LVIS_SELECTED);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    std::wstring chosen;
    EXPECT_FALSE(RunRecentFilesDialog(nullptr, chosen));
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_RECENT_FILE_GONE});
    EXPECT_TRUE(Section().empty());
    EXPECT_TRUE(RecentFiles().Empty());
}

TEST_F(RecentFilesTest, ClearHistoryEmptiesTheListAndItsSection) {
    if (!resources.Loaded())
        GTEST_SKIP() << "Korvelin.exe is not beside the tests";
    WriteSection({u"01=C:\\a.txt", u"02=C:\\b.txt"});
    int itemsAfterClear = -1;
    DialogDriver driver([&](HWND dialog) {
        // Clear History is a control that reports through WM_NOTIFY, so the test builds the click
        // itself. The structure can live on the stack because SendMessageW returns only after the
        // dialog has handled it.
        NMHDR click{};
        click.hwndFrom = GetDlgItem(dialog, IDC_RECENT_CLEAR);
        click.idFrom = IDC_RECENT_CLEAR;
        click.code = NM_CLICK;
        SendMessageW(dialog, WM_NOTIFY, IDC_RECENT_CLEAR, reinterpret_cast<LPARAM>(&click));
        itemsAfterClear = static_cast<int>(SendMessageW(GetDlgItem(dialog, IDC_RECENT_LIST), LVM_GETITEMCOUNT, 0, 0));
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    std::wstring chosen;
    EXPECT_FALSE(RunRecentFilesDialog(nullptr, chosen));
    EXPECT_EQ(itemsAfterClear, 0) << "no file is open";
    EXPECT_TRUE(Section().empty());
    EXPECT_TRUE(RecentFiles().Empty());
}

TEST_F(RecentFilesTest, TheDialogGrowsAroundItsListAndRemembersItsSize) {
    if (!resources.Loaded())
        GTEST_SKIP() << "Korvelin.exe is not beside the tests";
    WriteSection({u"01=" + ToU16(Existing(L"first.txt"))});
    // Each entry says how a control follows the dialog's growth; flags left out are false. The
    // list takes up the extra space, the controls below it move down, and those at the right edge
    // move right as well.
    constexpr Testing::ControlGrowth Growth[] = {
        {.id = IDC_RECENT_GRIP, .movesRight = true, .movesDown = true},
        {.id = IDOK, .movesRight = true, .movesDown = true},
        {.id = IDCANCEL, .movesRight = true, .movesDown = true},
        {.id = IDC_RECENT_LIST, .widens = true, .heightens = true},
        {.id = IDC_RECENT_CLEAR, .movesRight = true, .movesDown = true},
        {.id = IDC_RECENT_REMEMBER, .movesDown = true},
        {.id = IDC_RECENT_MAX_LABEL, .movesDown = true},
        {.id = IDC_RECENT_MAX, .movesDown = true},
    };
    std::wstring chosen;
    Testing::CheckResizableDialog({.open = [&] { RunRecentFilesDialog(nullptr, chosen); },
                                   .widthKey = WindowKey::FileMRUDlgSizeX,
                                   .heightKey = WindowKey::FileMRUDlgSizeY,
                                   .controls = Growth,
                                   .autoSizedList = IDC_RECENT_LIST});
}

// A worker blocked in a message to the list is stopped without a deadlock, and
// no step runs once Stop has returned; a new start stops the walk before it.
TEST(RecentIconWorker, StoppingWhileTheWorkerWaitsOnTheListNeitherHangsNorLeavesItRunning) {
    const HWND list = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(list, nullptr);
    // Written by the worker and read here without a lock, hence atomic; it counts over all walks
    // and is not reset between rounds.
    std::atomic<int> steps{0};
    // The thread of each walk, opened at the walk's first item.
    std::mutex walksLock;
    std::vector<Tessera::Win32::KernelHandle> walks;
    RecentIconWorker worker;
    const auto endless = [&](HWND target, int item) {
        if (item == 0) {
            const std::lock_guard<std::mutex> held(walksLock);
            // A walk opens its own thread by id, because the handle GetCurrentThread returns means
            // whichever thread uses it. SYNCHRONIZE is all the wait below needs, and the open
            // handle stays valid after the thread has ended.
            walks.emplace_back(OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()));
        }
        SendMessageW(target, WM_NULL, 0, 0); // served only while the UI thread pumps
        ++steps;
        return true;
    };
    for (int round = 0; round < 3; ++round) {
        worker.Start(list, endless); // the second and third starts stop the walk before
        // The totals to reach are 5, 10 and 15, so each round waits for further steps before the
        // next start interrupts the walk.
        while (steps.load() < 5 * (round + 1)) {
            MSG message;
            // PeekMessageW also delivers messages sent from other threads, even when the queue has
            // nothing to return, and that is what frees the worker from its SendMessageW.
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            Sleep(1);
        }
    }
    worker.Stop();
    // Read once Stop has returned, to be compared after another round of pumping that would
    // release a worker still waiting.
    const int stopped = steps.load();
    // Each walk's thread has ended, so no step can come: a walk left running
    // would still be waiting in its message to the list.
    {
        const std::lock_guard<std::mutex> held(walksLock);
        ASSERT_EQ(walks.size(), 3u);
        for (const Tessera::Win32::KernelHandle &walk : walks) {
            ASSERT_TRUE(walk);
            // A timeout of zero does not give the thread time to finish: it must already have
            // ended when Stop returned.
            EXPECT_EQ(WaitForSingleObject(walk.Get(), 0), WAIT_OBJECT_0);
        }
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_EQ(steps.load(), stopped);
    EXPECT_FALSE(worker.Running());
    DestroyWindow(list);
}

// Opening and saving under a name record the file; a listed file opens from its drop-down entry.
TEST_F(RecentFilesTest, OpenedAndSavedFilesComeFirstAndOpenFromTheirEntries) {
    // Held in an optional so that the window can be destroyed in the middle of the test, which is
    // when the list is saved.
    std::optional<Testing::TestMainWindow> main(std::in_place, L"KorvelinRecentTestMain");
    const HWND window = main->Handle();
    ASSERT_NE(window, nullptr);
    const std::wstring first = Existing(L"first.txt");
    const std::wstring renamed = folder.File(L"renamed.txt");
    // Stands in for the file dialog and answers every request with the new name; the previous
    // presenter is put back before the window goes.
    const FileDialogPresenter previous = SetFileDialogPresenter([&](bool, const std::wstring &) { return renamed; });

    ASSERT_TRUE(OpenFile(0, first.c_str()));
    EXPECT_EQ(Entry(0), first);
    ASSERT_TRUE(SaveFile(SaveFlag::Always | SaveFlag::NewName));
    ASSERT_EQ(RecentFiles().Count(), 2);
    EXPECT_EQ(Entry(0), renamed);
    EXPECT_EQ(Entry(1), first);

    // The list is now renamed, first, so + 1 opens first.txt, which then moves to index 0 in front
    // of renamed.txt.
    DispatchCommand(window, CMD_RECENT_FILE_FIRST + 1, 0);
    EXPECT_EQ(CurrentDocument().path, first);
    EXPECT_EQ(Entry(0), first) << "opening it again moves it to the front";

    // Clear History keeps only the open file (the section is emptied first).
    DialogDriver driver([](HWND dialog) {
        NMHDR click{};
        click.hwndFrom = GetDlgItem(dialog, IDC_RECENT_CLEAR);
        click.idFrom = IDC_RECENT_CLEAR;
        // The keyboard's counterpart to the click in the test above; both must clear the history.
        click.code = NM_RETURN;
        SendMessageW(dialog, WM_NOTIFY, IDC_RECENT_CLEAR, reinterpret_cast<LPARAM>(&click));
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    std::wstring chosen;
    EXPECT_FALSE(RunRecentFilesDialog(window, chosen));
    // The section is empty while the list in memory holds the open file, which is written to the
    // ini file only at the exit below.
    EXPECT_TRUE(Section().empty());
    ASSERT_EQ(RecentFiles().Count(), 1);
    EXPECT_EQ(Entry(0), first);

    SetFileDialogPresenter(previous);
    main.reset();
    EXPECT_EQ(SectionPaths(), std::vector<std::u16string>{ToU16(first)}) << "the exit writes the remembered list";
}

TEST_F(RecentFilesTest, TheDropDownKeepsItsIconsUntilColoursSettingsOrTheDpiChange) {
    std::optional<Testing::TestMainWindow> main(std::in_place, L"KorvelinRecentIconsMain");
    const HWND window = main->Handle();
    ASSERT_NE(window, nullptr);
    RecordRecentFile(Existing(L"notes.txt"));
    // The icon bitmap of the first entry, read as the menu opens; the menu is closed at once.
    HBITMAP shown = nullptr;
    // The menu runs its own message loop until it closes, so the only chance to look at it is from
    // inside, as it opens. EndMenu then closes it without a user, letting ShowRecentFilesMenu
    // return.
    TheMainWindow().Hooks().other = [&shown](MainWindow &, UINT message, WPARAM wParam, LPARAM, LRESULT &result) {
        if (message != WM_INITMENUPOPUP)
            return false;
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_BITMAP;
        GetMenuItemInfoW(reinterpret_cast<HMENU>(wParam), 0, TRUE, &item);
        shown = item.hbmpItem;
        EndMenu();
        result = 0;
        return true;
    };
    const auto show = [&] {
        // Cleared first, so a menu that never opens yields null instead of the bitmap from the
        // time before.
        shown = nullptr;
        EXPECT_TRUE(ShowRecentFilesMenu(window, RECT{0, 0, 16, 16}));
        return shown;
    };

    HBITMAP before = show();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(show(), before) << "kept between menus";
    RECT frame{};
    GetWindowRect(window, &frame);
    struct Change {
        const char *what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // The DPI message carries the window's own current rectangle as the suggested one, so handling
    // it has no reason to move the window.
    const Change changes[] = {
        {.what = "system colours", .message = WM_SYSCOLORCHANGE, .wParam = 0, .lParam = 0},
        {.what = "a setting", .message = WM_SETTINGCHANGE, .wParam = 0, .lParam = 0},
        {.what = "the DPI",
         .message = WM_DPICHANGED,
         .wParam = MAKEWPARAM(96, 96),
         .lParam = reinterpret_cast<LPARAM>(&frame)},
    };
    for (const Change &change : changes) {
        SendMessageW(window, change.message, change.wParam, change.lParam);
        const HBITMAP after = show();
        EXPECT_NE(after, nullptr) << change.what;
        EXPECT_NE(after, before) << change.what << ": the icons are drawn again";
        // Each change is compared with the icons just before it, so every message has to cause a
        // redraw of its own.
        before = after;
    }
    // The hook refers to the local variable shown, which is gone before the main window is
    // destroyed at the end of the test.
    TheMainWindow().Hooks().other = nullptr;
}

} // namespace
} // namespace Korvelin::App
