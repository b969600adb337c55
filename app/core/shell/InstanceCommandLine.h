// The command lines with which the program starts new instances of itself:
// one process per file of the multiple-file mode, and the new-instance line
// of New Window, Restart, Open in New Window and Run as Administrator. Values
// never carry a double quote onto the new line, and nothing is truncated.
#pragma once

#include "app/core/shell/ScreenRect.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvelin::App {

// Flags of the new-instance line.
namespace InstanceLineFlag {
inline constexpr unsigned NewWindow = 0x1;  // " -n", the new window cascaded by 10 pixels
inline constexpr unsigned NoDocument = 0x2; // stop after the placement
} // namespace InstanceLineFlag

// What the new-instance line is made of.
struct InstanceFacts {
    std::u16string identity;      // the application identity
    bool shellRecentList = false; // the shell's recent list is in use
    ScreenRect restored;          // the main window's restored rectangle
    ScreenRect work;              // the work area of the monitor nearest to it
    ScreenRect monitor;           // that monitor
    bool maximized = false;
    std::u16string path; // the current file; empty: untitled
    bool readOnly = false;
    int encodingRow = -1;
    std::u16string encodingName; // the row's name before the first comma of its alias list; empty: none
    int schemeId = 0;            // the current scheme's string id
    std::u16string schemeName;
    bool pastDocumentStart = false; // the caret is past the document start
    int caretLine = 0;              // from 1
    int caretColumn = 0;            // from 1
};

// The arguments (after the program) of the new-instance line.
std::u16string BuildInstanceArguments(const InstanceFacts &facts, unsigned flags);

// The arguments (after the program) of one process for each file of the
// multiple-file mode. prefix is this process's own arguments up to where the
// first file name began: the run of blanks, '+' and '-' at its end becomes
// at most two blanks; then " /n - " and the file.
std::vector<std::u16string> MultipleFileArguments(std::u16string_view prefix, const std::vector<std::u16string> &files);

} // namespace Korvelin::App
