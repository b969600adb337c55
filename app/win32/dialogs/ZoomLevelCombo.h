// The zoom box of the zoom dialogs: a drop-down of the usual levels with the
// current zoom selected or typed in.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// Fills combo box `control` of the dialog with the levels from 500% down to
// 25% and selects the current zoom, or types it in when it is not a level.
void FillZoomLevelCombo(HWND dialog, int control, int zoom);

} // namespace Korvelin::App
