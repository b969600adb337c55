// The text shown behind the names of the ANSI and OEM encoding rows: the
// system's code page, and for a system that runs on UTF-8 the code page its
// locale would use without it.
#pragma once

#include <optional>
#include <string>

namespace Korvelin::App {

// " (1252)", or " (UTF-8, 1252)" for code page 65001 with the locale's own
// code page (65001 again when the locale gives none).
std::u16string CodePageSuffix(unsigned codePage, std::optional<unsigned> localeCodePage);

} // namespace Korvelin::App
