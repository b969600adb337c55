// The escapes that work on the document's bytes directly: C string escapes
// and the five HTML/XML entities. A double-byte character is copied whole, so
// a trail byte with the value of a backslash or quote is never read as one.
#pragma once

#include <string>
#include <string_view>

namespace Tessera::Internal {
class DbcsCharacterTable;
}

namespace Korvelin::Commands {

struct ByteEscapeOptions {
    const Tessera::Internal::DbcsCharacterTable *dbcs = nullptr;
    // Resource scripts write a double quote as two and leave single quotes alone.
    bool resourceScript = false;
};

std::string EscapeCChars(std::string_view text, const ByteEscapeOptions &options);
std::string UnescapeCChars(std::string_view text, const ByteEscapeOptions &options);
std::string EscapeHtmlChars(std::string_view text, const ByteEscapeOptions &options);
std::string UnescapeHtmlChars(std::string_view text, const ByteEscapeOptions &options);

} // namespace Korvelin::Commands
