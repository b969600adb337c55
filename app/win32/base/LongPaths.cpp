#include "app/win32/base/LongPaths.h"

#include "base/handles/GdiHandles.h"

#include <windows.h>

namespace Korvelin::App {

namespace {

// CreateDirectoryW stops below MAX_PATH less room for an 8.3 name.
constexpr std::size_t ShortPathLimit = 248;

bool IsDriveAbsolute(std::wstring_view path) {
    return path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
}

bool IsUnc(std::wstring_view path) {
    return path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\';
}

} // namespace

std::wstring ExtendedPath(std::wstring_view path) {
    if (path.size() < ShortPathLimit || path.starts_with(L"\\\\?\\"))
        return std::wstring(path);
    std::wstring result;
    if (IsDriveAbsolute(path)) {
        result = L"\\\\?\\";
        result += path;
    } else if (IsUnc(path)) {
        result = L"\\\\?\\UNC\\";
        result += path.substr(2);
    } else {
        return std::wstring(path);
    }
    // The prefixed form is taken literally: separators must be backslashes.
    for (wchar_t &ch : result) {
        if (ch == L'/')
            ch = L'\\';
    }
    return result;
}

std::wstring SystemErrorText(unsigned long error, unsigned short language) {
    const auto textIn = [error](DWORD tried) {
        Tessera::Win32::LocalHandle buffer;
        const DWORD length =
            FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, error, tried, reinterpret_cast<wchar_t *>(buffer.Put()), 0, nullptr);
        return length > 0 && buffer ? std::wstring(static_cast<const wchar_t *>(buffer.Get()), length) : std::wstring();
    };
    std::wstring text = textIn(language);
    // The system has no text in that language (its language pack is not
    // installed): with language 0 the system takes one it has.
    if (text.empty() && language != 0)
        text = textIn(0);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    if (text.empty())
        text = L"Error " + std::to_wstring(error);
    return text;
}

std::wstring ExpandedVariables(const std::wstring &path) {
    std::wstring expanded(MaxPathUnits, L'\0');
    const DWORD length = ExpandEnvironmentStringsW(path.c_str(), expanded.data(), MaxPathUnits);
    if (length == 0 || length > MaxPathUnits)
        return path;
    expanded.resize(length - 1);
    return expanded;
}

} // namespace Korvelin::App
