// One command-line argument for another program, quoted so that whatever it
// holds (blanks, a trailing backslash, quotation marks) it stays one argument
// and cannot add arguments of its own under the usual splitting rules.
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::App {

// Always in double quotes; a quotation mark inside is escaped with a
// backslash and the backslashes before a quotation mark (also the closing
// one) are doubled.
std::u16string QuotedArgument(std::u16string_view text);

} // namespace Korvelin::App
