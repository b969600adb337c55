// The outcome of reading or writing a file, and the line-ending modes.
#pragma once

#include "app/core/encoding/EncodingTable.h"

#include <cstdint>

namespace Korvelin::App {

// Line-ending modes as the component numbers them.
enum class EolMode : int {
    CrLf = 0,
    Cr = 1,
    Lf = 2,
};

// The "DefaultEOLMode" setting numbers the modes differently: 0 CR+LF, 1 LF, 2 CR.
EolMode EolModeFromSetting(int setting);

// Filled by a load; a save reads the row and reports a refused conversion.
struct FileIOStatus {
    EncodingRowIndex encodingRow = NoEncodingRow;
    EolMode eolMode = EolMode::CrLf;
    bool tooLarge = false;
    bool conversionError = false; // UTF-16 text kept in the ANSI code page
    bool binary = false;
    bool saveRefused = false;
    bool noDefault = false;
    bool inconsistentLineEndings = false;
    std::int32_t lineCount = 1;
    std::int32_t crLfCount = 0;
    std::int32_t crCount = 0; // CRs not followed by LF
    std::int32_t lfCount = 0; // LFs not preceded by CR
};

} // namespace Korvelin::App
