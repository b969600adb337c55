// File watching and autosave in the program's main window: real changes made
// to files from outside (Wine passes the folder notifications on from the
// host), the periodic and end-of-session copies, and failures injected into
// the writer they go through.
#include "win32app/support/FaultyFileSystem.h"
#include "win32app/support/HostFileProgram.h"
#include "win32app/support/MessageLoop.h"
#include "win32app/support/PassingFileSystem.h"
#include "win32app/support/SafetyCopies.h"
#include "win32app/support/ScriptedMessages.h"
#include "win32app/support/TempFolder.h"

#include "support/EventWaitBound.h"

#include "app/core/files/FileWatchState.h"
#include "app/core/files/SaveDecisions.h"
#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/DialogThemeHook.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/AutoSave.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/FileWatching.h"
#include "app/win32/files/saving/BackupCopies.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/tabs/DocumentTabs.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "base/handles/FileHandle.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using Testing::CopiesInTemporaryFolder;
using Testing::FaultyFileSystem;
using Testing::FileBytes;
using Testing::FileStep;
using Testing::HostFileProgram;
using Testing::PassingFileSystem;
using Testing::PutFile;
using Testing::ScriptedMessages;
using Testing::TempFolder;
using Testing::TemporaryFolder;

constexpr wchar_t WatchTestClassName[] = L"KorvelinWatchTestMain";
constexpr int CheckInterval = 40;
constexpr int QuietTime = 300;

// The longest any awaited reaction may take: a bound that fails the test, not a time it waits for.
constexpr DWORD FailureBound = Korvelin::Testing::EventWaitBoundMilliseconds;

// Ticks of thread timers dispatched by the loop below. The watch's check runs
// on one (the only other is a single tick after each open), so counting them
// tells that the watch has looked, where a fixed time would only hope so.
int threadTimerTicks = 0;

// The message loop, counting the thread timers' ticks.
bool PumpUntil(const std::function<bool()> &done, DWORD milliseconds) {
    return Testing::PumpUntil(done, milliseconds, [](const MSG &message) {
        if (message.message == WM_TIMER && message.hwnd == nullptr)
            threadTimerTicks++;
    });
}

// Lets the watch act on what it has seen: pumps until `milliseconds` have
// passed, then until its timer has ticked twice more (it reports at a tick).
// The time is for a change it would report only after its quiet time: that
// wait is its behaviour, not a guess at how long it takes. False when the
// timer stopped ticking.
bool LetTheWatchTick(DWORD milliseconds = 0) {
    const DWORD start = GetTickCount();
    int until = threadTimerTicks + 2;
    return PumpUntil(
        [&] {
            if (GetTickCount() - start <= milliseconds) {
                until = threadTimerTicks + 2;
                return false;
            }
            return threadTimerTicks >= until;
        },
        milliseconds + FailureBound);
}

// A change notification of the test's own on a folder: signalled once a
// change made there has reached this process, as the watch's own one is then.
class FolderChanges {
public:
    explicit FolderChanges(const std::wstring &folder) {
        const HANDLE made = FindFirstChangeNotificationW(folder.c_str(), FALSE,
                                                         FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_FILE_NAME |
                                                             FILE_NOTIFY_CHANGE_SIZE);
        if (made != INVALID_HANDLE_VALUE)
            notification.Reset(made);
    }
    // Pumps until a change made since the last call (or the start) has come in.
    bool Arrived() {
        if (!notification)
            return false;
        const bool arrived =
            PumpUntil([&] { return WaitForSingleObject(notification.Get(), 0) == WAIT_OBJECT_0; }, FailureBound);
        FindNextChangeNotification(notification.Get());
        return arrived;
    }

private:
    Tessera::Win32::ChangeNotificationHandle notification;
};

// Waits until the clock reads a later millisecond, so that a copy made next
// gets a stamp other than the last one's.
void WaitForTheNextMillisecond() {
    const auto milliseconds = [] {
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        return ((ULONGLONG{now.dwHighDateTime} << 32) | now.dwLowDateTime) / 10'000;
    };
    const ULONGLONG start = milliseconds();
    ASSERT_TRUE(PumpUntil([&] { return milliseconds() > start; }, FailureBound)) << "the clock stood still";
}

std::string Narrow(const std::wstring &text) {
    return std::string(text.begin(), text.end());
}

void PumpFor(DWORD milliseconds) {
    PumpUntil(nullptr, milliseconds);
}

// A write by another program: a new file time even where the clock is coarse.
void WriteOutside(const std::wstring &path, const std::string &bytes, bool append = false) {
    const HANDLE file =
        CreateFileW(path.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    static ULONGLONG bump = 0;
    ULARGE_INTEGER later{};
    later.LowPart = now.dwLowDateTime;
    later.HighPart = now.dwHighDateTime;
    later.QuadPart += ++bump * 10'000'000ULL; // a second further each time
    now.dwLowDateTime = later.LowPart;
    now.dwHighDateTime = later.HighPart;
    SetFileTime(file, nullptr, nullptr, &now);
    CloseHandle(file);
}

// Another program that writes the file as soon as the program's next read or
// write of a file has ended (its progress text goes), before the program goes
// on with the open, reload or save.
class WriteAfterTheNextReadOrWrite {
public:
    WriteAfterTheNextReadOrWrite(std::wstring path_, std::string bytes_)
        : path(std::move(path_)), bytes(std::move(bytes_)), previous(FileHooks().progress) {
        FileHooks().progress = [this](const std::wstring &text) {
            if (text.empty() && std::exchange(armed, false))
                WriteOutside(path, bytes);
            if (previous)
                previous(text);
        };
    }
    ~WriteAfterTheNextReadOrWrite() { FileHooks().progress = previous; }
    WriteAfterTheNextReadOrWrite(const WriteAfterTheNextReadOrWrite &) = delete;
    WriteAfterTheNextReadOrWrite &operator=(const WriteAfterTheNextReadOrWrite &) = delete;

    void Arm() { armed = true; }
    // The other program wrote since it was armed.
    bool Wrote() const { return !armed; }

private:
    std::wstring path;
    std::string bytes;
    std::function<void(const std::wstring &text)> previous;
    bool armed = false;
};

// Names in the folder that are copies of the named file (its name and a stamp).
std::vector<std::wstring> CopiesOf(const TempFolder &folder, const std::wstring &name) {
    std::vector<std::wstring> copies;
    for (const std::wstring &found : folder.Names())
        if (found.size() > name.size() + 1 && found.starts_with(name + L" "))
            copies.push_back(found);
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Counts the writes the copies make and their largest size.
class CountingFileSystem final : public PassingFileSystem {
public:
    bool Write(HANDLE file, const void *bytes, DWORD count, std::uint64_t at) override {
        largestWrite = std::max(largestWrite, count);
        writes++;
        return PassingFileSystem::Write(file, bytes, count, at);
    }

    DWORD largestWrite = 0;
    int writes = 0;
};

class FileWatchingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, WatchTestClassName);
    }

    void SetUp() override {
        AppProcess &process = Process();
        process.iniPath = folder.File(L"Korvelin.ini");
        process.settings = SettingsValues();
        process.settings2.SetNumber(Setting2::FileCheckInterval, CheckInterval);
        process.settings2.SetNumber(Setting2::AutoReloadTimeout, QuietTime);
        // The tests tick the autosave timer themselves.
        process.settings.SetNumber(Setting::AutoSavePeriod, 600'000);
        windowHooks = TheMainWindow().Hooks();
        fileHooks = FileHooks();
        InstallUserInterface(TheMainWindow());
        const auto opened = FileHooks().opened;
        FileHooks().opened = [this, opened](const FileIOStatus &status) {
            opens++;
            if (opened)
                opened(status);
        };
        window = TheMainWindow().Create(process.resourceInstance, WatchTestClassName, RECT{0, 0, 640, 480});
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        process.uiReady = true;
    }

    void TearDown() override {
        SetAutoSaveFileSystem(nullptr);
        if (IsWindow(window)) {
            Edit().Call(ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            CurrentDocument().originalEncoding = CurrentDocument().encoding;
            DestroyWindow(window);
        }
        Process().uiReady = false;
        TheChrome().statusBar = nullptr;
        TheMainWindow().Hooks() = windowHooks;
        FileHooks() = fileHooks;
        Process().settings2.SetNumber(Setting2::FileCheckInterval, 1000);
        Process().settings2.SetNumber(Setting2::AutoReloadTimeout, 1000);
        PumpFor(0);
    }

    static EditView &Edit() { return TheMainWindow().Edit(); }
    static void Type(const std::string &text) {
        Edit().Call(ECM_DOCUMENT_END);
        Edit().Call(ECM_INSERT_TEXT_AT_CARET, text.size(), reinterpret_cast<std::intptr_t>(text.c_str()));
    }
    std::wstring Opened(const std::wstring &name, const std::string &content) {
        const std::wstring path = folder.File(name);
        PutFile(path, content);
        EXPECT_TRUE(OpenFile(0, path.c_str()));
        opens = 0;
        return path;
    }
    static void Watching(int mode, int options = 0) {
        Process().settings.SetNumber(Setting::FileWatchingMode, mode);
        Process().settings.SetNumber(Setting::FileWatchingOption, options);
    }
    void AutoSaveTick() const { SendMessageW(window, WM_TIMER, TIMER_AUTOSAVE, 0); }

    TempFolder folder;
    HWND window = nullptr;
    int opens = 0;
    MainWindowHooks windowHooks;
    DocumentFileHooks fileHooks;
};

TEST_F(FileWatchingTest, AskingModeAsksAtEachOutsideChange) {
    Watching(1);
    const std::wstring path = Opened(L"ask.txt", "one\r\n");
    ASSERT_TRUE(FileWatchingActive());
    ScriptedMessages messages{IDNO, IDYES};
    WriteOutside(path, "two\r\n");
    ASSERT_TRUE(PumpUntil([&] { return !messages.asked.empty(); }, FailureBound)) << "the change was never reported";
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_RELOAD_MODIFIED});
    EXPECT_EQ(Edit().Text(), "one\r\n") << "No keeps the document";
    EXPECT_TRUE(FileWatchingActive()) << "watched again after the answer";

    WriteOutside(path, "three\r\n");
    ASSERT_TRUE(PumpUntil([&] { return messages.asked.size() == 2; }, FailureBound));
    EXPECT_EQ(Edit().Text(), "three\r\n");
    EXPECT_EQ(opens, 1);
}

TEST_F(FileWatchingTest, ReloadModeWaitsForTheQuietTimeAndReloadsOnce) {
    Watching(2);
    const std::wstring path = Opened(L"reload.txt", "start\r\n");
    ScriptedMessages messages; // nothing may be asked
    FolderChanges changes(folder.Path());
    WriteOutside(path, "first\r\n");
    ASSERT_TRUE(changes.Arrived());
    ASSERT_TRUE(LetTheWatchTick()) << "the watch has seen the first write, and waits";
    // No message is pumped between these: both come within the quiet time.
    WriteOutside(path, "second\r\n");
    WriteOutside(path, "third\r\n");
    ASSERT_TRUE(PumpUntil([&] { return opens > 0; }, FailureBound));
    ASSERT_TRUE(LetTheWatchTick(QuietTime));
    EXPECT_EQ(opens, 1) << "several writes within the quiet time give one reload";
    EXPECT_EQ(Edit().Text(), "third\r\n");
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_TRUE(FileWatchingActive());
}

TEST_F(FileWatchingTest, NothingIsReportedForOtherFilesOrWithoutAMode) {
    Watching(1);
    Opened(L"mine.txt", "mine\r\n");
    ScriptedMessages messages;
    FolderChanges changes(folder.Path());
    WriteOutside(folder.File(L"other.txt"), "other\r\n");
    ASSERT_TRUE(changes.Arrived());
    ASSERT_TRUE(LetTheWatchTick());
    EXPECT_TRUE(messages.asked.empty()) << "another file of the folder changed";
    EXPECT_TRUE(FileWatchingActive());

    Watching(0);
    const std::wstring path = Opened(L"unwatched.txt", "plain\r\n");
    EXPECT_FALSE(FileWatchingActive());
    FolderChanges unwatchedChanges(folder.Path());
    WriteOutside(path, "changed\r\n");
    ASSERT_TRUE(unwatchedChanges.Arrived());
    // No watch runs whose ticks could be waited for: the time one would take to report is let pass.
    PumpFor(QuietTime + 10 * CheckInterval);
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(Edit().Text(), "plain\r\n");
}

TEST_F(FileWatchingTest, ADeletedFileAsksWhetherToSave) {
    Watching(2);
    const std::wstring path = Opened(L"gone.txt", "kept text\r\n");
    ScriptedMessages messages{IDNO, IDCANCEL};
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    ASSERT_TRUE(PumpUntil([&] { return !messages.asked.empty(); }, FailureBound));
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_FILE_DELETED});
    EXPECT_EQ(Edit().Text(), "kept text\r\n");
    EXPECT_TRUE(FileWatchingActive()) << "No watches again";

    PutFile(path, "back\r\n");
    ASSERT_TRUE(PumpUntil([&] { return opens > 0; }, FailureBound)) << "the re-created file reloads";
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    ASSERT_TRUE(PumpUntil([&] { return messages.asked.size() == 2; }, FailureBound));
    EXPECT_FALSE(FileWatchingActive()) << "Cancel stops watching";
}

TEST_F(FileWatchingTest, AGrowingLogStaysFollowedAtItsEnd) {
    for (const int options : {FileWatchOption::ContinuousFile | FileWatchOption::FollowEnd, 0}) {
        SCOPED_TRACE(options);
        Watching(2, options);
        std::string log;
        for (int i = 0; i < 200; ++i)
            log += "entry " + std::to_string(i) + "\r\n";
        const std::wstring path = Opened(L"app" + std::to_wstring(options) + L".log", log);
        Edit().Call(ECM_DOCUMENT_END);
        for (int round = 0; round < 2; ++round) {
            const int before = opens;
            WriteOutside(path, "appended " + std::to_string(round) + "\r\n", true);
            ASSERT_TRUE(PumpUntil([&] { return opens > before; }, FailureBound));
            const std::intptr_t length = Edit().Length();
            EXPECT_EQ(Edit().Call(ECM_GET_CURRENT_POS), length) << "round " << round;
            EXPECT_TRUE(Edit().Text().ends_with("appended " + std::to_string(round) + "\r\n"));
        }
    }
}

// Update File Time gives the file the current time (a missing file is made
// anew, empty): the program's own change, not one from outside to report.
TEST_F(FileWatchingTest, UpdateFileTimeIsNotTakenForAnOutsideChange) {
    Watching(1);
    const std::wstring path = folder.File(L"touched.txt");
    PutFile(path, "text\r\n");
    constexpr FILETIME longAgo{.dwLowDateTime = 0, .dwHighDateTime = 0x01D00000}; // a day in 2014
    {
        const Tessera::Win32::FileHandle file(
            CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        SetFileTime(file.Get(), nullptr, nullptr, &longAgo);
    }
    ASSERT_TRUE(OpenFile(0, path.c_str()));
    ASSERT_TRUE(FileWatchingActive());
    ScriptedMessages messages;
    FolderChanges changes(folder.Path());

    DispatchCommand(window, MAKEWPARAM(CMD_FILE_UPDATE_FILE_TIME, 0), 0);
    ASSERT_TRUE(changes.Arrived());
    ASSERT_TRUE(LetTheWatchTick());
    EXPECT_TRUE(messages.asked.empty());
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data));
    EXPECT_GT(CompareFileTime(&data.ftLastWriteTime, &longAgo), 0);

    Watching(0);
    SetFileWatching(false);
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    DispatchCommand(window, MAKEWPARAM(CMD_FILE_UPDATE_FILE_TIME, 0), 0);
    EXPECT_EQ(FileBytes(path), "");
    EXPECT_EQ(Edit().Text(), "text\r\n");
    EXPECT_TRUE(messages.asked.empty());
}

// A Yes to "reload?" over unsaved changes used to throw those changes away.
// An outside change to the file of an inactive tab was never noticed (and a
// save in that tab overwrote it): each tab's file is looked at when its tab
// becomes active, as the active document's file is.
TEST_F(FileWatchingTest, AChangeMadeWhileItsTabWasInactiveIsFoundWhenItIsShown) {
    struct Case {
        const char *what;
        int mode;
        bool edited;
        std::vector<UINT> asked;
        std::string text;
    };
    const Case cases[] = {
        {"reloading, unedited: reloaded without a question", 2, false, {}, "theirs\r\n"},
        {"reloading, edited: asked, No keeps the edit", 2, true, {IDS_MSG_RELOAD_MODIFIED}, "mine\r\nedit"},
        {"asking: asked, No keeps the text", 1, false, {IDS_MSG_RELOAD_MODIFIED}, "mine\r\n"},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Watching(c.mode);
        const std::wstring number = std::to_wstring(++round);
        const std::wstring path = Opened(L"first" + number + L".txt", "mine\r\n");
        Opened(L"second" + number + L".txt", "the second file\r\n");
        DocumentTabs &tabs = TheMainWindow().Tabs();
        const int first = tabs.Active() - 1;
        if (c.edited) {
            tabs.SwitchTo(first);
            Type("edit");
            tabs.SwitchTo(first + 1);
        }
        ASSERT_TRUE(LetTheWatchTick(QuietTime)) << "the switches' looks at the files are over";
        ScriptedMessages messages{IDNO};
        FolderChanges changes(folder.Path());
        WriteOutside(path, "theirs\r\n");
        ASSERT_TRUE(changes.Arrived());
        ASSERT_TRUE(LetTheWatchTick(QuietTime));
        EXPECT_TRUE(messages.asked.empty()) << "the active tab's file is unchanged";
        tabs.SwitchTo(first);
        ASSERT_TRUE(PumpUntil([&] { return opens > 0 || !messages.asked.empty(); }, FailureBound))
            << "the change was never found";
        ASSERT_TRUE(LetTheWatchTick(QuietTime)) << "nothing more comes of it";
        EXPECT_EQ(messages.AskedIds(), c.asked);
        EXPECT_EQ(Edit().Text(), c.text);
        EXPECT_EQ(opens, c.asked.empty() ? 1 : 0);
        EXPECT_TRUE(FileWatchingActive());
        Edit().Call(ECM_SET_SAVE_POINT);
        opens = 0;
    }
}

// After a tab switch the file of the tab shown was compared with the state of
// the file watched before: any change in the folder asked a false "reload?"
// (and Yes threw the edits away).
TEST_F(FileWatchingTest, AnotherFileChangingAfterATabSwitchAsksNothing) {
    Watching(2);
    Opened(L"first.txt", "short\r\n");
    Opened(L"second.txt", "a longer second file\r\n");
    DocumentTabs &tabs = TheMainWindow().Tabs();
    tabs.SwitchTo(0);
    Type("typed");
    ASSERT_TRUE(LetTheWatchTick(QuietTime)) << "the switch's look at the file is over";
    ScriptedMessages messages{IDYES};
    FolderChanges changes(folder.Path());
    WriteOutside(folder.File(L"other.txt"), "x\r\n");
    ASSERT_TRUE(changes.Arrived());
    ASSERT_TRUE(LetTheWatchTick(QuietTime));
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(Edit().Text(), "short\r\ntyped");
    EXPECT_EQ(opens, 0);
}

// A change found while a question was open asked over it, and pushed the
// question behind the main window: nothing is looked at while a question or
// a modal dialog is open, and the change is reported once it closes.
TEST_F(FileWatchingTest, AChangeWaitsUntilTheOpenQuestionOrDialogCloses) {
    enum class Open {
        Question,
        Dialog
    };
    for (const Open open : {Open::Question, Open::Dialog}) {
        SCOPED_TRACE(open == Open::Question ? "a question" : "a dialog");
        Watching(2);
        const std::wstring path = Opened(open == Open::Question ? L"asked.txt" : L"dialog.txt", "before\r\n");
        Type("mine");
        std::vector<UINT> asked;
        std::vector<UINT> askedMeanwhile;
        bool waiting = false;
        const auto meanwhile = [&] {
            waiting = true;
            FolderChanges changes(folder.Path());
            WriteOutside(path, "theirs\r\n");
            EXPECT_TRUE(changes.Arrived());
            EXPECT_TRUE(LetTheWatchTick(QuietTime)) << "the watch's timer ticks on while it is open";
            waiting = false;
        };
        const MessagePresenter previous = SetMessagePresenter([&](HWND, const MessageRequest &request) {
            asked.push_back(request.id);
            if (waiting)
                askedMeanwhile.push_back(request.id);
            if (request.id == IDS_MSG_SAVE_CHANGES) {
                meanwhile();
                return IDCANCEL;
            }
            return IDNO;
        });
        if (open == Open::Question) {
            EXPECT_FALSE(SaveFile(SaveFlag::Prompt));
        } else {
            // A modal dialog disables the window it is shown over.
            EnableWindow(window, FALSE);
            meanwhile();
            EnableWindow(window, TRUE);
        }
        EXPECT_TRUE(askedMeanwhile.empty());
        EXPECT_TRUE(PumpUntil([&] { return !asked.empty() && asked.back() == IDS_MSG_RELOAD_MODIFIED; }, FailureBound))
            << "asked once it closed";
        SetMessagePresenter(previous);
        EXPECT_EQ(Edit().Text(), "before\r\nmine");
        Edit().Call(ECM_SET_SAVE_POINT);
    }
}

// A question the watch raised came up while the user typed, and the keys
// typed up to it answered it: the y of a word or an Enter said Yes, and the
// reload threw the typed text away (a deleted file was saved again). Here
// the keys wait in the queue as the system's message box comes up, as keys
// typed just before it do; they answer nothing, and the box is then closed
// with No.
TEST_F(FileWatchingTest, KeysTypedUpToTheWatchsQuestionDoNotAnswerIt) {
    struct Case {
        const char *what;
        int mode;
        bool unsaved;
        bool deleted;
        WPARAM key;
        wchar_t character; // 0: none
    };
    const Case cases[] = {
        {"asking, unsaved text, the y of a word", 1, true, false, 'Y', L'y'},
        {"asking, unsaved text, Enter", 1, true, false, VK_RETURN, 0},
        {"reloading, unsaved text, the y of a word", 2, true, false, 'Y', L'y'},
        {"reloading, unsaved text, Enter", 2, true, false, VK_RETURN, 0},
        {"asking, nothing unsaved, the y of a word", 1, false, false, 'Y', L'y'},
        {"the file deleted, Enter", 2, true, true, VK_RETURN, 0},
    };
    // The system's message box, whose own loop takes the keys.
    const MessagePresenter presenter = SetMessagePresenter(nullptr);
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Watching(c.mode);
        const std::wstring path = Opened(L"typing" + std::to_wstring(++round) + L".txt", "saved\r\n");
        if (c.unsaved)
            Type("typed");
        const std::string text = Edit().Text();
        int shown = 0;
        const HookedDialogObserver previous = SetHookedDialogObserver([&](HWND box, HookedDialogKind) {
            shown++;
            const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(c.key), MAPVK_VK_TO_VSC))
                                    << 16;
            PostMessageW(box, WM_KEYDOWN, c.key, scanCode | 1);
            // The character the press types, as translating it would post it.
            if (c.character != 0)
                PostMessageW(box, WM_CHAR, c.character, scanCode | 1);
            PostMessageW(box, WM_KEYUP, c.key, scanCode | 0xC0000001);
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
        });
        if (c.deleted)
            ASSERT_TRUE(DeleteFileW(path.c_str()));
        else
            WriteOutside(path, "theirs\r\n");
        EXPECT_TRUE(PumpUntil([&] { return shown > 0 && !MessageOpen(); }, FailureBound)) << "never asked";
        SetHookedDialogObserver(previous);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(Edit().Text(), text) << "nothing was reloaded";
        EXPECT_EQ(opens, 0);
        EXPECT_EQ(GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES, c.deleted) << "nothing was saved";
        Edit().Call(ECM_SET_SAVE_POINT);
    }
    SetMessagePresenter(presenter);
}

// Enter or Space typed at the reload question press its default button: Yes
// threw away the document's unsaved text. While there is such text, No is
// the default; with none, Yes stays the default (a reload then loses nothing).
TEST_F(FileWatchingTest, TheReloadQuestionDefaultsToNoOverUnsavedText) {
    struct Case {
        const char *what;
        int mode;
        bool unsaved;
        UINT defaultButton;
    };
    const Case cases[] = {
        {"asking, unsaved text", 1, true, MB_DEFBUTTON2},
        {"reloading, unsaved text", 2, true, MB_DEFBUTTON2},
        {"asking, nothing unsaved", 1, false, MB_DEFBUTTON1},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Watching(c.mode);
        const std::wstring path = Opened(L"default" + std::to_wstring(++round) + L".txt", "saved\r\n");
        if (c.unsaved)
            Type("typed");
        ScriptedMessages messages{IDNO};
        WriteOutside(path, "theirs\r\n");
        ASSERT_TRUE(PumpUntil([&] { return !messages.asked.empty(); }, FailureBound)) << "never asked";
        EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_RELOAD_MODIFIED});
        EXPECT_EQ(messages.asked[0].flags & MB_DEFMASK, c.defaultButton);
        Edit().Call(ECM_SET_SAVE_POINT);
    }
}

// A save in place wrote over another program's change whenever the watch
// had not reported it yet: within its check interval or quiet time, just after
// the file's tab was shown, and always after No to "reload?" (the watch had
// moved on to the new file). The save compares the file with the one the
// document last read or wrote and asks first; only Yes writes.
TEST_F(FileWatchingTest, ASaveOverAnOutsideChangeAsksBeforeItWrites) {
    enum class Situation {
        JustChanged,  // saved at once, before the watch looked
        TabJustShown, // changed while its tab was inactive, saved as soon as it is shown
        ReloadRefused // the watch asked "reload?" and was told No
    };
    struct Case {
        const char *what;
        int mode;
        Situation situation;
    };
    const Case cases[] = {
        {"reloading, within the quiet time", 2, Situation::JustChanged},
        {"asking, within the check interval", 1, Situation::JustChanged},
        {"not watching", 0, Situation::JustChanged},
        {"reloading, its tab just shown", 2, Situation::TabJustShown},
        {"asking, its tab just shown", 1, Situation::TabJustShown},
        {"asking, after No to reload", 1, Situation::ReloadRefused},
        {"reloading, after No to reload", 2, Situation::ReloadRefused},
    };
    DocumentTabs &tabs = TheMainWindow().Tabs();
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Watching(c.mode);
        const std::wstring number = std::to_wstring(++round);
        const std::wstring path = Opened(L"guarded" + number + L".txt", "mine\r\n");
        Opened(L"beside" + number + L".txt", "beside\r\n");
        const int first = tabs.Active() - 1;
        tabs.SwitchTo(first);
        Type("edit");
        if (c.situation == Situation::TabJustShown)
            tabs.SwitchTo(first + 1);
        // Without a mode no watch runs whose ticks could be waited for.
        const auto settled = [&] { return c.mode == 0 || LetTheWatchTick(QuietTime); };
        ASSERT_TRUE(settled()) << "the switches' looks at the files are over";
        if (c.situation == Situation::ReloadRefused) {
            ScriptedMessages reload{IDNO};
            WriteOutside(path, "theirs\r\n");
            ASSERT_TRUE(PumpUntil([&] { return !reload.asked.empty(); }, FailureBound));
            ASSERT_EQ(reload.AskedIds(), std::vector<UINT>{IDS_MSG_RELOAD_MODIFIED});
        } else {
            WriteOutside(path, "theirs\r\n");
            if (c.situation == Situation::TabJustShown)
                tabs.SwitchTo(first);
        }
        {
            ScriptedMessages messages{IDNO};
            EXPECT_FALSE(SaveFile(SaveFlag::Always));
            EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_OVERWRITE_CHANGED});
            if (!messages.asked.empty())
                EXPECT_NE(messages.asked[0].text.find(L"guarded" + number + L".txt"), std::wstring::npos)
                    << "the question names the file";
            EXPECT_EQ(FileBytes(path), "theirs\r\n") << "No writes nothing";
            EXPECT_TRUE(CurrentDocument().NeedsSave() || Edit().IsModified());
        }
        {
            // Closing the tab asks to save; the save asks again before it writes over the change.
            ScriptedMessages messages{IDYES, IDYES};
            EXPECT_TRUE(SaveFile(SaveFlag::Prompt));
            EXPECT_EQ(messages.AskedIds(), (std::vector<UINT>{IDS_MSG_SAVE_CHANGES, IDS_MSG_OVERWRITE_CHANGED}));
            EXPECT_EQ(FileBytes(path), "mine\r\nedit");
        }
        // The file the confirmed save wrote is the document's now: nothing more is asked or reloaded.
        ScriptedMessages messages;
        ASSERT_TRUE(settled());
        EXPECT_TRUE(SaveFile(SaveFlag::Always));
        EXPECT_TRUE(messages.asked.empty());
        EXPECT_EQ(opens, 0);
        EXPECT_EQ(Edit().Text(), "mine\r\nedit");
    }
}

// The save compared the file before it opened it, and then made the copy of
// its old content and cut it: another program's line appended in between (up
// to 100 ms under Wine) went with no question, in every watching mode. The
// writer compares the file once more just before it cuts it, and a change
// found then is asked about as one found before: No leaves the other
// program's line on disk, Yes writes the document over it.
TEST_F(FileWatchingTest, AnAppendWhileTheSaveIsUnderWayIsAskedAbout) {
    struct Case {
        const char *what;
        int mode;
        int options;
    };
    const Case cases[] = {
        {"not watching", 0, 0},
        {"asking", 1, 0},
        {"reloading", 2, 0},
        {"reloading a continuously written file", 2, FileWatchOption::ContinuousFile},
    };
    int round = 0;
    for (const Case &c : cases) {
        for (const int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(std::string(c.what) + (answer == IDYES ? ", Yes" : ", No"));
            Watching(c.mode, c.options);
            const std::wstring path = Opened(L"during" + std::to_wstring(++round) + L".txt", "base\r\n");
            Type("typed");
            FaultyFileSystem files;
            files.After(FileStep::Open, 1, [&] { WriteOutside(path, "OUTSIDE\r\n", true); });
            FileSystem *const previous = SetSaveFileSystem(&files);
            ScriptedMessages messages{answer};
            EXPECT_EQ(SaveFile(SaveFlag::Always), answer == IDYES);
            SetSaveFileSystem(previous);
            EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_OVERWRITE_CHANGED});
            EXPECT_EQ(FileBytes(path), answer == IDYES ? "base\r\ntyped" : "base\r\nOUTSIDE\r\n");
            EXPECT_EQ(Edit().Text(), "base\r\ntyped");
            EXPECT_EQ(CurrentDocument().NeedsSave() || Edit().IsModified(), answer == IDNO);
            if (answer == IDYES) {
                // The file the confirmed save wrote is the document's: nothing is asked or reloaded later.
                ASSERT_TRUE(c.mode == 0 || LetTheWatchTick(QuietTime));
                EXPECT_EQ(messages.asked.size(), 1u);
                EXPECT_EQ(opens, 0);
            }
            Edit().Call(ECM_SET_SAVE_POINT);
        }
    }
}

// Another program, one of the host system (which Wine's locks and sharing do
// not hold back), acts on the document's file at each file-system call of a
// save in turn, the typed text making the file longer, shorter or keeping
// its length: it appends, rewrites, writes over its first bytes or cuts the
// file to nothing, renames another file over it or removes it. A file
// replaced while the save ran took the typed text with it (the save reported
// success, and the document then reloaded the other file); a write landing
// after the cut was covered by the save's next bytes with no question; a
// save that made the file shorter cut away an append that came after its
// last look at the file, and reported success; one that made it longer put
// its last byte among the appended bytes, or gave a file cut to nothing its
// new length in zeros. Whatever the moment: the file holds exactly what the
// other program left, of the old content or of the saved text, unless the
// user, asked, said Yes (then the typed text); the typed text is on disk or
// still in the document, marked modified; a save that does not write asks;
// and success is reported only when the file holds exactly the saved bytes.
// The same for Save As and Save Copy onto the file, and for the autosave
// that writes it, which asks nothing and keeps the text in a copy instead.
// The one moment left out is between the writer's check of the bytes a
// write or cut is to cover and that write or cut, which the lock closes on
// Windows and a program of the host system ignores: each such check is
// shown to be the call right before the step it guards.
TEST_F(FileWatchingTest, AnotherProgramActingAtAnyStepOfASaveLosesNothing) {
    HostFileProgram other;
    if (!other.Ready())
        GTEST_SKIP() << "no program of the host system can act on the file";
    using Act = HostFileProgram::Act;
    struct Outside {
        const char *what;
        Act act;
        std::string bytes;
    };
    const Outside acts[] = {
        {"an append", Act::Append, "OUTSIDE\r\n"},
        {"a rewrite", Act::Rewrite, "THEIRS\r\n"},
        {"a write over its first bytes", Act::Overwrite, "IN"},
        {"a cut to nothing", Act::Truncate, ""},
        {"a rename over it", Act::RenameOver, "RENAMED\r\n"},
        {"a removal", Act::Delete, ""},
    };
    // The file the act leaves of one that held `before`.
    const auto actedOn = [](const Outside &outside, const std::string &before) -> std::string {
        switch (outside.act) {
        case Act::Append:
            return before + outside.bytes;
        case Act::Rewrite:
        case Act::RenameOver:
            return outside.bytes;
        case Act::Overwrite:
            return outside.bytes + before.substr(std::min(before.size(), outside.bytes.size()));
        case Act::Truncate:
            return "";
        case Act::Delete:
            break;
        }
        return "<missing>";
    };
    constexpr const char *StepNames[] = {"open", "read",   "write",   "flush", "truncate", "close",
                                         "move", "remove", "read at", "look",  "look at"};
    enum class Road {
        Save,
        SaveAs,
        SaveCopy,
        AutoSave
    };
    // Each edit is made inside the line: the text then goes to the file in
    // two pieces, the one before the place of the edit and the one after it.
    struct Change {
        const char *what;
        std::intptr_t from;
        std::intptr_t to;
        const char *typed;
    };
    const Change grows{"text that grows", 4, 4, "typed"};
    const Change shrinks{"text that shrinks", 1, 3, ""};
    const Change keeps{"text of the same length", 1, 3, "XY"};
    // Every text on the road of Ctrl+S; the other roads share the writer.
    struct Case {
        const char *what;
        Road road;
        int answer;
        Change made;
    };
    const Case cases[] = {
        {"a save, No to the question", Road::Save, IDNO, grows},
        {"a save, No to the question", Road::Save, IDNO, shrinks},
        {"a save, No to the question", Road::Save, IDNO, keeps},
        {"a save, Yes to the question", Road::Save, IDYES, grows},
        {"a save, Yes to the question", Road::Save, IDYES, shrinks},
        {"Save As onto the file, No to the question", Road::SaveAs, IDNO, shrinks},
        {"Save Copy onto the file, No to the question", Road::SaveCopy, IDNO, grows},
        {"autosave over the file", Road::AutoSave, IDCANCEL, grows},
        {"autosave over the file", Road::AutoSave, IDCANCEL, shrinks},
    };
    const std::string old = "base\r\n";
    std::wstring current; // the document's file, which Save As and Save Copy choose in their dialog
    const FileDialogPresenter previousDialog =
        SetFileDialogPresenter([&](bool, const std::wstring &) { return current; });
    Watching(0);
    Process().settings.SetNumber(Setting::AutoSaveOption, AutoSaveOption::Periodic | AutoSaveOption::OverwriteFile);
    // The shell's recent list takes a while for each of the many files saved
    // here, and is not what this is about: the entries go nowhere, those still
    // waiting for their timer included.
    struct RecentListSkipped {
        SystemRecentRecorder previous = SetSystemRecentRecorder([](const std::wstring &) {});
        ~RecentListSkipped() {
            PumpFor(0);
            SetSystemRecentRecorder(std::move(previous));
        }
    } const skipped;
    // Saves through the file system given; true when the document counts as saved.
    const auto save = [&](Road road, FileSystem &files) {
        if (road == Road::AutoSave) {
            SetAutoSaveFileSystem(&files);
            AutoSaveTick();
            SetAutoSaveFileSystem(nullptr);
            return !Edit().IsModified();
        }
        const std::uint32_t flags = road == Road::SaveAs     ? SaveFlag::Always | SaveFlag::NewName
                                    : road == Road::SaveCopy ? SaveFlag::Always | SaveFlag::NewName | SaveFlag::Copy
                                                             : SaveFlag::Always;
        FileSystem *const previous = SetSaveFileSystem(&files);
        const bool saved = SaveFile(flags);
        SetSaveFileSystem(previous);
        return saved;
    };
    // Each round's file replaces the last one's document: no tabs pile up.
    const auto openInPlace = [&](const std::wstring &name) {
        const std::wstring path = folder.File(name);
        current = path;
        PutFile(path, old);
        EXPECT_TRUE(OpenFile(OpenFlag::InPlace, path.c_str()));
        return path;
    };
    const auto edit = [](const Change &made) {
        Edit().Call(ECM_SET_SEL, made.from, made.to);
        Edit().Call(ECM_REPLACE_SEL, 0, reinterpret_cast<std::intptr_t>(made.typed));
    };
    int round = 0;
    for (const Case &c : cases) {
        const Change &made = c.made;
        // The calls the save makes when nobody acts.
        openInPlace(L"calls" + std::to_wstring(++round) + L".txt");
        edit(made);
        FaultyFileSystem counted;
        ASSERT_TRUE(save(c.road, counted));
        const std::vector<FileStep> calls = counted.Calls();
        ASSERT_GE(calls.size(), 10u);
        for (std::size_t at = 0; at < calls.size(); ++at) {
            const FileStep step = calls[at];
            const auto occurrence = static_cast<int>(std::count(calls.begin(), calls.begin() + at + 1, step));
            const std::string where = std::string(c.what) + ", " + made.what + ": after call " +
                                      std::to_string(at + 1) + " (" + StepNames[static_cast<int>(step)] + " " +
                                      std::to_string(occurrence) + ")";
            if (step == FileStep::ReadAt) {
                // The writer's check of what it is about to cover or cut: that step comes next.
                EXPECT_TRUE(at + 1 < calls.size() &&
                            (calls[at + 1] == FileStep::Write || calls[at + 1] == FileStep::Truncate))
                    << where;
                continue;
            }
            for (const Outside &outside : acts) {
                SCOPED_TRACE(where + ", " + outside.what);
                const std::wstring path = openInPlace(L"acted" + std::to_wstring(++round) + L".txt");
                edit(made);
                const std::string text = Edit().Text();
                FaultyFileSystem files;
                bool acted = false;
                files.After(step, occurrence, [&] { acted = other.Do(outside.act, path, outside.bytes); });
                ScriptedMessages messages{c.answer};
                const bool saved = save(c.road, files);
                ASSERT_TRUE(acted) << "the other program did not act";
                const std::string file = FileBytes(path);
                const bool asked = !messages.asked.empty();
                if (asked && c.answer == IDYES)
                    EXPECT_EQ(file, text) << "Yes writes the typed text";
                else
                    EXPECT_TRUE(file == actedOn(outside, old) || file == actedOn(outside, text))
                        << "the file is not as the other program left it: " << file;
                EXPECT_TRUE(file == text || (Edit().Text() == text && Edit().IsModified()))
                    << "the typed text is lost: the file holds " << file << ", the document " << Edit().Text();
                if (saved)
                    EXPECT_EQ(file, text) << "reported saved";
                for (const MessageRequest &question : messages.asked) {
                    if (question.id == IDS_MSG_OVERWRITE_CHANGED)
                        continue;
                    // The save could not take back all it wrote: the question names the copy of the old content.
                    EXPECT_EQ(question.id, static_cast<UINT>(IDS_MSG_OVERWRITE_CHANGED_COPY_KEPT));
                    const std::vector<std::wstring> kept =
                        CopiesInTemporaryFolder(L"acted" + std::to_wstring(round) + L".txt");
                    ASSERT_EQ(kept.size(), 1u);
                    EXPECT_NE(question.text.find(TemporaryFolder() + kept[0]), std::wstring::npos)
                        << "the question names the copy: " << Narrow(question.text);
                    EXPECT_EQ(FileBytes(TemporaryFolder() + kept[0]), old);
                    DeleteFileW((TemporaryFolder() + kept[0]).c_str());
                }
                if (c.road != Road::AutoSave) {
                    EXPECT_EQ(saved, !asked || c.answer == IDYES) << "a save that does not write asks";
                } else {
                    EXPECT_FALSE(asked);
                    const std::vector<std::wstring> copies =
                        CopiesOf(folder, L"acted" + std::to_wstring(round) + L".txt");
                    if (!saved)
                        EXPECT_TRUE(copies.size() == 1 && FileBytes(folder.File(copies[0])) == text)
                            << "the text is kept in a copy";
                }
                Edit().Call(ECM_SET_SAVE_POINT);
                DeleteAutoSaveCopies(false);
            }
        }
    }
    SetFileDialogPresenter(previousDialog);
}

// Writing somewhere else loses nothing of a changed file, nor does the
// program's own new file time count as another program's change.
TEST_F(FileWatchingTest, SavesThatDoNotWriteOverTheChangedFileAskNothing) {
    Watching(1);
    const std::wstring path = Opened(L"left.txt", "mine\r\n");
    Type("edit");
    WriteOutside(path, "theirs\r\n");
    std::vector<std::wstring> names{folder.File(L"copy.txt"), folder.File(L"renamed.txt")};
    const FileDialogPresenter previous = SetFileDialogPresenter([&](bool, const std::wstring &) {
        const std::wstring name = names.front();
        names.erase(names.begin());
        return name;
    });
    ScriptedMessages messages;
    EXPECT_TRUE(SaveFile(SaveFlag::Always | SaveFlag::NewName | SaveFlag::Copy));
    EXPECT_TRUE(SaveFile(SaveFlag::Always | SaveFlag::NewName));
    SetFileDialogPresenter(previous);
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(FileBytes(path), "theirs\r\n");
    EXPECT_EQ(FileBytes(folder.File(L"copy.txt")), "mine\r\nedit");
    EXPECT_EQ(FileBytes(folder.File(L"renamed.txt")), "mine\r\nedit");

    Watching(0);
    Type("+");
    SendMessageW(window, WM_COMMAND, CMD_FILE_UPDATE_FILE_TIME, 0);
    EXPECT_TRUE(SaveFile(SaveFlag::Always));
    EXPECT_TRUE(messages.asked.empty()) << "after Update File Time";
    EXPECT_EQ(FileBytes(folder.File(L"renamed.txt")), "mine\r\nedit+");
}

// Save As and Save Copy wrote over another program's change to the
// document's own file unasked, under its own name or another name of it (the
// save dialog asks only whether to replace a file): they ask as a save does.
TEST_F(FileWatchingTest, SaveAsOrCopyOntoTheDocumentsOwnFileAsksAsASaveDoes) {
    struct Case {
        const char *what;
        std::uint32_t flags;
        const wchar_t *spelling; // the name chosen in the dialog; null: the document's own
    };
    const Case cases[] = {
        {"Save As, its name", SaveFlag::Always | SaveFlag::NewName, nullptr},
        {"Save As, another spelling", SaveFlag::Always | SaveFlag::NewName, L".\\"},
        {"Save As, a second name", SaveFlag::Always | SaveFlag::NewName, L"link to "},
        {"Save Copy, its name", SaveFlag::Always | SaveFlag::NewName | SaveFlag::Copy, nullptr},
        {"Save Copy, a second name", SaveFlag::Always | SaveFlag::NewName | SaveFlag::Copy, L"link to "},
    };
    Watching(0);
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring name = L"own" + std::to_wstring(++round) + L".txt";
        const std::wstring path = Opened(name, "mine\r\n");
        std::wstring chosen = path;
        if (c.spelling != nullptr && std::wstring_view(c.spelling) == L"link to ") {
            chosen = folder.File(c.spelling + name);
            ASSERT_TRUE(CreateHardLinkW(chosen.c_str(), path.c_str(), nullptr));
        } else if (c.spelling != nullptr) {
            chosen = folder.File(c.spelling + name);
        }
        const FileDialogPresenter previous = SetFileDialogPresenter([&](bool, const std::wstring &) { return chosen; });
        Type("edit");
        WriteOutside(path, "theirs\r\n");
        {
            ScriptedMessages messages{IDNO};
            EXPECT_FALSE(SaveFile(c.flags));
            EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_OVERWRITE_CHANGED});
            EXPECT_EQ(FileBytes(path), "theirs\r\n") << "No writes nothing";
        }
        {
            ScriptedMessages messages{IDYES};
            EXPECT_TRUE(SaveFile(c.flags));
            EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_OVERWRITE_CHANGED});
            EXPECT_EQ(FileBytes(path), "mine\r\nedit");
        }
        SetFileDialogPresenter(previous);
        // What the document wrote there, as a copy too, is its own: the next save asks nothing.
        ScriptedMessages messages;
        EXPECT_TRUE(SaveFile(SaveFlag::Always));
        EXPECT_TRUE(messages.asked.empty());
    }
}

// The state of the document's file was read again only after the read or
// the write, once the scheme, the recent lists and the autosave copies were
// done: another program's write meanwhile was taken for the document's own,
// and a later save wrote over it unasked. Each road takes the state from the
// handle that read or wrote the file.
TEST_F(FileWatchingTest, AWriteJustAfterTheProgramsReadOrWriteIsAskedAboutAtTheNextSave) {
    enum class Road {
        Open,
        Save,
        SaveAs,
        OverwritingAutoSave
    };
    struct Case {
        const char *what;
        Road road;
    };
    const Case cases[] = {
        {"open", Road::Open},
        {"save", Road::Save},
        {"save as", Road::SaveAs},
        {"autosave over the file", Road::OverwritingAutoSave},
    };
    Watching(0);
    Process().settings.SetNumber(Setting::AutoSaveOption, AutoSaveOption::Periodic | AutoSaveOption::OverwriteFile);
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring number = std::to_wstring(++round);
        const std::wstring path = folder.File(L"raced" + number + L".txt");
        const FileDialogPresenter previous = SetFileDialogPresenter([&](bool, const std::wstring &) { return path; });
        {
            WriteAfterTheNextReadOrWrite other(path, "theirs\r\n");
            ScriptedMessages messages;
            if (c.road == Road::Open) {
                PutFile(path, "mine\r\n");
                other.Arm();
                ASSERT_TRUE(OpenFile(0, path.c_str()));
            } else {
                Opened(c.road == Road::SaveAs ? L"first" + number + L".txt" : path.substr(path.rfind(L'\\') + 1),
                       "mine\r\n");
                Type("edit");
                other.Arm();
                if (c.road == Road::OverwritingAutoSave)
                    AutoSaveTick();
                else
                    ASSERT_TRUE(
                        SaveFile(c.road == Road::SaveAs ? SaveFlag::Always | SaveFlag::NewName : SaveFlag::Always));
            }
            EXPECT_TRUE(other.Wrote());
            EXPECT_TRUE(messages.asked.empty());
        }
        SetFileDialogPresenter(previous);
        ASSERT_EQ(CurrentDocument().path, path);
        ASSERT_EQ(FileBytes(path), "theirs\r\n");
        Type("+");
        ScriptedMessages messages{IDNO};
        EXPECT_FALSE(SaveFile(SaveFlag::Always));
        EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_OVERWRITE_CHANGED});
        EXPECT_EQ(FileBytes(path), "theirs\r\n");
        Edit().Call(ECM_SET_SAVE_POINT);
    }
}

// A write that lands just as a reload or a save has ended, before watching
// starts again from the file as the program left it, signals no folder
// notification (that starts after it): the watch compares the file at its
// next tick all the same, and the document ends up as the file is.
TEST_F(FileWatchingTest, AWriteJustAfterAReloadOrASaveIsReloadedToo) {
    enum class Road {
        Reload,
        Save
    };
    struct Case {
        const char *what;
        Road road;
    };
    const Case cases[] = {
        {"reload", Road::Reload},
        {"save", Road::Save},
    };
    Watching(2);
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = Opened(L"later" + std::to_wstring(++round) + L".txt", "mine\r\n");
        // The other program writes again as soon as the reload's read or the save's write has ended.
        WriteAfterTheNextReadOrWrite other(path, "theirs, later\r\n");
        ScriptedMessages messages; // nothing may be asked
        other.Arm();
        if (c.road == Road::Reload) {
            WriteOutside(path, "theirs\r\n");
        } else {
            Type("edit");
            ASSERT_TRUE(SaveFile(SaveFlag::Always));
        }
        EXPECT_TRUE(PumpUntil([&] { return Edit().Text() == "theirs, later\r\n"; }, FailureBound))
            << "the document holds " << Edit().Text();
        EXPECT_TRUE(other.Wrote());
        EXPECT_TRUE(messages.asked.empty());
    }
}

TEST_F(FileWatchingTest, ReloadingOverUnsavedChangesKeepsThemInABackupCopy) {
    Watching(2);
    Process().settings.SetNumber(Setting::AutoSaveOption, AutoSaveOption::Periodic);
    const std::wstring path = Opened(L"work.txt", "saved\r\n");
    Type("unsaved work\r\n");
    AutoSaveTick();
    ASSERT_EQ(AutoSaveRecordedCopies().Count(), 1u);
    const std::wstring autoCopy = ToWide(AutoSaveRecordedCopies().At(0));

    ScriptedMessages messages{IDYES};
    WriteOutside(path, "theirs\r\n");
    ASSERT_TRUE(PumpUntil([&] { return opens > 0; }, FailureBound));
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_RELOAD_MODIFIED});
    EXPECT_EQ(Edit().Text(), "theirs\r\n");
    std::vector<std::wstring> copies = CopiesOf(folder, L"work.txt");
    ASSERT_EQ(copies.size(), 2u) << "the autosave copy and the backup";
    const auto backup = std::find_if(copies.begin(), copies.end(),
                                     [&](const std::wstring &name) { return folder.File(name) != autoCopy; });
    ASSERT_NE(backup, copies.end());
    EXPECT_EQ(FileBytes(folder.File(*backup)), "saved\r\nunsaved work\r\n");
    EXPECT_EQ(FileBytes(autoCopy), "saved\r\nunsaved work\r\n") << "forgotten, not deleted";
    EXPECT_EQ(AutoSaveRecordedCopies().Count(), 0u);
}

TEST_F(FileWatchingTest, PeriodicCopiesAreRecordedAndDeletedOnSave) {
    Watching(0);
    Process().settings.SetNumber(Setting::AutoSaveOption, AutoSaveOption::Periodic);
    const std::wstring path = Opened(L"notes.txt", "notes\r\n");
    AutoSaveTick();
    EXPECT_TRUE(CopiesOf(folder, L"notes.txt").empty()) << "no copy without a change";
    EXPECT_FALSE(AutoSaveTimerRunning());
    Type("more\r\n");
    EXPECT_TRUE(AutoSaveTimerRunning()) << "the first change starts the timer";
    AutoSaveTick();
    WaitForTheNextMillisecond();
    AutoSaveTick();
    std::vector<std::wstring> copies = CopiesOf(folder, L"notes.txt");
    ASSERT_EQ(copies.size(), 1u) << "two ticks without an edit give one copy";
    EXPECT_EQ(FileBytes(folder.File(copies[0])), "notes\r\nmore\r\n");
    EXPECT_TRUE(copies[0].ends_with(L".txt"));

    for (int i = 0; i < 6; ++i) {
        Type("x");
        WaitForTheNextMillisecond(); // each copy gets a stamp of its own
        AutoSaveTick();
    }
    copies = CopiesOf(folder, L"notes.txt");
    EXPECT_EQ(copies.size(), 6u) << "a seventh copy deletes the oldest";
    EXPECT_EQ(AutoSaveRecordedCopies().Count(), 6u);

    ASSERT_TRUE(SaveFile(SaveFlag::Always));
    EXPECT_TRUE(CopiesOf(folder, L"notes.txt").empty()) << "saving deletes the recorded copies";
    EXPECT_FALSE(AutoSaveTimerRunning());
    EXPECT_EQ(FileBytes(path), "notes\r\nmore\r\nxxxxxx");
}

// Each tab keeps the copies made of its own document: saving or closing one
// tab used to delete the copies of whichever documents were copied before.
TEST_F(FileWatchingTest, EachTabKeepsAndDeletesOnlyItsOwnCopies) {
    Watching(0);
    Process().settings.SetNumber(Setting::AutoSaveOption, AutoSaveOption::Periodic);
    DocumentTabs &tabs = TheMainWindow().Tabs();
    Opened(L"first.txt", "first\r\n");
    const int first = tabs.Active();
    const std::wstring second = Opened(L"second.txt", "second\r\n");
    ASSERT_EQ(tabs.Count(), 2);
    ASSERT_NE(tabs.Active(), first);

    tabs.SwitchTo(first);
    Type("first's change\r\n");
    AutoSaveTick();
    ASSERT_EQ(CopiesOf(folder, L"first.txt").size(), 1u);
    tabs.SwitchTo(1 - first);
    EXPECT_EQ(AutoSaveRecordedCopies().Count(), 0u) << "the other tab has copied nothing yet";
    Type("second's change\r\n");
    AutoSaveTick();
    ASSERT_EQ(CopiesOf(folder, L"second.txt").size(), 1u);

    ASSERT_TRUE(SaveFile(SaveFlag::Always));
    EXPECT_EQ(FileBytes(second), "second\r\nsecond's change\r\n");
    EXPECT_TRUE(CopiesOf(folder, L"second.txt").empty()) << "the saved document's copy is deleted";
    EXPECT_EQ(CopiesOf(folder, L"first.txt").size(), 1u) << "the other document's copy stays";

    tabs.SwitchTo(first);
    ASSERT_EQ(AutoSaveRecordedCopies().Count(), 1u) << "still recorded by its own tab";
    ScriptedMessages messages{IDNO};
    ASSERT_TRUE(tabs.CloseActive());
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_SAVE_CHANGES});
    EXPECT_TRUE(CopiesOf(folder, L"first.txt").empty()) << "discarding its changes at the close deletes its copy";
    EXPECT_EQ(tabs.Count(), 1);
}

TEST_F(FileWatchingTest, TheEndOfTheSessionLeavesItsCopy) {
    Watching(0);
    Process().settings.SetNumber(Setting::AutoSaveOption, AutoSaveOption::OnShutdown);
    const std::wstring path = Opened(L"session.txt", "before\r\n");
    Type("during\r\n");
    ScriptedMessages messages{IDYES};
    EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_SAVE_CHANGES});
    EXPECT_EQ(FileBytes(path), "before\r\nduring\r\n");
    const std::vector<std::wstring> copies = CopiesOf(folder, L"session.txt");
    ASSERT_EQ(copies.size(), 1u) << "a save at shutdown keeps the copy";
    EXPECT_EQ(FileBytes(folder.File(copies[0])), "before\r\nduring\r\n");
}

TEST_F(FileWatchingTest, ACopyThatCannotGoBesideTheFileGoesToTheAutoSaveFolder) {
    Watching(0);
    Process().settings.SetNumber(Setting::AutoSaveOption, AutoSaveOption::Periodic);
    const std::wstring path = Opened(L"elsewhere.txt", "text\n");
    Type("more\n");
    FaultyFileSystem files;
    // Both roads beside the file are refused, as in a folder the user may not write to.
    files.FailAt(FileStep::Open, 1, ERROR_ACCESS_DENIED);
    files.FailAt(FileStep::Open, 2, ERROR_ACCESS_DENIED);
    SetAutoSaveFileSystem(&files);
    AutoSaveTick();
    ASSERT_EQ(AutoSaveRecordedCopies().Count(), 1u);
    const std::wstring copy = ToWide(AutoSaveRecordedCopies().At(0));
    EXPECT_TRUE(copy.starts_with(GetAutoSaveFolder())) << copy;
    EXPECT_EQ(FileBytes(copy), "AutoSave for " + Narrow(path) + "\ntext\nmore\n");
    EXPECT_TRUE(CopiesOf(folder, L"elsewhere.txt").empty());
    DeleteAutoSaveCopies(false);
    EXPECT_EQ(GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Failures anywhere in the writer leave no partial copy and the document as it was.
TEST_F(FileWatchingTest, AFailedCopyLeavesNothingBehind) {
    Watching(0);
    Process().settings.SetNumber(Setting::AutoSaveOption, AutoSaveOption::Periodic);
    // Three ranges of the component's text, so that the second write fails mid-copy.
    std::string big;
    while (big.size() < (5u << 19))
        big += "a line of the large document to copy\r\n";
    const std::wstring path = Opened(L"large.txt", big);
    struct Fault {
        FileStep step;
        int occurrence;
    };
    const Fault faults[] = {
        {FileStep::Open, 1}, {FileStep::Write, 1}, {FileStep::Write, 2}, {FileStep::Flush, 1}, {FileStep::Move, 1}};
    for (const Fault &fault : faults) {
        SCOPED_TRACE(static_cast<int>(fault.step) * 10 + fault.occurrence);
        Type("!");
        const std::string text = Edit().Text();
        FaultyFileSystem files;
        files.FailAt(fault.step, fault.occurrence, ERROR_DISK_FULL);
        if (fault.step == FileStep::Open) {
            // Refused everywhere: beside the file and in the autosave folder, on both roads.
            for (int i = 2; i <= 4; ++i)
                files.FailAt(FileStep::Open, i, ERROR_DISK_FULL);
        }
        SetAutoSaveFileSystem(&files);
        AutoSaveTick();
        SetAutoSaveFileSystem(nullptr);
        EXPECT_EQ(Edit().Text(), text);
        EXPECT_TRUE(Edit().IsModified());
        for (const std::wstring &name : folder.Names()) {
            EXPECT_TRUE(name == L"large.txt" || name == L"Korvelin.ini" ||
                        (name.starts_with(L"large.txt ") && FileBytes(folder.File(name)) == text))
                << "a partial copy " << Narrow(name);
        }
        const std::size_t recorded = AutoSaveRecordedCopies().Count();
        for (std::size_t i = 0; i < recorded; ++i)
            EXPECT_NE(GetFileAttributesW(ToWide(AutoSaveRecordedCopies().At(i)).c_str()), INVALID_FILE_ATTRIBUTES);
        DeleteAutoSaveCopies(false);
    }
    // A later copy works.
    Type("?");
    AutoSaveTick();
    ASSERT_EQ(CopiesOf(folder, L"large.txt").size(), 1u);
    EXPECT_EQ(FileBytes(folder.File(CopiesOf(folder, L"large.txt")[0])), Edit().Text());
    EXPECT_EQ(FileBytes(path), big);
}

// A copy used to hold the whole text a second time and write it all at once.
TEST_F(FileWatchingTest, ALargeCopyIsWrittenInRangesFromTheComponent) {
    Watching(0);
    Process().settings.SetNumber(Setting::AutoSaveOption, AutoSaveOption::Periodic);
    std::string big;
    while (big.size() < (3u << 20))
        big += "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcde\n";
    Opened(L"ranges.txt", big);
    Type("end\n");
    CountingFileSystem files;
    SetAutoSaveFileSystem(&files);
    AutoSaveTick();
    ASSERT_EQ(AutoSaveRecordedCopies().Count(), 1u);
    EXPECT_LE(files.largestWrite, 1u << 20);
    EXPECT_GE(files.writes, 4);
    EXPECT_EQ(FileBytes(ToWide(AutoSaveRecordedCopies().At(0))), big + "end\n");
}

// Writing the document's own file went around the safe writer.
TEST_F(FileWatchingTest, OverwritingTheOwnFileFailsSafelyIntoACopy) {
    Watching(0);
    Process().settings.SetNumber(Setting::AutoSaveOption, AutoSaveOption::Periodic | AutoSaveOption::OverwriteFile);
    const std::wstring path = Opened(L"own.txt", "original\r\n");
    struct Round {
        FileStep step;
        bool shorter; // the text gets shorter than the file, which is then cut before it is written
    };
    const Round rounds[] = {{FileStep::Open, false},
                            {FileStep::Write, false},
                            {FileStep::Flush, false},
                            {FileStep::Close, false},
                            {FileStep::Truncate, true}};
    for (const Round &round : rounds) {
        SCOPED_TRACE(static_cast<int>(round.step));
        if (round.shorter)
            Edit().Call(ECM_CLEAR_ALL);
        Type(round.shorter ? "x" : "+");
        FaultyFileSystem files;
        // Every call of the step fails in the overwrite (the copy of the old
        // content included); the copy after it takes the system's calls.
        for (int i = 1; i <= 2; ++i)
            files.FailAt(round.step, i, ERROR_DISK_FULL);
        SetAutoSaveFileSystem(&files);
        AutoSaveTick();
        SetAutoSaveFileSystem(nullptr);
        EXPECT_EQ(FileBytes(path), "original\r\n") << "byte-identical";
        EXPECT_TRUE(Edit().IsModified());
        DeleteAutoSaveCopies(false);
    }
    // Without faults the file itself is written and no copy is made.
    Type("=");
    AutoSaveTick();
    EXPECT_EQ(FileBytes(path), "x=");
    EXPECT_FALSE(Edit().IsModified());
    EXPECT_TRUE(CopiesOf(folder, L"own.txt").empty());
}

// The autosave that writes the document's own file wrote over another
// program's change unasked: it leaves such a file alone and makes its copy.
TEST_F(FileWatchingTest, OverwritingAutoSaveLeavesAnOutsideChangeAndCopiesInstead) {
    Watching(0);
    Process().settings.SetNumber(Setting::AutoSaveOption, AutoSaveOption::Periodic | AutoSaveOption::OverwriteFile);
    const std::wstring path = Opened(L"auto.txt", "original\r\n");
    Type("+");
    AutoSaveTick();
    ASSERT_EQ(FileBytes(path), "original\r\n+");
    ScriptedMessages messages;
    Type("=");
    ASSERT_TRUE(SaveFile(SaveFlag::Always));
    EXPECT_TRUE(messages.asked.empty()) << "the file the autosave wrote is the document's";

    Type("!");
    WriteOutside(path, "theirs\r\n");
    AutoSaveTick();
    EXPECT_EQ(FileBytes(path), "theirs\r\n");
    const std::vector<std::wstring> copies = CopiesOf(folder, L"auto.txt");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(FileBytes(folder.File(copies[0])), "original\r\n+=!");
    EXPECT_TRUE(Edit().IsModified());
    EXPECT_TRUE(messages.asked.empty());
}

} // namespace
} // namespace Korvelin::App
