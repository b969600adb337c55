/*
 * Applies one record of theme names, colours and flags to windows through two nested enumerations.
 * The outer one walks the thread's top-level windows and picks the dialogs to treat; for a picked
 * dialog the dark flag is set on its frame, the inner enumeration themes its controls by class
 * name, and the whole is then redrawn. Records travel to the callbacks as pointers in the LPARAM,
 * which holds because both enumerations finish before their caller returns. Some buttons, scroll
 * bars and dialogs are also given the program's own painting on the way.
 */
#include "app/win32/base/dark/DarkChildThemes.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/base/dark/DarkButtonPainting.h"
#include "app/win32/base/dark/DarkDialogPainting.h"
#include "app/win32/base/dark/DarkSizeGrip.h"
#include "app/win32/base/dark/DarkWindowMode.h"
#include "document/text/CaseInsensitive.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <string>

namespace Korvelin::App {

namespace {

// Class names are read into this many characters.
constexpr int ClassNameUnits = 16;

// The switch's record with the main window it leaves out.
struct ThreadPass {
    HWND mainWindow = nullptr;
    const ChildThemeParams *params = nullptr;
};

void SetTheme(HWND window, std::u16string_view theme) {
    // The temporary wide string lives until the end of the statement, so the pointer stays valid
    // for the call.
    SetWindowTheme(window, ToWide(theme).c_str(), nullptr);
}

// Check boxes, radio buttons and group boxes, which the dark themes leave light.
bool PaintedButtonType(UINT type) {
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_GROUPBOX:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

bool IsClass(const wchar_t *name, const wchar_t *wanted) {
    return Tessera::Internal::EqualsIgnoringCase(ToU16(name), ToU16(wanted));
}

// Includes the frame and the child windows, and paints at once instead of waiting for the next
// WM_PAINT.
constexpr UINT RedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;

// The redraw comes last: it paints immediately, so title bar mode and control themes must already
// be those of the new mode.
void ThemeDialog(HWND dialog, const ChildThemeParams &params) {
    SetWindowDarkMode(dialog, (params.flags & ChildThemeFlag::Dark) != 0);
    EnumChildWindows(dialog, ThemeChildWindowProc, reinterpret_cast<LPARAM>(&params));
    RedrawWindow(dialog, nullptr, nullptr, RedrawAll);
}

// The module the user-interface resources come from: the language library or the program.
bool OfOurResources(HWND window) {
    // Compares the instance the window was created with, which tells the program's dialogs from
    // those a library opened for itself.
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    return instance == Process().resourceInstance || instance == Process().moduleInstance;
}

} // namespace

void ThemeTreeView(HWND tree, const ChildThemeParams &params) {
    SetTheme(tree, params.listTheme);
    SendMessageW(tree, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(params.textColour));
    SendMessageW(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(params.backgroundColour));
    // The tooltip is a top-level window of its own, which the enumeration of the dialog's children
    // does not reach.
    if (HWND tip = reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETTOOLTIPS, 0, 0)))
        SetTheme(tip, params.listTheme);
}

void ThemeListView(HWND list, const ChildThemeParams &params) {
    SetTheme(list, params.listTheme);
    SendMessageW(list, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(params.textColour));
    // A list view keeps the background behind item texts apart from that of its empty area.
    // Setting just one would leave the texts on boxes of the old colour.
    SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(params.backgroundColour));
    SendMessageW(list, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(params.backgroundColour));
    if (HWND tip = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETTOOLTIPS, 0, 0)))
        SetTheme(tip, params.listTheme);
}

bool IsWindowOfClass(HWND window, const wchar_t *className) {
    // The buffer holds 15 characters and the null, so longer class names arrive cut. SysTreeView32
    // and SysListView32, at 13 characters, fit whole.
    wchar_t name[ClassNameUnits]{};
    GetClassNameW(window, name, ClassNameUnits);
    return IsClass(name, className);
}

// lParam points to the ChildThemeParams record, which must outlive the enumeration. A class
// without a branch here is left as it is.
BOOL CALLBACK ThemeChildWindowProc(HWND window, LPARAM lParam) {
    const ChildThemeParams &params = *reinterpret_cast<const ChildThemeParams *>(lParam);
    wchar_t name[ClassNameUnits]{};
    GetClassNameW(window, name, ClassNameUnits);
    const bool ownPainting = (params.flags & ChildThemeFlag::OwnPainting) != 0;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    if (IsClass(name, L"Edit")) {
        // Under the program's own painting, an edit control without scroll bars gets the dark
        // theme class also used for combo boxes. One with scroll bars keeps the record's theme.
        SetTheme(window, ownPainting && (style & (WS_VSCROLL | WS_HSCROLL)) == 0 ? u"DarkMode_CFD" : params.theme);
    } else if (IsClass(name, L"Button")) {
        SetTheme(window, params.theme);
        const auto type = static_cast<UINT>(style & BS_TYPEMASK);
        // A check box or radio button with BS_PUSHLIKE looks like a push button, so the glyph
        // painting would not suit it.
        if (ownPainting && (style & BS_PUSHLIKE) == 0 && PaintedButtonType(type))
            InstallDarkButtonPainting(window, type);
    } else if (IsClass(name, L"ListBox")) {
        SetTheme(window, params.theme);
    } else if (IsClass(name, L"SysLink")) {
        LITEM item{};
        item.mask = LIF_ITEMINDEX | LIF_STATE;
        item.stateMask = LIS_DEFAULTCOLORS;
        item.state = (params.flags & ChildThemeFlag::Dark) != 0 ? LIS_DEFAULTCOLORS : 0;
        // The number of links is not asked for: the index rises until the control refuses an item.
        // Leaving dark mode sends state 0 under the same mask, which clears the flag again.
        for (item.iLink = 0; SendMessageW(window, LM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)); item.iLink++) {
        }
    } else if (IsClass(name, L"ComboBox")) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        // The drop-down list is a separate window that the combo box names here, so it is themed
        // along with its owner.
        if (GetComboBoxInfo(window, &info) && info.hwndList != nullptr)
            SetTheme(info.hwndList, params.theme);
        SetTheme(window, ownPainting ? u"DarkMode_CFD" : params.theme);
    } else if (IsClass(name, L"ScrollBar")) {
        InstallDarkSizeGrip(window);
    } else if ((params.flags & ChildThemeFlag::RecolourLists) != 0 && IsClass(name, L"SysTreeView32")) {
        ThemeTreeView(window, params);
    } else if ((params.flags & ChildThemeFlag::RecolourLists) != 0 && IsClass(name, L"SysListView32")) {
        ThemeListView(window, params);
    }
    return TRUE;
}

BOOL CALLBACK ThemeThreadWindowProc(HWND window, LPARAM lParam) {
    const ThreadPass &pass = *reinterpret_cast<const ThreadPass *>(lParam);
    // WS_CAPTION contains the WS_DLGFRAME bit, so windows with a caption pass this test too.
    if (window == pass.mainWindow || (GetWindowLongPtrW(window, GWL_STYLE) & WS_DLGFRAME) == 0)
        return TRUE;
    // Dialogs of other modules (a library's own windows) keep their looks,
    // unless they were caught when they opened and carry the dark painting.
    if (!HasDarkDialogPainting(window)) {
        if (!OfOurResources(window))
            return TRUE;
        // Reached just for dialogs without the painting, so one caught earlier keeps the kind it
        // was given then.
        InstallDarkDialogPainting(window, DialogKind::Centred);
    }
    ThemeDialog(window, *pass.params);
    return TRUE;
}

void ThemeThreadDialogs(HWND mainWindow, const ChildThemeParams &params) {
    const ThreadPass pass{.mainWindow = mainWindow, .params = &params};
    // Reaches the calling thread's windows alone, so the call belongs on the thread that owns the
    // dialogs.
    EnumThreadWindows(GetCurrentThreadId(), ThemeThreadWindowProc, reinterpret_cast<LPARAM>(&pass));
}

} // namespace Korvelin::App
