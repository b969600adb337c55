// What the Go To dialog does with its two texts: a line and column, a
// position in the document (a column alone), or which edit to correct.
#pragma once

#include "commands/ComponentCaller.h"

#include <string_view>

namespace Korvelin::Commands {

enum class GotoOutcome {
    Moved,     // the caret is there; the dialog closes
    FixLine,   // the line edit needs a correction
    FixColumn, // the column edit needs a correction
};

// Line and column are read as decimal numbers at the start of their texts.
// An empty column is column 1. With no line number a column number is a
// position counted from 1 (the caret goes before that byte's character).
GotoOutcome GotoFromTexts(ComponentCaller &view, std::u16string_view lineText, std::u16string_view columnText);

} // namespace Korvelin::Commands
