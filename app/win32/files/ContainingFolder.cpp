/*
 * Decides how the shell should show a path, then has it done. PlanContainingFolder only reads the
 * disk and fills a plan, and OpenContainingFolder turns the plan's paths into item id lists for
 * the shell. A plan without an existing folder ends as Nothing, and no shell call follows.
 */
#include "app/win32/files/ContainingFolder.h"

#include "app/win32/base/LongPaths.h"
#include "base/handles/ShellMemory.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace Korvelin::App {

namespace {

bool IsFolder(const std::wstring &path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring ParentOf(const std::wstring &path) {
    wchar_t parent[MAX_PATH]{};
    if (path.size() >= MAX_PATH)
        return std::wstring(FolderPart(path));
    lstrcpynW(parent, path.c_str(), MAX_PATH);
    // A trailing backslash must go first: "C:\a\b\" becomes "C:\a\b" and then "C:\a". Otherwise
    // only the backslash would be removed and the folder would be its own parent.
    PathRemoveBackslashW(parent);
    PathRemoveFileSpecW(parent);
    return parent;
}

void OpenFolder(HWND owner, PCIDLIST_ABSOLUTE folder) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_IDLIST;
    info.hwnd = owner;
    info.lpVerb = L"open";
    info.lpIDList = const_cast<ITEMIDLIST *>(reinterpret_cast<const ITEMIDLIST *>(folder));
    info.nShow = SW_SHOW;
    ShellExecuteExW(&info);
}

} // namespace

ContainingFolderPlan PlanContainingFolder(const std::wstring &path, bool select) {
    ContainingFolderPlan plan;
    const bool exists = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (exists && !select) {
        plan.how = FolderShow::Open;
        plan.folder = IsFolder(path) ? path : ParentOf(path);
    } else if (exists) {
        // A drive's root has no parent folder to be selected in, so it is opened instead.
        if (PathIsRootW(path.c_str())) {
            plan.how = FolderShow::Open;
            plan.folder = path;
        } else {
            plan.how = FolderShow::SelectItem;
            plan.folder = ParentOf(path);
            plan.item = path;
        }
    } else {
        plan.how = select ? FolderShow::SelectFolder : FolderShow::Open;
        plan.folder = ParentOf(path);
    }
    // Only one level up is tried: when the parent is gone too, the plan is Nothing.
    if (plan.folder.empty() || !IsFolder(plan.folder))
        return {};
    return plan;
}

void OpenContainingFolder(HWND owner, const std::wstring &path, bool select) {
    const ContainingFolderPlan plan = PlanContainingFolder(path, select);
    if (plan.how == FolderShow::Nothing)
        return;
    const Tessera::Win32::ItemIdList folder(ILCreateFromPathW(plan.folder.c_str()));
    if (!folder)
        return;
    if (plan.how == FolderShow::Open) {
        OpenFolder(owner, folder.Get());
    } else {
        const Tessera::Win32::ItemIdList item(plan.how == FolderShow::SelectItem ? ILCreateFromPathW(plan.item.c_str())
                                                                                 : nullptr);
        // Without the item's id the folder itself is shown selected in its parent.
        PCUITEMID_CHILD children[] = {item ? ILFindLastID(item.Get()) : nullptr};
        // The child id points into item's list, so item has to live until this call returns. COM
        // must be initialised on the calling thread.
        SHOpenFolderAndSelectItems(folder.Get(), item ? 1 : 0, item ? children : nullptr, 0);
    }
}

} // namespace Korvelin::App
