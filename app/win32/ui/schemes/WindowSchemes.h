// The scheme engine of the main window: it styles the edit view through its
// messages, reads and writes the ini file, and chooses the scheme of every
// file opened or saved under a new name.
#pragma once

#include "schemes/SchemeEngine.h"
#include "schemes/choose/FileDialogFilter.h"

#include <windows.h>

#include <string>

namespace Korvelin::App {

Schemes::SchemeEngine &TheSchemeEngine();

// Chooses and applies the scheme of the active document (an empty path: the default scheme).
void ApplySchemeForFile(const std::wstring &path);

// The active tab changed: its document's scheme (with its variant and CSV
// options), styles and tab settings become the ones in force, and every
// command and dialog reads them from now on. Its lexer and text stay as they are.
void ApplySchemeOfActiveDocument();

// A file's text was read into the active document and its scheme chosen (or
// kept, on a reload): the tab settings the file named or the detection found
// reach the view over the scheme's, unless the content is binary or a diff,
// whose lines say nothing of their indentation.
void ApplyTabSettingsOfReadFile(bool binary);

// The scheme with this string id, chosen by its file type in the Open or Save As dialog.
void ApplySchemeByStringId(int stringId);

// The scheme named on the command line or in a hand-over (exact name, then
// partial), else the one chosen for the active document's file.
void ApplySchemeByName(const std::wstring &name);

// The Open (save false) or Save As dialog's file types, one for each of the current and favourite schemes.
Schemes::FileDialogFilterList FileDialogFilters(bool save);

// A scheme menu item (40700-40738).
void ApplySchemeMenuItem(int command);

// Select Scheme (40400, toolbar 40614) and Favorite Schemes (40424): the
// dialog over the main window, then the chosen scheme applied when it
// changed; a cancelled Favorite Schemes reloads the favourites' ranks.
void SelectSchemeCommand(HWND window, int command, LPARAM lParam);
void FavoriteSchemesCommand(HWND window, int command, LPARAM lParam);

// The style theme: -1 follows the system, 0 light, 1 dark.
void ApplyStyleTheme(int theme);
int CurrentStyleTheme();

// The system's colours or settings, or the main window's monitor, changed: the
// scheme is applied again as it is. A change of the system's light or dark
// choice ("ImmersiveColorSet") also sets the style theme again, so that a
// theme that follows the system follows the change.
void ReapplySchemeAfterSystemChange(bool colourSetChanged);

// A view setting changed: the engine takes the settings again and runs one of
// its view routines (caret, current line, long-line colour, bookmark marker,
// fold margin) with them.
void ApplyViewSettingThroughScheme(void (*apply)(Schemes::SchemeEngine &engine));

// Writes [Styles], changed file extensions and the changed styles of the theme in force.
void SaveWindowSchemeSettings();

// The program's ini file (darkThemeIni false) or the dark-theme ini was saved
// in the editor. The program's ini gives [Styles] again (the style theme, the
// default scheme, the favourites, the file extensions) and, while the light
// set is in force or the theme changed with it, the style sets; the
// dark-theme ini gives its style sets while the dark set is in force. The
// current scheme is then applied anew with its tab settings, and the chrome
// follows a change between light and dark. Other tabs take theirs when they
// become active.
void ReloadSchemesFromIni(bool darkThemeIni);

} // namespace Korvelin::App
