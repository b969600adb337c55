#include "app/win32/base/AppProcess.h"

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

} // namespace Korvelin::App
