// Numbers as the user reads them: digits grouped by three with the thousands
// separator of the user's locale.
#pragma once

#include <cstdint>
#include <string>

namespace Korvelin::App {

// "1,234,567" in an English locale; ',' when the locale cannot be read.
std::wstring GroupedNumberText(std::uint64_t value);

} // namespace Korvelin::App
