// The program's own writes of text to the clipboard: the paste board is told
// first, so that it does not collect what the program itself put there.
#pragma once

#include <string_view>

namespace Korvelin::App {

// Puts the text on the clipboard with the main window as its owner; false
// when the clipboard cannot be opened or the text not placed.
bool SetClipboardText(std::u16string_view text);

} // namespace Korvelin::App
