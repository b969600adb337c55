// A line's fold-level word as the component reports it: its level (the low 12
// bits, from the base 0x400) and whether it heads a fold block.
#pragma once

#include "commands/ComponentCaller.h"
#include "document/lexing/FoldLevel.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>
#include <cstdint>

namespace Korvelin::Commands {

inline int FoldLevelWord(ComponentCaller &view, std::intptr_t line) {
    return Tessera::Ecm::GetFoldLevel(view, line);
}

// The level number of a line, without flags.
inline int FoldLevelOf(ComponentCaller &view, std::intptr_t line) {
    return Tessera::Internal::FoldLevelNumber(FoldLevelWord(view, line));
}

inline bool IsFoldHeader(ComponentCaller &view, std::intptr_t line) {
    return (FoldLevelWord(view, line) & Tessera::Internal::FoldLevelHeaderFlag) != 0;
}

// The header whose block holds the line; -1 for none.
inline std::intptr_t FoldParentOf(ComponentCaller &view, std::intptr_t line) {
    return Tessera::Ecm::GetFoldParent(view, line);
}

// The last line of the block a header heads (at least the header itself);
// level -1 takes the header's own level.
inline std::intptr_t LastLineOfBlock(ComponentCaller &view, std::intptr_t header, int level = -1) {
    return std::max(header, Tessera::Ecm::GetLastChild(view, header, level));
}

} // namespace Korvelin::Commands
