// The commands that rewrite a range's whitespace as one text: Compress
// Whitespace, Untabify, Tabify, Column Wrap and Join Paragraphs. Each reads
// its range, builds the new text and puts it back as one undo step with the
// new text selected; when nothing changes it writes nothing.
#pragma once

#include "commands/ComponentCaller.h"

namespace Korvelin::Commands {

// The selection, or the whole document when it is empty.
void CompressWhitespace(ComponentCaller &view);

// From the start of the selection's first line to the selection's end.
void UntabifyLines(ComponentCaller &view, int tabWidth, bool indentOnly);
void TabifyLines(ComponentCaller &view, int tabWidth, bool indentOnly);
void WrapLinesAtColumn(ComponentCaller &view, int column);
void JoinParagraphs(ComponentCaller &view);

} // namespace Korvelin::Commands
