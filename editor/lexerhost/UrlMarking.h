// Marking web addresses in styled text with indicator 7, after each styling
// pass of a lexer host that has URL marking on.
#pragma once

#include <bitset>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

class TextDocument;

// The indicator that URLs are marked with.
inline constexpr int urlIndicator = 7;

// One bit per style number: text in these styles is never marked.
using StyleSet = std::bitset<256>;

// Clears indicator 7 over [start, start + length) and marks the URLs found
// there. A URL that runs up to the end of the range is left for a later
// pass that covers more text.
void MarkUrlIndicators(TextDocument &document, Position start, Position length, const StyleSet &excluded);

} // namespace Tessera::Internal
