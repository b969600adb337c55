// Packs a stack of nested lexer states (0 or 11..17) into line-state bits and
// back: bits 0-2 the number of entries kept (at most the innermost four), then
// 3 bits per entry from the outermost kept one to the innermost.
#pragma once

#include <vector>

namespace Tessera::Internal {

int PackStateStack(const std::vector<int> &stack) noexcept;
// Appends the unpacked entries to the stack, outermost first.
void UnpackStateStack(int bits, std::vector<int> &stack);

} // namespace Tessera::Internal
