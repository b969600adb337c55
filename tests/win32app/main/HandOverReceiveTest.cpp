// The receiving side of the hand-over and the search for a running instance,
// on a main window of this test program: only a sender of the same user and
// integrity level is heard, a damaged block changes nothing, a busy window
// asks before another one opens, and a file is found by its identity.
#include "win32app/support/ScriptedMessages.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/AppResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/AutoSave.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/HandOver.h"
#include "app/win32/main/StartUp.h"
#include "base/handles/GdiHandles.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

using Testing::FileBytes;
using Testing::PutFile;
using Testing::ScriptedMessages;
using Testing::TempFolder;

// A class name of its own keeps the search for a running instance on this test's window, even if
// the real program is open on the same desktop.
constexpr wchar_t HandOverTestClassName[] = L"KorvelinHandOverMain";

class HandOverReceiving : public ::testing::Test {
protected:
    // Window classes are registered once per process, so this runs once for the suite and not for
    // each test. PrepareProcess comes first because both registrations use
    // Process().resourceInstance.
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, HandOverTestClassName);
    }

    // Process() is shared by all tests, so each one starts with default settings and an ini path
    // in its own folder. The class name is kept before it is replaced, for TearDown to put back.
    void SetUp() override {
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        keptClassName = Process().mainClassName;
        Process().mainClassName = HandOverTestClassName;
        window = TheMainWindow().Create(Process().resourceInstance, HandOverTestClassName, RECT{0, 0, 640, 480});
        ASSERT_NE(window, nullptr);
        // Starts with a new document that has no path. The refusal tests rely on this, as they
        // take an empty path to mean that nothing was opened.
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        // A message-only window is enough to name a sender. It belongs to this process, so its
        // user and integrity level match those of the receiver.
        sender.Reset(CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
        ASSERT_NE(sender.Get(), nullptr);
    }

    // Runs even after a failed ASSERT in a test, so a replaced trust reader never reaches the next
    // test.
    void TearDown() override {
        SetProcessTrustReader(nullptr);
        Process().mainClassName = keptClassName;
        if (IsWindow(window)) {
            // Clears both signs of a change, the modified flag and an encoding that differs from
            // the original one, before the window goes.
            CurrentDocument().modified = false;
            CurrentDocument().originalEncoding = CurrentDocument().encoding;
            DestroyWindow(window);
        }
    }

    // Sends a block as another instance would, naming the sender by its window.
    void Send(const std::vector<std::uint8_t> &block, HWND from, ULONG_PTR dataId = HandOverDataId,
              std::size_t size = SIZE_MAX) {
        // SIZE_MAX stands for the whole block. A smaller size cuts the message short, and the
        // minimum keeps the stated length within the vector.
        COPYDATASTRUCT data{};
        data.dwData = dataId;
        data.cbData = static_cast<DWORD>(std::min(size, block.size()));
        data.lpData = const_cast<std::uint8_t *>(block.data());
        // SendMessageW returns only after the window has handled the block, so the document can be
        // checked at once. A refused block is answered TRUE as well, so the answer does not tell
        // whether it was taken.
        EXPECT_EQ(SendMessageW(window, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data)),
                  TRUE)
            << "every block is answered TRUE";
    }

    static HandOverRequest FileRequest(const std::wstring &path) {
        HandOverRequest request;
        request.hasFile = true;
        // Copied unit by unit through iterators, so the path may have another character type than
        // wchar_t.
        request.path.assign(path.begin(), path.end());
        return request;
    }

    // Declared first and so destroyed last, after the sender window.
    TempFolder folder;
    HWND window = nullptr;
    Tessera::Win32::OwnedWindowHandle sender;
    std::wstring keptClassName;
};

// Each refused case differs from the good block or its sending in one point. The good block goes
// last: it proves that the point was the reason, and after it the path is no longer empty.
TEST_F(HandOverReceiving, OnlyAWellFormedBlockFromTheSameUserIsTaken) {
    const std::wstring file = folder.File(L"handed.txt");
    PutFile(file, "handed over\r\n");
    std::vector<std::uint8_t> good = EncodeHandOver(FileRequest(file));

    std::vector<std::uint8_t> outOfRange = good;
    // Changes one byte inside the 48-byte header and leaves the length correct, so only the check
    // of the field's range can refuse it.
    outOfRange[32] = 6; // encoding switch 6
    std::vector<std::uint8_t> withoutNul = good;
    withoutNul.resize(withoutNul.size() - 2); // the path's terminator cut off
    struct Case {
        const char *what;
        const std::vector<std::uint8_t> *block;
        HWND from;
        ULONG_PTR dataId;
        std::size_t size;
    } const refused[] = {
        {"another data id", &good, sender.Get(), HandOverDataId + 1, SIZE_MAX},
        {"47 bytes", &good, sender.Get(), HandOverDataId, HandOverHeaderSize - 1},
        {"a string without its terminator", &withoutNul, sender.Get(), HandOverDataId, SIZE_MAX},
        {"a field out of range", &outOfRange, sender.Get(), HandOverDataId, SIZE_MAX},
        {"no sender window", &good, nullptr, HandOverDataId, SIZE_MAX},
    };
    ScriptedMessages messages;
    for (const Case &c : refused) {
        Send(*c.block, c.from, c.dataId, c.size);
        EXPECT_TRUE(CurrentDocument().path.empty()) << c.what;
    }
    EXPECT_TRUE(messages.asked.empty());

    Send(good, sender.Get());
    EXPECT_EQ(CurrentDocument().path, file);
}

// The sender's user and integrity level are pinned through the trust reader:
// its first answer is the sender's, the second this process's own.
TEST_F(HandOverReceiving, AnotherUserOrIntegrityLevelIsNotHeard) {
    const std::wstring file = folder.File(L"guarded.txt");
    PutFile(file, "guarded\r\n");
    const std::vector<std::uint8_t> block = EncodeHandOver(FileRequest(file));
    // The other user's identifier differs from this one in a single byte, 22 in place of 21, so
    // the whole identifier has to be compared.
    const ProcessTrust own{.userSid = {1, 1, 0, 0, 0, 0, 0, 5, 21, 0, 0, 0}, .integrity = 0x2000};
    struct Case {
        const char *what;
        ProcessTrust theirs;
        bool heard;
    } const cases[] = {
        {"another user", ProcessTrust{.userSid = {1, 1, 0, 0, 0, 0, 0, 5, 22, 0, 0, 0}, .integrity = 0x2000}, false},
        {"a higher integrity level", ProcessTrust{.userSid = own.userSid, .integrity = 0x3000}, false},
        {"a lower integrity level", ProcessTrust{.userSid = own.userSid, .integrity = 0x1000}, false},
        {"the same user and level", own, true},
    };
    for (const Case &c : cases) {
        int calls = 0;
        // Even calls answer for the sender and odd ones for this process. Calls 0 and 1 serve
        // IsTrustedSender, 2 and 3 the check made during Send, so the order holds only while each
        // check reads exactly twice. The reader refers to variables of this round and has to be
        // replaced once the round is over.
        SetProcessTrustReader([&](DWORD) -> std::optional<ProcessTrust> { return calls++ % 2 == 0 ? c.theirs : own; });
        EXPECT_EQ(IsTrustedSender(sender.Get()), c.heard) << c.what;
        Send(block, sender.Get());
        // The path stays set once a block has been heard, so the trusted case must remain the last
        // row.
        EXPECT_EQ(CurrentDocument().path == file, c.heard) << c.what;
    }
    SetProcessTrustReader([](DWORD) -> std::optional<ProcessTrust> { return std::nullopt; });
    EXPECT_FALSE(IsTrustedSender(sender.Get())) << "facts that cannot be read trust nobody";
    SetProcessTrustReader(nullptr);
    EXPECT_TRUE(IsTrustedSender(sender.Get())) << "this process's own window under the system's reader";
}

TEST_F(HandOverReceiving, OnlyAPlainPathIsCreatedWithoutAsking) {
    const std::wstring plain = folder.File(L"made.txt");
    HandOverRequest request = FileRequest(plain);
    request.createWithoutAsking = true;
    {
        // The inner block ends this script before the next one, with its own answers, is set up.
        ScriptedMessages messages;
        Send(EncodeHandOver(request), sender.Get());
        EXPECT_TRUE(messages.asked.empty());
        EXPECT_NE(GetFileAttributesW(plain.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    // Creating a stream would create other.txt along with it, so the last check looks for the base
    // file after the answer No.
    const std::wstring stream = folder.File(L"other.txt:hidden");
    request = FileRequest(stream);
    request.createWithoutAsking = true;
    ScriptedMessages messages({IDNO});
    Send(EncodeHandOver(request), sender.Get());
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_CREATE_FILE}) << "an alternate data stream is asked for";
    EXPECT_EQ(GetFileAttributesW(folder.File(L"other.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(HandOverReceiving, AFileIsFoundByItsIdentityOnEitherSystem) {
    const std::wstring file = folder.File(L"shown.txt");
    const std::wstring link = folder.File(L"hard link.txt");
    const std::wstring other = folder.File(L"other.txt");
    PutFile(file, "shown\r\n");
    PutFile(other, "other\r\n");
    // Not every file system has hard links, so the link is checked only if it could be made.
    const bool linked = CreateHardLinkW(link.c_str(), file.c_str(), nullptr) != FALSE;
    ASSERT_TRUE(OpenFile(OpenFlag::InPlace, file.c_str()));
    std::wstring upper = file;
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    const DWORD keptVersion = Process().windowsVersion;
    // Runs the search once as before Windows 8 and once as after it, so both ways of identifying a
    // file are covered on one machine.
    for (const DWORD version : {0x0601u, 0x0A00u}) {
        Process().windowsVersion = version; // before Windows 8 only the file index names a file
        EXPECT_EQ(FindRunningInstance(upper), window) << "the same path in other letter case";
        if (linked) {
            EXPECT_EQ(FindRunningInstance(link), window) << "another link to the same file";
        }
        EXPECT_EQ(FindRunningInstance(other), nullptr);
        // A file that does not exist has no identity to compare, so no window can be showing it.
        EXPECT_EQ(FindRunningInstance(folder.File(L"missing.txt")), nullptr);
        const std::optional<FileIdentityBytes> identity = FileIdentity(file);
        // Needed before the comparison below: an empty result would differ from a real identity
        // and let that check pass for nothing.
        ASSERT_TRUE(identity.has_value());
        EXPECT_NE(identity, FileIdentity(other));
    }
    Process().windowsVersion = keptVersion;
    EXPECT_EQ(FindRunningInstance(L""), window) << "without a file any main window";
}

TEST_F(HandOverReceiving, ABusyWindowAsksBeforeAnotherOpensAndATrayWindowComesBack) {
    const std::wstring shown = folder.File(L"shown.txt");
    const std::wstring file = folder.File(L"busy.txt");
    PutFile(shown, "shown\r\n");
    PutFile(file, "busy\r\n");
    ASSERT_TRUE(OpenFile(OpenFlag::InPlace, shown.c_str()));
    CommandLineOptions options;
    options.file = shown;
    // A disabled main window is what a modal dialog leaves behind, and it is what counts as busy
    // here.
    EnableWindow(window, FALSE);
    {
        ScriptedMessages messages({IDYES});
        // The result tells the calling process what to do: false means go on and open its own
        // window, true means the matter is settled and it can end.
        EXPECT_FALSE(HandOverToRunningInstance(options, true, false)) << "Yes: this process opens another window";
        EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_INSTANCE_BUSY});
    }
    {
        ScriptedMessages messages({IDNO});
        EXPECT_TRUE(HandOverToRunningInstance(options, true, false)) << "No: this process ends";
    }
    EXPECT_EQ(CurrentDocument().path, shown) << "nothing was handed to the busy window";
    // Must be enabled again first, or the tray case would meet the busy question too.
    EnableWindow(window, TRUE);
    options.file = file;

    // In the tray: brought back before it takes the file.
    ShowWindow(window, SW_HIDE);
    ScriptedMessages none;
    EXPECT_TRUE(HandOverToRunningInstance(options, false, false));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(CurrentDocument().path, file);
    EXPECT_TRUE(none.asked.empty());
}

// Going to sleep writes a copy of unsaved changes when "AutoSaveOption" asks
// for it; the copy stays on disk as the shutdown copies do.
TEST_F(HandOverReceiving, SuspendWritesACopyOnlyWhenAsked) {
    const std::wstring file = folder.File(L"asleep.txt");
    PutFile(file, "text\n");
    ASSERT_TRUE(OpenFile(OpenFlag::InPlace, file.c_str()));
    const std::string more = "more\n";
    // The text is added in the view only, so the document differs from the file on disk when the
    // suspend message arrives.
    TheMainWindow().Edit().Call(Tessera::ECM_DOCUMENT_END);
    TheMainWindow().Edit().Call(Tessera::ECM_INSERT_TEXT_AT_CARET, more.size(),
                                reinterpret_cast<std::intptr_t>(more.c_str()));
    NoteAutoSaveChange(); // the program's change notice, which this bare window does not install
    const auto copies = [this] {
        std::size_t count = 0;
        // The space at the end of the prefix leaves out asleep.txt itself and counts only names
        // that go on after it.
        for (const std::wstring &name : folder.Names())
            count += name.starts_with(L"asleep.txt ") ? 1 : 0;
        return count;
    };
    // The option that writes nothing comes first. In the other order its round would still count
    // the copy made before.
    for (const int option : {0, AutoSaveOption::OnSuspend}) {
        Process().settings.SetNumber(Setting::AutoSaveOption, option);
        EXPECT_EQ(SendMessageW(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0), TRUE);
        EXPECT_EQ(copies(), option == 0 ? 0u : 1u) << option;
    }
    EXPECT_EQ(FileBytes(file), "text\n") << "the file itself is not touched";
    // Deletes the copy, which would otherwise outlive the suspend on purpose.
    DeleteAutoSaveCopies(true);
}

} // namespace
} // namespace Korvelin::App
