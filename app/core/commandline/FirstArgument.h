// Splitting a typed command line into the program (or document) to start and
// the arguments that follow it.
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::App {

// The first argument of the text, and in rest the text after it, both
// without surrounding blanks (spaces and tabs); both are views into the text.
// A quoted first argument loses its quotes; a switch ("-x" or "/x") whose
// value is quoted ("/x=\"a b\"") runs to the value's closing quote, which is
// dropped. An empty argument and rest for a text of blanks only. Made for
// char16_t and wchar_t texts.
template <typename Char>
std::basic_string_view<Char> SplitFirstArgument(std::basic_string_view<Char> text, std::basic_string_view<Char> &rest);

// The same as copies. False for a line of blanks only.
bool SplitFirstArgument(std::u16string_view line, std::u16string &first, std::u16string *rest);

} // namespace Korvelin::App
