// The handlers of the line commands (Edit > Lines and Edit > Selection, Copy
// Add, the title's text excerpt, Align Lines, Sort Lines and Column Wrap), in the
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
// The dialogs, then the command with the mode, flags or column they kept.
void AlignLinesCommand(HWND window, int command, LPARAM lParam);
void SortLinesCommand(HWND window, int command, LPARAM lParam);
// The column is the document's: the one last accepted since its load, else its long-line limit.
void ColumnWrapCommand(HWND window, int command, LPARAM lParam);

} // namespace Korvelin::App
