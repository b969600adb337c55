/*
 * Looks up a file by its path for the code that compares files. The path is opened for its
 * attributes only and the open handle is asked for the identity, so a path that cannot be opened
 * gives nothing; the facts come straight from the shared helper.
 */
#include "app/win32/files/FileIdentity.h"

#include "app/win32/base/LongPaths.h"
#include "app/win32/files/saving/OpenFileFacts.h"
#include "base/handles/FileHandle.h"

#include <windows.h>

namespace Korvelin::App {

namespace {

// Opened for its attributes only: no other program's sharing refuses it.
Tessera::Win32::FileHandle OpenForAttributes(const std::wstring &path) {
    // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open a folder as well, which it refuses without
    // the flag.
    return Tessera::Win32::FileHandle(CreateFileW(ExtendedPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

} // namespace

std::optional<FileIdentityBytes> FileIdentity(const std::wstring &path) {
    const Tessera::Win32::FileHandle file = OpenForAttributes(path);
    if (!file)
        return std::nullopt;
    return IdentityOfOpenFile(file.Get());
}

WatchedFileFacts FileFacts(const std::wstring &path) {
    return FactsOfFileAt(path);
}

} // namespace Korvelin::App
