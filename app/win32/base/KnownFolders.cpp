/*
 * Asks the shell for a known folder's path, as a result code or as a plain string.
 */
#include "app/win32/base/KnownFolders.h"

#include "base/handles/ShellMemory.h"

namespace Korvelin::App {

HRESULT KnownFolderPath(REFKNOWNFOLDERID id, std::wstring &path) {
    Tessera::Win32::TaskMemory<PWSTR> found;
    const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, found.Put());
    // A failure empties the path, so the overload below can ignore the result.
    path = SUCCEEDED(result) && found ? found.Get() : L"";
    return SUCCEEDED(result) && path.empty() ? E_FAIL : result;
}

std::wstring KnownFolderPath(REFKNOWNFOLDERID id) {
    std::wstring path;
    KnownFolderPath(id, path);
    return path;
}

} // namespace Korvelin::App
