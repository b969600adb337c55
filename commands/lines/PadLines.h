// Pad With Spaces: the chosen lines get spaces after their text up to the
// widest of them, so that a later column edit or sort meets no short line.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstdint>
#include <vector>

namespace Korvelin::Commands {

// The spaces one line gets.
struct LinePad {
    std::intptr_t line = 0;
    std::intptr_t spaces = 0;
};

// What padding a rectangular selection would add, asked of the view without
// changing anything: each line the rectangle reaches past its end gets spaces
// up to the widest selection end.
std::vector<LinePad> RectanglePads(ComponentCaller &view, bool skipEmptyLines);

// skipEmptyLines: empty lines stay empty; callerHoldsUndoGroup: the caller
// has opened the undo group the edits belong to. Everything the command
// allocates is had before the first change: a failed allocation ends it
// with the document, the selection and the undo history as they were.
void PadLinesWithSpaces(ComponentCaller &view, bool skipEmptyLines, bool callerHoldsUndoGroup);

} // namespace Korvelin::Commands
