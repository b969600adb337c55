/*
 * Counts the CR+LF, CR and LF line ends of a text in one pass, picks a mode from the counts and
 * stores both in a file's status. The status's mode goes in as the default and comes out as the
 * choice, so recording again starts from the earlier result. Two small conversions translate
 * between list positions and mode numbers.
 */
#include "app/core/files/LineEndings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Korvelin::App {

EolMode EolModeFromSetting(int setting) {
    switch (setting) {
    case 1:
        return EolMode::Lf;
    case 2:
        return EolMode::Cr;
    default:
        return EolMode::CrLf;
    }
}

namespace {

constexpr std::uint64_t EveryByte = 0x0101010101010101ULL;
constexpr std::uint64_t HighBits = 0x8080808080808080ULL;
constexpr std::size_t WordBytes = sizeof(std::uint64_t);

// Whether one of the eight bytes is a CR or an LF.
inline bool HoldsLineEndByte(const char *p) noexcept {
    std::uint64_t word;
    std::memcpy(&word, p, WordBytes);
    // Subtracting 1 from a zero byte sets its top bit, and ~v drops bytes whose top bit was
    // already set. A borrow can also flag a byte above a real zero, which does no harm to a
    // yes-or-no answer.
    const auto holdsZero = [](std::uint64_t v) { return (v - EveryByte) & ~v & HighBits; };
    return (holdsZero(word ^ (EveryByte * '\n')) | holdsZero(word ^ (EveryByte * '\r'))) != 0;
}

} // namespace

LineEndingCounts CountLineEndings(std::string_view text) noexcept {
    LineEndingCounts counts;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; i++) {
        // Eight bytes at a time up to the next word that holds a line end.
        while (n - i >= WordBytes && !HoldsLineEndByte(text.data() + i))
            i += WordBytes;
        // The skip can land exactly on the end, as with 16 bytes free of line ends, and text[i]
        // would then be past the text.
        if (i == n)
            break;
        const char ch = text[i];
        if (ch == '\r') {
            // The pair is taken as one line end, so CR CR LF counts one CR and one CR+LF. A CR as
            // the last byte counts alone.
            if (i + 1 < n && text[i + 1] == '\n') {
                counts.crLf++;
                i++;
            } else {
                counts.cr++;
            }
        } else if (ch == '\n') {
            counts.lf++;
        }
    }
    return counts;
}

EolMode ChooseEolMode(const LineEndingCounts &counts, EolMode defaultMode) noexcept {
    const std::int64_t largest = std::max({counts.crLf, counts.cr, counts.lf});
    const std::int64_t defaultCount = defaultMode == EolMode::CrLf ? counts.crLf
                                      : defaultMode == EolMode::Cr ? counts.cr
                                                                   : counts.lf;
    if (defaultCount == largest)
        return defaultMode;
    if (counts.crLf == largest)
        return EolMode::CrLf;
    // CR+LF is out by now, so this settles LF against CR, and LF wins a tie: with a CR+LF default,
    // 3 CR and 3 LF give LF.
    if (counts.lf >= std::max(counts.crLf, counts.cr))
        return EolMode::Lf;
    return EolMode::Cr;
}

void RecordLineEndings(FileIOStatus &status, const LineEndingCounts &counts) {
    // The counts are 64-bit and the status fields 32-bit, so a larger count stops at the maximum
    // instead of wrapping to a negative number.
    constexpr std::int64_t Most = std::numeric_limits<std::int32_t>::max();
    status.crLfCount = static_cast<std::int32_t>(std::min(counts.crLf, Most));
    status.crCount = static_cast<std::int32_t>(std::min(counts.cr, Most));
    status.lfCount = static_cast<std::int32_t>(std::min(counts.lf, Most));
    status.lineCount = static_cast<std::int32_t>(std::min(counts.LineCount(), Most));
    status.eolMode = ChooseEolMode(counts, status.eolMode);
    status.inconsistentLineEndings = counts.Inconsistent();
}

int EolComboIndex(EolMode mode) {
    // 24 = 0b011000: index 0 <-> mode 0, index 1 <-> mode 2, index 2 <-> mode 1.
    constexpr unsigned Swap = 24;
    const int value = static_cast<int>(mode);
    // Each mode owns two bits of Swap: mode 1 gives (24 >> 2) & 3 = 2 and mode 2 gives (24 >> 4) &
    // 3 = 1. Values outside 0-2 fall back to index 0.
    return value < 0 || value > 2 ? 0 : static_cast<int>((Swap >> (2 * value)) & 3);
}

EolMode EolModeOfComboIndex(int index) {
    return EolModeFromSetting(index);
}

} // namespace Korvelin::App
