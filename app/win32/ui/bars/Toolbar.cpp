/*
 * Builds the toolbar, the rebar that holds it and the status bar, and keeps them in step with the
 * settings, the DPI and the theme. CreateBars fills the shared Chrome record with the windows,
 * image lists and status model, and layout, button states and notifications work from that record.
 * A theme or scale change runs through RefreshChrome, which has the bars destroyed and created
 * again and then lays out the window. The user's button arrangement survives this only as text in
 * the settings, so it must be saved before the old toolbar goes.
 */
#include "app/win32/ui/bars/Toolbar.h"

#include "app/core/shell/BitmapPixels.h"
#include "app/core/shell/StatusBarText.h"
#include "app/core/shell/ToolbarLayout.h"
#include "app/resources/CommandIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/ChromeBitmaps.h"
#include "app/win32/base/DialogKind.h"
#include "app/win32/base/DialogThemeHook.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/base/dark/DarkPalette.h"
#include "app/win32/dialogs/recent/RecentFilesMenu.h"
#include "app/win32/tabs/DocumentTabs.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/dark/DarkBars.h"
#include "app/win32/ui/dark/DarkMenuBar.h"
#include "base/handles/GdiHandles.h"
#include "base/paths/FilePaths.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "win32/platform/Dpi.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace Korvelin::App {

using namespace Tessera;

namespace {

// Zero-based position passed to GetSubMenu, so this is the fourth popup of menu resource 101.
// Reordering the popups of that menu means changing this number too.
inline constexpr int FoldLevelsPopup = 3;
inline constexpr int RecentFilesShown = 32;

// The row indexes ToolbarButtons unchecked, so callers must pass 0 to ToolbarRowCount - 1.
TBBUTTON ButtonOfRow(int row) {
    const ToolbarButton &button = ToolbarButtons[row];
    TBBUTTON b{};
    // Command 0 marks a separator, which leaves here with no image, command or state.
    if (button.command == 0) {
        b.fsStyle = BTNS_SEP;
        return b;
    }
    // The image strip has no picture for row 0, so row 1 shows image 0 and row 5 shows image 4.
    b.iBitmap = row - 1;
    b.idCommand = button.command;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = static_cast<BYTE>(button.dropDown ? BTNS_DROPDOWN : BTNS_BUTTON);
    return b;
}

// The disabled look: every colour channel halfway to the bar's background, alpha kept.
Win32::BitmapHandle MakeDisabledCopy(HBITMAP bitmap, COLORREF background) {
    // Width and height 0 keep the original size, and the DIB section makes the pixels reachable
    // for fading. If the copy fails, an empty handle goes back and the caller sets no disabled
    // images.
    Win32::BitmapHandle copy(static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (copy)
        WithDibPixels(copy.Get(),
                      [background](std::span<std::uint32_t> pixels) { FadePixelsTowards(pixels, background); });
    return copy;
}

// The strip is cut into squares as wide as it is high: 640 by 16 pixels give 40 images. The image
// list copies the pixels, so the caller may free the bitmap afterwards.
Win32::ImageListHandle ImageListOf(HBITMAP bitmap, int size) {
    Win32::ImageListHandle list(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, ToolbarImageCount, 0));
    if (list)
        ImageList_AddMasked(list.Get(), bitmap, CLR_DEFAULT);
    return list;
}

// Returns an empty handle when the setting is empty, the path names no file or the file does not
// load as a bitmap. SetToolbarImages then falls back to the built-in strip.
Win32::BitmapHandle LoadUserBitmap() {
    const AppProcess &process = Process();
    const std::u16string &setting = process.settings2.Text(Setting2::ToolbarImage);
    if (setting.empty())
        return {};
    wchar_t expanded[MAX_PATH]{};
    const std::wstring raw = ToWide(setting);
    const DWORD length = ExpandEnvironmentStringsW(raw.c_str(), expanded, MAX_PATH);
    // The returned length counts the terminator. 0 means failure and more than MAX_PATH means the
    // buffer was too small; in both cases the text is used unexpanded.
    std::wstring path = length >= 1 && length <= MAX_PATH ? std::wstring(expanded) : raw;
    // A path counts as complete with a colon in second place or a leading backslash, as in
    // D:\bar.bmp. Others, such as images\bar.bmp, are taken from the folder of the ini file. The
    // size test comes first because path[1] is read.
    if (path.size() < 2 || (path[1] != L':' && path[0] != L'\\'))
        path = JoinPath(FolderPart(std::wstring_view(process.iniPath)), path);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return Win32::BitmapHandle(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

// A strip made ready to show: grey turned light in dark mode, scaled for the
// effective DPI unless scaling is off.
void PrepareStrip(Win32::BitmapHandle &bitmap, bool dark, int windowDpi, int autoScale) {
    if (dark)
        InvertGreyPixelsForDark(bitmap.Get());
    // Release hands the bitmap over to the scaling call, and Reset takes ownership of whatever
    // that returns. Passing Get instead would leave the handle deleting a bitmap it had already
    // given away.
    if (autoScale != 0)
        bitmap.Reset(ScaleBitmapForDpi(bitmap.Release(), EffectiveToolbarDpi(windowDpi, autoScale)));
}

// The zeroed structure makes a failed GetObjectW yield height 0.
int StripHeight(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    return std::abs(info.bmHeight);
}

// Tries the user's strip first and the built-in one second, with the same preparation for both. If
// neither loads, the toolbar and the Chrome record stay as they were.
void SetToolbarImages(Chrome &chrome, HINSTANCE instance, int windowDpi) {
    const int autoScale = Process().settings.Number(Setting::AutoScaleToolbar);
    const ToolbarImageChoice choice = ChooseToolbarImages(windowDpi, autoScale);
    const bool dark = DarkChrome();
    bool builtIn = false;
    Win32::BitmapHandle bitmap = LoadUserBitmap();
    if (bitmap) {
        PrepareStrip(bitmap, dark, windowDpi, autoScale);
        // A strip's image size is its height: one taller than the toolbar
        // can show is left for the built-in strip.
        if (StripHeight(bitmap.Get()) > LargestToolbarImageSize(windowDpi, autoScale))
            bitmap.Reset();
    }
    if (!bitmap) {
        builtIn = true;
        bitmap.Reset(static_cast<HBITMAP>(
            LoadImageW(instance, MAKEINTRESOURCEW(choice.bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        if (!bitmap)
            return;
        PrepareStrip(bitmap, dark, windowDpi, autoScale);
    }
    // Read after the preparation, because scaling changes the height and the images are cut to the
    // final size.
    const int size = StripHeight(bitmap.Get());
    // The toolbar does not own its image lists, so Chrome has to hold them for as long as the
    // window uses them.
    chrome.images = ImageListOf(bitmap.Get(), size);
    SendMessageW(chrome.toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(chrome.images.Get()));
    // Only the built-in strip gets a faded copy. With a user's strip no disabled list is set, and
    // the control derives the disabled look itself.
    if (builtIn) {
        const Win32::BitmapHandle disabled =
            MakeDisabledCopy(bitmap.Get(), dark ? DarkColour::Band : GetSysColor(COLOR_3DFACE));
        if (disabled) {
            chrome.disabledImages = ImageListOf(disabled.Get(), size);
            SendMessageW(chrome.toolbar, TB_SETDISABLEDIMAGELIST, 0,
                         reinterpret_cast<LPARAM>(chrome.disabledImages.Get()));
        }
    }
}

// The toolbar goes before the rebar, its parent since the band was inserted; destroying the rebar
// first would take the toolbar along and leave a dead handle. Each handle is set to null because
// other functions test for null before they use a bar.
void DestroyBars(Chrome &chrome) {
    for (HWND *window : {&chrome.toolbar, &chrome.rebar, &chrome.statusBar}) {
        if (*window != nullptr)
            DestroyWindow(*window);
        *window = nullptr;
    }
    // The lists are freed only now that no toolbar window refers to them.
    chrome.images.Reset();
    chrome.disabledImages.Reset();
}

// The theme hook waiting for the toolbar's customise dialog, from TBN_BEGINADJUST to TBN_ENDADJUST.
std::optional<DialogThemeHook> &CustomizeDialogHook() {
    static std::optional<DialogThemeHook> hook;
    return hook;
}

} // namespace

int LoadToolbarLayout(HWND toolbar, std::u16string_view text) {
    const auto count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
    if (text.empty())
        return count;
    // Each deletion moves the remaining buttons down by one, so index 0 is deleted count times.
    for (int i = 0; i < count; ++i)
        SendMessageW(toolbar, TB_DELETEBUTTON, 0, 0);
    const std::vector<int> rows = ParseToolbarLayout(text);
    for (const int row : rows) {
        TBBUTTON button = ButtonOfRow(row);
        SendMessageW(toolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }
    // This is the number of rows parsed, whether or not the control accepted each button.
    return static_cast<int>(rows.size());
}

// Walks the buttons from left to right and turns each command back into its row number. A button
// the control cannot report is left out.
void SaveToolbarLayout(HWND toolbar) {
    std::vector<int> rows;
    const auto count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        if (SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button)))
            rows.push_back(ToolbarRowOfCommand(button.idCommand));
    }
    Process().settings.SetText(Setting::ToolbarButtons, FormatToolbarLayout(rows));
}

// The toolbar comes first because the rebar's band is sized from its buttons. Existing bars must
// be destroyed beforehand, as RecreateBars does, since the handles in Chrome are simply
// overwritten here.
void CreateBars(HWND parent, HINSTANCE instance) {
    Chrome &chrome = TheChrome();
    AppProcess &process = Process();
    const bool themed = IsAppThemed() != FALSE;
    chrome.toolbar = CreateWindowExW(
        0, TOOLBARCLASSNAMEW, nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_LIST | TBSTYLE_FLAT | TBSTYLE_ALTDRAG | TBSTYLE_TOOLTIPS |
            CCS_NODIVIDER | CCS_ADJUSTABLE | CCS_NOPARENTALIGN,
        0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ToolbarControlId)), instance, nullptr);
    // The control must know the size of TBBUTTON before any button is added.
    SendMessageW(chrome.toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The images are set before the buttons are added and measured, since the button size follows
    // the image size.
    SetToolbarImages(chrome, instance, TheMainWindow().Dpi());
    const auto extended = static_cast<DWORD>(SendMessageW(chrome.toolbar, TB_GETEXTENDEDSTYLE, 0, 0));
    // In a list-style toolbar, mixed buttons show their text only with BTNS_SHOWTEXT, which
    // ButtonOfRow does not set, so texts stay out of the bar. The other flag gives drop-down
    // buttons a separate arrow.
    SendMessageW(chrome.toolbar, TB_SETEXTENDEDSTYLE, 0, extended | TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_MIXEDBUTTONS);
    // The new toolbar has no buttons, so an empty setting returns the count 0, as does a text
    // without a single row. Both lead to the default layout.
    if (LoadToolbarLayout(chrome.toolbar, process.settings.Text(Setting::ToolbarButtons)) == 0)
        LoadToolbarLayout(chrome.toolbar, DefaultToolbarButtons);
    RECT button{};
    SendMessageW(chrome.toolbar, TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));

    // The new status bar is blank, so every text has to be set again.
    chrome.status.dirty = StatusDirty::AllText;
    const std::u16string format = LoadUiText(IDS_STATUS_FORMAT);
    // The built-in format stands in for an empty resource text; a longer one is cut to 127
    // characters.
    chrome.statusModel = StatusBarModel(format.empty() ? std::u16string(StatusFormat) : format.substr(0, 127));
    DWORD statusStyle = WS_CHILD | WS_CLIPSIBLINGS;
    // A hidden bar is still created, which lets ToggleBar show it later with ShowWindow alone.
    if (process.settings.Flag(Setting::ShowStatusbar))
        statusStyle |= WS_VISIBLE;
    chrome.statusBar = CreateStatusWindowW(static_cast<LONG>(statusStyle), L"", parent, StatusBarControlId);
    chrome.statusTexts = StatusPartTexts{.bar = chrome.statusBar, .texts = {}};

    DWORD rebarStyle =
        WS_CHILD | WS_CLIPCHILDREN | WS_BORDER | RBS_VARHEIGHT | RBS_BANDBORDERS | CCS_NODIVIDER | CCS_NOPARENTALIGN;
    if (process.settings.Flag(Setting::ShowToolbar))
        rebarStyle |= WS_VISIBLE;
    chrome.rebar = CreateWindowExW(WS_EX_TOOLWINDOW, REBARCLASSNAMEW, nullptr, rebarStyle, 0, 0, 0, 0, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(RebarControlId)), instance, nullptr);
    REBARINFO bar{};
    bar.cbSize = sizeof(bar);
    SendMessageW(chrome.rebar, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&bar));
    REBARBANDINFOW band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE;
    band.fStyle = RBBS_FIXEDSIZE | (themed ? RBBS_CHILDEDGE : 0);
    band.hwndChild = chrome.toolbar;
    // Room for every row at the width of the first button: 28 rows of 23 pixels make 644.
    band.cxMinChild = static_cast<UINT>(ToolbarRowCount * (button.right - button.left));
    // Adding the top repeats the gap above the button below it: a button from 2 to 24 gives 26.
    band.cyMinChild = static_cast<UINT>(button.top + button.bottom);
    SendMessageW(chrome.rebar, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
    // Sizing makes the rebar work out its own height, which is then measured as the starting value
    // for LayoutBars.
    SetWindowPos(chrome.rebar, nullptr, 0, 0, 0, 0, SWP_NOZORDER);
    RECT rebarRect{};
    GetWindowRect(chrome.rebar, &rebarRect);
    chrome.rebarHeight = rebarRect.bottom - rebarRect.top;
    chrome.frameOffset = themed ? 0 : 2;

    if (DarkChrome()) {
        COLORSCHEME scheme{};
        scheme.dwSize = sizeof(scheme);
        // With highlight and shadow both in the background colour, the toolbar's edge lines
        // disappear.
        scheme.clrBtnHighlight = DarkColour::Background;
        scheme.clrBtnShadow = DarkColour::Background;
        SendMessageW(chrome.toolbar, CCM_SETCOLORSCHEME, 0, reinterpret_cast<LPARAM>(&scheme));
        if (auto tips = reinterpret_cast<HWND>(SendMessageW(chrome.toolbar, TB_GETTOOLTIPS, 0, 0)))
            SetWindowTheme(tips, L"DarkMode_Explorer", nullptr);
        InstallDarkStatusBar(chrome.statusBar);
    }
}

// Saving comes first because CreateBars reads the arrangement back from the setting; otherwise
// changes since the last save would be lost.
void RecreateBars(HWND parent, HINSTANCE instance) {
    Chrome &chrome = TheChrome();
    if (chrome.toolbar != nullptr)
        SaveToolbarLayout(chrome.toolbar);
    DestroyBars(chrome);
    CreateBars(parent, instance);
}

void RefreshChrome(HWND mainWindow) {
    MainWindow &main = TheMainWindow();
    CloseMenuBarTheme();
    if (main.Edit().Exists()) {
        HWND edit = main.Edit().Window();
        LONG_PTR style = GetWindowLongPtrW(edit, GWL_EXSTYLE);
        // The sunken edge is wanted only without visual themes, so it is removed or added to suit
        // the current state.
        style = IsAppThemed() ? style & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE) : style | WS_EX_CLIENTEDGE;
        SetWindowLongPtrW(edit, GWL_EXSTYLE, style);
        // A changed frame style takes effect only after SWP_FRAMECHANGED.
        SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
    RecreateBars(mainWindow, Process().resourceInstance);
    RECT client{};
    GetClientRect(mainWindow, &client);
    // The window's size is unchanged, so no WM_SIZE would come by itself to place the new bars.
    SendMessageW(mainWindow, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    RefreshToolbar();
    RefreshStatus();
    if (HWND strip = main.Tabs().Strip())
        InvalidateRect(strip, nullptr, TRUE);
}

// Returns the height taken at the top and bottom; a hidden or absent bar takes none.
BarSpace LayoutBars(int width, int height) {
    Chrome &chrome = TheChrome();
    const AppProcess &process = Process();
    BarSpace space;
    if (chrome.rebar != nullptr && process.settings.Flag(Setting::ShowToolbar)) {
        SetWindowPos(chrome.rebar, nullptr, 0, 0, width, chrome.rebarHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT rect{};
        GetWindowRect(chrome.rebar, &rect);
        // The rebar may settle on another height for this width, so the real one is read back and
        // kept for the next layout.
        chrome.rebarHeight = rect.bottom - rect.top;
        space.top = chrome.frameOffset + chrome.rebarHeight;
    }
    if (chrome.statusBar != nullptr && process.settings.Flag(Setting::ShowStatusbar)) {
        // The status bar places itself on WM_SIZE and picks its own height, which is measured
        // afterwards.
        SendMessageW(chrome.statusBar, WM_SIZE, 0, MAKELPARAM(width, height));
        RECT rect{};
        GetWindowRect(chrome.statusBar, &rect);
        space.bottom = rect.bottom - rect.top;
        // Added to the flags already set, so that pending text changes are not lost.
        chrome.status.dirty |= StatusDirty::Resized;
        RefreshStatus();
    }
    return space;
}

void UpdateToolbarButtons() {
    HWND toolbar = TheChrome().toolbar;
    if (toolbar == nullptr)
        return;
    EditViewCaller &view = ViewCaller();
    const DocumentState &document = CurrentDocument();
    const bool hasPath = !document.path.empty();
    const bool notEmpty = Ecm::GetLength(view) > 0;
    // Buttons are addressed by command, not position, so messages for buttons the user has removed
    // have no effect.
    auto enable = [toolbar](int command, bool on) {
        SendMessageW(toolbar, TB_ENABLEBUTTON, static_cast<WPARAM>(command), MAKELPARAM(on ? TRUE : FALSE, 0));
    };
    auto check = [toolbar](int command, bool on) {
        SendMessageW(toolbar, TB_CHECKBUTTON, static_cast<WPARAM>(command), MAKELPARAM(on ? TRUE : FALSE, 0));
    };
    enable(CMD_TOOLBAR_ADD_TO_FAVORITES, hasPath);
    enable(CMD_TOOLBAR_EXECUTE_DOCUMENT, hasPath);
    enable(CMD_TOOLBAR_SAVE, document.NeedsSave());
    enable(CMD_TOOLBAR_UNDO, Ecm::CanUndo(view));
    enable(CMD_TOOLBAR_REDO, Ecm::CanRedo(view));
    enable(CMD_TOOLBAR_PASTE, Ecm::CanPaste(view));
    for (const int command :
         {CMD_TOOLBAR_CUT, CMD_TOOLBAR_COPY, CMD_TOOLBAR_FIND, CMD_TOOLBAR_REPLACE, CMD_TOOLBAR_DELETE})
        enable(command, notEmpty);
    check(CMD_TOOLBAR_WORD_WRAP, document.settings.wordWrap != 0);
    check(CMD_TOOLBAR_ALWAYS_ON_TOP, IsTopmost(TheMainWindow().Handle()));
}

bool HandleChromeMessage(HWND mainWindow, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    if (message == WM_THEMECHANGED) {
        RefreshChrome(mainWindow);
        result = 0;
        return true;
    }
    // Only drops the menu bar's theme data; the message still goes on and may be reported as
    // unhandled.
    if (message == WM_SETTINGCHANGE)
        CloseMenuBarTheme();
    return HandleDarkMenuBar(mainWindow, message, wParam, lParam, result);
}

// The tooltip request is tested first because it comes from the tooltip window and would fail the
// toolbar's sender check further down.
bool HandleToolbarNotify(HWND mainWindow, const NMHDR &header, LPARAM lParam, LRESULT &result) {
    Chrome &chrome = TheChrome();
    result = 0;
    const bool buttonTip = header.idFrom >= FirstToolbarCommand &&
                           header.idFrom < static_cast<UINT_PTR>(FirstToolbarCommand + ToolbarImageCount);
    switch (buttonTip ? header.code : 0) {
    case TTN_GETDISPINFOW: {
        auto *info = reinterpret_cast<NMTTDISPINFOW *>(lParam);
        // The tooltip reads the text after this function has returned, so the string must outlive
        // the call. It is valid until the next request replaces it.
        static std::wstring tip;
        tip = LoadText(static_cast<UINT>(header.idFrom));
        info->lpszText = tip.data();
        return true;
    }
    default:
        break;
    }
    if (header.code == NM_CUSTOMDRAW && header.hwndFrom == chrome.rebar && chrome.rebar != nullptr) {
        result = DrawDarkRebar(*reinterpret_cast<const NMCUSTOMDRAW *>(lParam));
        return true;
    }
    if (header.hwndFrom != chrome.toolbar)
        return false;
    switch (header.code) {
    case NM_CUSTOMDRAW:
        result = DrawDarkToolbarItem(*reinterpret_cast<NMTBCUSTOMDRAW *>(lParam));
        return true;
    // TRUE permits every insertion and removal in the customise dialog.
    case TBN_QUERYINSERT:
    case TBN_QUERYDELETE:
        result = TRUE;
        return true;
    case TBN_GETBUTTONINFOW: {
        auto *info = reinterpret_cast<NMTOOLBARW *>(lParam);
        // The dialog asks for items 0, 1, 2 and so on until it gets FALSE. Item 0 is row 1, since
        // row 0 is not offered; with 28 rows, item 26 is the last and item 27 ends the list.
        const int row = info->iItem + 1;
        if (row < 1 || row >= ToolbarRowCount) {
            result = FALSE;
            return true;
        }
        info->tbButton = ButtonOfRow(row);
        const std::wstring text = LoadText(static_cast<UINT>(ToolbarButtons[row].command));
        if (info->pszText != nullptr && info->cchText > 0) {
            lstrcpynW(info->pszText, text.c_str(), info->cchText);
        }
        result = TRUE;
        return true;
    }
    case TBN_RESET:
        // Changes only the buttons; the setting follows when the dialog closes with TBN_ENDADJUST.
        LoadToolbarLayout(chrome.toolbar, DefaultToolbarButtons);
        return true;
    case TBN_BEGINADJUST:
        // The customise dialog is the system's: caught as it opens, to be prepared like the program's own.
        CustomizeDialogHook().emplace(static_cast<HookedDialogKind>(DialogKind::CustomizeToolbar));
        return true;
    case TBN_ENDADJUST:
        CustomizeDialogHook().reset();
        SaveToolbarLayout(chrome.toolbar);
        RefreshToolbar();
        return true;
    case TBN_DROPDOWN: {
        auto *info = reinterpret_cast<NMTOOLBARW *>(lParam);
        RECT rect{};
        SendMessageW(chrome.toolbar, TB_GETRECT, static_cast<WPARAM>(info->iItem), reinterpret_cast<LPARAM>(&rect));
        // Two points are mapped, the top left and bottom right corners, giving the button's
        // rectangle on the screen.
        MapWindowPoints(chrome.toolbar, HWND_DESKTOP, reinterpret_cast<POINT *>(&rect), 2);
        TPMPARAMS params{};
        params.cbSize = sizeof(params);
        // The menu must not cover this rectangle, so it opens above the button when there is no
        // room below.
        params.rcExclude = rect;
        if (info->iItem == CMD_TOOLBAR_TOGGLE_FOLDS) {
            const Win32::MenuHandle menu(LoadMenuW(Process().resourceInstance, MAKEINTRESOURCEW(101)));
            TrackPopupMenuEx(GetSubMenu(menu.Get(), FoldLevelsPopup), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL,
                             rect.left, rect.bottom, mainWindow, &params);
            result = TBDDRET_DEFAULT;
        } else {
            (void)RecentFilesShown;
            // When no menu was shown, the click counts as an ordinary press and the button's own
            // command is sent.
            result = ShowRecentFilesMenu(mainWindow, rect) ? TBDDRET_DEFAULT : TBDDRET_TREATPRESSED;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace Korvelin::App
