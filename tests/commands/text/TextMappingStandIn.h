// A small stand-in for the system's character mappings: ASCII and Latin-1
// case, the fullwidth ASCII forms, the kana blocks and a few Chinese
// characters, and transliteration services that answer as a test sets them.
#pragma once

#include "commands/text/conversion/TextMapping.h"

#include <map>
#include <string>
#include <vector>

namespace Korvelin::CommandsTest {

using namespace Korvelin::Commands;

// A test sets the public switches and services before converting and reads the recorded flags
// afterwards; these add up over the object's life, so a test that compares them needs a fresh one.
class TextMappingStandIn : public TextMapping {
public:
    std::u16string MapWideString(std::u16string_view text, unsigned flags) override {
        // Recorded before the failure check, so a failed call leaves its flags too.
        mapFlags.push_back(flags);
        // An empty string is the sign of failure, which the caller must tell from a real result.
        if (failMapping)
            return {};
        std::u16string out(text);
        // The linguistic bit only modifies a case mapping; with it left in, no comparison below
        // would match.
        const unsigned base = flags & ~LocaleMapFlags::LinguisticCasing;
        if (base == LocaleMapFlags::Titlecase) {
            // The platform's own title case lowers letters inside words and
            // raises the first of each.
            bool start = true;
            for (char16_t &unit : out) {
                unit = start ? ToUpper(unit) : ToLower(unit);
                // Only a blank starts a word here, so "(x)" or "a-b" would come out otherwise than
                // in the conversion's own title case.
                start = unit == u' ';
            }
            return out;
        }
        for (char16_t &unit : out) {
            switch (base) {
            case LocaleMapFlags::Lowercase:
                unit = ToLower(unit);
                break;
            case LocaleMapFlags::Fullwidth:
                // Moves "a", 0x61, to 0xFF41. The blank is left out, as its wide form lies outside
                // this row.
                if (unit > 0x20 && unit < 0x7F)
                    unit = static_cast<char16_t>(unit - 0x20 + 0xFF00);
                break;
            case LocaleMapFlags::Halfwidth:
                if (unit > 0xFF00 && unit < 0xFF5F)
                    unit = static_cast<char16_t>(unit - 0xFF00 + 0x20);
                break;
            case LocaleMapFlags::Hiragana:
                // The two kana blocks run in parallel 0x60 apart: 0x30AB becomes 0x304B.
                if (unit >= 0x30A1 && unit <= 0x30F6)
                    unit = static_cast<char16_t>(unit - 0x60);
                break;
            case LocaleMapFlags::Katakana:
                if (unit >= 0x3041 && unit <= 0x3096)
                    unit = static_cast<char16_t>(unit + 0x60);
                break;
            case LocaleMapFlags::SimplifiedChinese:
                if (unit == u'\u6F22')
                    unit = u'\u6C49';
                break;
            case LocaleMapFlags::TraditionalChinese:
                if (unit == u'\u6C49')
                    unit = u'\u6F22';
                break;
            default:
                break;
            }
        }
        return out;
    }
    bool IsUpper(char16_t unit) override {
        // 0xD7 is the multiplication sign, which sits among the capitals.
        return (unit >= u'A' && unit <= u'Z') || (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7);
    }
    bool IsLower(char16_t unit) override {
        // 0xF7 is the division sign; 0xFF is left out because its capital lies beyond Latin-1.
        return (unit >= u'a' && unit <= u'z') || (unit >= 0xDF && unit <= 0xFE && unit != 0xF7);
    }
    bool IsAlphaNumeric(char16_t unit) override {
        return IsUpper(unit) || IsLower(unit) || (unit >= u'0' && unit <= u'9');
    }
    char16_t ToUpper(char16_t unit) override {
        // Sharp s, 0xDF, has no capital 0x20 below it: the shift would give 0xBF, an inverted
        // question mark.
        return IsLower(unit) && unit != 0xDF ? static_cast<char16_t>(unit - 0x20) : unit;
    }
    char16_t ToLower(char16_t unit) override { return IsUpper(unit) ? static_cast<char16_t>(unit + 0x20) : unit; }
    bool MapsTitleCase() override { return mapsTitleCase; }
    std::u16string Transliterate(TransliterationService service, std::u16string_view) override {
        // A service the test did not set answers with an empty string, as if it were unavailable.
        const auto found = services.find(service);
        return found == services.end() ? std::u16string() : found->second;
    }

    bool mapsTitleCase = false;
    bool failMapping = false;
    std::map<TransliterationService, std::u16string> services;
    std::vector<unsigned> mapFlags;
};

} // namespace Korvelin::CommandsTest
