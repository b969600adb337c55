// Character tests that several lexers share (argument: a character value).
#pragma once

namespace Tessera::Internal {

constexpr bool IsAsciiIdentifierChar(int ch) noexcept {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}

constexpr bool IsWordOrDotChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch == '.';
}

constexpr bool IsIdentifierOrHighChar(int ch) noexcept {
    return IsAsciiIdentifierChar(ch) || ch > 0x7F;
}

// Space, tab and the other white bytes 9-13.
constexpr bool IsWhiteByte(int ch) noexcept {
    return ch == ' ' || (ch >= 9 && ch <= 13);
}

constexpr int LowerAscii(int ch) noexcept {
    return (ch >= 'A' && ch <= 'Z') ? ch + ('a' - 'A') : ch;
}

} // namespace Tessera::Internal
