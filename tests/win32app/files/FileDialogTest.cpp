// The shell's file dialogs as the program runs them: the request's filters,
// the proposed path, the typed name's slashes and the file type that chooses
// a scheme. The dialogs are driven from the hook that catches them: the test
// sets a name or a file type and presses OK or Cancel.
#include "win32app/support/TempFolder.h"

#include "support/EventWaitBound.h"

#include "app/resources/AppResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/DialogThemeHook.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/FileDialogRequest.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "base/handles/ComReference.h"
#include "base/handles/ShellMemory.h"
#include "win32/Tessera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace Korvelin::App {
namespace {

using Tessera::Win32::TaskMemory;
using Testing::PutFile;
using Testing::TempFolder;

constexpr wchar_t FileDialogTestClassName[] = L"KorvelinDialogTestMain";

// What the driver saw of the dialog when it appeared.
struct SeenDialog {
    bool shown = false;
    std::wstring folder;
    std::wstring fileName;
    UINT fileType = 0;
    FILEOPENDIALOGOPTIONS options = 0;
};

// Drives the next shell file dialog: looks at it, lets the test act, then presses the button.
class FileDialogDriver {
public:
    explicit FileDialogDriver(std::function<void(IFileDialog &)> act = {}, int button = IDOK) {
        previous = SetHookedDialogObserver([this, act, button](HWND dialog, HookedDialogKind kind) {
            if (kind <= LastPreparedDialogKind)
                return;
            auto &fileDialog = *reinterpret_cast<IFileDialog *>(kind);
            seen.shown = true;
            Tessera::Win32::ComReference<IShellItem> folder;
            TaskMemory<PWSTR> path;
            if (SUCCEEDED(fileDialog.GetFolder(folder.Put())) &&
                SUCCEEDED(folder->GetDisplayName(SIGDN_FILESYSPATH, path.Put())) && path)
                seen.folder = path.Get();
            TaskMemory<PWSTR> name;
            if (SUCCEEDED(fileDialog.GetFileName(name.Put())) && name)
                seen.fileName = name.Get();
            fileDialog.GetFileTypeIndex(&seen.fileType);
            fileDialog.GetOptions(&seen.options);
            if (act)
                act(fileDialog);
            PostMessageW(dialog, WM_COMMAND, button, 0);
        });
    }
    ~FileDialogDriver() { SetHookedDialogObserver(previous); }
    FileDialogDriver(const FileDialogDriver &) = delete;
    FileDialogDriver &operator=(const FileDialogDriver &) = delete;

    SeenDialog seen;

private:
    HookedDialogObserver previous;
};

// Closes a dialog the driver could not reach, so that a failing test never
// hangs: only once the bound is over, as the driver may come late on a loaded machine.
class DialogWatchdog {
public:
    DialogWatchdog() { timer = SetTimer(nullptr, 0, Korvelin::Testing::EventWaitBoundMilliseconds, Fire); }
    ~DialogWatchdog() { KillTimer(nullptr, timer); }
    static inline std::vector<std::wstring> created;

private:
    UINT_PTR timer = 0;
    static BOOL CALLBACK Close(HWND window, LPARAM) {
        wchar_t name[64]{};
        GetClassNameW(window, name, 64);
        created.push_back(name);
        if (lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(window))
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    static void CALLBACK Fire(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), Close, 0); }
};

std::string Names(const std::vector<std::wstring> &names) {
    std::string all;
    for (const std::wstring &name : names)
        all += std::string(name.begin(), name.end()) + " ";
    return all;
}

class FileDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, FileDialogTestClassName);
    }
    void SetUp() override {
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        windowHooks = TheMainWindow().Hooks();
        fileHooks = FileHooks();
        InstallUserInterface(TheMainWindow());
        presenter = SetFileDialogPresenter(nullptr);
        window = TheMainWindow().Create(Process().resourceInstance, FileDialogTestClassName, RECT{0, 0, 640, 480});
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
    }
    void TearDown() override {
        if (IsWindow(window)) {
            TheMainWindow().Edit().Call(Tessera::ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            DestroyWindow(window);
        }
        SetFileDialogPresenter(presenter);
        TheChrome().statusBar = nullptr;
        TheMainWindow().Hooks() = windowHooks;
        FileHooks() = fileHooks;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // The program initialises COM at start-up; the shell's dialogs need it.
    Tessera::Win32::ComApartment apartment{COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE};
    TempFolder folder;
    HWND window = nullptr;
    MainWindowHooks windowHooks;
    DocumentFileHooks fileHooks;
    FileDialogPresenter presenter;
};

TEST_F(FileDialogTest, AFilterTextGivesAtMostTwoPairsACall) {
    FileDialogRequest request;
    request.AddFilters(L"One (*.1)|*.1|Two (*.2)|*.2|Three (*.3)|*.3|");
    ASSERT_EQ(request.FilterCount(), 2u);
    EXPECT_STREQ(request.Filter(1).pszName, L"Two (*.2)");
    EXPECT_STREQ(request.Filter(1).pszSpec, L"*.2");
    request.AddFilters(L"Half|");
    EXPECT_EQ(request.FilterCount(), 2u) << "an incomplete pair is not added";
}

TEST_F(FileDialogTest, AProposedPathChoosesTheFolderAndTheName) {
    CreateDirectoryW(folder.File(L"a").c_str(), nullptr);
    FileDialogRequest request;
    request.flags = FileDialogFlag::Save;
    request.AddFilters(LoadText(IDS_FILTER_ALL_FILES));
    FileDialogDriver driver({}, IDCANCEL);
    DialogWatchdog watchdog;
    const std::wstring chosen = request.Show(window, folder.Path(), folder.File(L"a\\b.txt"), 0);
    ASSERT_TRUE(driver.seen.shown) << "the hook never caught the dialog; windows: " << Names(DialogWatchdog::created);
    EXPECT_TRUE(chosen.empty()) << "cancelled";
    EXPECT_EQ(request.chosenIndex, 0);
    EXPECT_EQ(driver.seen.folder, folder.File(L"a"));
    EXPECT_EQ(driver.seen.fileName, L"b.txt");
    EXPECT_FALSE(DialogThemeHook::Pending()) << "the hook is gone once the dialog took it";
}

TEST_F(FileDialogTest, AFolderPickerHasNoFiltersAndReportsNoIndex) {
    FileDialogRequest request;
    request.options = FOS_PICKFOLDERS;
    request.AddFilters(LoadText(IDS_FILTER_CONFIGURATION_FILES));
    FileDialogDriver driver({}, IDCANCEL);
    DialogWatchdog watchdog;
    const std::wstring chosen = request.Show(window, folder.Path(), {}, 0);
    ASSERT_TRUE(driver.seen.shown);
    EXPECT_EQ(driver.seen.fileType, 0u) << "no file types were set";
    EXPECT_EQ(request.chosenIndex, 0);
    EXPECT_TRUE(chosen.empty());
}

// A name typed with forward slashes used to be refused by the dialog.
TEST_F(FileDialogTest, ATypedPathWithForwardSlashesOpens) {
    const std::wstring path = folder.File(L"y.txt");
    PutFile(path, "typed\r\n");
    std::wstring typed = path;
    std::replace(typed.begin(), typed.end(), L'\\', L'/');
    FileDialogDriver driver([&](IFileDialog &dialog) { dialog.SetFileName(typed.c_str()); });
    DialogWatchdog watchdog;
    ASSERT_TRUE(OpenFile(0, nullptr));
    ASSERT_TRUE(driver.seen.shown);
    EXPECT_EQ(CurrentDocument().path, path);
    EXPECT_EQ(TheMainWindow().Edit().Text(), "typed\r\n");
    EXPECT_EQ(driver.seen.fileType, 1u) << "All Files stands first in Open";
}

TEST_F(FileDialogTest, AFileTypeChosenInSaveAsChoosesItsScheme) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    const Schemes::SchemeRecord &python = engine.table.Builtin(Schemes::BuiltinPythonScript);
    const std::string number = std::to_string(python.stringId - Schemes::SchemeStringIdBase);
    engine.table.LoadFavoriteSchemes(std::u16string(number.begin(), number.end()));
    const Schemes::FileDialogFilterList offered = FileDialogFilters(true);
    const auto found = std::find(offered.schemeIds.begin(), offered.schemeIds.end(), python.stringId);
    ASSERT_NE(found, offered.schemeIds.end()) << "a favourite is offered";
    const auto pythonIndex = static_cast<UINT>(found - offered.schemeIds.begin());

    const std::string text = "print('hi')\r\n";
    TheMainWindow().Edit().Call(Tessera::ECM_REPLACE_ALL_TEXT, 0, reinterpret_cast<std::intptr_t>(text.c_str()));
    const std::wstring target = folder.File(L"out.txt");
    FileDialogDriver driver([&](IFileDialog &dialog) {
        dialog.SetFileTypeIndex(pythonIndex);
        dialog.SetFileName(target.c_str());
    });
    DialogWatchdog watchdog;
    const bool saved = SaveFile(0x04); // Save As
    engine.table.ResetOrder();
    ASSERT_TRUE(driver.seen.shown);
    ASSERT_TRUE(saved);
    // Wine's dialog appends the chosen type's extension ("out.txt.py"); Windows keeps the typed name.
    EXPECT_TRUE(CurrentDocument().path.starts_with(target)) << std::string(target.begin(), target.end());
    EXPECT_EQ(engine.current, &python) << "the chosen file type chose the scheme";
}

// Save As asks before a file is replaced and refuses a read-only one; a file
// another program has open may be chosen; the dialog makes no trial file,
// changes no current folder and adds nothing to the recent documents.
TEST_F(FileDialogTest, TheSaveDialogCarriesTheSaveOptions) {
    constexpr FILEOPENDIALOGOPTIONS saveOptions = FOS_OVERWRITEPROMPT | FOS_NOCHANGEDIR | FOS_FORCEFILESYSTEM |
                                                  FOS_PATHMUSTEXIST | FOS_SHAREAWARE | FOS_NOREADONLYRETURN |
                                                  FOS_NOTESTFILECREATE | FOS_DONTADDTORECENT;
    FileDialogDriver driver({}, IDCANCEL);
    DialogWatchdog watchdog;
    EXPECT_FALSE(SaveFile(0x04)) << "Save As, cancelled";
    ASSERT_TRUE(driver.seen.shown);
    EXPECT_EQ(driver.seen.options & saveOptions, saveOptions) << std::hex << driver.seen.options;
}

// Open, like Save As, lets a file another program has open be chosen and
// makes no trial file. It does not refuse a read-only file: one chosen there
// opens, in read-only mode.
TEST_F(FileDialogTest, TheOpenDialogCarriesTheOpenOptionsAndTakesAReadOnlyFile) {
    constexpr FILEOPENDIALOGOPTIONS openOptions = FOS_NOCHANGEDIR | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST |
                                                  FOS_FILEMUSTEXIST | FOS_SHAREAWARE | FOS_NOTESTFILECREATE |
                                                  FOS_DONTADDTORECENT;
    const std::wstring path = folder.File(L"locked.txt");
    PutFile(path, "read only\r\n");
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    FileDialogDriver driver([&](IFileDialog &dialog) { dialog.SetFileName(path.c_str()); });
    DialogWatchdog watchdog;
    const bool opened = OpenFile(0, nullptr);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(driver.seen.shown);
    EXPECT_EQ(driver.seen.options & openOptions, openOptions) << std::hex << driver.seen.options;
    // Windows refuses a read-only file with it; Wine's dialog takes one all the same.
    EXPECT_EQ(driver.seen.options & FOS_NOREADONLYRETURN, 0u);
    ASSERT_TRUE(opened);
    EXPECT_EQ(CurrentDocument().path, path);
    EXPECT_TRUE(CurrentDocument().readOnlyMode);
    EXPECT_EQ(TheMainWindow().Edit().Text(), "read only\r\n");
}

} // namespace
} // namespace Korvelin::App
