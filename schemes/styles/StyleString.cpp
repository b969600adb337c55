/*
 * Each reader searches the raw style text for its own key or word, so no list of items is built
 * first and nothing is kept between calls. A reader returns nothing when its item is absent, and
 * ApplyStyleString and ApplyIndicatorStyle make the matching sink call only when there is a value.
 * A second path serves rewriting: ReadStyleItems collects the items in a StyleItems, with font and
 * size still as text, and WriteStyleItems joins them again in a fixed order.
 */
#include "schemes/styles/StyleString.h"

#include "base/text/AsciiCharacters.h"
#include "base/text/DecimalNumber.h"
#include "base/text/Utf16Surrogates.h"
#include "document/text/UnicodeText.h"
#include "document/text/Utf8LeadByteTable.h"

#include <algorithm>
#include <cmath>

namespace Korvelin::Schemes {

namespace {

// Twice this limit, 2,000,000,000, still fits a 32-bit int.
constexpr int StyleNumberLimit = 1000000000;

using Tessera::Internal::IsAsciiDigit;
using Tessera::Internal::IsAsciiWhitespace;

// Only the space counts as blank: a tab next to a flag word keeps it from being a whole item.
bool IsBlank(char16_t c) noexcept {
    return c == u' ';
}

// Returns -1 for anything but a hexadecimal digit, which ParseHashColour takes as the end of the
// number.
int HexValue(char16_t c) noexcept {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Position just after the first occurrence of key, or npos.
std::size_t ValueStart(std::u16string_view text, std::u16string_view key) noexcept {
    // The key matches wherever it first appears, so the first of two equal keys wins. The result
    // may equal text.size() when the key ends the text, so callers check it before indexing.
    const std::size_t at = text.find(key);
    return at == std::u16string_view::npos ? at : at + key.size();
}

std::u16string_view Trim(std::u16string_view text) noexcept {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::u16string> ValueText(std::u16string_view text, std::u16string_view key, std::size_t capacity) {
    std::size_t pos = ValueStart(text, key);
    if (pos == std::u16string_view::npos)
        return std::nullopt;
    // Leading blanks go before the capacity cut so that they use up none of the capacity.
    while (pos < text.size() && IsBlank(text[pos]))
        pos++;
    std::u16string_view value = text.substr(pos);
    value = value.substr(0, std::min(value.find(u';'), value.size()));
    // Trimming follows this cut because the cut can leave a blank at the end. For "font: Abc ;
    // bold" the steps give "Abc ; bold", "Abc " and then "Abc". An empty value comes back as an
    // empty string, distinct from an absent key.
    value = value.substr(0, std::min(value.size(), capacity));
    return std::u16string(Trim(value));
}

// A sign right after "size:" makes the size relative, a sign after a blank
// leaves it absolute; the blank stays in the value so that a rewrite, which
// joins key and value, keeps the meaning.
std::optional<std::u16string> SizeValueText(std::u16string_view text, std::size_t capacity) {
    std::optional<std::u16string> value = ValueText(text, u"size:", capacity);
    const std::size_t pos = ValueStart(text, u"size:");
    // "size: -2" reaches this point as "-2" with a blank at text[pos], and becomes " -2";
    // "size:-2" stays "-2". A non-empty value implies that the key was found and that pos lies
    // inside the text, so the index is valid.
    if (value && !value->empty() && (value->front() == u'+' || value->front() == u'-') && IsBlank(text[pos])) {
        value->insert(value->begin(), u' ');
        // The added blank can make a value of full length one character too long.
        value->resize(std::min(value->size(), capacity));
    }
    return value;
}

constexpr std::u16string_view CodeFontToken = u"$(Code)";
constexpr std::u16string_view TextFontToken = u"$(Text)";

} // namespace

// Every occurrence is tried until one has, blanks aside, a ';' or an end of the text on both
// sides. In "font:bold; bold" the match at 5 fails on the ':' before it, and the one at 11
// succeeds.
bool StyleHasFlagWord(std::u16string_view text, std::u16string_view word) noexcept {
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(word, from);
        if (at == std::u16string_view::npos)
            return false;
        // Moving on before the tests lets each continue below resume the search further along
        // instead of finding the same match again.
        from = at + 1;
        std::size_t before = at;
        while (before > 0 && IsBlank(text[before - 1]))
            before--;
        if (before != 0 && text[before - 1] != u';')
            continue;
        std::size_t after = at + word.size();
        while (after < text.size() && IsBlank(text[after]))
            after++;
        if (after == text.size() || text[after] == u';')
            return true;
    }
}

std::optional<std::u16string> ParseStyleText(std::u16string_view text, std::u16string_view key) {
    return ValueText(text, key, StyleItemCapacity);
}

// The code token, an empty name and a name that isInstalled refuses all end at the code font in
// the last line. The resolving flag only chooses between the current and the built-in fonts.
std::optional<std::u16string> ParseStyleFont(std::u16string_view text, const StyleFonts &fonts, bool resolving) {
    std::optional<std::u16string> name = ValueText(text, u"font:", FontNameCapacity);
    if (!name)
        return std::nullopt;
    // A name cut to its capacity never ends in half a surrogate pair.
    if (!name->empty() && Tessera::Internal::IsLeadSurrogate(name->back()))
        name->pop_back();
    if (*name == TextFontToken)
        return resolving ? fonts.builtinTextFont : fonts.textFont;
    // The order of the tests matters: the token and the empty name never reach isInstalled, and a
    // null isInstalled is not called, which would throw.
    if (*name != CodeFontToken && !name->empty() && (!fonts.isInstalled || fonts.isInstalled(*name)))
        return name;
    return resolving ? fonts.builtinCodeFont : fonts.codeFont;
}

// With a baseSize of 1100, "size:-2" gives 1100 - 200 = 900, while "size: -2" is an absolute -200
// and is raised to 200. "size:10.5" gives 1050.
std::optional<int> ParseStyleSize(std::u16string_view text, int baseSize) {
    std::size_t pos = ValueStart(text, u"size:");
    if (pos == std::u16string_view::npos)
        return std::nullopt;
    // This has to be decided before white space is skipped, since afterwards "size: +2" and
    // "size:+2" look alike.
    const bool relative = pos < text.size() && (text[pos] == u'+' || text[pos] == u'-');
    // wcstod: white space, sign, digits with an optional fraction.
    while (pos < text.size() && IsAsciiWhitespace(text[pos]))
        pos++;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        negative = text[pos++] == u'-';
    std::string number;
    bool digits = false;
    // The length limit bounds the string. Sixteen digits without leading zeros are already far
    // beyond the clamp below.
    while (pos < text.size() && IsAsciiDigit(text[pos]) && number.size() < 16) {
        number += static_cast<char>(text[pos++]);
        digits = true;
    }
    if (pos < text.size() && text[pos] == u'.') {
        number += '.';
        pos++;
        while (pos < text.size() && IsAsciiDigit(text[pos]) && number.size() < 24) {
            number += static_cast<char>(text[pos++]);
            digits = true;
        }
    }
    // A lone sign or point is no number, but ".5" and "5." both count.
    if (!digits)
        return std::nullopt;
    float value = std::strtof(number.c_str(), nullptr);
    if (negative)
        value = -value;
    const float hundredths = value * 100.0f;
    // Clamping comes before rounding because lround has no defined result for a value outside
    // long. The bound also leaves room to add baseSize in a 32-bit long.
    const long rounded = std::lround(std::clamp(hundredths, -1.0e8f, 1.0e8f));
    const long size = relative ? baseSize + rounded : rounded;
    return static_cast<int>(std::clamp<long>(size, MinimumFontSize, MaximumFontSize));
}

std::optional<int> ParseStyleInteger(std::u16string_view text, std::u16string_view key) {
    const std::size_t pos = ValueStart(text, key);
    if (pos == std::u16string_view::npos)
        return std::nullopt;
    // ParseDecimal receives the whole rest of the text, later items included. Its failure is
    // passed on, so callers cannot tell an unreadable number from a missing key.
    const std::optional<int> value = Tessera::Internal::ParseDecimal(text.substr(pos));
    if (!value)
        return std::nullopt;
    // Capped far above any setting's range, so that scaling a value stays in range.
    return std::clamp(*value, -StyleNumberLimit, StyleNumberLimit);
}

// The flag word wins over a number: "bold; weight:300" gives 700. A weight out of range is
// dropped, not clamped as an alpha is.
std::optional<int> ParseStyleWeight(std::u16string_view text) {
    if (StyleHasFlagWord(text, u"bold"))
        return BoldWeight;
    const std::optional<int> weight = ParseStyleInteger(text, u"weight:");
    if (weight && *weight >= 1 && *weight <= 999)
        return weight;
    return std::nullopt;
}

std::optional<Colour> ParseHashColour(std::u16string_view text) {
    if (text.empty() || text[0] != u'#')
        return std::nullopt;
    std::uint32_t rgb = 0;
    std::size_t pos = 1;
    // Digits are taken up to the first other character, such as the ';' of a following item.
    // Longer numbers shift their leading digits out, and the mask below keeps the last six:
    // "#12345678" gives 345678. Short ones are not expanded: "#F80" gives 000F80.
    while (pos < text.size() && HexValue(text[pos]) >= 0)
        rgb = (rgb << 4) | static_cast<std::uint32_t>(HexValue(text[pos++]));
    if (pos == 1)
        return std::nullopt;
    return ColourFromRgb(rgb & 0xFFFFFF);
}

std::optional<Colour> ParseStyleColour(ColourKey which, std::u16string_view text) {
    const std::size_t pos = ValueStart(text, which == ColourKey::Fore ? u"fore:" : u"back:");
    if (pos == std::u16string_view::npos)
        return std::nullopt;
    // No blanks are skipped here, so the '#' has to follow the colon directly.
    return ParseHashColour(text.substr(pos));
}

std::optional<int> ParseStyleAlpha(AlphaKey which, std::u16string_view text) {
    const std::optional<int> value = ParseStyleInteger(text, which == AlphaKey::Alpha ? u"alpha:" : u"outline:");
    if (!value)
        return std::nullopt;
    return std::clamp(*value, 0, 255);
}

std::optional<int> ParseStyleCharset(std::u16string_view text) {
    return ParseStyleInteger(text, u"charset:");
}

// Flags are only ever switched on, and an absent item makes no call. A style therefore keeps its
// earlier settings unless the caller resets it first.
void ApplyStyleString(EditorSink &sink, int style, std::u16string_view text, const StyleFonts &fonts) {
    // The capacity counts UTF-16 units in ParseStyleFont but bytes in ToUtf8, so a name outside
    // ASCII can be shortened a second time.
    if (const auto font = ParseStyleFont(text, fonts, false))
        sink.StyleSetFont(style, ToUtf8(*font, FontNameCapacity));
    if (const auto size = ParseStyleSize(text, fonts.baseSize))
        sink.StyleSetSizeHundredths(style, *size);
    if (const auto fore = ParseStyleColour(ColourKey::Fore, text))
        sink.StyleSetFore(style, *fore);
    if (const auto back = ParseStyleColour(ColourKey::Back, text))
        sink.StyleSetBack(style, *back);
    if (const auto weight = ParseStyleWeight(text))
        sink.StyleSetWeight(style, *weight);
    if (StyleHasFlagWord(text, u"italic"))
        sink.StyleSetItalic(style, true);
    if (StyleHasFlagWord(text, u"underline"))
        sink.StyleSetUnderline(style, true);
    if (StyleHasFlagWord(text, u"strike"))
        sink.StyleSetStrike(style, true);
    if (StyleHasFlagWord(text, u"overline"))
        sink.StyleSetOverline(style, true);
    if (StyleHasFlagWord(text, u"eolfilled"))
        sink.StyleSetEolFilled(style, true);
    if (const auto charset = ParseStyleCharset(text))
        sink.StyleSetCharset(style, *charset);
}

void ApplyIndicatorStyle(EditorSink &sink, std::u16string_view text, int indicator) {
    constexpr int RoundBox = 7;
    // The box style is set even for an empty text; colour and alphas are left alone when absent.
    sink.IndicatorSetStyle(indicator, RoundBox);
    if (const auto fore = ParseStyleColour(ColourKey::Fore, text))
        sink.IndicatorSetFore(indicator, *fore);
    if (const auto alpha = ParseStyleAlpha(AlphaKey::Alpha, text))
        sink.IndicatorSetAlpha(indicator, *alpha);
    if (const auto outline = ParseStyleAlpha(AlphaKey::Outline, text))
        sink.IndicatorSetOutlineAlpha(indicator, *outline);
}

StyleItems ReadStyleItems(std::u16string_view text) {
    StyleItems items;
    // The font is kept unresolved, so "$(Code)" survives a rewrite and goes on following the code
    // font.
    items.font = ParseStyleText(text, u"font:");
    items.charset = ParseStyleCharset(text);
    items.locale = ParseStyleText(text, u"locale:");
    items.size = SizeValueText(text, StyleItemCapacity);
    items.bold = StyleHasFlagWord(text, u"bold");
    // Equal weights get one spelling: "weight:700" becomes bold, "weight:400" is dropped as
    // normal, and "weight:600" is kept as a number.
    if (!items.bold) {
        const auto weight = ParseStyleWeight(text);
        if (weight == BoldWeight)
            items.bold = true;
        else if (weight && *weight != NormalWeight)
            items.weight = weight;
    }
    items.italic = StyleHasFlagWord(text, u"italic");
    items.underline = StyleHasFlagWord(text, u"underline");
    items.strike = StyleHasFlagWord(text, u"strike");
    items.overline = StyleHasFlagWord(text, u"overline");
    items.caseValue = ParseStyleText(text, u"case:");
    items.fore = ParseStyleColour(ColourKey::Fore, text);
    items.back = ParseStyleColour(ColourKey::Back, text);
    items.alpha = ParseStyleAlpha(AlphaKey::Alpha, text);
    items.outline = ParseStyleAlpha(AlphaKey::Outline, text);
    items.eolFilled = StyleHasFlagWord(text, u"eolfilled");
    return items;
}

std::u16string HexColourText(Colour colour) {
    const std::uint32_t rgb = RgbFromColour(colour);
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::u16string out = u"#";
    // Starting at bit 20 gives exactly six digits, highest first, so leading zeros are written:
    // 0x000F80 becomes "#000F80".
    for (int shift = 20; shift >= 0; shift -= 4)
        out += static_cast<char16_t>(Digits[(rgb >> shift) & 0xF]);
    return out;
}

std::u16string WriteStyleItems(const StyleItems &items, std::size_t capacity) {
    std::u16string out;
    const auto add = [&out](std::u16string_view item) {
        if (!out.empty())
            out += u"; ";
        out += item;
    };
    if (items.font)
        add(u"font:" + *items.font);
    if (items.charset)
        add(u"charset:" + DecimalText(*items.charset));
    if (items.locale)
        add(u"locale:" + *items.locale);
    if (items.size)
        add(u"size:" + *items.size);
    // ReadStyleItems never leaves 400 or 700 in weight. Code that fills StyleItems itself has to
    // set bold to have 700 written.
    if (items.bold)
        add(u"bold");
    else if (items.weight && *items.weight != NormalWeight && *items.weight != BoldWeight)
        add(u"weight:" + DecimalText(*items.weight));
    if (items.italic)
        add(u"italic");
    if (items.underline)
        add(u"underline");
    if (items.strike)
        add(u"strike");
    if (items.overline)
        add(u"overline");
    if (items.caseValue)
        add(u"case:" + *items.caseValue);
    if (items.fore)
        add(u"fore:" + HexColourText(*items.fore));
    if (items.back)
        add(u"back:" + HexColourText(*items.back));
    if (items.alpha)
        add(u"alpha:" + DecimalText(*items.alpha));
    if (items.outline)
        add(u"outline:" + DecimalText(*items.outline));
    if (items.eolFilled)
        add(u"eolfilled");
    // The cut ignores item borders, so the items written last are the first to be lost or
    // shortened.
    if (out.size() > capacity)
        out.resize(capacity);
    return out;
}

std::string ToUtf8(std::u16string_view text, std::size_t maxBytes) {
    std::string bytes = Tessera::Internal::Utf8StringFromWide(text);
    if (bytes.size() > maxBytes) {
        std::size_t cut = maxBytes;
        // bytes[cut] is the first byte to be dropped; while it is a trail byte, the cut lies
        // inside a character. With maxBytes 31 and three-byte characters, the cut moves from 31 to
        // 30 and leaves ten whole characters.
        while (cut > 0 && Tessera::Internal::IsUtf8TrailByte(static_cast<unsigned char>(bytes[cut])))
            cut--;
        bytes.resize(cut);
    }
    return bytes;
}

} // namespace Korvelin::Schemes
