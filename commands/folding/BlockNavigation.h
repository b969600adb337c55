// Moving between fold blocks: to the start or end of the current block, to
// the previous or next block, to the previous or next sibling; and the
// Alt+arrow keys that move between visible headers and fold or unfold them.
#pragma once

#include "commands/ComponentCaller.h"

namespace Korvelin::Commands {

enum class BlockMove {
    Start,
    End,
    Previous,
    Next,
    PreviousSibling,
    NextSibling,
};

// Moves the caret to the target line of the move, keeping its display column;
// nothing when there is no target.
void GotoBlock(ComponentCaller &view, BlockMove move);

// An Alt+arrow key of the component (its key code and modifiers): Up and Down
// go to the start of the previous or next visible header; Left collapses and
// Right expands the header at the caret (with Ctrl its inner headers too,
// with Shift its siblings).
void HandleFoldNavigationKey(ComponentCaller &view, int key, int modifiers);

} // namespace Korvelin::Commands
