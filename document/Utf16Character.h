// One character of a document as UTF-16: what the UTF-16 regular-expression
// path and the input-method code read, with the bytes it takes in the text.
#pragma once

namespace Tessera::Internal {

struct Utf16Character {
    int unitCount = 1;   // 1 or 2
    int byteWidth = 1;   // 1-4 bytes in the document
    char16_t units[2] = {0, 0};  // the second only when unitCount is 2
};

} // namespace Tessera::Internal
