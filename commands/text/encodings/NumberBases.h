// Integer literals between bases 2, 8, 10 and 16, and stepping a selected
// number by one in its own notation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

// "0b" with "_" between groups of eight digits, "0O", decimal or "0x" with
// lower-case digits; empty for any other base.
std::string FormatNumberInBase(std::uint64_t value, int base);

// Every number of the text not yet in the base's notation rewritten in it;
// identifiers ("x86") and everything else copied.
std::string ConvertNumbersToBase(std::string_view text, int base);

// The number one up or down, written as wide as the text (hexadecimal when
// the text holds an "x"); nullopt when the text holds no number.
std::optional<std::string> StepNumber(std::string_view text, bool up);

} // namespace Korvelin::Commands
