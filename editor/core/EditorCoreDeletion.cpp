// Deletion and line operations: Backspace, Delete, word and line-part
// deletions, case changes, Tab and Back-Tab, and rearranging whole lines.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "editor/core/EditorCore.h"
#include "editor/core/ReplacementGrowth.h"
#include "editor/core/UndoGroupScope.h"

namespace Tessera::Internal {

// Carets are handled one at a time when no range holds text. Each either loses its virtual space,
// steps back one column of it, or deletes before itself. As soon as one range holds text, the
// whole selection goes to DeleteSelectedText and empty ranges delete nothing on their own.
void EditorCore::DeleteBack(bool allowLineJoin) {
    const bool rectangular = selection.InRectangleMode();
    // The cut to the main range must come before the undo group is opened, because the group's
    // condition counts the ranges that remain.
    if (!rectangular && !additionalSelectionTyping && selection.RangeCount() > 1) {
        InvalidateSelectionChange();
        selection.KeepMainOnly();
    }
    const UndoGroupScope group(*document, selection.RangeCount() > 1 || !selection.AllRangesEmpty());
    if (selection.AllRangesEmpty()) {
        for (std::size_t i = 0; i < selection.RangeCount(); i++) {
            CaretRange &range = selection.RangeByIndex(i);
            const Position caret = range.caret.position;
            // The caret > 0 test keeps position -1 out of the protection query. In front of
            // protected text nothing is deleted, and only the virtual space is given up.
            if (caret > 0 && RangeIsProtected(caret - 1, caret)) {
                range.ClearVirtualSpace();
            } else if (range.caret.virtualSpace > 0) {
                // In virtual space there is no text to remove, so a caret 3 columns past the line
                // end just moves to 2.
                const VirtualPosition lessOne(caret, range.caret.virtualSpace - 1);
                range = CaretRange(lessOne);
            } else {
                // In rectangular mode a line join is refused even if the caller allows it, as
                // joining one row would put the rows below out of step with the rectangle.
                const Position landed = document->DeleteBackward(caret, allowLineJoin && !rectangular);
                // A negative result leaves the range as it is. The range is looked up again by
                // index, not reached through the reference taken before the edit.
                if (landed >= 0)
                    selection.RangeByIndex(i) = CaretRange(VirtualPosition(landed));
            }
        }
        ThinRectangularRange();
    } else {
        DeleteSelectedText(false);
    }
    // Neighbouring carets can end in one place: with single-byte characters, carets at 4 and 5
    // both finish at 3, and the duplicate would make later typing act twice there.
    selection.DropDuplicateRanges();
    pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
    RestartCaretBlink();
}

// Works from each caret to a word or line boundary and takes no account of the anchor, so selected
// text is not deleted as such. A message that is none of the four tested by name deletes rightward
// to the end of a word.
void EditorCore::DeleteToBoundary(unsigned int message) {
    if (!additionalSelectionTyping)
        ShrinkToMainUnless(false);
    const bool leftward = message == ECM_DELETE_WORD_LEFT || message == ECM_DELETE_LINE_LEFT;
    // Only a leftward deletion with a single range goes without a group, being one removal at
    // most. A rightward one may first realise virtual space and then remove text, and the two have
    // to be undone together.
    const UndoGroupScope group(*document, !(leftward && selection.RangeCount() == 1));
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        CaretRange &range = selection.RangeByIndex(i);
        Position start = 0;
        Position end = 0;
        if (leftward) {
            // Leftward deletion ends at the real caret position, so virtual space is dropped, not
            // turned into text that would be deleted at once.
            range.ClearVirtualSpace();
            end = range.caret.position;
            start = message == ECM_DELETE_WORD_LEFT ? document->WordStartFrom(end, -1) : document->StartOfLineAt(end);
        } else {
            // Virtual space is realised before the boundary is looked up, since the deletion has
            // to start from the position this returns. The range is then collapsed there.
            const Position caret = RealiseVirtualSpace(range.caret.position, range.caret.virtualSpace);
            selection.RangeByIndex(i) = CaretRange(VirtualPosition(caret));
            start = caret;
            if (message == ECM_DELETE_WORD_RIGHT)
                end = document->WordStartFrom(caret, 1);
            else if (message == ECM_DELETE_LINE_RIGHT)
                end = document->EndOfLineAt(caret);
            else
                end = document->WordEndFrom(caret, 1);
        }
        // A caret already on the boundary gives end equal to start and is skipped. A protected
        // stretch is left whole; the part before the protection is not deleted either.
        if (end > start && !RangeIsProtected(start, end))
            document->RemoveRange(start, end - start);
    }
    selection.DropDuplicateRanges();
    ScrollCaretIntoView(true, true, true);
    InvalidateSelectionChange();
    SetLastXChosen();
}

// Like DeleteBack, this hands over to DeleteSelectedText when a range holds text. Otherwise it
// removes the character after each caret, realising virtual space first.
void EditorCore::DeleteForward() {
    if (!selection.AllRangesEmpty()) {
        DeleteSelectedText(false);
    } else {
        const CaretRange &main = selection.RangeByIndexConst(0);
        const bool several = selection.RangeCount() > 1;
        // A lone caret needs a group only when it stands in virtual space and the next character
        // may go, because realising the space and removing the character are then two changes for
        // one key press.
        const UndoGroupScope group(*document,
                                   several || (main.Start().virtualSpace > 0 &&
                                               !RangeIsProtected(main.caret.position, main.caret.position + 1)));
        for (std::size_t i = 0; i < selection.RangeCount(); i++) {
            CaretRange &range = selection.RangeByIndex(i);
            const Position caret = range.caret.position;
            // Protection is checked before virtual space is realised, so a refused deletion adds
            // no blanks to the line. The other carets still get their turn.
            if (RangeIsProtected(caret, caret + 1)) {
                range.ClearVirtualSpace();
                continue;
            }
            if (range.Start().virtualSpace > 0) {
                const VirtualPosition start = range.Start();
                selection.RangeByIndex(i) =
                    CaretRange(VirtualPosition(RealiseVirtualSpace(start.position, start.virtualSpace)));
            }
            CaretRange &current = selection.RangeByIndex(i);
            // With several carets, one at a line end is passed over so that lines are not joined
            // and the carets stay on separate lines. A single caret goes on and removes the line
            // end.
            if (several && document->IsAtOrAfterLineEnd(current.caret.position))
                continue;
            // At the end of the document there is no character ahead to remove.
            if (current.caret.position < document->Length())
                document->RemoveCharacterAt(current.caret.position);
            current.ClearVirtualSpace();
        }
    }
    selection.DropDuplicateRanges();
    RestartCaretBlink();
}

// Takes the main caret's line together with its line end, by running up to the start of the next
// line. An empty last line gives an empty stretch and is left alone. The single removal needs no
// undo group.
void EditorCore::DeleteCaretLine() {
    const Line line = document->LineOfPosition(MainCaretPosition());
    const Position start = document->StartOfLine(line);
    const Position end = document->StartOfLine(line + 1);
    if (end > start)
        document->RemoveRange(start, end - start);
}

// The second pass finds each mapping by range index, so the number and order of ranges must not
// change between the passes. Only the bytes that differ are replaced, which keeps the edit and its
// undo record small.
void EditorCore::ChangeCase(int mode) {
    // Every range is mapped before any changes, so that mappings the
    // document cannot take all together are refused whole.
    std::vector<std::string> mappings(selection.RangeCount());
    ReplacementGrowth growth;
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        const CaretRange &range = selection.RangeByIndexConst(i);
        const Position start = range.Start().position;
        const Position end = range.End().position;
        if (start >= end)
            continue;
        mappings[i] = MapCase(CopyRangeToString(start, end), mode);
        growth.Add(end - start, static_cast<std::int64_t>(mappings[i].size()));
    }
    // Checked before the undo group opens and before the first edit, so a refusal leaves the text
    // as it was.
    document->CheckRoomForReplacing(0, growth.Most());
    const UndoGroupScope group(*document, true);
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        CaretRange &range = selection.RangeByIndex(i);
        const Position start = range.Start().position;
        const Position end = range.End().position;
        if (start >= end)
            continue;
        // Positions are read afresh from the range here, because an earlier range whose mapping
        // changed length has moved the later ones.
        const std::string original = CopyRangeToString(start, end);
        const std::string &mapped = mappings[i];
        if (mapped == original)
            continue;
        // Trims what both texts share at either end. For "ABcDE" mapped to "ABCDE" the prefix is 2
        // and the suffix 2, so one byte is removed at start + 2 and one inserted.
        std::size_t prefix = 0;
        while (prefix < original.size() && prefix < mapped.size() && original[prefix] == mapped[prefix])
            prefix++;
        std::size_t suffix = 0;
        // Counting prefix and suffix together stops them overlapping when the lengths differ. With
        // "aa" and "aaa" the prefix is 2, the suffix must stay 0, and "a" is inserted; otherwise
        // the middle's length would go below zero.
        while (prefix + suffix < original.size() && prefix + suffix < mapped.size() &&
               original[original.size() - 1 - suffix] == mapped[mapped.size() - 1 - suffix])
            suffix++;
        const auto removed = static_cast<Position>(original.size() - prefix - suffix);
        const Position at = start + static_cast<Position>(prefix);
        // Removing and inserting at the same place would collapse the
        // ranges there: every range is put back afterwards, with the
        // positions from the end of this range on moved by the change.
        std::vector<CaretRange> before;
        for (std::size_t j = 0; j < selection.RangeCount(); j++)
            before.push_back(selection.RangeByIndexConst(j));
        document->RemoveRange(at, removed);
        const std::string middle = mapped.substr(prefix, mapped.size() - prefix - suffix);
        const Position inserted = document->InsertBytes(at, middle.data(), static_cast<Position>(middle.size()));
        // Uses the length InsertBytes reports, not the size requested, so the ranges follow what
        // really went in.
        const Position delta = inserted - removed;
        for (std::size_t j = 0; j < before.size(); j++) {
            CaretRange moved = before[j];
            // The end compared here is the one from before the edit. If 1 byte gives way to 3 in a
            // range from 10 to 15, its end moves to 17, a caret at 20 moves to 22, and the start
            // at 10 stays.
            for (VirtualPosition *side : {&moved.caret, &moved.anchor}) {
                if (side->position >= end)
                    side->position = ClampToText(side->position + delta);
            }
            selection.RangeByIndex(j) = moved;
        }
    }
}

// Gives the largest number of bytes that may take the place of the range's text when Tab is
// pressed. TabOrIndent adds it up before editing, so it must cover both the inserted tab or spaces
// and the rewritten indentation.
Position EditorCore::RoomForTab(const CaretRange &range) const {
    const Position start = range.Start().position;
    const Position end = range.End().position;
    const Line line = document->LineOfPosition(start);
    // Spaces to the next tab stop (a tab is one byte).
    Position room = std::max(document->TabWidth(), 1);
    if (document->TabIndents() && document->LineIndentEnd(line) >= start) {
        // Or the indentation, with the blanks after the range that join it,
        // written a step wider.
        Position blanksEnd = end;
        while (document->ByteAt(blanksEnd) == ' ' || document->ByteAt(blanksEnd) == '\t')
            blanksEnd++;
        // The larger outcome counts. With a tab width of 8 and an indent size of 4, 8 stands if
        // rewriting tabs adds nothing, but 11 is needed if it adds 7.
        room = std::max(room, std::max(document->IndentSize(), 1) +
                                  GrowthOfTabsRewritten(document->StartOfLine(line), start) +
                                  GrowthOfTabsRewritten(end, blanksEnd));
    }
    return room;
}

// A range over several lines, or any range when always is set, has its whole lines shifted. A
// range within one line changes the indentation, inserts a tab or spaces, or, going backward past
// the indentation, only moves the caret.
void EditorCore::TabOrIndent(bool forward, bool always) {
    if (forward) {
        // A range on one line gives its text for the tab: measured whole
        // before any goes. Indentation shifted over lines refuses itself.
        ReplacementGrowth growth;
        for (std::size_t i = 0; i < selection.RangeCount(); i++) {
            const CaretRange &range = selection.RangeByIndexConst(i);
            if (!always &&
                document->LineOfPosition(range.anchor.position) == document->LineOfPosition(range.caret.position))
                growth.Add(range.End().position - range.Start().position, RoomForTab(range));
        }
        document->CheckRoomForReplacing(0, growth.Most());
    }
    const UndoGroupScope group(*document, true);
    // Rectangular mode is set aside while the ranges are edited one by one, and restored after the
    // loop. A new early return in between would leave the selection in stream mode.
    const SelectionMode mode = selection.Mode();
    const bool rectangular = selection.InRectangleMode();
    if (rectangular)
        selection.SetMode(SelectionMode::stream);
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        CaretRange &range = selection.RangeByIndex(i);
        const Line anchorLine = document->LineOfPosition(range.anchor.position);
        const Line caretLine = document->LineOfPosition(range.caret.position);
        if (anchorLine != caretLine || always) {
            const Line first = std::min(anchorLine, caretLine);
            Line last = std::max(anchorLine, caretLine);
            const Position lastStart = document->StartOfLine(last);
            if (range.caret.position == lastStart || range.anchor.position == lastStart)
                last--;
            if (last >= first)
                document->ShiftLineIndentation(forward, last, first);
            // The range is widened to whole lines and keeps its direction. The end on the later
            // line stays if it is at that line's start, and otherwise goes to the start of the
            // following line.
            CaretRange &shifted = selection.RangeByIndex(i);
            if (anchorLine < caretLine) {
                if (shifted.caret.position != document->StartOfLine(caretLine))
                    shifted.caret = VirtualPosition(document->StartOfLine(caretLine + 1));
                shifted.anchor = VirtualPosition(document->StartOfLine(anchorLine));
            } else {
                if (shifted.anchor.position != document->StartOfLine(anchorLine))
                    shifted.anchor = VirtualPosition(document->StartOfLine(anchorLine + 1));
                shifted.caret = VirtualPosition(document->StartOfLine(caretLine));
            }
            shifted.ClearVirtualSpace();
            continue;
        }
        const int indentSize = std::max(document->IndentSize(), 1);
        const int tabWidth = std::max(document->TabWidth(), 1);
        // Only Tab replaces the selected text. Back-Tab keeps it and works from the start of the
        // range, so the range is read again below for both.
        if (forward)
            ClearRangeText(range);
        CaretRange &current = selection.RangeByIndex(i);
        const Position caret = current.Start().position;
        const Line line = document->LineOfPosition(caret);
        const Column column = document->ColumnOfPosition(caret, line);
        const Column indentation = document->LineIndentationColumns(line);
        // Inside the indentation the key changes its width. With an indent size of 4, Tab takes 5
        // columns to 8, and Back-Tab takes 5 to 1 and 2 to 0, the negative result being raised to
        // 0.
        if (indentation >= column && document->TabIndents()) {
            const Column wanted =
                forward ? indentation + indentSize - (indentation % indentSize) : indentation - indentSize;
            const Position after = document->ReplaceLineIndentation(line, std::max<Column>(wanted, 0));
            selection.RangeByIndex(i) = CaretRange(VirtualPosition(after));
        } else if (forward) {
            // Spaces fill up to the next tab stop: at column 10 with a tab width of 8, 6 are
            // inserted to reach column 16.
            const std::string inserted =
                document->UseTabs() ? std::string("\t")
                                    : std::string(static_cast<std::size_t>(tabWidth - (column % tabWidth)), ' ');
            const Position length =
                document->InsertBytes(caret, inserted.data(), static_cast<Position>(inserted.size()));
            selection.RangeByIndex(i) = CaretRange(VirtualPosition(caret + length));
        } else {
            // Back-Tab beyond the indentation removes no text. Subtracting 1 first makes a caret
            // already on a stop go to the one before: with width 8, columns 10 and 16 both go to
            // 8, and column 0 stays.
            const Column stop = std::max<Column>((column - 1) - ((column - 1) % tabWidth), 0);
            selection.RangeByIndex(i) = CaretRange(VirtualPosition(document->PositionAtColumn(line, stop, -1, 0)));
        }
    }
    if (rectangular) {
        selection.SetMode(mode);
        ThinRectangularRange();
    }
    pendingUpdateFlags |= static_cast<int>(UPDATE_SELECTION);
}

// Swaps the texts of lines in pairs from both ends of the main selection toward its middle. The
// line ends stay where they are, so mixed line ends keep their order and a last line without one
// still works.
void EditorCore::ReverseLines() {
    const CaretRange main = selection.PrimaryRangeConst();
    const Position start = main.Start().position;
    const Position end = main.End().position;
    const Line firstLine = document->LineOfPosition(start);
    // Stepping back one position leaves out a line whose start is merely where the selection ends.
    // The lower bound keeps an empty selection on its own line.
    const Line lastLine = document->LineOfPosition(std::max<Position>(end - 1, start));
    if (lastLine - firstLine <= 0)
        return;
    {
        const UndoGroupScope group(*document, true);
        for (Line i = lastLine - ((lastLine - firstLine + 1) >> 1) + 1; i <= lastLine; i++) {
            const Line j = firstLine + lastLine - i;
            const std::string textI = LineText(i);
            const std::string textJ = LineText(j);
            const Position startI = document->StartOfLine(i);
            const Position startJ = document->StartOfLine(j);
            // The later line is emptied first so that startJ still holds. Its own place then
            // slides back by the length of the earlier text: a startI of 10 becomes 7 when textJ
            // has 3 bytes. Inserting there first again leaves startJ valid.
            document->RemoveRange(startI, static_cast<Position>(textI.size()));
            document->RemoveRange(startJ, static_cast<Position>(textJ.size()));
            const Position newStartI = startI - static_cast<Position>(textJ.size());
            document->InsertBytes(newStartI, textJ.data(), static_cast<Position>(textJ.size()));
            document->InsertBytes(startJ, textI.data(), static_cast<Position>(textI.size()));
        }
    }
    SelectRangeVirtual(VirtualPosition(document->StartOfLine(firstLine)),
                       VirtualPosition(document->StartOfLine(lastLine + 1)));
}

void EditorCore::DuplicateLinesOrSelection(bool forLines) {
    const UndoGroupScope group(*document, true);
    // With nothing selected the lines are duplicated whatever the caller asked for. This has to be
    // settled before lineEnd is chosen.
    if (selection.AllRangesEmpty())
        forLines = true;
    const TextView lineEnd = forLines ? document->LineEndText() : TextView{};
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        const CaretRange range = selection.RangeByIndexConst(i);
        if (forLines) {
            // Only the caret's line is copied, even if the range covers more lines.
            const Line line = document->LineOfPosition(range.caret.position);
            const std::string text = LineText(line);
            const Position end = document->EndOfLine(line);
            // The new line end goes before the copy, and the original line end then closes the
            // copy. That way a last line without a line end can be duplicated too.
            const Position inserted = document->InsertBytes(end, lineEnd.text, lineEnd.length);
            document->InsertBytes(end + inserted, text.data(), static_cast<Position>(text.size()));
        } else {
            const Position start = range.Start().position;
            const Position end = range.End().position;
            const std::string text = CopyRangeToString(start, end);
            document->InsertBytes(end, text.data(), static_cast<Position>(text.size()));
        }
        // The copies come after the ranges, which keep their places.
        selection.RangeByIndex(i) = range;
    }
    if (selection.InRectangleMode()) {
        Position last = 0;
        for (std::size_t i = 0; i < selection.RangeCount(); i++)
            last = std::max(
                {last, selection.RangeByIndexConst(i).caret.position, selection.RangeByIndexConst(i).anchor.position});
        // Moves the far end down onto the last copied line by adding the full length of the
        // original: if that line starts at 40 and the next at 52, last grows by 12.
        if (forLines) {
            const Line line = document->LineOfPosition(last);
            last += document->StartOfLine(line + 1) - document->StartOfLine(line);
        }
        CaretRange &rectangle = selection.RectangularRange();
        // A reference to whichever corner lies further on, so that corner is moved and the
        // rectangle keeps its direction.
        VirtualPosition &later = rectangle.anchor > rectangle.caret ? rectangle.anchor : rectangle.caret;
        later = VirtualPosition(ClampToText(last));
        SetRectangularRange();
    }
}

void EditorCore::TransposeWithPreviousLine() {
    const Line line = document->LineOfPosition(MainCaretPosition());
    if (line == 0)
        return;
    {
        const UndoGroupScope group(*document, true);
        const std::string current = LineText(line);
        const std::string previous = LineText(line - 1);
        const auto currentLength = static_cast<Position>(current.size());
        const auto previousLength = static_cast<Position>(previous.size());
        // Positions are taken before the edits: once a line's text is gone, a
        // CR ending one line and an LF ending the next meet and read as one
        // line end, so line starts recomputed then would point elsewhere.
        const Position previousStart = document->StartOfLine(line - 1);
        // Measured from the positions, so it fits any line end: a previous line starting at 10
        // with 5 bytes, followed by a line at 17, gives 2.
        const Position lineEndLength = document->StartOfLine(line) - previousStart - previousLength;
        // Removal goes from the higher position to the lower, and insertion the other way. With
        // the line end of 2 kept and a current text of 3 bytes put at 10, the previous text
        // belongs at 15.
        document->RemoveRange(previousStart + previousLength + lineEndLength, currentLength);
        document->RemoveRange(previousStart, previousLength);
        document->InsertBytes(previousStart, current.data(), currentLength);
        document->InsertBytes(previousStart + currentLength + lineEndLength, previous.data(), previousLength);
    }
    MovePositionTo(VirtualPosition(document->StartOfLine(line)), moveCollapse, true);
}

// Finds the block of whole lines under the main selection, returns early where it cannot move,
// then cuts it and inserts it past the neighbouring line. Line ends are added or taken at the
// document's end so that lines neither merge nor leave a blank one behind.
void EditorCore::MoveSelectedLines(int direction) {
    if (selection.InRectangleMode()) {
        const CaretRange corners = selection.RectangularRangeConst();
        selection.SetMode(SelectionMode::stream);
        selection.SetSingleRange(corners);
    }
    const CaretRange main = selection.PrimaryRangeConst();
    const Position length = document->Length();
    const Position blockStart = document->StartOfLineAt(main.Start().position);
    const Position end = main.End().position;
    const Line endLine = document->LineOfPosition(end);
    Position blockEnd = end;
    bool lastLineWithoutEnd = false;
    // A selection ending at the start of a line leaves that line out. An empty one at a line start
    // has end equal to blockStart and still takes its line.
    if (end > document->StartOfLine(endLine) || end == blockStart) {
        blockEnd = document->StartOfLine(endLine + 1);
        // True when the block reaches the last line, which has no line end of its own to carry
        // along.
        lastLineWithoutEnd = document->LineOfPosition(blockEnd) == endLine && blockEnd == length;
    }
    // True when the text closes with a line end, which leaves an empty last line that a block can
    // still move past.
    const bool endsWithLineEnd = document->StartOfLineAt(length) == length && length > 0;
    if (direction < 0 && blockStart == 0)
        return;
    if (direction > 0 && blockEnd == length && !(endsWithLineEnd && blockEnd > blockStart))
        return;
    // An empty block is worth moving only if it is the empty last line going up.
    if (blockEnd == blockStart && !(direction < 0 && blockEnd == length && endsWithLineEnd))
        return;
    const UndoGroupScope group(*document, true);
    if (direction > 0 && blockEnd == document->StartOfLine(document->LineCount() - 1)) {
        // The block goes below the last line: the line end before it goes
        // with it and a new one comes after the line moved up.
        const Position previousEnd = document->EndOfLine(document->LineOfPosition(blockEnd) - 1);
        document->RemoveRange(previousEnd, blockEnd - previousEnd);
        blockEnd = previousEnd;
    }
    const std::string block = CopyRangeToString(blockStart, blockEnd);
    const Line firstLine = document->LineOfPosition(blockStart);
    Position removeFrom = blockStart;
    // Takes the line end before the block as well. Moving "b" up in "a\nb" leaves "a", and the
    // block goes in at 0 with a line end added, giving "b\na".
    if (lastLineWithoutEnd && blockStart > 0)
        removeFrom = document->EndOfLine(firstLine - 1);
    document->RemoveRange(removeFrom, blockEnd - removeFrom);
    // After the cut, firstLine is the index of the line that followed the block. Adding 1
    // therefore lands after that line, and subtracting 1 lands before the line above.
    const Line target = firstLine + direction;
    const TextView lineEnd = document->LineEndText();
    if (target >= document->LineCount())
        document->InsertBytes(document->Length(), lineEnd.text, lineEnd.length);
    const Position at = document->StartOfLine(std::clamp<Line>(target, 0, document->LineCount()));
    Position inserted = document->InsertBytes(at, block.data(), static_cast<Position>(block.size()));
    if (lastLineWithoutEnd)
        inserted += document->InsertBytes(at + inserted, lineEnd.text, lineEnd.length);
    // The selection covers the moved block with any line end added after it, so calling this again
    // moves the same lines further.
    SetSelectionRange(VirtualPosition(at), VirtualPosition(at + inserted));
    ScrollCaretIntoView(true, true, true);
}

} // namespace Tessera::Internal
