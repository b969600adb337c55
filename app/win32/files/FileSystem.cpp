/*
 * Carries out the operations of the FileSystem interface with one Win32 call each and reduces the
 * outcome to a handle or a bool. The reason for a failure stays in GetLastError, so a caller reads
 * it before its next system call.
 */
#include "app/win32/files/FileSystem.h"

#include "base/handles/FileHandle.h"

namespace Korvelin::App {

namespace {

class SystemFiles final : public FileSystem {
public:
    HANDLE Open(const std::wstring &path, DWORD access, DWORD share, DWORD disposition, DWORD attributes) override {
        return CreateFileW(path.c_str(), access, share, nullptr, disposition, attributes, nullptr);
    }
    bool Write(HANDLE file, const void *bytes, DWORD count) override {
        DWORD written = 0;
        // A short write counts as a failure: 10 bytes written of 20 gives false.
        return WriteFile(file, bytes, count, &written, nullptr) && written == count;
    }
    bool Flush(HANDLE file) override { return FlushFileBuffers(file) != FALSE; }
    // SetEndOfFile cuts at the file pointer, so the file is emptied only while the pointer is
    // still at 0.
    bool Truncate(HANDLE file) override { return SetEndOfFile(file) != FALSE; }
    bool Close(HANDLE file) override { return Tessera::Win32::FileHandle(file).Close(); }
    bool Replace(const std::wstring &target, const std::wstring &replacement) override {
        return ReplaceFileW(target.c_str(), replacement.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                            nullptr) != FALSE;
    }
    bool Move(const std::wstring &from, const std::wstring &to, DWORD flags) override {
        return MoveFileExW(from.c_str(), to.c_str(), flags) != FALSE;
    }
    bool Remove(const std::wstring &path) override { return DeleteFileW(path.c_str()) != FALSE; }
    bool Copy(const std::wstring &from, const std::wstring &to) override {
        // FALSE lets the copy replace an existing file.
        return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
    }
};

} // namespace

FileSystem &SystemFileSystem() {
    static SystemFiles files;
    return files;
}

} // namespace Korvelin::App
