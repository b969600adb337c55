// ASCII letter and digit tests for lexers whose syntax treats only ASCII
// letters and digits as such (bytes and characters above 127 are classed by
// each lexer on its own).
#pragma once

namespace Tessera::Internal {

constexpr bool IsAsciiLetter(int ch) noexcept {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

constexpr bool IsAsciiDigit(int ch) noexcept {
    return ch >= '0' && ch <= '9';
}

} // namespace Tessera::Internal
