// Membership tests of a character in small fixed sets, for colourisers that
// test one character against a handful of punctuation bytes.
#pragma once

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

constexpr bool IsLineEndChar(int ch) noexcept {
    return ch == '\r' || ch == '\n';
}

} // namespace Tessera::Internal
