// Call tips with a text from the string table, shown by the shell in its
// message-tip colours below (or above) a document position.
#pragma once

#include "commands/shell/ShellMessages.h"

#include <cstdint>
#include <string_view>

namespace Korvelin::Commands {

// A tip's `where`: the document position times four, the placement in the two
// low bits (none: below the position).
constexpr std::intptr_t TipBelow(std::intptr_t position) noexcept {
    return position * 4;
}

// A tip's `where` for a notice about the whole document: in the bottom-right
// corner of the view, wherever the text is scrolled.
inline constexpr std::intptr_t TipInBottomRightCorner = 2;

class CallTips {
public:
    virtual ~CallTips() = default;
    // where: see TipBelow.
    virtual void ShowMessageTip(std::intptr_t where, unsigned id, MessageArguments arguments = {}) = 0;
    // A text of the command's own, in the document's code page.
    virtual void ShowTextTip(std::intptr_t where, std::string_view text) = 0;
};

} // namespace Korvelin::Commands
