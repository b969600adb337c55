// ASCII texts of UTF-16 as byte strings, the form the expectations are written in.
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::App {

inline std::string Narrow(std::u16string_view wide) {
    return std::string(wide.begin(), wide.end());
}

} // namespace Korvelin::App
