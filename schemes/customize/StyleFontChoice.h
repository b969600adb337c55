// The platform-neutral halves of the font and colour pickers: the font a
// style text opens the font dialog with, and the style text rewritten in the
// canonical order after a font or a colour was chosen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "schemes/styles/StyleString.h"

namespace Korvelin::Schemes {

inline constexpr std::size_t ColourRewriteCapacity = 255;

// What the font dialog starts from.
struct StyleFontRequest {
    std::u16string face; // resolved, at most FontNameCapacity units, never half a character
    std::optional<int> charset;
    int sizeHundredths = 0; // the style's size, else the base size
    int weight = NormalWeight;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::optional<Colour> fore;
};

// resolving: the text is Default Code Style or Default Text Style, whose
// "$(Code)" and "$(Text)" stand for the built-in fonts.
StyleFontRequest FontRequestFromStyle(std::u16string_view text, const StyleFonts &fonts, bool resolving);

// What the user confirmed in the font dialog.
struct ChosenFont {
    std::u16string face;
    int charset = 1;
    int sizeTenths = 0; // tenths of a point
    int weight = NormalWeight;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

// The text rewritten for the chosen font: font, charset (resolving mode only,
// when above 1 and not the ANSI code page's), the old locale, size, weight,
// italic, underline, strike, then the old overline, case, colours, alphas and
// eolfilled. The colour of the font dialog is not taken.
std::u16string StyleTextWithFont(std::u16string_view text, const ChosenFont &font, bool resolving, int ansiCharset,
                                 std::size_t capacity);

// The text rewritten in canonical order with a new "fore:" or "back:" colour.
std::u16string StyleTextWithColour(std::u16string_view text, ColourKey which, Colour colour,
                                   std::size_t capacity = ColourRewriteCapacity);

// A UTF-16 text cut to at most units code units without splitting a surrogate pair.
std::u16string_view CutAtCharacter(std::u16string_view text, std::size_t units) noexcept;

} // namespace Korvelin::Schemes
