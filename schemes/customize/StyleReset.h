// What Reset gives a value of the Customize Schemes dialog in the theme in
// force, and Reset All.
#pragma once

#include <cstddef>
#include <string>

#include "schemes/SchemeEngine.h"

namespace Korvelin::Schemes {

// The value a style returns to: the built-in default in the light theme; in
// the dark theme the first of the dark ini file's value, the built-in dark
// text's value and the built-in default. entry is the style's index.
std::u16string StyleResetValue(SchemeEngine &engine, const SchemeRecord &scheme, std::size_t entry);

// Every scheme back to the values of the theme in force: in the dark theme
// the dark set as stored (file, else built-in dark text), in the light theme
// the built-in defaults; extensions and custom colours alike. Everything is
// marked for saving.
void ResetAllCustomizedSchemes(SchemeEngine &engine);

} // namespace Korvelin::Schemes
