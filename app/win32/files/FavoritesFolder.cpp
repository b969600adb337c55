/*
 * Builds, writes and follows shell shortcuts in a folder, with one helper fixing the path so that
 * the check for an existing file and the save agree.
 */
#include "app/win32/files/FavoritesFolder.h"

#include "app/win32/files/Shortcut.h"
#include "base/handles/ComReference.h"
#include "base/paths/FilePaths.h"

#include <windows.h>

#include <objidl.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace Korvelin::App {

std::wstring FavoriteShortcutPath(const std::wstring &folder, const std::wstring &name) {
    // The ending is added, not exchanged: "notes.txt" becomes "notes.txt.lnk".
    return JoinPath(folder, name + L".lnk");
}

bool CreateFavoriteShortcut(const std::wstring &folder, const std::wstring &name, const std::wstring &target) {
    const std::wstring path = FavoriteShortcutPath(folder, name);
    // Another favourite of that name is never replaced.
    if (name.empty() || GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    Tessera::Win32::ComReference<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())) ||
        FAILED(link->SetPath(target.c_str())))
        return false;
    // The link object saves itself through its IPersistFile interface, so a link without that
    // interface counts as a failure.
    const Tessera::Win32::ComReference<IPersistFile> file = link.As<IPersistFile>();
    return file && SUCCEEDED(file->Save(path.c_str(), TRUE));
}

std::wstring FavoriteTarget(const std::wstring &chosen) {
    return ResolveShortcut(chosen).value_or(chosen);
}

} // namespace Korvelin::App
