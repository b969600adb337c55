/*
 * Cuts the trimmed line at one end position, chosen by whether it opens with a quote, a switch
 * character or anything else.
 */
#include "app/core/shell/FirstArgument.h"

#include "common/IniDocument.h"

namespace Korvelin::App {

bool SplitFirstArgument(std::u16string_view line, std::u16string &first, std::u16string *rest) {
    // Copied before the outputs are cleared, so the line may view one of them.
    std::u16string text(TrimBlanks(line));
    first.clear();
    if (rest != nullptr)
        rest->clear();
    if (text.empty())
        return false;
    const auto nextBlank = [&](std::size_t from) { return text.find_first_of(u" \t", from); };
    std::size_t end = std::u16string::npos;
    if (text.front() == u'"') {
        text.front() = u' ';
        end = text.find(u'"', 1);
    } else if (text.front() == u'-' || text.front() == u'/') {
        end = nextBlank(0);
        const std::size_t value = text.find(u"=\"");
        // The =" must come before the first blank, otherwise it belongs to a later argument.
        if (value != std::u16string::npos && value < end)
            end = text.find(u'"', value + 2);
    } else {
        end = nextBlank(0);
    }
    // With no blank or closing quote the whole line is the first argument.
    if (end == std::u16string::npos) {
        first = TrimBlanks(text);
        return true;
    }
    if (rest != nullptr)
        *rest = TrimBlanks(std::u16string_view(text).substr(end + 1));
    first = TrimBlanks(std::u16string_view(text).substr(0, end));
    return true;
}

} // namespace Korvelin::App
