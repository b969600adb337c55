#include "app/win32/files/FileReader.h"

#include "app/core/files/FileSizeLimits.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/files/saving/OpenFileFacts.h"
#include "base/handles/FileHandle.h"

#include <algorithm>

namespace Korvelin::App {

namespace {

constexpr DWORD ReadChunk = 64u << 20;

// Opens the file for reading and fills in its size, final path and facts;
// empty (with the error set) when it cannot be opened or is too large.
Tessera::Win32::FileHandle OpenWholeFile(const std::wstring &path, DWORD sharing, FileReadResult &result) {
    Tessera::Win32::FileHandle file(CreateFileW(ExtendedPath(path).c_str(), GENERIC_READ, sharing, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        result.error = GetLastError();
        return file;
    }
    // The size read is the one the facts tell, taken together with the
    // file's time: the record of the file is then the state whose bytes are
    // read, and a write from then on (an append even before the read) differs from it.
    result.facts = FactsOfOpenFile(file.Get());
    LARGE_INTEGER size{};
    if (!result.facts.readable && !GetFileSizeEx(file.Get(), &size)) {
        result.error = GetLastError();
        return {};
    }
    result.size = result.facts.readable ? result.facts.size : static_cast<std::uint64_t>(size.QuadPart);
    result.finalPath = FinalPathOf(file.Get());
    if (!FitsLoadLimit(result.size, result.limit)) {
        result.tooLarge = true;
        result.error = ERROR_FILE_TOO_LARGE;
        return {};
    }
    return file;
}

// Whether the file lies on a fixed local disk. A view of a file elsewhere (a
// network share, a removable disk) faults where a read reports an error,
// should the share go away or the medium be taken out while it is read.
bool OnFixedLocalDisk(const std::wstring &path) {
    std::wstring root(MaxPathUnits, L'\0');
    if (!GetVolumePathNameW(ExtendedPath(path).c_str(), root.data(), MaxPathUnits))
        return false;
    const UINT type = GetDriveTypeW(root.c_str());
    return type == DRIVE_FIXED || type == DRIVE_RAMDISK;
}

} // namespace

std::uint64_t MachineLoadLimit() {
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof(memory);
    if (!GlobalMemoryStatusEx(&memory))
        return LoadSizeCeiling;
    return LoadSizeLimit(memory.ullAvailPhys);
}

std::string_view FileReadResult::Bytes() const {
    if (view)
        return {static_cast<const char *>(view.Get()), static_cast<std::size_t>(size)};
    return bytes;
}

void FileReadResult::Release() {
    view.Reset();
    mapping.Reset();
    mappedFile.Close();
    std::string().swap(bytes);
}

FileReadResult MapOrReadWholeFile(const std::wstring &path, std::uint64_t limit) {
    if (!OnFixedLocalDisk(path))
        return ReadWholeFile(path, limit);
    FileReadResult result;
    result.limit = limit;
    Tessera::Win32::FileHandle file = OpenWholeFile(path, FILE_SHARE_READ, result);
    // An empty file has nothing to map; every failure is the read's to report.
    if (!file || result.size == 0)
        return ReadWholeFile(path, limit);
    result.mapping.Reset(CreateFileMappingW(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (result.mapping)
        result.view.Reset(MapViewOfFile(result.mapping.Get(), FILE_MAP_READ, 0, 0, 0));
    if (!result.view)
        return ReadWholeFile(path, limit);
    result.mappedFile = std::move(file);
    result.read = true;
    return result;
}

FileReadResult ReadWholeFile(const std::wstring &path, std::uint64_t limit) {
    FileReadResult result;
    result.limit = limit;
    const Tessera::Win32::FileHandle file = OpenWholeFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE, result);
    if (!file)
        return result;
    try {
        result.bytes.resize(static_cast<std::size_t>(result.size));
    } catch (const std::bad_alloc &) {
        result.error = ERROR_NOT_ENOUGH_MEMORY;
        return result;
    }
    std::size_t done = 0;
    while (done < result.bytes.size()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(result.bytes.size() - done, ReadChunk));
        DWORD got = 0;
        if (!ReadFile(file.Get(), result.bytes.data() + done, want, &got, nullptr) || got == 0) {
            result.error = got == 0 ? ERROR_HANDLE_EOF : GetLastError();
            result.bytes.clear();
            return result;
        }
        done += got;
    }
    result.read = true;
    return result;
}

bool HasReadOnlyAttribute(const std::wstring &path) {
    const DWORD attributes = GetFileAttributesW(ExtendedPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

} // namespace Korvelin::App
