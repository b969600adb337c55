// Align Lines: the words of each selected line re-flowed inside the block
// the lines form (from their smallest indentation to their widest text end):
// left, right, centred, justified, or justified but for each paragraph's
// last line.
#pragma once

#include "commands/shell/CommandShell.h"

namespace Korvelin::Commands {

enum class AlignMode {
    Left = 0,
    Right = 1,
    Centre = 2,
    Justify = 3,
    JustifyParagraphs = 4
};

// Lines that reach the width limit: a message, and nothing changes.
void AlignLines(CommandShell &shell, AlignMode mode);

} // namespace Korvelin::Commands
