// The questions about lines and positions that the commands ask the edit
// view most, and the one conversion of a signed position or line into a
// message's unsigned wParam.
#pragma once

#include "commands/ComponentCaller.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <cstdint>

namespace Korvelin::Commands {

constexpr std::uintptr_t MessageArgument(std::intptr_t value) noexcept {
    return static_cast<std::uintptr_t>(value);
}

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
