// The rewrites a search text goes through before the component sees it:
// backslash escapes, the wildcard translation and the escaping of control
// characters for display. All work on the bytes of the document's code page
// (or UTF-16 for display) and never split a double-byte character.
#pragma once

#include <string>
#include <string_view>

namespace Tessera::Internal {
class DbcsCharacterTable;
}

namespace Korvelin::Commands {

// Replaces the escapes \\ \a \b \e \f \n \r \t \v, \xHH (a byte) and \uHHHH
// (a UTF-16 unit converted to the code page; a high and a low surrogate
// escape are converted together) in place; anything else keeps its
// backslash. Never makes the text longer.
void TransformBackslashes(std::string &text, int codePage, const Tessera::Internal::DbcsCharacterTable *dbcs);

// "*" and "?" of a wildcard text as ".*" and ".", the expression's other
// special characters escaped.
std::string TranslateWildcards(std::string_view text, const Tessera::Internal::DbcsCharacterTable *dbcs);

// Control characters as escapes ("\t", "\x01"), and then every backslash
// doubled; a text without control characters comes back unchanged.
struct EscapedText {
    std::u16string text;
    bool escaped = false;
};
EscapedText EscapeControlCharacters(std::u16string_view text);

// Whether matching the text could depend on case: an ASCII letter, or
// beyond ASCII a character that matters to case conversion.
bool HasCaseFoldingCharacter(std::string_view text, int codePage);

} // namespace Korvelin::Commands
