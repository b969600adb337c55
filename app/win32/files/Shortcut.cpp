/*
 * Has the shell's own link object load the shortcut and then asks it for the path it holds; COM
 * must already be initialised on the calling thread, and a step that fails gives nothing.
 */
#include "app/win32/files/Shortcut.h"

#include "app/win32/base/LongPaths.h"
#include "base/handles/ComReference.h"

#include <windows.h>

#include <objidl.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace Korvelin::App {

std::optional<std::wstring> ResolveShortcut(const std::wstring &path) {
    if (CompareStringOrdinal(PathFindExtensionW(path.c_str()), -1, L".lnk", -1, TRUE) != CSTR_EQUAL)
        return std::nullopt;
    Tessera::Win32::ComReference<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())))
        return std::nullopt;
    const Tessera::Win32::ComReference<IPersistFile> file = link.As<IPersistFile>();
    if (!file || FAILED(file->Load(path.c_str(), STGM_READ)))
        return std::nullopt;
    wchar_t target[MAX_PATH]{};
    // GetPath answers S_FALSE, a success code, when the link holds no path, so FAILED would not
    // catch that case.
    if (link->GetPath(target, MAX_PATH, nullptr, 0) != S_OK || target[0] == L'\0')
        return std::nullopt;
    std::wstring result = ExpandedVariables(target);
    wchar_t canonical[MAX_PATH]{};
    if (result.size() < MAX_PATH && PathCanonicalizeW(canonical, result.c_str()))
        result = canonical;
    return result;
}

} // namespace Korvelin::App
