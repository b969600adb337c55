// The default character class of every Unicode code point. Classes decide
// where words begin and end: two adjacent characters belong to one word only
// when their classes are equal and above punctuation.
#pragma once

#include <array>
#include <cstddef>

namespace Tessera::Internal {

using CharacterClass = unsigned char;

inline constexpr CharacterClass CharacterClassSpace = 0;       // also controls, format, unassigned
inline constexpr CharacterClass CharacterClassLineEnd = 1;     // LF, CR, U+2028, U+2029
inline constexpr CharacterClass CharacterClassPunctuation = 2; // punctuation and symbols
inline constexpr CharacterClass CharacterClassWord = 3;        // letters, marks, numbers, '_'
inline constexpr CharacterClass CharacterClassIdeographic = 4; // CJK, kana and Hangul word characters

inline constexpr char32_t SupplementaryClassLast = 0xE01EF;

// One class per BMP code point, filled by BuildDefaultCharacterClasses from a
// compact run list and read-only afterwards.
extern const std::array<CharacterClass, 0x10000> &DefaultCodePointClasses;

// Expands the default classes and the grapheme categories from their compact
// forms. The host calls it once before the first document exists; later
// calls (from any thread) do nothing.
void BuildDefaultCharacterClasses();

// True once BuildDefaultCharacterClasses has finished.
bool DefaultCharacterClassesBuilt() noexcept;

// The class of a code point above the BMP (U+10000..U+E01EF from the
// four-stage tables; 0 above).
CharacterClass SupplementaryCharacterClassOf(char32_t codePoint) noexcept;

// The default class of any code point; 0 for values outside Unicode's range
// of classified characters.
inline CharacterClass DefaultCharacterClassOf(char32_t codePoint) noexcept {
    if (codePoint < 0x10000)
        return DefaultCodePointClasses[codePoint];
    return SupplementaryCharacterClassOf(codePoint);
}

} // namespace Tessera::Internal
