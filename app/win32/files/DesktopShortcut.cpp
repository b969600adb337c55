/*
 * Creates a shell shortcut that starts this program with a given file. The shell proposes a free
 * name, a link object is filled in, and its IPersistFile interface writes it to disk;
 * CreateDesktopShortcut only supplies the folder. COM must already be initialised on the calling
 * thread.
 */
#include "app/win32/files/DesktopShortcut.h"

#include "app/resources/PrintDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/KnownFolders.h"
#include "base/handles/ComReference.h"

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

namespace Korvelin::App {

namespace {

constexpr std::size_t DescriptionCapacity = 128;

// The editor's own command line takes a quoted argument up to the next
// quotation mark, which no path holds.
std::wstring QuotedWhenBlank(const std::wstring &path) {
    // "C:\My Files\a.txt" gets quotation marks, "C:\a.txt" stays as it is.
    return path.find(L' ') == std::wstring::npos ? path : L"\"" + path + L"\"";
}

} // namespace

std::optional<std::wstring> CreateShortcutToFile(const std::wstring &file, const std::wstring &folder) {
    wchar_t name[MAX_PATH]{};
    BOOL mustCopy = FALSE;
    // On success name holds the shortcut's full path, which is both saved to and returned.
    if (!SHGetNewLinkInfoW(file.c_str(), folder.c_str(), name, &mustCopy, SHGNLI_PREFIXNAME) || name[0] == 0)
        return std::nullopt;

    Tessera::Win32::ComReference<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())))
        return std::nullopt;
    const std::wstring arguments = L"-n " + QuotedWhenBlank(file);
    std::wstring description = LoadText(IDS_EDIT_WITH);
    if (description.size() > DescriptionCapacity)
        description.resize(DescriptionCapacity);
    // The target is the program and the file only an argument, so the file's type association
    // plays no part.
    link->SetPath(Process().modulePath.c_str());
    link->SetArguments(arguments.c_str());
    link->SetDescription(description.c_str());
    const Tessera::Win32::ComReference<IPersistFile> persist = link.As<IPersistFile>();
    // Nothing is on disk before this call, so the earlier returns leave nothing to clean up.
    if (!persist || FAILED(persist->Save(name, TRUE)))
        return std::nullopt;
    return std::wstring(name);
}

bool CreateDesktopShortcut(const std::wstring &file) {
    const std::wstring folder = KnownFolderPath(FOLDERID_Desktop);
    return !folder.empty() && CreateShortcutToFile(file, folder).has_value();
}

} // namespace Korvelin::App
