// Copy Add (the selection appended to the clipboard's text) and the
// selection's excerpt that the window title can show.
#pragma once

#include "commands/shell/CommandShell.h"

#include <string>

namespace Korvelin::Commands {

// An ordinary copy while the clipboard holds no text; otherwise the
// selection (or the whole document) goes after the clipboard's text with an
// empty line between.
void AppendSelectionToClipboard(CommandShell &shell);

// The excerpt of the selection's start with its whitespace collapsed, at most
// 127 units; empty for an empty or rectangular selection.
std::u16string BuildTextExcerpt(ComponentCaller &view);

} // namespace Korvelin::Commands
