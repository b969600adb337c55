// The character before a chain of names joined by dots (a name, then names
// after dots, on any lines), which the brace colourisers read to type a name
// of the chain: '<' before type arguments, '(' before a cast, ':' before a
// type. A line state keeps it as a small code, so that a restart at the next
// line carries the chain on as a whole pass does. Any other character comes
// back as 0, which those colourisers take alike.
#pragma once

#include "lexers/framework/LineStateField.h"

namespace Tessera::Internal {

// The bits of a line-state field that keeps any of the three characters;
// a colouriser that reads only '<' keeps it in one bit (code 1).
inline constexpr int NameChainStartBits = 2;

constexpr int NameChainStartCode(int character) noexcept {
    return character == '<' ? 1 : character == '(' ? 2 : character == ':' ? 3 : 0;
}

constexpr int NameChainStartCharacter(int code) noexcept {
    return code == 1 ? '<' : code == 2 ? '(' : code == 3 ? ':' : 0;
}

// The chain start in place in a line state; a one-bit field keeps '<' only.
constexpr int PackNameChainStart(LineStateField field, int character) noexcept {
    const int code = NameChainStartCode(character);
    return code <= field.Largest() ? field.Pack(code) : 0;
}

constexpr int ReadNameChainStart(LineStateField field, int state) noexcept {
    return NameChainStartCharacter(field.Read(state));
}

} // namespace Tessera::Internal
