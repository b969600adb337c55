// The paths of the system's known folders (documents, desktop, local
// application data) as the shell reports them for the current user.
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <string>

namespace Korvelin::App {

// The folder's path; on failure the system's error, E_FAIL when it reported an empty path.
HRESULT KnownFolderPath(REFKNOWNFOLDERID id, std::wstring &path);

// The folder's path; empty when the system cannot name it.
std::wstring KnownFolderPath(REFKNOWNFOLDERID id);

} // namespace Korvelin::App
