// Drop-down lists of fixed choices filled from a '|'-separated string of the
// resources, the item index standing for the setting's value.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// Fills combo box `control` with the items of string `listId` and selects item `selected`.
void FillChoiceCombo(HWND dialog, int control, UINT listId, int selected);

// The selected item's index; 0 when none is selected.
int ChoiceComboSelection(HWND dialog, int control);

} // namespace Korvelin::App
