// The one copy of a byte text of ASCII characters (names from constant
// tables, written digits) into UTF-16: each byte becomes the unit of the same
// value, so a byte above 0x7F becomes its Latin-1 character.
#pragma once

#include <string>
#include <string_view>

namespace Tessera::Internal {

inline std::u16string FromAscii(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char c : text)
        out += static_cast<char16_t>(static_cast<unsigned char>(c));
    return out;
}

} // namespace Tessera::Internal
