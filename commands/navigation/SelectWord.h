// Select Word: the word at the caret, else the next word, else the text of
// the caret's line after its indentation.
#pragma once

#include "commands/ComponentCaller.h"

namespace Korvelin::Commands {

void SelectWord(ComponentCaller &view);

} // namespace Korvelin::Commands
