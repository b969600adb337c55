// How often an update of the status bar paints it: never during the update,
// once after it, with every part's new text, in light and dark mode; the
// passing text of the simple part still paints at once; the texts the bar
// starts with.
#include "win32app/support/TempFolder.h"

#include "app/core/shell/StatusBarText.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/bars/StatusBar.h"
#include "base/handles/GdiHandles.h"
#include "editor/messages/TypedMessages.h"
#include "win32/Tessera.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

// Drives a real main window, counting the bar's WM_PAINT messages through a subclass and reading
// its part texts, rectangles and update region back. The paint tests share one path: set the text
// and caret with uiReady off, set dirty bits by hand, call UpdateStatusBar, check, and let
// UpdateWindow deliver the paint that is due. Process(), TheChrome() and the hook tables outlive a
// test, so SetUp saves or resets them and TearDown puts them back. Settings must be in place
// before the window is created, which is why the derived fixture supplies its zoom through
// Prepare.
constexpr const wchar_t *StatusPaintClassName = L"KorvelinStatusPaintMain";
constexpr UINT_PTR PaintCounterId = 0x5042;

// Counts the paints the bar receives, ahead of whatever else paints it.
LRESULT CALLBACK CountPaints(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    // The data is the address of the fixture's counter. The message still goes on, since without
    // the bar's own painting the area would stay due and WM_PAINT would come again.
    if (message == WM_PAINT)
        ++*reinterpret_cast<int *>(data);
    return DefSubclassProc(bar, message, wParam, lParam);
}

class StatusBarPaintTest : public ::testing::Test {
protected:
    // Runs once per suite, so a second time in the same process for StatusBarStartTest, which
    // inherits it.
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, StatusPaintClassName);
    }

    void SetUp() override {
        AppProcess &process = Process();
        process.iniPath = folder.File(L"Korvelin.ini");
        process.settings = SettingsValues();
        // Set before Prepare, so a derived fixture has the last word on every setting.
        process.settings.SetFlag(Setting::ShowStatusbar, true);
        Prepare(process.settings);
        // Both tables are copied before InstallUserInterface can fill them; copies taken later
        // would carry this test's hooks into the next one.
        windowHooks = TheMainWindow().Hooks();
        fileHooks = FileHooks();
        InstallUserInterface(TheMainWindow());
        window = TheMainWindow().Create(process.resourceInstance, StatusPaintClassName, RECT{0, 0, 900, 400});
        ASSERT_NE(window, nullptr);
        // A hidden window gets no WM_PAINT, so it has to be shown; this way it does not take the
        // activation.
        ShowWindow(window, SW_SHOWNOACTIVATE);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        process.uiReady = true;
        ASSERT_NE(Bar(), nullptr);
        // Installed last, because the newest subclass is called first. TearDown removes it while
        // the counter it points to still exists.
        ASSERT_TRUE(SetWindowSubclass(Bar(), CountPaints, PaintCounterId, reinterpret_cast<DWORD_PTR>(&paints)));
    }

    void TearDown() override {
        Process().darkModeFlags = 0;
        // TearDown also runs after a failed assertion in SetUp, when there may be no window.
        if (IsWindow(window)) {
            RemoveWindowSubclass(Bar(), CountPaints, PaintCounterId);
            // The control's save point and the document's own flag are separate records of unsaved
            // changes, so both are reset.
            Edit().Call(Tessera::ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            DestroyWindow(window);
        }
        Process().uiReady = false;
        // The handle is stale once the window is gone; left in place, it would let the next
        // SetUp's null check pass without a new bar.
        TheChrome().statusBar = nullptr;
        TheMainWindow().Hooks() = windowHooks;
        FileHooks() = fileHooks;
        Process().settings = SettingsValues();
    }

    // Settings the window is made with.
    virtual void Prepare(SettingsValues &) {}

    static EditView &Edit() { return TheMainWindow().Edit(); }
    static HWND Bar() { return TheChrome().statusBar; }

    // SB_GETTEXTW is given no buffer size, so a part's text must stay below 256 characters.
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
        // The baseline: every part is set and painted, so no paint is left over to be counted
        // later.
        TheChrome().status.dirty |= StatusDirty::AllText;
        UpdateStatusBar();
        UpdateWindow(Bar());
        const std::wstring sizeBefore = PartText(StatusSizePart);
        // Columns count from one: caret 3 on the first line reads "Col 4 ". Six characters leave
        // out the rest of the part's text.
        ASSERT_EQ(PartText(1).substr(0, 6), L"Col 4 ");

        Process().uiReady = false;
        Tessera::Ecm::InsertText(Edit(), 3, "q");
        Tessera::Ecm::GotoPos(Edit(), 4);
        Process().uiReady = true;
        // Zeroed after the edits, so only paints from the update onwards count.
        paints = 0;
        TheChrome().status.dirty |= StatusDirty::Modification | StatusDirty::Resized | StatusDirty::Selection;
        UpdateStatusBar();
        EXPECT_EQ(paints, 0) << "nothing painted while the parts were set";
        // Switching redraw off with WM_SETREDRAW takes away the visible style, so this fails if
        // the update does not switch it on again.
        EXPECT_TRUE(IsWindowVisible(Bar()));
        // UpdateWindow sends WM_PAINT directly, and only if some area is due; no message loop is
        // needed.
        UpdateWindow(Bar());
        EXPECT_EQ(paints, 1) << "one paint after the update";
        EXPECT_EQ(PartText(1).substr(0, 6), L"Col 5 ");
        EXPECT_NE(PartText(StatusSizePart), sizeBefore) << "the size part shows the grown document";
    }
}

// What one update marks for its paint: the parts whose texts changed and those
// that moved, not the parts after the spacer, which keep their place; the whole
// bar when a paint of it was due before the update.
TEST_F(StatusBarPaintTest, AnUpdateMarksOnlyThePartsThatChangedOrMoved) {
    struct Case {
        const char *name;
        const char *addedAtEnd;
        std::intptr_t caret;
        bool paintDue;
        std::vector<int> marked;
        std::vector<int> kept;
        // Parts whose separators moved: the gap before each is drawn again too.
        std::vector<int> movedGaps;
    };
    // The base text has 3 lines, so adding these makes 5003: the count goes from one digit to
    // four. The string must outlive the cases, which keep a pointer into it.
    const std::string manyLines(5000, '\n');
    const Case cases[] = {
        {.name = "the caret moves along its line",
         .addedAtEnd = "",
         .caret = 4,
         .paintDue = false,
         .marked = {1, 2},
         .kept = {0, 3, StatusSpacerPart, StatusSchemePart, StatusSizePart}},
        {.name = "the line count grows wider",
         .addedAtEnd = manyLines.c_str(),
         .caret = 3,
         .paintDue = false,
         .marked = {0, 1, 3, StatusFoundPart, StatusSpacerPart, StatusSizePart},
         .kept = {StatusSchemePart, StatusEncodingPart, StatusZoomPart},
         .movedGaps = {1, 3, StatusFoundPart}},
        {.name = "a paint was due",
         .addedAtEnd = "",
         .caret = 4,
         .paintDue = true,
         .marked = {1, StatusSpacerPart, StatusSchemePart, StatusSizePart},
         .kept = {}},
    };
    // True if even one pixel of the part is due, so a kept part must be wholly untouched. Passing
    // FALSE only reads the update region and leaves the paint pending.
    const auto marked = [](int part) {
        RECT area{};
        SendMessageW(Bar(), SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&area));
        const Tessera::Win32::RegionHandle due(CreateRectRgn(0, 0, 0, 0));
        GetUpdateRgn(Bar(), due.Get(), FALSE);
        return RectInRegion(due.Get(), &area) != FALSE;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Process().uiReady = false;
        Tessera::Ecm::ClearAll(Edit());
        Tessera::Ecm::InsertText(Edit(), 0, "abcdef\nxyz\n");
        Tessera::Ecm::GotoPos(Edit(), 3);
        Process().uiReady = true;
        TheChrome().status.dirty |= StatusDirty::AllText;
        UpdateStatusBar();
        UpdateWindow(Bar());

        Process().uiReady = false;
        const std::string added = c.addedAtEnd;
        if (!added.empty())
            Tessera::Ecm::InsertText(Edit(), Tessera::Ecm::GetLength(Edit()), added.c_str());
        Tessera::Ecm::GotoPos(Edit(), c.caret);
        Process().uiReady = true;
        // Stands for a paint that was already due; the update must not narrow it to the changed
        // parts.
        if (c.paintDue)
            InvalidateRect(Bar(), nullptr, TRUE);
        TheChrome().status.dirty |= StatusDirty::Selection | (added.empty() ? 0 : StatusDirty::Modification);
        UpdateStatusBar();
        // Checked before UpdateWindow, which empties the update region.
        for (const int part : c.marked)
            EXPECT_TRUE(marked(part)) << "part " << part;
        for (const int part : c.kept)
            EXPECT_FALSE(marked(part)) << "part " << part;
        // Walks each pixel column from the previous part's right edge to this part's left edge, at
        // mid height. It reads part - 1, so part 0 cannot be listed.
        for (const int part : c.movedGaps) {
            RECT before{};
            RECT after{};
            SendMessageW(Bar(), SB_GETRECT, static_cast<WPARAM>(part - 1), reinterpret_cast<LPARAM>(&before));
            SendMessageW(Bar(), SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&after));
            const Tessera::Win32::RegionHandle due(CreateRectRgn(0, 0, 0, 0));
            GetUpdateRgn(Bar(), due.Get(), FALSE);
            for (LONG x = before.right; x < after.left; ++x)
                EXPECT_TRUE(PtInRegion(due.Get(), x, (after.top + after.bottom) / 2)) << "gap before part " << part;
        }
        UpdateWindow(Bar());
        EXPECT_EQ(PartText(1).substr(0, 6), c.caret == 4 ? L"Col 5 " : L"Col 4 ");
    }
}

TEST_F(StatusBarPaintTest, ThePassingTextOfTheSimplePartPaintsAtOnce) {
    UpdateStatusBar();
    UpdateWindow(Bar());
    paints = 0;
    // No UpdateWindow follows, so the paint counted below has to come from within the hook call.
    TheMainWindow().Hooks().progress(TheMainWindow(), L"Saving settings...");
    EXPECT_NE(SendMessageW(Bar(), SB_ISSIMPLE, 0, 0), FALSE);
    EXPECT_GE(paints, 1) << "shown before the work it announces";

    // Ended: the parts come back with their texts.
    TheMainWindow().Hooks().progress(TheMainWindow(), nullptr);
    EXPECT_EQ(SendMessageW(Bar(), SB_ISSIMPLE, 0, 0), FALSE);
    EXPECT_EQ(PartText(1).substr(0, 4), L"Col ");
}

// Prepare is called from SetUp ahead of Create, so the view is created with this zoom already in
// the settings.
class StatusBarStartTest : public StatusBarPaintTest {
protected:
    void Prepare(SettingsValues &settings) override { settings.SetNumber(Setting::ZoomLevel, StartZoom); }
    static constexpr int StartZoom = 150;
};

// The view starts at the zoom of "ZoomLevel" before anything listens to its
// notices: the bar shows that zoom from the start, and a zoom step from there.
TEST_F(StatusBarStartTest, TheZoomPartShowsTheZoomTheViewStartsWith) {
    ASSERT_EQ(Tessera::Ecm::GetZoom(Edit()), StartZoom);
    UpdateStatusBar();
    EXPECT_EQ(PartText(StatusZoomPart), L"150%");
    EXPECT_EQ(PartText(StatusOvertypePart), L"INS");

    // No dirty bit is set by hand here: the bar has to learn of the step from the zoom change
    // itself.
    Tessera::Ecm::ZoomIn(Edit());
    UpdateStatusBar();
    // The expected text comes from the control, so the test does not depend on the size of a zoom
    // step.
    EXPECT_EQ(PartText(StatusZoomPart), std::to_wstring(Tessera::Ecm::GetZoom(Edit())) + L"%");
}

} // namespace
} // namespace Korvelin::App
