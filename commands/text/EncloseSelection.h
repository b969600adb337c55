// Adding text around the selection (Enclose Selection, the triple quotes and
// backticks, Insert Tag, block comments) and before and after whole lines
// (Modify Lines, with line numbers and running numbers).
#pragma once

#include "commands/shell/CommandShell.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

// Converts CR LF to the lone CR or LF of line-ending mode 1 or 2 (mode 0
// keeps them); returns the number of line breaks, CR LF counting once.
int NormalizeLineBreaks(std::string &text, int lineEndingMode);

// Inserts `before` at the selection start and `after` at its end as one undo
// step; the selected text stays selected between them, an empty selection
// leaves the caret between them. A rectangular selection is refused.
void EncloseSelection(CommandShell &shell, std::u16string_view before, std::u16string_view after);

// One text of Modify Lines, prepared for the lines first..last: its head,
// the first $(L), $(N) or $(I) placeholder (with "0": zero-padded) and its tail.
struct LineAffix {
    bool empty = true;
    int lineBreaks = 0;
    char placeholder = 0; // 0, 'L', 'N' or 'I'
    bool zeroPad = false;
    int width = 1;
    std::intptr_t counter = 0;
    std::string head;
    std::string tail;

    // May throw std::bad_alloc before anything is changed.
    void Prepare(std::u16string_view text, std::intptr_t firstLine, std::intptr_t lastLine, int codePage,
                 int lineEndingMode);
    // The text for original line `line`.
    std::string TextFor(std::intptr_t line);
};

// Modify Lines: the prefix at the start and the append text at the end of
// every line of the selection; skipEmpty leaves empty lines (and their count) alone.
void ModifyLines(CommandShell &shell, std::u16string_view prefix, std::u16string_view append, bool skipEmpty);

} // namespace Korvelin::Commands
