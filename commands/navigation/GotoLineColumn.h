// Line and column addressing: the Go To dialog, block navigation, the command
// line's /g and a hand-over from another instance all land here.
#pragma once

#include "commands/ComponentCaller.h"

namespace Korvelin::Commands {

// How a column counts (the component's column-search modes); a value above 15
// counts display columns with the tab width value >> 4.
namespace ColumnMode {
inline constexpr int DisplayColumns = 0;
inline constexpr int Characters = 1;
inline constexpr int Bytes = 2;
} // namespace ColumnMode

// Goes to `line` and `column`, both from 1, and scrolls there. A negative
// line or one past the last goes to the end of the document; line 0 is line
// 1; column 0 is the line start; a negative column -n is character n. A
// column past the line's end stops at the end.
void GotoLineColumn(ComponentCaller &view, int line, int column, int mode);

} // namespace Korvelin::Commands
