// Colour literals in source text, "#F80", "#FF8000CC" or "0x80FF8000": where
// one lies around a position, and the colour its digits give in each of the
// four digit orders the user can choose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

// How the hex digits map to red, green, blue and alpha; the values are those
// of the "ShowCallTip" setting (0: no colour tips).
enum class ColourDigitOrder {
    Off = 0,
    Rgba = 1,
    Argb = 2,
    Bgra = 3,
    Abgr = 4
};

// A colour as 0xAABBGGRR: the system's colour value with an alpha byte on top.
using LiteralColour = std::uint32_t;

// Offsets of a literal within the text it was found in.
struct ColourLiteralSpan {
    std::size_t prefix = 0;      // the '#', or the 'x' of "0x"
    std::size_t digitsStart = 0; // prefix + 1
    std::size_t digitsEnd = 0;
    bool hash = false;
};

// The literal whose prefix or digits hold the character at offset: "#" with
// 3, 4, 6 or 8 hex digits, or "0x" with 6 or 8; nullopt otherwise.
std::optional<ColourLiteralSpan> FindColourLiteral(std::string_view text, std::size_t offset) noexcept;

// The colour of a literal's digits (3, 4, 6 or 8 of them) in the given order;
// a short form repeats each digit, and forms without alpha give alpha 0.
LiteralColour ColourFromDigits(std::string_view digits, ColourDigitOrder order) noexcept;

// The digits that write the colour back: six without alpha (alpha 0), else
// eight, in the order's channel sequence; upper-case letters when asked.
std::string ColourDigits(LiteralColour colour, ColourDigitOrder order, bool upperCase);

} // namespace Korvelin::Commands
