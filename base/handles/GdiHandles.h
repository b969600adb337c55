// Scoped owners of the system handles one call frees: GDI objects, device
// contexts, memory, modules, cursors, registry keys, kernel objects (events,
// timers, threads, processes, tokens, file mappings), views of mapped files, menus, icons, image lists, theme data,
// folder change notifications, file searches, window hooks and windows of a scope; each is freed exactly once,
// and a selection into a device context is undone when its scope ends.
#pragma once

#include "base/handles/ScopedHandle.h"

#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>

namespace Tessera::Win32 {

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
inline void FreeLocal(HLOCAL memory) noexcept {
    ::LocalFree(memory);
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
inline void CloseKernelObject(HANDLE object) noexcept {
    ::CloseHandle(object);
}
inline void UnmapFileView(const void *view) noexcept {
    ::UnmapViewOfFile(view);
}
inline void DestroyMenuHandle(HMENU menu) noexcept {
    ::DestroyMenu(menu);
}
inline void DestroyIconHandle(HICON icon) noexcept {
    ::DestroyIcon(icon);
}
inline void DestroyImageList(HIMAGELIST list) noexcept {
    ::ImageList_Destroy(list);
}
inline void CloseTheme(HTHEME theme) noexcept {
    ::CloseThemeData(theme);
}
inline void CloseChangeNotification(HANDLE notification) noexcept {
    ::FindCloseChangeNotification(notification);
}
inline void CloseFileSearch(HANDLE search) noexcept {
    ::FindClose(search);
}
inline void RemoveHook(HHOOK hook) noexcept {
    ::UnhookWindowsHookEx(hook);
}
inline void DestroyOwnedWindow(HWND window) noexcept {
    ::DestroyWindow(window);
}
} // namespace HandleDetail

using FontHandle = ScopedHandle<HFONT, HandleDetail::DeleteGdiObject>;
using PenHandle = ScopedHandle<HPEN, HandleDetail::DeleteGdiObject>;
using BrushHandle = ScopedHandle<HBRUSH, HandleDetail::DeleteGdiObject>;
using BitmapHandle = ScopedHandle<HBITMAP, HandleDetail::DeleteGdiObject>;
using RegionHandle = ScopedHandle<HRGN, HandleDetail::DeleteGdiObject>;
using MemoryDcHandle = ScopedHandle<HDC, HandleDetail::DeleteDeviceContext>;
// A device context made for a device, such as the printer's from the print dialog.
using DeviceDcHandle = ScopedHandle<HDC, HandleDetail::DeleteDeviceContext>;
using GlobalHandle = ScopedHandle<HGLOBAL, HandleDetail::FreeGlobal>;
// Memory a system function allocated with LocalAlloc, such as FormatMessageW's text.
using LocalHandle = ScopedHandle<HLOCAL, HandleDetail::FreeLocal>;
using ModuleHandle = ScopedHandle<HMODULE, HandleDetail::UnloadModule>;
using CursorHandle = ScopedHandle<HCURSOR, HandleDetail::DestroyCursorHandle>;
using RegistryKeyHandle = ScopedHandle<HKEY, HandleDetail::CloseRegistryKey>;
// An event, timer, thread, process, token or file mapping; empty is null. Files use FileHandle.
using KernelHandle = ScopedHandle<HANDLE, HandleDetail::CloseKernelObject>;
// A view of a mapped file (MapViewOfFile); empty is null.
using FileViewHandle = ScopedHandle<const void *, HandleDetail::UnmapFileView>;
using MenuHandle = ScopedHandle<HMENU, HandleDetail::DestroyMenuHandle>;
using IconHandle = ScopedHandle<HICON, HandleDetail::DestroyIconHandle>;
using ImageListHandle = ScopedHandle<HIMAGELIST, HandleDetail::DestroyImageList>;
using ThemeHandle = ScopedHandle<HTHEME, HandleDetail::CloseTheme>;
// A folder change notification; FindFirstChangeNotificationW's failure value
// (INVALID_HANDLE_VALUE) must be turned into empty before it is owned.
using ChangeNotificationHandle = ScopedHandle<HANDLE, HandleDetail::CloseChangeNotification>;
// A search of a folder's names; FindFirstFileW's failure value
// (INVALID_HANDLE_VALUE) must be turned into empty before it is owned.
using FileSearchHandle = ScopedHandle<HANDLE, HandleDetail::CloseFileSearch>;
using HookHandle = ScopedHandle<HHOOK, HandleDetail::RemoveHook>;
// A window the scope creates and destroys on the same thread, such as a message-only window.
using OwnedWindowHandle = ScopedHandle<HWND, HandleDetail::DestroyOwnedWindow>;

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
