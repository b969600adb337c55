// Moving the active document to another encoding row: the question, and the
// re-encoding of its text between the ANSI and the UTF-8 form. The document
// keeps its text, code page, undo history and modified state until the new
// text is ready; a conversion that cannot be made, or a new text the document
// cannot take, leaves the document as it was and is reported. Should even the
// old text not go back, the document becomes a new one of no file, so that a
// save never writes the loss over the file.
#pragma once

#include "app/core/encoding/EncodingTable.h"
#include "app/core/files/FileSizeLimits.h"

#include <cstdint>
#include <functional>

namespace Korvelin::App {

class EditView;

// The steps of a conversion that take memory of their own.
enum class EncodingSwitchStep {
    CopyText, // the document's text copied out
    Convert,  // the new text made from the copy
    HandOver, // the new text put in the document
    Restore,  // the old text put back after the new one could not stand
};

// What a conversion may take. The program keeps the defaults; tests lower a
// limit or make a step run out of memory.
struct EncodingSwitchLimits {
    std::uint64_t conversion = ConversionLimit;   // the longest text converted
    std::uint64_t document = DocumentTextCeiling; // the longest converted text a document takes
    // Called before each step; throwing std::bad_alloc stands for that step running out of memory.
    std::function<void(EncodingSwitchStep)> beforeStep{};
};
// Returns the limits in force before.
EncodingSwitchLimits SetEncodingSwitchLimits(EncodingSwitchLimits limits);

// True when the caller may record the new row.
bool ChangeEncoding(EditView &view, EncodingRowIndex from, EncodingRowIndex to, bool quiet, bool untitled);

} // namespace Korvelin::App
