// The match flags of a forward Boost.Regex search over part of a document.
#pragma once

#include <boost/regex.hpp>

#include "document/TextDocument.h"
#include "document/basics/Positions.h"
#include "document/search/SearchFlags.h"

namespace Tessera::Internal {

// The flags for a forward search of [from, to) where to is the range end or a
// line end: '.' stops at line ends unless asked otherwise (match_any is never
// set, so leaving the flag out is clearing both), and a range that starts or
// ends inside a line does not take its ends for line or word ends.
inline boost::regex_constants::match_flag_type BoostForwardMatchFlags(TextDocument &document, Position from,
                                                                      Position to, int flags) {
    auto matchFlags = (flags & SEARCH_DOT_ALL) ? boost::regex_constants::match_default
                                               : boost::regex_constants::match_not_dot_newline;
    if (from != document.StartOfLine(document.LineOfPosition(from)))
        matchFlags |= boost::regex_constants::match_prev_avail;
    if (to != document.EndOfLine(document.LineOfPosition(to))) {
        matchFlags |= boost::regex_constants::match_not_eol;
        if (!document.EndsWordAt(to))
            matchFlags |= boost::regex_constants::match_not_eow;
    }
    return matchFlags;
}

} // namespace Tessera::Internal
