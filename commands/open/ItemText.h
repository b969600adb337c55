// The text an Open command takes from the caret and the rules that turn it
// into an item: the trimmed characters, a line and column suffix, the start
// of a scheme, and the anchor expression of an in-page link.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

// The item at the caret as UTF-16: the selection up to its first line break
// or tab, the URL or hotspot run at the caret, else the run between
// delimiters, or a Markdown link target around the caret. Empty: nothing.
std::u16string ItemTextAtCaret(ComponentCaller &view, const std::function<bool(int style)> &isHotspotStyle);

// The item trimmed of blanks, quotes, brackets, bars, colons, asterisks,
// commas and semicolons at both ends.
std::u16string TrimItemText(std::u16string_view text);

// A line (and column) at the item's end, as "file(12)", "file:12",
// "file:12:5" or "file,12,5".
struct LineSuffix {
    std::u16string line;
    std::u16string column;       // empty: none
    std::size_t cutPosition = 0; // where the text is cut when the whole text names nothing
};

// Reads the suffix (dropping a final full stop) and cuts the text where the
// rules cut it at once; nullopt when there is none.
std::optional<LineSuffix> TakeLineSuffix(std::u16string &text);

// The item from the start of its scheme (the run of letters, digits, "+",
// "-" and "." before the first colon, from its first letter); the number of
// units dropped in front.
std::size_t DropBeforeScheme(std::u16string &text);

// A closing parenthesis that no opening one matches goes (a link in parentheses).
void DropUnmatchedClosingParenthesis(std::u16string &text);

// The regular expression that finds an element named or identified by the
// fragment: attribute "name" or "id", every metacharacter of the fragment escaped.
std::u16string AnchorExpression(std::u16string_view attribute, std::u16string_view fragment);

} // namespace Korvelin::Commands
