/*
 * Implements the writer's file operations directly on Win32 calls. Failures come back as false or
 * an invalid handle, with the reason left in the thread's last error, so a caller must read it
 * before making another system call. ReadAt and Write carry their own offsets, while Read and
 * Truncate depend on or move the handle's position.
 */
#include "app/win32/files/saving/FileSystem.h"

#include "app/win32/files/saving/OpenFileFacts.h"
#include "base/handles/FileHandle.h"

namespace Korvelin::App {

namespace {

class SystemFiles final : public FileSystem {
public:
    HANDLE Open(const std::wstring &path, DWORD access, DWORD share, DWORD disposition, DWORD attributes,
                PSECURITY_DESCRIPTOR security) override {
        SECURITY_ATTRIBUTES given{
            .nLength = sizeof(SECURITY_ATTRIBUTES), .lpSecurityDescriptor = security, .bInheritHandle = FALSE};
        // Null attributes, not a structure holding a null descriptor, are passed when no security
        // is given.
        return CreateFileW(path.c_str(), access, share, security != nullptr ? &given : nullptr, disposition, attributes,
                           nullptr);
    }
    bool Read(HANDLE file, void *bytes, DWORD count, DWORD &read) override {
        read = 0;
        return ReadFile(file, bytes, count, &read, nullptr) != FALSE;
    }
    bool ReadAt(HANDLE file, void *bytes, DWORD count, std::uint64_t at, DWORD &read) override {
        read = 0;
        auto *into = static_cast<char *>(bytes);
        // Repeats until the count is met, because one call may return less. An offset of
        // 0x100000010 is split into Offset 0x10 and OffsetHigh 1.
        while (read < count) {
            DWORD part = 0;
            OVERLAPPED where{};
            where.Offset = static_cast<DWORD>(at + read);
            where.OffsetHigh = static_cast<DWORD>((at + read) >> 32);
            if (!ReadFile(file, into + read, count - read, &part, &where)) {
                // A read at an explicit offset at or past the end fails with this error; here it
                // counts as success with the bytes read so far.
                if (GetLastError() == ERROR_HANDLE_EOF)
                    return true;
                return false;
            }
            if (part == 0)
                return true;
            read += part;
        }
        return true;
    }
    // Each write goes to its own offset, not to where the handle stands. A
    // volume about to be full may take only part of a write and report
    // success (Wine does so); the rest is written again, and then the system
    // says why it takes no more.
    bool Write(HANDLE file, const void *bytes, DWORD count, std::uint64_t at) override {
        const auto *from = static_cast<const char *>(bytes);
        while (count > 0) {
            DWORD written = 0;
            OVERLAPPED where{};
            where.Offset = static_cast<DWORD>(at);
            where.OffsetHigh = static_cast<DWORD>(at >> 32);
            if (!WriteFile(file, from, count, &written, &where))
                return false;
            // Success with no bytes taken would repeat forever, and WriteFile has set no error for
            // it, so one is supplied.
            if (written == 0) {
                SetLastError(ERROR_WRITE_FAULT);
                return false;
            }
            // If 60 of 100 bytes at offset 500 are taken, the next call writes the other 40 at
            // 560.
            from += written;
            at += written;
            count -= written;
        }
        return true;
    }
    bool Flush(HANDLE file) override { return FlushFileBuffers(file) != FALSE; }
    bool Truncate(HANDLE file, std::uint64_t length) override {
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(length);
        // The end can only be set where the handle stands, so the position moves to the new end
        // and stays there.
        return SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file) != FALSE;
    }
    // The temporary wrapper takes the handle over, so the caller must not use it afterwards.
    bool Close(HANDLE file) override { return Tessera::Win32::FileHandle(file).Close(); }
    bool Move(const std::wstring &from, const std::wstring &to, DWORD flags) override {
        return MoveFileExW(from.c_str(), to.c_str(), flags) != FALSE;
    }
    bool Remove(const std::wstring &path) override { return DeleteFileW(path.c_str()) != FALSE; }
    WatchedFileFacts Facts(HANDLE file) override { return FactsOfOpenFile(file); }
    WatchedFileFacts FactsAt(const std::wstring &path) override { return FactsOfFileAt(path); }
};

} // namespace

FileSystem &SystemFileSystem() {
    // The one object has no state of its own and lives for the process; callers do not own it.
    static SystemFiles files;
    return files;
}

} // namespace Korvelin::App
