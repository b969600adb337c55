// A line's fold-level word as the component reports it: its level (the low 12
// bits, from the base 0x400) and whether it heads a fold block.
#pragma once

#include "commands/ComponentCaller.h"
#include "document/lexing/FoldLevel.h"
#include "editor/messages/EditorMessages.h"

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

} // namespace Korvelin::Commands
