// Move Up and Move Down: the caret's line, or the selected lines, trade
// places with the line above or below, the selection moving with them.
#pragma once

#include "commands/ComponentCaller.h"

namespace Korvelin::Commands {

void MoveLinesUp(ComponentCaller &view);
void MoveLinesDown(ComponentCaller &view);

} // namespace Korvelin::Commands
