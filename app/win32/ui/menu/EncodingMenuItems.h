// The File > Encoding radio items and the encoding row each one stands for,
// read both ways: the item a row marks and the row an item sets.
#pragma once

#include "app/core/encoding/EncodingTable.h"

namespace Korvelin::App {

// The radio item marked for a row; 0 when the row has none of its own (OEM,
// UTF-16 without BOM, the code pages).
int EncodingRadioCommand(EncodingRowIndex row) noexcept;

// The row an encoding item sets; NoEncodingRow for any other command.
EncodingRowIndex EncodingRowOfCommand(int command) noexcept;

} // namespace Korvelin::App
