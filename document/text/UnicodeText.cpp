#include "document/text/UnicodeText.h"

#include "document/text/Utf16Surrogates.h"
#include "document/text/Utf8LeadByteTable.h"

#include <cassert>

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

} // namespace

std::size_t Utf8LengthOfUtf16(std::u16string_view units) noexcept {
    std::size_t length = 0;
    for (std::size_t i = 0; i < units.size() && units[i]; i++) {
        const char32_t unit = units[i];
        if (unit < 0x80) {
            length += 1;
        } else if (unit < 0x800) {
            length += 2;
        } else if (IsSurrogate(unit)) {
            if (i + 1 < units.size()) {
                length += 4;
                i++;
            } else {
                length += 3; // a trailing lone surrogate becomes U+FFFD
            }
        } else {
            length += 3;
        }
    }
    return length;
}

std::size_t Utf8BytesForUtf16Units(std::string_view text, std::size_t unitCount) noexcept {
    std::size_t bytes = 0;
    std::size_t units = 0;
    const unsigned char *s = Bytes(text);
    while (units < unitCount && bytes < text.size()) {
        const unsigned length = Utf8SequenceLength(s[bytes]);
        units += (length == 4) ? 2 : 1;
        bytes += length;
    }
    // A sequence cut by the end of the text still ends there.
    return bytes < text.size() ? bytes : text.size();
}

std::size_t EncodeUtf16AsUtf8(std::u16string_view units, char *output, std::size_t outputSize) noexcept {
    assert(output || outputSize == 0);
    std::size_t written = 0;
    unsigned char encoded[Utf8MaxBytesPerCharacter];
    for (std::size_t i = 0; i < units.size() && units[i]; i++) {
        char32_t cp = units[i];
        std::size_t consumed = 1;
        if (IsSurrogate(cp)) {
            if (i + 1 < units.size()) {
                cp = CombineSurrogates(cp, units[i + 1]);
                consumed = 2;
            } else {
                cp = ReplacementCharacter;
            }
        }
        const std::size_t length = EncodeUnchecked(cp, encoded);
        if (written + length > outputSize)
            break;
        for (std::size_t k = 0; k < length; k++)
            output[written + k] = static_cast<char>(encoded[k]);
        written += length;
        i += consumed - 1;
    }
    if (written < outputSize)
        output[written] = '\0';
    return written;
}

std::size_t EncodeCodePointUtf8(char32_t codePoint, char *output) noexcept {
    unsigned char encoded[Utf8MaxBytesPerCharacter];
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
        const unsigned length = Utf8SequenceLength(s[i]);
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
        const unsigned length = Utf8SequenceLength(s[i]);
        if (i + length > text.size()) {
            // A sequence cut by the end of the text: its lead as one unit.
            if (units < outputUnits)
                output[units++] = s[i];
            break;
        }
        const char32_t cp = DecodeUtf8Unchecked(s + i, length);
        if (length == 4) {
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
    if (length == 1 || text.size() < length)
        return Utf8ClassInvalid;
    if (!IsUtf8TrailByte(s[1]))
        return Utf8ClassInvalid;
    if (length == 2)
        return 2;
    const unsigned char range = Utf8LeadByteTable[(Utf8RangeIndex(s[1]) << 4) + Utf8RangeIndex(s[0])];
    if (length == 3) {
        if (!IsUtf8TrailByte(s[2]) || !(range & Utf8AllowedAfter3ByteLead))
            return Utf8ClassInvalid;
        const char32_t cp = DecodeUtf8Unchecked(s, 3);
        if ((cp >= 0xFDD0 && cp <= 0xFDEF) || cp > 0xFFFD)
            return Utf8ClassNonCharacter3;
        return 3;
    }
    if (!IsUtf8TrailByte(s[2]) || !IsUtf8TrailByte(s[3]) || !(range & Utf8AllowedAfter4ByteLead))
        return Utf8ClassInvalid;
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
