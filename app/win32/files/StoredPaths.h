// The forms in which paths are kept in the ini file: relative to the program's
// folder, below the documents folder as "%CSIDL:MYDOCUMENTS%", or with
// environment variables put back; and the shell's display name of a file.
#pragma once

#include "app/core/shell/RecentList.h"

#include <windows.h>

#include <string>

namespace Korvelin::App {

inline constexpr wchar_t DocumentsFolderVariable[] = L"%CSIDL:MYDOCUMENTS%";

// The stored form of path into out (at most MAX_PATH units). S_OK, or the
// failure of finding the documents folder (out untouched then).
HRESULT MakeStorablePath(const std::wstring &path, std::wstring &out, DWORD attributes, bool useDocuments);

// The usable absolute path of a stored one into out; S_OK, or the failure of
// finding the documents folder (out untouched then).
HRESULT ExpandStoredPath(const std::wstring &stored, std::wstring &out);

// The stored forms through the two functions above.
const StoredPathForms &SystemStoredPathForms();

// The name the shell shows for the file (the extension added when the shell
// hides it); a missing file or a folder is asked by name only.
std::wstring FileDisplayName(const std::wstring &path);

} // namespace Korvelin::App
