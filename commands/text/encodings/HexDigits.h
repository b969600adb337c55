// The upper-case hexadecimal digits the encodings write bytes with.
#pragma once

#include <string_view>

namespace Korvelin::Commands {

inline constexpr std::string_view UpperHexDigits = "0123456789ABCDEF";

// Appends the byte as two upper-case hex digits to a string of any character type.
template <typename Text>
void AppendHexByte(Text &out, unsigned char byte) {
    out += static_cast<typename Text::value_type>(UpperHexDigits[byte >> 4]);
    out += static_cast<typename Text::value_type>(UpperHexDigits[byte & 0xF]);
}

} // namespace Korvelin::Commands
