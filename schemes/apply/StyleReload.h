// Reading the style sets again and applying the current scheme anew: after
// the ini files changed, and when the theme in force switches.
#pragma once

#include "schemes/SchemeEngine.h"

namespace Korvelin::Schemes {

namespace Reload {
inline constexpr unsigned Everything = 0x1;
inline constexpr unsigned NoSchemes = 0x2;
inline constexpr unsigned ApplyCurrent = 0x4;
} // namespace Reload
void ReloadStyles(SchemeEngine &engine, unsigned flags);

void SetStyleTheme(SchemeEngine &engine, int value);

} // namespace Korvelin::Schemes
