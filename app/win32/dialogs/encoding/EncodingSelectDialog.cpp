/*
 * Shows encodings in a tree and returns the chosen one through a request structure that lives on
 * the caller's stack for the length of the modal call. Initialisation stores the request, gives
 * the tree its images, fills it and preselects the request's row. Each item carries a number that
 * tells rows from groups, and the OK button, the double click and the final choice all depend on
 * it. A row is written back to the request only when it is available, and to the caller only after
 * OK.
 */
#include "app/win32/dialogs/encoding/EncodingSelectDialog.h"

#include "app/core/encoding/EncodingGroups.h"
#include "app/core/shell/BitmapPixels.h"
#include "app/resources/EncodingDialogIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/ChromeBitmaps.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/ListViewSetup.h"
#include "app/win32/dialogs/TreeViewItems.h"
#include "app/win32/files/EncodingNames.h"
#include "base/handles/GdiHandles.h"
#include "win32/platform/Dpi.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Korvelin::App {

namespace {

// Images of the tree's image list.
constexpr int AvailableImage = 0;
// These indexes must follow the order in which SetTreeImages adds images: the strip's two first,
// then the folder icon.
constexpr int UnavailableImage = 1;
constexpr int FolderImage = 2;
constexpr std::size_t GroupNameCapacity = 254;
// From this DPI on the folder image is the shell's large icon.
constexpr int LargeFolderIconDpi = 192;

constexpr DWORD ResizeRules[] = {
    IDC_SELECT_ENCODING_GRIP | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDOK | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDCANCEL | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDC_SELECT_ENCODING_TREE | ResizeRule::Widen | ResizeRule::Heighten,
};

int RowImage(EncodingRowIndex row) {
    return IsRowAvailable(row, Process().encodings) ? AvailableImage : UnavailableImage;
}

// The item data: the row plus one, 0 for a group.
LPARAM RowItemData(EncodingRowIndex row) {
    // Row 0 is stored as 1, which leaves 0 free for groups; GetEncodingFromTreeView subtracts the
    // one again.
    return static_cast<LPARAM>(row) + 1;
}

std::wstring RowLongName(EncodingRowIndex row) {
    return ToWide(LongNameOfText(ToU16(EncodingNameText(Process().resourceInstance, row))));
}

int TreeStripId(int dpi) {
    return BitmapIdForDpi(IDB_ENCODING_TREE_16, dpi);
}

void SetTreeImages(HWND dialog, HWND tree) {
    const int dpi = Tessera::Win32::GetWindowDpi(dialog);
    Tessera::Win32::BitmapHandle strip(static_cast<HBITMAP>(LoadImageW(
        Process().moduleInstance, MAKEINTRESOURCEW(TreeStripId(dpi)), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    // The handle is released into the scaling call and whatever bitmap comes back is owned from
    // here on.
    strip.Reset(ScaleBitmapForDpi(strip.Release(), dpi));
    BITMAP info{};
    if (!strip || !GetObjectW(strip.Get(), sizeof(info), &info))
        return;
    // The images are square, so the strip's height gives their size: a strip of 32 by 16 holds two
    // images of 16, numbers 0 and 1.
    const int size = std::abs(info.bmHeight);
    Tessera::Win32::ImageListHandle images(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 3, 0));
    ImageList_AddMasked(images.Get(), strip.Get(), CLR_DEFAULT);
    SHFILEINFOW folder{};
    const UINT iconSize = dpi >= LargeFolderIconDpi ? SHGFI_LARGEICON : SHGFI_SMALLICON;
    // With SHGFI_USEFILEATTRIBUTES the name need not exist on disk; the directory attribute alone
    // brings the folder icon.
    if (SHGetFileInfoW(L"Icon", FILE_ATTRIBUTE_DIRECTORY, &folder, sizeof(folder),
                       SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | iconSize)) {
        // The caller of SHGetFileInfoW owns the icon, and the image list keeps its own copy, so
        // this one can go at the end of the block.
        const Tessera::Win32::IconHandle icon(folder.hIcon);
        if (icon)
            ImageList_AddIcon(images.Get(), icon.Get());
    }
    PrepareTreeView(tree);
    // The tree holds the list until its WM_DESTROY.
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images.Release()));
}

// Fills the tree: ANSI and OEM at the root, then one item per group; returns
// the item of the preselected row (null when it is not listed).
HTREEITEM FillTree(HWND tree, const SelectEncodingRequest &request) {
    const AppProcess &process = Process();
    HTREEITEM preselected = nullptr;
    const std::wstring *suffixes[] = {&process.ansiSuffix, &process.oemSuffix};
    for (EncodingRowIndex row = EncodingRows::Ansi; row <= EncodingRows::Oem; ++row) {
        // The suffix array is indexed by the row number itself, so this loop needs the ANSI and
        // OEM rows to be 0 and 1.
        HTREEITEM item = InsertTreeItem(tree, TVI_ROOT, row == EncodingRows::Ansi ? TVI_FIRST : TVI_LAST,
                                        RowLongName(row) + *suffixes[row], RowImage(row), RowItemData(row));
        if (row == request.row)
            preselected = item;
    }

    std::vector<std::u16string> names(EncodingGroupCount);
    for (int group = 0; group < EncodingGroupCount; ++group) {
        const std::wstring name = LoadText(EncodingGroupTable[static_cast<std::size_t>(group)].nameId);
        // The shortened name is used for the sorting as well as for the tree.
        names[static_cast<std::size_t>(group)] = ToU16(std::wstring_view(name).substr(0, GroupNameCapacity));
    }
    const EncodingTreeFocus focus{
        .preselected = request.row,
        .document = CurrentDocument().encoding,
        .ansiCodePage = process.encodings.ansiCodePage,
    };
    // The sorting yields group numbers, so names is still indexed by group and not by position in
    // the tree.
    for (const int group : SortedEncodingGroups(names)) {
        const std::u16string &name = names[static_cast<std::size_t>(group)];
        HTREEITEM parent = InsertTreeItem(tree, TVI_ROOT, TVI_LAST, ToWide(name), FolderImage, 0);
        const std::vector<EncodingRowIndex> rows = ListedGroupRows(group, request.sourceOnly);
        for (const EncodingRowIndex row : rows) {
            HTREEITEM item = InsertTreeItem(tree, parent, TVI_LAST, RowLongName(row), RowImage(row), RowItemData(row));
            if (row == request.row)
                preselected = item;
        }
        // A tree item without children cannot be expanded, so this comes after the group's rows
        // are in.
        if (EncodingGroupExpanded(group, rows, focus))
            SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    }
    return preselected;
}

void InitDialog(HWND dialog, SelectEncodingRequest *request) {
    // Stored before the tree is touched, because selecting an item sends TVN_SELCHANGED to the
    // dialog procedure, which ignores the tree while there is no request.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(request));
    InitResizableDialog(dialog, WindowKey::EncodingDlgSizeX, WindowKey::EncodingDlgSizeY, ResizeRules);
    SetDlgItemTextW(dialog, IDC_SELECT_ENCODING_LABEL, LoadText(request->labelId).c_str());
    HWND tree = GetDlgItem(dialog, IDC_SELECT_ENCODING_TREE);
    SetTreeImages(dialog, tree);
    HTREEITEM preselected = FillTree(tree, *request);
    if (preselected) {
        // Only a row inside a group has a parent; the ANSI and OEM items at the root are not
        // scrolled to.
        if (SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(preselected)))
            SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(preselected));
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(preselected));
    }
    // Nothing chosen yet: OK waits for a row.
    const auto selected = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    // Any row enables OK, even an unavailable one, which is refused with a message only when OK is
    // pressed.
    EnableWindow(GetDlgItem(dialog, IDOK), TreeItemData(tree, selected) != 0);
    PrepareDialog(dialog, DialogKind::Centred);
}

} // namespace

// Leaves the caller's row untouched unless it returns true, so a refused choice keeps the earlier
// value. Item data of 5 stands for row 4, and 0 or less means there is no row to take.
bool GetEncodingFromTreeView(HWND tree, EncodingRowIndex &row, bool quiet) {
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    const LPARAM data = TreeItemData(tree, item);
    if (data <= 0)
        return false;
    const auto chosen = static_cast<EncodingRowIndex>(data - 1);
    if (IsRowAvailable(chosen, Process().encodings)) {
        row = chosen;
        return true;
    }
    if (!quiet)
        ShowMessage(MB_ICONWARNING, IDS_MSG_CODE_PAGE_MISSING);
    return false;
}

INT_PTR CALLBACK SelectEncodingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto *request = reinterpret_cast<SelectEncodingRequest *>(GetWindowLongPtrW(dialog, DWLP_USER));
    HWND tree = GetDlgItem(dialog, IDC_SELECT_ENCODING_TREE);
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog, reinterpret_cast<SelectEncodingRequest *>(lParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto *header = reinterpret_cast<const NMHDR *>(lParam);
        if (header->idFrom != IDC_SELECT_ENCODING_TREE || !request)
            return FALSE;
        if (header->code == TVN_SELCHANGEDW) {
            const auto *change = reinterpret_cast<const NMTREEVIEWW *>(lParam);
            // A group carries 0, so selecting one disables OK and opens the group instead.
            EnableWindow(GetDlgItem(dialog, IDOK), change->itemNew.lParam != 0);
            if (change->itemNew.lParam == 0)
                SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(change->itemNew.hItem));
        } else if (header->code == NM_DBLCLK) {
            // The quiet form is used here: a double click on a group or an unavailable row does
            // nothing more, without a message box.
            if (GetEncodingFromTreeView(tree, request->row, true))
                EndDialog(dialog, IDOK);
        }
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (request && GetEncodingFromTreeView(tree, request->row, false))
                EndDialog(dialog, IDOK);
            else
                SetFocus(tree);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_DESTROY: {
        // A tree view does not destroy its image list. The children still exist while their parent
        // handles WM_DESTROY, so the list can be fetched here, and the handle frees it on leaving
        // the block.
        const Tessera::Win32::ImageListHandle images(
            reinterpret_cast<HIMAGELIST>(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0)));
        return FALSE;
    }
    default:
        return FALSE;
    }
}

bool SelectEncoding(HWND owner, EncodingRowIndex &row, UINT labelId) {
    // Only the reload prompt's label turns on sourceOnly, so the label also decides which rows are
    // listed.
    SelectEncodingRequest request{
        .sourceOnly = labelId == IDS_SELECT_RELOAD_ENCODING,
        .row = row,
        .labelId = labelId,
    };
    if (DialogBoxWithMessageFont(Process().resourceInstance, IDD_SELECT_ENCODING, owner, SelectEncodingDialogProc,
                                 reinterpret_cast<LPARAM>(&request)) != IDOK)
        return false;
    row = request.row;
    return true;
}

} // namespace Korvelin::App
