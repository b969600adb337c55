// Call tips with a text from the string table, shown by the shell in its
// message-tip colours below (or above) a document position.
#pragma once

#include "commands/shell/ShellMessages.h"

#include <cstdint>
#include <string_view>

namespace Korvelin::Commands {

class CallTips {
public:
    virtual ~CallTips() = default;
    // where: the document position times four plus the placement flags.
    virtual void ShowMessageTip(std::intptr_t where, unsigned id, MessageArguments arguments = {}) = 0;
    // A text of the command's own, in the document's code page.
    virtual void ShowTextTip(std::intptr_t where, std::string_view text) = 0;
};

} // namespace Korvelin::Commands
