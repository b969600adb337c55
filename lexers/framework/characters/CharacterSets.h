// Membership tests of a character in small fixed sets, for colourisers that
// test one character against a handful of punctuation bytes.
#pragma once

#include <array>
#include <cstddef>

namespace Tessera::Internal {

// Whether the character is one of the bytes of the NUL-terminated set (the
// NUL itself is never a member).
constexpr bool IsCharOneOf(int ch, const char *set) noexcept {
    for (; *set; set++) {
        if (ch == static_cast<unsigned char>(*set))
            return true;
    }
    return false;
}

// The bytes a test accepts, as a table built at compile time: for the tests
// a per-byte loop makes, where one load is cheaper than walking a set.
template <typename Test>
consteval std::array<bool, 256> ByteTableOf(Test test) {
    std::array<bool, 256> table{};
    for (int ch = 0; ch < 256; ch++)
        table[static_cast<std::size_t>(ch)] = test(ch);
    return table;
}

// The same for a test that gives each byte a set of flag bits.
template <typename Flags>
consteval std::array<unsigned char, 256> ByteFlagsOf(Flags flags) {
    std::array<unsigned char, 256> table{};
    for (int ch = 0; ch < 256; ch++)
        table[static_cast<std::size_t>(ch)] = static_cast<unsigned char>(flags(ch));
    return table;
}

constexpr bool IsLineEndChar(int ch) noexcept {
    return ch == '\r' || ch == '\n';
}

} // namespace Tessera::Internal
