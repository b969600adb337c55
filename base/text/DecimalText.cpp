#include "base/text/DecimalText.h"

#include <charconv>

#include "base/text/AsciiWidening.h"

namespace Tessera::Internal {

namespace {

// Room for the digits of the largest 64-bit value and a sign.
constexpr std::size_t MaxDecimalUnits = 21;

template <typename Number>
std::u16string Written(Number value) {
    char digits[MaxDecimalUnits];
    const std::to_chars_result end = std::to_chars(digits, digits + MaxDecimalUnits, value);
    return FromAscii(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

} // namespace

std::u16string SignedDecimalText(long long value) {
    return Written(value);
}

std::u16string UnsignedDecimalText(unsigned long long value) {
    return Written(value);
}

} // namespace Tessera::Internal
