/*
 * Shows the system's Open, Save or folder dialog and returns the chosen path, or an empty string
 * when there is none. Filters are gathered first as strings the request owns, with specs pointing
 * into them. Show hands them to the dialog, records the chosen filter's index and then drops them,
 * so they must be added again before another Show.
 */
#include "app/win32/files/FileDialogRequest.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/DialogThemeHook.h"
#include "app/win32/base/WideText.h"
#include "base/handles/ComReference.h"
#include "base/handles/ShellMemory.h"
#include "base/paths/FilePaths.h"
#include "schemes/choose/FileDialogFilter.h"

namespace Korvelin::App {

namespace {

using Tessera::Win32::ComReference;
using Tessera::Win32::TaskMemory;

// A filter text with three pairs loses its third.
constexpr std::size_t MaxPairsPerText = 2;

} // namespace

FileDialogRequest &FileDialogRequest::AddFilters(std::wstring_view text) {
    const std::vector<Schemes::FileDialogFilterPair> pairs = Schemes::ParseFilterText(ToU16(text));
    for (std::size_t i = 0; i < pairs.size() && i < MaxPairsPerText; i++)
        AddFilter(ToWide(pairs[i].name), ToWide(pairs[i].patterns));
    return *this;
}

FileDialogRequest &FileDialogRequest::AddFilter(std::wstring name, std::wstring patterns) {
    const std::wstring &storedName = texts.emplace_back(std::move(name));
    const std::wstring &storedPatterns = texts.emplace_back(std::move(patterns));
    // The spec holds bare pointers, so texts must keep its strings in place while it grows, and
    // they must live until the dialog is done.
    filters.push_back(COMDLG_FILTERSPEC{.pszName = storedName.c_str(), .pszSpec = storedPatterns.c_str()});
    return *this;
}

std::wstring FileDialogRequest::Show(HWND owner, const std::wstring &initialFolder, const std::wstring &proposedPath,
                                     UINT titleId) {
    ComReference<IFileDialog> dialog;
    const bool save = (flags & FileDialogFlag::Save) != 0;
    if (FAILED(CoCreateInstance(save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IFileDialog, dialog.PutVoid())))
        return {};
    FILEOPENDIALOGOPTIONS current = 0;
    dialog->GetOptions(&current);
    // The dialog's own default options are kept, and the request can only add to them.
    const FILEOPENDIALOGOPTIONS all = current | options;
    dialog->SetOptions(all);
    const bool folders = (all & FOS_PICKFOLDERS) != 0;
    if (!folders) {
        if ((flags & FileDialogFlag::FiltersFromString) != 0)
            AddFilters(LoadText(filterTextId));
        if (!filters.empty())
            dialog->SetFileTypes(static_cast<UINT>(filters.size()), filters.data());
        dialog->SetDefaultExtension(defaultExtension.c_str());
    }
    if (titleId != 0) {
        const std::wstring title = LoadText(titleId);
        if (!title.empty())
            dialog->SetTitle(title.c_str());
    }
    std::wstring folder = initialFolder;
    if (!proposedPath.empty()) {
        // A proposed C:\docs\a.txt overrides the initial folder with C:\docs and fills in a.txt; a
        // bare a.txt keeps the initial folder.
        const std::wstring_view proposedFolder = FolderPart(std::wstring_view(proposedPath));
        if (!proposedFolder.empty())
            folder = proposedFolder;
        dialog->SetFileName(std::wstring(FileNamePart(std::wstring_view(proposedPath))).c_str());
    }
    if (!folder.empty()) {
        ComReference<IShellItem> item;
        // A folder the shell cannot resolve is skipped, and the dialog then picks its own starting
        // place.
        if (SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_IShellItem, item.PutVoid())))
            dialog->SetFolder(item.Get());
    }
    HRESULT shown = E_FAIL;
    {
        // The hook must exist before the dialog window is made, and the block ends it as soon as
        // Show returns.
        const DialogThemeHook hook(reinterpret_cast<HookedDialogKind>(dialog.Get()));
        shown = dialog->Show(owner);
    }
    std::wstring chosen;
    ComReference<IShellItem> result;
    // Show returns a failure code on cancel too, so the caller cannot tell a cancel from an error.
    if (SUCCEEDED(shown) && SUCCEEDED(dialog->GetResult(result.Put()))) {
        TaskMemory<PWSTR> path;
        if (SUCCEEDED(result->GetDisplayName(SIGDN_FILESYSPATH, path.Put())) && path)
            chosen = path.Get();
        UINT index = 0;
        // The index counts from 1 and is stored only with a chosen path, so a cancel leaves
        // chosenIndex as it was.
        if (!chosen.empty() && !folders && SUCCEEDED(dialog->GetFileTypeIndex(&index)))
            chosenIndex = static_cast<int>(index);
    }
    texts.clear();
    filters.clear();
    return chosen;
}

} // namespace Korvelin::App
