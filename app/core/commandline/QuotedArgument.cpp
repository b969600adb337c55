/*
 * Builds the quoted argument in one pass, holding back each run of backslashes until the character
 * after it shows how many to write.
 */
#include "app/core/commandline/QuotedArgument.h"

namespace Korvelin::App {

std::u16string QuotedArgument(std::u16string_view text) {
    std::u16string quoted = u"\"";
    std::size_t backslashes = 0;
    for (const char16_t ch : text) {
        if (ch == u'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as escapes only before a quotation mark.
        quoted.append(ch == u'"' ? backslashes * 2 + 1 : backslashes, u'\\');
        backslashes = 0;
        quoted += ch;
    }
    quoted.append(backslashes * 2, u'\\');
    quoted += u'"';
    return quoted;
}

} // namespace Korvelin::App
