/*
 * Finds a colour literal around an offset and converts between its hex digits and a packed colour
 * value. Reading and writing share one table of channel orders: the digit count and the user's
 * order choose a row, whose shifts say where each channel sits in the packed value. The functions
 * keep no state. The digits given to the reader are expected to come from a span the finder
 * accepted, since it checks neither their number nor that they are hex.
 */
#include "commands/colour/ColourLiteral.h"

#include "document/text/EscapeLetters.h"

#include <array>
#include <cstdio>

namespace Korvelin::Commands {

namespace {

using Tessera::Internal::HexDigitValue;

constexpr int RedShift = 0;
constexpr int GreenShift = 8;
constexpr int BlueShift = 16;
constexpr int AlphaShift = 24;

// The channels a literal's digits stand for, in writing order, by how many
// digits it has; each channel takes one digit (short forms) or two.
struct ChannelOrder {
    // With three channels the fourth shift is only filler; loops stop at count.
    std::array<int, 4> shifts;
    int count;
};

constexpr ChannelOrder Rgb{{RedShift, GreenShift, BlueShift, 0}, 3};
constexpr ChannelOrder Bgr{{BlueShift, GreenShift, RedShift, 0}, 3};
constexpr ChannelOrder Rgba{{RedShift, GreenShift, BlueShift, AlphaShift}, 4};
constexpr ChannelOrder Argb{{AlphaShift, RedShift, GreenShift, BlueShift}, 4};
constexpr ChannelOrder Bgra{{BlueShift, GreenShift, RedShift, AlphaShift}, 4};
constexpr ChannelOrder Abgr{{AlphaShift, BlueShift, GreenShift, RedShift}, 4};

// Six digits carry no alpha, so only the question whether blue comes first remains: Argb with six
// digits reads as plain red, green, blue.
ChannelOrder OrderOf(std::size_t digits, ColourDigitOrder order) noexcept {
    const bool blueFirst = order == ColourDigitOrder::Bgra || order == ColourDigitOrder::Abgr;
    switch (digits) {
    case 3:
        return Rgb;
    case 4:
        return order == ColourDigitOrder::Argb ? Argb : Rgba;
    case 6:
        return blueFirst ? Bgr : Rgb;
    default:
        switch (order) {
        case ColourDigitOrder::Argb:
            return Argb;
        case ColourDigitOrder::Bgra:
            return Bgra;
        case ColourDigitOrder::Abgr:
            return Abgr;
        default:
            return Rgba;
        }
    }
}

int HexValue(char c) noexcept {
    return HexDigitValue(static_cast<unsigned char>(c));
}

bool IsHexDigit(char c) noexcept {
    return HexValue(c) >= 0;
}

} // namespace

std::optional<ColourLiteralSpan> FindColourLiteral(std::string_view text, std::size_t offset) noexcept {
    if (offset >= text.size())
        return std::nullopt;
    std::size_t prefix = offset;
    // An offset on the prefix itself ends this walk at once; one on a digit walks left to the
    // prefix. Running into the start of the text means there is none, and the check comes before
    // the decrement because the index is unsigned.
    while (IsHexDigit(text[prefix])) {
        if (prefix == 0)
            return std::nullopt;
        prefix--;
    }
    const char mark = text[prefix];
    const bool hash = mark == '#';
    if (!hash && !((mark == 'x' || mark == 'X') && prefix > 0 && text[prefix - 1] == '0'))
        return std::nullopt;
    // The character at offset is already known to be a digit or the prefix. In "#FF8000" with
    // offset 3, prefix is 0 and end becomes 7, which gives 6 digits.
    std::size_t end = offset + 1;
    while (end < text.size() && IsHexDigit(text[end]))
        end++;
    const std::size_t digits = end - prefix - 1;
    const bool fits = hash ? (digits == 3 || digits == 4 || digits == 6 || digits == 8) : (digits == 6 || digits == 8);
    if (!fits)
        return std::nullopt;
    return ColourLiteralSpan{.prefix = prefix, .digitsStart = prefix + 1, .digitsEnd = end, .hash = hash};
}

LiteralColour ColourFromDigits(std::string_view digits, ColourDigitOrder order) noexcept {
    const ChannelOrder channels = OrderOf(digits.size(), order);
    const std::size_t width = digits.size() / static_cast<std::size_t>(channels.count);
    LiteralColour colour = 0;
    for (int i = 0; i < channels.count; i++) {
        unsigned value = 0;
        for (std::size_t d = 0; d < width; d++)
            value = value * 16 + static_cast<unsigned>(HexValue(digits[static_cast<std::size_t>(i) * width + d]));
        // Multiplying by 0x11 repeats the digit: F becomes 0xFF and 8 becomes 0x88, so "F80" reads
        // like "FF8000".
        if (width == 1)
            value *= 0x11;
        colour |= static_cast<LiteralColour>(value & 0xFF) << channels.shifts[static_cast<std::size_t>(i)];
    }
    return colour;
}

std::string ColourDigits(LiteralColour colour, ColourDigitOrder order, bool upperCase) {
    const bool withAlpha = (colour >> AlphaShift) != 0;
    const ChannelOrder channels = OrderOf(withAlpha ? 8 : 6, order);
    unsigned value = 0;
    // Channels are pushed in writing order, the first ending up highest. In the order Rgba,
    // 0x000080FF takes FF, 80 and 00 and gives "FF8000"; the padded width keeps leading zeros.
    for (int i = 0; i < channels.count; i++)
        value = (value << 8) | ((colour >> channels.shifts[static_cast<std::size_t>(i)]) & 0xFF);
    char text[16];
    std::snprintf(text, sizeof text, upperCase ? "%0*X" : "%0*x", channels.count * 2, value);
    return text;
}

} // namespace Korvelin::Commands
