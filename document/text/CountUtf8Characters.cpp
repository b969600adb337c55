/*
 * Walks a byte run one UTF-8 sequence at a time and tallies characters by UTF-16 width, with ASCII
 * skipping the classifier.
 */
#include "document/text/CountUtf8Characters.h"

#include <string_view>

#include "document/text/UnicodeText.h"

namespace Tessera::Internal {

Utf8CharacterCount CountUtf8Characters(Position length, const unsigned char *bytes) {
    Utf8CharacterCount count;
    Position i = 0;
    while (i < length) {
        if (bytes[i] < 0x80) {
            count.narrow++;
            i++;
            continue;
        }
        // Ends at the run's end, so a sequence cut off there is judged by the bytes present.
        const std::string_view rest(reinterpret_cast<const char *>(bytes + i), static_cast<std::size_t>(length - i));
        const int sequenceLength = ClassifyUtf8Sequence(rest) & Utf8ClassLengthMask;
        if (sequenceLength == 4)
            count.wide++;
        else
            count.narrow++;
        i += sequenceLength;
    }
    return count;
}

} // namespace Tessera::Internal
