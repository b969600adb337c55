/*
 * Reads and writes the ini file through the Windows profile functions and decides where it lies
 * and how it starts out. LocateIniFile picks the path, SeedIniFile fills a missing file from
 * templates or the seed, and an IniFile then works on that path, with Prepare called before the
 * first write. Section text travels as NUL-separated lines: ReadGrowing fetches it whole, and the
 * split and join helpers turn it into lines and back. No file handle or cached text is kept
 * between calls.
 */
#include "app/win32/settings/IniFile.h"

#include "app/core/settings/DataFolder.h"
#include "app/core/settings/IniValues.h"
#include "app/win32/base/KnownFolders.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/SplitWords.h"
#include "app/win32/base/WideText.h"
#include "base/handles/FileHandle.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

namespace Korvelin::App {

namespace {

// A section buffer grows until the profile function no longer fills it.
constexpr DWORD FirstSectionBuffer = 32 * 1024;
// Growing by four from 32768, the capacities tried are 32768, 131072, 524288, 2097152 and 8388608
// units; the next step would pass this limit.
constexpr DWORD LargestSectionBuffer = 16 * 1024 * 1024;

// When the attributes cannot be read, the facts keep their initial values, which callers take as a
// missing file.
IniFileFacts FactsOf(const std::wstring &path) {
    IniFileFacts facts;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        facts.exists = true;
        facts.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        facts.directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        facts.size = JoinWords(data.nFileSizeHigh, data.nFileSizeLow);
    }
    return facts;
}

// Opens or creates the file and replaces its content with the seed when it is small enough to need
// one. A longer file is left as it is and counts as success.
bool WriteSeedIfSmall(const std::wstring &path) {
    Tessera::Win32::FileHandle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    bool ok = true;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.Get(), &size) && IniNeedsSeed(static_cast<std::uint64_t>(size.QuadPart))) {
        DWORD written = 0;
        // The old byte, if there is one, is overwritten from the start, and SetEndOfFile then cuts
        // the file to the seed's length.
        SetFilePointer(file.Get(), 0, nullptr, FILE_BEGIN);
        ok = WriteFile(file.Get(), IniSeed.data(), static_cast<DWORD>(IniSeed.size()), &written, nullptr) &&
             written == IniSeed.size() && SetEndOfFile(file.Get());
    }
    return ok;
}

// A profile function that reports a cut text by filling the buffer up to two
// units short of its end is called with a growing buffer until the text fits
// with room; the text keeps its separating NULs and one closing NUL. Empty
// when nothing was read or it never fit.
template <typename Read>
std::wstring ReadGrowing(Read read) {
    for (DWORD capacity = FirstSectionBuffer; capacity <= LargestSectionBuffer; capacity *= 4) {
        std::vector<wchar_t> buffer(capacity, L'\0');
        const DWORD length = read(buffer.data(), capacity);
        // Cut text is reported as capacity - 2, so with 32768 units a length of 32765 is accepted
        // and 32766 leads to another try. The length leaves out the closing NUL, which the + 1
        // brings back.
        if (length + 2 < capacity)
            return length == 0 ? std::wstring() : std::wstring(buffer.data(), length + 1);
    }
    return {};
}

} // namespace

IniLines IniFile::ReadSection(const std::wstring &section) const {
    const std::wstring text = ReadGrowing([&](wchar_t *buffer, DWORD capacity) {
        return GetPrivateProfileSectionW(section.c_str(), buffer, capacity, path.c_str());
    });
    return text.empty()
               ? IniLines{}
               : SplitSectionText(std::u16string_view(reinterpret_cast<const char16_t *>(text.data()), text.size()));
}

bool IniFile::WriteSection(const std::wstring &section, const IniLines &lines) const {
    const std::u16string text = JoinSectionText(lines);
    // The function expects two NULs at the end; c_str() supplies just one, so the joined text has
    // to end each line with its own.
    return WritePrivateProfileSectionW(section.c_str(), reinterpret_cast<const wchar_t *>(text.c_str()),
                                       path.c_str()) != FALSE;
}

bool IniFile::WriteKey(const std::wstring &section, const std::wstring &key, const std::wstring &value) const {
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

bool IniFile::DeleteKey(const std::wstring &section, const std::wstring &key) const {
    // A null value makes the profile function remove the key; an empty string would keep it with
    // no value.
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), nullptr, path.c_str()) != FALSE;
}

bool IniFile::DeleteSection(const std::wstring &section) const {
    // A null key removes the whole section, heading included.
    return WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, path.c_str()) != FALSE;
}

std::vector<std::wstring> IniFile::SectionNames() const {
    const std::wstring text = ReadGrowing([&](wchar_t *buffer, DWORD capacity) {
        return GetPrivateProfileSectionNamesW(buffer, capacity, path.c_str());
    });
    std::vector<std::wstring> names;
    // For "A", NUL, "B", NUL, NUL the names start at 0 and 2, and the NUL at 4 ends the loop. The
    // closing NUL that ReadGrowing keeps makes find succeed for each name.
    for (std::size_t start = 0; start < text.size() && text[start] != L'\0';) {
        const std::size_t end = text.find(L'\0', start);
        names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

bool IniFile::Prepare() const {
    switch (DecideIniPreparation(ToU16(path), FactsOf(path))) {
    case IniPreparation::Refuse:
        return false;
    case IniPreparation::Ready:
        return true;
    case IniPreparation::WriteSeed:
        break;
    }
    const std::wstring folder(FolderPart(path));
    if (!folder.empty())
        SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    // The result of making the folder is not needed: without a folder the file cannot be opened,
    // and this call returns false.
    return WriteSeedIfSmall(path);
}

std::wstring LocateIniFile(const std::wstring &moduleFolder) {
    const std::wstring beside = JoinPath(moduleFolder, ToWide(IniFileName));
    const DWORD attributes = GetFileAttributesW(beside.c_str());
    // A folder that happens to bear the ini's name does not count as a file beside the program.
    const bool portable = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    const std::wstring localAppData = portable ? std::wstring() : KnownFolderPath(FOLDERID_LocalAppData);
    const std::u16string folder16 = ToU16(moduleFolder);
    const std::u16string local16 = ToU16(localAppData);
    return ToWide(ChooseIniPath(folder16, portable,
                                localAppData.empty() ? std::nullopt : std::optional<std::u16string_view>(local16)));
}

void SeedIniFile(const std::wstring &iniPath, const std::wstring &moduleFolder) {
    if (GetFileAttributesW(iniPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const std::wstring folder(FolderPart(iniPath));
        if (!folder.empty())
            SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
        // TRUE makes the copy fail rather than overwrite an existing file. A failed copy is no
        // error here, as the seed below covers an ini that is still missing.
        CopyFileW(JoinPath(moduleFolder, ToWide(IniTemplateName)).c_str(), iniPath.c_str(), TRUE);
        CopyFileW(JoinPath(moduleFolder, ToWide(DarkIniTemplateName)).c_str(),
                  ToWide(DarkThemeIniPath(ToU16(iniPath))).c_str(), TRUE);
    }
    // Read after the copying, so that a template that has just arrived with real content is not
    // seeded over.
    const IniFileFacts facts = FactsOf(iniPath);
    if (!facts.exists || (IniNeedsSeed(facts.size) && !facts.readOnly && !facts.directory))
        WriteSeedIfSmall(iniPath);
}

} // namespace Korvelin::App
