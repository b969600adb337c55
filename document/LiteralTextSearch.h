// Literal (non-regular-expression) search of a text between two positions of
// a document: exact or case-folded, with the word conditions.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

class TextDocument;

// Searches forwards when end >= start, else backwards, for the text (length
// bytes in). Returns the match position and sets length to the bytes of the
// document matched (a case-folded match may differ in length from the
// text), or -1. A match never extends beyond the later of the two bounds.
// Without SEARCH_MATCH_CASE the text and the document are folded with the
// document's case converter (ASCII letters only while it has none). An empty
// text is found at start.
Position FindLiteralText(TextDocument &document, Position start, Position end, const char *text, int flags,
                         Position &length);

} // namespace Tessera::Internal
