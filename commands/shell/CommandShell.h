// What a command works with: the edit view it drives through the component's
// messages and the shell services it asks for messages, tips, the clipboard
// and settings.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/shell/CallTips.h"
#include "commands/shell/ClipboardAccess.h"
#include "commands/shell/SettingReader.h"
#include "commands/shell/ShellMessages.h"

namespace Korvelin::Commands {

struct CommandShell {
    ComponentCaller &view;
    ShellMessages &messages;
    CallTips &callTips;
    ClipboardAccess &clipboard;
    SettingReader &settings;
};

} // namespace Korvelin::Commands
