// The program's own ini files saved in the editor take effect in the open
// window at once, as they would at the next start.
#pragma once

namespace Korvelin::App {

// After a save of the program's ini file (darkThemeIni false), whose
// [Settings2], [Settings] and recent files the save read again: the find and
// replace histories when they are remembered, the zoom, [Styles] and the style
// sets, and the current scheme with its tab settings. After a save of the
// dark-theme ini: its style sets while the dark set is in force.
void ApplySavedIniFile(bool darkThemeIni);

} // namespace Korvelin::App
