// The line editors that remove characters: the first or last character of
// each selected line, blanks at the line ends, and blank lines.
#pragma once

#include "commands/shell/CommandShell.h"

namespace Korvelin::Commands {

// A rectangular selection is refused with the message.
void StripFirstCharacter(CommandShell &shell);
void StripLastCharacter(CommandShell &shell);

// In the selection when there is one (and, for trailing blanks, the whole
// document was not asked), else on every line of the document.
void StripTrailingBlanks(CommandShell &shell, bool wholeDocument);
// On every line of the document, in one undo step (a save's clean-up asks no questions).
void StripTrailingBlanksOfDocument(ComponentCaller &view);
void StripLeadingBlanks(CommandShell &shell);

// merge: a run of blank lines keeps its first line; otherwise runs go entirely.
void RemoveBlankLines(ComponentCaller &view, bool merge);

} // namespace Korvelin::Commands
