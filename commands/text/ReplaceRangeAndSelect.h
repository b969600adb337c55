// The one way a rewriting command puts its result back: the range is
// replaced and the new text selected, keeping the direction of the old
// selection.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstdint>
#include <string_view>

namespace Korvelin::Commands {

// Replaces bytes [start, end) with text and selects it; the caret goes to the
// start of the new text when it was before the anchor, else to its end. Opens
// no undo group: a command making several changes wraps them in one.
void ReplaceRangeAndSelect(ComponentCaller &view, std::intptr_t start, std::intptr_t end, std::string_view text);

// The same over the main selection.
void ReplaceSelectionAndSelect(ComponentCaller &view, std::string_view text);

} // namespace Korvelin::Commands
