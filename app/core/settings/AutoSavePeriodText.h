// The autosave period as its settings dialog shows and reads it: seconds with
// up to three decimals for a period kept in milliseconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::App {

// "90.0" for whole seconds, else "2.500".
std::u16string AutoSavePeriodText(std::uint32_t milliseconds);

// The period a typed number of seconds gives ("2.5", "90", "1e3"), read as a
// decimal number without binary rounding and truncated to whole
// milliseconds, then kept within the stored period's range (0 stays off);
// nothing when the text does not start with a number.
std::optional<std::uint32_t> AutoSavePeriodFromText(std::u16string_view text) noexcept;

} // namespace Korvelin::App
