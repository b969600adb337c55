/*
 * Makes a command line from a template: the split comes first, then environment expansion of each
 * part, then substitution. Because the selection goes in last, blanks, quotes or variable
 * references inside it are neither split nor expanded.
 */
#include "app/core/commandline/ActionTemplate.h"

#include "app/core/commandline/FirstArgument.h"

namespace Korvelin::App {

namespace {

std::u16string Substitute(std::u16string_view text, std::u16string_view selection) {
    std::u16string result;
    result.reserve(text.size() + selection.size());
    for (std::size_t at = 0; at < text.size(); at++) {
        // A percent sign at the end or before another character is copied as it stands. "%%s"
        // gives "%s", since both signs are consumed together.
        if (text[at] == u'%' && at + 1 < text.size()) {
            if (text[at + 1] == u's') {
                result += selection;
                at++;
                continue;
            }
            if (text[at + 1] == u'%') {
                result += u'%';
                at++;
                continue;
            }
        }
        result += text[at];
    }
    return result;
}

} // namespace

std::optional<ActionCommandLine> ExpandActionTemplate(std::u16string_view pattern, std::u16string_view encodedSelection,
                                                      const EnvironmentExpander &expandEnvironment) {
    std::u16string program;
    std::u16string parameters;
    if (!SplitFirstArgument(pattern, program, &parameters))
        return std::nullopt;
    ActionCommandLine line{Substitute(expandEnvironment(program), encodedSelection),
                           Substitute(expandEnvironment(parameters), encodedSelection)};
    // Parts of 32764 units together still pass; 32765 are refused.
    if (line.program.size() + line.parameters.size() + 3 > CommandLineLimit)
        return std::nullopt;
    return line;
}

} // namespace Korvelin::App
