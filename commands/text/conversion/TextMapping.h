// The system's character mappings the text conversions rely on: the user
// locale's string mapping, per-unit case and character classes, and the
// transliteration services. The application supplies the Windows ones; tests
// supply their own.
#pragma once

#include <string>
#include <string_view>

namespace Korvelin::Commands {

// Flags of the locale string mapping, with the platform's values.
namespace LocaleMapFlags {
inline constexpr unsigned Lowercase = 0x00000100;
inline constexpr unsigned Titlecase = 0x00000300;
inline constexpr unsigned Hiragana = 0x00100000;
inline constexpr unsigned Katakana = 0x00200000;
inline constexpr unsigned Halfwidth = 0x00400000;
inline constexpr unsigned Fullwidth = 0x00800000;
inline constexpr unsigned LinguisticCasing = 0x01000000;
inline constexpr unsigned SimplifiedChinese = 0x02000000;
inline constexpr unsigned TraditionalChinese = 0x04000000;
} // namespace LocaleMapFlags

enum class TransliterationService {
    None,
    ChineseTraditionalToSimplified,
    ChineseSimplifiedToTraditional,
    MalayalamToLatin,
    DevanagariToLatin,
    CyrillicToLatin,
    BengaliToLatin,
    HangulDecomposition,
};

class TextMapping {
public:
    virtual ~TextMapping() = default;
    // The text through the user locale's mapping; empty when the mapping
    // fails or gives nothing.
    virtual std::u16string MapWideString(std::u16string_view text, unsigned flags) = 0;
    virtual bool IsUpper(char16_t unit) = 0;
    virtual bool IsLower(char16_t unit) = 0;
    virtual bool IsAlphaNumeric(char16_t unit) = 0;
    virtual char16_t ToUpper(char16_t unit) = 0;
    virtual char16_t ToLower(char16_t unit) = 0;
    // Whether the locale mapping title-cases words; when not, the commands'
    // own word rule does it.
    virtual bool MapsTitleCase() = 0;
    // The service's text; empty when the service is missing or gives nothing.
    virtual std::u16string Transliterate(TransliterationService service, std::u16string_view text) = 0;
};

} // namespace Korvelin::Commands
