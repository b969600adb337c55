// Invert, sentence and title case of UTF-16 text through the system's
// character mappings.
#pragma once

#include "commands/text/conversion/TextMapping.h"

#include <string>
#include <string_view>

namespace Korvelin::Commands {

// Upper case becomes lower and lower upper; empty when no unit changed.
std::u16string InvertCase(TextMapping &mapping, std::u16string_view units);

// Lower case with the first letter or digit of each sentence in upper case;
// empty when the locale mapping fails.
std::u16string SentenceCase(TextMapping &mapping, std::u16string_view units);

// Lower case with each word's first letter in upper case; empty when the
// locale mapping fails.
std::u16string TitleCase(TextMapping &mapping, std::u16string_view units);

} // namespace Korvelin::Commands
