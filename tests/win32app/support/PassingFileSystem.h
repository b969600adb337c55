// A file system that passes every call on to another one (the system's,
// unless given): a test's file system derives from it and overrides only
// the calls it watches.
#pragma once

#include "app/win32/files/saving/FileSystem.h"

#include <string>

namespace Korvelin::App::Testing {

// Each override hands its arguments, including the out-parameter for the bytes read, to one inner
// file system and returns that result unchanged. Nothing runs after the inner call, so the last
// error it leaves is still there for the caller. A derived class that overrides one call can do
// its own work and then call this class's version to reach the inner file system.
class PassingFileSystem : public FileSystem {
public:
    // Without an argument, SystemFileSystem() is called for each construction and its object
    // becomes the inner one.
    explicit PassingFileSystem(FileSystem &inner_ = SystemFileSystem()) : inner(inner_) {}

    HANDLE Open(const std::wstring &path, DWORD access, DWORD share, DWORD disposition, DWORD attributes,
                PSECURITY_DESCRIPTOR security) override {
        return inner.Open(path, access, share, disposition, attributes, security);
    }
    bool Read(HANDLE file, void *bytes, DWORD count, DWORD &read) override {
        return inner.Read(file, bytes, count, read);
    }
    bool ReadAt(HANDLE file, void *bytes, DWORD count, std::uint64_t at, DWORD &read) override {
        return inner.ReadAt(file, bytes, count, at, read);
    }
    bool Write(HANDLE file, const void *bytes, DWORD count, std::uint64_t at) override {
        return inner.Write(file, bytes, count, at);
    }
    bool Flush(HANDLE file) override { return inner.Flush(file); }
    bool Truncate(HANDLE file, std::uint64_t length) override { return inner.Truncate(file, length); }
    bool Close(HANDLE file) override { return inner.Close(file); }
    bool Move(const std::wstring &from, const std::wstring &to, DWORD flags) override {
        return inner.Move(from, to, flags);
    }
    bool Remove(const std::wstring &path) override { return inner.Remove(path); }
    WatchedFileFacts Facts(HANDLE file) override { return inner.Facts(file); }
    WatchedFileFacts FactsAt(const std::wstring &path) override { return inner.FactsAt(path); }

private:
    // Held by reference and not owned, so a file system given to the constructor must outlive this
    // object.
    FileSystem &inner;
};

} // namespace Korvelin::App::Testing
