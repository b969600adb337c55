// A line's fold-level word as the component reports it: its level (the low 12
// bits, from the base 0x400) and whether it heads a fold block.
#pragma once

#include "commands/ComponentCaller.h"
#include "document/lexing/FoldLevel.h"
#include "editor/messages/EditorMessages.h"

#include <algorithm>
#include <cstdint>

namespace Korvelin::Commands {

inline int FoldLevelWord(ComponentCaller &view, std::intptr_t line) {
    return static_cast<int>(view.Call(Tessera::ECM_GET_FOLD_LEVEL, static_cast<std::uintptr_t>(line)));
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
    return view.Call(Tessera::ECM_GET_FOLD_PARENT, static_cast<std::uintptr_t>(line));
}

// The last line of the block a header heads (at least the header itself);
// level -1 takes the header's own level.
inline std::intptr_t LastLineOfBlock(ComponentCaller &view, std::intptr_t header, int level = -1) {
    return std::max(header, view.Call(Tessera::ECM_GET_LAST_CHILD, static_cast<std::uintptr_t>(header), level));
}

} // namespace Korvelin::Commands
