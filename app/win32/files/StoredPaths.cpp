/*
 * Converts full paths to forms that can survive a move of the program or the documents folder, and
 * back again. Storing tries the documents folder first, then the program's folder, and last
 * replaces a leading folder by an environment variable. Expanding goes the other way: documents
 * variable, environment variables, then the program's folder for what is still relative. The
 * display name at the end is separate and comes from the shell.
 */
#include "app/win32/files/StoredPaths.h"

#include "app/win32/base/AppProcess.h"
#include "app/win32/base/KnownFolders.h"
#include "app/win32/base/WideText.h"
#include "base/paths/FilePaths.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>

namespace Korvelin::App {

namespace {

// sizeof counts the terminating null too; the minus one leaves only the characters to compare.
constexpr std::size_t DocumentsVariableLength = sizeof(DocumentsFolderVariable) / sizeof(wchar_t) - 1;

HRESULT DocumentsFolder(std::wstring &folder) {
    return KnownFolderPath(FOLDERID_Documents, folder);
}

std::wstring WindowsFolder() {
    wchar_t folder[MAX_PATH]{};
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    // A buffer too small gives the size needed and a failure gives zero; both become an empty
    // folder.
    return length > 0 && length < MAX_PATH ? std::wstring(folder) : std::wstring();
}

// The relative path from a folder to path, or empty when the system finds none (another drive).
std::wstring RelativePath(const std::wstring &folder, const std::wstring &path, DWORD attributes) {
    wchar_t relative[MAX_PATH]{};
    if (folder.size() >= MAX_PATH || path.size() >= MAX_PATH ||
        !PathRelativePathToW(relative, folder.c_str(), FILE_ATTRIBUTE_DIRECTORY, path.c_str(), attributes))
        return {};
    return relative;
}

std::wstring Canonical(const std::wstring &path) {
    wchar_t canonical[MAX_PATH]{};
    if (path.size() < MAX_PATH && PathCanonicalizeW(canonical, path.c_str()))
        return canonical;
    return path;
}

// The ini forms of recent-file paths through the system's path functions.
class SystemForms final : public StoredPathForms {
public:
    std::u16string ToStored(std::u16string_view path, bool useDocuments) const override {
        // Filled beforehand because a failed conversion leaves its output untouched: the caller
        // then gets the path back unchanged.
        std::wstring out = ToWide(path);
        MakeStorablePath(ToWide(path), out, 0, useDocuments);
        return ToU16(out);
    }
    std::u16string Expand(std::u16string_view stored) const override {
        std::wstring out = ToWide(stored);
        ExpandStoredPath(ToWide(stored), out);
        return ToU16(out);
    }
};

} // namespace

HRESULT MakeStorablePath(const std::wstring &path, std::wstring &out, DWORD attributes, bool useDocuments) {
    std::wstring result = path;
    // A path that is already relative skips both folder forms.
    if (!PathIsRelativeW(path.c_str())) {
        const std::wstring &program = Process().moduleFolder;
        bool done = false;
        if (useDocuments) {
            std::wstring documents;
            if (const HRESULT found = DocumentsFolder(documents); FAILED(found))
                return found;
            // A program kept inside the documents folder stores its own relative form instead.
            if (!PathIsPrefixW(documents.c_str(), program.c_str()) && PathIsPrefixW(documents.c_str(), path.c_str())) {
                // The relative path starts with ".\" and may hold "..": the
                // joined form is made canonical; one too long is not stored.
                const std::wstring relative = RelativePath(documents, path, attributes);
                const std::wstring combined = Canonical(JoinPath(DocumentsFolderVariable, relative));
                // If this form cannot be used, done stays false and the program's folder is still
                // tried.
                if (!relative.empty() && combined.size() < MAX_PATH) {
                    result = combined;
                    done = true;
                }
            }
        }
        // With the program on D: and Windows on C: the common prefix is 0; two folders on C: share
        // at least the drive.
        if (!done && PathCommonPrefixW(program.c_str(), WindowsFolder().c_str(), nullptr) == 0) {
            // Only a program on another drive than the system's travels with its files.
            if (std::wstring relative = RelativePath(program, path, attributes); !relative.empty())
                result = std::move(relative);
        }
    }
    wchar_t unexpanded[MAX_PATH]{};
    // Fails when no variable matches or the text does not fit; the result so far is then stored.
    if (PathUnExpandEnvStringsW(result.c_str(), unexpanded, MAX_PATH))
        out = unexpanded;
    else
        out = result;
    return S_OK;
}

HRESULT ExpandStoredPath(const std::wstring &stored, std::wstring &out) {
    std::wstring path = stored;
    if (stored.compare(0, DocumentsVariableLength, DocumentsFolderVariable) == 0) {
        std::wstring documents;
        if (const HRESULT found = DocumentsFolder(documents); FAILED(found))
            return found;
        std::wstring rest = stored.substr(DocumentsVariableLength);
        // Without its separator the rest is relative: "\a.txt" becomes "a.txt" before the join.
        if (!rest.empty() && (rest.front() == L'\\' || rest.front() == L'/'))
            rest.erase(0, 1);
        path = JoinPath(documents, rest);
    }
    wchar_t expanded[MAX_PATH]{};
    const DWORD length = ExpandEnvironmentStringsW(path.c_str(), expanded, MAX_PATH);
    // This count includes the terminating null, so MAX_PATH itself still fits; a longer expansion
    // leaves the path as it was.
    if (length > 0 && length <= MAX_PATH)
        path = expanded;
    // Tested only after the expansion, since a path starting with a variable would still look
    // relative.
    if (PathIsRelativeW(path.c_str()))
        path = JoinPath(Process().moduleFolder, path);
    // Resolves the dots a join leaves: "D:\Apps\Ed\..\a.txt" becomes "D:\Apps\a.txt".
    out = Canonical(path);
    return S_OK;
}

const StoredPathForms &SystemStoredPathForms() {
    static const SystemForms forms;
    return forms;
}

std::wstring FileDisplayName(const std::wstring &path) {
    SHFILEINFOW info{};
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // For a missing file or a folder the shell works from the name alone, as if an ordinary file
    // stood there.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        SHGetFileInfoW(path.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                       SHGFI_DISPLAYNAME | SHGFI_USEFILEATTRIBUTES);
    else
        SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_DISPLAYNAME);
    std::wstring name = info.szDisplayName;
    // Serves as the fallback and as the measure: "report" is shorter than "report.txt", so ".txt"
    // is added back.
    const std::wstring fileName = PathFindFileNameW(path.c_str());
    if (name.empty())
        return fileName;
    // The shell hides known extensions; a link name needs it to tell the files apart.
    if (name.size() < fileName.size())
        name += PathFindExtensionW(fileName.c_str());
    return name.substr(0, MAX_PATH - 1);
}

} // namespace Korvelin::App
