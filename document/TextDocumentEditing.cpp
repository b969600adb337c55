// Every way the text of the document changes: insertion with the insert
// check, removal, undo, redo, revert of a tentative sequence, line-end
// normalisation and the indentation edits, each with its notices.
#include "document/TextDocument.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "document/DocumentObserver.h"
#include "document/Failure.h"
#include "document/ModelState.h"
#include "document/PerLineUnlink.h"
#include "document/ScopedFlag.h"

namespace Tessera::Internal {

namespace {

// Below this many bytes the line index reports new lines one by one even
// when no per-line store would use them: cheaper than unlinking.
constexpr Position unlinkThreshold = 1024;

} // namespace

// The cast turns a negative position into a huge unsigned value, so one comparison refuses both
// ends. A position equal to the length passes, as text can be inserted at the very end.
void TextDocument::CheckPositionInText(Position position) const {
    if (static_cast<std::size_t>(position) > static_cast<std::size_t>(storage.Length()))
        throw Failure(Failure::invalidPosition);
}

// A new edit made after an undo drops the steps that could be redone, so the model state kept for
// them is cut off from the current action on. It must run before the storage changes, while the
// redo steps can still be seen.
void TextDocument::TruncateModelStateIfRedoable() {
    if (modelState && storage.IsCollectingUndo() && storage.HasRedoStep())
        modelState->TruncateFrom(storage.CurrentAction());
}

Position TextDocument::InsertBytes(Position position, const char *text, Position length) {
    return InsertBytesOrRoom(position, text, length, nullptr);
}

Position TextDocument::InsertFromRoom(Position position, ReplacementRoom &room, Position length) {
    return InsertBytesOrRoom(position, room.text, length, &room);
}

// The common path of both kinds of insertion. It returns the number of bytes that went in, which
// differs from length when an observer replaced the text, and 0 when nothing did. A position
// outside the text throws instead, even in a read-only document.
Position TextDocument::InsertBytesOrRoom(Position position, const char *text, Position length, ReplacementRoom *room) {
    if (length <= 0)
        return 0;
    CheckPositionInText(position);
    if (IsReadOnly()) {
        if (readOnlyAttemptGuard != 0)
            return 0;
        // An observer may make the document writable in answer to this notice, which is why
        // IsReadOnly is asked again.
        TellModifyAttempt();
        if (IsReadOnly())
            return 0;
    }
    // The guard is held through the notices of insertions, removals, undo and redo, so an observer
    // that tries to edit from inside one is turned away instead of changing text under the running
    // edit.
    if (modificationGuard != 0)
        return 0;
    ScopedFlag guard(modificationGuard);

    // An insertion the text cannot take is refused before any notice: an
    // observer hears of no insertion that does not happen.
    CheckRoomForReplacing(0, length);
    // Cleared before the check notice, so that a ReplaceInsertion call made at some other time has
    // no effect on this insertion.
    insertionReplaced = false;
    replacementText.clear();
    TellObservers({.flags = CHG_INSERT_CHECK, .position = position, .length = length, .text = text});
    // The replacement is taken over so that a later ReplaceInsertion (from a
    // notice below) cannot pull the bytes away under the insertion.
    std::string replacement;
    if (insertionReplaced) {
        replacement.swap(replacementText);
        insertionReplaced = false;
        // An empty replacement cancels the insertion. Nothing has been announced as coming or cut
        // from the model state yet, so there is nothing to take back.
        if (replacement.empty())
            return 0;
        text = replacement.data();
        length = static_cast<Position>(replacement.size());
        // The room holds the bytes first offered, not the replacement's, so the insertion must go
        // the ordinary way from here.
        room = nullptr;
        CheckRoomForReplacing(0, length);
    }

    TruncateModelStateIfRedoable();
    TellObservers({.flags = CHG_BEFORE_INSERT | CHG_BY_USER, .position = position, .length = length, .text = text});

    // Both values must be read before the storage changes: the line count gives linesAdded, and
    // the save point state tells whether this edit is the one that leaves it.
    const Line linesBefore = storage.LineCount();
    const bool wasAtSavePoint = storage.AtSavePoint();
    bool startsStep = false;
    const char *stored;
    {
        PerLineUnlink unlink(storage, this, length >= unlinkThreshold && !AnyPerLineDataActive());
        // From a room the text took, the notice's text is the text's own
        // bytes, as the history keeps no copy of them.
        stored = room ? storage.InsertFromRoom(position, *room, length, startsStep)
                      : storage.InsertText(position, text, length, startsStep);
    }
    if (wasAtSavePoint && storage.IsCollectingUndo())
        TellSavePoint(false);
    // Styles after the insertion must move with their text before LowerStyledTo marks what lies
    // from position on as needing styling again. Both come before the notice, so observers see the
    // styles already settled.
    KeepStylesBeyondEdit(position, length, 0, false);
    LowerStyledTo(position);

    TellModified({.flags = CHG_TEXT_INSERTED | CHG_BY_USER | (startsStep ? CHG_GROUP_START : 0),
                  .position = position,
                  .length = length,
                  .linesAdded = storage.LineCount() - linesBefore,
                  .text = stored});
    return length;
}

// Meant to be called from an observer during the insert check. The bytes are copied, so the
// caller's buffer need not outlive the call. Null text or a length of 0 or less gives an empty
// replacement, which cancels the insertion.
void TextDocument::ReplaceInsertion(const char *text, Position length) {
    insertionReplaced = true;
    replacementText.assign(text ? text : "", text && length > 0 ? static_cast<std::size_t>(length) : 0);
}

// Refuses a bad range by returning false, where InsertBytes throws for a bad position. Whether the
// document is still read-only after the attempt notice is settled in RemoveRangeUnchecked.
bool TextDocument::RemoveRange(Position position, Position length) {
    if (length <= 0 || !RangeFits(position, length, storage.Length()))
        return false;
    if (IsReadOnly() && readOnlyAttemptGuard == 0)
        TellModifyAttempt();
    if (modificationGuard != 0)
        return false;
    return RemoveRangeUnchecked(position, length);
}

// When the removal reached the text's end, nothing lies after position to be styled again. The
// mark then goes back one character, so that the last one left is styled anew; at position 0 there
// is none to go back to.
void TextDocument::LowerStyledToAfterRemoval(Position position) {
    if (position < storage.Length() || position == 0)
        LowerStyledTo(position);
    else
        LowerStyledTo(NextCharacterPosition(position, -1));
}

bool TextDocument::RemoveRangeUnchecked(Position position, Position length) {
    ScopedFlag guard(modificationGuard);
    if (IsReadOnly())
        return false;
    TruncateModelStateIfRedoable();
    TellObservers({.flags = CHG_BEFORE_DELETE | CHG_BY_USER, .position = position, .length = length});

    const Line linesBefore = storage.LineCount();
    const bool wasAtSavePoint = storage.AtSavePoint();
    bool startsStep = false;
    // The removed bytes come from the storage and serve as the text of the notice, since they can
    // no longer be read from the document.
    const char *removed = storage.DeleteText(position, length, startsStep);
    if (wasAtSavePoint && storage.IsCollectingUndo())
        TellSavePoint(false);
    KeepStylesBeyondEdit(position, 0, length, storage.LineCount() < linesBefore);
    LowerStyledToAfterRemoval(position);

    TellModified({.flags = CHG_TEXT_DELETED | CHG_BY_USER | (startsStep ? CHG_GROUP_START : 0),
                  .position = position,
                  .length = length,
                  .linesAdded = storage.LineCount() - linesBefore,
                  .text = removed});
    return true;
}

void TextDocument::RemoveCharacterBefore(Position position) {
    if (position <= 0)
        return;
    // A \r\n pair goes as one character; removing just the \n would leave a lone \r, which is a
    // line end of its own.
    if (position >= 2 && ByteAt(position - 2) == '\r' && ByteAt(position - 1) == '\n') {
        RemoveRange(position - 2, 2);
        return;
    }
    const Position start = codePage != 0 ? NextCharacterPosition(position, -1) : position - 1;
    RemoveRange(start, position - start);
}

void TextDocument::RemoveCharacterAt(Position position) {
    if (position < 0 || position >= storage.Length())
        return;
    const Position width = CharacterByteLengthAt(position, nullptr);
    // A character whose width would reach past the text's end is left alone.
    if (RangeFits(position, width, storage.Length()))
        RemoveRange(position, width);
}

// Narrows a replacement to the bytes that really differ. Replacing "abcd" by "abXd" takes two
// bytes off the front and one off the back, leaving "X" to replace "c". Testing both lengths keeps
// the two trims from overlapping: "aa" over "a" trims one byte, and the other remains to be
// inserted.
void TextDocument::TrimUnchangedEnds(TextView &replacement, Position &rangeStart, Position &rangeEnd) const {
    while (replacement.length > 0 && rangeStart < rangeEnd && replacement.text[0] == ByteAt(rangeStart)) {
        replacement.text++;
        replacement.length--;
        rangeStart++;
    }
    while (replacement.length > 0 && rangeStart < rangeEnd &&
           replacement.text[replacement.length - 1] == ByteAt(rangeEnd - 1)) {
        replacement.length--;
        rangeEnd--;
    }
}

// Converts every line end to one kind inside a single undo group: mode 0 gives \r\n, 1 gives \r
// and 2 gives \n. Another mode leaves the text as it is. The length is read anew on each pass
// because the edits change it.
void TextDocument::NormaliseLineEnds(int mode) {
    storage.BeginUndoGroup(false);
    try {
        const bool known = mode == 0 || mode == 1 || mode == 2;
        Position p = 0;
        while (known && p < storage.Length()) {
            const char c = ByteAt(p);
            if (c == '\r' && ByteAt(p + 1) == '\n') {
                if (mode == 1) {
                    RemoveRange(p + 1, 1);
                    p += 1;
                } else if (mode == 2) {
                    // Taking out the \r moves the \n to p, so p + 1 is the first byte after the
                    // finished line end.
                    RemoveRange(p, 1);
                    p += 1;
                } else {
                    p += 2;
                }
            } else if (c == '\r') {
                if (mode == 0) {
                    InsertBytes(p + 1, "\n", 1);
                    p += 2;
                } else if (mode == 2) {
                    // The old end goes only when the new one went in; removing
                    // it otherwise would take away the wrong byte.
                    if (InsertBytes(p, "\n", 1) == 1)
                        RemoveRange(p + 1, 1);
                    p += 1;
                } else {
                    p += 1;
                }
            } else if (c == '\n') {
                if (mode == 0) {
                    InsertBytes(p, "\r", 1);
                    p += 2;
                } else if (mode == 1) {
                    if (InsertBytes(p, "\r", 1) == 1)
                        RemoveRange(p + 1, 1);
                    p += 1;
                } else {
                    p += 1;
                }
            } else {
                p += 1;
            }
        }
    } catch (...) {
        // The group must be closed on failure too, or later edits would join it.
        EndUndoGroup();
        throw;
    }
    EndUndoGroup();
}

// Plays back the steps of one undo, redo or revert, with notices before and after each step.
// Callers must hold modificationGuard and have ruled out a read-only document, as neither is
// checked here. Returns where the caret belongs, or -1 if no step touched the text.
Position TextDocument::PerformUndoRedo(UndoDirection direction) {
    const bool forward = direction == UndoDirection::redo;
    const bool revert = direction == UndoDirection::revert;
    const int byFlag = forward ? CHG_BY_REDO : CHG_BY_UNDO;
    const bool wasAtSavePoint = storage.AtSavePoint();
    const int n = revert    ? storage.TentativeActionCount()
                  : forward ? storage.StartRedoSteps()
                            : storage.StartUndoSteps();
    Position caret = -1;
    Position rangeStart = 0;
    Position rangeEnd = 0;
    bool lineCountChanged = false;
    for (int step = 0; step < n; step++) {
        const Line linesBefore = storage.LineCount();
        // The record is fetched before the step is carried out, because the notice ahead of the
        // change needs its position, length and text.
        UndoActionRecord record = forward ? storage.RedoStepRecord() : storage.UndoStepRecord();
        int afterFlags = 0;
        Position afterPosition = record.position;
        Position afterLength = record.length;
        if (record.type == UndoActionType::container) {
            // A container action changes no text; the record's position field carries its token.
            TellObservers({.flags = CHG_CONTAINER_ACTION | byFlag, .token = record.position});
            if (forward)
                storage.RedoStep();
            else
                storage.UndoStep();
            afterFlags = byFlag;
            afterLength = 0;
        } else {
            // Undoing an insertion and redoing a removal both take text away.
            const bool removes = (record.type == UndoActionType::insert) != forward;
            TellObservers({.flags = (removes ? CHG_BEFORE_DELETE : CHG_BEFORE_INSERT) | byFlag,
                           .position = record.position,
                           .length = record.length,
                           .text = record.text});
            // An inserted text the history read back from the text is kept
            // elsewhere once its insertion is undone.
            if (forward)
                storage.RedoStep();
            else
                record.text = storage.UndoStep();
            KeepStylesBeyondEdit(record.position, removes ? 0 : record.length, removes ? record.length : 0,
                                 storage.LineCount() < linesBefore);
            if (removes && !forward && !revert)
                LowerStyledToAfterRemoval(record.position);
            else
                LowerStyledTo(record.position);
            if (forward) {
                caret = removes ? record.position : record.position + record.length;
            } else if (removes) {
                caret = record.position;
                // Text taken away shifts the positions of what was restored before it, so the
                // restored range starts over.
                rangeStart = rangeEnd = 0;
            } else if (rangeStart <= record.position && record.position <= rangeEnd) {
                // Joins neighbouring restored pieces so that the caret ends after all of them.
                // Undoing three backspaces over "abc" at 0 restores "a" at 0, "b" at 1 and "c" at
                // 2; rangeEnd grows 1, 2, 3 and the caret ends at 3.
                rangeEnd += record.length;
                caret = rangeEnd;
            } else {
                rangeStart = record.position;
                rangeEnd = record.position + record.length;
                caret = rangeEnd;
            }
            afterFlags = (removes ? CHG_TEXT_DELETED : CHG_TEXT_INSERTED) | byFlag;
        }
        const Line linesAdded = storage.LineCount() - linesBefore;
        lineCountChanged = lineCountChanged || linesAdded != 0;
        if (n > 1)
            afterFlags |= CHG_MULTI_STEP;
        // The last step speaks for the whole sequence: it carries CHG_MULTI_LINE if any step
        // changed the line count, even if the last one did not.
        if (step == n - 1)
            afterFlags |= CHG_LAST_STEP | (lineCountChanged ? CHG_MULTI_LINE : 0);
        TellModified({.flags = afterFlags,
                      .position = afterPosition,
                      .length = afterLength,
                      .linesAdded = linesAdded,
                      .text = record.type == UndoActionType::container ? nullptr : record.text,
                      .caretPosition = revert ? -1 : caret});
    }
    const bool atSavePoint = storage.AtSavePoint();
    // Told once after all steps, and only if the state differs from the one at the start, so
    // passing over the save point midway stays silent.
    if (atSavePoint != wasAtSavePoint)
        TellSavePoint(atSavePoint);
    return caret;
}

// Undo and redo share their guards: a read-only document reports the
// attempt, and nothing happens inside a notice or while undo is off.
Position TextDocument::UndoRedoOneStep(UndoDirection direction) {
    if (IsReadOnly() && readOnlyAttemptGuard == 0)
        TellModifyAttempt();
    // Returning -1 tells the caller that there is no caret position to move to.
    if (modificationGuard != 0 || !storage.IsCollectingUndo())
        return -1;
    ScopedFlag guard(modificationGuard);
    if (IsReadOnly())
        return -1;
    return PerformUndoRedo(direction);
}

Position TextDocument::UndoOneStep() {
    return UndoRedoOneStep(UndoDirection::undo);
}

Position TextDocument::RedoOneStep() {
    return UndoRedoOneStep(UndoDirection::redo);
}

// Takes back the actions of the tentative sequence and then closes it. Unlike undo it does not ask
// whether undo is being collected. If the document stays read-only or an edit is under way, the
// sequence is left open.
void TextDocument::RevertTentativeActions() {
    if (!storage.HasTentative())
        return;
    if (IsReadOnly() && readOnlyAttemptGuard == 0)
        TellModifyAttempt();
    if (modificationGuard != 0)
        return;
    ScopedFlag guard(modificationGuard);
    if (IsReadOnly())
        return;
    PerformUndoRedo(UndoDirection::revert);
    // Must follow the revert, which takes its number of steps from the still open sequence.
    storage.CommitTentative();
}

// Replaces the blanks at the line's start by indentation of the given width and returns the
// position after it. A negative column counts as 0. If the width is already right the bytes stay,
// even when their mix of tabs and spaces is not what useTabs would give.
Position TextDocument::ReplaceLineIndentation(Line line, Column column) {
    if (column < 0)
        column = 0;
    // Indentation wider than any screen is a mistaken request: refused
    // rather than allocating its spaces.
    if (LineIndentationColumns(line) == column || column > largestIndentation)
        return LineIndentEnd(line);
    std::string indentation;
    if (useTabs) {
        // With tabs in use, column 10 and tabWidth 4 give two tabs and two spaces.
        indentation.assign(static_cast<std::size_t>(column / tabWidth), '\t');
        indentation.append(static_cast<std::size_t>(column % tabWidth), ' ');
    } else {
        indentation.assign(static_cast<std::size_t>(column), ' ');
    }
    const Position start = StartOfLine(line);
    const Position end = LineIndentEnd(line);
    // Checked before the removal, so that a text too large is refused while the old indentation is
    // still in place.
    CheckRoomForReplacing(end - start, static_cast<Position>(indentation.size()));
    Position inserted = 0;
    storage.BeginUndoGroup(false);
    try {
        RemoveRange(start, end - start);
        inserted = InsertBytes(start, indentation.data(), static_cast<Position>(indentation.size()));
    } catch (...) {
        EndUndoGroup();
        throw;
    }
    EndUndoGroup();
    // Uses the count that really went in, as an observer may have replaced or cancelled the
    // insertion.
    return start + inserted;
}

// Deletes before the position, by a whole indentation step where the options allow it. Returns the
// new position after such a step, and -1 when it did nothing or removed just one character.
Position TextDocument::DeleteBackward(Position position, bool allowAtLineStart) {
    const Line line = LineOfPosition(position);
    if (!allowAtLineStart && position == StartOfLine(line))
        return -1;
    const char before = ByteAt(position - 1);
    if (position > 0 && (before == ' ' || before == '\t')) {
        const Column c = ColumnOfPosition(position, line);
        const Column indentation = LineIndentationColumns(line);
        if (c > 0 && (c <= indentation || before == ' ')) {
            // The distance back to the previous indentation stop. With indentSize 4, column 6
            // gives 2; column 8 gives 0, which becomes a full step of 4.
            Column step = c % indentSize;
            if (step == 0)
                step = indentSize;
            // Inside the indentation the whole of it is rebuilt narrower, so a tab is split into
            // spaces where needed. The step is taken off the line's full indentation, not off the
            // caret's column.
            if (c <= indentation && (backspaceOptions & 0x1))
                return ReplaceLineIndentation(line, indentation - step);
            // A step of 1 is left to the plain removal below, which does the same.
            if (step > 1 && (backspaceOptions & 0x2)) {
                const Position from = position - step;
                // The step is in columns but is subtracted from a byte position. That holds only
                // where each column is one space, so every byte must be a space and the range must
                // stay in this line.
                bool allSpaces = from >= StartOfLine(line);
                for (Position p = from; allSpaces && p < position; p++)
                    allSpaces = ByteAt(p) == ' ';
                if (allSpaces) {
                    RemoveRange(from, step);
                    return from;
                }
            }
        }
    }
    RemoveCharacterBefore(position);
    return -1;
}

// Moves every line of the range by one indentSize, from the last line up to the first. Line
// numbers outside the text are clamped, and a range that is empty after that changes nothing.
void TextDocument::ShiftLineIndentation(bool forward, Line lastLine, Line firstLine) {
    lastLine = std::min(lastLine, storage.LineCount() - 1);
    firstLine = std::max<Line>(firstLine, 0);
    for (Line line = lastLine; line >= firstLine; line--) {
        const Column indentation = LineIndentationColumns(line);
        if (forward) {
            // Empty lines get no indentation, which would leave them with trailing blanks.
            if (indentation == 0 && StartOfLine(line) == EndOfLine(line))
                continue;
            ReplaceLineIndentation(line, indentation + indentSize);
        } else {
            // May go below 0 on lines indented by less than a step; ReplaceLineIndentation takes
            // that as 0.
            ReplaceLineIndentation(line, indentation - indentSize);
        }
    }
}

} // namespace Tessera::Internal
