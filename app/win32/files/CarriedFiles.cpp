/*
 * Provides a data folder for the running version and fills files from the program's resources.
 * Failure shows no message: it comes back as an empty path or false, which the caller has to test
 * before using the folder or file.
 */
#include "app/win32/files/CarriedFiles.h"

#include "app/core/settings/DataFolder.h"
#include "app/core/shell/VersionReport.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/WideText.h"
#include "app/win32/files/saving/SafeFileWriter.h"

#include <optional>
#include <span>

namespace Korvelin::App {

std::wstring GetVersionDataFolder() {
    std::wstring local(MaxPathUnits, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", local.data(), MaxPathUnits);
    std::optional<std::u16string> local16;
    // 0 means no value, and MaxPathUnits or more is the size needed rather than a length. Either
    // way local16 stays empty and only the temporary folder is offered.
    if (length > 0 && length < MaxPathUnits)
        local16 = ToU16(std::wstring_view(local).substr(0, length));
    wchar_t temp[MAX_PATH + 1]{};
    const DWORD tempLength = GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring_view tempView(temp, tempLength);
    const std::u16string temp16 = ToU16(tempView);
    const std::optional<std::u16string> folder =
        VersionDataFolder(local16 ? std::optional<std::u16string_view>(*local16) : std::nullopt, temp16,
                          VersionFolderName(ProgramVersion::Major, ProgramVersion::Minor, ProgramVersion::Build));
    if (!folder)
        return {};
    const std::wstring path = ToWide(*folder);
    // CreateDirectoryW makes one level at a time, so the parent comes first. Its result can be
    // ignored: without a parent the next call fails.
    CreateDirectoryW(std::wstring(FolderPart(path)).c_str(), nullptr);
    if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return {};
    return path;
}

bool WriteResourceToFile(UINT resourceId, const std::wstring &path) {
    HMODULE module = Process().moduleInstance;
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10));
    if (resource == nullptr)
        return false;
    const DWORD size = SizeofResource(module, resource);
    if (size == 0)
        return false;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // Sizes are compared, not bytes: a 4096-byte file is taken as a 4096-byte resource already
    // written out.
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 &&
        data.nFileSizeLow == size)
        return true;
    HGLOBAL loaded = LoadResource(module, resource);
    const void *bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return false;
    // A read-only attribute left on an older file could stop it from being replaced.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    const std::string content(static_cast<const char *>(bytes), size);
    return WriteFileSafely(SystemFileSystem(), path, std::span<const std::string>(&content, 1)).written;
}

} // namespace Korvelin::App
