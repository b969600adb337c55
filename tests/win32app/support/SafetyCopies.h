// The copies of files' old content that saves make in the temporary folder
// before they write over a file, as a test finds them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace Korvelin::App::Testing {

// The temporary folder, with a backslash at its end.
inline std::wstring TemporaryFolder() {
    wchar_t temp[MAX_PATH + 1]{};
    GetTempPathW(MAX_PATH + 1, temp);
    return temp;
}

// The names of the files of the temporary folder that are copies this
// process made of a file of that name (in any folder: the name is followed
// by more before the stamp).
inline std::vector<std::wstring> CopiesInTemporaryFolder(const std::wstring &name) {
    const std::wstring temp = TemporaryFolder();
    wchar_t stamp[32];
    swprintf(stamp, 32, L".*.~%lx*", GetCurrentProcessId());
    std::vector<std::wstring> copies;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((temp + name + stamp).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return copies;
    do
        copies.push_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return copies;
}

} // namespace Korvelin::App::Testing
