#include "app/win32/files/FileIdentity.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/SplitWords.h"
#include "base/handles/FileHandle.h"

#include <windows.h>

#include <cstring>

namespace Korvelin::App {

namespace {

constexpr DWORD Windows8 = 0x0602;

void PutIdentityInteger(FileIdentityBytes &bytes, std::size_t offset, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

std::optional<FileIdentityBytes> FileIdentity(const std::wstring &path) {
    const Tessera::Win32::FileHandle file(CreateFileW(ExtendedPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        return std::nullopt;
    FileIdentityBytes bytes{};
    if (Process().windowsVersion >= Windows8) {
        FILE_ID_INFO information{};
        if (GetFileInformationByHandleEx(file.Get(), FileIdInfo, &information, sizeof(information))) {
            static_assert(sizeof(information.VolumeSerialNumber) + sizeof(information.FileId) == bytes.size());
            PutIdentityInteger(bytes, 0, information.VolumeSerialNumber);
            std::memcpy(bytes.data() + 8, &information.FileId, sizeof(information.FileId));
            return bytes;
        }
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.Get(), &information))
        return std::nullopt;
    PutIdentityInteger(bytes, 0, information.dwVolumeSerialNumber);
    PutIdentityInteger(bytes, 8, JoinWords(information.nFileIndexHigh, information.nFileIndexLow));
    return bytes;
}

} // namespace Korvelin::App
