// Import and export of all style settings of the theme in force as an ini
// file: [File Extensions] with one line per scheme, then one section per
// scheme holding "UseDefaultCodeStyle" and every style.
#pragma once

#include <string_view>

#include "schemes/SchemeEngine.h"

namespace Korvelin::Schemes {

inline constexpr std::u16string_view FileExtensionsSection = u"File Extensions";
inline constexpr std::u16string_view UseDefaultCodeStyleKey = u"UseDefaultCodeStyle";

// Replaces the values the file holds (non-empty extension lists, the default
// code style switch, style keys present); nothing is saved. False, with
// nothing changed, when the file does not exist.
bool ImportStyleSettings(SchemeEngine &engine, std::u16string_view path);

// Writes every section, defaults included, through target (the engine's own
// store, or one that notes why a write failed); false when the file may not
// be written or any write failed (every section is attempted).
bool ExportStyleSettings(SchemeEngine &engine, IniStore &target, std::u16string_view path);

} // namespace Korvelin::Schemes
