// URL escaping and unescaping of UTF-16 text: characters outside the safe set
// become "%HH" escapes of their UTF-8 bytes, and escapes are read back as
// UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::Commands {

enum class UrlEscapeMode {
    // The text as a whole URL: the scheme decides about slashes, and nothing
    // after the first "?" or "#" is escaped (except in "file:" and "mailto:").
    WholeUrl,
    // The text as one component: everything but letters, digits and "-._~".
    Component,
};

std::u16string UrlEscape(std::u16string_view text, UrlEscapeMode mode);

// Every "%HH" read as a byte; runs of bytes that form UTF-8 become their
// characters, any other byte the character of the same value.
std::u16string UrlUnescape(std::u16string_view text);

// The blanks trimmed before escaping: space, tab, line breaks, BEL, BS, VT, FF.
std::u16string_view TrimUrlBlanks(std::u16string_view text);

} // namespace Korvelin::Commands
