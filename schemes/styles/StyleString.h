// Style strings such as "font:$(Code); size:-2; bold; fore:#FF8000": reading
// each item, applying a whole text to one style of the component, and writing
// a text back in the canonical order.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/text/AsciiWidening.h"
#include "base/text/DecimalText.h"
#include "schemes/sink/EditorSink.h"

namespace Korvelin::Schemes {

inline constexpr int FontNameCapacity = 31;  // characters of a font name
inline constexpr int StyleItemCapacity = 84; // characters of an item value carried over
inline constexpr int MinimumFontSize = 200;  // hundredths of a point
// 200 points: a view of a few hundred pixels still shows a line of several
// letters, and the highest zoom (500 %) still draws it at its own size.
inline constexpr int MaximumFontSize = 20000;
inline constexpr int BoldWeight = 700;
inline constexpr int NormalWeight = 400;

enum class ColourKey {
    Fore,
    Back
};
enum class AlphaKey {
    Alpha,
    Outline
};

// The fonts that "$(Code)", "$(Text)" and unknown names stand for, and the base
// size relative sizes add to.
struct StyleFonts {
    std::u16string codeFont = {};        // current code font
    std::u16string textFont = {};        // current text font
    std::u16string builtinCodeFont = {}; // used in resolving mode
    std::u16string builtinTextFont = {};
    std::function<bool(std::u16string_view)> isInstalled = {}; // null: every family counts as installed
    int baseSize = 1100;                                       // hundredths of a point
};

// Flag words count only as whole items ("bold" in "font:Boldface" does not).
bool StyleHasFlagWord(std::u16string_view text, std::u16string_view word) noexcept;

// The value text after a key (blanks skipped), cut at ';', trimmed, at most 84
// characters; nothing when the key is absent.
std::optional<std::u16string> ParseStyleText(std::u16string_view text, std::u16string_view key);

// The font the text names, resolved; nothing when "font:" is absent.
std::optional<std::u16string> ParseStyleFont(std::u16string_view text, const StyleFonts &fonts, bool resolving);

// Size in hundredths of a point; "+N"/"-N" directly after the colon is relative
// to baseSize. Within MinimumFontSize and MaximumFontSize.
std::optional<int> ParseStyleSize(std::u16string_view text, int baseSize);

// The value of the key read as a plain integer (pixel metrics of Global
// Styles), held within plus or minus 1,000,000,000.
std::optional<int> ParseStyleInteger(std::u16string_view text, std::u16string_view key);

// 700 for "bold", else "weight:" when 1..999.
std::optional<int> ParseStyleWeight(std::u16string_view text);

// "#RRGGBB" after "fore:" or "back:", as 0x00BBGGRR.
std::optional<Colour> ParseStyleColour(ColourKey which, std::u16string_view text);

// "#" and hexadecimal RRGGBB at the start of a text (at least one digit).
std::optional<Colour> ParseHashColour(std::u16string_view text);

// "#RRGGBB" in upper-case digits.
std::u16string HexColourText(Colour colour);

// "alpha:" or "outline:", clamped to 0..255.
std::optional<int> ParseStyleAlpha(AlphaKey which, std::u16string_view text);

std::optional<int> ParseStyleCharset(std::u16string_view text);

// Applies every item present to one style, in the component's order.
void ApplyStyleString(EditorSink &sink, int style, std::u16string_view text, const StyleFonts &fonts);

// An indicator drawn from a Global Styles entry (box style, colour, alphas).
void ApplyIndicatorStyle(EditorSink &sink, std::u16string_view text, int indicator);

// The items a rewrite keeps, as read from a text.
struct StyleItems {
    std::optional<std::u16string> font;
    std::optional<int> charset;
    std::optional<std::u16string> locale;
    std::optional<std::u16string> size; // the value as written ("-2", "10.5", " -2" when absolute)
    bool bold = false;
    std::optional<int> weight; // only when not bold
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool overline = false;
    std::optional<std::u16string> caseValue;
    std::optional<Colour> fore;
    std::optional<Colour> back;
    std::optional<int> alpha;
    std::optional<int> outline;
    bool eolFilled = false;
};

StyleItems ReadStyleItems(std::u16string_view text);

// Joins the items with "; " in the canonical order, cut to capacity characters.
std::u16string WriteStyleItems(const StyleItems &items, std::size_t capacity = 127);

using Tessera::Internal::DecimalText;

// UTF-16 to UTF-8, at most maxBytes bytes, never splitting a character.
std::string ToUtf8(std::u16string_view text, std::size_t maxBytes = std::string::npos);
using Tessera::Internal::FromAscii;

} // namespace Korvelin::Schemes
