/*
 * Turns what Windows reports through an open handle into plain values that can be compared later.
 * Two sources fill the same identity layout: the wide query is tried first, and the volume serial
 * and file index stand in when it gives nothing. Both functions that report an identity keep that
 * order, so their results can be compared. A look by path opens a handle and then takes the same
 * route.
 */
#include "app/win32/files/saving/OpenFileFacts.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/SplitWords.h"
#include "base/handles/FileHandle.h"

#include <cstring>

namespace Korvelin::App {

namespace {

constexpr DWORD Windows8 = 0x0602;

// Lowest byte first: 0x0102 at offset 8 puts 02 in byte 8, 01 in byte 9 and zeros up to byte 15.
// The offset is not checked, so it must leave room for eight bytes.
void PutIdentityInteger(FileIdentityBytes &bytes, std::size_t offset, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The identity the older systems give, from the information every system reads.
FileIdentityBytes IdentityFromInformation(const BY_HANDLE_FILE_INFORMATION &information) {
    // Zeroed because bytes 16 to 23 are not set below, and two reads of one file must match in
    // them too.
    FileIdentityBytes bytes{};
    PutIdentityInteger(bytes, 0, information.dwVolumeSerialNumber);
    PutIdentityInteger(bytes, 8, JoinWords(information.nFileIndexHigh, information.nFileIndexLow));
    return bytes;
}

std::optional<FileIdentityBytes> WideIdentity(HANDLE file) {
    if (Process().windowsVersion < Windows8)
        return std::nullopt;
    FILE_ID_INFO information{};
    if (!GetFileInformationByHandleEx(file, FileIdInfo, &information, sizeof(information)))
        return std::nullopt;
    FileIdentityBytes bytes{};
    // 8 + 16 = 24: the copy to offset 8 below ends exactly at the array's end.
    static_assert(sizeof(information.VolumeSerialNumber) + sizeof(information.FileId) == bytes.size());
    PutIdentityInteger(bytes, 0, information.VolumeSerialNumber);
    std::memcpy(bytes.data() + 8, &information.FileId, sizeof(information.FileId));
    return bytes;
}

} // namespace

std::optional<FileIdentityBytes> IdentityOfOpenFile(HANDLE file) {
    if (std::optional<FileIdentityBytes> wide = WideIdentity(file))
        return wide;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information))
        return std::nullopt;
    return IdentityFromInformation(information);
}

WatchedFileFacts FactsOfOpenFile(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information))
        return {};
    // The fallback identity is built even when the wide one is found, but from information already
    // read, so it costs no further system call.
    return WatchedFileFacts{
        .readable = true,
        .lastWrite = JoinWords(information.ftLastWriteTime.dwHighDateTime, information.ftLastWriteTime.dwLowDateTime),
        .size = JoinWords(information.nFileSizeHigh, information.nFileSizeLow),
        .identity = WideIdentity(file).value_or(IdentityFromInformation(information))};
}

WatchedFileFacts FactsOfFileAt(const std::wstring &path) {
    // Backup semantics let a folder at the path open as well.
    const Tessera::Win32::FileHandle file(CreateFileW(ExtendedPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file ? FactsOfOpenFile(file.Get()) : WatchedFileFacts{};
}

std::wstring FinalPathOf(HANDLE file) {
    std::wstring buffer(MaxPathUnits, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(file, buffer.data(), MaxPathUnits, FILE_NAME_NORMALIZED);
    // A buffer too small gives the size needed instead of a failure, so a length at or past the
    // limit means no name was written.
    if (length == 0 || length >= MaxPathUnits)
        return {};
    buffer.resize(length);
    // Tested before the shorter prefix, which it also begins with: "\\?\UNC\server\share" becomes
    // "\\server\share", where the test below would leave "UNC\server\share".
    if (buffer.starts_with(L"\\\\?\\UNC\\"))
        return L"\\\\" + buffer.substr(8);
    if (buffer.starts_with(L"\\\\?\\"))
        return buffer.substr(4);
    return buffer;
}

} // namespace Korvelin::App
