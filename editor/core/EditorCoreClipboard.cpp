// The clipboard: the selection as clipboard text in its three shapes
// (stream, rectangular, whole lines), cutting, and pasting each shape back.
// The clipboard itself belongs to the host, reached through the slots.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "document/TextDocument.h"
#include "document/text/TextUtilities.h"
#include "editor/core/EditorCore.h"
#include "editor/core/UndoGroupScope.h"

namespace Tessera::Internal {

namespace {

using namespace Tessera;

// Each NUL becomes one space, so the text keeps its length. It edits clip.text in place, so
// callers fill the text first and call this last.
void ReplaceNulUnlessKept(ClipboardText &clip) {
    if (!clip.keepNul)
        std::replace(clip.text.begin(), clip.text.end(), '\0', ' ');
}

// A view of length zero gives an empty string without its pointer being read.
std::string AsString(TextView view) {
    return view.length > 0 ? std::string(view.text, static_cast<std::size_t>(view.length)) : std::string();
}

} // namespace

// The range is half open: the byte at end is left out, and a start at or past end gives an empty
// string.
std::string EditorCore::CopyRangeToString(Position start, Position end) const {
    std::string text;
    for (Position p = start; p < end; p++)
        text.push_back(document->ByteAt(p));
    return text;
}

std::string EditorCore::LineText(Line line) const {
    return CopyRangeToString(document->StartOfLine(line), document->EndOfLine(line));
}

// With nothing selected and allowLine false, clip stays just as the caller passed it. With
// allowLine true the caret's line is taken instead, protected or not.
void EditorCore::CopySelectionText(ClipboardText &clip, bool allowLine) {
    if (selection.AllRangesEmpty()) {
        if (allowLine)
            CopyCaretLine(clip, true);
        return;
    }
    // A rectangle joins its rows with the document's line end. Several ranges in another mode use
    // copySeparator, or the line end when that is empty. A lone range gets no separator.
    std::string separator;
    if (selection.Mode() == SelectionMode::rectangle)
        separator = AsString(document->LineEndText());
    else if (selection.RangeCount() > 1)
        separator = copySeparator.empty() ? AsString(document->LineEndText()) : copySeparator;
    std::string text;
    const std::vector<const CaretRange *> ordered = selection.RangesInOrder();
    // The separator goes between pieces and not after the last: ranges "ab" and "cd" with
    // separator ", " give "ab, cd".
    for (std::size_t i = 0; i < ordered.size(); i++) {
        text += CopyRangeToString(ordered[i]->Start().position, ordered[i]->End().position);
        if (i + 1 < ordered.size())
            text += separator;
    }
    clip.text = std::move(text);
    clip.codePage = document->CodePage();
    clip.rectangular = selection.InRectangleMode();
    clip.lineCopy = selection.Mode() == SelectionMode::lines;
    ReplaceNulUnlessKept(clip);
}

// Returns false, with clip untouched, when the line is protected and that is not to be ignored.
// CutSelectionOrLine relies on this to leave both clipboard and text alone.
bool EditorCore::CopyCaretLine(ClipboardText &clip, bool ignoreProtected) {
    const Line line = document->LineOfPosition(MainCaretPosition());
    const Position start = document->StartOfLine(line);
    const Position end = document->EndOfLine(line);
    if (!ignoreProtected && RangeIsProtected(start, end))
        return false;
    // The line end comes from the document's setting rather than from the text, so the last line,
    // which has none of its own, is still copied as a whole line.
    clip.text = CopyRangeToString(start, end) + AsString(document->LineEndText());
    clip.codePage = document->CodePage();
    clip.rectangular = false;
    clip.lineCopy = true;
    ReplaceNulUnlessKept(clip);
    return true;
}

// Both ends are clamped to the text first. If start then lies at or past end, an empty text is
// still put on the clipboard.
void EditorCore::CopyRangeToClipboard(Position start, Position end, bool lineCopy) {
    start = ClampToText(start);
    end = ClampToText(end);
    ClipboardText clip;
    clip.text = CopyRangeToString(start, end);
    clip.codePage = document->CodePage();
    clip.lineCopy = lineCopy;
    ReplaceNulUnlessKept(clip);
    PutTextOnClipboard(clip);
}

// The length is a byte count, so text needs no terminator and may hold NULs. It must not be
// negative, since it is converted to an unsigned size.
void EditorCore::CopyTextToClipboard(Position length, const char *text) {
    ClipboardText clip;
    clip.text.assign(text, static_cast<std::size_t>(length));
    clip.codePage = document->CodePage();
    ReplaceNulUnlessKept(clip);
    PutTextOnClipboard(clip);
}

void EditorCore::CopySelectionOrLine() {
    ClipboardText clip;
    CopySelectionText(clip, true);
    PutTextOnClipboard(clip);
}

void EditorCore::CutSelection() {
    CutSelectionShaped(false, false);
}

void EditorCore::CutSelectionShaped(bool keepNul, bool mainRangeAsLines) {
    // The notice comes before the read-only test, so a state changed in response to it is the one
    // that counts. Both refusals come before the copy: a cut that may not delete leaves the
    // clipboard as it was.
    document->NoteReadOnlyAttempt();
    if (document->IsReadOnly() || SelectionTouchesProtected())
        return;
    if (mainRangeAsLines)
        CopyRangeToClipboard(MainRangeStart().position, MainRangeEnd().position, true);
    else if (!selection.AllRangesEmpty())
        CopySelectionToClipboard(keepNul);
    DeleteSelectedText(false);
}

void EditorCore::CutSelectionOrLine() {
    if (!selection.AllRangesEmpty()) {
        CutSelection();
        return;
    }
    // An empty selection never reaches CutSelection, so the read-only notice and test are repeated
    // here for the line.
    document->NoteReadOnlyAttempt();
    if (document->IsReadOnly())
        return;
    ClipboardText clip;
    if (CopyCaretLine(clip, false)) {
        PutTextOnClipboard(clip);
        DeleteCaretLine();
    }
}

void EditorCore::PasteOverSelection(Position length, const char *text, int shape, bool keepAllRanges) {
    std::string converted;
    // Conversion can change the size ("\n" to "\r\n" adds a byte), so the length is replaced along
    // with the pointer. The string is declared outside this block because text points into it
    // until the insertion is done.
    if (pasteConvertsLineEnds) {
        converted =
            ConvertTextLineEnds(std::string_view(text, static_cast<std::size_t>(length)), document->EndOfLineMode());
        text = converted.data();
        length = static_cast<Position>(converted.size());
    }
    // Measured whole before the selected text goes: a paste the document
    // cannot take leaves text, selection and history as they were.
    const Position removedFrom = selection.Limits().start.position;
    std::int64_t inserted = 0;
    // These branches mirror those of InsertPastedText, and a change to one needs the same change
    // in the other.
    if (shape == pasteRectangular) {
        inserted = RoomForRectangularText(selection.StartOfRectangularElseMain(), removedFrom, length, text);
    } else if (shape == pasteLines) {
        // The line end is counted even if the text already has one, so this is an upper bound:
        // "abcd\n" with a two-byte line end measures 7 and inserts 5.
        inserted = length + document->LineEndText().length;
    } else if (multiPaste == 0) {
        const VirtualPosition start =
            selection.InRectangleMode() ? selection.RectangularRangeConst().Start() : MainRangeStart();
        inserted = length + RoomToRealise(start, removedFrom);
    } else {
        // The text goes in once for each range: 1,000 bytes over three ranges need 3,000, plus the
        // virtual space to be filled at each.
        for (std::size_t i = 0; i < selection.RangeCount(); i++)
            inserted += length + RoomToRealise(selection.RangeByIndexConst(i).Start(), removedFrom);
    }
    document->CheckRoomForReplacing(SelectedBytesToDelete(keepAllRanges), inserted);
    // Deletion and insertion share one undo group, so a single undo brings back the replaced text.
    const UndoGroupScope group(*document, true);
    DeleteSelectedText(keepAllRanges);
    InsertPastedText(length, text, shape);
}

// Expects the selected text to be gone already: the places to insert are read from the selection
// as it stands now.
void EditorCore::InsertPastedText(Position length, const char *text, int shape) {
    if (shape == pasteRectangular) {
        const VirtualPosition at = selection.StartOfRectangularElseMain();
        InsertRectangularText(at.position, at.virtualSpace, length, text);
    } else if (shape == pasteLines) {
        // Whole lines go in above the caret's line instead of splitting it. Whether the caret
        // stood at the line start is noted now, because the insertion may move it.
        const Position lineStart = document->StartOfLineAt(MainCaretPosition());
        const bool caretAtStart = MainCaretPosition() == lineStart;
        Position inserted = document->InsertBytes(lineStart, text, length);
        // Without a closing line end the last pasted line would run into the caret's line. The
        // length test keeps an empty text from being read at index -1.
        if (length > 0 && text[length - 1] != '\r' && text[length - 1] != '\n') {
            const TextView lineEnd = document->LineEndText();
            inserted += document->InsertBytes(lineStart + inserted, lineEnd.text, lineEnd.length);
        }
        // The caret ends up after the pasted lines: with the line at 10 and four bytes inserted,
        // it goes to 14.
        if (caretAtStart)
            SetSelectionRange(VirtualPosition(lineStart + inserted), VirtualPosition(lineStart + inserted));
    } else {
        InsertTextAtCarets(text, length);
    }
}

// Gives an upper bound, not the exact size. For "ab\r\ncd" at column 40 with a two-byte line end
// and no virtual space, it is 6 + 1 * (2 + 40) = 48.
std::int64_t EditorCore::RoomForRectangularText(VirtualPosition at, Position removedFrom, Position length,
                                                const char *text) {
    // Each line of the text after the first may append a line end at the
    // document's end and pad a shorter line with spaces up to the column,
    // each space at least a pixel wide; the column as the line lies now.
    std::int64_t lines = 0;
    // A "\r\n" pair counts once, at its '\r', and a bare '\n' counts by itself.
    // InsertRectangularText splits lines by the same test, so the two must stay in step.
    for (Position i = 0; i < length; i++)
        lines += text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ? 1 : 0;
    const std::int64_t column = std::max(XOfPosition(at), 0);
    return length + RoomToRealise(at, removedFrom) + lines * (document->LineEndText().length + column);
}

void EditorCore::InsertRectangularText(Position position, Position virtualSpace, Position length, const char *text) {
    if (document->IsReadOnly() || SelectionTouchesProtected())
        return;
    selection.SetMode(SelectionMode::stream);
    SetSelectionRange(VirtualPosition(position, virtualSpace), VirtualPosition(position, virtualSpace));
    Line line = document->LineOfPosition(position);
    const UndoGroupScope group(*document, true);
    // Virtual space is filled before x is measured, so x is the real column under which each later
    // line is placed.
    Position caret = RealiseVirtualSpace(position, virtualSpace);
    const int x = XOfPosition(VirtualPosition(caret));
    // Kept at one or more because the padding below divides by it.
    const int spaceWidth = std::max(1, static_cast<int>(view->SpaceWidth()));
    // Line ends at the tail are dropped, or the block would step onto one line more than it has
    // text for.
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n'))
        length--;
    for (Position i = 0; i < length; i++) {
        const char byte = text[i];
        const bool lineEnd = byte == '\r' || (byte == '\n' && (i == 0 || text[i - 1] != '\r'));
        if (byte == '\n' && !lineEnd)
            continue;
        if (!lineEnd) {
            caret += document->InsertBytes(caret, &byte, 1);
            continue;
        }
        line++;
        // A block reaching below the last line gets a new line by appending a line end to the
        // document.
        if (line >= document->LineCount()) {
            const TextView ending = document->LineEndText();
            document->InsertBytes(document->Length(), ending.text, ending.length);
        }
        caret = PositionAtX(line, x, false).position;
        // A line shorter than the column is padded with spaces up to it.
        while (i + 1 < length && XOfPosition(VirtualPosition(caret)) < x && document->IsLineEnd(caret)) {
            // With x at 80, the caret at 50 and spaces 8 wide, 30 / 8 gives three spaces, reaching
            // 74. The remaining 6 rounds down to zero, so the minimum of one adds a last space and
            // the loop ends at 82.
            const int missing = (x - XOfPosition(VirtualPosition(caret))) / spaceWidth;
            const std::string spaces(static_cast<std::size_t>(std::max(missing, 1)), ' ');
            const Position added = document->InsertBytes(caret, spaces.data(), static_cast<Position>(spaces.size()));
            // If nothing was inserted the caret cannot advance, and the loop would never end.
            if (added == 0)
                break;
            caret += added;
        }
    }
    SetSelectionRange(VirtualPosition(position, virtualSpace), VirtualPosition(position, virtualSpace));
}

// The position is first moved out of protected text, towards the main caret, and then tested
// against each range.
bool EditorCore::PositionInSelection(Position position) {
    const Position main = MainCaretPosition();
    const VirtualPosition moved = MovePositionOutsideProtected(position, 0, position < main ? 1 : -1, false);
    for (std::size_t i = 0; i < selection.RangeCount(); i++) {
        if (selection.RangeByIndexConst(i).ContainsPosition(moved.position))
            return true;
    }
    return false;
}

void EditorCore::InsertDroppedText(VirtualPosition drop, Position length, const char *text, bool moving,
                                   bool rectangular) {
    const bool ownDrag = dragState == dragOwnSelection;
    if (ownDrag)
        deleteSourceAfterDrag = false;
    const bool inSelection = PositionInSelection(drop.position);
    const CaretRange main = selection.PrimaryRangeConst();
    // The ends of the main range are kept apart from its inside: a copy dropped there is still
    // inserted beside its source, while a move there would change nothing.
    const bool atAnEnd = drop == main.Start() || drop == main.End();
    // A drop onto the dragged selection itself only moves the caret.
    if ((atAnEnd && ownDrag && moving && inSelection) || (!atAnEnd && ownDrag && inSelection)) {
        SetSelectionRange(drop, drop);
        return;
    }
    const std::string converted =
        ConvertTextLineEnds(std::string_view(text, static_cast<std::size_t>(length)), document->EndOfLineMode());
    const auto convertedLength = static_cast<Position>(converted.size());
    // Measured whole before the dragged text goes: a drop the document
    // cannot take leaves text, selection and history as they were.
    const bool movesSource = ownDrag && moving;
    const Position removedFrom = movesSource ? selection.Limits().start.position : drop.position;
    document->CheckRoomForReplacing(movesSource ? SelectedBytesToDelete(false) : 0,
                                    rectangular
                                        ? RoomForRectangularText(drop, removedFrom, convertedLength, converted.data())
                                        : convertedLength + RoomToRealise(drop, removedFrom));
    const UndoGroupScope group(*document, true);
    if (movesSource) {
        // The drop position must be corrected while the ranges still exist. Each range before it
        // takes off its length: ranges 10 to 15 and 20 to 25 with a drop at 30 give 20.
        if (rectangular || selection.Mode() == SelectionMode::lines) {
            Position corrected = drop.position;
            for (std::size_t i = 0; i < selection.RangeCount(); i++) {
                const CaretRange &range = selection.RangeByIndexConst(i);
                const Position start = range.Start().position;
                const Position end = range.End().position;
                if (start <= drop.position)
                    corrected -= drop.position > end ? end - start : drop.position - start;
            }
            drop = VirtualPosition(corrected, drop.virtualSpace);
        } else if (drop.position > main.Start().position) {
            drop = VirtualPosition(drop.position - (main.End().position - main.Start().position), drop.virtualSpace);
        }
        DeleteSelectedText(false);
    }
    // Clamped only after the deletion, since the text may have become shorter.
    drop.position = ClampToText(drop.position);
    if (rectangular) {
        InsertRectangularText(drop.position, drop.virtualSpace, convertedLength, converted.data());
        SetSelectionRange(drop, drop);
        return;
    }
    const VirtualPosition safe = MovePositionOutsideProtected(drop.position, drop.virtualSpace,
                                                              drop.position < MainCaretPosition() ? 1 : -1, true);
    const Position at = RealiseVirtualSpace(safe.position, safe.virtualSpace);
    const Position inserted = document->InsertBytes(at, converted.data(), convertedLength);
    // The dropped text is left selected. If nothing went in, the selection is not touched here.
    if (inserted > 0)
        SetSelectionRange(VirtualPosition(at + inserted), VirtualPosition(at));
}

} // namespace Tessera::Internal
