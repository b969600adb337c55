// Stateless conversions between UTF-8 bytes and UTF-16 units, and the
// validation and repair of UTF-8. The document keeps UTF-8 bytes; the window
// system and the regular-expression engines work in UTF-16 (char16_t here, as
// wchar_t is 32 bits outside Windows). WideStringFromUtf8 and
// Utf8StringFromWide are the one pair every layer converts whole texts with;
// the buffer forms below are their cores. Only the functions returning strings
// allocate.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Tessera::Internal {

inline constexpr char16_t ReplacementCharacter = 0xFFFD;
inline constexpr std::size_t Utf8MaxBytesPerCharacter = 4;

// UTF-8 byte length of the units, stopping at a NUL unit. A lead surrogate
// followed by a trail surrogate counts 4; any other surrogate counts 3 (it is
// written as U+FFFD).
std::size_t Utf8LengthOfUtf16(std::u16string_view units) noexcept;

// Number of bytes at the start of the text that hold the first unitCount
// UTF-16 units (a 4-byte lead counts 2 units). Stops at the end of the text.
std::size_t Utf8BytesForUtf16Units(std::string_view text, std::size_t unitCount) noexcept;

// Writes the UTF-8 form of the units to output, stopping at a NUL unit. A
// lead surrogate followed by a trail surrogate becomes one 4-byte sequence;
// any other surrogate becomes U+FFFD (3 bytes) and the unit after it is
// converted on its own. A character that would not fit in the output ends the
// conversion. A NUL is appended only when there is room for it. Returns the
// number of bytes written (without the NUL).
std::size_t EncodeUtf16AsUtf8(std::u16string_view units, char *output, std::size_t outputSize) noexcept;

// The UTF-8 form of all the units, NUL units included, by the rule of
// EncodeUtf16AsUtf8: an unpaired surrogate becomes U+FFFD.
std::string Utf8StringFromWide(std::u16string_view units);

// True when every surrogate unit belongs to a lead-trail pair.
bool IsWellFormedUtf16(std::u16string_view units) noexcept;

// Writes the 1-4 byte UTF-8 form of the code point and a NUL after it to
// output, which must hold Utf8MaxBytesPerCharacter + 1 bytes. Returns the
// byte length (without the NUL).
std::size_t EncodeCodePointUtf8(char32_t codePoint, char *output) noexcept;

// The code point of the sequence of the given length (1 to 4) at s, taken
// from the payload bits alone: the trail bytes are not checked.
constexpr char32_t DecodeUtf8Unchecked(const unsigned char *s, unsigned length) noexcept {
    switch (length) {
    case 2:
        return ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
    case 3:
        return ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
    case 4:
        return ((s[0] & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
    default:
        return s[0];
    }
}

// UTF-16 unit count of the text by lead lengths (2 for a 4-byte lead); a
// sequence cut by the end of the text counts 1.
std::size_t Utf16LengthOfUtf8(std::string_view text) noexcept;

// Decodes the text by lead lengths without checking trail bytes, writing at
// most outputUnits units; returns the units written. A byte that starts no
// sequence becomes the unit of the same value; a sequence cut by the end of
// the text becomes its lead byte and ends the decoding. A character that does
// not fit ends the decoding.
std::size_t DecodeUtf8ToUtf16(std::string_view text, char16_t *output, std::size_t outputUnits) noexcept;

// Number of sequences in the text counted by lead lengths.
std::size_t CodePointCountOfUtf8(std::string_view text) noexcept;

// As DecodeUtf8ToUtf16 but one code point per sequence.
std::size_t DecodeUtf8ToCodePoints(std::string_view text, char32_t *output, std::size_t outputCount) noexcept;

// A new UTF-16 string of the decoded text (as DecodeUtf8ToUtf16, so
// well-formed UTF-8 converts exactly; callers that must refuse ill-formed
// text check it first).
std::u16string WideStringFromUtf8(std::string_view text);

// Codes of ClassifyUtf8Sequence: the low 3 bits give the length and bit 3
// marks a sequence that is not acceptable.
inline constexpr int Utf8ClassLengthMask = 0x7;
inline constexpr int Utf8ClassInvalidFlag = 0x8;
inline constexpr int Utf8ClassInvalid = Utf8ClassInvalidFlag | 1;       // 9
inline constexpr int Utf8ClassNonCharacter3 = Utf8ClassInvalidFlag | 3; // 11
inline constexpr int Utf8ClassNonCharacter4 = Utf8ClassInvalidFlag | 4; // 12

// Classifies the sequence starting at text[0] with the bytes of text
// available: 2, 3 or 4 for a valid sequence of that length, 9 for an invalid
// one, 11 for a 3-byte non-character (U+FDD0-U+FDEF, U+FFFE, U+FFFF), 12 for
// a 4-byte one whose low 16 bits are 0xFFFE or 0xFFFF. An empty text gives 9.
int ClassifyUtf8Sequence(std::string_view text) noexcept;

// True when every byte of 0x80 or more starts an acceptable sequence
// (non-characters make the text ill-formed).
bool IsWellFormedUtf8(std::string_view text) noexcept;

// A copy of the text in which each byte that does not start an acceptable
// sequence becomes U+FFFD (EF BF BD); the scan then resumes at the next byte.
std::string ReplaceInvalidUtf8(std::string_view text);

} // namespace Tessera::Internal
