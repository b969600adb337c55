// The indentation that the colourisers of indentation-folded languages store
// in bits 16-31 of each line state (see FoldByLineStateIndent).
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/LineStateField.h"

namespace Tessera::Internal {

class TextAccessor;

// The indentation field of such a line state: 15 bits, so that the folder,
// which reads bits 16-31 as a signed number, never sees a negative one.
inline constexpr LineStateField IndentationField{.shift = 16, .bits = 15};

// The columns of the blanks before the first other byte of the line that
// starts at the position: a space counts 1, a tab moves to the next multiple
// of tabColumns (1: a tab counts 1), the other bytes 11-12 count nothing.
// Held within IndentationField.
int LeadingIndentation(const TextAccessor &accessor, Position lineStart, int tabColumns);

} // namespace Tessera::Internal
