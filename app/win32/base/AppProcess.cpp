#include "app/win32/base/AppProcess.h"

#include "app/win32/base/WideText.h"
#include "base/paths/FilePaths.h"

namespace Korvelin::App {

AppProcess &Process() {
    static AppProcess process;
    return process;
}

std::wstring LoadText(UINT id) {
    const wchar_t *text = nullptr;
    // Length 0 asks for a read-only pointer into the resource itself.
    const int length = LoadStringW(Process().resourceInstance, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr)
        return {};
    return std::wstring(text, static_cast<std::size_t>(length));
}

std::u16string LoadUiText(UINT id) {
    return ToU16(LoadText(id));
}

HMODULE LoadSystemLibrary(const wchar_t *name) {
    // Optional system libraries come from the system folder, never from the
    // program's folder or the current directory.
    HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module != nullptr || GetLastError() != ERROR_INVALID_PARAMETER)
        return module;
    // Systems without the search flags: the full path in the system folder.
    wchar_t folder[MAX_PATH + 1]{};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH)
        return nullptr;
    const std::wstring path = JoinPath(folder, name);
    return LoadLibraryExW(path.c_str(), nullptr, 0);
}

} // namespace Korvelin::App
