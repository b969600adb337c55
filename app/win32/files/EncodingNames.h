// The names of the encodings as the user reads them: texts of the string
// table, so that a language library can translate them.
#pragma once

#include "app/core/encoding/EncodingTable.h"

#include <windows.h>

#include <string>

namespace Korvelin::App {

// The row's text "long name;short name" from the module's string table; the
// table's English names when the module lacks it.
std::wstring EncodingNameText(HINSTANCE module, EncodingRowIndex row);

// The short name of a row in the resource instance, kept after its first use.
const std::wstring &EncodingShortNameText(EncodingRowIndex row);

} // namespace Korvelin::App
