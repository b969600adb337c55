// A fresh folder under the temporary folder for one test, removed with its
// files afterwards, and small helpers to put bytes in files and read them back.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace Korvelin::App::Testing {

// Each object owns a folder whose name joins the process id and a running number, such as
// kvtest-1234-1, so objects alive together never share one. Copying is deleted because a second
// destructor would remove the folder under the first.
class TempFolder {
public:
    TempFolder() {
        wchar_t temp[MAX_PATH + 1]{};
        GetTempPathW(MAX_PATH + 1, temp);
        static unsigned counter = 0;
        path = std::wstring(temp) + L"kvtest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(++counter);
        RemoveTree(path); // left over from an interrupted run of a process with the same id
        CreateDirectoryW(path.c_str(), nullptr);
    }
    ~TempFolder() { RemoveTree(path); }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    // Only builds the path; the file need not exist.
    std::wstring File(const std::wstring &name) const { return path + L"\\" + name; }
    const std::wstring &Path() const { return path; }

    // The names of the files in the folder.
    std::vector<std::wstring> Names() const {
        // Subfolders are listed as well, since only the "." and ".." entries are dropped. The
        // order is the file system's, and a folder that can't be searched gives an empty list.
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..")
                names.push_back(name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }

private:
    std::wstring path;

    // Works depth first, because RemoveDirectoryW takes only an empty folder. For a folder that
    // does not exist the search fails and the last call does nothing.
    static void RemoveTree(const std::wstring &folder) {
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                const std::wstring full = folder + L"\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(full);
                } else {
                    // DeleteFileW refuses a read-only file, so the attributes are cleared first.
                    SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileW(full.c_str());
                }
            } while (FindNextFileW(search, &found));
            // An open search handle would keep the folder in use, so it is closed before the
            // folder is removed.
            FindClose(search);
        }
        RemoveDirectoryW(folder.c_str());
    }
};

// Replaces a file that is already there; empty bytes leave a file of length zero.
inline void PutFile(const std::wstring &path, const std::string &bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (!bytes.empty())
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

inline std::string FileBytes(const std::wstring &path) {
    // Sharing for writing lets a test read a file that is still open for writing elsewhere.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with zero bytes, which ends the loop.
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

} // namespace Korvelin::App::Testing
