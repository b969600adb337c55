// Keyword lists of the "json" and "css" lexers as their schemes fill them
// (list index, words), for benchmarks and for comparing with other
// highlighters.
#pragma once

#include "LexKeywordsPython.h"

namespace Korvelin::Bench {

inline constexpr LexKeywordList JsonKeywordLists[] = {
    {0, "false null true Infinity NaN"},
};

} // namespace Korvelin::Bench
