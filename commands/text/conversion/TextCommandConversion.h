// The conversions the editing component's case mapping hands on for the
// Convert, Special, Web and Transliterate commands: one selection range at a
// time, in the document's code page, never touching the document itself.
#pragma once

#include "commands/text/DocumentText.h"
#include "commands/text/conversion/TextMapping.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

// The conversion kinds, numbered as the commands that ask for them (the
// component's case-mapping mode).
enum class TextConversionKind : int {
    CharacterToHex = 40202,
    HexToCharacter = 40203,
    EscapeCChars = 40204,
    UnescapeCChars = 40205,
    EscapeHtmlChars = 40206,
    UnescapeHtmlChars = 40207,
    InvertCase = 40208,
    SentenceCase = 40209,
    TitleCase = 40210,
    HalfwidthToFullwidth = 40211,
    FullwidthToHalfwidth = 40212,
    ChineseTraditionalToSimplified = 40213,
    ChineseSimplifiedToTraditional = 40214,
    KatakanaToHiragana = 40215,
    HiraganaToKatakana = 40216,
    MalayalamToLatin = 40217,
    DevanagariToLatin = 40218,
    CyrillicToLatin = 40219,
    BengaliToLatin = 40220,
    HangulDecomposition = 40221,
};
inline constexpr int FirstTextConversionKind = 40202;
inline constexpr int LastTextConversionKind = 40221;

struct TextConversionContext {
    DocumentCodePage page;
    TextMapping &mapping;
    // The current scheme is the resource script's: quotes escape by doubling.
    bool resourceScript = false;
};

// The range's new text, or nullopt to leave it as it is (no change, or the
// conversion cannot be done). A kind outside the twenty is Invert Case.
std::optional<std::string> ConvertTextForCommand(int kind, std::string_view text, const TextConversionContext &context);

} // namespace Korvelin::Commands
