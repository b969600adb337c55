/*
 * Orders and matches names by mapping each unit to a one-unit upper case. The public comparisons
 * go through CompareUnits, which hands SimpleUpperOf to the generic walk in the header.
 * FoldedForComparison applies the same mapping, so keys made with it agree with the comparisons.
 */
#include "document/text/CaseInsensitive.h"

#include "base/text/AsciiCharacters.h"
#include "base/text/Utf16Surrogates.h"
#include "document/text/CaseConversionTable.h"
#include "document/text/UnicodeText.h"
#include "document/text/Utf8LeadByteTable.h"

namespace Tessera::Internal {

namespace {

template <typename Char>
int CompareUnits(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    // CompareFolded passes unsigned values, so byte 0xE9 arrives as U+00E9 and not as a
    // sign-extended 0xFFE9.
    return CompareFolded(a, b, [](auto unit) { return SimpleUpperOf(static_cast<char16_t>(unit)); });
}

} // namespace

char16_t SimpleUpperOf(char16_t unit) {
    if (unit < 0x80)
        return static_cast<char16_t>(AsciiUpperOf(unit));
    // Half of a surrogate pair has no case by itself, so supplementary letters compare exactly.
    if (IsSurrogate(unit))
        return unit;
    const char *upper = FoldedTextOfCharacter(unit, CaseConversion::Upper);
    if (upper == nullptr)
        return unit;
    const std::string_view text(upper);
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const unsigned length = Utf8SequenceLength(bytes[0]);
    // The result must be one sequence that fits one unit. For "SS" the first sequence is 1 byte
    // but the text is 2, so the unit is kept.
    if (length != text.size() || length > 3)
        return unit;
    return static_cast<char16_t>(DecodeUtf8Unchecked(bytes, length));
}

std::u16string FoldedForComparison(std::u16string_view text) {
    std::u16string folded(text.size(), u'\0');
    std::transform(text.begin(), text.end(), folded.begin(), SimpleUpperOf);
    return folded;
}

int CompareIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return CompareUnits(a, b);
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    return CompareUnits(a, b);
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    // Each unit maps to exactly one unit, so texts of different sizes cannot be equal.
    return a.size() == b.size() && CompareUnits(a, b) == 0;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareUnits(a, b) == 0;
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && CompareUnits(text.substr(0, prefix.size()), prefix) == 0;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && CompareUnits(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace Tessera::Internal
