// STAND-IN: character operations of TextDocument that search needs but the
// document does not offer yet (snapping outside a character, the character
// as UTF-16, word boundaries and the word conditions of a literal search).
// Delete this file and call the TextDocument members of the same names once
// the document has them; every call site names the StandIn namespace.
#pragma once

#include <cstdint>

#include "document/Positions.h"

namespace Tessera::Internal {

class TextDocument;

namespace StandIn {

// A character as UTF-16: one or two units and its byte width in the document.
struct Utf16Character {
    int unitCount = 1;
    int byteWidth = 1;
    char16_t units[2] = {0, 0};
};

// A position that is not inside a character: pos itself, or the start (dir
// <= 0) or end (dir > 0) of the character it falls in. With checkCrLf a
// position between CR and LF moves by dir.
Position SnapOutsideCharacter(TextDocument &document, Position pos, int dir, bool checkCrLf);

// The character at pos as UTF-16 units (U+FFFD when it cannot be converted).
void CharacterAsUtf16(TextDocument &document, Position pos, Utf16Character &character);

// Whether a word ends at pos: the class before pos is above 1 and differs
// from the class at pos.
bool EndsWordAt(TextDocument &document, Position pos);

// Whether a word starts at pos: the class at pos is above 1 and differs from
// the class before it.
bool IsWordStartUnchecked(TextDocument &document, Position pos);

// Whether a literal match of length bytes at pos satisfies the whole-word
// (0x2) and word-start (0x10) flags.
bool MatchesWordFlags(TextDocument &document, int flags, Position pos, Position length);

} // namespace StandIn
} // namespace Tessera::Internal
