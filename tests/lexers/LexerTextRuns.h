// Style runs shown with their text, for lexer tests whose expectations are
// easier to read as "style'text'" than as run lengths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lexers/LexerHarness.h"

namespace Tessera::Internal {

// Runs as "style'text'" separated by spaces; CR, LF and tab are shown escaped
// so that expectations stay on one line.
inline std::string RenderTextRuns(std::string_view text, const std::vector<unsigned char> &styles) {
    return FormatRuns(styles, [text](std::size_t begin, std::size_t end) {
        std::string body = "'";
        for (const char ch : text.substr(begin, end - begin))
            body += ch == '\n' ? "\\n" : ch == '\r' ? "\\r" : ch == '\t' ? "\\t" : std::string(1, ch);
        return body + "'";
    });
}

} // namespace Tessera::Internal
