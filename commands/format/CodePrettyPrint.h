// Code pretty-print: a CSS, JavaScript or JSON text laid out again from its
// tokens, one statement, declaration or member a line, indented by nesting.
#pragma once

#include "commands/format/CodeFormatLanguage.h"
#include "commands/format/StyledRange.h"

#include <string>
#include <string_view>

namespace Korvelin::Commands {

struct PrettyLayout {
    std::string_view lineBreak = "\n";  // the document's line end
    std::string_view indentUnit = "\t"; // one level: a tab, or tab-width spaces
};

std::string PrettyPrintStyledCode(const CodeFormatLanguage &language, const StyledRange &range,
                                  const PrettyLayout &layout);

} // namespace Korvelin::Commands
