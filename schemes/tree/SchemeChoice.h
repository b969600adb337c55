// What the Select Scheme and Favorite Schemes dialogs leave behind on OK: the
// default scheme found by its string id in the (perhaps re-sorted) table, and
// the chosen scheme applied when it or its sub-scheme changed.
#pragma once

#include "schemes/SchemeEngine.h"

namespace Korvelin::Schemes {

// The default scheme becomes the one with this string id; Text File when no scheme has it.
void TakeDefaultScheme(SchemeEngine &engine, int defaultStringId);

// Applies the current scheme after the dialog set it: switched to when it is
// not `previous` (the CSV options asked first for a CSV scheme), chosen again
// when only the sub-scheme changed, else left alone.
void ApplyChosenScheme(SchemeEngine &engine, const SchemeRecord *previous, int previousSubScheme);

} // namespace Korvelin::Schemes
