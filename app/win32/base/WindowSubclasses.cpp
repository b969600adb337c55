/*
 * Looks up the common controls' subclass query by its ordinal once, on the first call, and asks it
 * whether a window carries a given pair of procedure and id.
 */
#include "app/win32/base/WindowSubclasses.h"

namespace Korvelin::App {

namespace {

using GetWindowSubclassFunction = BOOL(WINAPI *)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR *);
constexpr WORD GetWindowSubclassOrdinal = 411;

} // namespace

bool FindWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR *data) {
    static const auto query = reinterpret_cast<GetWindowSubclassFunction>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"comctl32.dll"), MAKEINTRESOURCEA(GetWindowSubclassOrdinal))));
    DWORD_PTR found = 0;
    const bool carried = query != nullptr && query(window, procedure, id, &found) != FALSE;
    // A miss stores 0, and a null pointer skips the store.
    if (data != nullptr)
        *data = carried ? found : 0;
    return carried;
}

} // namespace Korvelin::App
