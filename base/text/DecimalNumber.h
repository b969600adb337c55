// The one reader of decimal numbers in texts (ini values, style strings,
// scheme lists): ASCII white space may precede an optional sign and the
// digits; reading stops at the first other character; a value beyond the int
// range saturates at its nearer end.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace Tessera::Internal {

struct DecimalReading {
    int value = 0;
    std::size_t end = 0; // the index after the last digit
    // The digits stood for a value beyond the int range: the value is its nearer end.
    bool saturated = false;
};

// The number at the start of the text, or nothing when no digit follows the
// blanks and the sign. Byte texts (property values, lexed lines) read the same.
std::optional<DecimalReading> ReadDecimal(std::u16string_view text) noexcept;
std::optional<DecimalReading> ReadDecimal(std::string_view text) noexcept;

// Only the value of ReadDecimal.
std::optional<int> ParseDecimal(std::u16string_view text) noexcept;
std::optional<int> ParseDecimal(std::string_view text) noexcept;

} // namespace Tessera::Internal
