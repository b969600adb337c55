// The scheme engine of the main window: it styles the edit view through its
// messages, reads and writes the ini file, and chooses the scheme of every
// file opened or saved under a new name.
#pragma once

#include "schemes/SchemeEngine.h"

#include <string>

namespace Korvelin::App {

Schemes::SchemeEngine &TheSchemeEngine();

// Chooses and applies the scheme of the active document (an empty path: the default scheme).
void ApplySchemeForFile(const std::wstring &path);

// A scheme menu item (40700-40738).
void ApplySchemeMenuItem(int command);

// The style theme: -1 follows the system, 0 light, 1 dark.
void ApplyStyleTheme(int theme);
int CurrentStyleTheme();

// Writes [Styles], changed file extensions and the changed styles of the theme in force.
void SaveWindowSchemeSettings();

} // namespace Korvelin::App
