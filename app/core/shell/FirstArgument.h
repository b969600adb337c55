// Splitting a typed command line into the program (or document) to start and
// the arguments that follow it.
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::App {

// The first argument of the line and, when asked, the rest, both without
// surrounding blanks. A quoted first argument loses its quotes; a switch
// ("-x" or "/x") whose value is quoted ("/x=\"a b\"") runs to the value's
// closing quote, which is dropped. False for a line of blanks only.
bool SplitFirstArgument(std::u16string_view line, std::u16string &first, std::u16string *rest);

} // namespace Korvelin::App
