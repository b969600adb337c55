// The handlers of the line commands (Edit > Lines and Edit > Selection, Copy
// Add, the title's text excerpt, Align Lines and Sort Lines), in the
// dispatch table's form.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// Move, pad, strip, compress, merge and remove blank lines, untabify and
// tabify, join paragraphs, merge and remove duplicate lines: the dispatcher's
// busy cursor, empty-selection and rectangle checks, then the command.
void LineCommand(HWND window, int command, LPARAM lParam);
// Copy Add with the main window as the clipboard's owner.
void CopyAddCommand(HWND window, int command, LPARAM lParam);
// The title shows the selection's excerpt.
void TextExcerptCommand(HWND window, int command, LPARAM lParam);
// The dialogs, then the command with the mode or flags they kept.
void AlignLinesCommand(HWND window, int command, LPARAM lParam);
void SortLinesCommand(HWND window, int command, LPARAM lParam);

} // namespace Korvelin::App
