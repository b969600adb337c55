// The one writer of numbers as decimal texts (ini values, command lines,
// version lines, style strings): a '-' before the digits of a negative value,
// no leading zeros, no grouping.
#pragma once

#include <concepts>
#include <string>

namespace Tessera::Internal {

std::u16string SignedDecimalText(long long value);
std::u16string UnsignedDecimalText(unsigned long long value);

// Any integer type, written by the signed or the unsigned form as its type is.
template <std::integral Number>
std::u16string DecimalText(Number value) {
    if constexpr (std::signed_integral<Number>)
        return SignedDecimalText(value);
    else
        return UnsignedDecimalText(value);
}

} // namespace Tessera::Internal
