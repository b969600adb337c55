// The marks a brace language's colouriser leaves in a line's state for its
// folder (FoldBraces): the kind of line, which runs of comment and import
// lines fold by, and a continued line.
#pragma once

namespace Tessera::Internal {

// Line-state bits the brace folders read (written by the colourisers).
inline constexpr int BraceLineComment = 0x1;    // first visible token is a line comment
inline constexpr int BraceLineImport = 0x2;     // an import line
inline constexpr int BraceLineContinued = 0x10; // ends with a backslash continuation (js)

} // namespace Tessera::Internal
