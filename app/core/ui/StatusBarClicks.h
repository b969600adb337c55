// What a click or a double click on a part of the status bar does.
#pragma once

#include "app/core/files/FileIOStatus.h"

namespace Korvelin::App {

enum class StatusClickAction {
    None,
    GotoDialog,         // the caret's line: Go To
    FindDialog,         // the found occurrences: Find
    CsvOptions,         // the scheme of a CSV document: its options
    SelectScheme,       // the scheme of any other document
    MoreEncodings,      // the encoding: the full list
    NextLineEnding,     // the line ending: the next mode, every line converted
    ConvertLineEndings, // the line ending: every line converted to the current mode
    ToggleOvertype,     // OVR
    ZoomLevel,          // the zoom: the Zoom Level dialog
};

// A double click on the scheme's name opens CSV Options for the CSV lexer,
// else Select Scheme.
StatusClickAction StatusBarClickAction(int part, bool doubleClick, int lexerId) noexcept;

// The cycle of a double click on the line ending: CR+LF, LF, CR, CR+LF.
EolMode NextLineEndingInCycle(EolMode mode) noexcept;

} // namespace Korvelin::App
