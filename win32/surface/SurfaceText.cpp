/*
 * Turns UTF-8 text into UTF-16 units for drawing, and carries widths measured per unit back to the
 * bytes. Both directions step by the length a lead byte gives and count a cut sequence as one
 * unit. That shared rule keeps extents and bytes in step, so it must change on both sides
 * together.
 */
#include "win32/surface/SurfaceText.h"

#include "document/text/UnicodeText.h"
#include "document/text/Utf8LeadByteTable.h"

namespace Tessera::Internal {

namespace {

// One top bit anywhere survives the OR: 0x61 | 0xC3 is 0xE3. Empty text counts as ASCII.
bool AllAscii(std::string_view text) noexcept {
    unsigned char any = 0;
    for (const char ch : text)
        any |= static_cast<unsigned char>(ch);
    return any < 0x80;
}

} // namespace

// Most drawn runs are ASCII: each byte is then its own unit, without decoding.
Utf16Text::Utf16Text(std::string_view text)
    : ascii(AllAscii(text)), buffer(ascii ? text.size() : Utf16LengthOfUtf8(text)), length(0) {
    if (ascii) {
        char16_t *units = buffer.Data();
        for (std::size_t i = 0; i < text.size(); i++)
            units[i] = static_cast<unsigned char>(text[i]);
        length = text.size();
        return;
    }
    length = DecodeUtf8ToUtf16(text, buffer.Data(), buffer.Size());
}

namespace {

template <typename Extent>
void SpreadExtents(std::string_view text, const Extent *extents, std::size_t extentCount, double *positions) noexcept {
    std::size_t byte = 0;
    std::size_t unit = 0;
    double last = 0.0;
    while (byte < text.size()) {
        std::size_t bytes = Utf8SequenceLength(static_cast<unsigned char>(text[byte]));
        if (byte + bytes > text.size())
            bytes = 1; // a cut sequence was decoded as its lead byte alone
        // A four-byte character is a surrogate pair: for one "a" and one such character, extents
        // 7, 12, 20 give positions 7, 20, 20, 20, 20.
        const std::size_t units = bytes == 4 ? 2 : 1;
        // A pair with only its first unit measured also stops here, so no extent past the array is
        // read.
        if (unit + units > extentCount)
            break;
        last = static_cast<double>(extents[unit + units - 1]);
        for (std::size_t i = 0; i < bytes; i++)
            positions[byte + i] = last;
        byte += bytes;
        unit += units;
    }
    for (; byte < text.size(); byte++)
        positions[byte] = last;
}

} // namespace

void SpreadUtf16ExtentsOverUtf8(std::string_view text, const int *extents, std::size_t extentCount,
                                double *positions) noexcept {
    SpreadExtents(text, extents, extentCount, positions);
}

void SpreadUtf16ExtentsOverUtf8(std::string_view text, const double *extents, std::size_t extentCount,
                                double *positions) noexcept {
    SpreadExtents(text, extents, extentCount, positions);
}

} // namespace Tessera::Internal
