// The classes of characters the word-wrapping search breaks between, and the
// table of which class pairs allow a break.
#pragma once

#include <array>
#include <cstdint>

namespace Tessera::Internal {

enum WrapBreakClass : int {
    breakWord = 0,        // ASCII letters, digits and quotes
    breakOpening = 1,     // ASCII opening punctuation
    breakClosing = 2,     // ASCII control bytes, space, closing and other punctuation
    breakSpace = 3,       // non-ASCII whitespace
    breakLineEnd = 4,     // non-ASCII line end
    breakPunctuation = 5, // non-ASCII punctuation
    breakWordOther = 6,   // non-ASCII word characters
    breakCjk = 7,         // kana, hangul, ideographs and the like
};

// Non-ASCII characters take the document's character class plus this.
inline constexpr int breakClassOfDocumentClass = 3;

constexpr std::array<std::uint8_t, 128> MakeAsciiBreakClassTable() noexcept {
    std::array<std::uint8_t, 128> table{};
    for (int c = 0; c < 128; c++) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alnum || c == '"' || c == '\'' || c == '_' || c == '`')
            table[c] = breakWord;
        else if (c == '#' || c == '$' || c == '(' || c == '+' || c == '<' || c == '@' || c == '[' || c == '\\' ||
                 c == '{' || c == '~')
            table[c] = breakOpening;
        else
            table[c] = breakClosing;
    }
    return table;
}

inline constexpr std::array<std::uint8_t, 128> AsciiBreakClassTable = MakeAsciiBreakClassTable();

// Bit B of entry A: a break between a character of class B and a following
// character of class A is allowed.
inline constexpr std::array<std::uint8_t, 8> WrapPairTable = {0xBC, 0xFD, 0x00, 0x00, 0x00, 0xDD, 0xBC, 0xFD};

} // namespace Tessera::Internal
