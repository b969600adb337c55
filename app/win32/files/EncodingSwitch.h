// Moving the active document to another encoding row: the question, and the
// re-encoding of its text between the ANSI and the UTF-8 form. The document
// keeps its text and undo history until the new text is ready; a conversion
// that cannot be made changes nothing and is reported.
#pragma once

#include "app/core/encoding/EncodingTable.h"
#include "app/core/files/FileSizeLimits.h"

#include <cstdint>

namespace Korvelin::App {

class EditView;

// True when the caller may record the new row.
bool ChangeEncoding(EditView &view, EncodingRowIndex from, EncodingRowIndex to, bool quiet, bool untitled,
                    std::uint64_t conversionLimit = ConversionLimit);

} // namespace Korvelin::App
