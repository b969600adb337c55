// The flag bits passed with every document search.
#pragma once

namespace Tessera::Internal {

// Literal search: the match must start and end at word boundaries.
inline constexpr int SEARCH_WHOLE_WORD = 0x2;
// Literal search compares bytes exactly; regular expressions are case-sensitive.
inline constexpr int SEARCH_MATCH_CASE = 0x4;
// Literal search: the match must start at a word start.
inline constexpr int SEARCH_WORD_START = 0x10;
// The text is a regular expression.
inline constexpr int SEARCH_REGEX = 0x20;
// Built-in engine: '(' and ')' form groups and '\(' '\)' are literal.
inline constexpr int SEARCH_BARE_GROUPS = 0x40;
// With SEARCH_REGEX: use Boost.Regex instead of the built-in engine.
inline constexpr int SEARCH_FULL_REGEX = 0x80;
// Boost.Regex forward searches: '.' also matches line-end characters.
inline constexpr int SEARCH_DOT_ALL = 0x100;

} // namespace Tessera::Internal
