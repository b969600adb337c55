// The font and colour pickers of the style settings: the system's font and
// colour dialogs, themed like the program's own, started from a style text
// and the program's 16 shared custom colours.
#pragma once

#include "schemes/SchemeEngine.h"

#include <windows.h>

#include <cstddef>
#include <string>

namespace Korvelin::App {

// Runs the font dialog for the style text and rewrites the text (at most
// capacity characters) in canonical order for the font chosen; resolving for
// Default Code Style and Default Text Style. Holding Shift as the dialog
// opens lists fixed-pitch fonts only. True when the user confirmed a font.
bool PickStyleFont(HWND owner, std::wstring &text, std::size_t capacity, bool resolving,
                   const Schemes::SchemeEngine &engine);

// Runs the colour dialog with the engine's custom colours (edited in place);
// the chosen colour, or initial when the dialog is cancelled.
COLORREF PickColor(HWND owner, COLORREF initial, Schemes::SchemeEngine &engine);

} // namespace Korvelin::App
