// The one way a rewriting command puts its result back: the range is
// replaced and the new text selected, keeping the direction of the old
// selection.
#pragma once

#include "commands/ComponentCaller.h"
#include "editor/messages/EditorMessages.h"

#include <cstdint>
#include <string_view>

namespace Korvelin::Commands {

// Replaces bytes [start, end) with text and selects it; the caret goes to the
// start of the new text when it was before the anchor, else to its end. A
// replacement the component refuses leaves the selection as it was. Opens no
// undo group: a command making several changes wraps them in one.
void ReplaceRangeAndSelect(ComponentCaller &view, std::intptr_t start, std::intptr_t end, std::string_view text);

// The same with the new text written by rewrite where the document keeps it
// (see ECM_REWRITE_TARGET; capacity: the most bytes it may write); nothing
// changes, the selection included, when the rewrite answers -1.
void RewriteRangeAndSelect(ComponentCaller &view, std::intptr_t start, std::intptr_t end, std::intptr_t capacity,
                           const Tessera::TargetRewriteRecord &rewrite);

// The same over the main selection.
void ReplaceSelectionAndSelect(ComponentCaller &view, std::string_view text);

} // namespace Korvelin::Commands
