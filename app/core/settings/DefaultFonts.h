// The fonts the styles fall back to: a code font among the monospaced faces
// the machine has, and the system's message font for text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Korvelin::App {

// "DejaVu Sans Mono" when installed, else "Cascadia Mono" when installed, else "Consolas".
std::u16string_view ChooseDefaultCodeFont(const std::function<bool(std::u16string_view face)> &isInstalled);

// The message font's face, or "Segoe UI" when the system gave none.
std::u16string ChooseDefaultTextFont(std::u16string_view messageFontFace);

} // namespace Korvelin::App
