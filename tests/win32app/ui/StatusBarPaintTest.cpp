// How often an update of the status bar paints it: never during the update,
// once after it, with every part's new text, in light and dark mode; the
// passing text of the simple part still paints at once.
#include "win32app/support/TempFolder.h"

#include "app/core/shell/StatusBarText.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/bars/StatusBar.h"
#include "editor/messages/TypedMessages.h"
#include "win32/Tessera.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

constexpr const wchar_t *StatusPaintClassName = L"KorvelinStatusPaintMain";
constexpr UINT_PTR PaintCounterId = 0x5042;

// Counts the paints the bar receives, ahead of whatever else paints it.
LRESULT CALLBACK CountPaints(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (message == WM_PAINT)
        ++*reinterpret_cast<int *>(data);
    return DefSubclassProc(bar, message, wParam, lParam);
}

class StatusBarPaintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, StatusPaintClassName);
    }

    void SetUp() override {
        AppProcess &process = Process();
        process.iniPath = folder.File(L"Korvelin.ini");
        process.settings = SettingsValues();
        process.settings.SetFlag(Setting::ShowStatusbar, true);
        windowHooks = TheMainWindow().Hooks();
        fileHooks = FileHooks();
        InstallUserInterface(TheMainWindow());
        window = TheMainWindow().Create(process.resourceInstance, StatusPaintClassName, RECT{0, 0, 900, 400});
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        process.uiReady = true;
        ASSERT_NE(Bar(), nullptr);
        ASSERT_TRUE(SetWindowSubclass(Bar(), CountPaints, PaintCounterId, reinterpret_cast<DWORD_PTR>(&paints)));
    }

    void TearDown() override {
        Process().darkModeFlags = 0;
        if (IsWindow(window)) {
            RemoveWindowSubclass(Bar(), CountPaints, PaintCounterId);
            Edit().Call(Tessera::ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            DestroyWindow(window);
        }
        Process().uiReady = false;
        TheChrome().statusBar = nullptr;
        TheMainWindow().Hooks() = windowHooks;
        FileHooks() = fileHooks;
        Process().settings = SettingsValues();
    }

    static EditView &Edit() { return TheMainWindow().Edit(); }
    static HWND Bar() { return TheChrome().statusBar; }

    static std::wstring PartText(int part) {
        wchar_t text[256]{};
        SendMessageW(Bar(), SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
        return text;
    }

    Testing::TempFolder folder;
    HWND window = nullptr;
    int paints = 0;

private:
    MainWindowHooks windowHooks;
    DocumentFileHooks fileHooks;
};

// A typed key's update: the document grew, a character was added (which also
// marks the bar as resized) and the caret moved on.
TEST_F(StatusBarPaintTest, ATypedKeysUpdatePaintsTheBarOnceAfterItWithEveryPartsNewText) {
    struct Mode {
        const char *name;
        DWORD darkFlags;
    };
    static constexpr Mode modes[] = {{.name = "light", .darkFlags = 0},
                                     {.name = "dark", .darkFlags = AppProcess::DarkModeActiveBit}};
    for (const Mode &mode : modes) {
        SCOPED_TRACE(mode.name);
        Process().darkModeFlags = mode.darkFlags;
        Process().uiReady = false;
        Tessera::Ecm::ClearAll(Edit());
        Tessera::Ecm::InsertText(Edit(), 0, "abcdef\nxyz\n");
        Tessera::Ecm::GotoPos(Edit(), 3);
        Process().uiReady = true;
        TheChrome().status.dirty |= StatusDirty::AllText;
        UpdateStatusBar();
        UpdateWindow(Bar());
        const std::wstring sizeBefore = PartText(StatusSizePart);
        ASSERT_EQ(PartText(1).substr(0, 6), L"Col 4 ");

        Process().uiReady = false;
        Tessera::Ecm::InsertText(Edit(), 3, "q");
        Tessera::Ecm::GotoPos(Edit(), 4);
        Process().uiReady = true;
        paints = 0;
        TheChrome().status.dirty |= StatusDirty::Modification | StatusDirty::Resized | StatusDirty::Selection;
        UpdateStatusBar();
        EXPECT_EQ(paints, 0) << "nothing painted while the parts were set";
        EXPECT_TRUE(IsWindowVisible(Bar()));
        UpdateWindow(Bar());
        EXPECT_EQ(paints, 1) << "one paint after the update";
        EXPECT_EQ(PartText(1).substr(0, 6), L"Col 5 ");
        EXPECT_NE(PartText(StatusSizePart), sizeBefore) << "the size part shows the grown document";
    }
}

TEST_F(StatusBarPaintTest, ThePassingTextOfTheSimplePartPaintsAtOnce) {
    UpdateStatusBar();
    UpdateWindow(Bar());
    paints = 0;
    TheMainWindow().Hooks().progress(TheMainWindow(), L"Saving settings...");
    EXPECT_NE(SendMessageW(Bar(), SB_ISSIMPLE, 0, 0), FALSE);
    EXPECT_GE(paints, 1) << "shown before the work it announces";

    // Ended: the parts come back with their texts.
    TheMainWindow().Hooks().progress(TheMainWindow(), nullptr);
    EXPECT_EQ(SendMessageW(Bar(), SB_ISSIMPLE, 0, 0), FALSE);
    EXPECT_EQ(PartText(1).substr(0, 4), L"Col ");
}

} // namespace
} // namespace Korvelin::App
