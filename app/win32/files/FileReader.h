// Reading a whole file for the editor: the size check against the load limit,
// the bytes, the final path name the file system reports, the file's time,
// size and identity as read and the read-only attribute.
#pragma once

#include "app/core/files/FileWatchState.h"
#include "base/handles/FileHandle.h"
#include "base/handles/GdiHandles.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::App {

struct FileReadResult {
    bool read = false;
    DWORD error = ERROR_SUCCESS;
    bool tooLarge = false;
    std::uint64_t size = 0;
    std::uint64_t limit = 0;
    std::string bytes;
    std::wstring finalPath; // the name the file system reports for the opened file; empty when unknown
    // The file as it was read, taken from the handle that read it before its
    // bytes were: a write by another program from then on differs from it.
    WatchedFileFacts facts;
    // A file seen through a mapping (MapOrReadWholeFile) instead of read into
    // bytes: open without sharing it for writing while the view lives.
    Tessera::Win32::FileHandle mappedFile;
    Tessera::Win32::KernelHandle mapping;
    Tessera::Win32::FileViewHandle view;

    // The file's bytes, mapped or read.
    std::string_view Bytes() const;
    // Lets the bytes go (unmaps the file, frees the read bytes).
    void Release();
};

// The load limit of this machine: half the available physical memory, at most 2 GiB.
std::uint64_t MachineLoadLimit();

FileReadResult ReadWholeFile(const std::wstring &path, std::uint64_t limit);
// The same, through a read-only mapping of the file where it can be made: its
// pages come from the system's file cache as they are read, where a read
// writes every page of fresh memory once (on a loaded machine most of a
// load). The file stays open without sharing it for writing while the
// view lives, so nobody can shorten it under the view; a file another
// program holds open for writing, one that cannot be mapped, or one off the
// fixed local disks (where a view would fault instead of reporting a lost
// share or medium) is read.
FileReadResult MapOrReadWholeFile(const std::wstring &path, std::uint64_t limit);

// Whether the file carries the read-only attribute.
bool HasReadOnlyAttribute(const std::wstring &path);

} // namespace Korvelin::App
