// Text handed to the Windows drawing calls: UTF-16 forms of byte text kept in
// a fixed buffer when short, and the spreading of per-unit measurements over
// the bytes of UTF-8 text.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace Tessera::Internal {

// Short texts are converted and measured without touching the heap.
inline constexpr std::size_t SurfaceFixedBufferLength = 480;

// An array of count elements: in place up to the fixed length, else on the heap.
template <typename T>
class SurfaceBuffer {
public:
    explicit SurfaceBuffer(std::size_t count_) : count(count_) {
        if (count > fixed.size()) {
            heap.resize(count);
            data = heap.data();
        }
    }
    SurfaceBuffer(const SurfaceBuffer &) = delete;
    SurfaceBuffer &operator=(const SurfaceBuffer &) = delete;
    T *Data() noexcept { return data; }
    std::size_t Size() const noexcept { return count; }

private:
    std::size_t count;
    // Left uninitialised: every user writes the elements before reading them.
    std::array<T, SurfaceFixedBufferLength> fixed;
    std::vector<T> heap;
    T *data = fixed.data();
};

// The UTF-16 form of UTF-8 text, decoded by lead-byte lengths: a sequence cut
// by the end of the text becomes its lead byte.
class Utf16Text {
public:
    explicit Utf16Text(std::string_view text);
    const wchar_t *Units() noexcept { return reinterpret_cast<const wchar_t *>(buffer.Data()); }
    int Length() const noexcept { return static_cast<int>(length); }

private:
    bool ascii; // every byte below 0x80: each is its own unit
    SurfaceBuffer<char16_t> buffer;
    std::size_t length;
};

// Gives every byte of the UTF-8 text the right edge of its character from the
// extents of the text's UTF-16 units (a four-byte sequence takes the extent of
// its second unit). Bytes past the measured units get the last position, 0.0
// when nothing was measured.
// GDI measures in whole pixels, DirectWrite in fractions.
void SpreadUtf16ExtentsOverUtf8(std::string_view text, const int *extents, std::size_t extentCount,
                                double *positions) noexcept;
void SpreadUtf16ExtentsOverUtf8(std::string_view text, const double *extents, std::size_t extentCount,
                                double *positions) noexcept;

} // namespace Tessera::Internal
