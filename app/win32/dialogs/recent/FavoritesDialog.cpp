/*
 * Lists a folder's file-system items through the shell and returns the one the user picks, as a
 * path and a kind. The request travels in DWLP_USER, while the list's working data hangs on the
 * list view as a window property. FillFolderList inserts items with generic icons and names
 * supplied on demand, then a worker replaces the icons by index. That worker reads the list and
 * the folder id, so it is stopped before either changes and started again once the list is sorted.
 */
#include "app/win32/dialogs/recent/FavoritesDialog.h"

#include "app/resources/RecentDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/ButtonImage.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/recent/RecentIconWorker.h"
#include "app/win32/dialogs/recent/RecentListView.h"
#include "app/win32/files/FileDialogRequest.h"
#include "base/handles/ComReference.h"
#include "base/handles/ShellMemory.h"

#include <commctrl.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <shobjidl.h>

#include <memory>

namespace Korvelin::App {

using Tessera::Win32::ComReference;
using Tessera::Win32::TaskMemory;

namespace {

// The list view property that holds the pointer to its FolderListData.
constexpr wchar_t FolderListProperty[] = L"DirListData";

// The list takes the size change; the browse button and its hint stay below it.
constexpr DWORD FavoritesResizeRules[] = {
    IDC_FOLDER_GRIP | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDOK | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDCANCEL | ResizeRule::MoveRight | ResizeRule::MoveDown,
    IDC_FOLDER_LIST | ResizeRule::Widen | ResizeRule::Heighten | ResizeRule::AutoSizeListColumn,
    IDC_FOLDER_BROWSE | ResizeRule::MoveDown,
    IDC_FOLDER_HINT | ResizeRule::MoveDown | ResizeRule::Widen | ResizeRule::Invalidate,
};

// Where each folder-list dialog remembers its size.
struct FolderListSizeKeys {
    UINT templateId = 0;
    WindowKey width = FixedDialogSize;
    WindowKey height = FixedDialogSize;
};
// A template missing from this table gets FixedDialogSize for both keys.
constexpr FolderListSizeKeys SizeKeys[] = {
    {.templateId = IDD_FAVORITES, .width = WindowKey::FavoritesDlgSizeX, .height = WindowKey::FavoritesDlgSizeY},
    {.templateId = IDD_OPEN_WITH, .width = WindowKey::OpenWithDlgSizeX, .height = WindowKey::OpenWithDlgSizeY},
};

// One listed item: its id relative to the folder and a reference to the folder.
struct FolderItem {
    // Meaningful only together with the folder beside it; FetchFolderIcon joins it to the folder's
    // own id where an absolute one is needed.
    TaskMemory<PITEMID_CHILD> child;
    ComReference<IShellFolder> folder;
};

// The state of a folder list, kept on the list view.
struct FolderListData {
    HWND list = nullptr;
    // Its callback keeps a plain pointer to this structure, so it must not run while folderId is
    // replaced or after the structure is gone.
    RecentIconWorker worker;
    bool fadeHidden = true;
    TaskMemory<PIDLIST_ABSOLUTE> folderId;
    ComReference<IShellFolder> folder;
    int folderIcon = 0;
    int fileIcon = 0;
    std::wstring folderPath;

    // The body runs before the members are destroyed. folderId is declared after worker and so is
    // freed before it; without this stop the worker could still be reading it.
    ~FolderListData() { worker.Stop(); }
};

// Null before InitDialog has set the property and after DestroyFolderList has removed it.
FolderListData *DataOf(HWND list) {
    return static_cast<FolderListData *>(GetPropW(list, FolderListProperty));
}

// The list keeps ownership: the pointer is good only until the item's LVN_DELETEITEM. An index
// outside the list gives null.
const FolderItem *ItemAt(HWND list, int index) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return nullptr;
    return reinterpret_cast<const FolderItem *>(item.lParam);
}

// The shell folder's own order of two items.
int CALLBACK CompareFolderItems(LPARAM first, LPARAM second, LPARAM) {
    const auto *a = reinterpret_cast<const FolderItem *>(first);
    const auto *b = reinterpret_cast<const FolderItem *>(second);
    const HRESULT order = a->folder->CompareIDs(0, a->child.Get(), b->child.Get());
    // CompareIDs puts a signed 16-bit order in the code part of its result. The cast brings the
    // sign back: 0xFFFF becomes -1, where a plain int would read 65535 and sort the wrong way.
    return static_cast<short>(HRESULT_CODE(order));
}

// Runs on the worker: the item's shell icon, its link and share overlays and
// the faded look of hidden items.
bool FetchFolderIcon(HWND list, int index, const FolderListData *data) {
    // False means there is no folder or no item at this index. An id that cannot be joined returns
    // true and leaves the generic icon in place.
    if (!data->folderId)
        return false;
    const FolderItem *item = ItemAt(list, index);
    if (item == nullptr)
        return false;
    // SHGFI_PIDL needs an id that starts at the desktop, but the item holds only the part below
    // its folder.
    const Tessera::Win32::ItemIdList full(ILCombine(data->folderId.Get(), item->child.Get()));
    if (!full)
        return true;
    SHFILEINFOW info{};
    // With SHGFI_ATTR_SPECIFIED these bits are a question as well as an answer: the shell looks up
    // only the attributes named here, which spares it slower work.
    info.dwAttributes = SFGAO_LINK | SFGAO_SHARE | SFGAO_HIDDEN;
    SHGetFileInfoW(reinterpret_cast<LPCWSTR>(full.Get()), 0, &info, sizeof(info),
                   SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_ATTRIBUTES | SHGFI_ATTR_SPECIFIED);
    LVITEMW update{};
    update.iItem = index;
    update.mask = LVIF_IMAGE | LVIF_STATE;
    update.iImage = info.iIcon;
    update.state = ShellIconState((info.dwAttributes & SFGAO_LINK) != 0, (info.dwAttributes & SFGAO_SHARE) != 0,
                                  data->fadeHidden && (info.dwAttributes & SFGAO_HIDDEN) != 0);
    update.stateMask = ShellIconStateMask;
    // The list belongs to the dialog's thread, so this call waits until that thread handles the
    // message.
    SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&update));
    return true;
}

void StartFolderListIcons(HWND list) {
    FolderListData *data = DataOf(list);
    if (data == nullptr)
        return;
    // The callback captures the raw data pointer. FillFolderList and DestroyFolderList both stop
    // the worker before they change or free what it points to.
    data->worker.Start(list, [data](HWND target, int index) { return FetchFolderIcon(target, index, data); });
}

std::wstring NameOf(const FolderItem &item, SHGDNF form) {
    STRRET name{};
    wchar_t text[MAX_PATH]{};
    // If the shell gives no name, the buffer stays zeroed and the result is an empty string.
    // StrRetToBufW also releases any string the shell allocated in the STRRET.
    if (SUCCEEDED(item.folder->GetDisplayNameOf(item.child.Get(), form, &name)))
        StrRetToBufW(&name, item.child.Get(), text, MAX_PATH);
    return text;
}

// The folder picker, starting in the given folder; empty when cancelled.
std::wstring PickFolder(HWND owner, const std::wstring &start, UINT titleId) {
    FileDialogRequest request;
    // FOS_FORCEFILESYSTEM limits the choice to folders with a real path, which FillFolderList
    // needs, and FOS_NOCHANGEDIR keeps the process's current directory.
    request.options = FOS_NOCHANGEDIR | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_DONTADDTORECENT;
    return request.Show(owner, start, {}, titleId);
}

FolderListRequest *RequestOf(HWND dialog) {
    return reinterpret_cast<FolderListRequest *>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void InitDialog(HWND dialog, FolderListRequest *request) {
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(request));
    InitResizableDialog(dialog, request->widthKey, request->heightKey, FavoritesResizeRules);
    const HWND list = GetDlgItem(dialog, IDC_FOLDER_LIST);
    auto data = std::make_unique<FolderListData>();
    data->list = list;
    // Only the value 1 turns fading off; any other number leaves hidden items faded.
    data->fadeHidden = Process().settings2.Number(Setting2::NoFadeHidden) != 1;
    // The property takes over ownership until DestroyFolderList claims it back. It must be set
    // before FillFolderList, which returns -1 without it.
    SetPropW(list, FolderListProperty, data.release());
    PrepareShellIconList(list);
    FillFolderList(list, request->folder);
    // Started after the fill because the worker finds items by index, and sorting would move them
    // under it.
    StartFolderListIcons(list);
    FocusFirstListItem(list);
    // Set after the fill, so that notifications sent while filling don't decide the button's
    // state; the next selection change does.
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    SetButtonBitmapImage(dialog, IDC_FOLDER_BROWSE, Process().moduleInstance, IDB_BROWSE_16);
    PrepareDialog(dialog, DialogKind::Centred);
}

void BrowseForFolder(HWND dialog) {
    FolderListRequest &request = *RequestOf(dialog);
    const HWND list = GetDlgItem(dialog, IDC_FOLDER_LIST);
    std::wstring start = request.folder;
    // With no folder in the request, the picker starts in the process's current directory.
    if (start.empty()) {
        wchar_t current[MAX_PATH]{};
        GetCurrentDirectoryW(MAX_PATH, current);
        start = current;
    }
    const std::wstring chosen = PickFolder(dialog, start, request.pickerTitle);
    // A cancelled picker leaves the request, the list and its running worker as they were.
    if (!chosen.empty()) {
        request.folder = chosen;
        FillFolderList(list, request.folder);
        // FillFolderList has stopped the worker, so the new items would keep their generic icons
        // without this start.
        StartFolderListIcons(list);
        SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
        FocusFirstListItem(list);
    }
    // Runs after a cancelled pick too, so the focus goes from the browse button back to the list
    // either way.
    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
}

void Choose(HWND dialog) {
    FolderListRequest &request = *RequestOf(dialog);
    // Cleared first, so that a failed attempt cannot leave an earlier kind behind for
    // RunFolderListDialog to accept.
    request.resultKind = FolderListResult::Nothing;
    const HWND list = GetDlgItem(dialog, IDC_FOLDER_LIST);
    const int index = SelectedListItem(list);
    const FolderItem *item = index >= 0 ? ItemAt(list, index) : nullptr;
    WIN32_FIND_DATAW found{};
    if (item != nullptr && SUCCEEDED(SHGetDataFromIDListW(item->folder.Get(), item->child.Get(), SHGDFIL_FINDDATA,
                                                          &found, sizeof(found)))) {
        // The request is filled in before EndDialog, because closing the dialog deletes the list
        // items that the name is read from.
        request.parsingName = NameOf(*item, SHGDN_FORPARSING);
        request.resultKind = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FolderListResult::Folder
                                                                                      : FolderListResult::File;
        EndDialog(dialog, IDOK);
        return;
    }
    // Reached when nothing is selected or the shell has no file data for the item; the dialog
    // stays open for another choice.
    MessageBeep(MB_OK);
}

bool OnListNotify(HWND dialog, const NMHDR &header, LPARAM lParam) {
    switch (header.code) {
    case LVN_ITEMCHANGED: {
        const auto &change = *reinterpret_cast<const NMLISTVIEW *>(lParam);
        if ((change.uChanged & LVIF_STATE) != 0)
            EnableWindow(GetDlgItem(dialog, IDOK), (change.uNewState & LVIS_SELECTED) != 0);
        return true;
    }
    case LVN_GETDISPINFOW: {
        auto &display = *reinterpret_cast<NMLVDISPINFOW *>(lParam);
        const auto *item = reinterpret_cast<const FolderItem *>(display.item.lParam);
        if (display.item.iSubItem == 0 && (display.item.mask & LVIF_TEXT) != 0 && item != nullptr &&
            display.item.pszText != nullptr && display.item.cchTextMax > 0) {
            // The copy is cut to the list's buffer, terminating null included: with room for 260,
            // at most 259 characters are copied.
            lstrcpynW(display.item.pszText, NameOf(*item, SHGDN_INFOLDER).c_str(), display.item.cchTextMax);
            // Asks the list to store the text, so that it doesn't request the same name again at
            // each repaint.
            display.item.mask |= LVIF_DI_SETITEM;
        }
        return true;
    }
    case LVN_DELETEITEM: {
        const auto &deleted = *reinterpret_cast<const NMLISTVIEW *>(lParam);
        // The item's id and its folder reference go with it.
        std::unique_ptr<FolderItem> item(reinterpret_cast<FolderItem *>(deleted.lParam));
        return true;
    }
    case NM_DBLCLK:
        // A double click on empty space with nothing selected is ignored. Otherwise it takes the
        // path of the OK button; the dialog procedure looks only at the low word, so the 1 has no
        // effect.
        if (SelectedListItem(header.hwndFrom) >= 0)
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
        return true;
    default:
        return false;
    }
}

void DestroyFolderList(HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_FOLDER_LIST);
    // Takes ownership back from the property. The data is freed at the end of this function, after
    // the items have been deleted.
    std::unique_ptr<FolderListData> data(DataOf(list));
    if (data)
        data->worker.Stop();
    // The items go first: each holds a reference to the folder.
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    // Windows expects a window's properties to be removed before the window is destroyed.
    RemovePropW(list, FolderListProperty);
    DestroyButtonImage(dialog, IDC_FOLDER_BROWSE);
}

} // namespace

// Needs the FolderListData property on the list. It leaves the icon worker stopped, so callers
// follow it with StartFolderListIcons. A path that the shell cannot resolve empties the list and
// returns 0, unlike the -1 for an empty path.
int FillFolderList(HWND list, const std::wstring &folderPath) {
    FolderListData *data = DataOf(list);
    if (data == nullptr)
        return -1;
    data->folderIcon = GenericShellIcon(FILE_ATTRIBUTE_DIRECTORY);
    data->fileIcon = GenericShellIcon(FILE_ATTRIBUTE_NORMAL);
    // The worker reads the items and folderId, and both are about to be replaced.
    data->worker.Stop();
    if (folderPath.empty())
        return -1;
    data->folderPath = folderPath;
    // Painting is off until the list is filled and sorted, which avoids a repaint for each item.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    // The list sends LVN_DELETEITEM for each old item, and OnListNotify frees its FolderItem
    // there.
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);

    TaskMemory<PIDLIST_ABSOLUTE> folderId;
    ComReference<IShellFolder> folder;
    ComReference<IShellFolder> desktop;
    if (SUCCEEDED(SHGetDesktopFolder(desktop.Put())) &&
        SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, const_cast<LPWSTR>(folderPath.c_str()), nullptr,
                                            reinterpret_cast<PIDLIST_RELATIVE *>(folderId.Put()), nullptr)) &&
        FAILED(desktop->BindToObject(folderId.Get(), nullptr, IID_IShellFolder, folder.PutVoid())))
        folder.Reset();
    ComReference<IEnumIDList> items;
    // Compared with S_OK rather than tested with SUCCEEDED: EnumObjects may return S_FALSE, a
    // success code, when it has no enumerator to give.
    if (folder &&
        folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, items.Put()) ==
            S_OK &&
        items) {
        int index = 0;
        for (TaskMemory<PITEMID_CHILD> child; items->Next(1, child.Put(), nullptr) == S_OK;) {
            // Both a question and an answer: GetAttributesOf clears the bits that the item lacks.
            // Items outside the file system are skipped, as they have no path for Choose to
            // return.
            SFGAOF attributes = SFGAO_FILESYSTEM | SFGAO_FOLDER;
            PCUITEMID_CHILD children[] = {child.Get()};
            if (FAILED(folder->GetAttributesOf(1, children, &attributes)) || (attributes & SFGAO_FILESYSTEM) == 0)
                continue;
            auto entry = std::make_unique<FolderItem>(FolderItem{std::move(child), folder.Share()});
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
            // Advanced only for items that pass the filter, so skipped ones leave no gaps in the
            // numbering.
            item.iItem = index++;
            // The name is not fetched here; the list asks for it with LVN_GETDISPINFOW when it
            // needs it.
            item.pszText = LPSTR_TEXTCALLBACKW;
            item.iImage = (attributes & SFGAO_FOLDER) != 0 ? data->folderIcon : data->fileIcon;
            item.lParam = reinterpret_cast<LPARAM>(entry.get());
            // The list owns an inserted item until its LVN_DELETEITEM.
            if (SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) >= 0)
                entry.release();
        }
    }
    // Replaced while the worker is stopped. After a failed lookup this stores an empty id, and
    // FetchFolderIcon then returns false at once.
    data->folderId = std::move(folderId);
    data->folder = std::move(folder);

    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
    // The comparison receives the items' lParam values, which are the FolderItem pointers, and not
    // their indices.
    SendMessageW(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareFolderItems));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

INT_PTR CALLBACK FolderListDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog, reinterpret_cast<FolderListRequest *>(lParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto &header = *reinterpret_cast<const NMHDR *>(lParam);
        // Notifications from other controls are left to the default handling.
        return header.idFrom == IDC_FOLDER_LIST && OnListNotify(dialog, header, lParam) ? TRUE : FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_FOLDER_BROWSE:
            BrowseForFolder(dialog);
            return TRUE;
        case IDOK:
            Choose(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_DESTROY:
        // A parent gets WM_DESTROY before its children are destroyed, so the list still exists and
        // can report its deleted items.
        DestroyFolderList(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

bool RunFolderListDialog(HWND owner, UINT templateId, FolderListRequest &request) {
    // The list view class must be registered before the dialog is created, or a template that uses
    // it fails to open.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    // A request used a second time must not report the choice of its previous run.
    request.resultKind = FolderListResult::Nothing;
    request.widthKey = request.heightKey = FixedDialogSize;
    for (const FolderListSizeKeys &keys : SizeKeys) {
        if (keys.templateId == templateId) {
            request.widthKey = keys.width;
            request.heightKey = keys.height;
        }
    }
    // True needs both the IDOK result and a kind stored by Choose.
    return DialogBoxWithMessageFont(Process().resourceInstance, templateId, owner, FolderListDialogProc,
                                    reinterpret_cast<LPARAM>(&request)) == IDOK &&
           request.resultKind != FolderListResult::Nothing;
}

} // namespace Korvelin::App
