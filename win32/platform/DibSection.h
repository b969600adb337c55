// A 32-bit DIB section selected into a memory DC, for drawing with alpha.
#pragma once

#include <windows.h>

#include "base/handles/GdiHandles.h"

#include <cstdint>

namespace Tessera::Win32 {

// Owns a memory DC and the 32-bit BGRA bitmap selected into it.
class DibSection {
public:
    DibSection() = default;
    ~DibSection() { Release(); }
    DibSection(const DibSection &) = delete;
    DibSection &operator=(const DibSection &) = delete;

    // Makes a width x height bitmap (a negative height is top-down) on a memory
    // DC compatible with the reference DC; returns false, holding nothing,
    // when either cannot be made. Pixels are premultiplied BGRA.
    bool Create(HDC reference, int width, int height);
    void Release() noexcept;

    HDC Dc() const noexcept { return dc.Get(); }
    std::uint32_t *Pixels() const noexcept { return pixels; }

private:
    MemoryDcHandle dc;
    BitmapHandle bitmap;
    HGDIOBJ previous = nullptr;
    std::uint32_t *pixels = nullptr;
};

} // namespace Tessera::Win32
