/*
 * Checks the toolbar, rebar and status bar, the dark menu bar, full-screen mode and the toolbar
 * bitmap helpers by driving real windows and comparing window state and copied pixels with
 * expected values. Settings, dark flags and bar handles are process-wide state shared by the
 * tests, so the fixtures set them afresh before a test and a test changes them before it makes its
 * bars. The bar tests take their resources from the program beside the test, loaded as data, and
 * put the bars in a plain parent window. The full-screen tests create the main window itself, with
 * its ini path in a temporary folder. The bitmap tests need no window at all.
 */
#include "win32app/support/DialogTesting.h"
#include "win32app/support/PixelCopy.h"
#include "win32app/support/ScreenCopy.h"
#include "win32app/support/TempFolder.h"

#include "app/core/settings/SettingsSection.h"
#include "app/core/shell/ToolbarLayout.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/ChromeBitmaps.h"
#include "app/win32/base/DialogThemeHook.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/dark/DarkDialogPainting.h"
#include "app/win32/base/dark/DarkPalette.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/bars/DarkModeSwitch.h"
#include "app/win32/ui/bars/Toolbar.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/dark/DarkBars.h"
#include "app/win32/ui/dark/DarkMenuBar.h"
#include "win32/Tessera.h"
#include "win32/platform/Dpi.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

constexpr wchar_t BarsParentClass[] = L"KorvelinChromeTestParent";
constexpr wchar_t FullScreenClass[] = L"KorvelinChromeTestMain";

using Testing::ProgramBeside;
using Testing::ScreenCopy;

// The parent answers the bars' notifications as the main window does.
LRESULT CALLBACK BarsParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // For WM_NOTIFY the lParam points at an NMHDR, and the returned result is the answer the
    // control acts on, for instance in custom drawing. Notifications that are not handled fall
    // through to DefWindowProcW.
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        if (HandleToolbarNotify(window, *reinterpret_cast<const NMHDR *>(lParam), lParam, result))
            return result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The program module and the parent's window class are set up once for the suite; the parent
// window is made anew for each test. Tests call MakeBars or RecreateBars themselves, after
// choosing settings and dark flags.
class ChromeBarsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        // Loaded as data and image resource, the program runs no code here, but its bitmaps and
        // other resources can be read through the handle.
        program = LoadLibraryExW(ProgramBeside().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = BarsParentProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // A window class takes a system colour as its index plus one, so that zero can still mean
        // no brush.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        windowClass.lpszClassName = BarsParentClass;
        RegisterClassExW(&windowClass);
    }
    static void TearDownTestSuite() {
        UnregisterClassW(BarsParentClass, GetModuleHandleW(nullptr));
        if (program != nullptr)
            FreeLibrary(program);
    }

    void SetUp() override {
        ASSERT_NE(program, nullptr);
        // The toolbar's resources are in the program, not in the test executable; TearDown points
        // this back at the test's own module.
        Process().resourceInstance = program;
        Process().settings = SettingsValues();
        Process().darkModeFlags = 0;
        // No edit view here: the bars' states and texts are not refreshed.
        Process().uiReady = false;
        parent = CreateWindowExW(0, BarsParentClass, L"bars", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 900, 300,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent, nullptr);
    }

    void TearDown() override {
        // The windows go first: a toolbar does not own its image lists, so they must outlive it
        // and are released only afterwards. The handles are then cleared so that the next test
        // does not find windows that are gone.
        DestroyWindow(parent);
        Chrome &chrome = TheChrome();
        chrome.images.Reset();
        chrome.disabledImages.Reset();
        chrome.toolbar = chrome.rebar = chrome.statusBar = nullptr;
        Process().darkModeFlags = 0;
        Process().resourceInstance = GetModuleHandleW(nullptr);
    }

    // Shows the parent without taking the activation, then lays the bars out. A client rectangle
    // starts at 0,0, so its right and bottom are the width and height.
    void MakeBars() {
        CreateBars(parent, program);
        ShowWindow(parent, SW_SHOWNOACTIVATE);
        RECT client{};
        GetClientRect(parent, &client);
        LayoutBars(client.right, client.bottom);
    }

    // The message chooses which list is asked for, the normal or the disabled one. A missing list
    // gives 0 and images that are not square give -1, so neither can match an expected size.
    static int ImageSize(UINT message) {
        auto list = reinterpret_cast<HIMAGELIST>(SendMessageW(TheChrome().toolbar, message, 0, 0));
        int cx = 0;
        int cy = 0;
        if (list == nullptr || !ImageList_GetIconSize(list, &cx, &cy))
            return 0;
        return cx == cy ? cx : -1;
    }

    // TB_GETITEMRECT wants a button's index, not its command, so the command is translated first.
    // The rectangle is in the toolbar's client coordinates.
    static RECT ButtonRect(int command) {
        RECT rect{};
        const auto index = SendMessageW(TheChrome().toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0);
        SendMessageW(TheChrome().toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    static inline HMODULE program = nullptr;
    HWND parent = nullptr;
};

TEST_F(ChromeBarsTest, TheEditViewIsMadeWithTheEdgeThemeAndLayoutOfTheSettings) {
    Tessera::RegisterWindowClass(GetModuleHandleW(nullptr));
    // Both layouts are made in the same parent with the same control id, so each view is destroyed
    // before the next pass.
    for (const bool rtl : {false, true}) {
        Process().settings.SetFlag(Setting::EditLayoutRTL, rtl);
        EditView view;
        HWND edit = view.Create(parent, EditViewControlId, GetModuleHandleW(nullptr));
        ASSERT_NE(edit, nullptr);
        const LONG_PTR extended = GetWindowLongPtrW(edit, GWL_EXSTYLE);
        // The masked bits are turned into a bool first, since the flag's own value would not equal
        // true.
        EXPECT_EQ((extended & WS_EX_LAYOUTRTL) != 0, rtl);
        EXPECT_EQ((extended & WS_EX_CLIENTEDGE) != 0, !IsAppThemed()) << "an edge only without visual styles";
        EXPECT_EQ(GetDlgCtrlID(edit), EditViewControlId);
        EXPECT_GE(view.Call(Tessera::ECM_GET_LENGTH), 0) << "the direct call reaches the component";
        DestroyWindow(edit);
    }
}

TEST_F(ChromeBarsTest, TheStripAndItsScaleFollowAutoScaleToolbar) {
    // The test runs at 96 DPI; the setting adds to it.
    ASSERT_EQ(TheMainWindow().Dpi(), 96);
    struct Case {
        int autoScale;
        int imageSize;
    };
    // The expected size is 16 * setting / 96: 144 gives 24 and 192 gives 32. Both 0 and 96 leave
    // the images at 16.
    const Case cases[] = {{0, 16}, {96, 16}, {144, 24}, {192, 32}};
    for (const Case &c : cases) {
        Process().settings.SetNumber(Setting::AutoScaleToolbar, c.autoScale);
        // No MakeBars comes before this, so the first pass also covers recreating when there are
        // no bars yet.
        RecreateBars(parent, program);
        EXPECT_EQ(ImageSize(TB_GETIMAGELIST), c.imageSize) << c.autoScale;
        EXPECT_EQ(ImageSize(TB_GETDISABLEDIMAGELIST), c.imageSize) << "built-in strips get a disabled list";
    }
}

TEST_F(ChromeBarsTest, RecreatingTheBarsKeepsTheUsersButtonOrder) {
    // Two entries are out of range on purpose: 99 is expected back as 27 and -3 as 0, while 2
    // stays as it is.
    Process().settings.SetText(Setting::ToolbarButtons, u"99 -3 2");
    MakeBars();
    // With the setting emptied, the order can only come from the live toolbar, which RecreateBars
    // has to read before it replaces it.
    Process().settings.SetText(Setting::ToolbarButtons, u"");
    RecreateBars(parent, program);
    EXPECT_EQ(Process().settings.Text(Setting::ToolbarButtons), u"27 0 2");
    // The 0 entry counts as a button too, hence three.
    EXPECT_EQ(SendMessageW(TheChrome().toolbar, TB_BUTTONCOUNT, 0, 0), 3);
}

TEST_F(ChromeBarsTest, DarkStatusBarPaintsItsPartsOnTheDarkBackground) {
    Process().darkModeFlags |= AppProcess::DarkModeActiveBit;
    MakeBars();
    HWND bar = TheChrome().statusBar;
    // These are the right edges of the parts; -1 stretches the last one to the end of the bar.
    int edges[] = {200, 400, -1};
    SendMessageW(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"Ln 1"));
    SendMessageW(bar, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(L"Col 1"));
    const ScreenCopy dark(bar);
    ASSERT_GT(dark.width, 400);
    // Background right of the texts, separators after the first two parts only.
    EXPECT_EQ(dark.At(150, dark.height / 2), DarkColour::Background);
    // The three numbers are the horizontal border, the vertical border and the gap between parts.
    // The last one tells where a separator is expected, measured back from a part's right edge.
    int borders[3]{};
    SendMessageW(bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    RECT part0{};
    SendMessageW(bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part0));
    EXPECT_EQ(dark.At(part0.right - borders[2], dark.height / 2), DarkColour::Line);
    // Smoothed text has few pixels in the exact text colour, so the check counts them in an area
    // instead of reading one point.
    RECT text{part0.left, part0.top, part0.left + 60, part0.bottom};
    EXPECT_GT(dark.CountOf(DarkColour::Text, text), 0) << "the part's text in the light text colour";
    RECT part2{};
    SendMessageW(bar, SB_GETRECT, 2, reinterpret_cast<LPARAM>(&part2));
    // A strip two pixels wide around the place where a separator would stand, so that being off by
    // one pixel does not hide it.
    EXPECT_EQ(dark.CountOf(DarkColour::Line,
                           RECT{part2.right - borders[2] - 1, 2, part2.right - borders[2] + 1, dark.height - 4}),
              0)
        << "no separator after the last part of a window that is not maximised";

    // Switched to light, the same subclass leaves the painting to the bar.
    Process().darkModeFlags = 0;
    const ScreenCopy light(bar);
    EXPECT_NE(light.At(150, light.height / 2), DarkColour::Background);
}

// The simple part shows a passing text of its own ("Saving settings..."): some
// status bars answer nothing when its text is asked for, and the dark bar then
// painted it blank.
TEST_F(ChromeBarsTest, DarkStatusBarPaintsTheTextOfItsSimplePart) {
    Process().darkModeFlags |= AppProcess::DarkModeActiveBit;
    MakeBars();
    HWND bar = TheChrome().statusBar;
    int edges[] = {200, -1};
    SendMessageW(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    // Part 0 is emptied so that text-coloured pixels at the left can come only from the simple
    // text, both while it is shown and after it is switched off.
    SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L""));
    SendMessageW(bar, SB_SIMPLE, TRUE, 0);
    // SB_SIMPLEID addresses the simple part instead of a numbered one, and the drawing style is
    // combined into the same parameter.
    SendMessageW(bar, SB_SETTEXTW, SB_SIMPLEID | SBT_NOBORDERS, reinterpret_cast<LPARAM>(L"Saving settings..."));
    const ScreenCopy shown(bar);
    ASSERT_GT(shown.width, 200);
    const RECT text{0, 0, 150, shown.height};
    EXPECT_GT(shown.CountOf(DarkColour::Text, text), 0) << "the simple part's text in the light text colour";

    // Back to the parts: the simple text is not drawn over them.
    SendMessageW(bar, SB_SIMPLE, FALSE, 0);
    const ScreenCopy parts(bar);
    EXPECT_EQ(parts.CountOf(DarkColour::Text, text), 0);
}

TEST_F(ChromeBarsTest, DarkToolbarFillsItsBackgroundAndOutlinesACheckedButton) {
    Process().darkModeFlags |= AppProcess::DarkModeActiveBit;
    // Entries 1 and 12 are the buttons with commands 40600 and 40611: one stays plain and the
    // other gets checked.
    Process().settings.SetText(Setting::ToolbarButtons, u"1 12");
    MakeBars();
    HWND toolbar = TheChrome().toolbar;
    SendMessageW(toolbar, TB_CHECKBUTTON, 40611, MAKELPARAM(TRUE, 0));
    const ScreenCopy dark(toolbar);
    const RECT checked = ButtonRect(40611);
    // An empty rectangle would send the pixel checks below to the toolbar's corner, so the test
    // stops here instead.
    ASSERT_GT(checked.right, checked.left);
    EXPECT_EQ(dark.At(dark.width - 5, dark.height / 2), DarkColour::Background) << "right of the last button";
    EXPECT_EQ(dark.At(checked.left, (checked.top + checked.bottom) / 2), DarkColour::Line) << "outline";
    // Two pixels in from the corner is past the outline but not yet on the image.
    EXPECT_EQ(dark.At(checked.left + 2, checked.top + 2), DarkColour::Control) << "inside, beside the image";
    const RECT plain = ButtonRect(40600);
    EXPECT_EQ(dark.At(plain.left + 1, plain.top + 1), DarkColour::Background) << "an unchecked button stays flat";

    // Only the flag changes and the bars are not rebuilt, so this also shows that the toolbar
    // looks at the flag each time it paints.
    Process().darkModeFlags = 0;
    const ScreenCopy light(toolbar);
    EXPECT_NE(light.At(light.width - 5, light.height / 2), DarkColour::Background);
}

TEST_F(ChromeBarsTest, AHotButtonIsOutlinedAndADropDownOneWithItsArrowPart) {
    Process().darkModeFlags |= AppProcess::DarkModeActiveBit;
    Process().settings.SetText(Setting::ToolbarButtons, u"1 2");
    MakeBars();
    HWND toolbar = TheChrome().toolbar;
    // Makes a button hot by message, without moving the mouse, and copies the toolbar while it is
    // hot. Reading the hot item back confirms that the toolbar accepted it, since the pixels would
    // mean nothing otherwise.
    auto hotCopy = [toolbar](int command) {
        const auto index = SendMessageW(toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0);
        SendMessageW(toolbar, TB_SETHOTITEM, static_cast<WPARAM>(index), 0);
        EXPECT_EQ(SendMessageW(toolbar, TB_GETHOTITEM, 0, 0), index);
        return ScreenCopy(toolbar);
    };
    const RECT plain = ButtonRect(40600);
    const int middle = (plain.top + plain.bottom) / 2;
    const ScreenCopy plainHot = hotCopy(40600);
    EXPECT_EQ(plainHot.At(plain.left, middle), DarkColour::HotLine) << "the button's outline";
    // The right edge of a RECT lies just outside it, so the last column of the button is right -
    // 1.
    EXPECT_EQ(plainHot.At(plain.right - 1, middle), DarkColour::HotLine);
    EXPECT_EQ(plainHot.At(plain.left + 2, plain.top + 2), DarkColour::Hot);

    const ScreenCopy dropDownHot = hotCopy(40601);
    RECT arrow{};
    const auto index = SendMessageW(toolbar, TB_COMMANDTOINDEX, 40601, 0);
    // The checks of the plain button are already done by now; only the arrow checks are skipped
    // when the message is not answered.
    if (!SendMessageW(toolbar, TB_GETITEMDROPDOWNRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&arrow)))
        GTEST_SKIP() << "this toolbar does not tell where a button's arrow part is";
    // The height measured on the plain button serves here too, because both buttons stand in the
    // same row.
    EXPECT_EQ(dropDownHot.At(arrow.right - 1, middle), DarkColour::HotLine) << "the arrow part's own outline";
    EXPECT_EQ(dropDownHot.At(arrow.left, middle), DarkColour::HotLine) << "the button ends where the arrow begins";
}

// The status bar is subclassed when it is made: switching to dark has to make the bars anew.
TEST_F(ChromeBarsTest, SwitchingTheDarkFlagRebuildsTheBarsInItsColours) {
    MakeBars();
    // Reads the status bar handle anew at each call, because rebuilding the bars replaces the
    // window and an older handle would be dead.
    auto middle = [] {
        const ScreenCopy copy(TheChrome().statusBar);
        return copy.At(copy.width / 2, copy.height / 2);
    };
    ASSERT_NE(middle(), DarkColour::Background);
    // Leaves the toolbar one button short of the default layout. A rebuild from the defaults would
    // bring it back, so the count below tells the two apart.
    SendMessageW(TheChrome().toolbar, TB_DELETEBUTTON, 0, 0); // the user took the first button away
    Process().darkModeFlags |= AppProcess::DarkModeActiveBit;
    ApplyDarkModeToChrome(parent);
    EXPECT_EQ(middle(), DarkColour::Background);
    EXPECT_EQ(SendMessageW(TheChrome().toolbar, TB_BUTTONCOUNT, 0, 0),
              static_cast<LRESULT>(ParseToolbarLayout(DefaultToolbarButtons).size() - 1))
        << "the toolbar keeps the user's buttons";
    // Going back to light must rebuild as well, so the switch is checked in both directions.
    Process().darkModeFlags = 0;
    ApplyDarkModeToChrome(parent);
    EXPECT_NE(middle(), DarkColour::Background);
}

// The customise dialog is the system's: the hook catches it, and in dark mode
// its owner-drawn lists are drawn light and turned dark (black text becomes 221).
TEST_F(ChromeBarsTest, TheCustomiseDialogIsCaughtAndItsListsAreDrawnDark) {
    // The cast carries the number across, so both enumerations must give the same value to the
    // same kind of dialog.
    SetHookedDialogPreparer(
        [](HWND dialog, HookedDialogKind kind) { PrepareDialog(dialog, static_cast<DialogKind>(kind)); });
    Process().darkModeFlags |= AppProcess::DarkModeActiveBit;
    MakeBars();
    bool caught = false;
    int remappedText = 0;
    int lightText = 0;
    // The driver has to be in place before TB_CUSTOMIZE is sent: the dialog is modal, and that
    // call returns only when it closes. The results are therefore collected in the variables above
    // and checked afterwards.
    Testing::DialogDriver driver([&](HWND dialog) {
        caught = HasDarkDialogPainting(dialog);
        const ScreenCopy copy(dialog);
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            // Sixteen characters are enough: a longer class name is cut off, and the cut name
            // cannot equal "ListBox".
            wchar_t name[16]{};
            GetClassNameW(child, name, 16);
            if (lstrcmpiW(name, L"ListBox") != 0)
                continue;
            RECT list = Testing::WindowRect(child);
            // Converts the two corners from screen to dialog coordinates, to match the copy taken
            // of the dialog.
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&list), 2);
            remappedText += copy.CountOf(RGB(221, 221, 221), list);
            lightText += copy.CountOf(RGB(0, 0, 0), list);
        }
        // A picture is saved only when no light text was found, while the dialog is still there to
        // be copied.
        if (remappedText == 0)
            copy.SaveBesideProgram(L"dark-customise-failure.bmp");
        // Cancels the dialog; without this the TB_CUSTOMIZE call below would not return.
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    SendMessageW(TheChrome().toolbar, TB_CUSTOMIZE, 0, 0);
    EXPECT_TRUE(caught) << "prepared as a dialog of the customise kind";
    EXPECT_FALSE(DialogThemeHook::Pending()) << "the hook is gone with the dialog";
    EXPECT_GT(remappedText, 0) << "item texts drawn light on dark (screen copy: dark-customise-failure.bmp)";
    EXPECT_EQ(lightText, 0) << "no item keeps its black text";
}

// Offers each message to the dark menu bar first and passes on what it does not handle.
LRESULT CALLBACK MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleDarkMenuBar(window, message, wParam, lParam, result))
        return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(DarkMenuBar, TheBarIsFilledOnlyInDarkMode) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = MenuWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KorvelinDarkMenuTest";
    RegisterClassExW(&windowClass);
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, 1, L"&File");
    AppendMenuW(menu, MF_STRING, 2, L"&Edit");
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"menu", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, nullptr,
                                  menu, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    MENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    // Item 0 stands for the whole bar, not for one of its entries. The rectangle comes back in
    // screen coordinates.
    ASSERT_TRUE(GetMenuBarInfo(window, OBJID_MENU, 0, &bar));
    RECT frame{};
    GetWindowRect(window, &frame);
    // Subtracting the window's corner turns screen into window coordinates, the ones the copied
    // pixels use. The middle of the bar lies clear of the two short items at its left, so the
    // point shows the plain fill.
    const POINT inBar{(bar.rcBar.left + bar.rcBar.right) / 2 - frame.left, bar.rcBar.top - frame.top + 2};

    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Sends one draw message with the dark flag set as asked and clears the flag again. The
    // surface starts out white, so a pixel the handler leaves alone reads 0xFFFFFF.
    auto barPixels = [&](bool dark, bool &handled) {
        Process().darkModeFlags = dark ? AppProcess::DarkModeActiveBit : 0;
        std::vector<std::uint32_t> pixels = Testing::CopyPixels(width, height, [&](HDC dc) {
            RECT all{0, 0, width, height};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            // Stands in for the structure that comes with the draw message. The handler reads it
            // through lParam, so the order and types of the fields must stay as they are.
            struct {
                HMENU menu;
                HDC dc;
                DWORD flags;
            } record{menu, dc, 0};
            LRESULT result = 0;
            handled = HandleDarkMenuBar(window, WM_DRAW_MENU_BAR, 0, reinterpret_cast<LPARAM>(&record), result);
        });
        Process().darkModeFlags = 0;
        return pixels;
    };
    auto at = [width](const std::vector<std::uint32_t> &pixels, int x, int y) {
        // Pixels are stored row by row, so a point is at y * width + x. The mask drops the top
        // byte, which is not part of the colour.
        return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
    };
    // Starts as the opposite of what is expected, so the check passes only if the call really
    // wrote it.
    bool handled = true;
    const std::vector<std::uint32_t> light = barPixels(false, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(at(light, inBar.x, inBar.y), 0xFFFFFFu);
    const std::vector<std::uint32_t> dark = barPixels(true, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(at(dark, inBar.x, inBar.y), 0x383838u);
    EXPECT_EQ(at(dark, inBar.x, bar.rcBar.top - frame.top - 1), 0x383838u) << "one pixel above the bar too";
    // Destroying the window also frees the menu attached to it, and a class can be unregistered
    // only once its windows are gone.
    DestroyWindow(window);
    UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
}

// Creates the real main window for each test and records its rectangle, style, monitor and frame
// sizes before full screen is touched. The tests compare later positions with these.
class FullScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, FullScreenClass);
    }
    void SetUp() override {
        // The ini path lies in the test's own folder, a member that outlives TearDown and is then
        // removed with whatever was saved there.
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        window = TheMainWindow().Create(Process().resourceInstance, FullScreenClass, RECT{100, 80, 640, 480});
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOWNORMAL);
        GetWindowRect(window, &before);
        style = GetWindowLongPtrW(window, GWL_STYLE);
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
        monitor = info.rcMonitor;
        const int dpi = Tessera::Win32::GetWindowDpi(window);
        const int padding = Tessera::Win32::GetSystemMetricForDpi(SM_CXPADDEDBORDER, dpi);
        // The visible frame is the sizing border plus the padding Windows adds to it, for example
        // 4 + 4 = 8 pixels, both taken at the window's own DPI.
        frameX = Tessera::Win32::GetSystemMetricForDpi(SM_CXFRAME, dpi) + padding;
        frameY = Tessera::Win32::GetSystemMetricForDpi(SM_CYFRAME, dpi) + padding;
        caption = Tessera::Win32::GetSystemMetricForDpi(SM_CYCAPTION, dpi);
    }
    void TearDown() override {
        // The main window object is shared by all tests, so full screen is left first; otherwise
        // the next test would begin with the mode still active.
        if (TheMainWindow().FullScreenActive())
            TheMainWindow().ApplyFullScreen(false);
        DestroyWindow(window);
        MSG message;
        // Empties the thread's queue, so that messages left by this window, such as a posted
        // WM_QUIT, do not reach the next test.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    RECT Now() const {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect;
    }
    static bool Same(const RECT &a, const RECT &b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }

    Testing::TempFolder folder;
    HWND window = nullptr;
    RECT before{};
    RECT monitor{};
    LONG_PTR style = 0;
    int frameX = 0;
    int frameY = 0;
    int caption = 0;
};

TEST_F(FullScreenTest, EnteringPutsTheFrameOutsideTheMonitorAndLeavingRestoresTheWindow) {
    Process().settings.SetNumber(Setting::FullScreenMode, 0);
    TheMainWindow().ApplyFullScreen(true);
    EXPECT_TRUE(TheMainWindow().FullScreenActive());
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_THICKFRAME, 0);
    const RECT full = Now();
    // The window is larger than the monitor by one frame on each side: with a frame of 8, a
    // monitor from 0 to 1920 gives -8 to 1928.
    EXPECT_EQ(full.left, monitor.left - frameX);
    EXPECT_EQ(full.top, monitor.top - frameY) << "the title stays visible";
    EXPECT_EQ(full.right, monitor.right + frameX);
    EXPECT_EQ(full.bottom, monitor.bottom + frameY);

    // Hide Title while in full screen: applied again, the caption moves out too,
    // and the placement saved at the first entry is kept.
    Process().settings.SetNumber(Setting::FullScreenMode, 2);
    TheMainWindow().ApplyFullScreen(true);
    // Only the top moves, by the caption's height: with a frame of 8 and a caption of 23 it goes
    // from -8 to -31.
    EXPECT_EQ(Now().top, monitor.top - frameY - caption);
    EXPECT_EQ(Now().bottom, monitor.bottom + frameY);

    TheMainWindow().ApplyFullScreen(false);
    EXPECT_FALSE(TheMainWindow().FullScreenActive());
    // The whole style is compared, so a bit lost or added on the way in or out would show.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE), style);
    EXPECT_TRUE(Same(Now(), before)) << Now().left << "," << Now().top << " " << Now().right << "," << Now().bottom;
}

TEST_F(FullScreenTest, AMaximizedWindowComesBackMaximized) {
    ShowWindow(window, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(window));
    TheMainWindow().ApplyFullScreen(true);
    TheMainWindow().ApplyFullScreen(false);
    EXPECT_TRUE(IsZoomed(window));
    // Restoring brings out the normal rectangle that Windows keeps behind the maximised one, which
    // the trip through full screen could have overwritten.
    ShowWindow(window, SW_RESTORE);
    EXPECT_TRUE(Same(Now(), before)) << "the normal placement is still the one from before";
}

// Nothing was saved on entry here, so leaving must not apply a placement or style.
TEST_F(FullScreenTest, LeavingWithoutEnteringChangesNothing) {
    TheMainWindow().ApplyFullScreen(false);
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE), style);
    EXPECT_TRUE(Same(Now(), before));
}

} // namespace
} // namespace Korvelin::App

namespace Korvelin::App {
namespace {

TEST_F(FullScreenTest, TheCommandsToggleTheModeAndEscapeLeavesIt) {
    ASSERT_EQ(Process().settings.Number(Setting::FullScreenMode), 2) << "the title is hidden by default";
    // A high word of 1 marks the command as coming from an accelerator, as in WM_COMMAND.
    DispatchCommand(window, MAKEWPARAM(CMD_VIEW_TOGGLE_FULL_SCREEN, 1), 0);
    ASSERT_TRUE(TheMainWindow().FullScreenActive());
    EXPECT_EQ(Now().top, monitor.top - frameY - caption);

    // Each settings command flips its own bit of the mode: hiding the title takes 2 to 0, and the
    // start-up command then takes 0 to 1.
    DispatchCommand(window, MAKEWPARAM(CMD_SETTINGS_FULL_SCREEN_HIDE_TITLE, 1), 0);
    EXPECT_EQ(Process().settings.Number(Setting::FullScreenMode), 0);
    EXPECT_EQ(Now().top, monitor.top - frameY) << "applied again at once";
    DispatchCommand(window, MAKEWPARAM(CMD_SETTINGS_FULL_SCREEN_ON_STARTUP, 1), 0);
    EXPECT_EQ(Process().settings.Number(Setting::FullScreenMode), 1);

    DispatchCommand(window, MAKEWPARAM(CMD_ESCAPE, 1), 0);
    EXPECT_FALSE(TheMainWindow().FullScreenActive());
    EXPECT_TRUE(Same(Now(), before));
    DispatchCommand(window, MAKEWPARAM(CMD_ESCAPE, 1), 0);
    EXPECT_TRUE(IsWindowVisible(window) && !IsIconic(window)) << "Esc does what the setting says (nothing) once out";
}

} // namespace
} // namespace Korvelin::App

namespace Korvelin::App {
namespace {

// Makes a strip of square images side by side, or returns null on failure. The caller deletes the
// bitmap, which also owns its pixel memory.
HBITMAP MakeStrip(int imageSize, int images, WORD bitsPerPixel, std::uint32_t fill) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = imageSize * images;
    // A negative height stores the rows from the top down.
    info.bmiHeader.biHeight = -imageSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitsPerPixel;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Only 32-bit pixels fill a uint32 each and leave no padding between rows, so other depths
    // keep their initial content.
    if (bitmap != nullptr && bitsPerPixel == 32) {
        auto *pixels = static_cast<std::uint32_t *>(bits);
        std::fill(pixels, pixels + imageSize * images * imageSize, fill);
    }
    return bitmap;
}

TEST(ChromeBitmaps, ScaledStripsKeepTheirProportionAndStayThirtyTwoBitPixels) {
    struct Case {
        int dpi;
        int size;
        WORD bits;
        int height;
        bool same;
    };
    // The expected height is 16 * dpi / 96, whatever size the strip starts with: 120 gives 20, 144
    // gives 24 and 192 gives 32.
    const Case cases[] = {
        {96, 16, 32, 16, true},   // already right: the same bitmap comes back
        {120, 16, 32, 20, false}, // stretched from 16 to 20
        {144, 32, 32, 24, false}, // shrunk
        {192, 16, 32, 32, false}, // doubled
        {96, 16, 24, 16, false},  // the right height but not 32 bits: copied
    };
    for (const Case &c : cases) {
        HBITMAP strip = MakeStrip(c.size, 27, c.bits, 0xFF808080);
        ASSERT_NE(strip, nullptr);
        HBITMAP scaled = ScaleBitmapForDpi(strip, c.dpi);
        EXPECT_EQ(scaled == strip, c.same) << c.dpi << " " << c.size;
        BITMAP info{};
        ASSERT_NE(GetObjectW(scaled, sizeof(info), &info), 0);
        // The sign of the height depends on the row order, which does not matter here.
        EXPECT_EQ(std::abs(info.bmHeight), c.height);
        EXPECT_EQ(info.bmWidth, 27 * c.height);
        // The disabled copy and the dark inversion work on the pixels of a DIB section.
        bool pixels = false;
        WithDibPixels(scaled, [&pixels](std::span<std::uint32_t> all) { pixels = !all.empty(); });
        // The flag stays false if the callback is never run. Only strips that began with 32 bits
        // are held to it.
        EXPECT_TRUE(pixels || c.bits != 32) << c.dpi << " " << c.size;
        DeleteObject(scaled);
    }
}

TEST(ChromeBitmaps, DarkInversionTurnsGreyLightAndKeepsColour) {
    // All three colour bytes of the grey are 0x20, and each becomes 0xFF - 0x20 = 0xDF with the
    // top byte kept. In the blue they differ, so it must come back unchanged.
    HBITMAP grey = MakeStrip(16, 1, 32, 0xFF202020);
    HBITMAP blue = MakeStrip(16, 1, 32, 0xFF2060E0);
    InvertGreyPixelsForDark(grey);
    InvertGreyPixelsForDark(blue);
    // A strip is filled with a single colour, so its first pixel speaks for the rest.
    auto first = [](HBITMAP bitmap) {
        std::uint32_t pixel = 0;
        WithDibPixels(bitmap, [&pixel](std::span<std::uint32_t> all) { pixel = all.front(); });
        return pixel;
    };
    EXPECT_EQ(first(grey), 0xFFDFDFDFu);
    EXPECT_EQ(first(blue), 0xFF2060E0u);
    DeleteObject(grey);
    DeleteObject(blue);
}

} // namespace
} // namespace Korvelin::App
