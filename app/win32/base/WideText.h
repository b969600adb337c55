// The program's Windows code holds texts as wchar_t, the neutral core as
// char16_t; on Windows both are UTF-16 units and pass over unchanged.
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::App {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows texts are UTF-16");

inline std::wstring ToWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

inline std::u16string ToU16(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

} // namespace Korvelin::App
