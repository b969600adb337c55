/*
 * Removes characters from the selected lines or the whole document, either by editing line by line
 * or by a silent regular-expression replace-all inside a stream selection. The line loops open one
 * undo group for their edits and read each line's positions afresh, because every removal shifts
 * the text behind it. Removing characters within a line leaves the line numbers alone;
 * RemoveBlankLines deletes whole lines and has to lower its last line as it goes.
 */
#include "commands/lines/StripLines.h"

#include "commands/find/FindReplace.h"
#include "commands/lines/LineEdits.h"
#include "commands/shell/CommandStringIds.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

enum class StripEnd {
    First,
    Last
};

// A selection within one line, or just the caret, strips that line wherever the selection lies in
// it. Over several lines the two ends are checked first, which may leave first beyond last; the
// loop then does nothing.
void StripCharacter(CommandShell &shell, StripEnd which) {
    ComponentCaller &view = shell.view;
    if (Ecm::IsRectangularSelection(view)) {
        shell.messages.Show(MessageFlags::Warning, IDS_MSG_RECTANGULAR_SELECTION);
        return;
    }
    const SelectionEnds selection = ReadSelection(view);
    std::intptr_t first = selection.firstLine;
    std::intptr_t last = selection.lastLine;
    if (!selection.OneLine()) {
        // A line takes part only when the selection covers the character that goes.
        if (which == StripEnd::First) {
            // Starting at column 2 of the first line leaves its first character outside, so that
            // line is skipped. Likewise, a selection ending at the start of a line covers none of
            // it.
            if (selection.start > LineStart(view, first))
                first++;
            if (selection.end == LineStart(view, last))
                last--;
        } else {
            // A start at the line's end has the last character behind it, and an end short of the
            // last line's end does not reach that line's last character.
            if (selection.start >= LineEnd(view, first))
                first++;
            if (selection.end < LineEnd(view, last))
                last--;
        }
    }
    const UndoGroupScope group(view);
    for (std::intptr_t line = first; line <= last; line++) {
        // An empty line is skipped because a step from its start or end would leave the line and
        // take a line break with it. The steps go by character position, so a multi-byte character
        // is removed whole.
        const std::intptr_t start = LineStart(view, line);
        const std::intptr_t end = LineEnd(view, line);
        if (start == end)
            continue;
        if (which == StripEnd::First)
            ReplaceBytes(view, start, Ecm::PositionAfter(view, start), {});
        else
            ReplaceBytes(view, Ecm::PositionBefore(view, end), end, {});
    }
}

// The blanks at one end of each selected line, by a silent replace-all.
void StripBlanksInSelection(CommandShell &shell, std::string_view expression, bool anchoredAtLineStart) {
    FindState state;
    state.effectiveFlags = SearchFlag::Regex;
    state.findBytes = std::string(expression);
    state.replaceMessage = ECM_REPLACE_TARGET;
    // Set for the expression that begins with ^; the one for trailing blanks goes without it.
    state.status = anchoredAtLineStart ? FindStatus::Anchored : 0;
    ReplaceAllInSelection(state, shell, ReplaceReport::Silent);
}

bool IsBlank(int character) {
    return character == ' ' || character == '\t';
}

} // namespace

void StripFirstCharacter(CommandShell &shell) {
    StripCharacter(shell, StripEnd::First);
}

void StripLastCharacter(CommandShell &shell) {
    StripCharacter(shell, StripEnd::Last);
}

// An empty or rectangular selection also leads to the whole document, just as wholeDocument does.
void StripTrailingBlanks(CommandShell &shell, bool wholeDocument) {
    ComponentCaller &view = shell.view;
    if (!wholeDocument && !Ecm::GetSelectionEmpty(view) && !Ecm::IsRectangularSelection(view)) {
        StripBlanksInSelection(shell, "[ \t]+$", false);
        return;
    }
    StripTrailingBlanksOfDocument(view);
}

void StripTrailingBlanksOfDocument(ComponentCaller &view) {
    const UndoGroupScope group(view);
    const std::intptr_t lines = LineCount(view);
    // The scan stops at the line's start, so a line of blanks becomes empty but stays. For "ab"
    // followed by a space and a tab, textEnd drops from 4 to 2 and those two bytes go.
    for (std::intptr_t line = 0; line < lines; line++) {
        const std::intptr_t start = LineStart(view, line);
        const std::intptr_t end = LineEnd(view, line);
        std::intptr_t textEnd = end;
        while (textEnd > start && IsBlank(Ecm::GetCharAt(view, textEnd - 1)))
            textEnd--;
        if (textEnd < end)
            ReplaceBytes(view, textEnd, end, {});
    }
}

// Works on the selection only if it is a stream selection; with a rectangle or a bare caret every
// line of the document loses its indentation.
void StripLeadingBlanks(CommandShell &shell) {
    ComponentCaller &view = shell.view;
    if (!Ecm::GetSelectionEmpty(view) && !Ecm::IsRectangularSelection(view)) {
        StripBlanksInSelection(shell, "^[ \t]+", true);
        return;
    }
    const UndoGroupScope group(view);
    const std::intptr_t lines = LineCount(view);
    for (std::intptr_t line = 0; line < lines; line++) {
        const std::intptr_t start = LineStart(view, line);
        const std::intptr_t indent = Ecm::GetLineIndentPosition(view, line);
        if (indent > start)
            ReplaceBytes(view, start, indent, {});
    }
}

// Without a selection the range is the whole document. With one, a first line selected only from
// its middle is left out, and so is a last line the selection merely touches at its start, except
// at the document's end.
void RemoveBlankLines(ComponentCaller &view, bool merge) {
    const SelectionEnds selection = ReadSelection(view);
    std::intptr_t first = 0;
    std::intptr_t last = LineCount(view) - 1;
    if (!selection.Empty()) {
        first = selection.firstLine;
        if (selection.start > LineStart(view, first))
            first++;
        // The document's last line stays in even when the selection ends at its start.
        if (selection.end == LineStart(view, selection.lastLine) && selection.lastLine < last)
            last = selection.lastLine - 1;
        else
            last = selection.lastLine;
    }
    const UndoGroupScope group(view);
    std::intptr_t line = first;
    while (line <= last) {
        if (!IsBlankLine(view, line)) {
            line++;
            continue;
        }
        std::intptr_t runEnd = line + 1;
        while (runEnd <= last && IsBlankLine(view, runEnd))
            runEnd++;
        const std::intptr_t from = merge ? line + 1 : line;
        if (runEnd > from) {
            ReplaceBytes(view, LineStart(view, from), LineStart(view, runEnd), {});
            // The lines below have moved up, so the end of the range moves with them, and runEnd
            // now names the line that followed the run.
            last -= runEnd - from;
            runEnd = from;
        }
        // That following line is already known not to be blank, or to lie past the range, so it is
        // stepped over.
        line = runEnd + 1;
    }
}

} // namespace Korvelin::Commands
