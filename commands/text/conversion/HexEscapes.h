// UTF-16 units written as hexadecimal escapes and escapes read back into
// characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

// Every unit as "\xHH" (below 256) or "\uHHHH"; a text that is exactly one
// surrogate pair also gets " U+HHHHHH" with its code point.
std::string CharactersToHexEscapes(std::u16string_view units);

// "\xHH" to "\xHHHH", "\uHHHH", "\UHHHHHHHH" and "U+HHHH" to "U+HHHHHH" read as
// characters; nullopt when no escape was read.
std::optional<std::u16string> HexEscapesToCharacters(std::u16string_view units);

} // namespace Korvelin::Commands
