// Scoped owners of GDI and memory handles: each deletes its handle exactly
// once, and a selection into a device context is undone when its scope ends.
#pragma once

#include <windows.h>

#include <utility>

namespace Tessera::Win32 {

// Owns a handle and frees it with Free(handle) when replaced or destroyed.
template <typename Handle, auto Free>
class ScopedHandle {
public:
    ScopedHandle() noexcept = default;
    explicit ScopedHandle(Handle handle_) noexcept : handle(handle_) {}
    ~ScopedHandle() { Reset(); }
    ScopedHandle(ScopedHandle &&other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    ScopedHandle &operator=(ScopedHandle &&other) noexcept {
        if (this != &other)
            Reset(std::exchange(other.handle, nullptr));
        return *this;
    }
    ScopedHandle(const ScopedHandle &) = delete;
    ScopedHandle &operator=(const ScopedHandle &) = delete;

    Handle Get() const noexcept { return handle; }
    explicit operator bool() const noexcept { return handle != nullptr; }
    // Gives up ownership without freeing.
    Handle Release() noexcept { return std::exchange(handle, nullptr); }
    void Reset(Handle replacement = nullptr) noexcept {
        if (handle)
            Free(handle);
        handle = replacement;
    }

private:
    Handle handle = nullptr;
};

namespace HandleDetail {
inline void DeleteGdiObject(HGDIOBJ object) noexcept {
    ::DeleteObject(object);
}
inline void DeleteDeviceContext(HDC dc) noexcept {
    ::DeleteDC(dc);
}
inline void FreeGlobal(HGLOBAL memory) noexcept {
    ::GlobalFree(memory);
}
inline void UnloadModule(HMODULE module) noexcept {
    ::FreeLibrary(module);
}
inline void DestroyCursorHandle(HCURSOR cursor) noexcept {
    ::DestroyCursor(cursor);
}
inline void CloseRegistryKey(HKEY key) noexcept {
    ::RegCloseKey(key);
}
} // namespace HandleDetail

using FontHandle = ScopedHandle<HFONT, HandleDetail::DeleteGdiObject>;
using PenHandle = ScopedHandle<HPEN, HandleDetail::DeleteGdiObject>;
using BrushHandle = ScopedHandle<HBRUSH, HandleDetail::DeleteGdiObject>;
using BitmapHandle = ScopedHandle<HBITMAP, HandleDetail::DeleteGdiObject>;
using RegionHandle = ScopedHandle<HRGN, HandleDetail::DeleteGdiObject>;
using MemoryDcHandle = ScopedHandle<HDC, HandleDetail::DeleteDeviceContext>;
using GlobalHandle = ScopedHandle<HGLOBAL, HandleDetail::FreeGlobal>;
using ModuleHandle = ScopedHandle<HMODULE, HandleDetail::UnloadModule>;
using CursorHandle = ScopedHandle<HCURSOR, HandleDetail::DestroyCursorHandle>;
using RegistryKeyHandle = ScopedHandle<HKEY, HandleDetail::CloseRegistryKey>;

// Selects an object into a device context for the length of a scope.
class ScopedSelection {
public:
    ScopedSelection(HDC dc_, HGDIOBJ object) noexcept
        : dc(dc_), previous(object ? ::SelectObject(dc_, object) : nullptr) {}
    ~ScopedSelection() {
        if (previous)
            ::SelectObject(dc, previous);
    }
    ScopedSelection(const ScopedSelection &) = delete;
    ScopedSelection &operator=(const ScopedSelection &) = delete;

private:
    HDC dc;
    HGDIOBJ previous;
};

} // namespace Tessera::Win32
