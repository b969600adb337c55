// Scoped owners of what COM and the shell hand out: memory from the COM task
// allocator (paths, folder ids), item id lists, and COM initialised on the
// current thread; each is freed or undone exactly once.
#pragma once

#include "base/handles/ScopedHandle.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

namespace Tessera::Win32 {

namespace HandleDetail {
inline void FreeTaskMemory(void *memory) noexcept {
    ::CoTaskMemFree(memory);
}
inline void FreeItemIdList(PIDLIST_ABSOLUTE list) noexcept {
    ::ILFree(list);
}
} // namespace HandleDetail

// Memory of the COM task allocator the system filled, such as a path (PWSTR)
// from SHGetKnownFolderPath.
template <typename Pointer>
using TaskMemory = ScopedHandle<Pointer, HandleDetail::FreeTaskMemory>;

// An absolute item id list of the shell.
using ItemIdList = ScopedHandle<PIDLIST_ABSOLUTE, HandleDetail::FreeItemIdList>;

// COM initialised on this thread for the scope; uninitialised only when the
// initialisation succeeded.
class ComApartment {
public:
    explicit ComApartment(DWORD model) noexcept : initialised(SUCCEEDED(::CoInitializeEx(nullptr, model))) {}
    ~ComApartment() {
        if (initialised)
            ::CoUninitialize();
    }
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

    bool Initialised() const noexcept { return initialised; }

private:
    bool initialised;
};

} // namespace Tessera::Win32
