// The text rewrites behind Compress Whitespace, Untabify, Tabify, Column Wrap
// and Join Paragraphs, as functions of the text alone: each returns the new
// text, or nullopt when nothing would change.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

// Bytes; before and after are the characters next to the range (a line feed
// at the document's ends). Runs of blanks become one space; blanks at a line
// start or before a line break go.
std::optional<std::string> CompressWhitespaceText(std::string_view text, char before, char after);
// The same written to out, which has room for text.size() bytes (the result
// is never longer): the number of bytes written, or nullopt when nothing
// would change (out then holds the text as far as it was read).
std::optional<std::size_t> CompressWhitespaceInto(std::string_view text, char before, char after, char *out);

// UTF-16 units, starting at a line start. indentOnly: only tabs and blanks
// before a line's first other character.
std::optional<std::u16string> UntabifyText(std::u16string_view text, int tabWidth, bool indentOnly);
std::optional<std::u16string> TabifyText(std::u16string_view text, int tabWidth, bool indentOnly);

// Runs of blanks become a line end where the next word would reach column;
// existing breaks stay and long words are not broken.
std::optional<std::u16string> WrapTextAtColumn(std::u16string_view text, int column, std::u16string_view lineEnd);

// Bytes; a single line break becomes a space, a run of them one empty line
// between paragraphs. Breaks at the very end stay as they are.
std::optional<std::string> JoinParagraphText(std::string_view text, std::string_view lineEnd);

} // namespace Korvelin::Commands
