// The questions about lines and positions that the commands ask the edit
// view most.
#pragma once

#include "commands/ComponentCaller.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <cstdint>

namespace Korvelin::Commands {

inline std::intptr_t LineOfPosition(ComponentCaller &view, std::intptr_t position) {
    return Tessera::Ecm::LineFromPosition(view, position);
}

// The start of a line; the document's length for the line after the last.
inline std::intptr_t LineStart(ComponentCaller &view, std::intptr_t line) {
    return Tessera::Ecm::PositionFromLine(view, line);
}

inline std::intptr_t CaretLine(ComponentCaller &view) {
    return LineOfPosition(view, Tessera::Ecm::GetCurrentPos(view));
}

} // namespace Korvelin::Commands
