// The Run dialog and Open With: what reaches the shell, and when.
#include "win32app/support/DialogResizing.h"
#include "win32app/support/ProgramFixture.h"
#include "win32app/support/RecentDialogDriving.h"
#include "win32app/support/ShellLinks.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/RecentDialogIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/recent/RunDialog.h"
#include "app/win32/main/StartUp.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

using Testing::ComForThread;
using Testing::DialogDriver;
using Testing::PutFile;
using Testing::TempFolder;

// Records each start and answers from a script (true once the script is used up).
class RecordedStarts {
public:
    // Replaces the process-wide program starter and keeps the previous one for the destructor. The
    // lambda captures this, so the object must stay at its address for as long as it is installed.
    explicit RecordedStarts(std::vector<bool> script = {}) : answers(std::move(script)) {
        previous = SetProgramStarter([this](HWND owner, const ProgramStart &start) {
            starts.push_back(start);
            // The owner and the open dialogs are examined during the call, because both may be
            // gone by the time the test checks its expectations.
            ownerAlive.push_back(owner != nullptr && IsWindow(owner));
            dialogsOpen.push_back(AnyDialogOpen());
            if (answers.empty())
                return true;
            // Answers are used from the front: with {false, true} the first start fails, the
            // second succeeds, and a third would find the script empty and succeed as well.
            const bool answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }
    ~RecordedStarts() { SetProgramStarter(previous); }
    std::vector<ProgramStart> starts;
    std::vector<bool> ownerAlive;
    std::vector<bool> dialogsOpen;

private:
    // Callback for EnumThreadWindows; found carries the address of the caller's bool. It returns
    // TRUE even after a match, so the enumeration simply runs to its end.
    static BOOL CALLBACK Visit(HWND window, LPARAM found) {
        wchar_t name[16]{};
        GetClassNameW(window, name, 16);
        // #32770 is the window class of the system's dialog boxes. A class name too long for the
        // buffer arrives cut off at 15 characters and cannot match.
        if (std::wstring(name) == L"#32770" && IsWindowVisible(window))
            *reinterpret_cast<bool *>(found) = true;
        return TRUE;
    }
    static bool AnyDialogOpen() {
        bool found = false;
        // Looks only at top-level windows of the calling thread, so it sees a dialog only if the
        // start is made on the thread that runs that dialog.
        EnumThreadWindows(GetCurrentThreadId(), &RecordedStarts::Visit, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    std::vector<bool> answers;
    ProgramStarter previous;
};

// The current document belongs to the whole process and the tests overwrite its path, so the path
// is saved before each test and put back afterwards.
class RunDialogTest : public Testing::ProgramProcessFixture {
protected:
    void SetUp() override {
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        savedPath = CurrentDocument().path;
    }
    void TearDown() override { CurrentDocument().path = savedPath; }

    // Types the text and presses the button; reports whether the dialog then still shows.
    static bool Type(HWND dialog, const wchar_t *text, int button = IDOK) {
        SetDlgItemTextW(dialog, IDC_RUN_COMMAND, text);
        // A disabled OK is not pressed, since a user could not press it either; any other button
        // is sent regardless. SendMessageW returns after the dialog has handled the press, so the
        // visibility read next is the outcome.
        if (IsWindowEnabled(GetDlgItem(dialog, IDOK)) || button != IDOK)
            SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
        return IsWindowVisible(dialog) != FALSE;
    }

    ComForThread com;
    std::wstring savedPath;
};

TEST_F(RunDialogTest, TheProgramsOwnNameStartsANewInstanceAfterTheDialogClosed) {
    RecordedStarts recorded;
    // The leading blanks and the mixed case must not matter: the text splits into the program's
    // name and the parameters -n "a b.txt", with the quotes kept.
    DialogDriver driver([](HWND dialog) { Type(dialog, L"  korvelin.EXE -n \"a b.txt\""); });
    EXPECT_TRUE(RunRunDialog(nullptr, L""));
    ASSERT_EQ(recorded.starts.size(), 1u);
    // The typed name is replaced by the full path of the running module, so the search path plays
    // no part in finding the new instance.
    EXPECT_EQ(recorded.starts[0].file, Process().modulePath);
    EXPECT_EQ(recorded.starts[0].parameters, L"-n \"a b.txt\"");
    EXPECT_EQ(recorded.starts[0].mask, static_cast<ULONG>(SEE_MASK_DOENVSUBST | SEE_MASK_NOZONECHECKS));
    EXPECT_FALSE(recorded.dialogsOpen[0]) << "the dialog is gone before the new instance starts";
}

TEST_F(RunDialogTest, AFailedStartKeepsTheDialogForAnotherTry) {
    // The folder of this file is what the last expectation wants as the working directory.
    CurrentDocument().path = folder.File(L"doc.txt");
    RecordedStarts recorded({false, true});
    std::vector<bool> open;
    bool okForBlank = true;
    std::wstring initial;
    DialogDriver driver([&](HWND dialog) {
        wchar_t text[MAX_PATH]{};
        GetDlgItemTextW(dialog, IDC_RUN_COMMAND, text, MAX_PATH);
        initial = text;
        // Blanks around an empty pair of quotes name no program, so OK must be disabled for this
        // text.
        SetDlgItemTextW(dialog, IDC_RUN_COMMAND, L"  \"\" ");
        okForBlank = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
        open.push_back(Type(dialog, L"nosuchtool.exe \"my file.txt\""));
        open.push_back(Type(dialog, L"nosuchtool.exe \"my file.txt\""));
    });
    EXPECT_TRUE(RunRunDialog(nullptr, L"\"C:\\a b\\c.txt\""));
    EXPECT_EQ(initial, L"\"C:\\a b\\c.txt\"");
    EXPECT_FALSE(okForBlank) << "nothing to start";
    // Still showing after the refused start, gone after the accepted one.
    EXPECT_EQ(open, (std::vector<bool>{true, false}));
    ASSERT_EQ(recorded.starts.size(), 2u);
    EXPECT_EQ(recorded.starts[1].file, L"nosuchtool.exe");
    EXPECT_EQ(recorded.starts[1].parameters, L"\"my file.txt\"");
    EXPECT_EQ(recorded.starts[1].directory, folder.Path()) << "the current file's folder";
}

// The browse button shows the program's folder image at the chrome's size
// (16 pixels at 96 DPI) from a list of one image.
TEST_F(RunDialogTest, TheBrowseButtonShowsTheProgramsFolderImage) {
    // Image lists on buttons are common controls 6, which the program's manifest asks for.
    ACTCTXW context{};
    context.cbSize = sizeof(context);
    // Without this flag the resource name set below would be ignored.
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    // Kept in a named variable because the context only holds a pointer to its characters until
    // CreateActCtxW has read them.
    const std::wstring program = Testing::ProgramBeside();
    context.lpSource = program.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    const HANDLE activation = CreateActCtxW(&context);
    ASSERT_NE(activation, INVALID_HANDLE_VALUE);
    ULONG_PTR cookie = 0;
    // The cookie identifies this activation and is needed to undo it; the context is released only
    // after it has been deactivated.
    ASSERT_TRUE(ActivateActCtx(activation, &cookie));
    const HINSTANCE savedModule = Process().moduleInstance;
    Process().moduleInstance = Process().resourceInstance; // Korvelin.exe, as in the program
    int width = 0;
    int height = 0;
    int count = 0;
    DialogDriver driver([&](HWND dialog) {
        BUTTON_IMAGELIST image{};
        // Read while the dialog is open and kept as plain numbers. If the button has no image
        // list, all three stay 0 and the expectations fail.
        if (SendDlgItemMessageW(dialog, IDC_RUN_BROWSE, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&image)) &&
            image.himl != nullptr) {
            ImageList_GetIconSize(image.himl, &width, &height);
            count = ImageList_GetImageCount(image.himl);
        }
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    RecordedStarts recorded;
    RunRunDialog(nullptr, L"");
    Process().moduleInstance = savedModule;
    DeactivateActCtx(0, cookie);
    ReleaseActCtx(activation);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
}

TEST_F(RunDialogTest, TheDialogOnlyWidensAndRemembersItsWidth) {
    // The grip and the buttons follow the right edge while the text and the command field stretch.
    constexpr Testing::ControlGrowth Growth[] = {
        {.id = IDC_RUN_GRIP, .movesRight = true},   {.id = IDOK, .movesRight = true},
        {.id = IDCANCEL, .movesRight = true},       {.id = IDC_RUN_TEXT, .widens = true},
        {.id = IDC_RUN_BROWSE, .movesRight = true}, {.id = IDC_RUN_COMMAND, .widens = true},
    };
    RecordedStarts recorded;
    Testing::CheckResizableDialog(
        {.open = [] { RunRunDialog(nullptr, L""); }, .widthKey = WindowKey::RunDlgSizeX, .controls = Growth});
    EXPECT_TRUE(recorded.starts.empty()) << "Cancel starts nothing";
}

TEST_F(RunDialogTest, OpenWithStartsTheChosenApplicationOnTheCurrentFile) {
    // The only file the test puts in the folder, so that item 0 of the list is this tool.
    PutFile(folder.File(L"tool.bat"), "@echo off\r\n");
    CurrentDocument().path = L"C:\\some folder\\text.txt";
    Process().settings.SetText(Setting::OpenWithDir, ToU16(folder.Path()));
    RecordedStarts recorded;
    DialogDriver driver([](HWND dialog) {
        const HWND list = GetDlgItem(dialog, IDC_FOLDER_LIST);
        ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    OpenCurrentFileWith(nullptr);
    // Back to default settings, so that the folder set above does not reach later tests; the
    // TearDown shown here restores only the document's path.
    Process().settings = SettingsValues();
    ASSERT_EQ(recorded.starts.size(), 1u);
    // Compared without regard to case, as file names are; -1 means the strings end at their null
    // character.
    EXPECT_EQ(CompareStringOrdinal(recorded.starts[0].file.c_str(), -1, folder.File(L"tool.bat").c_str(), -1, TRUE),
              CSTR_EQUAL);
    // The path contains a blank, so it has to arrive in quotes to count as one argument.
    EXPECT_EQ(recorded.starts[0].parameters, L"\"C:\\some folder\\text.txt\"");
    EXPECT_EQ(recorded.starts[0].directory, L"C:\\some folder");
}

} // namespace
} // namespace Korvelin::App
