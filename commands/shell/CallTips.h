// Call tips with a text from the string table, shown by the shell in its
// message-tip colours below (or above) a document position.
#pragma once

#include "commands/shell/ShellMessages.h"

#include <cstdint>

namespace Korvelin::Commands {

class CallTips {
public:
    virtual ~CallTips() = default;
    // where: the document position times four plus the placement flags.
    virtual void ShowMessageTip(std::intptr_t where, unsigned id, MessageArguments arguments = {}) = 0;
};

} // namespace Korvelin::Commands
