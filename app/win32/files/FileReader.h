// Reading a whole file for the editor: the size check against the load limit,
// the bytes, the final path name the file system reports and the read-only
// attribute.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace Korvelin::App {

struct FileReadResult {
    bool read = false;
    DWORD error = ERROR_SUCCESS;
    bool tooLarge = false;
    std::uint64_t size = 0;
    std::uint64_t limit = 0;
    std::string bytes;
    std::wstring finalPath; // the name the file system reports for the opened file; empty when unknown
};

// The load limit of this machine: half the available physical memory, at most 2 GiB.
std::uint64_t MachineLoadLimit();

FileReadResult ReadWholeFile(const std::wstring &path, std::uint64_t limit);

// Whether the file carries the read-only attribute.
bool HasReadOnlyAttribute(const std::wstring &path);

} // namespace Korvelin::App
