// The font families the machine has, and the built-in code and text fonts that
// "$(Code)", "$(Text)" and uninstalled names in the styles stand for.
#pragma once

#include "schemes/styles/StyleString.h"

#include <string_view>

namespace Korvelin::App {

// Whether a font family of that face name (at most 31 characters) is installed.
bool FontFamilyExists(std::u16string_view face);

// Sets the built-in code font (the first installed monospaced choice), the
// built-in text font (the message font's face) and the installed-family test.
void ChooseBuiltinFonts(Schemes::StyleFonts &fonts);

} // namespace Korvelin::App
