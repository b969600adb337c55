// Short names of the search flags that the search tests combine.
#pragma once

#include "document/search/SearchFlags.h"

namespace Tessera::Internal::Testing {

inline constexpr int MatchCase = SEARCH_MATCH_CASE;
inline constexpr int WholeWord = SEARCH_WHOLE_WORD;
inline constexpr int WordStart = SEARCH_WORD_START;
inline constexpr int Regex = SEARCH_REGEX;
inline constexpr int Boost = SEARCH_REGEX | SEARCH_FULL_REGEX;
inline constexpr int BareGroups = SEARCH_BARE_GROUPS;
inline constexpr int DotAll = SEARCH_DOT_ALL;

} // namespace Tessera::Internal::Testing
