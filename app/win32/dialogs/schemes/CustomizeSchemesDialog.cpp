/*
 * Runs the modal dialog that edits style values and extension lists straight in the engine's
 * scheme table, with a backup for undoing it. The edit control holds the text of the selected tree
 * item; the colour, font and reset buttons change that control, and StoreEdit moves its text into
 * the table before a selection change, a preview, an export or OK. ShowSelected goes the other way
 * and has to run when the table changed underneath. RunCustomizeSchemesDialog takes the backup
 * first, commits or restores it by the dialog's result, and applies the scheme if needed.
 */
#include "app/win32/dialogs/schemes/CustomizeSchemesDialog.h"

#include "app/resources/AppResourceIds.h"
#include "app/resources/CustomizeSchemesDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/ColorButtonImage.h"
#include "app/win32/dialogs/DialogItemText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/schemes/SchemeTree.h"
#include "app/win32/dialogs/schemes/StylePickers.h"
#include "app/win32/files/FileDialogRequest.h"
#include "base/handles/GdiHandles.h"
#include "schemes/apply/StyleReload.h"
#include "schemes/customize/SchemeBackup.h"
#include "schemes/customize/StyleFontChoice.h"
#include "schemes/customize/StyleReset.h"
#include "schemes/customize/StyleTransfer.h"
#include "schemes/ini/StyleSets.h"
#include "win32/platform/Dpi.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>

namespace Korvelin::App {

namespace {

using Schemes::SchemeRecord;

// Limits typing only: EM_LIMITTEXT does not bind text set by the program, so StoreEdit cuts to the
// table's capacities itself.
constexpr std::size_t EditCapacity = 255;
constexpr std::size_t FontTextCapacity = 256;
constexpr int HeadingWeight = 700;
constexpr int IconSize = 16; // at 96 DPI
constexpr std::wstring_view IniExtension = L"ini";

// Each entry packs a control ID and its rule bits into one number, so the two must not overlap.
// The tree takes the extra width, and the column to its right moves along with it.
constexpr DWORD ResizeRules[] = {
    IDC_STYLE_GRIP | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDC_STYLE_TREE | ResizeRule::Widen | ResizeRule::Heighten,
    IDC_STYLE_NAME | ResizeRule::MoveRight,
    IDC_STYLE_LABEL | ResizeRule::MoveRight,
    IDC_STYLE_EDIT | ResizeRule::MoveRight,
    IDC_STYLE_DEFAULT_LABEL | ResizeRule::MoveRight,
    IDC_STYLE_DEFAULT | ResizeRule::MoveRight,
    IDC_STYLE_FORE | ResizeRule::MoveRight,
    IDC_STYLE_BACK | ResizeRule::MoveRight,
    IDC_STYLE_FONT | ResizeRule::MoveRight,
    IDC_STYLE_PREVIEW | ResizeRule::MoveRight,
    IDC_STYLE_RESET | ResizeRule::MoveRight,
    IDC_STYLE_PREVIOUS | ResizeRule::MoveRight,
    IDC_STYLE_NEXT | ResizeRule::MoveRight,
    IDC_STYLE_INFO_LABEL | ResizeRule::MoveRight,
    IDC_STYLE_INFO | ResizeRule::MoveRight | ResizeRule::Heighten,
    IDC_STYLE_IMPORT | ResizeRule::MoveDown,
    IDC_STYLE_EXPORT | ResizeRule::MoveDown,
    IDC_STYLE_RESET_ALL | ResizeRule::MoveDown,
    IDOK | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDCANCEL | ResizeRule::MoveRight | ResizeRule::MoveDown,
};

// Which colour and font buttons a selected style enables.
struct StyleButtons {
    bool fore = false;
    bool back = false;
    bool font = false;
};

// Global styles that take both colours but no font. A global style in neither list gets all three
// buttons, except the extra line spacing, which gets none.
constexpr int ForeAndBackGlobals[] = {
    Schemes::GlobalIndentationGuide, Schemes::GlobalSelectedText,  Schemes::GlobalWhitespace,
    Schemes::GlobalCurrentLine,      Schemes::GlobalCaret,         Schemes::GlobalLongLineMarker,
    Schemes::GlobalCodeFolding,      Schemes::GlobalFoldingMarker, Schemes::GlobalBookmark,
};
constexpr int ForeOnlyGlobals[] = {
    Schemes::GlobalMatchingBrace,
    Schemes::GlobalMatchingBraceError,
    Schemes::GlobalImeIndicator,
    Schemes::GlobalMarkOccurrences,
};
// Zero-based, so this is the third style entry of the ANSI art scheme; ButtonsFor gives it no
// buttons.
constexpr std::size_t AnsiArtSpacingEntry = 2;

// What the run routine and the dialog share.
struct CustomizeRun {
    const CustomizeSchemesContext &context;
    // Kept here and not in the dialog's state, so the font outlives the window that uses it and is
    // released after the dialog has returned.
    Tessera::Win32::FontHandle headingFont;
    // Set once a preview has applied uncommitted values; a cancel must then apply the restored
    // ones too.
    bool previewed = false;
};

// The dialog's own state while it is open.
struct CustomizeDialog {
    CustomizeRun &run;
    const SchemeRecord *scheme = nullptr;
    std::optional<std::size_t> style; // none: the scheme's extension list is edited
    std::wstring schemeLabel;
    std::wstring styleLabel;
    HTREEITEM dragged = nullptr;
    bool dragging = false;
    // BM_SETIMAGE does not hand over ownership, so the icons are kept here for as long as the
    // buttons show them.
    Tessera::Win32::IconHandle previousIcon;
    Tessera::Win32::IconHandle nextIcon;

    Schemes::SchemeEngine &Engine() const { return run.context.engine; }
};

// Lasts for the process, so the warning appears at most once per run of the program.
bool warnedOfMissingIni = false;

// Null before WM_INITDIALOG has stored the state and again after WM_DESTROY, so the dialog
// procedure checks it before use.
CustomizeDialog *DialogState(HWND dialog) {
    return reinterpret_cast<CustomizeDialog *>(GetWindowLongPtrW(dialog, DWLP_USER));
}

bool IsGlobalStyles(const SchemeRecord *scheme) {
    return scheme && Schemes::SchemeTable::BuiltinIndexOf(*scheme) == Schemes::BuiltinGlobalStyles;
}

StyleButtons ButtonsFor(const SchemeRecord *scheme, std::optional<std::size_t> style) {
    if (!scheme || !style)
        return {};
    const auto index = static_cast<int>(*style);
    const auto listed = [index](std::span<const int> list) { return std::ranges::find(list, index) != list.end(); };
    if (IsGlobalStyles(scheme)) {
        if (listed(ForeAndBackGlobals))
            return {.fore = true, .back = true};
        if (listed(ForeOnlyGlobals))
            return {.fore = true};
        if (index == Schemes::GlobalExtraLineSpacing)
            return {};
    } else if (Schemes::SchemeTable::BuiltinIndexOf(*scheme) == Schemes::BuiltinAnsiArt &&
               *style == AnsiArtSpacingEntry) {
        return {};
    }
    return {.fore = true, .back = true, .font = true};
}

std::wstring EditText(HWND dialog) {
    return ToWide(GetDialogItemUnits(dialog, IDC_STYLE_EDIT));
}

void SetItemText(HWND dialog, int id, std::u16string_view text) {
    SetDlgItemTextW(dialog, id, ToWide(text).c_str());
}

// The text of 102 goes into the item it shows.
void StoreEdit(HWND dialog, CustomizeDialog &state) {
    if (!state.scheme)
        return;
    std::u16string text = GetDialogItemUnits(dialog, IDC_STYLE_EDIT);
    Schemes::SchemeState &scheme = state.Engine().table.State(*state.scheme);
    if (state.style) {
        text.resize(std::min<std::size_t>(text.size(), Schemes::StyleValueCapacity));
        if (*state.style < scheme.styleValues.size())
            scheme.styleValues[*state.style] = std::move(text);
    } else {
        text.resize(std::min<std::size_t>(text.size(), Schemes::ExtensionCapacity));
        // An emptied extension list falls back to the built-in one, while an emptied style value
        // is stored empty.
        scheme.extensions = text.empty() ? std::u16string(state.scheme->defaultExtensions) : std::move(text);
    }
}

// Reads the edit control and not the table, so the buttons follow text that has not been stored
// yet. Where no colour can be parsed, the button gets NoButtonColour.
void RefreshColourImages(HWND dialog) {
    const std::wstring text = EditText(dialog);
    const auto colourOf = [&text](Schemes::ColourKey key) {
        const auto colour = Schemes::ParseStyleColour(key, ToU16(text));
        return colour ? static_cast<COLORREF>(*colour) : NoButtonColour;
    };
    SetColorButtonImage(dialog, IDC_STYLE_FORE, Process().moduleInstance, colourOf(Schemes::ColourKey::Fore));
    SetColorButtonImage(dialog, IDC_STYLE_BACK, Process().moduleInstance, colourOf(Schemes::ColourKey::Back));
}

// The buffer starts zeroed, so a failed request gives an empty string; a longer label is cut to
// 127 characters plus the terminator.
std::wstring TreeItemText(HWND tree, HTREEITEM item) {
    std::array<wchar_t, 128> text{};
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text.data();
    data.cchTextMax = static_cast<int>(text.size());
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return text.data();
}

// Controls 101, 102, 114 and 118 and the buttons for the state's item.
void ShowSelected(HWND dialog, CustomizeDialog &state) {
    HWND tree = GetDlgItem(dialog, IDC_STYLE_TREE);
    // The name comes from the caret item, the rest from the state, so the state must already
    // describe the selected item.
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    SetDlgItemTextW(dialog, IDC_STYLE_NAME, state.scheme ? TreeItemText(tree, item).c_str() : L"");
    SetDlgItemTextW(dialog, IDC_STYLE_LABEL, (state.style ? state.styleLabel : state.schemeLabel).c_str());
    std::u16string value;
    std::u16string builtin;
    if (state.scheme) {
        const Schemes::SchemeState &scheme = state.Engine().table.State(*state.scheme);
        if (state.style) {
            if (*state.style < scheme.styleValues.size())
                value = scheme.styleValues[*state.style];
            builtin = state.scheme->styles[*state.style].defaultValue;
        } else {
            value = scheme.extensions;
            builtin = state.scheme->defaultExtensions;
        }
    }
    SetItemText(dialog, IDC_STYLE_EDIT, value);
    SetItemText(dialog, IDC_STYLE_DEFAULT, builtin);
    EnableWindow(GetDlgItem(dialog, IDC_STYLE_EDIT), state.scheme != nullptr);
    const StyleButtons buttons = ButtonsFor(state.scheme, state.style);
    EnableWindow(GetDlgItem(dialog, IDC_STYLE_FORE), buttons.fore);
    EnableWindow(GetDlgItem(dialog, IDC_STYLE_BACK), buttons.back);
    EnableWindow(GetDlgItem(dialog, IDC_STYLE_FONT), buttons.font);
    EnableWindow(GetDlgItem(dialog, IDC_STYLE_RESET), state.scheme != nullptr);
    RefreshColourImages(dialog);
}

// The order matters: StoreEdit still needs the old scheme and style to know where the shown text
// belongs. With the state switched first, the old text would overwrite the new item's value.
void SelectionChanged(HWND dialog, CustomizeDialog &state, HTREEITEM item) {
    StoreEdit(dialog, state);
    const SchemeTreeItem chosen = SchemeTreeItemOf(GetDlgItem(dialog, IDC_STYLE_TREE), item);
    state.scheme = chosen.scheme;
    state.style = chosen.style;
    ShowSelected(dialog, state);
}

// Goes through the dialog manager instead of SetFocus, so the default button stays right too; TRUE
// says that wParam is a window handle. Being posted, it runs after the current command has
// finished.
void FocusEdit(HWND dialog) {
    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_STYLE_EDIT)), TRUE);
}

void PickColour(HWND dialog, CustomizeDialog &state, Schemes::ColourKey key) {
    const std::wstring text = EditText(dialog);
    const auto current = Schemes::ParseStyleColour(key, ToU16(text));
    const COLORREF initial = current ? static_cast<COLORREF>(*current)
                                     : GetSysColor(key == Schemes::ColourKey::Fore ? COLOR_WINDOWTEXT : COLOR_WINDOW);
    const COLORREF chosen = PickColor(dialog, initial, state.Engine());
    // An unchanged colour leaves the text as it is, so a style that names no colour does not gain
    // the system default as an explicit one.
    if (chosen == initial)
        return;
    SetItemText(dialog, IDC_STYLE_EDIT, Schemes::StyleTextWithColour(ToU16(text), key, chosen));
}

void PickFont(HWND dialog, CustomizeDialog &state) {
    std::wstring text = EditText(dialog);
    const bool resolving =
        IsGlobalStyles(state.scheme) && state.style &&
        (*state.style == Schemes::GlobalDefaultCodeStyle || *state.style == Schemes::GlobalDefaultTextStyle);
    // The picked font goes back to the control only on success; the table gets it at the next
    // StoreEdit.
    if (PickStyleFont(dialog, text, FontTextCapacity, resolving, state.Engine()))
        SetDlgItemTextW(dialog, IDC_STYLE_EDIT, text.c_str());
}

// Changes the edit control alone, so the table gets the reset value with the next StoreEdit, and a
// cancel still drops it.
void ResetSelected(HWND dialog, CustomizeDialog &state) {
    if (!state.scheme)
        return;
    const std::u16string value = state.style ? Schemes::StyleResetValue(state.Engine(), *state.scheme, *state.style)
                                             : std::u16string(state.scheme->defaultExtensions);
    SetItemText(dialog, IDC_STYLE_EDIT, value);
}

// Moves in visible order, so the children of collapsed items are skipped, and stays put at either
// end, where there is no neighbour. The new selection leads to SelectionChanged, which stores the
// old text.
void SelectVisibleNeighbour(HWND dialog, UINT which) {
    HWND tree = GetDlgItem(dialog, IDC_STYLE_TREE);
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    const auto next =
        reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(item)));
    if (next)
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(next));
}

// A store that passes everything on and keeps the system's reason for the
// first refused or failed write, which the error message shows.
class ExportIniStore : public IniStore {
public:
    explicit ExportIniStore(IniStore &inner_) : inner(inner_) {}
    bool FileExists(std::u16string_view path) override { return inner.FileExists(path); }
    std::optional<IniLines> ReadSection(std::u16string_view path, std::u16string_view section) override {
        return inner.ReadSection(path, section);
    }
    bool WriteSection(std::u16string_view path, std::u16string_view section, const IniLines &lines) override {
        // Clears an older error, so that GetLastError after a failure speaks of this write. A
        // failure without a system error leaves the field open for a later one.
        SetLastError(ERROR_SUCCESS);
        const bool written = inner.WriteSection(path, section, lines);
        if (!written && error == ERROR_SUCCESS)
            error = GetLastError();
        return written;
    }
    bool PrepareFile(std::u16string_view path) override {
        SetLastError(ERROR_SUCCESS);
        if (inner.PrepareFile(path))
            return true;
        // A read-only file is refused before the system is asked to write it.
        const DWORD reason = GetLastError();
        error = reason != ERROR_SUCCESS ? reason : ERROR_ACCESS_DENIED;
        return false;
    }
    DWORD error = ERROR_SUCCESS;

private:
    IniStore &inner;
};

// The callers take an empty path as a cancelled choice and change nothing.
std::wstring AskIniPath(HWND dialog, bool save) {
    FileDialogRequest request;
    request.flags = FileDialogFlag::FiltersFromString | (save ? FileDialogFlag::Save : 0);
    request.filterTextId = IDS_FILTER_CONFIGURATION_FILES;
    request.defaultExtension = IniExtension;
    return request.Show(dialog, std::wstring(), std::wstring(), 0);
}

void ImportFile(HWND dialog, CustomizeDialog &state) {
    const std::wstring path = AskIniPath(dialog, false);
    if (path.empty() || !Schemes::ImportStyleSettings(state.Engine(), ToU16(path)))
        return;
    // The edit control still has the text from before the import. Refreshing first matters because
    // selecting the root item ends in StoreEdit, which would write that old text over the imported
    // value.
    ShowSelected(dialog, state);
    HWND tree = GetDlgItem(dialog, IDC_STYLE_TREE);
    const auto root = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, root);
}

void ExportFile(HWND dialog, CustomizeDialog &state) {
    // The export works from the table, so text that is still only in the edit control has to be
    // stored first.
    StoreEdit(dialog, state);
    const std::wstring path = AskIniPath(dialog, true);
    if (path.empty())
        return;
    ExportIniStore target(state.Engine().ini);
    if (Schemes::ExportStyleSettings(state.Engine(), target, ToU16(path)))
        return;
    Process().lastError = target.error;
    ShowMessage(MB_OK | MB_ICONWARNING | MessageWithSystemError, IDS_MSG_EXPORT_STYLES_FAILED, {path});
}

void SetHeadingFont(HWND dialog, CustomizeRun &run) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    LOGFONTW heading{};
    if (!font || !GetObjectW(font, sizeof(heading), &heading))
        return;
    // A fifth larger in whole units: -15 becomes -18, and -12 becomes -14. The sign stays, so a
    // negative height still means character height.
    heading.lfHeight += heading.lfHeight / 5;
    heading.lfWeight = HeadingWeight;
    run.headingFont.Reset(CreateFontIndirectW(&heading));
    if (run.headingFont)
        SendDlgItemMessageW(dialog, IDC_STYLE_HEADING, WM_SETFONT, reinterpret_cast<WPARAM>(run.headingFont.Get()), 0);
}

Tessera::Win32::IconHandle LoadButtonIcon(HWND dialog, int id, int button) {
    // At 144 DPI this gives 16 * 144 / 96 = 24 pixels.
    const int size = MulDiv(IconSize, Tessera::Win32::GetWindowDpi(dialog), USER_DEFAULT_SCREEN_DPI);
    Tessera::Win32::IconHandle icon(static_cast<HICON>(
        LoadImageW(Process().moduleInstance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
    if (icon)
        SendDlgItemMessageW(dialog, button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon.Get()));
    return icon;
}

void InitDialog(HWND dialog, CustomizeRun &run) {
    // Belongs to the window from here on and is deleted in WM_DESTROY. It is stored before the
    // controls are filled, because their notifications look it up.
    auto *state = new CustomizeDialog{.run = run};
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    InitResizableDialog(dialog, WindowKey::StyleCustomizeDlgSizeX, WindowKey::StyleCustomizeDlgSizeY, ResizeRules);
    const bool dark = run.context.engine.theme == Schemes::ThemeDark;
    SetWindowTextW(dialog, LoadText(dark ? IDS_CUSTOMIZE_SCHEMES_DARK : IDS_CUSTOMIZE_SCHEMES_LIGHT).c_str());
    SetDlgItemTextW(dialog, IDC_STYLE_INFO, LoadText(IDS_CUSTOMIZE_SCHEMES_HELP).c_str());
    // One resource text holds both labels: "A|B" gives A for a scheme and B for a style. Without a
    // bar both become the whole text.
    const std::wstring labels = ToWide(GetDialogItemUnits(dialog, IDC_STYLE_LABEL));
    const std::size_t bar = labels.find(L'|');
    state->schemeLabel = labels.substr(0, bar);
    state->styleLabel = bar == std::wstring::npos ? labels : labels.substr(bar + 1);
    SubclassDialogEdit(dialog, IDC_STYLE_EDIT);
    SubclassDialogEdit(dialog, IDC_STYLE_DEFAULT);
    SendDlgItemMessageW(dialog, IDC_STYLE_EDIT, EM_LIMITTEXT, EditCapacity, 0);
    state->previousIcon = LoadButtonIcon(dialog, IDI_STYLE_PREVIOUS, IDC_STYLE_PREVIOUS);
    state->nextIcon = LoadButtonIcon(dialog, IDI_STYLE_NEXT, IDC_STYLE_NEXT);
    SetHeadingFont(dialog, run);
    HWND tree = GetDlgItem(dialog, IDC_STYLE_TREE);
    Schemes::SchemeEngine &engine = run.context.engine;
    const HTREEITEM favorites = FillSchemeTree(tree, engine, true, false);
    if (!engine.current) {
        // Without a current scheme the default scheme's settings are shown.
        if (HTREEITEM item = FindSchemeTreeItem(tree, favorites, &engine.DefaultScheme())) {
            SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
            SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
        }
    }
    // Taken from the tree itself, so the state is right whether or not a selection notification
    // came during the filling.
    const auto selected = TreeItemRelative(tree, nullptr, TVGN_CARET);
    const SchemeTreeItem item = SchemeTreeItemOf(tree, selected);
    state->scheme = item.scheme;
    state->style = item.style;
    ShowSelected(dialog, *state);
    PrepareDialog(dialog, DialogKind::Centred);
}

HTREEITEM TreeItemAtCursor(HWND tree) {
    TVHITTESTINFO hit{};
    GetCursorPos(&hit.pt);
    ScreenToClient(tree, &hit.pt);
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // The tree also reports an item for a point beside its label; only its icon, label or state
    // image counts as a hit here.
    return (hit.flags & TVHT_ONITEM) ? item : nullptr;
}

bool IsStyleItem(HWND tree, HTREEITEM item) {
    return item && SchemeTreeItemOf(tree, item).style.has_value();
}

void BeginDrag(HWND dialog, CustomizeDialog &state, HTREEITEM item) {
    HWND tree = GetDlgItem(dialog, IDC_STYLE_TREE);
    // Selecting first stores the pending text and loads the dragged style's text into the edit
    // control, from where EndDrag copies it.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    state.dragged = item;
    state.dragging = true;
    HCURSOR cursor = nullptr;
    if (IsStyleItem(tree, item))
        cursor = LoadCursorW(Process().moduleInstance, MAKEINTRESOURCEW(IDR_SCHEME_DRAG_CURSOR));
    // The stop cursor marks a drag that cannot copy anything; the arrow stands in when the
    // module's own cursor fails to load.
    if (!cursor)
        cursor = LoadCursorW(nullptr, IsStyleItem(tree, item) ? IDC_ARROW : IDC_NO);
    SetCursor(cursor);
    // With the capture, mouse moves and the button release reach the dialog even over the tree or
    // outside the window.
    SetCapture(dialog);
}

void TrackDrag(HWND dialog) {
    HWND tree = GetDlgItem(dialog, IDC_STYLE_TREE);
    HTREEITEM target = TreeItemAtCursor(tree);
    if (target)
        SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(target));
    // A null item removes the highlight, so folders and schemes are not marked as targets.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE,
                 reinterpret_cast<LPARAM>(IsStyleItem(tree, target) ? target : nullptr));
}

// Ends the drag; with drop, a style dropped on another style copies its text there.
void EndDrag(HWND dialog, CustomizeDialog &state, bool drop) {
    if (!state.dragging)
        return;
    // Cleared before the calls below, so a message they cause cannot end the same drag twice.
    state.dragging = false;
    HWND tree = GetDlgItem(dialog, IDC_STYLE_TREE);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
    ReleaseCapture();
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    HTREEITEM target = drop ? TreeItemAtCursor(tree) : nullptr;
    if (!target || target == state.dragged || !IsStyleItem(tree, state.dragged) || !IsStyleItem(tree, target))
        return;
    // Read before the selection moves, because SelectionChanged replaces the edit text with the
    // target's own. After the move the state points at the target, so the final StoreEdit writes
    // the copied text there.
    const std::wstring text = EditText(dialog);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(target));
    SetDlgItemTextW(dialog, IDC_STYLE_EDIT, text.c_str());
    StoreEdit(dialog, state);
}

bool Command(HWND dialog, CustomizeDialog &state, int id, int code) {
    switch (id) {
    case IDC_STYLE_EDIT:
        if (code == EN_CHANGE && state.style)
            RefreshColourImages(dialog);
        // Returns without FocusEdit, because the edit control's notifications arrive here, losing
        // the focus among them; refocusing would hold the user in the control.
        return true;
    case IDC_STYLE_FORE:
        PickColour(dialog, state, Schemes::ColourKey::Fore);
        break;
    case IDC_STYLE_BACK:
        PickColour(dialog, state, Schemes::ColourKey::Back);
        break;
    case IDC_STYLE_FONT:
        PickFont(dialog, state);
        break;
    case IDC_STYLE_PREVIEW:
        StoreEdit(dialog, state);
        state.run.previewed = true;
        state.run.context.applyCurrentScheme();
        break;
    case IDC_STYLE_RESET:
        ResetSelected(dialog, state);
        break;
    case IDC_STYLE_PREVIOUS:
        SelectVisibleNeighbour(dialog, TVGN_PREVIOUSVISIBLE);
        // The focus stays on the button, so it can be pressed again to walk on.
        return true;
    case IDC_STYLE_NEXT:
        SelectVisibleNeighbour(dialog, TVGN_NEXTVISIBLE);
        return true;
    case IDC_STYLE_RESET_ALL:
        Schemes::ResetAllCustomizedSchemes(state.Engine());
        // Shows the reset value at once; otherwise the next StoreEdit would put the old text back.
        ShowSelected(dialog, state);
        break;
    case IDC_STYLE_IMPORT:
        ImportFile(dialog, state);
        break;
    case IDC_STYLE_EXPORT:
        ExportFile(dialog, state);
        break;
    case IDOK:
        StoreEdit(dialog, state);
        EndDialog(dialog, IDOK);
        return true;
    case IDCANCEL:
        // Escape during a drag ends only the drag and leaves the dialog open.
        if (state.dragging)
            EndDrag(dialog, state, false);
        else
            EndDialog(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
    FocusEdit(dialog);
    return true;
}

} // namespace

INT_PTR CALLBACK CustomizeSchemesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    CustomizeDialog *state = DialogState(dialog);
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog, *reinterpret_cast<CustomizeRun *>(lParam));
        return TRUE;
    case WM_DESTROY:
        ClearColorButtonImage(dialog, IDC_STYLE_FORE);
        ClearColorButtonImage(dialog, IDC_STYLE_BACK);
        // Child windows are destroyed after this message and may still send notifications; with
        // the pointer cleared first, those find no state. Deleting the state also releases the two
        // button icons.
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        delete state;
        return FALSE;
    case WM_NOTIFY: {
        const auto *header = reinterpret_cast<const NMHDR *>(lParam);
        if (!state || header->idFrom != IDC_STYLE_TREE)
            return FALSE;
        const auto *tree = reinterpret_cast<const NMTREEVIEWW *>(lParam);
        if (header->code == TVN_SELCHANGEDW)
            SelectionChanged(dialog, *state, tree->itemNew.hItem);
        else if (header->code == TVN_BEGINDRAGW)
            BeginDrag(dialog, *state, tree->itemNew.hItem);
        return FALSE;
    }
    case WM_MOUSEMOVE:
        if (state && state->dragging)
            TrackDrag(dialog);
        return FALSE;
    case WM_LBUTTONUP:
        if (state && state->dragging)
            EndDrag(dialog, *state, true);
        return FALSE;
    // The system sends this when a mode such as mouse capture has to stop, for example for a
    // message box; the drag then ends without a drop.
    case WM_CANCELMODE:
        if (state && state->dragging) {
            EndDrag(dialog, *state, false);
            return TRUE;
        }
        return FALSE;
    case WM_COMMAND:
        return state && Command(dialog, *state, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

bool RunCustomizeSchemesDialog(HWND owner, const CustomizeSchemesContext &context) {
    Schemes::SchemeEngine &engine = context.engine;
    // Comes before the backup, so the backup holds the reloaded styles and a cancel returns to
    // them.
    Schemes::ReloadStyles(engine, 0);
    const Schemes::SchemeBackup backup(engine);
    // Stays set until the last applyCurrentScheme below is done.
    engine.customizeDialogOpen = true;
    CustomizeRun run{.context = context};
    const INT_PTR result = DialogBoxWithMessageFont(Process().resourceInstance, IDD_CUSTOMIZE_SCHEMES, owner,
                                                    CustomizeSchemesDialogProc, reinterpret_cast<LPARAM>(&run));
    bool apply = false;
    if (result == IDOK) {
        apply = backup.Commit(engine, run.previewed);
        if (Schemes::StyleChangesHaveNoIniFile(engine) && !warnedOfMissingIni) {
            warnedOfMissingIni = true;
            ShowMessage(MB_OK | MB_ICONWARNING, IDS_MSG_NO_CONFIG_FILE);
        }
    } else {
        // The dialog edited the table itself, so a cancel must put it back; applying is needed
        // only if a preview had put edited values into effect.
        backup.Restore(engine);
        apply = run.previewed;
    }
    run.headingFont.Reset();
    if (apply)
        context.applyCurrentScheme();
    engine.customizeDialogOpen = false;
    context.applyStyleTheme();
    return result == IDOK;
}

} // namespace Korvelin::App
