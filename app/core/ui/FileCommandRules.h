// The decisions of the File menu's encoding commands that follow from the
// encoding rows alone: which row a reload forces or preselects, and what a
// change of encoding records as the document's original encoding.
#pragma once

#include "app/core/encoding/EncodingTable.h"

namespace Korvelin::App {

// The row "Reload > Default Encoding" forces for the row the "DefaultEncoding"
// setting stands for (a row, not the stored value): rows above 7 as they are;
// the BOM rows become their rows without BOM, since a BOM is detected on
// reading anyway.
EncodingRowIndex DefaultEncodingReloadRow(EncodingRowIndex defaultRow) noexcept;

// The row preselected by "Reload With Encoding" for the current row (ANSI: none).
EncodingRowIndex ReloadPresetRow(EncodingRowIndex current) noexcept;

struct EncodingRowPair {
    EncodingRowIndex current;
    EncodingRowIndex original;
};

// The current and original rows after the document changed to newRow. A
// non-empty document that leaves or enters ANSI loses its original row (it then
// counts as modified); an empty untitled one takes the new row as original; an
// empty file keeps its original row when the change adds or drops a BOM.
EncodingRowPair RowsAfterEncodingChange(EncodingRowPair before, EncodingRowIndex newRow, bool documentEmpty,
                                        bool untitled) noexcept;

} // namespace Korvelin::App
