// The dark painting of dialogs and their controls under forced dark flags:
// the colours a dialog answers for its controls, the set-up that installs
// the painting, the states check boxes draw, and what a real dialog, a
// message box and the toolbar's customise dialog show on the screen. A
// failed screen check keeps its copy beside the test program.
#include "win32app/support/DialogTesting.h"
#include "win32app/support/RecentDialogDriving.h"
#include "win32app/support/ScreenCopy.h"

#include "app/core/ui/ChildThemeParams.h"
#include "app/resources/RecentDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/DialogThemeHook.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WindowSubclasses.h"
#include "app/win32/base/dark/DarkButtonPainting.h"
#include "app/win32/base/dark/DarkChildThemes.h"
#include "app/win32/base/dark/DarkDialogPainting.h"
#include "app/win32/base/dark/DarkPalette.h"
#include "app/win32/base/dark/DarkSizeGrip.h"
#include "app/win32/base/dark/DarkWindowMode.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/ListViewSetup.h"
#include "app/win32/dialogs/recent/RecentFilesDialog.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/print/PrintSystem.h"

#include <commctrl.h>
#include <commdlg.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

using Testing::DialogDriver;
using Testing::ScreenCopy;

// The system's dark-mode functions as a Windows 10 system has them: every window may be dark.
struct DarkFunctionStandIns {
    // The functions ignore the window they are given and do nothing besides answering, so results
    // depend on the process flags and not on the system.
    static BOOL WINAPI Allow(HWND, BOOL) { return TRUE; }
    static int WINAPI Preferred(int) { return 0; }
    static void WINAPI Flush() {}
    static BOOL WINAPI Allowed(HWND) { return TRUE; }
    // The two null entries are functions the table does not offer. The table is static and
    // constant, so its address stays valid while it is installed.
    static constexpr DarkModeFunctions Table{.refreshColorPolicy = nullptr,
                                             .allowForWindow = Allow,
                                             .setPreferredMode = Preferred,
                                             .flushMenus = Flush,
                                             .allowedForWindow = Allowed,
                                             .setComposition = nullptr};
};

// Dark painting in use needs both flags here. Supported on its own stands for a light program on a
// system where dark is possible.
constexpr DWORD DarkActive = DarkModeFlag::Supported | DarkModeFlag::Active;

// Controls of the test dialog, made at WM_INITDIALOG before the set-up runs.
enum DarkTestControl : int {
    DarkLabelId = 10,
    DarkBrushedLabelId, // its dialog procedure answers WM_CTLCOLORSTATIC with a brush of its own
    DarkEditId,
    DarkListId,
    DarkCheckId,
    DarkThreeStateId,
    DarkRadioId,
    DarkGroupId,
    DarkLinkId,
    DarkGripId,
    DarkPushId,
    DarkPushLikeId,
};

// The dialog is made from a template without controls, and each row of this type becomes one child
// window. The place is a RECT only for its four numbers: right and bottom hold a width and a
// height.
struct DarkTestChild {
    int id;
    const wchar_t *className;
    const wchar_t *text;
    DWORD style;
    RECT place; // left, top, width, height
};

// The check box, three-state, radio and group rows are the ones that may get button painting. The
// push button and the push-like check box are there to show that they do not.
constexpr DarkTestChild DarkTestChildren[] = {
    {DarkLabelId, L"Static", L"Label", SS_LEFT, {10, 10, 120, 20}},
    {DarkBrushedLabelId, L"Static", L"Brushed", SS_LEFT, {140, 10, 120, 20}},
    {DarkEditId, L"Edit", L"text", ES_LEFT | WS_BORDER, {10, 40, 200, 24}},
    {DarkListId, L"ListBox", nullptr, WS_BORDER, {220, 40, 100, 60}},
    {DarkCheckId, L"Button", L"Check", BS_AUTOCHECKBOX, {10, 80, 120, 24}},
    {DarkThreeStateId, L"Button", L"Three", BS_AUTO3STATE, {10, 110, 120, 24}},
    {DarkRadioId, L"Button", L"Radio", BS_AUTORADIOBUTTON, {10, 140, 120, 24}},
    {DarkGroupId, L"Button", L"Group", BS_GROUPBOX, {140, 110, 150, 60}},
    {DarkLinkId, L"SysLink", L"<a>Link</a>", 0, {10, 180, 120, 20}},
    {DarkGripId, L"ScrollBar", nullptr, SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN, {330, 170, 20, 20}},
    {DarkPushId, L"Button", L"Push", BS_PUSHBUTTON, {220, 180, 60, 24}},
    {DarkPushLikeId, L"Button", L"Like", BS_AUTOCHECKBOX | BS_PUSHLIKE, {290, 110, 40, 24}},
};

INT_PTR CALLBACK DarkTestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // The children are created before PrepareDialog because the set-up works on the controls
        // it finds in the dialog. A control added later would have no painting installed.
        for (const DarkTestChild &child : DarkTestChildren) {
            CreateWindowExW(0, child.className, child.text, WS_CHILD | WS_VISIBLE | child.style, child.place.left,
                            child.place.top, child.place.right, child.place.bottom, dialog,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(child.id)), GetModuleHandleW(nullptr),
                            nullptr);
        }
        // The kind was passed as the creation parameter and arrives in lParam of WM_INITDIALOG.
        PrepareDialog(dialog, static_cast<DialogKind>(lParam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // One label answers with system colours of its own. This shows when the dark painting
        // respects a dialog's answer and when, in a message box, it replaces it.
        if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == DarkBrushedLabelId) {
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
            // For the colour messages a dialog procedure returns the brush itself as its result.
            // Returning FALSE for the other controls leaves the answer to the painting or the
            // system.
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// A modeless test dialog of the given kind, made by the given module.
HWND DarkTestDialog(DialogKind kind, HINSTANCE module = GetModuleHandleW(nullptr)) {
    // A dialog template must start on a four-byte boundary and be followed directly by menu, class
    // and title. Three zero words mean no menu, the standard class and an empty title.
    struct alignas(4) Template {
        DLGTEMPLATE head;
        WORD menu, windowClass, title;
    } dialog{};
    // No WS_VISIBLE, so the dialog stays hidden. No DS_SETFONT either, so no font data has to
    // follow the title.
    dialog.head.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.head.cx = 240;
    dialog.head.cy = 140;
    return CreateDialogIndirectParamW(module, &dialog.head, nullptr, DarkTestDialogProc, static_cast<LPARAM>(kind));
}

// The painting is registered under the button's type as its subclass id, so the lookup has to
// compute the same id from the style. A button whose type changed after the set-up would not be
// found.
bool HasDarkButtonPainting(HWND button) {
    DWORD_PTR state = 0;
    const auto type = static_cast<UINT_PTR>(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK);
    return FindWindowSubclass(button, DarkButtonSubclassProc, type, &state);
}

// The theme state a check box or radio button drew last (0 before it painted).
int DarkDrawnState(HWND button) {
    DWORD_PTR state = 0;
    const auto type = static_cast<UINT_PTR>(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK);
    FindWindowSubclass(button, DarkButtonSubclassProc, type, &state);
    // The painting keeps the last drawn state as its reference data, which is why the lookup alone
    // can return it.
    return static_cast<int>(state);
}

bool HasDarkGripPainting(HWND grip) {
    DWORD_PTR data = 0;
    // The grip's painting uses the fixed id 0, unlike the buttons, whose id depends on their type.
    return FindWindowSubclass(grip, DarkSizeGripSubclassProc, 0, &data);
}

bool HasDarkTitleBar(HWND window) {
    // Wine's version stands for a Windows 10 before 1903, where the title bar follows this property.
    return GetPropW(window, L"UseImmersiveDarkModeColors") != nullptr;
}

class DarkDialogTest : public ::testing::Test {
protected:
    // Runs once for the suite. The check on the module folder avoids preparing the process a
    // second time when another suite has done so already.
    static void SetUpTestSuite() {
        if (Process().moduleFolder.empty())
            PrepareProcess(GetModuleHandleW(nullptr));
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof(controls);
        // The link class must be registered, or creating the SysLink child would fail and the
        // colour test would stop at its assertion.
        controls.dwICC = ICC_WIN95_CLASSES | ICC_LINK_CLASS | ICC_STANDARD_CLASSES;
        InitCommonControlsEx(&controls);
    }
    void SetUp() override {
        // The call returns the table in use before, which TearDown installs again.
        previousFunctions = SetDarkModeFunctions(&DarkFunctionStandIns::Table);
        // The theme hook only passes on the dialog and a number. This turns the number back into a
        // DialogKind and runs the same set-up as the program's own dialogs.
        SetHookedDialogPreparer(
            [](HWND dialog, HookedDialogKind kind) { PrepareDialog(dialog, static_cast<DialogKind>(kind)); });
        Process().darkModeFlags = DarkActive;
    }
    // The flags go first to zero, so what runs between tests is in light mode with no dark
    // support.
    void TearDown() override {
        Process().darkModeFlags = 0;
        SetDarkModeFunctions(previousFunctions);
    }

    const DarkModeFunctions *previousFunctions = nullptr;
};

TEST_F(DarkDialogTest, TheSetUpInstallsThePaintingTheFlagsAskFor) {
    struct Case {
        const char *name;
        DWORD flags;
        DialogKind kind;
        bool dialogPainting;
        bool buttonPainting;
        bool darkTitle;
    };
    // With the dark theme class the theme draws the buttons, so only the dialog is painted. The
    // message box and toolbar customise kinds get the dialog painting even while light, as long as
    // dark is possible, but not the button painting or title bar.
    constexpr Case cases[] = {
        {"dark", DarkActive, DialogKind::Centred, true, true, true},
        {"dark with the dark theme class", DarkActive | DarkModeFlag::DarkThemeClass, DialogKind::Centred, true, false,
         true},
        {"light message box, dark possible", DarkModeFlag::Supported, DialogKind::CentredSnapping, true, false, false},
        {"light customise dialog, dark possible", DarkModeFlag::Supported, DialogKind::CustomizeToolbar, true, false,
         false},
        {"light ordinary dialog", DarkModeFlag::Supported, DialogKind::Centred, false, false, false},
        {"light self-placed dialog", DarkModeFlag::Supported, DialogKind::Unplaced, false, false, false},
        {"no dark mode here", 0, DialogKind::CentredSnapping, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog is made, since the set-up reads the flags during WM_INITDIALOG.
        Process().darkModeFlags = c.flags;
        HWND dialog = DarkTestDialog(c.kind);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(HasDarkDialogPainting(dialog), c.dialogPainting);
        EXPECT_EQ(HasDarkTitleBar(dialog), c.darkTitle);
        for (const int id : {DarkCheckId, DarkThreeStateId, DarkRadioId, DarkGroupId})
            EXPECT_EQ(HasDarkButtonPainting(GetDlgItem(dialog, id)), c.buttonPainting) << "control " << id;
        EXPECT_FALSE(HasDarkButtonPainting(GetDlgItem(dialog, DarkPushId))) << "push buttons keep the theme's drawing";
        EXPECT_FALSE(HasDarkButtonPainting(GetDlgItem(dialog, DarkPushLikeId)));
        // The grip depends on the Active flag alone, so it is expected in both dark rows and in
        // none of the light ones, whatever the kind.
        EXPECT_EQ(HasDarkGripPainting(GetDlgItem(dialog, DarkGripId)), (c.flags & DarkModeFlag::Active) != 0);
        DestroyWindow(dialog);
    }
}

TEST_F(DarkDialogTest, ADarkDialogAnswersItsControlsColoursFromThePalette) {
    HWND dialog = DarkTestDialog(DialogKind::Centred);
    HWND messageBox = DarkTestDialog(DialogKind::CentredSnapping);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(messageBox, nullptr);
    HWND link = GetDlgItem(dialog, DarkLinkId);
    ASSERT_NE(link, nullptr) << "SysLink class";
    // A control of 0 means the dialog itself, and a text colour of CLR_INVALID means that the text
    // colour is not checked.
    struct Case {
        const char *name;
        HWND dialog;
        UINT message;
        int control;
        bool enabled;
        COLORREF text;
        COLORREF background;
        HBRUSH brush;
    };
    const DarkPalette &palette = TheDarkPalette();
    const HBRUSH window = GetSysColorBrush(COLOR_WINDOW);
    // This stock brush has one handle for every colour. The colour itself lives in the device
    // context, so it needs a check of its own further down.
    const auto dcBrush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    const Case cases[] = {
        {"edit", dialog, WM_CTLCOLOREDIT, DarkEditId, true, DarkColour::Text, DarkColour::Control,
         palette.Brush(DarkBrush::Control)},
        {"list box", dialog, WM_CTLCOLORLISTBOX, DarkListId, true, DarkColour::Text, DarkColour::Control,
         palette.Brush(DarkBrush::Control)},
        {"dialog body", dialog, WM_CTLCOLORDLG, 0, true, DarkColour::Text, DarkColour::Band,
         palette.Brush(DarkBrush::Band)},
        {"label", dialog, WM_CTLCOLORSTATIC, DarkLabelId, true, DarkColour::Text, DarkColour::Band,
         palette.Brush(DarkBrush::Band)},
        // Links get the device context's brush in the band colour (some delete the brush they are given).
        {"enabled link", dialog, WM_CTLCOLORSTATIC, DarkLinkId, true, DarkColour::Link, DarkColour::Band, dcBrush},
        {"disabled link", dialog, WM_CTLCOLORSTATIC, DarkLinkId, false, DarkColour::DisabledText, DarkColour::Band,
         dcBrush},
        {"a dialog's own static colours", dialog, WM_CTLCOLORSTATIC, DarkBrushedLabelId, true, CLR_INVALID,
         GetSysColor(COLOR_WINDOW), window},
        {"a message box's message text", messageBox, WM_CTLCOLORSTATIC, DarkBrushedLabelId, true, DarkColour::Text,
         DarkColour::Background, palette.Brush(DarkBrush::Background)},
    };
    HDC screen = GetDC(nullptr);
    // A memory context takes the colours the dialog sets, so nothing has to be shown on the
    // screen.
    HDC dc = CreateCompatibleDC(screen);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND control = c.control != 0 ? GetDlgItem(c.dialog, c.control) : c.dialog;
        EnableWindow(control, c.enabled);
        // Both colours start at values that no row expects, so a handler that returned the right
        // brush but forgot to set a colour is noticed.
        SetTextColor(dc, CLR_INVALID - 1);
        SetBkColor(dc, 0);
        // The message is sent just as the control would send it: its device context in wParam and
        // its window in lParam.
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(c.dialog, c.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
        EXPECT_EQ(brush, c.brush);
        if (c.text != CLR_INVALID) {
            EXPECT_EQ(GetTextColor(dc), c.text);
        }
        EXPECT_EQ(GetBkColor(dc), c.background);
        if (brush == dcBrush) {
            EXPECT_EQ(GetDCBrushColor(dc), c.background);
        }
        // The rows share their dialogs, so a control disabled for one row is enabled again for the
        // next.
        EnableWindow(control, TRUE);
    }
    // In light mode the same dialog answers as the system does.
    Process().darkModeFlags = DarkModeFlag::Supported;
    // The painting is still installed at this point. Only the flags changed, so this shows that it
    // looks at them for each message.
    const auto light = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, DarkEditId))));
    EXPECT_NE(light, palette.Brush(DarkBrush::Control));
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DestroyWindow(dialog);
    DestroyWindow(messageBox);
}

TEST_F(DarkDialogTest, CheckBoxesAndRadioButtonsPickTheirThemeStates) {
    struct Case {
        const char *name;
        UINT type;
        bool enabled;
        LRESULT state;
        int part;
        int drawn;
    };
    // The bit a button reports in its state while the mouse is over it.
    constexpr LRESULT Hot = 0x200;
    // Disabled wins over pressed, and pressed wins over hot. The check state picks the group of
    // drawings: BST_CHECKED with Hot gives CBS_CHECKEDHOT. For a radio button the indeterminate
    // bit counts as unchecked.
    constexpr Case cases[] = {
        {"normal", BS_AUTOCHECKBOX, true, 0, BP_CHECKBOX, CBS_UNCHECKEDNORMAL},
        {"hot", BS_AUTOCHECKBOX, true, Hot, BP_CHECKBOX, CBS_UNCHECKEDHOT},
        {"pressed over hot", BS_CHECKBOX, true, BST_PUSHED | Hot, BP_CHECKBOX, CBS_UNCHECKEDPRESSED},
        {"disabled over pressed", BS_AUTOCHECKBOX, false, BST_PUSHED, BP_CHECKBOX, CBS_UNCHECKEDDISABLED},
        {"checked", BS_AUTOCHECKBOX, true, BST_CHECKED, BP_CHECKBOX, CBS_CHECKEDNORMAL},
        {"checked and hot", BS_3STATE, true, BST_CHECKED | Hot, BP_CHECKBOX, CBS_CHECKEDHOT},
        {"checked and disabled", BS_AUTOCHECKBOX, false, BST_CHECKED, BP_CHECKBOX, CBS_CHECKEDDISABLED},
        {"indeterminate", BS_AUTO3STATE, true, BST_INDETERMINATE, BP_CHECKBOX, CBS_MIXEDNORMAL},
        {"indeterminate and pressed", BS_AUTO3STATE, true, BST_INDETERMINATE | BST_PUSHED, BP_CHECKBOX,
         CBS_MIXEDPRESSED},
        {"indeterminate and disabled", BS_3STATE, false, BST_INDETERMINATE, BP_CHECKBOX, CBS_MIXEDDISABLED},
        {"radio", BS_AUTORADIOBUTTON, true, 0, BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL},
        {"radio checked and hot", BS_RADIOBUTTON, true, BST_CHECKED | Hot, BP_RADIOBUTTON, RBS_CHECKEDHOT},
        {"a radio button is never indeterminate", BS_AUTORADIOBUTTON, true, BST_INDETERMINATE, BP_RADIOBUTTON,
         RBS_UNCHECKEDNORMAL},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DarkButtonLook look = DarkCheckOrRadioLook(c.type, c.enabled, c.state);
        EXPECT_EQ(look.part, c.part);
        EXPECT_EQ(look.state, c.drawn);
    }

    // The real controls, driven by their messages, remember the state they drew.
    HWND dialog = DarkTestDialog(DialogKind::Centred);
    ASSERT_NE(dialog, nullptr);
    HWND check = GetDlgItem(dialog, DarkThreeStateId);
    // The handle is null when no visual style is active. The state part of the test then has
    // nothing to compare, though the table above has already been checked.
    const Tessera::Win32::ThemeHandle theme(OpenThemeData(check, L"BUTTON"));
    if (!theme) {
        DestroyWindow(dialog);
        GTEST_SKIP() << "no visual style is active: the buttons keep the system's drawing";
    }
    // The dialog is hidden and gets no ordinary paint. WM_PRINTCLIENT makes the check box draw at
    // once, and the state it remembered is then read.
    const auto drawnAfter = [&](auto &&change) {
        change();
        SendMessageW(check, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(GetDC(check)), PRF_CLIENT);
        return DarkDrawnState(check);
    };
    EXPECT_EQ(drawnAfter([&] { SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0); }), CBS_CHECKEDNORMAL);
    EXPECT_EQ(drawnAfter([&] { SendMessageW(check, BM_SETCHECK, BST_INDETERMINATE, 0); }), CBS_MIXEDNORMAL);
    // The check state carries over from the step before, so disabling gives the mixed disabled
    // drawing and not the unchecked one.
    EXPECT_EQ(drawnAfter([&] { EnableWindow(check, FALSE); }), CBS_MIXEDDISABLED);
    DestroyWindow(dialog);
}

TEST_F(DarkDialogTest, ARealDialogShowsTheDarkPaletteAndInLightModeItsUsualColours) {
    Testing::ProgramResources resources;
    if (!resources.Loaded())
        GTEST_SKIP() << "Korvelin.exe is not beside the tests";
    // The path is shared by the process, so it is kept here and put back after both runs.
    const std::wstring savedIni = Process().iniPath;
    Process().iniPath.clear();
    // Pixel counts are stored with the area they were taken from, so the checks can ask for a
    // share and do not depend on the controls' sizes.
    struct Seen {
        COLORREF body = 0;
        int editControl = 0;
        int editArea = 0;
        int gripBand = 0;
        int gripArea = 0;
        bool kept = false;
    };
    // Runs the same dialog and the same measurements under the given flags, so the dark and light
    // results differ only by the flags.
    const auto look = [&](DWORD flags) {
        Process().darkModeFlags = flags;
        Seen seen;
        DialogDriver driver([&](HWND dialog) {
            // The theme's gripper covers its whole control under Wine: the grip's own fill is checked without it.
            SetWindowTheme(GetDlgItem(dialog, IDC_RECENT_GRIP), L"", L"");
            const ScreenCopy copy(dialog);
            // Gives a control's rectangle in the dialog's client coordinates. Passing two points
            // lets MapWindowPoints convert it as a rectangle, which also keeps left before right
            // in a mirrored window.
            const auto area = [&](int id) {
                RECT rect = Testing::WindowRect(GetDlgItem(dialog, id));
                MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&rect), 2);
                return rect;
            };
            // Two pixels from the left edge at half height, where the body shows and no control is
            // expected.
            seen.body = copy.At(2, copy.height / 2);
            RECT edit = area(IDC_RECENT_MAX);
            // Three pixels are taken off each side so that the border is not counted as
            // background.
            InflateRect(&edit, -3, -3);
            seen.editControl = copy.CountOf(DarkColour::Control, edit);
            seen.editArea = (edit.right - edit.left) * (edit.bottom - edit.top);
            const RECT grip = area(IDC_RECENT_GRIP);
            seen.gripBand = copy.CountOf(DarkColour::Band, grip);
            seen.gripArea = (grip.right - grip.left) * (grip.bottom - grip.top);
            // The copy is saved while the dialog is still open, and only for a dark run: the light
            // run is meant to miss these colours.
            if ((flags & DarkModeFlag::Active) != 0 &&
                (seen.body != DarkColour::Band || seen.editControl * 2 < seen.editArea ||
                 seen.gripBand * 4 <= seen.gripArea * 3)) {
                copy.SaveBesideProgram(L"dark-dialog-failure.bmp");
                seen.kept = true;
            }
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        std::wstring chosen;
        // The driver above must be in place, because this call returns only after the step has
        // sent IDCANCEL.
        RunRecentFilesDialog(nullptr, chosen);
        return seen;
    };
    const Seen dark = look(DarkActive);
    EXPECT_EQ(dark.body, DarkColour::Band) << "the dialog's body";
    // More than half must have the control colour, which leaves room for digits. An area of 840
    // pixels needs more than 420. The grip needs over three quarters: more than 192 of 256.
    EXPECT_GT(dark.editControl * 2, dark.editArea) << "the edit's background";
    EXPECT_GT(dark.gripBand * 4, dark.gripArea * 3) << "the size grip on the band colour";
    EXPECT_FALSE(dark.kept) << "screen copy kept in dark-dialog-failure.bmp beside the test program";
    const Seen light = look(DarkModeFlag::Supported);
    EXPECT_NE(light.body, DarkColour::Band);
    EXPECT_EQ(light.editControl, 0);
    Process().iniPath = savedIni;
}

TEST_F(DarkDialogTest, AMessageBoxGetsADarkMessageAreaAboveADarkerBand) {
    Testing::ProgramResources resources;
    // With no presenter set the system's own message box appears, which is what the test has to
    // look at. The former presenter is put back after the call.
    const MessagePresenter previous = SetMessagePresenter(nullptr);
    COLORREF top = 0;
    COLORREF bottom = 0;
    bool painting = false;
    DialogDriver driver([&](HWND box) {
        painting = HasDarkDialogPainting(box);
        const ScreenCopy copy(box);
        // Both samples are three pixels from the right edge, clear of the icon and text. One is at
        // the top in the message area and the other at the bottom in the button band.
        top = copy.At(copy.width - 3, 3);
        bottom = copy.At(copy.width - 3, copy.height - 3);
        if (top != DarkColour::Background || bottom != DarkColour::Band)
            copy.SaveBesideProgram(L"dark-message-box-failure.bmp");
        SendMessageW(box, WM_COMMAND, IDOK, 0);
    });
    ShowMessage(MB_OK, 50010);
    SetMessagePresenter(previous);
    EXPECT_TRUE(painting) << "the theme hook prepared the system's message box";
    EXPECT_EQ(top, DarkColour::Background) << "the message area";
    EXPECT_EQ(bottom, DarkColour::Band) << "the button band";
}

// The font dialog's owner-drawn lists are drawn light by the system and turned
// dark (black text becomes 221); the colour list keeps its swatches. (Its
// sample, which the dialog paints itself, is covered by the sample's own
// static control under Wine.)
TEST_F(DarkDialogTest, TheFontDialogsOwnerDrawnListsAreTurnedDark) {
    constexpr int FontListId = 1136;
    constexpr int ColourListId = 1139;
    LOGFONTW font{};
    font.lfHeight = -16;
    lstrcpyW(font.lfFaceName, L"Tahoma");
    CHOOSEFONTW request{};
    request.lStructSize = sizeof(request);
    request.lpLogFont = &font;
    // CF_EFFECTS is what makes the dialog show its colour list. CF_INITTOLOGFONTSTRUCT makes it
    // open with the face set above.
    request.Flags = CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_SCREENFONTS;
    bool painting = false;
    int remappedNames = 0;
    int swatch = 0;
    DialogDriver driver([&](HWND dialog) {
        painting = HasDarkDialogPainting(dialog);
        const ScreenCopy copy(dialog);
        const auto area = [&](int id) {
            RECT rect = Testing::WindowRect(GetDlgItem(dialog, id));
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&rect), 2);
            return rect;
        };
        // This grey is black text after the change to dark, so any such pixel in the list shows
        // that names were redrawn.
        remappedNames = copy.CountOf(RGB(221, 221, 221), area(FontListId));
        RECT colours = area(ColourListId);
        colours.right = colours.left + 40; // the swatch, away from the drop-down arrow
        // The request's colour is zero, so black is the selected entry. If the list were changed
        // like the names, its black would have become grey.
        swatch = copy.CountOf(RGB(0, 0, 0), colours);
        if (remappedNames == 0 || swatch == 0)
            copy.SaveBesideProgram(L"dark-font-dialog-failure.bmp");
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    {
        // The hook lives only for this block, so it is removed as soon as ChooseFontW returns and
        // cannot catch a later dialog.
        const DialogThemeHook hook(static_cast<HookedDialogKind>(DialogKind::Font));
        ChooseFontW(&request);
    }
    EXPECT_TRUE(painting) << "the hook prepared the system's font dialog";
    EXPECT_GT(remappedNames, 0) << "font names light on dark (screen copy: dark-font-dialog-failure.bmp)";
    EXPECT_GT(swatch, 0) << "the black swatch of the colour list is kept";
}

TEST_F(DarkDialogTest, ThePageSetupDialogIsCaughtAndPrepared) {
    bool shown = false;
    bool painting = false;
    DialogDriver driver([&](HWND dialog) {
        shown = true;
        painting = HasDarkDialogPainting(dialog);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    PAGESETUPDLGW request{};
    request.lStructSize = sizeof(request);
    PrintSystem system;
    system.PageSetupDialog(request);
    // Checked before the possible skip, because the hook must be gone even when the system showed
    // no dialog and there was nothing to catch.
    EXPECT_FALSE(DialogThemeHook::Pending()) << "the hook never outlives the call";
    if (!shown)
        GTEST_SKIP() << "without a printer the system shows no page set-up";
    EXPECT_TRUE(painting);
}

TEST_F(DarkDialogTest, TreeAndListViewsTakeTheDarkColoursAndOneColumn) {
    // A plain popup that is never shown serves as the parent. The views are asked for their
    // colours and styles by message, so nothing needs to be drawn.
    HWND parent = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    struct Case {
        const char *name;
        DWORD flags;
        bool rightToLeft;
    };
    constexpr Case cases[] = {
        {"dark", DarkActive, false}, {"light", 0, false}, {"dark, right to left", DarkActive, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Process().darkModeFlags = c.flags;
        // The layout is a process setting that the set-up reads, so it is chosen for each row
        // before the views are prepared and cleared after the loop.
        Process().settings.SetFlag(Setting::WindowLayoutRTL, c.rightToLeft);
        const bool dark = (c.flags & DarkModeFlag::Active) != 0;
        HWND tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD, 0, 0, 100, 100, parent, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        // Read before the set-up, so the light row can check that the control's own colour was
        // left alone without knowing its value.
        const auto treeText = static_cast<COLORREF>(SendMessageW(tree, TVM_GETTEXTCOLOR, 0, 0));
        PrepareTreeView(tree);
        // The three parts of this grey are equal, so the order of red and blue in a COLORREF makes
        // no difference.
        EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_GETTEXTCOLOR, 0, 0)), dark ? 0xDEDEDE : treeText);
        if (dark) {
            EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_GETBKCOLOR, 0, 0)), 0x292929u);
        }
        EXPECT_EQ((GetWindowLongPtrW(tree, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0, c.rightToLeft);

        HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT | LVS_NOCOLUMNHEADER, 0, 0, 100, 100,
                                    parent, nullptr, GetModuleHandleW(nullptr), nullptr);
        const auto listBack = static_cast<COLORREF>(SendMessageW(list, LVM_GETBKCOLOR, 0, 0));
        PrepareListView(list);
        const LRESULT styles = SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
        // Masked to the two styles of interest, so other extended styles do not affect the result.
        EXPECT_EQ(styles & (LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP), LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
        EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETBKCOLOR, 0, 0)), dark ? 0x292929u : listBack);
        if (dark) {
            EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0)), 0xDEDEDEu);
            EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETTEXTBKCOLOR, 0, 0)), 0x292929u);
        }
        LVCOLUMNW column{};
        // Only the format is asked for. The call succeeds for column 0 and must fail for column 1,
        // which proves that the set-up added exactly one.
        column.mask = LVCF_FMT;
        EXPECT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)));
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
        EXPECT_FALSE(SendMessageW(list, LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column))) << "one column";
        EXPECT_EQ((GetWindowLongPtrW(list, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0, c.rightToLeft);
        DestroyWindow(tree);
        DestroyWindow(list);
    }
    Process().settings.SetFlag(Setting::WindowLayoutRTL, false);
    DestroyWindow(parent);
}

TEST_F(DarkDialogTest, ALiveSwitchTakesACaughtSystemDialogAndLeavesOtherModulesAlone) {
    // A dialog made with another module's instance stands in for one the system opened, since the
    // instance is what sets it apart from the program's own.
    HMODULE library = GetModuleHandleW(L"comctl32.dll");
    // All three dialogs are made with no dark flags, so whatever dark looks they have later come
    // from the switch.
    Process().darkModeFlags = 0;
    HWND ours = DarkTestDialog(DialogKind::Unplaced);
    HWND caught = DarkTestDialog(DialogKind::Unplaced, library);
    HWND foreign = DarkTestDialog(DialogKind::Unplaced, library);
    ASSERT_NE(caught, nullptr);
    // Does by hand what happens when a message box is caught on opening. It is the only difference
    // between this dialog and the foreign one.
    InstallDarkDialogPainting(caught, DialogKind::CentredSnapping);
    // The flags change before the dialogs are told, as the painting consults them while it is
    // being applied.
    Process().darkModeFlags = DarkActive;
    ThemeThreadDialogs(nullptr, SwitchThemeParams(true, DarkActive, 0, 0));
    EXPECT_TRUE(HasDarkTitleBar(caught)) << "a system dialog caught when it opened follows the switch";
    EXPECT_TRUE(HasDarkButtonPainting(GetDlgItem(caught, DarkCheckId))) << "and so do its controls";
    // The foreign dialog shares module, thread and kind with the caught one. It stays light
    // because no painting was installed on it beforehand.
    EXPECT_FALSE(HasDarkTitleBar(foreign)) << "another module's dialog keeps its looks";
    EXPECT_FALSE(HasDarkDialogPainting(foreign));
    EXPECT_FALSE(HasDarkButtonPainting(GetDlgItem(foreign, DarkCheckId)));
    EXPECT_TRUE(HasDarkTitleBar(ours));
    DestroyWindow(ours);
    DestroyWindow(caught);
    DestroyWindow(foreign);
}

} // namespace
} // namespace Korvelin::App
