// The Select Scheme and Favorite Schemes dialog: choose the current scheme,
// the default scheme and automatic selection, or order the favourites by check
// boxes and by dragging schemes into the "Favorite Schemes" folder.
#pragma once

#include "schemes/SchemeEngine.h"

#include <windows.h>

namespace Korvelin::App {

enum class SchemeDialogMode : LPARAM {
    SelectScheme = 0,
    FavoriteSchemes = 1,
};

// Runs the dialog modally over the engine; true on OK. On OK Select Scheme
// has set the current scheme (not applied yet) and Favorite Schemes has
// stored the favourites and sorted the table; both took over the default
// scheme and automatic selection. After Cancel the favourites' ranks may
// have changed: the caller reloads them from the favourites text.
bool RunSelectSchemeDialog(HWND owner, Schemes::SchemeEngine &engine, SchemeDialogMode mode);

INT_PTR CALLBACK SelectSchemeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Korvelin::App
