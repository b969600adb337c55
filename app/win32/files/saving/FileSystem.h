// The file operations the writer uses, behind one interface so that tests can
// make any of them fail, or act as another program at any of them. The
// program uses the system's implementation.
#pragma once

#include <windows.h>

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
    // Writes all bytes at the end of the file, wherever that is by then: a
    // write another program made meanwhile stays, before them (the caller
    // keeps each call below 4 GiB). On failure the last error tells why the
    // system took no more.
    virtual bool Write(HANDLE file, const void *bytes, DWORD count) = 0;
    virtual bool Flush(HANDLE file) = 0;
    virtual bool Truncate(HANDLE file) = 0; // empties the file (SetEndOfFile at its start)
    virtual bool Close(HANDLE file) = 0;
    virtual bool Move(const std::wstring &from, const std::wstring &to, DWORD flags) = 0;
    virtual bool Remove(const std::wstring &path) = 0;
};

// The system's file functions.
FileSystem &SystemFileSystem();

} // namespace Korvelin::App
