#include "document/buffer/CellBuffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "document/storage/LineEndScan.h"
#include "document/storage/TextLengthLimit.h"
#include "document/text/CountUtf8Characters.h"
#include "document/text/UnicodeText.h"
#include "document/text/Utf8LeadByteTable.h"

namespace Tessera::Internal {

namespace {

constexpr unsigned char CR = '\r';
constexpr unsigned char LF = '\n';

constexpr UndoActionType ActionInsert = UndoActionType::insert;
constexpr UndoActionType ActionRemove = UndoActionType::remove;
constexpr UndoActionType ActionContainer = UndoActionType::container;

constexpr const char *UndoStepFailure = "CellBuffer::PerformUndoStep: deletion must be less than document length.";
constexpr const char *RedoStepFailure = "CellBuffer::PerformRedoStep: action does not fit the document.";

bool WellFormed(const char *bytes, Position length) noexcept {
    return IsWellFormedUtf8(std::string_view(bytes, static_cast<std::size_t>(length)));
}

} // namespace

CellBuffer::CellBuffer(bool hasStyles_, bool largeDocument_, Position longestText_)
    : hasStyles(hasStyles_), largeDocument(largeDocument_),
      longestText(std::clamp<Position>(longestText_, 0, MaxTextLength)), undo(std::make_unique<UndoHistory>()),
      lines(std::make_unique<LineIndex>()) {}

void CellBuffer::CheckRoom(std::int64_t removed, std::int64_t inserted) const {
    if (!HasRoom(removed, inserted))
        throw std::length_error("CellBuffer: text longer than a document holds");
}

CellBuffer::~CellBuffer() = default;

void CellBuffer::CheckInvariants() const noexcept {
#ifndef NDEBUG
    assert(!hasStyles || styles.Length() == text.Length());
    assert(lines->StartOfLine(0) == 0);
    assert(lines->StartOfLine(lines->LineCount()) == text.Length());
    const int active = lines->ActiveCharacterIndexes();
    for (const int kind : {CharacterIndexCodePoints, CharacterIndexUtf16}) {
        // The last line of an index holds every position at or past its end.
        if (active & kind)
            assert(lines->LineOfIndexPosition(std::numeric_limits<Position>::max(), kind) == LineCount() - 1);
    }
#endif
}

bool CellBuffer::KeepStyles(bool on) {
    if (hasStyles == on)
        return false;
    if (on) {
        // The style bytes get the text's room for editing too, so that the
        // first edit neither grows nor copies them; being zeroed storage, they
        // are not written until styled.
        styles.ResizeStorage(text.Length() + text.GapSize());
        styles.InsertFill(0, text.Length(), 0);
        // Their gap where the text's is, so that the first edit moves no
        // style bytes either; nothing is written yet, so nothing moves now.
        styles.MoveGap(text.GapPosition());
    } else {
        styles.EraseRange(0, styles.Length());
    }
    hasStyles = on;
    CheckInvariants();
    return true;
}

void CellBuffer::ReserveLength(Position length) {
    text.ResizeStorage(length);
    if (hasStyles)
        styles.ResizeStorage(length);
}

void CellBuffer::ReserveLines(Line count) {
    lines->ReserveLines(count);
}

void CellBuffer::LinkPerLineData(PerLineData *sink) {
    lines->AttachPerLineData(sink);
}

void CellBuffer::SelectLineEndTypes(int types) {
    if (types == lineEndTypes)
        return;
    lineEndTypes = types;
    RecountLines();
    if (utf8 && lines->ActiveCharacterIndexes())
        RebuildCharacterIndexLines(0, LineCount() - 1);
    CheckInvariants();
}

void CellBuffer::RecountLines() {
    const Line count = LineCount();
    lines->Reset();
    lines->ReserveLines(count);
    const Position length = text.Length();
    lines->ShiftFrom(0, length);
    // The text in two pieces, scanned as one run: the bytes before a piece
    // are what a Unicode line end may begin with.
    const SplitTextView view = text.SegmentsView();
    LineStartBatch batch;
    Line k = 1;
    auto flush = [this, &k](const Position *starts, int n) {
        lines->AddLineStarts(k, starts, n, true);
        k += n;
    };
    const bool unicode = lineEndTypes != 0;
    Position done = 0;
    unsigned char prev2 = 0;
    unsigned char prev1 = 0;
    const auto *front = reinterpret_cast<const unsigned char *>(view.front);
    const auto *back = reinterpret_cast<const unsigned char *>(view.back);
    auto scanPiece = [&](const unsigned char *bytes, Position n) {
        if (n <= 0)
            return;
        // A CR ending the previous piece pairs with an LF starting this one.
        Position skip = 0;
        if (prev1 == CR && bytes[0] == LF) {
            batch.starts[batch.count - 1] = done + 1;
            skip = 1;
            prev2 = CR;
            prev1 = LF;
        }
        if (unicode)
            ScanLineStartsPlain(bytes + skip, n - skip, done + skip, prev2, prev1, true, batch, flush);
        else
            ScanLineStartsFast(bytes + skip, n - skip, done + skip, batch, flush);
        if (n - skip >= 2) {
            prev2 = bytes[n - 2];
            prev1 = bytes[n - 1];
        } else if (n - skip == 1) {
            prev2 = prev1;
            prev1 = bytes[n - 1];
        }
        done += n;
    };
    // A CR that ends the front piece and was given a start stays in the batch
    // (the plain loop hands starts on only before adding one), so the fix-up
    // in scanPiece can still move that start behind the LF.
    scanPiece(front, view.frontLength);
    scanPiece(back + view.frontLength, view.length - view.frontLength);
    if (batch.count)
        flush(batch.starts, batch.count);
    CheckInvariants();
}

bool CellBuffer::SetCollectUndo(bool on) {
    // Changes not recorded would leave texts to read back no longer where
    // the history looks for them.
    if (!on)
        KeepReadBackTexts();
    collectUndo = on;
    undo->ResetGroupDepth();
    return collectUndo;
}

void CellBuffer::SetChangeMarking(bool on) {
    if (on) {
        if (changeMarks || undo->HasUndoStep())
            return;
        changeMarks.reset(new ChangeMarks(text.Length()));
    } else {
        changeMarks.reset();
    }
}

char CellBuffer::ByteAt(Position position) const noexcept {
    return text.ElementAt(position);
}

char CellBuffer::StyleByteAt(Position position) const noexcept {
    if (!hasStyles)
        return 0;
    return styles.ElementAt(position);
}

void CellBuffer::CopyText(char *buffer, Position position, Position count) const {
    if (count > 0 && RangeFits(position, count, text.Length()))
        text.CopyOut(position, count, buffer);
}

void CellBuffer::CopyStyles(char *buffer, Position position, Position count) const {
    if (position < 0 || count < 0 || (position == 0 && count == 0))
        return;
    if (!hasStyles) {
        std::memset(buffer, 0, static_cast<std::size_t>(count));
        return;
    }
    if (!RangeFits(position, count, styles.Length()))
        return;
    styles.CopyOut(position, count, buffer);
}

const char *CellBuffer::ContiguousText() {
    return text.ContiguousData();
}

const char *CellBuffer::ContiguousRange(Position position, Position count) {
    return text.ContiguousSpan(position, count);
}

Position CellBuffer::GapOffset() const noexcept {
    return text.GapPosition();
}

SplitTextView CellBuffer::TextSegments() noexcept {
    return text.SegmentsView();
}

SplitTextView CellBuffer::StyleSegments() noexcept {
    return styles.SegmentsView();
}

int CellBuffer::RangeDiffers(const char *textBytes, const char *styleBytes, Position position, Position count) const {
    // Outside the text nothing can be equal.
    if (!RangeFits(position, count, text.Length()))
        return 1;
    for (Position i = 0; i < count; i++) {
        if (text.ElementAt(position + i) != textBytes[i])
            return 1;
        if (hasStyles && styles.ElementAt(position + i) != styleBytes[i])
            return 1;
    }
    return 0;
}

Line CellBuffer::LineCount() const {
    return lines->LineCount();
}

Position CellBuffer::StartOfLine(Line line) const {
    if (line < 0)
        return 0;
    if (line >= LineCount())
        return text.Length();
    return lines->StartOfLine(line);
}

void CellBuffer::CopyLineStarts(Line line, Line count, Position *starts) const {
    const Line lineCount = LineCount();
    Line i = 0;
    for (; i < count && line + i < 0; i++)
        starts[i] = 0;
    const Line stored = std::min(count, lineCount - line);
    if (i < stored) {
        lines->CopyLineStarts(line + i, stored - i, starts + i);
        i = stored;
    }
    for (; i < count; i++)
        starts[i] = text.Length();
}

Position CellBuffer::EndOfLine(Line line) const {
    if (line < 0)
        return 0;
    if (line >= LineCount() - 1)
        return text.Length();
    const Position s = lines->StartOfLine(line + 1);
    if (lineEndTypes && UByteAt(s - 1) >= 0x80) {
        if (IsLsOrPs(UByteAt(s - 3), UByteAt(s - 2), UByteAt(s - 1)))
            return s - 3;
        if (IsNel(UByteAt(s - 2), UByteAt(s - 1)))
            return s - 2;
    }
    if (UByteAt(s - 2) == CR && lines->StartOfLine(line) < s - 1)
        return s - 2;
    return s - 1;
}

Line CellBuffer::LineOfPosition(Position position) const {
    return lines->LineOfPosition(position);
}

Position CellBuffer::LineStartInIndex(Line line, int kind) const {
    return lines->LineStartInIndex(line, kind);
}

Line CellBuffer::LineOfIndexPosition(Position position, int kind) const {
    return lines->LineOfIndexPosition(position, kind);
}

int CellBuffer::ActiveCharacterIndexes() const {
    return lines->ActiveCharacterIndexes();
}

bool CellBuffer::HasCharacterIndex() const {
    return lines->ActiveCharacterIndexes() != 0;
}

bool CellBuffer::HasLineEndBytes(const char *bytes, Position count) const noexcept {
    if (count < 1)
        return false;
    const auto *s = reinterpret_cast<const unsigned char *>(bytes);
    for (Position i = 0; i < count; i++) {
        const unsigned char b = s[i];
        if (b == CR || b == LF)
            return true;
        if (lineEndTypes) {
            if (EndsUnicodeLineEnd(i >= 2 ? s[i - 2] : 0, i >= 1 ? s[i - 1] : 0, b))
                return true;
        }
    }
    return false;
}

bool CellBuffer::AtMultiByteLineEnd(Position position) const noexcept {
    const unsigned char bm2 = UByteAt(position - 2);
    const unsigned char bm1 = UByteAt(position - 1);
    const unsigned char b0 = UByteAt(position);
    const unsigned char b1 = UByteAt(position + 1);
    return EndsUnicodeLineEnd(bm2, bm1, b0) || IsLsOrPs(bm1, b0, b1);
}

bool CellBuffer::IsUtf8Boundary(Position position) const noexcept {
    return position >= text.Length() || !IsUtf8TrailByte(UByteAt(position));
}

const char *CellBuffer::InsertText(Position position, const char *bytes, Position count, bool &startsStep) {
    if (readOnly)
        return bytes;
    // Refused whole before the history records it: an insertion the text
    // cannot hold leaves no undo step behind.
    CheckRoom(0, count);
    const char *result = bytes;
    if (collectUndo)
        result = undo->RecordAction(ActionInsert, position, bytes, count, startsStep, true);
    if (count != 0)
        RawInsert(position, bytes, count);
    if (changeMarks)
        changeMarks->RecordInsertion(position, count, collectUndo, undo->PrecedesReachableSavePoint());
    EndLoadingWhenFull();
    return result;
}

const char *CellBuffer::DeleteText(Position position, Position count, bool &startsStep) {
    if (readOnly)
        return nullptr;
    loadingLength = 0;
    if (collectUndo && HandsOverRemoval(position, count)) {
        // The removed bytes stay where they are: the storage holding them
        // becomes the history's, and the rest of the text moves out of it.
        HandedBytes removed;
        RawDelete(position, count, &removed);
        const char *result = undo->RecordHandedAction(ActionRemove, position, std::move(removed.block), removed.bytes,
                                                      count, startsStep, true);
        if (changeMarks)
            changeMarks->RecordDeletion(position, count, undo->PrecedesReachableSavePoint(),
                                        undo->FollowsOrAtDetachAction());
        return result;
    }
    const char *result = nullptr;
    if (collectUndo) {
        const char *range = ContiguousRange(position, count);
        result = undo->RecordAction(ActionRemove, position, range, count, startsStep, true);
    }
    if (changeMarks)
        changeMarks->RecordDeletion(position, count, undo->PrecedesReachableSavePoint(),
                                    undo->FollowsOrAtDetachAction());
    if (count != 0)
        RawDelete(position, count);
    return result;
}

Line CellBuffer::ScanInsertedLineEnds(const unsigned char *bytes, Position from, Position end, Line k,
                                      bool atLineStart) {
    const Position n = end - from;
    if (n <= 0)
        return k;
    LineStartBatch batch;
    auto flush = [this, &k, atLineStart](const Position *starts, int count) {
        lines->AddLineStarts(k, starts, count, atLineStart);
        k += count;
    };
    if (lineEndTypes)
        ScanLineStartsPlain(bytes, n, from, UByteAt(from - 2), UByteAt(from - 1), true, batch, flush);
    else
        ScanLineStartsFast(bytes, n, from, batch, flush);
    if (batch.count)
        flush(batch.starts, batch.count);
    return k;
}

bool CellBuffer::PointsIntoText(const char *bytes) noexcept {
    if (text.StorageSize() == 0)
        return false;
    const SplitTextView view = text.SegmentsView();
    const char *const base = view.back - text.GapSize();
    std::less_equal<const char *> atOrBefore;
    return atOrBefore(base, bytes) && !atOrBefore(base + text.StorageSize(), bytes);
}

void CellBuffer::RawInsert(Position p, const char *bytes, Position n) {
    // Out-of-range insertions would leave the line index out of step with the
    // text, so they change nothing at all.
    if (n <= 0 || p < 0 || p > text.Length())
        return;
    // Bytes taken from the text itself would move or vanish while room is
    // made for them: insert a copy.
    if (PointsIntoText(bytes)) {
        const std::string copy(bytes, static_cast<std::size_t>(n));
        RawInsert(p, copy.data(), n);
        return;
    }
    InsertionState insertion = PlanInsertion(p, bytes, n);
    text.InsertArray(p, bytes, n);
    FinishInsertion(insertion);
}

ReplacementRoom CellBuffer::RoomForReplacing(Position position, Position count, Position capacity) {
    ReplacementRoom room;
    room.capacity = std::max<Position>(capacity, 0);
    room.position = position;
    room.keptLength = text.Length() - count;
    // A text the storage could never hold beside the kept bytes cannot be
    // written: refused as room no allocation gives.
    if (!HasRoom(count, room.capacity))
        throw std::bad_alloc();
    if (HandsOverRemoval(position, count)) {
        room.storageSlots = room.keptLength + room.capacity + GapVector<char>::spareSlots;
        room.block = AllocateByteBlock(room.storageSlots);
        room.text = room.block.get() + position;
    } else {
        room.block = AllocateByteBlock(room.capacity);
        room.text = room.block.get();
    }
    return room;
}

const char *CellBuffer::InsertFromRoom(Position position, ReplacementRoom &room, Position count, bool &startsStep) {
    const bool adopts = room.storageSlots != 0 && room.block && count > 0 && count <= room.capacity &&
                        room.position == position && room.keptLength == text.Length() && !readOnly;
    if (!adopts)
        return InsertText(position, room.text, count, startsStep);
    if (collectUndo)
        undo->RecordReadBackAction(ActionInsert, position, count, startsStep, true);
    InsertionState insertion = PlanInsertion(position, room.text, count);
    text.AdoptStorage(std::move(room.block), room.storageSlots, position, count);
    FinishInsertion(insertion);
    if (changeMarks)
        changeMarks->RecordInsertion(position, count, collectUndo, undo->PrecedesReachableSavePoint());
    EndLoadingWhenFull();
    return room.text;
}

char *CellBuffer::AppendRoom(Position count) {
    if (count <= 0)
        return nullptr;
    CheckRoom(0, count);
    return text.AppendRoom(count);
}

bool CellBuffer::HandsOverRemoval(Position position, Position count) const noexcept {
    // Copying the text that stays costs at most a quarter of copying the
    // removed bytes; small removals are copied as ever.
    constexpr Position smallestHandOver = Position{1} << 20;
    const Position kept = text.Length() - count;
    return count >= smallestHandOver && RangeFits(position, count, text.Length()) && kept <= count / 4;
}

void CellBuffer::EndLoadingWhenFull() {
    if (loadingLength == 0 || text.Length() < loadingLength)
        return;
    loadingLength = 0;
    // The caret of a file just opened stands at its start, where the first
    // edit then comes: the gap goes there while the text's pages are still in
    // use, instead of the first key moving the whole text. Style bytes not yet
    // written follow without moving.
    text.MoveGap(0);
    if (hasStyles)
        styles.MoveGap(0);
}

void CellBuffer::ReserveForLoading(Position fileSize) {
    constexpr Position largestLoadingGap = Position{8} << 20;
    if (fileSize <= 0 || text.Length() != 0)
        return;
    CheckRoom(0, fileSize);
    // A file appended in pieces had its whole length reserved before the
    // first: the room already there is the file's.
    fileSize = std::max(fileSize, text.GapSize());
    // A file near the longest text a document holds gets only the room left.
    const Position gap = std::max(Position{0}, std::min({fileSize / 8, largestLoadingGap, longestText - fileSize}));
    ReserveLength(AddSaturated(fileSize, gap));
    // The room that stays a gap after the load is written now: the first
    // edit moves text into it, and fresh pages would make that edit pause.
    char *room = text.AppendRoom(text.GapSize());
    std::memset(room + fileSize, 0, static_cast<std::size_t>(text.GapSize() - fileSize));
    loadingLength = fileSize;
}

void CellBuffer::CommitAppended(Position count, bool &startsStep) {
    const Position p = text.Length();
    if (count <= 0 || count > text.GapSize() || !text.GapAtEnd() || readOnly)
        return;
    // The bytes already lie in the gap behind the text: nothing is copied.
    const char *bytes = text.AppendedBytes();
    if (collectUndo)
        undo->RecordAction(ActionInsert, p, bytes, count, startsStep, true);
    InsertionState insertion = PlanInsertion(p, bytes, count);
    text.CommitAppended(count);
    FinishInsertion(insertion);
    if (changeMarks)
        changeMarks->RecordInsertion(p, count, collectUndo, undo->PrecedesReachableSavePoint());
    // The first block of a load into reserved storage tells how many lines
    // the rest will bring: the line index is sized once instead of growing.
    if (p == 0 && LineCount() > 1 && text.GapSize() > count) {
        const double linesPerByte = static_cast<double>(LineCount()) / static_cast<double>(count);
        lines->ReserveLines(static_cast<Line>(linesPerByte * static_cast<double>(text.GapSize() + count) * 1.05));
    }
    EndLoadingWhenFull();
}

CellBuffer::InsertionState CellBuffer::PlanInsertion(Position p, const char *bytes, Position n) const {
    InsertionState insertion;
    insertion.position = p;
    insertion.count = n;
    insertion.bytes = reinterpret_cast<const unsigned char *>(bytes);
    insertion.after = UByteAt(p);
    insertion.splitsUnicodeEnd = lineEndTypes && IsUtf8TrailByte(insertion.after) && AtMultiByteLineEnd(p);
    insertion.line = lines->LineOfPosition(p);
    insertion.k = insertion.line + 1;
    insertion.recountFirst = insertion.line;
    insertion.indexes = lines->ActiveCharacterIndexes();
    insertion.simple = insertion.indexes != 0 && utf8 && IsUtf8Boundary(p) && WellFormed(bytes, n);
    return insertion;
}

void CellBuffer::FinishInsertion(InsertionState &insertion) {
    const Position p = insertion.position;
    const Position n = insertion.count;
    if (hasStyles)
        styles.InsertFill(p, n, 0);
    insertion.atLineStart = lines->StartOfLine(insertion.line) == p;
    lines->ShiftFrom(insertion.line, n);
    const Position scanFrom = FixLineEndsAtInsertionStart(insertion);
    const Line kBeforeScan = insertion.k;
    insertion.k =
        ScanInsertedLineEnds(insertion.bytes + (scanFrom - p), scanFrom, p + n, insertion.k, insertion.atLineStart);
    if (insertion.k != kBeforeScan)
        insertion.linesChanged = true;
    // The lines to count again reach up to the last line added (including one
    // dropped again when an inserted CR pairs with the LF behind it).
    insertion.kForRecount = insertion.k;
    FixLineEndsAtInsertionEnd(insertion);
    if (insertion.indexes) {
        if (insertion.simple && !insertion.linesChanged) {
            const Utf8CharacterCount count = CountUtf8Characters(n, insertion.bytes);
            lines->ShiftCharacterIndexFrom(insertion.line, count.narrow, count.wide);
        } else {
            RebuildCharacterIndexLines(insertion.recountFirst, std::max(insertion.line, insertion.kForRecount - 1));
        }
    }
    CheckInvariants();
}

Position CellBuffer::FixLineEndsAtInsertionStart(InsertionState &insertion) {
    const Position p = insertion.position;
    const unsigned char before1 = UByteAt(p - 1);
    // An insertion between CR and LF leaves the CR ending its line alone.
    if (before1 == CR && insertion.after == LF) {
        lines->AddLineStart(insertion.k, p, false);
        insertion.k++;
        insertion.linesChanged = true;
    }
    // An insertion inside NEL, LS or PS breaks that line end.
    if (insertion.splitsUnicodeEnd) {
        lines->DropLineStart(insertion.k);
        insertion.linesChanged = true;
    }
    // An LF inserted right after a CR joins it: the line that began after the
    // CR now begins after the LF. The LF joins the line before, so that line
    // is counted again too.
    if (before1 == CR && insertion.bytes[0] == LF) {
        lines->MoveLineStart(insertion.k - 1, p + 1);
        insertion.simple = false;
        insertion.recountFirst = insertion.k - 2;
        return p + 1;
    }
    return p;
}

void CellBuffer::FixLineEndsAtInsertionEnd(InsertionState &insertion) {
    const Position end = insertion.position + insertion.count;
    const unsigned char after = insertion.after;
    const unsigned char last = insertion.bytes[insertion.count - 1];
    Position joinedStart = -1;
    if (after == LF && last == CR) {
        // The inserted CR pairs with the LF behind the insertion.
        lines->DropLineStart(insertion.k - 1);
        insertion.k--;
        insertion.linesChanged = true;
        return;
    }
    if (!lineEndTypes || after < 0x80)
        return;
    // The end of the insertion may complete a line end with bytes after it.
    if (EndsUnicodeLineEnd(UByteAt(end - 2), UByteAt(end - 1), after))
        joinedStart = end + 1;
    else if (IsLsOrPs(last, after, UByteAt(end + 1)))
        joinedStart = end + 2;
    if (joinedStart < 0)
        return;
    lines->AddLineStart(insertion.k, joinedStart, insertion.atLineStart);
    insertion.k++;
    insertion.kForRecount = insertion.k;
    insertion.linesChanged = true;
}

void CellBuffer::RawDelete(Position p, Position n, HandedBytes *handOver) {
    const Position length = text.Length();
    if (n <= 0 || !RangeFits(p, n, length))
        return;
    const auto eraseText = [&] {
        if (handOver)
            *handOver = text.HandOverRange(p, n);
        else
            text.EraseRange(p, n);
    };
    if (p == 0 && n == length) {
        lines->Reset();
        eraseText();
        if (hasStyles)
            styles.EraseRange(0, n);
        CheckInvariants();
        return;
    }
    const Line line = lines->LineOfPosition(p);
    const bool withinOneLine = lines->LineOfPosition(p + n) == line;
    lines->ShiftFrom(line, -n);

    bool recount = false;
    Utf8CharacterCount removed;
    if (utf8 && lines->ActiveCharacterIndexes()) {
        const char *range = text.ContiguousSpan(p, n);
        if (withinOneLine && IsUtf8Boundary(p) && IsUtf8Boundary(p + n) && WellFormed(range, n)) {
            removed = CountUtf8Characters(n, reinterpret_cast<const unsigned char *>(range));
            lines->ShiftCharacterIndexFrom(line, -removed.narrow, -removed.wide);
        } else {
            recount = true;
        }
    }

    // Lines whose characters are counted again when the removal was not a
    // plain shift inside one line.
    Line recountFirst = line;
    Line recountLast = line;
    DropLineEndsOfRemoval(p, n, line, recountFirst, recountLast);
    eraseText();
    const Line joinedLine = JoinLineEndAcrossRemoval(p);

    if (recount)
        RebuildCharacterIndexLines(recountFirst, recountLast);
    if (joinedLine >= 0 && utf8 && lines->ActiveCharacterIndexes())
        RebuildCharacterIndexLines(joinedLine, joinedLine + 1);

    if (hasStyles)
        styles.EraseRange(p, n);
    CheckInvariants();
}

void CellBuffer::DropLineEndsOfRemoval(Position p, Position n, Line line, Line &recountFirst, Line &recountLast) {
    Line k = line + 1;
    const unsigned char before1 = UByteAt(p - 1);
    const unsigned char first = UByteAt(p);
    bool firstLfHandled = false;
    if (before1 == CR && first == LF) {
        // The LF of a CR LF pair goes: the CR now ends the line by itself, and
        // the line after it begins where the LF was.
        lines->MoveLineStart(k, p);
        k++;
        firstLfHandled = true;
        recountLast = line + 1;
    } else if (lineEndTypes && IsUtf8TrailByte(first) && AtMultiByteLineEnd(p)) {
        lines->DropLineStart(k);
    }

    for (Position i = firstLfHandled ? 1 : 0; i < n; i++) {
        const unsigned char b = UByteAt(p + i);
        if (b == CR) {
            if (UByteAt(p + i + 1) != LF)
                lines->DropLineStart(k);
        } else if (b == LF) {
            lines->DropLineStart(k);
        } else if (lineEndTypes) {
            if (IsLsOrPs(b, UByteAt(p + i + 1), UByteAt(p + i + 2)) || IsNel(b, UByteAt(p + i + 1)))
                lines->DropLineStart(k);
        }
    }

    // The range lay between a CR and an LF, which now form one line end.
    if (UByteAt(p + n) == LF && before1 == CR) {
        lines->DropLineStart(k - 1);
        lines->MoveLineStart(k - 1, p + 1);
        // Line k - 1 merged into the line that holds the CR.
        recountFirst = std::max<Line>(0, k - 2);
    }
}

Line CellBuffer::JoinLineEndAcrossRemoval(Position p) {
    if (!lineEndTypes || p <= 0 || p >= text.Length())
        return -1;
    const unsigned char bm2 = UByteAt(p - 2);
    const unsigned char bm1 = UByteAt(p - 1);
    const unsigned char b0 = UByteAt(p);
    const unsigned char b1 = UByteAt(p + 1);
    Position joinedStart = -1;
    if (EndsUnicodeLineEnd(bm2, bm1, b0))
        joinedStart = p + 1;
    else if (IsLsOrPs(bm1, b0, b1))
        joinedStart = p + 2;
    if (joinedStart < 0)
        return -1;
    const Line joinedLine = lines->LineOfPosition(joinedStart - 1);
    lines->AddLineStart(joinedLine + 1, joinedStart, false);
    return joinedLine;
}

const char *CellBuffer::UndoStep() {
    const int index = undo->CurrentAction() - 1;
    const UndoActionRecord action = UndoStepRecord();
    const char *keptText = action.text;
    if (changeMarks && undo->PrecedesOrAtSavePoint())
        changeMarks->StartReversionHistory();
    if (action.type == ActionInsert) {
        if (action.length > text.Length() || action.position < 0 || action.position > text.Length() - action.length)
            throw std::runtime_error(UndoStepFailure);
        if (changeMarks) {
            const bool markReverted = undo->PrecedesOrAtSavePoint() ? !undo->FollowsDetachAction() : false;
            changeMarks->UndoInsertion(action.position, action.length, markReverted);
        }
        if (action.length != 0 && undo->ActionReadsBack(index)) {
            // The bytes stay where they are: the storage holding them becomes
            // the history's, and the rest of the text moves out of it.
            HandedBytes removed;
            RawDelete(action.position, action.length, &removed);
            keptText = removed.bytes;
            undo->KeepHandedActionText(index, std::move(removed.block), removed.bytes);
        } else if (action.length != 0) {
            RawDelete(action.position, action.length);
        }
    } else if (action.type == ActionRemove) {
        if (action.position < 0 || action.position > text.Length())
            throw std::runtime_error(UndoStepFailure);
        if (action.length != 0)
            RawInsert(action.position, action.text, action.length);
        if (changeMarks)
            changeMarks->UndoDeletion(action.position, action.length, undo->FollowsDetachAction());
    }
    undo->FinishUndoStep();
    return keptText;
}

void CellBuffer::RedoStep() {
    const UndoActionRecord action = undo->RedoStepRecord();
    if (action.type == ActionInsert) {
        if (action.position < 0 || action.position > text.Length())
            throw std::runtime_error(RedoStepFailure);
        if (action.length != 0)
            RawInsert(action.position, action.text, action.length);
        if (changeMarks) {
            const bool asSaved = undo->PrecedesSavePoint() ? !undo->FollowsOrAtDetachAction() : false;
            changeMarks->RecordInsertion(action.position, action.length, collectUndo, asSaved);
        }
    } else if (action.type == ActionRemove) {
        if (action.position < 0 || action.length > text.Length() || action.position > text.Length() - action.length)
            throw std::runtime_error(RedoStepFailure);
        if (changeMarks)
            changeMarks->RecordDeletion(action.position, action.length, undo->PrecedesReachableSavePoint(),
                                        undo->FollowsOrAtDetachAction());
        if (action.length != 0)
            RawDelete(action.position, action.length);
    }
    if (changeMarks && undo->FollowsOrAtReachableSavePoint())
        changeMarks->DropReversionHistory();
    undo->FinishRedoStep();
}

namespace {

// New styles taken from a caller's array, indexed from the start of the write.
struct StylesFromBytes {
    const char *bytes;
    char At(Position k) const noexcept { return bytes[k]; }
    void Store(char *destination, Position k, Position n) const noexcept {
        std::memcpy(destination, bytes + k, static_cast<std::size_t>(n));
    }
};

// One style for the whole write.
struct StylesFromFill {
    char style;
    char At(Position) const noexcept { return style; }
    void Store(char *destination, Position, Position n) const noexcept {
        std::memset(destination, style, static_cast<std::size_t>(n));
    }
};

} // namespace

template <typename NewStyle>
ChangedSpan CellBuffer::PaintStyles(Position position, Position count, NewStyle newStyle) {
    if (!hasStyles || position < 0 || count <= 0 || position > styles.Length())
        return {};
    // Only the part of the range inside the text; compared without forming
    // position + count, which could overflow.
    const Position n = std::min(count, styles.Length() - position);
    Position first = -1;
    Position last = -1;
    Position at = position;
    // Each of the two pieces before and behind the gap (which stays put) is
    // compared from both ends: bytes before the first and after the last
    // difference already hold their new styles, the stretch between is stored
    // in one block.
    styles.ForEachRun(position, n, [&](char *run, Position runLength) {
        const Position k0 = at - position;
        Position i = 0;
        if (first < 0) {
            while (i < runLength && run[i] == newStyle.At(k0 + i))
                i++;
            if (i < runLength)
                first = at + i;
        }
        Position j = runLength - 1;
        while (j >= i && run[j] == newStyle.At(k0 + j))
            j--;
        if (j >= i) {
            last = at + j;
            newStyle.Store(run + i, k0 + i, j - i + 1);
        }
        at += runLength;
    });
    if (first < 0)
        return {};
    return {first, last + 1};
}

ChangedSpan CellBuffer::WriteStyles(Position position, Position count, const char *styleBytes) {
    return PaintStyles(position, count, StylesFromBytes{styleBytes});
}

ChangedSpan CellBuffer::FillStyles(Position position, Position count, char style) {
    return PaintStyles(position, count, StylesFromFill{style});
}

void CellBuffer::ActivateCharacterIndex(int kinds) {
    if (!utf8)
        return;
    if (lines->ActivateCharacterIndex(kinds, LineCount()))
        RebuildCharacterIndexLines(0, LineCount() - 1);
    CheckInvariants();
}

void CellBuffer::DeactivateCharacterIndex(int kinds) {
    lines->DeactivateCharacterIndex(kinds);
}

void CellBuffer::RebuildCharacterIndexLines(Line firstLine, Line lastLine) {
    lastLine = std::min(lastLine, LineCount() - 1);
    for (Line line = std::max<Line>(firstLine, 0); line <= lastLine; line++) {
        const Position start = StartOfLine(line);
        const Position end = StartOfLine(line + 1);
        const Position n = end - start;
        Utf8CharacterCount count;
        if (n > 0)
            count = CountUtf8Characters(n, reinterpret_cast<const unsigned char *>(text.ContiguousSpan(start, n)));
        lines->SetLineCharacterCounts(line, count.narrow, count.wide);
    }
}

// Undo history.

bool CellBuffer::AtSavePoint() const {
    return undo->AtSavePoint();
}
void CellBuffer::OpenTentative() {
    undo->OpenTentative();
}
void CellBuffer::CommitTentative() {
    undo->CommitTentative();
}
int CellBuffer::TentativeActionCount() const {
    return undo->TentativeActionCount();
}
bool CellBuffer::HasTentative() const {
    return undo->HasTentative();
}
int CellBuffer::BeginUndoGroup(bool mayCoalesce) {
    return undo->BeginUndoGroup(mayCoalesce);
}
void CellBuffer::EndUndoGroup() {
    undo->EndUndoGroup();
}
int CellBuffer::UndoGroupDepth() const {
    return undo->UndoGroupDepth();
}
bool CellBuffer::PreviousActionCoalesces() const {
    return undo->PreviousActionCoalesces();
}
void CellBuffer::ClearUndoHistory() {
    undo->ClearHistory();
}
bool CellBuffer::HasUndoStep() const {
    return undo->HasUndoStep();
}
int CellBuffer::StartUndoSteps() const {
    return undo->StartUndoSteps();
}
UndoActionRecord CellBuffer::UndoStepRecord() {
    const int index = undo->CurrentAction() - 1;
    if (undo->ActionReadsBack(index)) {
        // Every later action is undone: the inserted bytes lie where they went in.
        const Position position = undo->ActionPositionAt(index);
        const Position length = undo->ActionLengthAt(index);
        const char *bytes = ContiguousRange(position, length);
        if (!bytes)
            throw std::runtime_error(UndoStepFailure);
        if (HandsOverRemoval(position, length)) {
            // Undoing the insertion hands them to the history in the storage
            // holding them (see UndoStep); until then they are read there.
            UndoActionRecord record = undo->UndoStepRecord();
            record.text = bytes;
            return record;
        }
        undo->KeepActionText(index, bytes);
    }
    return undo->UndoStepRecord();
}
bool CellBuffer::HasRedoStep() const {
    return undo->HasRedoStep();
}
int CellBuffer::StartRedoSteps() const {
    return undo->StartRedoSteps();
}
UndoActionRecord CellBuffer::RedoStepRecord() const {
    return undo->RedoStepRecord();
}
int CellBuffer::ActionCount() const {
    return undo->ActionCount();
}
void CellBuffer::SetSavePointAction(int action) {
    undo->SetSavePointAction(action);
}
int CellBuffer::SavePointAction() const {
    return undo->SavePointAction();
}
void CellBuffer::SetDetachAction(int action) {
    undo->SetDetachAction(action);
}
int CellBuffer::DetachAction() const {
    return undo->DetachAction();
}
void CellBuffer::SetTentativeAction(int action) {
    undo->SetTentativeAction(action);
}
int CellBuffer::TentativeAction() const {
    return undo->TentativeAction();
}
int CellBuffer::CurrentAction() const {
    return undo->CurrentAction();
}
int CellBuffer::ActionTypeAt(int action) const {
    return undo->ActionTypeAt(action);
}
Position CellBuffer::ActionPositionAt(int action) const {
    return undo->ActionPositionAt(action);
}
std::pair<Position, const char *> CellBuffer::ActionTextAt(int action) const {
    const auto [length, bytes] = undo->ActionTextAt(action);
    if (length <= 0 || bytes != nullptr)
        return {length, bytes};
    readBackText = InsertedTextOf(action);
    // A history that does not fit the text reads back what there is.
    readBackText.resize(static_cast<std::size_t>(length));
    return {length, readBackText.data()};
}

std::string CellBuffer::InsertedTextOf(int action) const {
    // Bytes from + 0 .. length - 1 of a text the history keeps, or of the
    // text now when bytes is null.
    struct Piece {
        const char *bytes = nullptr;
        Position from = 0;
        Position length = 0;
    };
    std::vector<Piece> pieces;
    if (text.Length() > 0)
        pieces.push_back(Piece{.from = 0, .length = text.Length()});
    // The index of the piece that starts at p, splitting the one p lies inside.
    const auto pieceAt = [&pieces](Position p) {
        Position start = 0;
        for (std::size_t k = 0; k < pieces.size(); k++) {
            if (start == p)
                return k;
            if (p < start + pieces[k].length) {
                Piece tail = pieces[k];
                pieces[k].length = p - start;
                tail.from += p - start;
                tail.length -= p - start;
                pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(k) + 1, tail);
                return k + 1;
            }
            start += pieces[k].length;
        }
        return pieces.size();
    };
    const auto span = [&](Position position, Position length) {
        const std::size_t first = pieceAt(position);
        const std::size_t end = pieceAt(position + length);
        return std::pair(pieces.begin() + static_cast<std::ptrdiff_t>(first),
                         pieces.begin() + static_cast<std::ptrdiff_t>(end));
    };
    for (const UndoActionRecord &later : undo->DoneActionsAfter(action)) {
        if (later.length <= 0)
            continue;
        if (later.type == ActionInsert) {
            const auto [first, end] = span(later.position, later.length);
            pieces.erase(first, end);
        } else if (later.type == ActionRemove && later.text) {
            const std::size_t at = pieceAt(later.position);
            pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(at),
                          Piece{.bytes = later.text, .from = 0, .length = later.length});
        }
    }
    std::string inserted;
    const auto [first, end] = span(undo->ActionPositionAt(action), undo->ActionLengthAt(action));
    for (auto piece = first; piece != end; ++piece) {
        const std::size_t at = inserted.size();
        inserted.resize(at + static_cast<std::size_t>(piece->length));
        if (piece->bytes)
            std::memcpy(inserted.data() + at, piece->bytes + piece->from, static_cast<std::size_t>(piece->length));
        else
            CopyText(inserted.data() + at, piece->from, piece->length);
    }
    return inserted;
}

void CellBuffer::KeepReadBackTexts() {
    for (const int action : undo->ReadBackActions())
        undo->KeepActionText(action, InsertedTextOf(action).data());
}
void CellBuffer::AppendActionOfType(int typeWord, Position position) {
    undo->AppendActionOfType(typeWord, position);
}
void CellBuffer::ReplaceLastActionText(Position length, const char *bytes) {
    undo->ReplaceLastActionText(length, bytes);
}

void CellBuffer::MarkSavePoint() {
    undo->MarkSavePoint();
    if (changeMarks)
        changeMarks->MarkSavePoint();
}

void CellBuffer::AddContainerUndoAction(Position token, bool mayCoalesce) {
    bool startsStep = false;
    undo->RecordAction(ActionContainer, token, nullptr, 0, startsStep, mayCoalesce);
}

void CellBuffer::SetCurrentAction(int action) {
    // Actions moved behind the current point could no longer be read back.
    KeepReadBackTexts();
    undo->SetCurrent(action, text.Length());
    if (!changeMarks)
        return;
    const int detach = undo->DetachAction();
    const int save = undo->SavePointAction();
    auto reject = [this]() {
        undo->ClearHistory();
        changeMarks.reset();
        throw std::runtime_error(InvalidUndoHistoryMessage);
    };
    if (detach >= 0 && save >= 0)
        reject();
    // The history only promises that positions fit; a removal reaching past
    // the text is rejected here before the change marks would see it.
    Position length = text.Length() - undo->NetLengthChange(action);
    if (length < 0)
        reject();
    changeMarks.reset(new ChangeMarks(length));
    const int count = undo->ActionCount();
    for (int i = 0; i < count; i++) {
        const bool beforeSave = i < save || (detach >= 0 && i < detach);
        const auto type = static_cast<UndoActionType>(undo->ActionTypeAt(i) & 0xFF);
        const Position position = undo->ActionPositionAt(i);
        const Position actionLength = undo->ActionLengthAt(i);
        if (type == ActionInsert) {
            if (position < 0 || position > length || actionLength < 0)
                reject();
            changeMarks->RecordInsertion(position, actionLength, true, beforeSave);
            length += actionLength;
        } else if (type == ActionRemove) {
            if (position < 0 || actionLength < 0 || actionLength > length - position)
                reject();
            changeMarks->RecordDeletion(position, actionLength, beforeSave, detach >= 0 && detach < i);
            length -= actionLength;
        }
    }
    for (int i = count - 1; i >= undo->CurrentAction(); i--) {
        const bool afterDetach = detach >= 0 && i > detach;
        if (i < save)
            changeMarks->StartReversionHistory();
        const auto type = static_cast<UndoActionType>(undo->ActionTypeAt(i) & 0xFF);
        const Position position = undo->ActionPositionAt(i);
        const Position actionLength = undo->ActionLengthAt(i);
        if (type == ActionInsert) {
            if (actionLength > length - position)
                reject();
            changeMarks->UndoInsertion(position, actionLength, !afterDetach && i < save);
            length -= actionLength;
        } else if (type == ActionRemove) {
            if (position > length)
                reject();
            changeMarks->UndoDeletion(position, actionLength, afterDetach);
            length += actionLength;
        }
    }
    if (changeMarks->Length() != text.Length())
        reject();
}

// Change marks.

std::uint64_t CellBuffer::ChangeMarksVersion() const noexcept {
    return changeMarks ? changeMarks->Version() : 0;
}

int CellBuffer::ChangeEditionAt(Position position) const {
    return changeMarks ? changeMarks->ChangeEditionAt(position) : 0;
}

Position CellBuffer::EditionRunEnd(Position position) const {
    return changeMarks ? changeMarks->EditionRunEnd(position) : text.Length();
}

int CellBuffer::DeletionMarksAt(Position position) const {
    return changeMarks ? changeMarks->DeletionMarksAt(position) : 0;
}

Position CellBuffer::NextDeletionMark(Position position) const {
    return changeMarks ? changeMarks->NextDeletionMark(position) : text.Length() + 1;
}

} // namespace Tessera::Internal
