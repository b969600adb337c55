// Collapsing, expanding and toggling one fold header or a group of them.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstdint>

namespace Korvelin::Commands {

// What to do with a header; the result of a toggle that changed nothing is Toggle.
enum class FoldAction : int {
    Collapse = 0,
    Expand = 1,
    Toggle = 2,
};

// The header's new state (Collapse or Expand), or Toggle when a toggle changed nothing.
FoldAction SetFoldExpanded(ComponentCaller &view, std::intptr_t line, FoldAction action);

// As SetFoldExpanded for the headers chosen by the modifiers (the component's
// key modifiers): Ctrl adds every header inside the block, Shift acts on the
// header's siblings in the enclosing block. The first header's result becomes
// the action for the following ones, so a toggle makes them all alike.
void SetFoldExpandedInBlock(ComponentCaller &view, std::intptr_t line, int modifiers, FoldAction action);

} // namespace Korvelin::Commands
