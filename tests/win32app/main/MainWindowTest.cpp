/*
 * Drives a real main window in the test's own process through opening, saving, closing, tabs,
 * encoding changes, file watching and settings, then checks the document, the bytes on disk and
 * the questions asked. The window, the process settings, the message and file dialog presenters
 * and the save file system are shared by the whole process, so a test that swaps one has to put it
 * back, and the fixtures' TearDown undoes the common ones. Commands and notifications are mostly
 * sent or dispatched rather than posted, so their effects can be checked as soon as the call
 * returns. A second fixture adds the bars and hooks, which must be installed before the window is
 * created.
 */
#include "win32app/support/FaultyFileSystem.h"
#include "win32app/support/PassingFileSystem.h"
#include "win32app/support/RecentDialogDriving.h"
#include "win32app/support/ScriptedMessages.h"
#include "win32app/support/TempFolder.h"

#include "app/core/encoding/EncodingChange.h"
#include "app/core/files/SaveDecisions.h"
#include "app/core/shell/StatusBarText.h"
#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/EncodingSwitch.h"
#include "app/win32/files/RecentFiles.h"
#include "app/win32/files/saving/FileSystem.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/settings/SettingsStore.h"
#include "app/win32/tabs/DocumentTabs.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/bars/StatusBar.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/schemes/InstalledFonts.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "document/storage/TextLengthLimit.h"
#include "win32/Tessera.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using Testing::FaultyFileSystem;
using Testing::FileBytes;
using Testing::FileStep;
using Testing::PutFile;
using Testing::ScriptedMessages;
using Testing::TempFolder;

// The name has to be the same where the class is registered and where the window is created, or
// CreateWindow finds no such class.
constexpr wchar_t MainTestClassName[] = L"KorvelinTestMain";

// No test may leave a real message box waiting for a click.
class NoMessageBoxes : public ::testing::Environment {
public:
    // Stays in force for the whole run; a test that expects questions puts a ScriptedMessages in
    // scope. ADD_FAILURE does not stop the test, so the caller still needs an answer and gets
    // Cancel.
    void SetUp() override {
        SetMessagePresenter([](HWND, const MessageRequest &request) {
            ADD_FAILURE() << "unexpected message " << request.id;
            return IDCANCEL;
        });
    }
};
// The variable exists so that the registration runs during static initialisation, before the tests
// start. GoogleTest takes ownership of the environment and deletes it, so nothing here may.
const auto *const noMessageBoxes = ::testing::AddGlobalTestEnvironment(new NoMessageBoxes);

// Gives each test a fresh window showing one untitled document, default settings and a temporary
// folder of its own, which also holds the ini file.
class MainWindowTest : public ::testing::Test {
protected:
    // Runs once for each suite that uses the fixture, so again for ProgramWindowTest: the calls
    // must bear being repeated in one process. PrepareProcess comes first because both
    // registrations take the resource instance from Process().
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, MainTestClassName);
    }

    // Settings are reset before the window is created, so that nothing an earlier test set reaches
    // it. A failed ASSERT here skips the test's body but not TearDown, which therefore cannot
    // count on a window.
    void SetUp() override {
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        // The answer is read when the dialog would be shown, not now, so a test can set
        // dialogAnswer at any time before the save. The lambda holds this fixture's address and
        // must be replaced before the fixture goes.
        dialogs = SetFileDialogPresenter([this](bool, const std::wstring &) { return dialogAnswer; });
        window = TheMainWindow().Create(Process().resourceInstance, MainTestClassName, RECT{0, 0, 640, 480});
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Main().Edit().Exists());
        // Starts from an untitled, unmodified document; the first file a test opens takes over its
        // tab.
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
    }

    // Undoes the shared state in an order that also suits a test stopped halfway by a failed
    // ASSERT. The save file system goes first: it may still point at a local object of the test
    // body, which no longer exists.
    void TearDown() override {
        SetSaveFileSystem(nullptr);
        if (IsWindow(window)) {
            // Drop any changes so that closing asks nothing.
            Main().Edit().Call(ECM_SET_SAVE_POINT);
            // The edit view's save point is not the whole story: the document has its own flag,
            // and an encoding that differs from the original one counts as a change too.
            CurrentDocument().modified = false;
            CurrentDocument().originalEncoding = CurrentDocument().encoding;
            DestroyWindow(window);
        }
        // The presenter set in SetUp refers to this fixture, so it must not outlive it.
        SetFileDialogPresenter(dialogs);
        MSG message;
        // A null window takes messages for the whole thread. What closing the window leaves
        // behind, such as a WM_QUIT, would otherwise be the first thing the next test's message
        // loop sees.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    static MainWindow &Main() { return TheMainWindow(); }
    static std::string Text() { return Main().Edit().Text(); }
    // Appends at the end of the document wherever the caret or the selection was: "edited" typed
    // into "original\r\n" gives "original\r\nedited". The text is UTF-8 for a document in that
    // encoding, so a letter such as \xC3\x84 is two bytes.
    static void Type(const std::string &text) {
        Main().Edit().Call(ECM_DOCUMENT_END);
        Main().Edit().Call(ECM_INSERT_TEXT_AT_CARET, text.size(), reinterpret_cast<std::intptr_t>(text.c_str()));
    }

    // GoogleTest makes a new fixture object for each test, so file names may repeat from test to
    // test without meeting.
    TempFolder folder;
    HWND window = nullptr;
    // The path the file dialog "returns"; empty stands for a cancelled dialog, which is also the
    // state a test starts in.
    std::wstring dialogAnswer;
    // The presenter that was in force before SetUp, put back by TearDown.
    FileDialogPresenter dialogs;
};

TEST_F(MainWindowTest, OpensAGivenFileAndSavesItUnchangedByteForByte) {
    const std::wstring path = folder.File(L"given.txt");
    // The byte order mark is followed by text with a two-byte letter and bare LF line ends, the
    // three things a careless load and save would alter. The mark is not part of the text; it
    // lives on in the encoding row, from which the save writes it again.
    const std::string bytes = "\xEF\xBB\xBFline \xC3\x84\nsecond\n";
    PutFile(path, bytes);
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    EXPECT_EQ(Text(), "line \xC3\x84\nsecond\n");
    EXPECT_EQ(CurrentDocument().encoding, EncodingRows::Utf8Bom);
    EXPECT_EQ(CurrentDocument().eolMode, EolMode::Lf);
    EXPECT_EQ(Main().Tabs().Count(), 1) << "the untouched empty document's tab is reused";

    // Always asks for the write although nothing was changed. Were the write skipped, the
    // comparison below would hold without proving anything.
    ASSERT_TRUE(SaveFile(SaveFlag::Always));
    EXPECT_EQ(FileBytes(path), bytes);
}

// With "ResetFileWatching" a watching mode holds for one file: another file,
// a new document or Save As ends it; a reload of the same file keeps it, and
// without the setting nothing ends it.
TEST_F(MainWindowTest, AWatchingModeForOneFileEndsWithTheNextFile) {
    const std::wstring first = folder.File(L"first.log");
    const std::wstring second = folder.File(L"second.log");
    PutFile(first, "one\r\n");
    PutFile(second, "two\r\n");
    struct Case {
        const char *name;
        bool reset;
        std::function<void()> act;
        int expectedMode;
    };
    // The mode is set to 2 before each act, so an expected 0 means the act ended it and 2 that it
    // was kept. The last case repeats the first with the setting off, which shows that the setting
    // and not the opening makes the difference.
    const Case cases[] = {
        {"another file", true, [&] { OpenFile(0, second.c_str()); }, 0},
        {"a new document", true, [] { OpenFile(OpenFlag::NewDocument, nullptr); }, 0},
        {"a reload", true, [&] { OpenFile(OpenFlag::InPlace | OpenFlag::Existing, first.c_str()); }, 2},
        {"Save As", true,
         [&] {
             // The dialog's answer must be in place before the save asks for a new name; left
             // empty, the Save As would count as cancelled and change no file.
             dialogAnswer = folder.File(L"renamed.log");
             SaveFile(SaveFlag::NewName);
         },
         0},
        {"another file without the setting", false, [&] { OpenFile(0, second.c_str()); }, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenFile(0, first.c_str()));
        // Set after the first file is open: the setting left on by the case before would let that
        // open end the mode, and the act would then be tested on a mode already 0.
        Process().settings.SetFlag(Setting::ResetFileWatching, c.reset);
        Process().settings.SetNumber(Setting::FileWatchingMode, 2);
        c.act();
        EXPECT_EQ(Process().settings.Number(Setting::FileWatchingMode), c.expectedMode);
    }
}

// "FixTrailingBlanks" strips every line before the write, whatever the
// selection, as one undo step; a shutdown save leaves the text as it is.
TEST_F(MainWindowTest, SavingStripsTrailingBlanksWhenTheSettingAsks) {
    const std::wstring path = folder.File(L"blanks.txt");
    // The first line ends in a blank and a tab, the second in two blanks, the third in none, so
    // both kinds of blank and an already clean line are covered.
    const std::string bytes = "a \t\nb  \nc\n";
    PutFile(path, bytes);
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    // Selects just the "a" of the first line. A strip limited to the selection would leave the
    // blanks of the second line, and the comparison after the last save would show it.
    Main().Edit().Call(ECM_SET_SEL, 0, 1);
    ASSERT_TRUE(SaveFile(SaveFlag::Always));
    EXPECT_EQ(FileBytes(path), bytes) << "the setting is off";

    Process().settings.SetFlag(Setting::FixTrailingBlanks, true);
    // The setting is now on, so the unchanged bytes are due to the shutdown flag alone.
    ASSERT_TRUE(SaveFile(SaveFlag::Shutdown | SaveFlag::Always));
    EXPECT_EQ(FileBytes(path), bytes) << "a shutdown save changes no text";

    ASSERT_TRUE(SaveFile(SaveFlag::Always));
    EXPECT_EQ(FileBytes(path), "a\nb\nc\n");
    EXPECT_EQ(Text(), "a\nb\nc\n");
    // Two lines were stripped, so a strip recorded line by line would need more than this one undo
    // to bring the old text back.
    Main().Edit().Call(ECM_UNDO);
    EXPECT_EQ(Text(), bytes) << "one undo step brings every line back";
}

TEST_F(MainWindowTest, CancellingTheCreateQuestionAsksTheProgramToExit) {
    const std::wstring kept = folder.File(L"kept.txt");
    PutFile(kept, "kept\n");
    ASSERT_TRUE(OpenFile(0, kept.c_str()));
    MSG message;
    // Removes commands that setting up and opening the first file may have posted, so that the one
    // found later comes from the cancelled question.
    while (PeekMessageW(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    ScriptedMessages messages{IDCANCEL};
    EXPECT_FALSE(OpenFile(0, folder.File(L"missing.txt").c_str()));
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_CREATE_FILE});
    // Taken off the queue before it runs: the test window stays.
    ASSERT_TRUE(PeekMessageW(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    // For WM_COMMAND the low word of wParam is the command's identifier; the high word tells where
    // it came from and is of no interest here.
    EXPECT_EQ(LOWORD(message.wParam), CMD_FILE_EXIT) << "not the read-only toggle of the file still shown";
}

TEST_F(MainWindowTest, AMissingFileIsCreatedOnlyWhenTheUserSaysSo) {
    ScriptedMessages messages;
    const std::wstring path = folder.File(L"missing.txt");
    // The answers are used up in order: No for the first open, which must leave no file behind,
    // and Yes for the second, which creates the file and shows it under its path.
    messages.answers = {IDNO, IDYES};
    EXPECT_FALSE(OpenFile(0, path.c_str()));
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(OpenFile(0, path.c_str()));
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_EQ(messages.asked.size(), 2u);
    EXPECT_EQ(messages.asked[0].id, static_cast<UINT>(IDS_MSG_CREATE_FILE));
    // The question names the file, so the user can tell a mistyped path from a wanted new file.
    EXPECT_NE(messages.asked[0].text.find(path), std::wstring::npos);
    EXPECT_EQ(CurrentDocument().path, path);
}

// Cancel at "create this file?" ends the program (File > Exit is posted); it
// used to post Read Only File instead.
TEST_F(MainWindowTest, CancellingTheCreationOfAMissingFilePostsExit) {
    ScriptedMessages messages;
    messages.answers = {IDCANCEL};
    EXPECT_FALSE(OpenFile(0, folder.File(L"missing.txt").c_str()));
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{static_cast<UINT>(IDS_MSG_CREATE_FILE)});
    std::vector<int> commands;
    MSG message;
    // Collects the whole queue instead of looking at one message, so that a second command beside
    // Exit makes the list differ and fails the test.
    while (PeekMessageW(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        commands.push_back(LOWORD(message.wParam));
    EXPECT_EQ(commands, std::vector<int>{CMD_FILE_EXIT});
}

TEST_F(MainWindowTest, AFailedSaveKeepsTheFileAndTheDocumentModified) {
    // The steps on the file itself: opening it, then (after the copy of its old
    // content was written and flushed, the first write and flush) cutting a
    // file longer than the text, writing and flushing it. Last, the copy fails
    // both in the temporary folder and beside the file: the message then says
    // the copy failed, and the reason shown is the copy's.
    struct Case {
        FileStep step;
        // Occurrences count from 1. A failing write has 1 for the copy of the old content and 2
        // for the file itself, so .first = 2 lets the copy succeed and hits the file; a range of 2
        // to 3 fails two in a row.
        int first; // the occurrences of the step that fail
        int last;
        DWORD error;
        UINT message = IDS_MSG_ERROR_SAVING;
        bool shorter = false; // the text is made shorter than the file
    };
    // Each row breaks one step and expects the same outcome: old bytes on disk, text still
    // modified, and a first message with the system's reason. The row for the copy differs in its
    // message alone.
    const Case cases[] = {
        {.step = FileStep::Open, .first = 1, .last = 1, .error = ERROR_SHARING_VIOLATION},
        {.step = FileStep::Truncate, .first = 1, .last = 1, .error = ERROR_DISK_FULL, .shorter = true},
        {.step = FileStep::Write, .first = 2, .last = 2, .error = ERROR_DISK_FULL},
        {.step = FileStep::Flush, .first = 2, .last = 2, .error = ERROR_DISK_FULL},
        {.step = FileStep::Open,
         .first = 2,
         .last = 3,
         .error = ERROR_DISK_FULL,
         .message = IDS_MSG_ERROR_SAVING_SAFETY_COPY},
    };
    for (const Case &fault : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(fault.step) << " from " << fault.first);
        const std::wstring path = folder.File(L"keep.txt");
        // The content is written anew for each row, so a row does not depend on what the one
        // before left on disk.
        PutFile(path, "original\r\n");
        ASSERT_TRUE(OpenFile(0, path.c_str()));
        // Cleared first, the text is just "edited", 6 bytes against the 10 of "original\r\n", so
        // the save has to cut the file. In the other rows the text is longer than the file and the
        // Truncate step would not be put to the test.
        if (fault.shorter)
            Main().Edit().Call(ECM_CLEAR_ALL);
        Type("edited");
        ScriptedMessages messages;
        FaultyFileSystem files;
        for (int occurrence = fault.first; occurrence <= fault.last; ++occurrence)
            files.FailAt(fault.step, occurrence, fault.error);
        // From here on the save's steps go through the faulty object, which lives for this round
        // alone; it has to be taken out again before the round ends.
        SetSaveFileSystem(&files);
        dialogAnswer.clear(); // the offered Save As is cancelled

        EXPECT_FALSE(SaveFile(SaveFlag::Always));
        SetSaveFileSystem(nullptr);
        EXPECT_EQ(FileBytes(path), "original\r\n");
        // A failed save must not move the save point, or a later close would drop the edit without
        // asking.
        EXPECT_TRUE(Main().Edit().IsModified());
        ASSERT_FALSE(messages.asked.empty());
        // Looks at the first message, as the offer to save under another name may follow it.
        EXPECT_EQ(messages.asked[0].id, fault.message);
        EXPECT_NE(messages.asked[0].flags & MessageWithSystemError, 0u);
        // The error recorded for the message is the one the broken step reported, not one from the
        // cleaning up after it, which may well succeed or fail for another reason.
        EXPECT_EQ(Process().lastError, fault.error);

        // The next round opens the file before it has a ScriptedMessages of its own. With the text
        // still modified, a question about it would land in the presenter that fails the test.
        Main().Edit().Call(ECM_SET_SAVE_POINT);
    }
}

// A save of a large file takes seconds: the edit view shows the busy cursor
// while the file is written, and the normal one afterwards.
TEST_F(MainWindowTest, ASaveShowsTheBusyCursorWhileWriting) {
    // Looks at the cursor from inside the save: the writes are the one moment at which the test's
    // code runs while the save is under way. Each write is then passed on, so the file really gets
    // its bytes.
    class CursorWatch final : public Testing::PassingFileSystem {
    public:
        std::vector<std::intptr_t> seen;
        bool Write(HANDLE file, const void *bytes, DWORD count, std::uint64_t at) override {
            seen.push_back(TheMainWindow().Edit().Call(ECM_GET_CURSOR));
            return PassingFileSystem::Write(file, bytes, count, at);
        }
    };
    const std::wstring path = folder.File(L"busy.txt");
    PutFile(path, "original\r\n");
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    EXPECT_EQ(Main().Edit().Call(ECM_GET_CURSOR), static_cast<std::intptr_t>(ECCURSOR_NORMAL)) << "after the open";
    Type("edited");
    CursorWatch files;
    SetSaveFileSystem(&files);
    EXPECT_TRUE(SaveFile(SaveFlag::Always));
    SetSaveFileSystem(nullptr);
    // Without a recorded write the loop below would check nothing and pass.
    ASSERT_FALSE(files.seen.empty());
    for (const std::intptr_t cursor : files.seen)
        EXPECT_EQ(cursor, static_cast<std::intptr_t>(ECCURSOR_WAIT));
    EXPECT_EQ(Main().Edit().Call(ECM_GET_CURSOR), static_cast<std::intptr_t>(ECCURSOR_NORMAL));
    EXPECT_EQ(FileBytes(path), "original\r\nedited");
}

TEST_F(MainWindowTest, ARefusedLossySaveWritesNothing) {
    const std::wstring path = folder.File(L"cyr.txt");
    PutFile(path, "plain\r\n");
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    // This letter, an A with diaeresis, has no place in code page 1251, which holds Cyrillic. The
    // encoding is then set on the document directly, without converting the text, so the loss
    // first shows when the file is saved.
    Type("\xC3\x84");
    CurrentDocument().encoding = FirstRowWithCodePage(1251);
    ScriptedMessages messages;
    // Cancel at the warning must end the save before the file is touched; the old content is
    // therefore compared whole at the end.
    messages.answers = {IDCANCEL};
    dialogAnswer.clear();
    EXPECT_FALSE(SaveFile(SaveFlag::Always));
    ASSERT_FALSE(messages.asked.empty());
    EXPECT_EQ(messages.asked[0].id, static_cast<UINT>(IDS_MSG_LOSSY_SAVE));
    EXPECT_EQ(messages.asked[0].suppressKey, L"MsgConv3");
    EXPECT_EQ(FileBytes(path), "plain\r\n");
}

// One document is closed twice, first answered with Cancel and then with No. The second close
// destroys the window, which TearDown allows for by asking IsWindow first.
TEST_F(MainWindowTest, ClosingWithUnsavedChangesAsksFirst) {
    const std::wstring path = folder.File(L"close.txt");
    PutFile(path, "text");
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    Type(" more");
    ScriptedMessages messages;

    messages.answers = {IDCANCEL};
    // Sent, not posted, so the question has been asked and answered when the call returns.
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window)) << "Cancel keeps the window";
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].id, static_cast<UINT>(IDS_MSG_SAVE_CHANGES));

    messages.answers = {IDNO};
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FileBytes(path), "text") << "No closes without writing";
}

TEST_F(MainWindowTest, ExitAsksOnceForEachModifiedDocument) {
    const std::wstring paths[] = {folder.File(L"first.txt"), folder.File(L"second.txt")};
    ScriptedMessages messages;
    // One answer is enough here: opening the second file asks about the first, which was just
    // modified, while the first file replaces an untouched document without a question.
    messages.answers = {IDNO};
    for (const std::wstring &path : paths) {
        PutFile(path, "x");
        ASSERT_TRUE(OpenFile(0, path.c_str()));
        Type("y");
    }
    ASSERT_EQ(Main().Tabs().Count(), 2);
    // Forgets the question asked while opening, so that the count below is of the exit alone.
    messages.asked.clear();
    messages.answers = {IDNO, IDNO};
    // A high word of 1 marks the command as coming from an accelerator key, by the convention of
    // WM_COMMAND. The window is gone when the call returns.
    DispatchCommand(window, MAKEWPARAM(CMD_FILE_EXIT, 1), 0);
    EXPECT_EQ(messages.asked.size(), 2u) << "one question a document, not one more for the active one";
    EXPECT_FALSE(IsWindow(window));
    for (const std::wstring &path : paths)
        EXPECT_EQ(FileBytes(path), "x");
}

TEST_F(MainWindowTest, TabsAskInOrderAndAStoppedCloseKeepsTheActiveTab) {
    const std::wstring paths[] = {folder.File(L"a.txt"), folder.File(L"b.txt"), folder.File(L"c.txt")};
    ScriptedMessages messages;
    // Opening the next file asks about the current one first; No keeps it modified in its tab.
    messages.answers = {IDNO, IDNO};
    for (const std::wstring &path : paths) {
        PutFile(path, "x");
        ASSERT_TRUE(OpenFile(0, path.c_str()));
        Type("y");
    }
    ASSERT_EQ(Main().Tabs().Count(), 3);
    EXPECT_TRUE(Main().Tabs().StripVisible());
    // Three files were opened, but only "b.txt" and "c.txt" found a modified document before them,
    // so there are two questions.
    EXPECT_EQ(messages.asked.size(), 2u);
    Main().Tabs().SwitchTo(2);
    messages.asked.clear();
    // No for "a.txt", then Cancel at "b.txt". The close stops there, so "c.txt" is not asked
    // about, although it is the active tab; asking in order means the tabs may be switched on the
    // way, and the active one has to come back.
    messages.answers = {IDNO, IDCANCEL};
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    ASSERT_EQ(messages.asked.size(), 2u);
    EXPECT_NE(messages.asked[0].text.find(L"a.txt"), std::wstring::npos);
    EXPECT_NE(messages.asked[1].text.find(L"b.txt"), std::wstring::npos);
    EXPECT_EQ(Main().Tabs().Active(), 2);

    // Closing the last tab shows its neighbour; the strip hides at one tab.
    messages.answers = {IDNO, IDNO};
    ASSERT_TRUE(Main().Tabs().CloseActive());
    EXPECT_EQ(Main().Tabs().Active(), 1);
    // With tab 2 closed there is no tab to its right, so the one before it becomes active and the
    // current document has to change with it.
    EXPECT_EQ(CurrentDocument().path, paths[1]);
    ASSERT_TRUE(Main().Tabs().CloseActive());
    EXPECT_EQ(Main().Tabs().Count(), 1);
    EXPECT_FALSE(Main().Tabs().StripVisible());
    EXPECT_EQ(CurrentDocument().path, paths[0]);
    // Checks the two files whose tabs were closed with No, paths[1] and paths[2]; the typed "y"
    // must not have reached either.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(FileBytes(paths[i + 1]), "x");
    }
}

// Two tabs of one file overwrote each other's saves without a word: a file
// already open in a tab, under that name or another name of the same file
// (a hard link), is shown in its tab instead of being opened a second time.
TEST_F(MainWindowTest, AFileOpenInATabIsShownThereInsteadOfInASecondTab) {
    const std::wstring first = folder.File(L"hard1.txt");
    const std::wstring second = folder.File(L"hard2.txt");
    const std::wstring other = folder.File(L"other.txt");
    PutFile(first, "shared\r\n");
    // The new name comes first and the existing file second. Both names lie in one folder because
    // a hard link cannot cross volumes.
    ASSERT_TRUE(CreateHardLinkW(second.c_str(), first.c_str(), nullptr));
    PutFile(other, "other\r\n");
    ASSERT_TRUE(OpenFile(0, first.c_str()));
    ASSERT_TRUE(OpenFile(0, other.c_str()));
    DocumentTabs &tabs = Main().Tabs();
    ASSERT_EQ(tabs.Count(), 2);
    struct Case {
        const char *what;
        std::wstring path;
        int activeBefore;
    };
    // Each row has to end in tab 0 with the count still 2. The document keeps the path it was
    // first opened under, even when the request used the other name. The last row starts in tab 0,
    // so there the request finds the file already on show.
    const Case cases[] = {
        {"the same name from another tab", first, 1},
        {"the name in other letter case", folder.File(L"HARD1.TXT"), 1},
        {"another name of the file", second, 1},
        {"another name of the active tab's file", second, 0},
    };
    for (const Case &c : cases) {
        // Puts the wanted tab in front again, since the row before ended in tab 0.
        if (tabs.Active() != c.activeBefore)
            tabs.SwitchTo(c.activeBefore);
        EXPECT_TRUE(OpenFile(0, c.path.c_str())) << c.what;
        EXPECT_EQ(tabs.Count(), 2) << c.what;
        EXPECT_EQ(tabs.Active(), 0) << c.what;
        EXPECT_EQ(CurrentDocument().path, first) << c.what;
        EXPECT_EQ(Text(), "shared\r\n") << c.what;
    }
}

TEST_F(MainWindowTest, ACancelledCloseOfTheLastTabLeavesTheNextOpenItsOwnTab) {
    Type("unsaved");
    // Cancel answers the attempt to close and No the question that opening the next file asks. The
    // document is still unsaved at that point, so its tab must not be taken for an untouched empty
    // one and reused.
    ScriptedMessages messages{IDCANCEL, IDNO};
    EXPECT_FALSE(Main().Tabs().CloseActive());
    EXPECT_EQ(Text(), "unsaved");
    const std::wstring path = folder.File(L"next.txt");
    PutFile(path, "next\n");
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    EXPECT_EQ(messages.AskedIds(), (std::vector<UINT>{IDS_MSG_SAVE_CHANGES, IDS_MSG_SAVE_CHANGES}));
    EXPECT_EQ(Main().Tabs().Count(), 2) << "the unsaved document keeps its tab";
}

TEST_F(MainWindowTest, TheTabStripDrawsTheSelectedTabAndClosesByItsCloseButton) {
    const std::wstring paths[] = {folder.File(L"one.txt"), folder.File(L"two.txt")};
    for (const std::wstring &path : paths) {
        PutFile(path, "1");
        ASSERT_TRUE(OpenFile(0, path.c_str()));
    }
    DocumentTabs &tabs = Main().Tabs();
    ASSERT_EQ(tabs.Count(), 2);
    // Gives the strip room for both tabs at a known window size before the rectangles are asked
    // for.
    SetWindowPos(window, nullptr, 0, 0, 700, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT item{};
    ASSERT_TRUE(SendMessageW(tabs.Strip(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)));
    // The pixels looked at and the close button need some width; on a narrower tab the checks
    // below would say nothing about the drawing.
    ASSERT_GT(item.right - item.left, 40);

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap of
    // one pixel. The rectangle is in the strip's coordinates, so the bitmap must reach to its
    // right and bottom edges, with a little to spare.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, item.right + 8, item.bottom + 8);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Filled in as the system does for an owner-drawn tab, so the drawing can be called directly
    // and read back without the window being visible on screen.
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_TAB;
    draw.itemID = 1;
    draw.itemState = ODS_SELECTED;
    draw.hDC = dc;
    draw.rcItem = item;
    tabs.DrawItem(draw);
    const int inset = 4;
    // A COLORREF holds blue, green and red from the high byte down, so 0xD77800 is red 0, green
    // 0x78 and blue 0xD7.
    EXPECT_EQ(GetPixel(dc, item.left + inset, item.top), static_cast<COLORREF>(0xD77800)) << "accent bar";
    EXPECT_EQ(GetPixel(dc, item.left, item.bottom - 1), GetSysColor(COLOR_BTNFACE)) << "margin in strip colour";
    draw.itemID = 0;
    draw.itemState = 0;
    tabs.DrawItem(draw);
    EXPECT_EQ(GetPixel(dc, item.left + inset, item.top), static_cast<COLORREF>(0xE2E2E2)) << "inactive tab";
    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back in
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);

    RECT first{};
    ASSERT_TRUE(SendMessageW(tabs.Strip(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)));
    // Taken from the same function the program has for the button's place, at the window's DPI, so
    // the click lands on the button at other scalings too.
    const RECT close = CloseButtonRect(first, Main().Dpi());
    // Hits the button of tab 0 while tab 1 is active: the tab under the mouse closes, and the
    // second file stays on show.
    SendMessageW(tabs.Strip(), WM_LBUTTONUP, 0,
                 MAKELPARAM((close.left + close.right) / 2, (close.top + close.bottom) / 2));
    EXPECT_EQ(tabs.Count(), 1);
    EXPECT_EQ(CurrentDocument().path, paths[1]);
}

TEST_F(MainWindowTest, AFileChangedOnDiskIsReloadedWhenTheUserAgrees) {
    const std::wstring path = folder.File(L"watched.txt");
    PutFile(path, "one\ntwo\nthree\nfour\n");
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    // "one\n" and "two\n" take up positions 0 to 7, so "three" begins at 8 and 9 is after its "t".
    // The text added later comes after this place, so the caret can keep its position.
    Main().Edit().Call(ECM_GOTO_POS, 9); // inside "three"
    PutFile(path, "one\ntwo\nthree\nfour\nfive\n");
    ScriptedMessages messages;
    constexpr int WatchAsk = 1;
    Process().settings.SetNumber(Setting::FileWatchingMode, WatchAsk);

    messages.answers = {IDNO};
    // Sends the notification itself instead of waiting for the system to report the change, so the
    // test does not depend on timing.
    SendMessageW(window, APPM_FILE_CHANGED, 0, 0);
    EXPECT_EQ(Text(), "one\ntwo\nthree\nfour\n");
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].id, static_cast<UINT>(IDS_MSG_RELOAD_MODIFIED));

    // The answer No left the old text and the changed file as they were, so the same notification
    // can be sent again and has to ask again.
    messages.answers = {IDYES};
    SendMessageW(window, APPM_FILE_CHANGED, 0, 0);
    EXPECT_EQ(Text(), "one\ntwo\nthree\nfour\nfive\n");
    EXPECT_EQ(Main().Edit().Call(ECM_GET_CURRENT_POS), 9) << "the caret stays where it was";
    EXPECT_EQ(Main().Tabs().Count(), 1);
    EXPECT_FALSE(CurrentDocument().NeedsSave());

    // Reload mode takes an unchanged document's new text without asking.
    Process().settings.SetNumber(Setting::FileWatchingMode, 2);
    PutFile(path, "six\n");
    messages.asked.clear();
    SendMessageW(window, APPM_FILE_CHANGED, 0, 0);
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(Text(), "six\n");

    // A deleted file gives another question than a changed one, even in reload mode, since there
    // is no text to reload. After No the document keeps what it shows.
    DeleteFileW(path.c_str());
    messages.answers = {IDNO};
    SendMessageW(window, APPM_FILE_CHANGED, 0, 0);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].id, static_cast<UINT>(IDS_MSG_FILE_DELETED));
    EXPECT_EQ(Text(), "six\n");
}

TEST_F(MainWindowTest, SavingTheIniFromTheEditorAppliesItsSettings) {
    // This is the path the program itself keeps its settings in, which is what makes saving the
    // file different from saving some other text.
    PutFile(Process().iniPath, "[Settings]\r\nTabWidth=4\r\n");
    ASSERT_TRUE(OpenFile(0, Process().iniPath.c_str()));
    Main().Edit().Call(ECM_SELECT_ALL);
    // 7 differs from the 4 the file held before, so finding it in the settings shows that the
    // saved text was read and not the earlier one.
    const std::string text = "[Settings]\r\nTabWidth=7\r\n";
    Main().Edit().Call(ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>(text.c_str()));
    ASSERT_TRUE(SaveFile(SaveFlag::Always));
    EXPECT_EQ(Process().settings.Number(Setting::TabWidth), 7);
}

TEST_F(MainWindowTest, TransparentWhileInactiveFollowsActivation) {
    Process().settings.SetNumber(Setting::TransparentMode, TransparencyWhileInactive);
    // A window can be drawn with an opacity only while it has the layered style, so the style bit
    // tells whether transparency is on.
    const auto layered = [this] { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; };
    SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(layered());
    SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(layered());
    // With the mode off, losing activation must not make the window transparent; the sequence ends
    // inactive to show just that.
    Process().settings.SetNumber(Setting::TransparentMode, 0);
    SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(layered());
}

TEST_F(MainWindowTest, SaveSettingsNowWritesWhatDiffersOrSaysWhyNot) {
    ScriptedMessages messages;
    messages.answers = {IDOK, IDOK};
    // Differs from the default, so there is something to write.
    Process().settings.SetNumber(Setting::TabWidth, 3);
    SaveSettingsNow(window, false, false);
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].id, static_cast<UINT>(IDS_MSG_SETTINGS_SAVED));
    EXPECT_EQ(GetPrivateProfileIntW(L"Settings", L"TabWidth", 0, Process().iniPath.c_str()), 3);
    // The 7 is the default the call returns when the key is absent. Getting it back shows that the
    // key written to test the file was removed again.
    EXPECT_EQ(GetPrivateProfileIntW(L"Settings", L"WriteTest", 7, Process().iniPath.c_str()), 7)
        << "the write test leaves no trace";

    // Makes the writing fail in a way that needs no faulty file system, as the ini functions go to
    // the disk on their own.
    SetFileAttributesW(Process().iniPath.c_str(), FILE_ATTRIBUTE_READONLY);
    messages.asked.clear();
    SaveSettingsNow(window, false, false);
    // Put back before the ASSERT, which may leave the test: Windows refuses to delete a read-only
    // file, and the temporary folder could not be cleared.
    SetFileAttributesW(Process().iniPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(messages.asked.size(), 1u);
    // The write test or the preparation refuses the file, by the system's rules for read-only files.
    EXPECT_TRUE(messages.asked[0].id == IDS_MSG_ERROR_WRITING_INI || messages.asked[0].id == IDS_MSG_ERROR_CREATING_INI)
        << messages.asked[0].id;
    EXPECT_NE(messages.asked[0].flags & MessageWithSystemError, 0u);
}

TEST_F(MainWindowTest, AReadOnlyFileIsNotOverwrittenButOfferedAnotherName) {
    const std::wstring path = folder.File(L"locked.txt");
    PutFile(path, "locked\r\n");
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    EXPECT_FALSE(CurrentDocument().readOnlyMode);
    // Set after the file was opened, so the document does not count as read-only and takes the
    // typing. The save has to find the attribute by itself.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    Type("!");
    ScriptedMessages messages;
    messages.answers = {IDNO};
    EXPECT_FALSE(SaveFile(SaveFlag::Always));
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].id, static_cast<UINT>(IDS_MSG_READ_ONLY_SAVE_AS));

    const std::wstring other = folder.File(L"other.txt");
    // Needed for the second attempt: Yes at the question leads to the file dialog, which answers
    // with this path. The first attempt said No and did not get that far.
    dialogAnswer = other;
    messages.answers = {IDYES};
    ASSERT_TRUE(SaveFile(SaveFlag::Always));
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FileBytes(path), "locked\r\n");
    EXPECT_EQ(FileBytes(other), "locked\r\n!");
    // The document goes on under the new name, so the next save does not meet the read-only file
    // again.
    EXPECT_EQ(CurrentDocument().path, other);
    EXPECT_FALSE(CurrentDocument().NeedsSave());
}

// Walks through the choices in their order: a folder the caller gives, the configured default
// folder, the folder of the open file, and the start directory when none of these applies.
TEST_F(MainWindowTest, FileDialogsStartInTheFolderThatFits) {
    EXPECT_EQ(GetDialogInitialFolder(L"C:\\given"), L"C:\\given");
    // The list is shared by the process and outlives a test's window. A file left in it could
    // decide the folder for an untitled document, where the start directory is expected.
    ResetRecentFiles(); // the files the other tests opened
    EXPECT_EQ(GetDialogInitialFolder(nullptr), Process().startDirectory) << "untitled, nothing configured";
    Process().settings2.SetText(Setting2::DefaultDirectory, u"docs");
    EXPECT_EQ(GetDialogInitialFolder(nullptr), Process().moduleFolder + L"\\docs") << "relative to the program";
    Process().settings2.SetText(Setting2::DefaultDirectory, u"");
    const std::wstring path = folder.File(L"here.txt");
    PutFile(path, "x");
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    EXPECT_EQ(GetDialogInitialFolder(nullptr), folder.Path());
}

TEST_F(MainWindowTest, ChangingOnlyTheEncodingCountsAsAChange) {
    const std::wstring path = folder.File(L"enc.txt");
    PutFile(path, "abc");
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    // Changes the row but not the remembered original encoding, and the text stays untouched. The
    // difference between the two alone must make the save ask and write.
    CurrentDocument().encoding = EncodingRows::Utf16LeBom;
    ScriptedMessages messages;
    messages.answers = {IDYES};
    ASSERT_TRUE(SaveFile(SaveFlag::Prompt));
    // Two bytes of mark and three characters of two bytes make 8. The length is given because the
    // text holds zero bytes, and the literal is split because the "a" would otherwise be read as
    // one more digit of the escape \xFE.
    EXPECT_EQ(FileBytes(path), std::string("\xFF\xFE"
                                           "a\0b\0c\0",
                                           8));
    EXPECT_FALSE(CurrentDocument().NeedsSave());
}

TEST_F(MainWindowTest, AnEncodingChangeThatCannotConvertKeepsTextAndHistory) {
    EditView &view = Main().Edit();
    Type("keep me");
    // Makes sure there is a history at the start; without it the check after the refused change
    // would prove nothing.
    ASSERT_NE(view.Call(ECM_CAN_UNDO), 0);
    ScriptedMessages messages;
    // Yes agrees to the conversion, and OK closes the message that it cannot be done.
    messages.answers = {IDYES, IDOK};
    // A limit of one byte stands for a document above the conversion limit.
    const EncodingSwitchLimits limits = SetEncodingSwitchLimits({.conversion = 1});
    EXPECT_FALSE(ChangeEncoding(view, EncodingRows::Ansi, EncodingRows::Utf8, false, true));
    // The limits are shared by the process and would refuse the conversions of later tests.
    SetEncodingSwitchLimits(limits);
    EXPECT_EQ(Text(), "keep me");
    EXPECT_NE(view.Call(ECM_CAN_UNDO), 0) << "the undo history stays";
    ASSERT_EQ(messages.asked.size(), 2u);
    EXPECT_EQ(messages.asked[0].suppressKey, L"MsgConv1");
    EXPECT_EQ(messages.asked[1].id, static_cast<UINT>(IDS_MSG_SAVE_TOO_LARGE));

    // Declined at the question, the change ends there, so one answer is enough and no message
    // about the size follows.
    messages.answers = {IDNO};
    EXPECT_FALSE(ChangeEncoding(view, EncodingRows::Ansi, EncodingRows::Utf8, false, true));
    EXPECT_EQ(Text(), "keep me");
}

TEST_F(MainWindowTest, AnsiTextIsReEncodedWhenTheDocumentBecomesUtf8) {
    // What the bytes \xC4 and \x80 mean depends on the system's ANSI code page, and the expected
    // UTF-8 holds for 1252 alone.
    if (GetACP() != 1252)
        GTEST_SKIP() << "the sample is Windows-1252 text";
    EditView &view = Main().Edit();
    view.SetNewDocumentText("\xC4 and \x80", 1, 0, false);
    ASSERT_TRUE(ChangeEncoding(view, EncodingRows::Ansi, EncodingRows::Utf8, true, false));
    // In code page 1252 \xC4 is U+00C4, two bytes in UTF-8, and \x80 is the euro sign U+20AC,
    // three bytes. The way back must give the single bytes again. No answers are scripted, so a
    // question on the way would fail the test.
    EXPECT_EQ(Text(), "\xC3\x84 and \xE2\x82\xAC");
    ASSERT_TRUE(ChangeEncoding(view, EncodingRows::Utf8, EncodingRows::Ansi, true, false));
    EXPECT_EQ(Text(), "\xC4 and \x80");
    EXPECT_FALSE(ChangeEncoding(view, EncodingRows::Ansi, EncodingRows::Ansi, true, false)) << "nothing to change";
}

// File > Encoding on a file's document when the conversion cannot complete:
// memory runs out while the new text is made or placed, or the new text is
// longer than a document holds. The document stays as it was, under its name,
// and the user is told why; only a document that cannot even take its old
// text back becomes a new one of no file, so that no save writes the loss
// over the file.
TEST_F(MainWindowTest, AnEncodingChangeThatCannotCompleteLeavesTheDocumentAsItWas) {
    // What is left of the document after the command, from the new encoding taken to the file let
    // go. The checks at the end of the loop are chosen by it.
    enum class After {
        Switched,
        Kept,
        KeptWithoutHistory, // the document had to let its history go to take the new text
        Untitled,
    };
    struct Case {
        const char *what;
        bool edited;
        // Relative, because the length is known only once the document is loaded and edited: 0
        // lets the new text just fit, -1 makes the limit one byte too small.
        std::optional<int> room; // the document's limit less the new text's length; none: the default
        std::vector<EncodingSwitchStep> failing;
        After after;
        UINT message; // after the question; 0: none
    };
    using enum EncodingSwitchStep;
    // The failing steps come in the order the switch takes them, so each row gets one step further
    // than the one before it in what has already been changed. The row that fits exactly guards
    // the limit from the other side: the length itself is still allowed.
    const Case cases[] = {
        {"out of memory copying the text", true, {}, {CopyText}, After::Kept, IDS_MSG_ERROR_LOADING},
        {"out of memory converting it", true, {}, {Convert}, After::Kept, IDS_MSG_ERROR_LOADING},
        {"a new text longer than a document holds", true, -1, {}, After::Kept, IDS_MSG_SAVE_TOO_LARGE},
        {"a new text the document cannot take", true, {}, {HandOver}, After::KeptWithoutHistory, IDS_MSG_ERROR_LOADING},
        {"the same with no change to keep", false, {}, {HandOver}, After::KeptWithoutHistory, IDS_MSG_ERROR_LOADING},
        {"a new text exactly as long as a document holds", true, 0, {}, After::Switched, 0},
        {"nor the old text taken back", true, {}, {HandOver, Restore}, After::Untitled, IDS_MSG_ERROR_LOADING},
    };
    const std::string bytes = "plain text\r\nof a file\r\n";
    const std::wstring path = folder.File(L"switch.txt");
    PutFile(path, bytes);
    EditView &view = Main().Edit();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace, path.c_str()));
        ASSERT_EQ(CurrentDocument().encoding, EncodingRows::Utf8);
        if (c.edited)
            Type("more");
        // A selection with its anchor at 2 and caret at 5, neither at an end of the text, so that
        // a document put back with the caret at the start would be noticed.
        Ecm::SetSel(view, 2, 5);
        const std::string before = Text();
        const std::intptr_t codePage = view.Call(ECM_GET_CODE_PAGE);
        EncodingSwitchLimits limits;
        // The text is plain ASCII, so it is as long in ANSI as in UTF-8 and its present length is
        // also the new one's. The file's 23 bytes with "more" make 27; the limit is then 26 for a
        // room of -1 and 27 for 0.
        if (c.room)
            limits.document = before.size() + *c.room;
        // Called before each step of the switch; throwing here looks to the switch just like
        // running out of memory in that step. It refers to the current row, so it must be taken
        // out before the next.
        limits.beforeStep = [&c](EncodingSwitchStep step) {
            if (std::find(c.failing.begin(), c.failing.end(), step) != c.failing.end())
                throw std::bad_alloc();
        };
        const EncodingSwitchLimits previous = SetEncodingSwitchLimits(limits);
        ScriptedMessages messages{IDYES, IDOK};
        // The command has to deal with the failure itself, as nothing above a window procedure
        // could. Catching it here also makes sure the limits are put back before the checks.
        try {
            DispatchCommand(window, MAKEWPARAM(CMD_FILE_ENCODING_ANSI, 0), 0);
        } catch (const std::bad_alloc &) {
            ADD_FAILURE() << "the command let the failure out";
        }
        SetEncodingSwitchLimits(previous);

        const DocumentState &document = CurrentDocument();
        ASSERT_FALSE(messages.asked.empty());
        EXPECT_EQ(messages.asked[0].suppressKey, L"MsgConv1");
        // The question always comes first, and a message follows when the row expects one.
        // Comparing the whole list also catches a second message about the same failure.
        std::vector<UINT> expected{static_cast<UINT>(QuestionSwitchAnsi)};
        if (c.message != 0)
            expected.push_back(c.message);
        EXPECT_EQ(messages.AskedIds(), expected);
        // The size is asked first because the list may be shorter than expected, in which case the
        // check above has already failed and reading a second entry would go out of bounds.
        if (c.message == IDS_MSG_ERROR_LOADING && messages.asked.size() == 2) {
            EXPECT_NE(messages.asked[1].flags & MessageWithSystemError, 0u) << "with the system's text";
            EXPECT_NE(messages.asked[1].text.find(path), std::wstring::npos) << "naming the file";
        }
        EXPECT_EQ(FileBytes(path), bytes) << "the file is never touched";
        // With both texts lost, the document must have no path and nothing to save: an empty
        // document still bearing the file's name could be saved over it. The other checks compare
        // with the old text and do not apply.
        if (c.after == After::Untitled) {
            EXPECT_TRUE(document.path.empty()) << "no empty document stands for the file";
            EXPECT_EQ(Text(), "");
            EXPECT_FALSE(document.NeedsSave());
            continue;
        }
        EXPECT_EQ(document.path, path);
        EXPECT_EQ(Text(), before);
        if (c.after == After::Switched) {
            EXPECT_NE(view.Call(ECM_GET_CODE_PAGE), codePage);
            EXPECT_EQ(document.encoding, EncodingRows::Ansi);
            continue;
        }
        EXPECT_EQ(view.Call(ECM_GET_CODE_PAGE), codePage);
        EXPECT_EQ(document.encoding, EncodingRows::Utf8);
        EXPECT_EQ(document.NeedsSave(), c.edited);
        EXPECT_EQ(view.IsModified(), c.edited);
        // Undo is possible when there was an edit and the history survived. In the rows without
        // history, an edited document still has to count as modified although there is nothing
        // left to undo.
        EXPECT_EQ(view.Call(ECM_CAN_UNDO) != 0, c.edited && c.after == After::Kept);
        EXPECT_EQ(Ecm::GetAnchor(view), 2);
        EXPECT_EQ(Ecm::GetCurrentPos(view), 5);
        EXPECT_FALSE(Ecm::GetReadOnly(view));
        // Apart from the last typing, so that the two stay separate actions.
        Ecm::InsertText(view, 0, "!");
        view.Call(ECM_UNDO);
        // Where the history was let go, the restored text must not pass for the saved one: undoing
        // back to it has to show an edited document as modified and an unedited one as unmodified.
        EXPECT_EQ(view.IsModified(), c.edited) << "a change and its undo leave it as it was";
    }
}

// A new text the document cannot take whole leaves it empty, never holding a
// part of it: one longer than a document holds (refused before a piece is
// asked for), a hand-over that stops, or one that runs out of memory making
// a piece. A text it takes says so.
TEST_F(MainWindowTest, ANewTextTheDocumentCannotTakeWholeLeavesItEmpty) {
    struct Case {
        const char *what;
        // The length announced before the first piece. It can refuse a text at once, so the row
        // that is too long needs no text of that size.
        std::size_t length;
        int stopAtPiece; // 0: every piece is handed
        bool throws = false;
        bool whole = false;
    };
    const std::string piece = "a piece of the text\r\n";
    const Case cases[] = {
        {.what = "longer than a document holds",
         .length = static_cast<std::size_t>(Tessera::Internal::MaxTextLength) + 1,
         .stopAtPiece = 0},
        {.what = "a hand-over that stops", .length = 3 * piece.size(), .stopAtPiece = 2},
        {.what = "out of memory for a piece", .length = 3 * piece.size(), .stopAtPiece = 2, .throws = true},
        {.what = "taken whole", .length = 3 * piece.size(), .stopAtPiece = 0, .whole = true},
    };
    EditView &view = Main().Edit();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(view.SetNewDocumentText("the old text\r\n", 2, 0, false));
        // Old text to start from: an empty document afterwards then means that it was cleared, not
        // that nothing happened.
        int pieces = 0;
        const bool whole = view.SetNewDocumentText(
            c.length,
            [&](const EditView::TextPieceTaker &take) {
                // Counts a piece before handing it over. Stopping at 2 therefore counts two, with
                // the first already in the document, and this is the part that must not stay
                // there.
                for (int i = 1; i <= 3; i++) {
                    pieces++;
                    if (i == c.stopAtPiece && c.throws)
                        throw std::bad_alloc();
                    if (i == c.stopAtPiece || !take(piece))
                        return false;
                }
                return true;
            },
            4, 0, false);
        EXPECT_EQ(whole, c.whole);
        EXPECT_EQ(Text(), c.whole ? piece + piece + piece : "");
        // Zero for the text that is too long, since the function must not be called at all; 3
        // where nothing stops it; otherwise the piece at which it stopped, here 2.
        EXPECT_EQ(pieces, c.length > 3 * piece.size() ? 0 : c.stopAtPiece == 0 ? 3 : c.stopAtPiece);
        // An error status left in the view could make a later, sound call look as if it had
        // failed.
        EXPECT_EQ(view.Call(ECM_GET_STATUS), STATUS_OK);
        EXPECT_FALSE(view.IsModified());
    }
}

TEST_F(MainWindowTest, ACancelledEndOfSessionLeavesEverythingAsItWas) {
    // Removes a file that may already be there, so that its existence tells whether this test's
    // messages wrote it.
    DeleteFileW(Process().iniPath.c_str());
    // The wParam of WM_ENDSESSION says whether the session is really ending. FALSE comes when
    // another program has refused, and the program goes on running.
    SendMessageW(window, WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(GetFileAttributesW(Process().iniPath.c_str()), INVALID_FILE_ATTRIBUTES) << "no settings written";
    EXPECT_TRUE(IsWindow(window));
    SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_NE(GetFileAttributesW(Process().iniPath.c_str()), INVALID_FILE_ATTRIBUTES) << "the settings are saved";
}

TEST_F(MainWindowTest, TheStatusBarGroupsLargeCountsWithTheLocalesSeparator) {
    Chrome &chrome = TheChrome();
    // This fixture does not install the program's bars, so the test makes a status bar and lends
    // it to the shared chrome.
    chrome.statusBar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, L"", window, 0xFB00);
    ASSERT_NE(chrome.statusBar, nullptr);
    // 12344 line ends make 12345 lines, a count long enough to need one separator.
    Type(std::string(12344, '\n'));
    // Marks the figures as out of date; the update below then has to work them out for the typed
    // text.
    chrome.status.dirty = StatusDirty::AllText;
    UpdateStatusBar();

    wchar_t separator[4]{};
    // The result counts the terminating zero, so 1 or less means that there is no separator or the
    // call failed; the expected text then has a comma.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, 4) <= 1)
        separator[0] = L',';
    const std::wstring lineCount = std::wstring(L"12") + separator + L"345";
    std::wstring all;
    const auto parts = static_cast<int>(SendMessageW(chrome.statusBar, SB_GETPARTS, 0, 0));
    for (int part = 0; part < parts; ++part) {
        wchar_t text[256]{};
        // The message that fetches the text takes no buffer size, so the length in the low word is
        // checked first. A part too long for the buffer is left empty.
        if (LOWORD(SendMessageW(chrome.statusBar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0)) < 256)
            SendMessageW(chrome.statusBar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
        all += text;
        all += L'|';
    }
    DestroyWindow(chrome.statusBar);
    // The chrome outlives the test, and a handle to a destroyed window must not stay in it for the
    // next.
    chrome.statusBar = nullptr;
    EXPECT_NE(all.find(lineCount), std::wstring::npos) << std::string(all.begin(), all.end());
}

// The main window as the program makes it: bars, notifications and the
// reactions to document changes installed before the window is created.
class ProgramWindowTest : public MainWindowTest {
protected:
    // The hooks are copied before the interface is installed, as that changes them, and the
    // installation precedes the base's SetUp, which creates the window. The interface counts as
    // ready once that has succeeded in making a window and document.
    void SetUp() override {
        windowHooks = Main().Hooks();
        fileHooks = FileHooks();
        InstallUserInterface(Main());
        MainWindowTest::SetUp();
        Process().uiReady = true;
    }
    // Works backwards: the interface is no longer ready, then the base closes the window, and the
    // hooks are put back last, when no window is left to use them. The bar went with its parent
    // window, so just its handle is cleared.
    void TearDown() override {
        Process().uiReady = false;
        MainWindowTest::TearDown();
        TheChrome().statusBar = nullptr;
        Main().Hooks() = windowHooks;
        FileHooks() = fileHooks;
    }
    // Joins the texts of the parts, each followed by a bar, so that a search cannot match across
    // two of them. Each character is narrowed on its own, which suits the ASCII texts looked for
    // here.
    static std::string StatusText() {
        HWND bar = TheChrome().statusBar;
        std::wstring all;
        const auto parts = static_cast<int>(SendMessageW(bar, SB_GETPARTS, 0, 0));
        for (int part = 0; part < parts; ++part) {
            wchar_t text[256]{};
            if (LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0)) < 256)
                SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
            all += text;
            all += L'|';
        }
        return std::string(all.begin(), all.end());
    }

    // The hooks as they were before the interface was installed; other suites in the process
    // expect to find them so.
    MainWindowHooks windowHooks;
    DocumentFileHooks fileHooks;
};

TEST_F(ProgramWindowTest, ANewDocumentShowsItsOwnFiguresOnTheStatusBar) {
    ASSERT_NE(TheChrome().statusBar, nullptr);
    const std::wstring path = folder.File(L"five.txt");
    // Five line ends make 6 lines, and the bytes add up to 4 + 4 + 6 + 5 + 14 = 33: the two
    // figures that must be gone once the new document is shown.
    PutFile(path, "one\ntwo\nthree\nfour\nfive and more\n");
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    const std::string opened = StatusText();
    ASSERT_NE(opened.find("/ 6 "), std::string::npos) << opened;

    ASSERT_TRUE(OpenFile(OpenFlag::NewDocument, nullptr));
    const std::string fresh = StatusText();
    EXPECT_NE(fresh.find("Ln 1 / 1 "), std::string::npos) << fresh;
    EXPECT_EQ(fresh.find("/ 6 "), std::string::npos) << "no figure of the previous document: " << fresh;
    EXPECT_EQ(fresh.find("33 "), std::string::npos) << "nor its size: " << fresh;
}

// While the settings are written the status bar's simple part says so and
// the edit view shows the busy cursor; afterwards the parts and the normal
// cursor are back. The scheme styles' save, the last write, looks.
TEST_F(ProgramWindowTest, SavingTheSettingsShowsItsTextInTheStatusBarWhileWriting) {
    // The text shown while saving is a string resource of the program, so the test needs the
    // program's file and is skipped without it.
    const Testing::ProgramResources resources;
    if (!resources.Loaded())
        GTEST_SKIP() << "Korvelin.exe is not beside the tests";
    struct Seen {
        bool simple = false;
        std::wstring text;
        std::intptr_t cursor = 0;
    };
    // Static because the saver is connected as a plain function, and a lambda that captures
    // something could not be passed as one.
    static Seen seen;
    ConnectSchemeSettingsSaver([] {
        HWND bar = TheChrome().statusBar;
        seen.simple = SendMessageW(bar, SB_ISSIMPLE, 0, 0) != FALSE;
        // In simple mode every part's index reads the simple part's text.
        wchar_t text[256]{};
        if (LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0)) < 256)
            SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        seen.text = text;
        seen.cursor = TheMainWindow().Edit().Call(ECM_GET_CURSOR);
    });
    for (const bool stylesOnly : {false, true}) {
        SCOPED_TRACE(stylesOnly ? "styles only" : "all settings");
        // Cleared for each round; otherwise the second could pass on what the first one saw.
        seen = Seen();
        // No answers are scripted, so a message box here would fail the test: with true as the
        // last argument the save has to stay silent.
        EXPECT_EQ(SaveSettingsNow(window, stylesOnly, true), 1);
        EXPECT_TRUE(seen.simple);
        EXPECT_EQ(seen.text, L"Saving settings...");
        EXPECT_EQ(seen.cursor, static_cast<std::intptr_t>(ECCURSOR_WAIT));
        EXPECT_EQ(SendMessageW(TheChrome().statusBar, SB_ISSIMPLE, 0, 0), FALSE);
        EXPECT_EQ(Main().Edit().Call(ECM_GET_CURSOR), static_cast<std::intptr_t>(ECCURSOR_NORMAL));
    }
    // The saver is shared by the process; left connected, the test's own would take the place of
    // the real one in later saves.
    ConnectSchemeSettingsSaver(&SaveWindowSchemeSettings);
}

TEST_F(ProgramWindowTest, ZoomGrowsTheFoldMarginWithTheLineNumbers) {
    EditView &view = Main().Edit();
    constexpr int LineNumberMargin = 0;
    constexpr int FoldMargin = 2;
    const std::intptr_t numbers = view.Call(ECM_GET_MARGIN_WIDTH, LineNumberMargin);
    const std::intptr_t fold = view.Call(ECM_GET_MARGIN_WIDTH, FoldMargin);
    ASSERT_GT(fold, 0) << "code folding is shown by default";
    // The same number of steps goes in and out, so the zoom ends where it began and the margin can
    // be compared with its first width exactly.
    for (int step = 0; step < 4; ++step)
        view.Call(ECM_ZOOM_IN);
    EXPECT_GT(view.Call(ECM_GET_MARGIN_WIDTH, LineNumberMargin), numbers);
    EXPECT_GT(view.Call(ECM_GET_MARGIN_WIDTH, FoldMargin), fold);
    for (int step = 0; step < 4; ++step)
        view.Call(ECM_ZOOM_OUT);
    EXPECT_EQ(view.Call(ECM_GET_MARGIN_WIDTH, FoldMargin), fold) << "and back";
}

// Switching tabs kept the previous tab's scheme: its styles in the view and
// the scheme every dialog and command reads. Each tab brings its own back,
// also when the tab before it is closed.
TEST_F(ProgramWindowTest, EachTabThatBecomesActiveBringsItsOwnScheme) {
    using Look = std::vector<std::intptr_t>;
    EditView &view = Main().Edit();
    // A scheme's look as 96 numbers, three for each of 32 styles, which can be compared at once.
    const auto look = [&view] {
        Look colours;
        for (std::uintptr_t style = 0; style < 32; ++style) {
            colours.push_back(view.Call(ECM_STYLE_GET_FORE, style));
            colours.push_back(view.Call(ECM_STYLE_GET_BACK, style));
            colours.push_back(view.Call(ECM_STYLE_GET_BOLD, style));
        }
        return colours;
    };
    struct Opened {
        const wchar_t *name;
        const char *text;
        Look look{};
        const Schemes::SchemeRecord *scheme = nullptr;
    };
    Opened files[] = {
        {.name = L"s.py", .text = "def f():\n    return 1\n"},
        {.name = L"s.css", .text = "a { color: red; }\n"},
        {.name = L"s.h", .text = "int main(void); /* c */\n"},
    };
    for (Opened &file : files) {
        const std::wstring path = folder.File(file.name);
        PutFile(path, file.text);
        ASSERT_TRUE(OpenFile(0, path.c_str()));
        // Taken right after the file was opened, when its scheme has just been applied; this is
        // what a later switch to the tab has to bring back.
        file.look = look();
        file.scheme = TheSchemeEngine().current;
        ASSERT_NE(file.scheme, nullptr);
    }
    DocumentTabs &tabs = Main().Tabs();
    ASSERT_EQ(tabs.Count(), 3);
    // If the files looked alike, a view that kept the previous tab's styles would pass unnoticed.
    ASSERT_NE(files[0].look, files[2].look);
    ASSERT_NE(files[0].scheme, files[1].scheme);
    const auto shows = [&](int index, const char *when) {
        const Opened &file = files[index];
        EXPECT_EQ(tabs.Active(), index) << when;
        // Compared inside EXPECT_TRUE so that a failure names the tab instead of printing two
        // lists of 96 numbers.
        EXPECT_TRUE(look() == file.look) << when << ": the styles of tab " << index;
        EXPECT_EQ(TheSchemeEngine().current, file.scheme) << when << ": the scheme dialogs read, tab " << index;
        EXPECT_EQ(CurrentDocument().scheme, file.scheme) << when;
    };
    // Tab 2 is active at the start, so this order goes through each of the six possible switches
    // between three tabs once: 2 to 0, 0 to 2, 2 to 1, 1 to 0, 0 to 1 and 1 to 2.
    for (const int index : {0, 2, 1, 0, 1, 2}) {
        tabs.SwitchTo(index);
        shows(index, "after a switch");
    }
    // A new untitled tab with text beside the last one, closed without saving.
    ASSERT_TRUE(OpenFile(OpenFlag::NewDocument, nullptr));
    ASSERT_EQ(tabs.Count(), 4);
    Type("scratch");
    ScriptedMessages messages{IDNO};
    // Closes the untitled tab, the last of four, so tab 2 becomes active by way of a close and not
    // a switch, and must bring its scheme along all the same.
    ASSERT_TRUE(tabs.CloseActive());
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_SAVE_CHANGES});
    shows(2, "after closing the tab beside it");
}

// An empty file takes the line end its scheme gives a fresh document (LF for
// a shell script, CR+LF for a batch file, else the "DefaultEOLMode" setting's):
// the view, the document's state and the status bar hold the same, so that
// Enter, whichever line end it types, indents the new line once.
TEST_F(ProgramWindowTest, AnEmptyFileHasOneLineEndAndEnterIndentsInIt) {
    // The rows for scripts set a default that differs from the scheme's line end, so that a scheme
    // giving way to the setting would show. The text files have none of their own and follow the
    // setting through its three values.
    struct Case {
        const wchar_t *name;
        int defaultEolSetting; // 0 CR+LF, 1 LF, 2 CR
        EolMode expected;
    } const cases[] = {
        {L"l.sh", 0, EolMode::Lf},    {L"m.sh", 2, EolMode::Lf},  {L"l.bat", 1, EolMode::CrLf},
        {L"l.txt", 0, EolMode::CrLf}, {L"m.txt", 1, EolMode::Lf}, {L"n.txt", 2, EolMode::Cr},
    };
    // Indexed by the EolMode value, whose order is CR+LF, CR, LF. The setting counts differently,
    // with 1 for LF and 2 for CR, so its number must not be used as an index here.
    constexpr const char *LineEnds[] = {"\r\n", "\r", "\n"};
    constexpr const char *Names[] = {"CR+LF", "CR", "LF"};
    EditView &view = Main().Edit();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)) + ", setting " + std::to_string(c.defaultEolSetting));
        Process().settings.SetNumber(Setting::DefaultEOLMode, c.defaultEolSetting);
        const std::wstring path = folder.File(c.name);
        PutFile(path, "");
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace, path.c_str()));
        const auto mode = static_cast<std::size_t>(c.expected);
        EXPECT_EQ(view.Call(ECM_GET_EOL_MODE), static_cast<std::intptr_t>(c.expected));
        EXPECT_EQ(CurrentDocument().eolMode, c.expected);
        EXPECT_NE(StatusText().find(std::string("|") + Names[mode] + "|"), std::string::npos) << StatusText();
        // Two blanks before the "a" are the indent the new line should repeat. The comparison
        // below then shows both the line end typed and that the indent came once, not twice.
        view.Call(ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>("  a"));
        view.Call(ECM_NEW_LINE);
        EXPECT_EQ(Text(), std::string("  a") + LineEnds[mode] + "  ");
        // Leaves the document unmodified, so that the next round can replace it in place.
        view.Call(ECM_SET_SAVE_POINT);
    }
}

// Needs no window, hence no fixture. The last name must be refused as a whole: cut to the length a
// LOGFONT holds, it would be another name than the one asked for.
TEST(InstalledFonts, AFamilyCountsOnlyWhenTheMachineHasIt) {
    struct Case {
        std::u16string_view face;
        bool installed;
    };
    // DejaVu Sans Mono comes with the test machines' font set.
    const Case cases[] = {
        {u"DejaVu Sans Mono", true},
        {u"No Such Family Korvelin", false},
        {u"", false},
        {u"A face name longer than the thirty-one characters a LOGFONT holds", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FontFamilyExists(c.face), c.installed) << std::string(c.face.begin(), c.face.end());
}

TEST_F(ProgramWindowTest, CodeIsDrawnInAFontOfEqualWidths) {
    const Schemes::StyleFonts &fonts = TheSchemeEngine().fonts;
    EXPECT_EQ(fonts.builtinCodeFont, u"DejaVu Sans Mono");
    EXPECT_FALSE(fonts.builtinTextFont.empty());
    // The check is a function the interface connects; without it the scheme engine could not tell
    // which fonts the machine has.
    ASSERT_TRUE(fonts.isInstalled);
    // The file is not created: the scheme is chosen here from the name alone.
    ApplySchemeForFile(folder.File(L"code.cpp"));
    constexpr int CppComment = 1;
    EditView &view = Main().Edit();
    const auto width = [&view](const char *text) {
        return view.Call(ECM_TEXT_WIDTH, CppComment, reinterpret_cast<std::intptr_t>(text));
    };
    // The narrowest and the widest letters come out equally wide only in a font of fixed width.
    // The check after it rules out that both are zero because nothing was measured.
    EXPECT_EQ(width("iiii"), width("WWWW"));
    EXPECT_GT(width("iiii"), 0);
}

} // namespace
} // namespace Korvelin::App
