/*
 * Picks the conversion for a command's kind and runs it on one range of document text. C and HTML
 * escapes work on the bytes and return at once; the other kinds decode the text from the code page
 * to UTF-16 first. Hex escapes are then handled directly, while case, width, script and
 * transliteration kinds go through MapUnits, whose empty result means failure or no change. What
 * those kinds produce is encoded back to the code page.
 */
#include "commands/text/conversion/TextCommandConversion.h"

#include "commands/text/conversion/ByteEscapes.h"
#include "commands/text/conversion/CaseConversions.h"
#include "commands/text/conversion/HexEscapes.h"

namespace Korvelin::Commands {

namespace {

using Kind = TextConversionKind;

// How a kind maps a UTF-16 text: a locale mapping, a transliteration service
// (with the locale mapping as the fallback where one is given), or a rule of
// its own.
struct UnitConversion {
    Kind kind;
    // Zero means there is no locale mapping to fall back on.
    unsigned localeFlags = 0;
    TransliterationService service = TransliterationService::None;
};

// The Chinese kinds name both a service and flags, so they still work where the service is
// missing. The kinds with a service alone give an empty result then, and the range stays as it is.
constexpr UnitConversion UnitConversions[] = {
    {.kind = Kind::HalfwidthToFullwidth, .localeFlags = LocaleMapFlags::Fullwidth},
    {.kind = Kind::FullwidthToHalfwidth, .localeFlags = LocaleMapFlags::Halfwidth},
    {.kind = Kind::ChineseTraditionalToSimplified,
     .localeFlags = LocaleMapFlags::SimplifiedChinese,
     .service = TransliterationService::ChineseTraditionalToSimplified},
    {.kind = Kind::ChineseSimplifiedToTraditional,
     .localeFlags = LocaleMapFlags::TraditionalChinese,
     .service = TransliterationService::ChineseSimplifiedToTraditional},
    {.kind = Kind::KatakanaToHiragana, .localeFlags = LocaleMapFlags::Hiragana},
    {.kind = Kind::HiraganaToKatakana, .localeFlags = LocaleMapFlags::Katakana},
    {.kind = Kind::MalayalamToLatin, .service = TransliterationService::MalayalamToLatin},
    {.kind = Kind::DevanagariToLatin, .service = TransliterationService::DevanagariToLatin},
    {.kind = Kind::CyrillicToLatin, .service = TransliterationService::CyrillicToLatin},
    {.kind = Kind::BengaliToLatin, .service = TransliterationService::BengaliToLatin},
    {.kind = Kind::HangulDecomposition, .service = TransliterationService::HangulDecomposition},
};

// The three case kinds have functions of their own and are settled before the table is searched; a
// kind found in neither place gives an empty result.
std::u16string MapUnits(Kind kind, std::u16string_view units, TextMapping &mapping) {
    switch (kind) {
    case Kind::InvertCase:
        return InvertCase(mapping, units);
    case Kind::SentenceCase:
        return SentenceCase(mapping, units);
    case Kind::TitleCase:
        return TitleCase(mapping, units);
    default:
        break;
    }
    for (const UnitConversion &conversion : UnitConversions) {
        if (conversion.kind != kind)
            continue;
        std::u16string mapped;
        if (conversion.service != TransliterationService::None) {
            mapped = mapping.Transliterate(conversion.service, units);
            // The document never gains the NUL a service may end its text with.
            if (const std::size_t nul = mapped.find(u'\0'); nul != std::u16string::npos)
                mapped.resize(nul);
        }
        // Reached with an empty text both when the kind has no service and when its service gave
        // nothing or only text after a NUL. The mapping starts again from the original units.
        if (mapped.empty() && conversion.localeFlags)
            mapped = mapping.MapWideString(units, conversion.localeFlags);
        return mapped;
    }
    return {};
}

// An empty string handed on as a result would replace the range with nothing, so it becomes
// nullopt here.
std::optional<std::string> NonEmpty(std::string converted) {
    if (converted.empty())
        return std::nullopt;
    return converted;
}

} // namespace

std::optional<std::string> ConvertTextForCommand(int kind, std::string_view text,
                                                 const TextConversionContext &context) {
    if (text.empty())
        return std::nullopt;
    // Must come before the casts below, which expect a kind of the enumeration: 40222 or 0 becomes
    // 40208, Invert Case.
    if (kind < FirstTextConversionKind || kind > LastTextConversionKind)
        kind = static_cast<int>(Kind::InvertCase);
    const ByteEscapeOptions byteOptions{.dbcs = context.page.dbcs, .resourceScript = context.resourceScript};
    // These four run ahead of the decoding, so the bytes they leave alone never make a round trip
    // through UTF-16.
    switch (static_cast<Kind>(kind)) {
    case Kind::EscapeCChars:
        return EscapeCChars(text, byteOptions);
    case Kind::UnescapeCChars:
        return UnescapeCChars(text, byteOptions);
    case Kind::EscapeHtmlChars:
        return EscapeHtmlChars(text, byteOptions);
    case Kind::UnescapeHtmlChars:
        return UnescapeHtmlChars(text, byteOptions);
    default:
        break;
    }
    const std::u16string units = DocumentTextToUtf16(context.page.codePage, text);
    if (units.empty())
        return std::nullopt;
    switch (static_cast<Kind>(kind)) {
    case Kind::CharacterToHex:
        // The escapes are ASCII characters only, so they skip the conversion back to the code
        // page.
        return CharactersToHexEscapes(units);
    case Kind::HexToCharacter: {
        const std::optional<std::u16string> characters = HexEscapesToCharacters(units);
        if (!characters)
            return std::nullopt;
        return NonEmpty(Utf16ToDocumentText(context.page.codePage, *characters));
    }
    default:
        break;
    }
    const std::u16string mapped = MapUnits(static_cast<Kind>(kind), units, context.mapping);
    // Compared as UTF-16, before encoding: title case of "Hello" maps to the same units, and the
    // range is not replaced by its own text.
    if (mapped.empty() || mapped == units)
        return std::nullopt;
    // A result the code page cannot hold leaves the text as it was rather
    // than putting substitutes into it.
    return NonEmpty(Utf16ToDocumentText(context.page.codePage, mapped));
}

} // namespace Korvelin::Commands
