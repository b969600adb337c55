/*
 * Rewrites the case of UTF-16 text unit by unit through the caller's TextMapping. Sentence and
 * title case lower the whole text with the locale mapping first and then raise chosen units, so a
 * failed mapping leaves them an empty result. Inverting skips that step and decides on each unit
 * as it stands. Title casing goes to the locale mapping where that can do it, else to a word rule
 * kept here.
 */
#include "commands/text/conversion/CaseConversions.h"

#include <algorithm>
#include <array>

namespace Korvelin::Commands {

namespace {

// Line ends and the semicolon end a sentence here too, so a line without a full stop still lets
// the next one begin in upper case.
constexpr std::array<char16_t, 13> SentenceEnds{u'.',      u'!',  u'?',  u';',      u'\uFF0E', u'\uFF01', u'\uFF1F',
                                                u'\uFF1B', u'\r', u'\n', u'\u0085', u'\u2028', u'\u2029'};

constexpr std::array<char16_t, 6> ApostropheMarks{u'\'', u'`', u'\u00B4', u'\u0384', u'\u2018', u'\u2019'};

// What ends a word so that a quote mark after it opens a quotation.
constexpr std::array<char16_t, 21> WordBoundaries{
    u'\t', u'\n',     u'\v',     u'\f',     u'\r',     u' ',      u'(',      u')',      u'[',      u']',     u'{',
    u'}',  u'\u0085', u'\u2028', u'\u2029', u'\uFF08', u'\uFF09', u'\uFF3B', u'\uFF3D', u'\uFF5B', u'\uFF5D'};

template <std::size_t N>
bool IsOneOf(const std::array<char16_t, N> &set, char16_t unit) {
    return std::find(set.begin(), set.end(), unit) != set.end();
}

constexpr unsigned LinguisticLowercase = LocaleMapFlags::Lowercase | LocaleMapFlags::LinguisticCasing;
constexpr unsigned LinguisticTitlecase = LocaleMapFlags::Titlecase | LocaleMapFlags::LinguisticCasing;

// The word rule used where the locale mapping has no title case.
void CapitaliseWords(TextMapping &mapping, std::u16string &units) {
    // Both flags start true, so the text's start counts as following a blank. In "don't" the mark
    // comes after a letter, boundary is false and the t stays lower; in " 'tis" it comes after a
    // blank and the t is raised.
    bool wordStart = true;
    bool boundary = true;
    for (char16_t &unit : units) {
        if (mapping.IsAlphaNumeric(unit)) {
            if (wordStart && mapping.IsLower(unit))
                unit = mapping.ToUpper(unit);
            wordStart = false;
            boundary = false;
        } else if (IsOneOf(ApostropheMarks, unit)) {
            // An opening quote after a boundary; an apostrophe inside a word.
            wordStart = boundary;
            boundary = false;
        } else {
            wordStart = true;
            boundary = IsOneOf(WordBoundaries, unit);
        }
    }
}

} // namespace

std::u16string InvertCase(TextMapping &mapping, std::u16string_view units) {
    std::u16string out(units);
    bool changed = false;
    for (char16_t &unit : out) {
        const char16_t before = unit;
        if (mapping.IsUpper(unit))
            unit = mapping.ToLower(unit);
        else if (mapping.IsLower(unit))
            unit = mapping.ToUpper(unit);
        changed = changed || unit != before;
    }
    return changed ? out : std::u16string();
}

std::u16string SentenceCase(TextMapping &mapping, std::u16string_view units) {
    std::u16string out = mapping.MapWideString(units, LinguisticLowercase);
    bool capitalise = true;
    for (char16_t &unit : out) {
        if (IsOneOf(SentenceEnds, unit)) {
            capitalise = true;
        } else if (capitalise && mapping.IsAlphaNumeric(unit)) {
            // A digit uses up the capital as well: "3 apples. pears" becomes "3 apples. Pears".
            if (mapping.IsLower(unit))
                unit = mapping.ToUpper(unit);
            capitalise = false;
        }
    }
    return out;
}

std::u16string TitleCase(TextMapping &mapping, std::u16string_view units) {
    std::u16string lowered = mapping.MapWideString(units, LinguisticLowercase);
    if (lowered.empty())
        return {};
    if (mapping.MapsTitleCase())
        return mapping.MapWideString(lowered, LinguisticTitlecase);
    // The word rule only raises units, so it relies on the lowering above: given "HELLO" directly
    // it would change nothing.
    CapitaliseWords(mapping, lowered);
    return lowered;
}

} // namespace Korvelin::Commands
