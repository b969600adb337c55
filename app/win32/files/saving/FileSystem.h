// The file operations the writer uses, behind one interface so that tests can
// make any of them fail, or act as another program at any of them. The
// program uses the system's implementation.
#pragma once

#include "app/core/files/FileWatchState.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace Korvelin::App {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // CreateFileW; INVALID_HANDLE_VALUE on failure. A file it creates gets the
    // security descriptor given, or the folder's default when there is none.
    virtual HANDLE Open(const std::wstring &path, DWORD access, DWORD share, DWORD disposition, DWORD attributes,
                        PSECURITY_DESCRIPTOR security) = 0;
    // Reads up to `count` bytes from where the handle stands; `read` gets how
    // many (0 at the end of the file).
    virtual bool Read(HANDLE file, void *bytes, DWORD count, DWORD &read) = 0;
    // Reads up to `count` bytes at the offset given, fewer only at the end of
    // the file. The writer reads the file it writes over so only to check the
    // bytes its next write or cut is to cover, right before that.
    virtual bool ReadAt(HANDLE file, void *bytes, DWORD count, std::uint64_t at, DWORD &read) = 0;
    // Writes all bytes at the offset given, wherever the handle last stood
    // (the caller keeps each call below 4 GiB). On failure the last error
    // tells why the system took no more.
    virtual bool Write(HANDLE file, const void *bytes, DWORD count, std::uint64_t at) = 0;
    virtual bool Flush(HANDLE file) = 0;
    // Sets the end of the file at `length`: cuts it there, or extends it with zeros.
    virtual bool Truncate(HANDLE file, std::uint64_t length) = 0;
    virtual bool Close(HANDLE file) = 0;
    virtual bool Move(const std::wstring &from, const std::wstring &to, DWORD flags) = 0;
    virtual bool Remove(const std::wstring &path) = 0;
    // The open file's last-write time, size and identity (not readable when
    // the system does not tell).
    virtual WatchedFileFacts Facts(HANDLE file) = 0;
    // The same of the file the path names, opened for its attributes only
    // (not readable when there is none).
    virtual WatchedFileFacts FactsAt(const std::wstring &path) = 0;
};

// The system's file functions.
FileSystem &SystemFileSystem();

} // namespace Korvelin::App
