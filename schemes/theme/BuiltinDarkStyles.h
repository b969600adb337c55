// The built-in dark style set, compiled into the program: one section per
// scheme holding only the values that differ in the dark theme, and the dark
// custom colours.
#pragma once

#include <string_view>

namespace Korvelin::Schemes {

std::u16string_view BuiltinDarkStyleText() noexcept;

} // namespace Korvelin::Schemes
