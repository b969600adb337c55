/*
 * Converts text between UTF-8 and UTF-16 in passes from left to right, and checks or repairs
 * UTF-8. The conversions that return strings measure first and then fill a buffer of that size, so
 * the measuring and writing functions must step through the input by the same rules. UTF-16 input
 * is read through CharacterAtUnit, which replaces unpaired surrogates. UTF-8 decoding relies on
 * the length its lead byte announces; trail bytes are examined in ClassifyUtf8Sequence, on which
 * the check and the repair are built.
 */
#include "document/text/UnicodeText.h"

#include "base/text/Utf16Surrogates.h"
#include "document/text/Utf8LeadByteTable.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace Tessera::Internal {

namespace {

// Encodes a code point of at most 0x1FFFFF into out; returns the length.
std::size_t EncodeUnchecked(char32_t cp, unsigned char *out) noexcept {
    if (cp < 0x80) {
        out[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
    }
    // The top 4 bits go into the lead and 6 into each trail byte: U+20AC becomes E2 82 AC.
    if (cp < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | ((cp >> 18) & 0x7));
    out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}

const unsigned char *Bytes(std::string_view text) noexcept {
    return reinterpret_cast<const unsigned char *>(text.data());
}

// Whole texts are mostly ASCII: these tell whether the next four units or
// eight bytes are, so that runs of them pass without decoding.
bool FourAsciiUnits(const char16_t *units) noexcept {
    std::uint64_t block;
    // Copying through memcpy lets the units start at any address; the caller must have checked
    // that four are available.
    std::memcpy(&block, units, sizeof(block));
    // A unit is ASCII when its upper 9 bits are clear. The mask is the same for each unit, so byte
    // order does not matter.
    return (block & 0xFF80FF80FF80FF80u) == 0;
}

bool EightAsciiBytes(const unsigned char *bytes) noexcept {
    std::uint64_t block;
    std::memcpy(&block, bytes, sizeof(block));
    return (block & 0x8080808080808080u) == 0;
}

// The character starting at units[at] and the units it takes: a lead-trail
// pair is one supplementary character, any other surrogate U+FFFD.
struct UnitsCharacter {
    char32_t codePoint;
    std::size_t units;
};

UnitsCharacter CharacterAtUnit(std::u16string_view units, std::size_t at) noexcept {
    const char32_t unit = units[at];
    if (!IsSurrogate(unit))
        return {unit, 1};
    // The bound is tested before the next unit is read, so a lead at the very end becomes U+FFFD.
    // After an unpaired lead only one unit is used, and the next is judged by itself.
    if (IsLeadSurrogate(unit) && at + 1 < units.size() && IsTrailSurrogate(units[at + 1]))
        return {CombineSurrogates(unit, units[at + 1]), 2};
    return {ReplacementCharacter, 1};
}

// Must agree with EncodeUnchecked: EncodeUnits checks for room with this length, and the encoder
// then writes without any check.
constexpr std::size_t Utf8LengthOfCodePoint(char32_t cp) noexcept {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < FirstSupplementaryCodePoint ? 3 : 4;
}

// The UTF-8 length of all the units, NUL units included.
std::size_t Utf8LengthOfUnits(std::u16string_view units) noexcept {
    std::size_t length = 0;
    for (std::size_t i = 0; i < units.size();) {
        // A NUL unit also passes the ASCII test and counts one byte, so callers that stop at NUL
        // cut the view beforehand.
        if (i + 4 <= units.size() && FourAsciiUnits(units.data() + i)) {
            length += 4;
            i += 4;
            continue;
        }
        const UnitsCharacter character = CharacterAtUnit(units, i);
        length += Utf8LengthOfCodePoint(character.codePoint);
        i += character.units;
    }
    return length;
}

// Writes all the units, NUL units included, stopping before a character that
// does not fit; returns the bytes written.
std::size_t EncodeUnits(std::u16string_view units, char *output, std::size_t outputSize) noexcept {
    std::size_t written = 0;
    for (std::size_t i = 0; i < units.size();) {
        // The shortcut needs four units of input and four bytes of room. With less room the loop
        // below still writes the characters that fit.
        if (i + 4 <= units.size() && written + 4 <= outputSize && FourAsciiUnits(units.data() + i)) {
            for (std::size_t k = 0; k < 4; k++)
                output[written + k] = static_cast<char>(units[i + k]);
            written += 4;
            i += 4;
            continue;
        }
        const UnitsCharacter character = CharacterAtUnit(units, i);
        const std::size_t length = Utf8LengthOfCodePoint(character.codePoint);
        // Stops before the whole character, so the output does not end in part of a sequence.
        if (written + length > outputSize)
            break;
        EncodeUnchecked(character.codePoint, reinterpret_cast<unsigned char *>(output + written));
        written += length;
        i += character.units;
    }
    return written;
}

std::u16string_view BeforeNul(std::u16string_view units) noexcept {
    // Without a NUL, find gives npos and substr then keeps the whole view.
    return units.substr(0, units.find(u'\0'));
}

} // namespace

std::size_t Utf8LengthOfUtf16(std::u16string_view units) noexcept {
    return Utf8LengthOfUnits(BeforeNul(units));
}

std::size_t Utf8BytesForUtf16Units(std::string_view text, std::size_t unitCount) noexcept {
    std::size_t bytes = 0;
    std::size_t units = 0;
    const unsigned char *s = Bytes(text);
    while (units < unitCount && bytes < text.size()) {
        const unsigned length = Utf8SequenceLength(s[bytes]);
        // A 4-byte character is taken whole, so the count can pass unitCount by one: asking for 1
        // unit at such a character gives 4 bytes.
        units += (length == 4) ? 2 : 1;
        bytes += length;
    }
    // A sequence cut by the end of the text still ends there.
    return bytes < text.size() ? bytes : text.size();
}

std::size_t EncodeUtf16AsUtf8(std::u16string_view units, char *output, std::size_t outputSize) noexcept {
    assert(output || outputSize == 0);
    const std::size_t written = EncodeUnits(BeforeNul(units), output, outputSize);
    // Output filled to the last byte gets no NUL, so callers must go by the returned length.
    if (written < outputSize)
        output[written] = '\0';
    return written;
}

std::string Utf8StringFromWide(std::u16string_view units) {
    // NUL units are measured and written alike here, so the string has exactly the size
    // EncodeUnits needs.
    std::string bytes(Utf8LengthOfUnits(units), '\0');
    [[maybe_unused]] const std::size_t written = EncodeUnits(units, bytes.data(), bytes.size());
    assert(written == bytes.size());
    return bytes;
}

bool IsWellFormedUtf16(std::u16string_view units) noexcept {
    for (std::size_t i = 0; i < units.size(); i++) {
        if (!IsSurrogate(units[i]))
            continue;
        if (!IsLeadSurrogate(units[i]) || i + 1 >= units.size() || !IsTrailSurrogate(units[i + 1]))
            return false;
        // Steps over the trail just matched; otherwise the next round would take it for an
        // unpaired surrogate.
        i++;
    }
    return true;
}

std::size_t EncodeCodePointUtf8(char32_t codePoint, char *output) noexcept {
    unsigned char encoded[Utf8MaxBytesPerCharacter];
    // The mask keeps the 21 bits a 4-byte form can hold. A surrogate value is not replaced here:
    // it is written as three bytes.
    const std::size_t length = EncodeUnchecked(codePoint & 0x1FFFFF, encoded);
    for (std::size_t k = 0; k < length; k++)
        output[k] = static_cast<char>(encoded[k]);
    output[length] = '\0';
    return length;
}

std::size_t Utf16LengthOfUtf8(std::string_view text) noexcept {
    std::size_t units = 0;
    const unsigned char *s = Bytes(text);
    for (std::size_t i = 0; i < text.size();) {
        if (i + 8 <= text.size() && EightAsciiBytes(s + i)) {
            units += 8;
            i += 8;
            continue;
        }
        const unsigned length = Utf8SequenceLength(s[i]);
        // A 4-byte lead cut by the end counts 1, matching the single unit DecodeUtf8ToUtf16 writes
        // for it. Adding the full length then carries i past the end and stops the loop.
        units += (length == 4 && i + 4 <= text.size()) ? 2 : 1;
        i += length;
    }
    return units;
}

std::size_t DecodeUtf8ToUtf16(std::string_view text, char16_t *output, std::size_t outputUnits) noexcept {
    assert(output || outputUnits == 0);
    const unsigned char *s = Bytes(text);
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Each ASCII byte becomes one unit, so the shortcut needs room for eight.
        if (i + 8 <= text.size() && units + 8 <= outputUnits && EightAsciiBytes(s + i)) {
            for (std::size_t k = 0; k < 8; k++)
                output[units + k] = s[i + k];
            units += 8;
            i += 8;
            continue;
        }
        const unsigned length = Utf8SequenceLength(s[i]);
        // Tested before decoding, because DecodeUtf8Unchecked reads all the bytes the lead
        // announces.
        if (i + length > text.size()) {
            // A sequence cut by the end of the text: its lead as one unit.
            if (units < outputUnits)
                output[units++] = s[i];
            break;
        }
        const char32_t cp = DecodeUtf8Unchecked(s + i, length);
        if (length == 4) {
            // Both surrogates must fit, so a pair is not split: F0 9F 98 80 becomes D83D DE00 or
            // nothing.
            if (units + 2 > outputUnits)
                break;
            output[units++] = LeadSurrogateOf(cp);
            output[units++] = TrailSurrogateOf(cp);
        } else {
            if (units + 1 > outputUnits)
                break;
            output[units++] = static_cast<char16_t>(cp);
        }
        i += length;
    }
    return units;
}

std::size_t CodePointCountOfUtf8(std::string_view text) noexcept {
    std::size_t count = 0;
    const unsigned char *s = Bytes(text);
    // A sequence cut by the end still counts once, as DecodeUtf8ToCodePoints stores its lead as
    // one value.
    for (std::size_t i = 0; i < text.size(); count++)
        i += Utf8SequenceLength(s[i]);
    return count;
}

std::size_t DecodeUtf8ToCodePoints(std::string_view text, char32_t *output, std::size_t outputCount) noexcept {
    assert(output || outputCount == 0);
    const unsigned char *s = Bytes(text);
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size() && count < outputCount;) {
        const unsigned length = Utf8SequenceLength(s[i]);
        if (i + length > text.size()) {
            output[count++] = s[i];
            break;
        }
        output[count++] = DecodeUtf8Unchecked(s + i, length);
        i += length;
    }
    return count;
}

std::u16string WideStringFromUtf8(std::string_view text) {
    // Measured by the same steps as the decoder, so the decoding fills the string exactly.
    std::u16string result(Utf16LengthOfUtf8(text), u'\0');
    const std::size_t units = DecodeUtf8ToUtf16(text, result.data(), result.size());
    assert(units == result.size());
    result.resize(units);
    return result;
}

int ClassifyUtf8Sequence(std::string_view text) noexcept {
    if (text.empty())
        return Utf8ClassInvalid;
    const unsigned char *s = Bytes(text);
    const unsigned length = Utf8SequenceLength(s[0]);
    // Length 1 is refused even for ASCII, so callers must handle bytes below 0x80 first. The size
    // test also protects the reads of later bytes.
    if (length == 1 || text.size() < length)
        return Utf8ClassInvalid;
    if (!IsUtf8TrailByte(s[1]))
        return Utf8ClassInvalid;
    if (length == 2)
        return 2;
    // One lookup judges the first two bytes together, since in UTF-8 the second byte allowed
    // depends on the lead: after E0 it must be A0 or more, or the form is overlong.
    const unsigned char range = Utf8LeadByteTable[(Utf8RangeIndex(s[1]) << 4) + Utf8RangeIndex(s[0])];
    if (length == 3) {
        if (!IsUtf8TrailByte(s[2]) || !(range & Utf8AllowedAfter3ByteLead))
            return Utf8ClassInvalid;
        const char32_t cp = DecodeUtf8Unchecked(s, 3);
        // U+FFFD itself is accepted, so text repaired with it passes the check.
        if ((cp >= 0xFDD0 && cp <= 0xFDEF) || cp > 0xFFFD)
            return Utf8ClassNonCharacter3;
        return 3;
    }
    if (!IsUtf8TrailByte(s[2]) || !IsUtf8TrailByte(s[3]) || !(range & Utf8AllowedAfter4ByteLead))
        return Utf8ClassInvalid;
    // Catches the last two code points of each supplementary plane, such as U+1FFFE, whose low 16
    // bits are FFFE.
    if ((DecodeUtf8Unchecked(s, 4) & 0xFFFF) >= 0xFFFE)
        return Utf8ClassNonCharacter4;
    return 4;
}

bool IsWellFormedUtf8(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            i++;
            continue;
        }
        const int code = ClassifyUtf8Sequence(text.substr(i));
        if (code & Utf8ClassInvalidFlag)
            return false;
        i += static_cast<std::size_t>(code & Utf8ClassLengthMask);
    }
    return true;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string result;
    // A starting size only, as one bad byte grows to three.
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            result.push_back(text[i]);
            i++;
            continue;
        }
        const int code = ClassifyUtf8Sequence(text.substr(i));
        if (code & Utf8ClassInvalidFlag) {
            result.append(replacement);
            // Moves on by one byte, not by the announced length, so a good character after a
            // broken lead survives: E2 82 41 gives two U+FFFD and then A.
            i++;
        } else {
            const auto length = static_cast<std::size_t>(code & Utf8ClassLengthMask);
            result.append(text.substr(i, length));
            i += length;
        }
    }
    return result;
}

} // namespace Tessera::Internal
