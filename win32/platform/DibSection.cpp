/*
 * Builds the memory DC and bitmap as a pair and takes them apart in reverse: the bitmap is
 * selected into the DC only once its bits are known, and Create starts from Release, so a second
 * call replaces the first pair.
 */
#include "win32/platform/DibSection.h"

namespace Tessera::Win32 {

bool DibSection::Create(HDC reference, int width, int height) {
    Release();
    dc.Reset(::CreateCompatibleDC(reference));
    if (!dc)
        return false;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = width;
    header.bV5Height = height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void *bits = nullptr;
    bitmap.Reset(
        ::CreateDIBSection(dc.Get(), reinterpret_cast<const BITMAPINFO *>(&header), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) {
        Release();
        return false;
    }
    pixels = static_cast<std::uint32_t *>(bits);
    previous = ::SelectObject(dc.Get(), bitmap.Get());
    return true;
}

void DibSection::Release() noexcept {
    // GDI does not delete a bitmap that is still selected into a DC, so the DC's first bitmap goes
    // back in before either handle is reset.
    if (previous && dc)
        ::SelectObject(dc.Get(), previous);
    previous = nullptr;
    pixels = nullptr;
    bitmap.Reset();
    dc.Reset();
}

} // namespace Tessera::Win32
