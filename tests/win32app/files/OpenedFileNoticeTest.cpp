// The notices an open leaves in the program's main window with its user
// interface installed: the tip on a file read as binary, also when the file
// is named on the program's command line.
#include "win32app/main/ProgramRunning.h"
#include "win32app/support/DialogTesting.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/AppResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "editor/core/EditorFront.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"
#include "win32/host/HostTextConversion.h"
#include "win32/window/CallTipWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using Testing::DialogDriver;
using Testing::ProgramBeside;
using Testing::ProgramStartUp;
using Testing::PutFile;
using Testing::TempFolder;

constexpr wchar_t NoticeTestClassName[] = L"KorvelinNoticeTestMain";

class OpenedFileNoticeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, NoticeTestClassName);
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
        AppProcess &process = Process();
        process.iniPath = folder.File(L"Korvelin.ini");
        process.settings = SettingsValues();
        windowHooks = TheMainWindow().Hooks();
        fileHooks = FileHooks();
        InstallUserInterface(TheMainWindow());
        window = TheMainWindow().Create(process.resourceInstance, NoticeTestClassName, RECT{0, 0, 640, 480});
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        process.resourceInstance = program; // the strings
        process.uiReady = true;
    }

    void TearDown() override {
        Process().resourceInstance = GetModuleHandleW(nullptr);
        if (IsWindow(window)) {
            TheMainWindow().Edit().Call(ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            DestroyWindow(window);
        }
        Process().uiReady = false;
        TheChrome().statusBar = nullptr;
        TheMainWindow().Hooks() = windowHooks;
        FileHooks() = fileHooks;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }

    // The text of the call tip shown in the edit view; empty when none is.
    static std::string ShownTip() {
        EditView &view = TheMainWindow().Edit();
        if (view.Call(ECM_CALL_TIP_ACTIVE) == 0)
            return {};
        auto *core = reinterpret_cast<Internal::EditorCore *>(view.Call(ECM_GET_COMPONENT_POINTER));
        return static_cast<Internal::EditorFront *>(core)->CallTip().Text();
    }

    static inline HMODULE program = nullptr;
    TempFolder folder;
    HWND window = nullptr;
    MainWindowHooks windowHooks;
    DocumentFileHooks fileHooks;
};

// A file read as binary is opened read-only and says why in a tip, asking
// nothing about its line endings; a text file gets no tip.
TEST_F(OpenedFileNoticeTest, ABinaryFileIsOpenedReadOnlyWithATipSayingWhy) {
    struct Case {
        const char *name;
        const wchar_t *file; // each a file of its own: opening the same again reloads it, read-only as it was
        std::string bytes;
        bool binary;
    };
    const Case cases[] = {
        {.name = "control bytes and mixed line endings",
         .file = L"mixed.bin",
         .bytes = std::string("\x01\x02\x01\x02\xFF a\r\nb\nc\n", 13),
         .binary = true},
        {.name = "text", .file = L"plain.txt", .bytes = "plain text\r\nin two lines\r\n", .binary = false},
    };
    Process().settings.SetFlag(Setting::WarnLineEndings, true);
    const std::wstring notice = LoadText(IDS_MSG_BINARY_FILE);
    ASSERT_FALSE(notice.empty());
    for (const Case &c : cases) {
        const std::wstring path = folder.File(c.file);
        PutFile(path, c.bytes);
        bool asked = false;
        DialogDriver driver([&asked](HWND dialog) {
            asked = true;
            Testing::Press(dialog, IDCANCEL);
        });
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace, path.c_str())) << c.name;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        EXPECT_FALSE(asked) << c.name;
        EXPECT_EQ(CurrentDocument().readOnlyMode, c.binary) << c.name;
        const int codePage = static_cast<int>(TheMainWindow().Edit().Call(ECM_GET_CODE_PAGE));
        EXPECT_EQ(ShownTip(), c.binary ? Win32::Utf16ToDocumentText(codePage, notice) : std::string()) << c.name;
        if (c.binary) {
            // In the view's bottom-right corner, clear of the text at its top.
            HWND tip = FindWindowW(Win32::CallTipClassName, nullptr);
            ASSERT_NE(tip, nullptr);
            RECT shown{}, view{};
            GetWindowRect(tip, &shown);
            GetWindowRect(TheMainWindow().Edit().Window(), &view);
            EXPECT_GT(shown.top, (view.top + view.bottom) / 2) << c.name;
            EXPECT_GT(shown.right, (view.left + view.right) / 2) << c.name;
        }
        TheMainWindow().Edit().Call(ECM_CALL_TIP_CANCEL);
    }
}

// Whether `upper` comes before `lower` in the z-order of the top-level windows.
bool Above(HWND upper, HWND lower) {
    for (HWND window = GetWindow(upper, GW_HWNDNEXT); window != nullptr; window = GetWindow(window, GW_HWNDNEXT))
        if (window == lower)
            return true;
    return false;
}

// The program started in a process of its own with a file on its command
// line. Its tests run apart from any other (see CMakeLists.txt): the notice
// goes when the edit view loses the focus, and a program started meanwhile
// by another test would hand its file to this one's window.
class NoticeAtStartUp : public ProgramStartUp {};

// At start-up the file is read while the main window has only just been
// shown: the notice must still end above it, as it does for a file opened
// later, once the program has settled.
TEST_F(NoticeAtStartUp, ABinaryFileNamedOnTheCommandLineShowsItsNoticeAboveTheMainWindow) {
    constexpr DWORD SettleMilliseconds = 1000;
    const std::wstring file = folder.File(L"x.bin");
    PutFile(file, std::string("\x01\x02\x01\x02\xFF a\r\nb\nc\n", 13));
    PROCESS_INFORMATION started = Start(file);
    HWND window = Testing::WaitForMainWindowWith(started.dwProcessId, L"x.bin");
    ASSERT_NE(window, nullptr);
    HWND tip = nullptr;
    EXPECT_TRUE(Testing::WaitUntil([&] {
        tip = Testing::WindowOf(started.dwProcessId, Win32::CallTipClassName);
        return tip != nullptr;
    })) << "the notice is shown";
    WaitForInputIdle(started.hProcess, Testing::WindowWaitMilliseconds);
    Sleep(SettleMilliseconds);
    if (tip != nullptr) {
        EXPECT_TRUE(IsWindowVisible(tip));
        EXPECT_TRUE(Above(tip, window)) << "the notice lies beneath the main window";
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(started));
}

} // namespace
} // namespace Korvelin::App
