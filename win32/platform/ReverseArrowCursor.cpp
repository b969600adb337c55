/*
 * Makes the mirrored arrow in three steps: decide a size, find the best arrow at that size, then
 * flip its bitmaps and hot spot into a new cursor. Cursors made on the way are owned by local
 * handles, while the caller's arrow is only read. When a step before the mirroring fails, the
 * arrow found so far is used.
 */
#include "win32/platform/ReverseArrowCursor.h"

#include "base/handles/GdiHandles.h"
#include "win32/platform/Dpi.h"

#include <algorithm>

namespace Tessera::Win32 {

namespace {

constexpr int LargestCursorBase = 256;
constexpr int SystemCursorBase = 32;
constexpr int CursorBaseStep = 16;
constexpr DWORD MaximumPathUnits = 260;

std::optional<DWORD> QueryDword(HKEY key, const wchar_t *name) noexcept {
    DWORD type = 0;
    DWORD value = 0;
    DWORD bytes = sizeof(value);
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE *>(&value), &bytes) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<SIZE> ReverseArrowSize(std::optional<DWORD> cursorBaseSize, int dpi) noexcept {
    if (cursorBaseSize) {
        // The cap keeps a large DWORD from turning negative as an int. A base of 100 rounds down
        // to 96 and gives 144 at 144 DPI; 300 rounds to 288 and is held at 256; 40 rounds to 32
        // and falls through to the system size.
        const int base =
            static_cast<int>(std::min<DWORD>(*cursorBaseSize, 0x7FFFFFFF)) / CursorBaseStep * CursorBaseStep;
        if (base > SystemCursorBase) {
            const int side = ::MulDiv(std::min(base, LargestCursorBase), dpi, DefaultDpi);
            return SIZE{side, side};
        }
    }
    if (dpi == SystemDpi())
        return std::nullopt;
    return SIZE{GetSystemMetricForDpi(SM_CXCURSOR, dpi), GetSystemMetricForDpi(SM_CYCURSOR, dpi)};
}

void MirrorBitmap(HBITMAP bitmap, int width, int height) noexcept {
    const MemoryDcHandle dc(::CreateCompatibleDC(nullptr));
    if (!dc || !bitmap)
        return;
    // The bitmap is source and destination at once. A start of width - 1 with a negative width
    // sends column 0 to the last column and the last column to 0.
    const ScopedSelection selected(dc.Get(), bitmap);
    ::StretchBlt(dc.Get(), width - 1, 0, -width, height, dc.Get(), 0, 0, width, height, SRCCOPY);
}

HCURSOR MirrorCursor(HCURSOR cursor) noexcept {
    ICONINFO info{};
    if (!cursor || !::GetIconInfo(cursor, &info))
        return nullptr;
    // GetIconInfo hands out copies of the bitmaps that the caller must delete; these handles do so
    // on every return.
    const BitmapHandle mask(info.hbmMask);
    const BitmapHandle colour(info.hbmColor);
    BITMAP shape{};
    if (!mask || !::GetObjectW(mask.Get(), sizeof(shape), &shape))
        return nullptr;
    MirrorBitmap(mask.Get(), shape.bmWidth, shape.bmHeight);
    if (colour)
        MirrorBitmap(colour.Get(), shape.bmWidth, shape.bmHeight);
    // The hot spot moves with the picture: column 0 of a 32-pixel cursor becomes column 31.
    info.xHotspot = static_cast<DWORD>(shape.bmWidth) - info.xHotspot - 1;
    return ::CreateIconIndirect(&info);
}

HCURSOR CreateReverseArrowCursor(HCURSOR arrow, int dpi) noexcept {
    RegistryKeyHandle key;
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Cursors", 0, KEY_QUERY_VALUE, &opened) == ERROR_SUCCESS)
        key.Reset(opened);
    const std::optional<SIZE> size =
        ReverseArrowSize(key ? QueryDword(key.Get(), L"CursorBaseSize") : std::nullopt, dpi);
    CursorHandle fromFile;
    CursorHandle resized;
    HCURSOR chosen = arrow;
    if (size) {
        if (key) {
            wchar_t path[MaximumPathUnits + 1]{};
            DWORD type = 0;
            // The size given leaves out the zeroed last character of the buffer, so the path is
            // terminated even if the stored value is not.
            DWORD bytes = MaximumPathUnits * sizeof(wchar_t);
            if (::RegQueryValueExW(key.Get(), L"Arrow", nullptr, &type, reinterpret_cast<BYTE *>(path), &bytes) ==
                    ERROR_SUCCESS &&
                (type == REG_SZ || type == REG_EXPAND_SZ) && path[0]) {
                fromFile.Reset(static_cast<HCURSOR>(
                    ::LoadImageW(nullptr, path, IMAGE_CURSOR, size->cx, size->cy, LR_LOADFROMFILE)));
                if (fromFile)
                    chosen = fromFile.Get();
            }
        }
        auto *copy = static_cast<HCURSOR>(
            ::CopyImage(chosen, IMAGE_CURSOR, size->cx, size->cy, LR_COPYFROMRESOURCE | LR_COPYRETURNORG));
        // LR_COPYRETURNORG may return the same handle when the size already fits; owning that one
        // would destroy the caller's arrow or free the file's cursor twice.
        if (copy && copy != chosen) {
            resized.Reset(copy);
            chosen = copy;
        }
    }
    key.Reset();
    return MirrorCursor(chosen);
}

} // namespace Tessera::Win32
