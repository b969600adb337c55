// The line starts and character counts of a text found the obvious way, one
// byte at a time, as the model that text-storage tests and the storage fuzz
// target compare the storage's own line and character indexes against.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/basics/Positions.h"
#include "document/text/UnicodeText.h"

namespace Tessera::Internal::Testing {

// Start of every line, then the text length. CR, LF and CR LF always end a
// line; with unicode also NEL (C2 85), LS (E2 80 A8) and PS (E2 80 A9).
inline std::vector<Position> ModelLineStarts(const std::string &text, bool unicode) {
    std::vector<Position> starts{0};
    const auto n = static_cast<Position>(text.size());
    auto at = [&](Position i) -> unsigned char {
        return (i >= 0 && i < n) ? static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) : 0;
    };
    for (Position i = 0; i < n; i++) {
        const unsigned char b = at(i);
        if (b == '\r') {
            if (at(i + 1) != '\n')
                starts.push_back(i + 1);
        } else if (b == '\n') {
            starts.push_back(i + 1);
        } else if (unicode) {
            if ((b == 0x85 && at(i - 1) == 0xC2) ||
                ((b == 0xA8 || b == 0xA9) && at(i - 1) == 0x80 && at(i - 2) == 0xE2))
                starts.push_back(i + 1);
        }
    }
    starts.push_back(n);
    return starts;
}

// Characters of a byte run: {code points, UTF-16 units}. Each invalid byte
// counts as one character.
inline std::pair<Position, Position> ModelCharacters(std::string_view bytes) {
    Position codePoints = 0;
    Position units = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t length = 1;
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            length = static_cast<std::size_t>(ClassifyUtf8Sequence(bytes.substr(i)) & 7);
        codePoints++;
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return {codePoints, units};
}

} // namespace Tessera::Internal::Testing
