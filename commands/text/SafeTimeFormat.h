// The one way a user's time format reaches the C library's wcsftime: only
// the C standard's conversions pass (an E or O modifier of a conversion that
// allows it is dropped); any other "%" sequence is written as it stands,
// since an unknown conversion may end the process in the runtime's
// parameter check.
#pragma once

#include <cstddef>
#include <ctime>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

// wcsftime, or a stand-in with its signature (the Windows program looks it
// up in the C runtime at run time).
using TimeFormatBackEnd = std::size_t (*)(wchar_t *output, std::size_t capacity, const wchar_t *format,
                                          const std::tm *time);

// The most characters a formatted time may have.
inline constexpr std::size_t TimeTextCapacity = 256;

// The format with every sequence the C standard does not define escaped.
std::wstring SanitizeTimeFormat(std::u16string_view format);

// The formatted time; nullopt when it is empty or does not fit TimeTextCapacity.
std::optional<std::u16string> FormatTime(std::u16string_view format, const std::tm &time,
                                         TimeFormatBackEnd backEnd = &std::wcsftime);

} // namespace Korvelin::Commands
