// Scoped owner of an open file, closed exactly once; its close can be asked
// for early, and then reports what the system says.
#pragma once

#include <windows.h>

#include <utility>

namespace Tessera::Win32 {

// An open file. Empty is INVALID_HANDLE_VALUE, the value CreateFileW fails with.
class FileHandle {
public:
    FileHandle() noexcept = default;
    explicit FileHandle(HANDLE file_) noexcept : file(file_) {}
    ~FileHandle() { Close(); }
    FileHandle(FileHandle &&other) noexcept : file(std::exchange(other.file, INVALID_HANDLE_VALUE)) {}
    FileHandle &operator=(FileHandle &&other) noexcept {
        if (this != &other) {
            Close();
            file = std::exchange(other.file, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    HANDLE Get() const noexcept { return file; }
    explicit operator bool() const noexcept { return file != INVALID_HANDLE_VALUE; }
    // Gives up ownership without closing.
    HANDLE Release() noexcept { return std::exchange(file, INVALID_HANDLE_VALUE); }
    // Closes the file now. False when the system reports the close failed (a
    // write it could not complete), which writers must see; the handle is
    // gone either way. An empty owner closes successfully.
    bool Close() noexcept {
        if (file == INVALID_HANDLE_VALUE)
            return true;
        return ::CloseHandle(std::exchange(file, INVALID_HANDLE_VALUE)) != FALSE;
    }

private:
    HANDLE file = INVALID_HANDLE_VALUE;
};

} // namespace Tessera::Win32
