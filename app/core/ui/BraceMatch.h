// Find Matching Brace and Select to Matching Brace: the brace at the caret,
// else the one just before it, and its partner.
#pragma once

#include "commands/ComponentCaller.h"

#include <cstdint>

namespace Korvelin::App {

struct BraceSelection {
    std::intptr_t anchor;
    std::intptr_t caret;
};

// The selection that reaches through a brace at `brace` and its partner at
// `match`, keeping what [start, end] already selects: forwards the anchor
// stays before both and the caret goes after the closing brace; backwards the
// anchor stays after the brace and the caret goes to the opening one.
BraceSelection SelectionThroughBrace(std::intptr_t brace, std::intptr_t match, std::intptr_t start,
                                     std::intptr_t end) noexcept;

// The brace byte at the caret or just before it; -1 when neither is one.
std::intptr_t BraceNearCaret(Commands::ComponentCaller &view);

// The caret goes to the partner; nothing without a brace or without a partner.
void GotoMatchingBrace(Commands::ComponentCaller &view);
// The selection grows through the partner; nothing without a brace or without a partner.
void SelectToMatchingBrace(Commands::ComponentCaller &view);

} // namespace Korvelin::App
