/*
 * Rewrites search text between its typed, searched and displayed forms. FindState::Prepare runs
 * TransformBackslashes before TranslateWildcards, so a wildcard text may contain escapes;
 * EscapeControlCharacters goes the other way for display. HasCaseFoldingCharacter changes nothing
 * and only tells Prepare whether case can matter. The two byte rewrites copy double-byte
 * characters whole, since a trail byte can have the value of a backslash.
 */
#include "commands/find/SearchTextTransforms.h"

#include "base/text/Utf16Surrogates.h"
#include "commands/text/DocumentText.h"
#include "document/text/CaseFoldingSet.h"
#include "document/text/DbcsCharacterTable.h"
#include "document/text/EscapeLetters.h"

#include <optional>

namespace Korvelin::Commands {

namespace {

using Tessera::Internal::CombineSurrogates;
using Tessera::Internal::DbcsCharacterTable;
using Tessera::Internal::IsLeadSurrogate;
using Tessera::Internal::IsTrailSurrogate;

// Whether a double-byte character starts at position.
bool IsDoubleByteAt(std::string_view text, std::size_t position, const DbcsCharacterTable *dbcs) {
    // A null table means that no double-byte characters exist, and a lead byte at the very end
    // counts as a single byte. In Shift_JIS the pair 0x95 0x5C is one character whose second byte
    // looks like a backslash.
    return dbcs && position + 1 < text.size() && dbcs->IsLeadByte(static_cast<unsigned char>(text[position])) &&
           dbcs->IsTrailByte(static_cast<unsigned char>(text[position + 1]));
}

// The value of `digits` hex digits at position, or nullopt.
std::optional<unsigned> HexAt(std::string_view text, std::size_t position, int digits) {
    if (position + static_cast<std::size_t>(digits) > text.size())
        return std::nullopt;
    unsigned value = 0;
    for (int i = 0; i < digits; i++) {
        const int digit = Tessera::Internal::HexDigitValue(text[position + static_cast<std::size_t>(i)]);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// The bytes of a "\uHHHH" escape (with a following low half when it is a
// high surrogate) starting at position, and the input it consumed; empty
// bytes when it is no escape or the code page cannot hold it.
struct UnitEscape {
    std::string bytes;
    std::size_t consumed = 0;
};
UnitEscape ConvertUnitEscape(std::string_view text, std::size_t position, int codePage) {
    const std::optional<unsigned> unit = HexAt(text, position + 2, 4);
    if (!unit)
        return {};
    if (*unit <= 0x7F)
        return {std::string(1, static_cast<char>(*unit)), 6};
    std::u16string units(1, static_cast<char16_t>(*unit));
    std::size_t consumed = 6;
    // substr cannot throw here: the four digits just read prove that position + 6 is not past the
    // end.
    if (IsLeadSurrogate(*unit) && text.substr(position + 6, 2) == "\\u") {
        if (const std::optional<unsigned> second = HexAt(text, position + 8, 4); second && IsTrailSurrogate(*second)) {
            units += static_cast<char16_t>(*second);
            consumed = 12;
        }
    }
    // A surrogate without its other half is no character: the escape stays as typed.
    if (IsLeadSurrogate(*unit) != (consumed == 12) || IsTrailSurrogate(*unit))
        return {};
    std::string bytes = Utf16ToDocumentText(codePage, units);
    if (bytes.empty() || bytes.size() > consumed)
        return {};
    return {std::move(bytes), consumed};
}

bool IsControlUnit(char16_t unit) {
    return unit < 0x20 || unit == 0x7F;
}

} // namespace

void TransformBackslashes(std::string &text, int codePage, const DbcsCharacterTable *dbcs) {
    // Both indexes run over the same buffer. write never passes read, because each branch emits at
    // most as many bytes as it consumes.
    std::size_t read = 0, write = 0;
    const std::size_t length = text.size();
    while (read < length) {
        if (IsDoubleByteAt(text, read, dbcs)) {
            text[write++] = text[read++];
            text[write++] = text[read++];
            continue;
        }
        if (text[read] != '\\' || read + 1 >= length) {
            text[write++] = text[read++];
            continue;
        }
        const char letter = text[read + 1];
        const int control = letter == '\\' ? '\\' : Tessera::Internal::ControlOfEscapeLetter(letter);
        if (control >= 0) {
            text[write++] = static_cast<char>(control);
            read += 2;
        } else if (letter == 'x' && HexAt(text, read + 2, 2)) {
            text[write++] = static_cast<char>(*HexAt(text, read + 2, 2));
            read += 4;
        } else if (UnitEscape unit = letter == 'u' ? ConvertUnitEscape(text, read, codePage) : UnitEscape{};
                   unit.consumed) {
            for (char byte : unit.bytes)
                text[write++] = byte;
            read += unit.consumed;
        } else {
            // Copies only the backslash, also for an incomplete escape such as \x4. The character
            // after it gets its own round, so a double-byte one is still taken whole.
            text[write++] = text[read++];
        }
    }
    text.resize(write);
}

std::string TranslateWildcards(std::string_view text, const DbcsCharacterTable *dbcs) {
    // a*.c? becomes a.*\.c. by these rules. The backslash is escaped as well, so \* means a
    // literal backslash followed by anything.
    static constexpr std::string_view escaped = "$+.[\\]^";
    std::string out;
    // Each input byte yields at most two, so one allocation is enough.
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        if (IsDoubleByteAt(text, i, dbcs)) {
            out += text.substr(i, 2);
            i++;
        } else if (c == '*') {
            out += ".*";
        } else if (c == '?') {
            out += '.';
        } else {
            if (escaped.find(c) != std::string_view::npos)
                out += '\\';
            out += c;
        }
    }
    return out;
}

EscapedText EscapeControlCharacters(std::u16string_view text) {
    EscapedText result;
    bool anyControl = false;
    for (char16_t unit : text)
        anyControl = anyControl || IsControlUnit(unit);
    // A path such as C:\temp comes back as it is, with escaped false. Backslashes are doubled only
    // when real escapes are added, since the two could not be told apart otherwise.
    if (!anyControl) {
        result.text = std::u16string(text);
        return result;
    }
    static constexpr char16_t letters[] = u"abtnvfr"; // 0x07 to 0x0D
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    for (char16_t unit : text) {
        if (unit >= 0x07 && unit <= 0x0D) {
            result.text += u'\\';
            // The index is the distance from 0x07: a tab, 0x09, takes letters[2], which is t.
            result.text += letters[unit - 0x07];
        } else if (unit == 0x1B) {
            result.text += u"\\e";
        } else if (IsControlUnit(unit)) {
            result.text += u"\\x";
            result.text += hex[unit >> 4];
            result.text += hex[unit & 0xF];
        } else if (unit == u'\\') {
            result.text += u"\\\\";
        } else {
            result.text += unit;
        }
    }
    result.escaped = true;
    return result;
}

// A wrong false would make Prepare add MatchCase and lose matches, while true merely keeps the
// search case-insensitive.
bool HasCaseFoldingCharacter(std::string_view text, int codePage) {
    for (std::size_t i = 0; i < text.size(); i++) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'))
            return true;
        if (byte < 0x80)
            continue;
        // The bytes before this one are all ASCII, so it begins a character and the rest can be
        // converted in one go. The loop below then settles the answer for the whole text.
        const std::u16string units = DocumentTextToUtf16(codePage, text.substr(i));
        for (std::size_t u = 0; u < units.size(); u++) {
            char32_t codePoint = units[u];
            if (IsLeadSurrogate(codePoint) && u + 1 < units.size() && IsTrailSurrogate(units[u + 1])) {
                codePoint = CombineSurrogates(codePoint, units[u + 1]);
                u++;
            }
            if (Tessera::Internal::IsCaseFoldingCodePoint(codePoint))
                return true;
        }
        return false;
    }
    return false;
}

} // namespace Korvelin::Commands
