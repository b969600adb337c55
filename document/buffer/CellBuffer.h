// The text of one document with everything that must change in step with it:
// the style bytes, the line index (and its character indexes), the undo
// history and the change marks. It is the one place that decides where lines
// begin and end, so every edit rescans the bytes around it for line ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "document/basics/Positions.h"
#include "document/history/ChangeMarks.h"
#include "document/history/UndoHistory.h"
#include "document/storage/GapVector.h"
#include "document/storage/LineIndex.h"
#include "document/storage/ReplacementRoom.h"
#include "document/storage/SplitTextView.h"
#include "document/storage/TextLengthLimit.h"

namespace Tessera::Internal {

class PerLineData;

// Change marks are released through their own deleting function.
struct ChangeMarksDeleter {
    void operator()(ChangeMarks *marks) const noexcept { DeleteChangeMarks(marks); }
};

// The part of the text whose style bytes a style write changed: [first, end).
struct ChangedSpan {
    Position first = 0;
    Position end = 0;
};

class CellBuffer {
public:
    // longestText: the longest text it takes, at most MaxTextLength (a
    // test's document reaches a lower one with a few bytes).
    CellBuffer(bool hasStyles, bool largeDocument, Position longestText = MaxTextLength);
    CellBuffer(const CellBuffer &) = delete;
    CellBuffer &operator=(const CellBuffer &) = delete;
    ~CellBuffer();

    // Settings, changed on the document's behalf.
    bool readOnly = false;
    bool utf8 = false;

    bool HasStyles() const noexcept { return hasStyles; }
    bool IsLargeDocument() const noexcept { return largeDocument; }
    int LineEndTypes() const noexcept { return lineEndTypes; }
    bool IsCollectingUndo() const noexcept { return collectUndo; }
    bool HasChangeMarks() const noexcept { return changeMarks != nullptr; }
    Position LongestText() const noexcept { return longestText; }
    // Whether the text stays within the longest it takes when `removed`
    // bytes go out and `inserted` come in.
    bool HasRoom(std::int64_t removed, std::int64_t inserted) const noexcept {
        return inserted - removed <= std::int64_t{longestText} - text.Length();
    }
    // Refuses such a change with std::length_error; asked before anything changes.
    void CheckRoom(std::int64_t removed, std::int64_t inserted) const;

    bool KeepStyles(bool on);
    void ReserveLength(Position length);
    void ReserveLines(Line lines);
    void LinkPerLineData(PerLineData *sink);
    void SelectLineEndTypes(int types);
    void RecountLines();
    bool SetCollectUndo(bool on);
    void SetChangeMarking(bool on);

    // Reading.
    Position Length() const noexcept { return text.Length(); }
    char ByteAt(Position position) const noexcept;
    char StyleByteAt(Position position) const noexcept;
    void CopyText(char *buffer, Position position, Position count) const;
    void CopyStyles(char *buffer, Position position, Position count) const;
    const char *ContiguousText();
    const char *ContiguousRange(Position position, Position count);
    Position GapOffset() const noexcept;
    SplitTextView TextSegments() noexcept;
    SplitTextView StyleSegments() noexcept;
    int RangeDiffers(const char *textBytes, const char *styleBytes, Position position, Position count) const;
    Line LineCount() const;
    Position StartOfLine(Line line) const;
    // StartOfLine for the count lines from `line`.
    void CopyLineStarts(Line line, Line count, Position *starts) const;
    Position EndOfLine(Line line) const;
    Line LineOfPosition(Position position) const;
    Position LineStartInIndex(Line line, int kind) const;
    Line LineOfIndexPosition(Position position, int kind) const;
    int ActiveCharacterIndexes() const;
    bool HasCharacterIndex() const;
    bool HasLineEndBytes(const char *bytes, Position count) const noexcept;
    bool AtMultiByteLineEnd(Position position) const noexcept;
    bool IsUtf8Boundary(Position position) const noexcept;

    // Changing the text.
    const char *InsertText(Position position, const char *bytes, Position count, bool &startsStep);
    const char *DeleteText(Position position, Position count, bool &startsStep);
    void RawInsert(Position position, const char *bytes, Position count);
    // Room for a text of at most capacity bytes that is to replace the count
    // bytes at position. It is laid out for the text to take as its storage
    // when the bytes removed are many and those kept around them few (see
    // HandsOverRemoval), so that the replacement is written once, where the
    // text will hold it. std::bad_alloc, with nothing changed, for more room
    // than the storage could hold beside the bytes kept.
    ReplacementRoom RoomForReplacing(Position position, Position count, Position capacity);
    // Inserts the count bytes written at room.text, once the replaced bytes
    // are removed: the text takes the room as its storage when it was laid
    // out for the text as it is now, and the undo history then reads the
    // inserted bytes back from the text when the insertion is undone instead
    // of keeping a copy; otherwise they are inserted as by InsertText. The
    // answer is valid while room is.
    const char *InsertFromRoom(Position position, ReplacementRoom &room, Position count, bool &startsStep);
    // Loading without a copy: room for count bytes behind the text, in the
    // text's own storage, for the caller to fill (null for no room asked);
    // CommitAppended then adds the count bytes written there as an insertion
    // at the end. Room not committed stays part of the gap.
    char *AppendRoom(Position count);
    // Reserves the storage for loading a file of this size into an empty
    // text: the file and a gap of an eighth of it (at most 8 MiB) for the
    // editing after the load, which then starts without growing, and so
    // without copying, the text. Once the file's length arrived, the gap is
    // put at the start, where the caret of an opened file stands. A file loaded in pieces reserves its whole
    // length first (ReserveLength) and is then reserved for as a whole.
    void ReserveForLoading(Position fileSize);
    void CommitAppended(Position count, bool &startsStep);
    // With handOver, the removed bytes are not copied out: the storage that
    // holds them is handed over with them (see HandsOverRemoval).
    void RawDelete(Position position, Position count, HandedBytes *handOver = nullptr);
    // Answers the undone action's text where the history keeps it now.
    const char *UndoStep();
    void RedoStep();
    ChangedSpan WriteStyles(Position position, Position count, const char *styleBytes);
    ChangedSpan FillStyles(Position position, Position count, char style);
    void ActivateCharacterIndex(int kinds);
    void DeactivateCharacterIndex(int kinds);
    void RebuildCharacterIndexLines(Line firstLine, Line lastLine);

    // Undo history.
    bool AtSavePoint() const;
    void OpenTentative();
    void CommitTentative();
    int TentativeActionCount() const;
    bool HasTentative() const;
    int BeginUndoGroup(bool mayCoalesce);
    void EndUndoGroup();
    int UndoGroupDepth() const;
    bool PreviousActionCoalesces() const;
    void ClearUndoHistory();
    bool HasUndoStep() const;
    int StartUndoSteps() const;
    // Reads the text of an insertion to undo back from the text first: a
    // copy, or, when undoing it hands the bytes over (see UndoStep), the
    // bytes where the text holds them until then.
    UndoActionRecord UndoStepRecord();
    bool HasRedoStep() const;
    int StartRedoSteps() const;
    UndoActionRecord RedoStepRecord() const;
    int ActionCount() const;
    void SetSavePointAction(int action);
    int SavePointAction() const;
    void SetDetachAction(int action);
    int DetachAction() const;
    void SetTentativeAction(int action);
    int TentativeAction() const;
    int CurrentAction() const;
    int ActionTypeAt(int action) const;
    Position ActionPositionAt(int action) const;
    std::pair<Position, const char *> ActionTextAt(int action) const;
    void AppendActionOfType(int typeWord, Position position);
    void ReplaceLastActionText(Position length, const char *bytes);
    void MarkSavePoint();
    void AddContainerUndoAction(Position token, bool mayCoalesce);
    void SetCurrentAction(int action);

    // Change marks.
    // Their version (ChangeMarks::Version); 0 without them.
    std::uint64_t ChangeMarksVersion() const noexcept;
    int ChangeEditionAt(Position position) const;
    Position EditionRunEnd(Position position) const;
    int DeletionMarksAt(Position position) const;
    Position NextDeletionMark(Position position) const;

private:
    unsigned char UByteAt(Position position) const noexcept {
        return static_cast<unsigned char>(text.ElementAt(position));
    }
    // What an insertion must remember from before its bytes go in, and what
    // its line-end fix-ups pass on to each other.
    struct InsertionState {
        Position position = 0;
        Position count = 0;
        const unsigned char *bytes = nullptr;
        unsigned char after = 0;
        bool splitsUnicodeEnd = false;
        bool atLineStart = false;
        bool simple = false;
        bool linesChanged = false;
        int indexes = 0;
        Line line = 0;
        // The next line whose start the insertion adds.
        Line k = 0;
        Line recountFirst = 0;
        Line kForRecount = 0;
    };
    InsertionState PlanInsertion(Position position, const char *bytes, Position count) const;
    // After the bytes went in: style bytes, line starts and character indexes.
    void FinishInsertion(InsertionState &insertion);
    // Line ends the insertion splits or completes with the byte before it;
    // returns where the scan of the inserted bytes begins.
    Position FixLineEndsAtInsertionStart(InsertionState &insertion);
    // Line ends the insertion's last bytes form with the bytes behind it.
    void FixLineEndsAtInsertionEnd(InsertionState &insertion);
    // Before removed bytes go: drops the line starts their line ends made,
    // and mends CR LF pairs the removal splits or joins; widens the lines
    // whose characters are counted again.
    void DropLineEndsOfRemoval(Position position, Position count, Line line, Line &recountFirst, Line &recountLast);
    // After a removal: a NEL, LS or PS that the bytes on both sides now form
    // gets its line start; returns the line it ends, or -1.
    Line JoinLineEndAcrossRemoval(Position position);
    // Scans the inserted bytes now at [from, end) for line ends and adds a
    // line start after each, as lines k, k + 1, ...; returns the next k.
    Line ScanInsertedLineEnds(const unsigned char *bytes, Position from, Position end, Line k, bool atLineStart);
    // Writes newStyle(i) over the style bytes position + i of the range that
    // differ, from the first differing one to the last; returns that span.
    template <typename NewStyle>
    ChangedSpan PaintStyles(Position position, Position count, NewStyle newStyle);
    // Debug check of what every complete operation keeps: one style byte per
    // text byte, line 0 at 0, the last line start at the text length, and
    // every active character index with the lines of the text.
    void CheckInvariants() const noexcept;
    // Whether a removal is large enough beside the text that stays for its
    // bytes to go to the undo history in the storage holding them.
    bool HandsOverRemoval(Position position, Position count) const noexcept;
    // Ends a load once the reserved length arrived (see ReserveForLoading).
    void EndLoadingWhenFull();
    // The text a done insertion whose text the history reads back put in:
    // the text now with the later done actions undone over a list of pieces.
    std::string InsertedTextOf(int action) const;
    // Gives every done insertion whose text is read back its text, before
    // the text changes in a way the history does not follow.
    void KeepReadBackTexts();
    // Whether a pointer lies inside the text's own storage.
    bool PointsIntoText(const char *bytes) noexcept;

    bool hasStyles;
    bool largeDocument;
    Position longestText;
    int lineEndTypes = 0;
    GapVector<char> text;
    GapVector<char> styles;
    bool collectUndo = true;
    // The length a load reserved for and has not reached yet; 0 after it.
    Position loadingLength = 0;
    std::unique_ptr<UndoHistory> undo;
    std::unique_ptr<ChangeMarks, ChangeMarksDeleter> changeMarks;
    std::unique_ptr<LineIndex> lines;
    // The last text ActionTextAt read back (see InsertedTextOf).
    mutable std::string readBackText;
};

} // namespace Tessera::Internal
