// A regular-expression search range over a std::string, for the engine's
// tests and its fuzz target: 8-bit text, or UTF-8 where the bytes of a valid
// multi-byte sequence form one character. Byte classes default to: controls
// and space 0, CR LF 1, ASCII punctuation 2, letters, digits, '_' and all
// bytes from 0x80 up 3; a test may change them, and may end the range early
// with rangeEnd.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "document/search/BuiltinRegexEngine.h"

namespace Tessera::Internal::Testing {

class StringRegexAccessor : public RegexCharacterAccessor {
public:
    explicit StringRegexAccessor(std::string text, bool utf8 = false) : text(std::move(text)), utf8(utf8) {
        rangeEnd = Length();
        for (int b = 0; b < 256; b++) {
            int cls = 2;
            if (b == '\r' || b == '\n')
                cls = 1;
            else if (b <= ' ' || b == 0x7F)
                cls = 0;
            else if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' ||
                     b >= 0x80)
                cls = 3;
            classes[static_cast<std::size_t>(b)] = cls;
        }
    }

    Position Length() const { return static_cast<Position>(text.size()); }

    int CharAt(Position position) const override {
        if (position < 0 || position >= rangeEnd)
            return 0;
        return static_cast<unsigned char>(text[static_cast<std::size_t>(position)]);
    }

    Position MovePositionOutsideChar(Position position, int direction) const override {
        if (position <= 0)
            return 0;
        if (position >= Length())
            return Length();
        if (!utf8 || !IsTrail(Byte(position)))
            return position;
        Position start = position;
        while (start > 0 && position - start < 3 && IsTrail(Byte(start)))
            start--;
        const int width = SequenceWidth(Byte(start));
        if (width <= position - start || start + width > Length())
            return position;
        for (Position k = start + 1; k < start + width; k++) {
            if (!IsTrail(Byte(k)))
                return position;
        }
        return direction > 0 ? start + width : start;
    }

    int CharacterClassOf(int byteValue) const override { return classes[static_cast<std::size_t>(byteValue)]; }

    std::string text;
    bool utf8;
    Position rangeEnd;
    std::array<int, 256> classes{};

private:
    int Byte(Position position) const { return static_cast<unsigned char>(text[static_cast<std::size_t>(position)]); }
    static bool IsTrail(int b) { return b >= 0x80 && b < 0xC0; }
    static int SequenceWidth(int lead) {
        if (lead >= 0xC2 && lead <= 0xDF)
            return 2;
        if (lead >= 0xE0 && lead <= 0xEF)
            return 3;
        if (lead >= 0xF0 && lead <= 0xF4)
            return 4;
        return 1;
    }
};

} // namespace Tessera::Internal::Testing
