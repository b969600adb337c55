// Numbers as the user reads them: digits grouped by three with the thousands
// separator of the user's locale, and sizes as the system writes them.
#pragma once

#include <cstdint>
#include <string>

namespace Korvelin::App {

// The user locale's thousands separator; "," when the locale names none.
std::u16string ThousandsSeparator();

// "1,234,567" in an English locale.
std::wstring GroupedNumberText(std::uint64_t value);

// "1.99 GB": a size in bytes in the system's short form.
std::wstring ByteSizeText(std::uint64_t size);

} // namespace Korvelin::App
