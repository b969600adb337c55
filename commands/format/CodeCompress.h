// Code compress: the white space and comments of a CSS, JavaScript or JSON
// text removed, keeping one space where two tokens would otherwise merge.
#pragma once

#include "commands/format/CodeFormatLanguage.h"
#include "commands/format/StyledRange.h"

#include <string>

namespace Korvelin::Commands {

// The compressed text of the styled range.
std::string CompressStyledCode(const CodeFormatLanguage &language, const StyledRange &range);

} // namespace Korvelin::Commands
