/*
 * Copies C strings and rewrites line ends, in both cases treating a NUL byte as the end of the
 * text.
 */
#include "document/text/TextUtilities.h"

#include <cstring>

namespace Tessera::Internal {

std::unique_ptr<char[]> CopyCString(const char *text) {
    if (!text || !*text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    auto copy = std::make_unique<char[]>(length + 1);
    std::memcpy(copy.get(), text, length + 1);
    return copy;
}

std::string ConvertTextLineEnds(std::string_view text, int mode) {
    const std::string_view lineEnd = mode == LineEndModeCrLf ? std::string_view("\r\n")
                                     : mode == LineEndModeCr ? std::string_view("\r")
                                                             : std::string_view("\n");
    std::string result;
    // Only a starting size: in CR LF mode each lone CR or LF grows by one byte.
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i++) {
        const char ch = text[i];
        if (ch == '\0')
            break;
        if (ch == '\r' || ch == '\n') {
            result.append(lineEnd);
            // Skips the LF of a CR LF pair so that it yields one line end: in LF mode, CR LF CR
            // becomes two LFs.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                i++;
        } else {
            result.push_back(ch);
        }
    }
    return result;
}

} // namespace Tessera::Internal
