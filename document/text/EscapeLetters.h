// The letters of the backslash escapes shared by the built-in expression
// engine and the search-text transformation, and the value of a hex digit.
#pragma once

namespace Tessera::Internal {

// 0-15 for 0-9, a-f and A-F; -1 otherwise.
constexpr int HexDigitValue(int c) noexcept {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The control character of \a \b \e \f \n \r \t \v; -1 for any other letter.
constexpr int ControlOfEscapeLetter(int letter) noexcept {
    switch (letter) {
    case 'a':
        return 0x07;
    case 'b':
        return 0x08;
    case 'e':
        return 0x1B;
    case 'f':
        return 0x0C;
    case 'n':
        return 0x0A;
    case 'r':
        return 0x0D;
    case 't':
        return 0x09;
    case 'v':
        return 0x0B;
    default:
        return -1;
    }
}

} // namespace Tessera::Internal
