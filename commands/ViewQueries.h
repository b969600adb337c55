// The questions about lines and positions that the commands ask the edit
// view most, and the one conversion of a signed position or line into a
// message's unsigned wParam.
#pragma once

#include "commands/ComponentCaller.h"
#include "editor/messages/EditorMessages.h"

#include <cstdint>

namespace Korvelin::Commands {

constexpr std::uintptr_t MessageArgument(std::intptr_t value) noexcept {
    return static_cast<std::uintptr_t>(value);
}

inline std::intptr_t LineOfPosition(ComponentCaller &view, std::intptr_t position) {
    return view.Call(Tessera::ECM_LINE_FROM_POSITION, MessageArgument(position));
}

// The start of a line; the document's length for the line after the last.
inline std::intptr_t LineStart(ComponentCaller &view, std::intptr_t line) {
    return view.Call(Tessera::ECM_POSITION_FROM_LINE, MessageArgument(line));
}

inline std::intptr_t CaretLine(ComponentCaller &view) {
    return LineOfPosition(view, view.Call(Tessera::ECM_GET_CURRENT_POS));
}

} // namespace Korvelin::Commands
