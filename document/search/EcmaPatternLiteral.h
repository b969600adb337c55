// What a full regular-expression pattern tells a search before it runs: a
// literal that every match holds, when every match also lies within one line.
#pragma once

#include "document/basics/Positions.h"
#include "document/search/LiteralSequence.h"

namespace Tessera::Internal {

// For an ECMAScript pattern (pattern bytes, length): a run of ASCII bytes
// that every match holds, provided no part of the pattern can match a line
// end, so that every match lies within one line. Empty when the pattern
// does not show both plainly: alternation outside groups, lookaround and
// other "(?" constructs, negated sets, classes that hold line ends (\s, \W,
// \D, \S), numeric and control escapes, anchors of the whole text, bytes
// outside printable ASCII, and '.' with dotAll all give an empty sequence.
// Letters take both cases with ignoreCase, except i, k and s, whose folds
// include characters outside ASCII.
LiteralSequence SingleLineRequiredLiteral(const char *pattern, Position length, bool ignoreCase, bool dotAll);

} // namespace Tessera::Internal
