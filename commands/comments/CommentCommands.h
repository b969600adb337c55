// Toggle Line Comment, Toggle Block Comment and Insert Script Shebang Line,
// with the comment syntax of the current scheme.
#pragma once

#include "commands/scheme/SchemeFacts.h"
#include "commands/shell/CommandShell.h"

#include <string_view>

namespace Korvelin::Commands {

// fallback: called from the other command, which is then not called back
// (and a block comment then covers whole lines).
void ToggleLineComment(CommandShell &shell, const SchemeFacts &scheme, bool fallback = false);
void ToggleBlockComment(CommandShell &shell, const SchemeFacts &scheme, bool fallback = false);

// Comments the selected lines at their smallest indentation with the marker,
// or uncomments them when the first line holds it (compared without case).
// A marker ending in a blank always writes it; otherwise blankAfter asks for one.
void ToggleLineCommentMarker(CommandShell &shell, const SchemeFacts &scheme, std::string_view marker, bool blankAfter);

// Encloses the selection in the pair, each on a line of its own.
void EncloseSelectionOnOwnLines(CommandShell &shell, std::string_view opening, std::string_view closing);

void InsertShebangLine(ComponentCaller &view, const SchemeFacts &scheme);

} // namespace Korvelin::Commands
