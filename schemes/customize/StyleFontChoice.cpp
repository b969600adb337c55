/*
 * Turns a style text into the starting values of a font dialog, and a chosen font or colour back
 * into a style text. The rewriting functions share one path: ReadStyleItems splits the text, the
 * chosen items are overwritten, and WriteStyleItems joins them within the capacity, so items not
 * touched in between are carried over.
 */
#include "schemes/customize/StyleFontChoice.h"

#include "base/text/Utf16Surrogates.h"

namespace Korvelin::Schemes {

namespace {

constexpr int NoCharsetAbove = 1; // ANSI_CHARSET and DEFAULT_CHARSET are never written

// Leaves out a zero fraction: 105 gives "10.5" and 100 gives "10".
std::u16string PointSizeText(int tenths) {
    std::u16string text = DecimalText(tenths / 10);
    if (tenths % 10 != 0)
        text += u"." + DecimalText(tenths % 10);
    return text;
}

} // namespace

std::u16string_view CutAtCharacter(std::u16string_view text, std::size_t units) noexcept {
    if (text.size() <= units)
        return text;
    // If the last unit kept is a lead surrogate, its partner lies beyond the cut, so the lead is
    // dropped as well and the result is one unit shorter.
    if (units > 0 && Tessera::Internal::IsLeadSurrogate(text[units - 1]))
        units--;
    return text.substr(0, units);
}

StyleFontRequest FontRequestFromStyle(std::u16string_view text, const StyleFonts &fonts, bool resolving) {
    StyleFontRequest request;
    // When the text yields no font, face stays empty.
    if (const auto face = ParseStyleFont(text, fonts, resolving))
        request.face = std::u16string(CutAtCharacter(*face, FontNameCapacity));
    request.charset = ParseStyleCharset(text);
    request.sizeHundredths = ParseStyleSize(text, fonts.baseSize).value_or(fonts.baseSize);
    request.weight = ParseStyleWeight(text).value_or(NormalWeight);
    request.italic = StyleHasFlagWord(text, u"italic");
    request.underline = StyleHasFlagWord(text, u"underline");
    request.strike = StyleHasFlagWord(text, u"strike");
    request.fore = ParseStyleColour(ColourKey::Fore, text);
    return request;
}

std::u16string StyleTextWithFont(std::u16string_view text, const ChosenFont &font, bool resolving, int ansiCharset,
                                 std::size_t capacity) {
    StyleItems items = ReadStyleItems(text);
    items.font = std::u16string(CutAtCharacter(font.face, FontNameCapacity));
    // The old charset belonged to the old font, so it is dropped even when no new one is set.
    items.charset.reset();
    if (resolving && font.charset > NoCharsetAbove && font.charset != ansiCharset)
        items.charset = font.charset;
    items.size = PointSizeText(font.sizeTenths);
    // Bold and a numeric weight exclude each other: BoldWeight sets only the flag, NormalWeight
    // sets neither, and another weight is kept as a number.
    items.bold = font.weight == BoldWeight;
    items.weight.reset();
    if (font.weight != NormalWeight && font.weight != BoldWeight)
        items.weight = font.weight;
    items.italic = font.italic;
    items.underline = font.underline;
    items.strike = font.strike;
    return WriteStyleItems(items, capacity);
}

std::u16string StyleTextWithColour(std::u16string_view text, ColourKey which, Colour colour, std::size_t capacity) {
    StyleItems items = ReadStyleItems(text);
    (which == ColourKey::Fore ? items.fore : items.back) = colour;
    return WriteStyleItems(items, capacity);
}

} // namespace Korvelin::Schemes
