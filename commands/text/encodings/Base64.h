// Base64 of bytes: the standard and the URL-safe alphabets, and a decoder
// that takes both and stops at the first character of neither.
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::Commands {

enum class Base64Alphabet {
    Standard,
    UrlSafe
};

// Padded with "=" to whole groups of four, without line breaks.
std::string Base64Encode(std::string_view bytes, Base64Alphabet alphabet);

// The bytes of the text up to its first character outside both alphabets
// ("=", blanks and line breaks included); a cut last group gives what its
// characters hold.
std::string Base64Decode(std::string_view text);

// Each byte as two upper-case hex digits, sixteen a line, separated by a
// space within a line and by the line end between lines; a text of whole
// lines ends with a line end.
std::string HexLines(std::string_view bytes, std::string_view lineEnd);

} // namespace Korvelin::Commands
