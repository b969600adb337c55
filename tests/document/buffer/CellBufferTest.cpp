// The text storage: line ends found around edits, Unicode line ends, styles,
// character indexes, undo and redo with save, detach and tentative points,
// and the refusals and errors of its operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "document/buffer/CellBuffer.h"
#include "document/storage/PerLineData.h"
#include "document/storage/TextLengthLimit.h"
#include "tests/support/PlainTextModel.h"

namespace Tessera::Internal {
namespace {

// Copies through CopyText rather than asking for contiguous text, so that reading the contents
// does not ask for the gap to be closed in tests that care where it stands.
std::string Text(const CellBuffer &cb) {
    std::string s(static_cast<size_t>(cb.Length()), '\0');
    cb.CopyText(s.data(), 0, cb.Length());
    return s;
}

// The loop includes LineCount itself, whose start is the end of the text. "a\nb" gives 0, 2, 3,
// one entry more than there are lines.
std::vector<Position> Starts(const CellBuffer &cb) {
    std::vector<Position> starts;
    for (Line line = 0; line <= cb.LineCount(); line++)
        starts.push_back(cb.StartOfLine(line));
    return starts;
}

// For tests that need neither the stored pointer nor whether the edit began a new undo step; both
// are dropped here.
void Insert(CellBuffer &cb, Position p, const std::string &s) {
    bool startsStep = false;
    cb.InsertText(p, s.data(), static_cast<Position>(s.size()), startsStep);
}

void Delete(CellBuffer &cb, Position p, Position n) {
    bool startsStep = false;
    cb.DeleteText(p, n, startsStep);
}

// Takes back one whole user step, which may hold several actions. Tests that call UndoStep
// directly take back a single action instead.
void Undo(CellBuffer &cb) {
    const int steps = cb.StartUndoSteps();
    for (int i = 0; i < steps; i++)
        cb.UndoStep();
}

void Redo(CellBuffer &cb) {
    const int steps = cb.StartRedoSteps();
    for (int i = 0; i < steps; i++)
        cb.RedoStep();
}

// An edit with the text and line starts expected after it. Insertions read inserted and removals
// read deleted; the other of the two fields is ignored.
struct EditCase {
    const char *name;
    std::string initial;
    bool unicodeLineEnds;
    bool insert; // else delete
    Position position;
    std::string inserted;
    Position deleted;
    std::string text;
    std::vector<Position> starts;
};

TEST(CellBuffer, LineEndsAroundEdits) {
    const EditCase cases[] = {
        {"LF inserted inside CR LF", "a\r\nb", false, true, 2, "\n", 0, "a\r\n\nb", {0, 3, 4, 5}},
        {"byte inserted inside CR LF", "a\r\nb", false, true, 2, "x", 0, "a\rx\nb", {0, 2, 4, 5}},
        {"byte between CR and LF deleted", "a\rx\nb", false, false, 2, "", 1, "a\r\nb", {0, 3, 4}},
        {"CR of CR LF deleted", "a\r\nb", false, false, 1, "", 1, "a\nb", {0, 2, 3}},
        {"LF of CR LF deleted", "a\r\nb", false, false, 2, "", 1, "a\rb", {0, 2, 3}},
        {"lone CR inserted before LF", "a\nb", false, true, 1, "\r", 0, "a\r\nb", {0, 3, 4}},
        {"insertion ending in CR before LF", "a\nb", false, true, 1, "x\ry\r", 0, "ax\ry\r\nb", {0, 3, 6, 7}},
        {"LF inserted after CR", "a\rb", false, true, 2, "\nc\n", 0, "a\r\nc\nb", {0, 3, 5, 6}},
        {"CR LF inserted at start", "ab", false, true, 0, "\r\n", 0, "\r\nab", {0, 2, 4}},
        {"empty text gets a CR", "", false, true, 0, "\r", 0, "\r", {0, 1, 1}},
        {"whole text deleted", "a\nb\r\nc", false, false, 0, "", 6, "", {0, 0}},
        {"range with several line ends deleted", "a\nb\r\nc\rd", false, false, 1, "", 6, "ad", {0, 2}},
        {"range ending in CR before LF deleted", "a\nb\r\nc", false, false, 2, "", 2, "a\n\nc", {0, 2, 3, 4}},
        {"LS completed by inserted lead bytes",
         "a\xA8"
         "b",
         true,
         true,
         1,
         "\xE2\x80",
         0,
         "a\xE2\x80\xA8"
         "b",
         {0, 4, 5}},
        {"byte inserted inside LS",
         "a\xE2\x80\xA8"
         "b",
         true,
         true,
         2,
         "x",
         0,
         "a\xE2x\x80\xA8"
         "b",
         {0, 6}},
        {"byte inserted inside NEL",
         "a\xC2\x85"
         "b",
         true,
         true,
         2,
         "x",
         0,
         "a\xC2x\x85"
         "b",
         {0, 5}},
        {"NEL deleted from the middle",
         "a\xC2\x85"
         "b",
         true,
         false,
         2,
         "",
         1,
         "a\xC2"
         "b",
         {0, 3}},
        {"deletion joins the bytes of a PS", "\xE2x\x80\xA9y", true, false, 1, "", 1, "\xE2\x80\xA9y", {0, 3, 4}},
        {"deletion joins the bytes of a NEL", "\xC2zz\x85y", true, false, 1, "", 2, "\xC2\x85y", {0, 2, 3}},
        {"Unicode line ends off: NEL is no line end",
         "a\xC2\x85"
         "b",
         false,
         true,
         0,
         "x",
         0,
         "xa\xC2\x85"
         "b",
         {0, 5}},
    };
    for (const EditCase &c : cases) {
        CellBuffer cb(true, false);
        cb.utf8 = true;
        // Chosen before the initial text goes in, so that the insertions, and not a later recount,
        // find the line ends.
        cb.SelectLineEndTypes(c.unicodeLineEnds ? 1 : 0);
        Insert(cb, 0, c.initial);
        if (c.insert)
            Insert(cb, c.position, c.inserted);
        else
            Delete(cb, c.position, c.deleted);
        EXPECT_EQ(Text(cb), c.text) << c.name;
        EXPECT_EQ(Starts(cb), c.starts) << c.name;
        // Undo brings the text and its lines back exactly.
        cb.UndoStep();
        EXPECT_EQ(Text(cb), c.initial) << c.name;
        // The reference receives the initial text in one insertion and so has lines that no edit
        // ever disturbed. It keeps no styles, which have no bearing on line starts.
        CellBuffer fresh(false, false);
        fresh.SelectLineEndTypes(c.unicodeLineEnds ? 1 : 0);
        Insert(fresh, 0, c.initial);
        EXPECT_EQ(Starts(cb), Starts(fresh)) << c.name;
    }
}

TEST(CellBuffer, LongInsertionsUseTheBatchedScanWithTheSameResult) {
    // Long enough for 32-byte blocks and several batches of line starts, with a
    // CR LF pair straddling every block boundary.
    std::string block(31, 'x');
    // Each block is 33 bytes with the CR at offset 31 and the LF at 32; the byte added in the loop
    // makes 34, so the pair moves by two against the 32-byte blocks from one round to the next.
    block += "\r\n";
    std::string text;
    for (int i = 0; i < 500; i++)
        text += block + (i % 3 ? "\n" : "\r");
    CellBuffer fast(false, false);
    // The two brackets make the long text an insertion between existing bytes rather than the
    // first text of an empty buffer.
    Insert(fast, 0, "<>");
    Insert(fast, 1, text);
    CellBuffer unicode(false, false);
    unicode.SelectLineEndTypes(1); // byte by byte
    Insert(unicode, 0, "<>");
    Insert(unicode, 1, text);
    EXPECT_EQ(Starts(fast), Starts(unicode));
    // Each of the 500 rounds has two line ends, the CR LF and the single byte behind it, which
    // gives 1000 ends and 1001 lines.
    EXPECT_EQ(fast.LineCount(), 1001);
}

TEST(CellBuffer, LineBoundsAndEndsOfLines) {
    CellBuffer cb(false, false);
    Insert(cb, 0, "ab\r\ncd\ref\n\xE2\x80\xA8g");
    EXPECT_EQ(cb.StartOfLine(-1), 0);
    EXPECT_EQ(cb.StartOfLine(cb.LineCount()), cb.Length());
    EXPECT_EQ(cb.EndOfLine(-1), 0);
    EXPECT_EQ(cb.EndOfLine(0), 2);
    EXPECT_EQ(cb.EndOfLine(1), 6);
    EXPECT_EQ(cb.EndOfLine(2), 9);
    EXPECT_EQ(cb.EndOfLine(3), cb.Length()); // LS ends no line while Unicode line ends are off
    cb.SelectLineEndTypes(1);
    EXPECT_EQ(cb.LineCount(), 5);
    EXPECT_EQ(cb.EndOfLine(3), 10);
    EXPECT_EQ(cb.EndOfLine(4), cb.Length());
    EXPECT_EQ(cb.EndOfLine(99), cb.Length());
    // Positions outside the text are clamped to the first and last line instead of being refused.
    EXPECT_EQ(cb.LineOfPosition(-3), 0);
    EXPECT_EQ(cb.LineOfPosition(cb.Length() + 5), 4);
}

TEST(CellBuffer, SwitchingUnicodeLineEndsRecountsLines) {
    CellBuffer cb(false, false);
    cb.utf8 = true;
    Insert(cb, 0,
           "a\xC2\x85"
           "b\xC2\x85"
           "c\r\nd");
    EXPECT_EQ(cb.LineCount(), 2);
    cb.SelectLineEndTypes(1);
    // The NELs end at 3 and 6 and the CR LF at 9. With Unicode line ends off only the 9 remains,
    // as the last check shows.
    EXPECT_EQ(Starts(cb), (std::vector<Position>{0, 3, 6, 9, 10}));
    cb.SelectLineEndTypes(1); // the same value changes nothing
    EXPECT_EQ(cb.LineCount(), 4);
    cb.SelectLineEndTypes(0);
    EXPECT_EQ(Starts(cb), (std::vector<Position>{0, 9, 10}));
}

TEST(CellBuffer, RecountingCrHeavyTextAcrossTheGap) {
    // Blocks of 31 line ends keep the fast scan below its flush mark, the
    // plain loop over the front piece's tail fills the batch further, and the
    // back piece's first block of 32 CRs must still fit.
    std::string text(400, '\r');
    // Puts an x at 0, 32, 64 and 96, which leaves 31 CRs in each of the first four blocks; from
    // 128 on the text is CRs alone.
    for (size_t i = 0; i < 128; i += 32)
        text[i] = 'x';
    for (Position front : {120, 127, 128, 129, 160}) {
        SCOPED_TRACE(front);
        CellBuffer cb(false, false);
        cb.utf8 = true;
        Insert(cb, 0, text);
        // Inserting and removing one byte leaves the text as it was but parks the gap at front, so
        // the recount has to work on two pieces.
        Insert(cb, front, "x");
        Delete(cb, front, 1);
        ASSERT_EQ(cb.GapOffset(), front);
        // Asking for the same value would change nothing, so the lines are recounted once with
        // Unicode line ends and then again without them. The second recount is the one that is
        // compared.
        cb.SelectLineEndTypes(1);
        cb.SelectLineEndTypes(0);
        EXPECT_EQ(Starts(cb), Testing::ModelLineStarts(text, false));
    }
}

TEST(CellBuffer, LoadingIntoTheGapEqualsInserting) {
    // Bytes written straight into the room behind the text, in pieces that
    // split CR LF pairs, Unicode line ends and UTF-8 characters, give the
    // same text, lines and character indexes as inserting them.
    const std::string text = "ab\r\ncd\r\xE2\x80\xA8\xC3\xA9\xF0\x9F\x98\x80\n\xC2\x85x\r";
    // A piece size of 1 splits every multi-byte sequence and each CR LF; the larger sizes put the
    // cuts at other places of the same 21 bytes.
    for (size_t piece = 1; piece <= 5; piece++) {
        for (const bool undo : {false, true}) {
            SCOPED_TRACE(piece);
            CellBuffer loaded(true, false);
            CellBuffer inserted(true, false);
            for (CellBuffer *cb : {&loaded, &inserted}) {
                cb->utf8 = true;
                cb->SetCollectUndo(undo);
                cb->SelectLineEndTypes(1);
                // Indexes are switched on before any text arrives, so each piece must extend them
                // correctly even when it ends inside a character.
                cb->ActivateCharacterIndex(CharacterIndexCodePoints | CharacterIndexUtf16);
            }
            for (size_t at = 0; at < text.size(); at += piece) {
                const std::string part = text.substr(at, piece);
                const Position n = static_cast<Position>(part.size());
                // More room is asked for than will be used. Only the n bytes named in the commit
                // may become text, whatever lies in the 3 behind them.
                char *room = loaded.AppendRoom(n + 3);
                ASSERT_NE(room, nullptr);
                part.copy(room, part.size());
                bool startsStep = false;
                loaded.CommitAppended(n, startsStep);
                Insert(inserted, inserted.Length(), part);
            }
            EXPECT_EQ(Text(loaded), text);
            EXPECT_EQ(Starts(loaded), Starts(inserted));
            for (Line line = 0; line <= loaded.LineCount(); line++) {
                EXPECT_EQ(loaded.LineStartInIndex(line, CharacterIndexCodePoints),
                          inserted.LineStartInIndex(line, CharacterIndexCodePoints));
                EXPECT_EQ(loaded.LineStartInIndex(line, CharacterIndexUtf16),
                          inserted.LineStartInIndex(line, CharacterIndexUtf16));
            }
            EXPECT_EQ(loaded.HasUndoStep(), undo);
            if (undo) {
                // A single step must empty the text, so all committed pieces have to coalesce,
                // from 21 pieces of one byte down to 5 pieces of up to five.
                Undo(loaded);
                EXPECT_EQ(loaded.Length(), 0);
            }
        }
    }
}

TEST(CellBuffer, FirstEditAfterALoadWithRoomKeepsTheStorage) {
    CellBuffer cb(false, false);
    cb.SetCollectUndo(false);
    const std::string text(4000, 'x');
    // The 500 bytes beyond the text are the room that the later insertion has to fit into.
    cb.ReserveLength(static_cast<Position>(text.size()) + 500);
    char *room = cb.AppendRoom(static_cast<Position>(text.size()));
    text.copy(room, text.size());
    bool startsStep = false;
    cb.CommitAppended(static_cast<Position>(text.size()), startsStep);
    // With the gap behind the text, the front piece starts where the storage starts. If this
    // pointer is the same later, the storage was not replaced.
    const char *base = cb.TextSegments().front;
    cb.SetCollectUndo(true);
    // Typed in the middle, so the gap has to move there, but the 5 bytes fit into the reserved
    // room and no new storage is needed.
    Insert(cb, 2000, "typed");
    EXPECT_EQ(cb.TextSegments().front, base);
    EXPECT_EQ(cb.Length(), 4005);
    // Committing more than the room, or with the gap elsewhere, changes nothing.
    cb.CommitAppended(10000, startsStep);
    // The gap now stands at 2005, behind the typed word. Bytes may be committed only while the gap
    // lies at the end of the text, so even a single one is refused.
    cb.CommitAppended(1, startsStep);
    EXPECT_EQ(cb.Length(), 4005);
}

TEST(CellBuffer, AFileLoadedInPiecesAfterReservingItsLengthNeverMovesAndKeepsRoomForEdits) {
    CellBuffer cb(true, false);
    cb.SetCollectUndo(false);
    const std::string piece = std::string(999, 'x') + "\n";
    constexpr int pieces = 64;
    // Reserves 64 pieces of 1000 bytes. The later call for loading names only the first piece, and
    // must not shrink what was reserved here.
    cb.ReserveLength(static_cast<Position>(piece.size()) * pieces);
    bool startsStep = false;
    const char *base = nullptr;
    for (int i = 0; i < pieces; i++) {
        if (i == 0)
            cb.ReserveForLoading(static_cast<Position>(piece.size()));
        cb.InsertText(cb.Length(), piece.data(), static_cast<Position>(piece.size()), startsStep);
        if (i == 0)
            base = cb.TextSegments().front;
        // The last piece is left out because its arrival moves the gap to the start, and the front
        // piece is then empty. The pointer is compared again once text has been inserted at 0.
        if (i + 1 < pieces)
            EXPECT_EQ(cb.TextSegments().front, base) << "piece " << i;
    }
    EXPECT_EQ(cb.LineCount(), pieces + 1);
    // Once the whole file arrived, the gap stands at the start, where the
    // caret of an opened file stands, so that the first key there moves nothing.
    EXPECT_EQ(cb.GapOffset(), 0);
    EXPECT_EQ(Text(cb), [&] {
        std::string whole;
        for (int i = 0; i < pieces; i++)
            whole += piece;
        return whole;
    }());
    // The room for editing is the whole file's, not the first piece's.
    cb.SetCollectUndo(true);
    // Five times the size of one piece, so it fits without new storage only if the room for
    // editing was measured by the whole file.
    Insert(cb, 0, std::string(5000, 'y'));
    EXPECT_EQ(cb.TextSegments().front, base);
}

// A file of the longest text a document holds is reserved for, with no room
// left for the gap editing would take; one byte more is refused with nothing
// changed. The storage is taken, never written: no page of it is touched.
TEST(CellBuffer, AFileOfTheLongestTextADocumentHoldsIsReservedFor) {
    CellBuffer cb(false, false);
    cb.SetCollectUndo(false);
    EXPECT_THROW(cb.ReserveForLoading(MaxTextLength + 1), std::length_error);
    EXPECT_EQ(cb.Length(), 0);
    // The same buffer is used after the refusal, which shows that the failed call left it able to
    // reserve.
    ASSERT_NO_THROW(cb.ReserveForLoading(MaxTextLength));
    EXPECT_NE(cb.AppendRoom(MaxTextLength), nullptr) << "the room reserved is the whole file's";
    EXPECT_EQ(cb.Length(), 0);
}

// An insertion that would make the text longer than a document holds is
// refused before anything changes: no step is left in the history to undo
// an insertion that never happened.
TEST(CellBuffer, AnInsertionPastTheLongestTextLeavesTextAndHistoryAsTheyWere) {
    CellBuffer cb(false, false);
    Insert(cb, 0, "abc");
    ASSERT_TRUE(cb.HasUndoStep());
    const int actions = cb.ActionCount();
    // Three bytes are present already, so inserting MaxTextLength - 2 more would give
    // MaxTextLength + 1, one byte too many.
    const auto rest = static_cast<std::size_t>(MaxTextLength - 2);
    // The memory comes from calloc and must go back through free, hence the deleter. The bytes
    // need to exist because InsertText takes a pointer, even though the call is refused.
    const std::unique_ptr<char, decltype(&std::free)> bytes(static_cast<char *>(std::calloc(rest, 1)), &std::free);
    ASSERT_NE(bytes, nullptr);
    bool startsStep = false;
    EXPECT_THROW(cb.InsertText(1, bytes.get(), static_cast<Position>(rest), startsStep), std::length_error);
    EXPECT_EQ(Text(cb), "abc");
    EXPECT_EQ(cb.ActionCount(), actions);
    // If the refused insertion had left an action behind, this undo would meet that one first and
    // abc would remain.
    Undo(cb);
    EXPECT_EQ(Text(cb), "") << "the undo takes back the insertion that was made";
}

// Removals large beside the text that stays hand their bytes to the history
// in the storage that held them; smaller ones are copied. Either way the
// removed text, the text left, its lines, and undo and redo are exact.
TEST(CellBuffer, LargeRemovalsAreUndoneExactlyWhetherHandedOverOrCopied) {
    // The cases differ in how much is removed and where the gap lies beside the range: before it,
    // inside it or behind it. The names say which removals are small enough to be copied; the
    // checks are the same for both ways.
    struct Case {
        const char *name;
        Position length;
        Position first;
        Position count; // -1: to the end
        Position gap;   // where an edit put the gap before the removal
    };
    constexpr Position mib = Position{1} << 20;
    const Case cases[] = {
        {.name = "whole text, gap at the end", .length = 2 * mib, .first = 0, .count = -1, .gap = 2 * mib},
        {.name = "whole text, gap inside", .length = 2 * mib, .first = 0, .count = -1, .gap = mib + 7},
        {.name = "most, gap before", .length = 2 * mib + 1000, .first = 600, .count = 2 * mib, .gap = 3},
        {.name = "most, gap inside", .length = 2 * mib + 1000, .first = 600, .count = 2 * mib, .gap = mib},
        {.name = "most, gap after", .length = 2 * mib + 1000, .first = 333, .count = 2 * mib, .gap = 2 * mib + 990},
        {.name = "half: copied", .length = 2 * mib, .first = 5, .count = mib, .gap = 17},
        {.name = "under a MiB: copied", .length = mib, .first = 0, .count = mib - 1, .gap = 0},
    };
    for (const Case &c : cases) {
        // Lines of varied lengths with LF and CR LF ends, distinct bytes.
        std::string original;
        for (int line = 0; static_cast<Position>(original.size()) < c.length; line++) {
            original += std::to_string(line * 7919) + std::string(static_cast<std::size_t>(line % 37), 'a' + line % 26);
            original += line % 3 == 0 ? "\r\n" : "\n";
        }
        // Cuts the generated lines to the exact length, which may split the last line or its CR
        // LF.
        original.resize(static_cast<std::size_t>(c.length));
        CellBuffer cb(true, false);
        // The text goes in as two pieces that meet at the gap's place. The second leaves the gap
        // at the end, so only the key typed afterwards brings it back, to one byte behind c.gap.
        Insert(cb, 0, original.substr(0, static_cast<std::size_t>(c.gap)));
        Insert(cb, c.gap, original.substr(static_cast<std::size_t>(c.gap)));
        // The gap where the case wants it, by a key typed there.
        Insert(cb, c.gap, "k");
        original.insert(static_cast<std::size_t>(c.gap), "k");
        const std::vector<Position> originalStarts = Starts(cb);
        // The typed key made the text one byte longer, so removing to the end is computed from the
        // buffer and not from c.length.
        const Position count = c.count < 0 ? cb.Length() - c.first : c.count;

        bool startsStep = false;
        const char *removed = cb.DeleteText(c.first, count, startsStep);
        ASSERT_NE(removed, nullptr) << c.name;
        // Read before any further call on the buffer, because the pointer leads into storage the
        // buffer owns.
        EXPECT_EQ(std::string_view(removed, static_cast<std::size_t>(count)),
                  std::string_view(original).substr(static_cast<std::size_t>(c.first), static_cast<std::size_t>(count)))
            << c.name;
        std::string left = original;
        left.erase(static_cast<std::size_t>(c.first), static_cast<std::size_t>(count));
        EXPECT_EQ(Text(cb), left) << c.name;
        CellBuffer fresh(false, false);
        Insert(fresh, 0, left);
        EXPECT_EQ(Starts(cb), Starts(fresh)) << c.name;
        // An edit after the removal, then both undone and redone.
        Insert(cb, c.first, "new");
        // The first undo takes back the word typed after the removal, the second the removal
        // itself. Two are needed because the insertion does not coalesce with the removal.
        Undo(cb);
        Undo(cb);
        EXPECT_EQ(Text(cb), original) << c.name;
        EXPECT_EQ(Starts(cb), originalStarts) << c.name;
        Redo(cb);
        Redo(cb);
        left.insert(static_cast<std::size_t>(c.first), "new");
        EXPECT_EQ(Text(cb), left) << c.name;
        // A second round trip: the redo gave the removed bytes to the history once more, and they
        // must come back complete from there too.
        Undo(cb);
        Undo(cb);
        EXPECT_EQ(Text(cb), original) << c.name;
        EXPECT_EQ(cb.StyleByteAt(c.first), 0) << c.name;
    }
}

// A null pointer reads as a marker instead of an empty string, so a text the history cannot give
// differs from one that is really empty.
std::string ActionText(const CellBuffer &cb, int action) {
    const auto [length, text] = cb.ActionTextAt(action);
    return text ? std::string(text, static_cast<std::size_t>(length)) : "<null>";
}

// A replacement written into the room the text then takes as its storage
// gives the text, lines and styles of one copied in; the history reads the
// inserted text back from the text, also after later edits inside it, and
// undo and redo give the exact texts. A room laid out for another place, or
// with much text kept, is copied in as ever.
TEST(CellBuffer, ReplacementsFromARoomAreUndoneRedoneAndReadBackExactly) {
    struct Case {
        const char *name;
        Position length;
        Position first;
        Position count; // -1: to the end
        Position added;
        // Whether the room is laid out to become the storage. That is settled before the
        // insertion, so the case that inserts at another place has true here although its text is
        // then copied.
        bool adopted;
        Position shift = 0; // inserted that far from where the room was laid out for
        bool collecting = true;
    };
    constexpr Position mib = Position{1} << 20;
    const Case cases[] = {
        {.name = "whole text", .length = 2 * mib, .first = 0, .count = -1, .added = mib + 5, .adopted = true},
        {.name = "kept on both sides",
         .length = 2 * mib + 900,
         .first = 600,
         .count = 2 * mib,
         .added = 3 * mib,
         .adopted = true},
        {.name = "nothing inserted", .length = 2 * mib, .first = 0, .count = -1, .added = 0, .adopted = true},
        {.name = "not collecting",
         .length = 2 * mib,
         .first = 10,
         .count = -1,
         .added = mib,
         .adopted = true,
         .collecting = false},
        {.name = "half kept: copied", .length = 2 * mib, .first = 7, .count = mib, .added = mib, .adopted = false},
        {.name = "another place: copied",
         .length = 2 * mib + 900,
         .first = 600,
         .count = 2 * mib,
         .added = mib,
         .adopted = true,
         .shift = 5},
    };
    for (const Case &c : cases) {
        // Lines with LF, CR LF and Unicode line ends; the replacement ends in
        // a CR that pairs with an LF kept behind it.
        std::string original;
        for (int line = 0; static_cast<Position>(original.size()) < c.length; line++)
            original += std::to_string(line * 31) + std::string(static_cast<std::size_t>(line % 60), 'a') +
                        (line % 3   ? "\n"
                         : line % 2 ? "\r\n"
                                    : "\xE2\x80\xA8");
        original.resize(static_cast<std::size_t>(c.length));
        const Position count = c.count < 0 ? c.length - c.first : c.count;
        // The first byte kept behind the range becomes an LF. The replacement ends in a CR, so the
        // two must be counted as one line end across the seam.
        if (c.first + count < c.length)
            original.replace(static_cast<std::size_t>(c.first + count), 1, "\n");
        std::string added;
        for (int line = 0; static_cast<Position>(added.size()) < c.added; line++)
            added += "x" + std::to_string(line) + std::string(static_cast<std::size_t>(line % 50), 'b') +
                     (line % 2 ? "\r\n" : "\xC2\x85");
        added.resize(static_cast<std::size_t>(c.added));
        if (c.added > 2)
            added.replace(added.size() - 1, 1, "\r");
        CellBuffer cb(true, false);
        cb.utf8 = true;
        cb.SelectLineEndTypes(1);
        Insert(cb, 0, original);
        // With the history empty, the removal becomes action 0 and the insertion action 1, the
        // numbers that ActionText is asked for below.
        cb.ClearUndoHistory();
        cb.SetCollectUndo(c.collecting);
        const std::vector<Position> originalStarts = Starts(cb);

        // The order is fixed: the room is laid out for the text as it stands, filled, and handed
        // in only after the range has been removed.
        ReplacementRoom room = cb.RoomForReplacing(c.first, count, c.added);
        EXPECT_EQ(room.storageSlots != 0, c.adopted) << c.name;
        std::memcpy(room.text, added.data(), added.size());
        Delete(cb, c.first, count);
        bool startsStep = false;
        // The place differs from the one the room was laid out for only when shift is set: 600 + 5
        // = 605, which still lies within the 900 bytes kept.
        const Position at = std::min(c.first + c.shift, cb.Length());
        const char *stored = cb.InsertFromRoom(at, room, c.added, startsStep);
        std::string expected = original;
        expected.erase(static_cast<std::size_t>(c.first), static_cast<std::size_t>(count));
        expected.insert(static_cast<std::size_t>(at), added);
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts of several MiB on
        // a mismatch.
        EXPECT_TRUE(Text(cb) == expected) << c.name;
        if (c.added > 0)
            EXPECT_TRUE(std::string_view(stored, added.size()) == added) << c.name;
        CellBuffer fresh(false, false);
        fresh.SelectLineEndTypes(1);
        Insert(fresh, 0, expected);
        EXPECT_EQ(Starts(cb), Starts(fresh)) << c.name;
        EXPECT_EQ(cb.StyleByteAt(at), 0) << c.name;
        // Without collecting there is nothing to undo or to read back, so the case ends once text,
        // lines and styles are right.
        if (!c.collecting) {
            EXPECT_FALSE(cb.HasUndoStep()) << c.name;
            continue;
        }
        // Edits inside the new text and across its start.
        Insert(cb, std::min(at + 3, cb.Length()), "\r\n\xE2\x82\xAC");
        // Starting two bytes before the new text, this takes two kept bytes and two new ones.
        // Where the replacement starts at 0 the four bytes come from the front of the text.
        Delete(cb, at > 2 ? at - 2 : 0, 4);
        const std::string edited = Text(cb);
        // With nothing inserted there is no inserted text to look up, and -1 switches those checks
        // off.
        const int inserted = c.added > 0 ? 1 : -1;
        if (inserted > 0)
            EXPECT_TRUE(ActionText(cb, inserted) == added) << c.name;
        EXPECT_TRUE(ActionText(cb, 0) ==
                    original.substr(static_cast<std::size_t>(c.first), static_cast<std::size_t>(count)))
            << c.name;
        // The second round undoes what the redo rebuilt, so storage that changed hands in the
        // first round is used again.
        for (int round = 0; round < 2; round++) {
            while (cb.HasUndoStep())
                Undo(cb);
            EXPECT_TRUE(Text(cb) == original) << c.name;
            EXPECT_EQ(Starts(cb), originalStarts) << c.name;
            // At this point the insertion is undone and its bytes are no longer in the text, yet
            // the history must still be able to give them.
            if (inserted > 0)
                EXPECT_TRUE(ActionText(cb, inserted) == added) << c.name;
            while (cb.HasRedoStep())
                Redo(cb);
            EXPECT_TRUE(Text(cb) == edited) << c.name;
        }
    }
}

// Changes the history does not record would move the text it reads back:
// it keeps a copy first.
TEST(CellBuffer, ReadBackTextsAreKeptBeforeUnrecordedChanges) {
    constexpr Position mib = Position{1} << 20;
    const std::string original(static_cast<std::size_t>(2 * mib), 'o');
    const std::string added = std::string(static_cast<std::size_t>(mib), 'a') + "end";
    CellBuffer cb(false, false);
    Insert(cb, 0, original);
    cb.ClearUndoHistory();
    ReplacementRoom room = cb.RoomForReplacing(0, cb.Length(), static_cast<Position>(added.size()));
    // The test needs a room that becomes the storage; with a copied one the history would not
    // depend on the text and the checks below would prove little.
    ASSERT_NE(room.storageSlots, 0);
    std::memcpy(room.text, added.data(), added.size());
    Delete(cb, 0, cb.Length());
    bool startsStep = false;
    cb.InsertFromRoom(0, room, static_cast<Position>(added.size()), startsStep);
    cb.SetCollectUndo(false);
    // Both edits fall inside the replacement's mib + 3 bytes, one near its start and one near its
    // end. No action records them, so the history could not work out the inserted text from the
    // changed one.
    Insert(cb, 5, "zz");
    Delete(cb, mib, 3);
    EXPECT_TRUE(ActionText(cb, 1) == added);
}

// Room for more than the storage could hold beside the kept bytes is refused
// before anything is allocated, up to the largest number a caller can ask,
// whether the room would be handed over or copied; the text stays.
TEST(CellBuffer, RoomBeyondWhatTheStorageHoldsIsRefused) {
    constexpr Position mib = Position{1} << 20;
    // The most bytes of text one storage can hold. Each limit case keeps 100 or 290 bytes and asks
    // for one more than fits beside them, as in mostBytes - 290 + 1 + 290 = mostBytes + 1.
    constexpr Position mostBytes = GapVector<char>::maxStorageSlots - GapVector<char>::spareSlots;
    constexpr Position largest = std::numeric_limits<Position>::max();
    struct Case {
        const char *name;
        Position length;
        Position count;
        Position capacity;
    };
    const Case cases[] = {
        {"largest, handed over", 2 * mib, 2 * mib - 100, largest},
        {"largest less the kept bytes, handed over", 2 * mib, 2 * mib - 100, largest - 100},
        {"one past the storage, handed over", 2 * mib, 2 * mib - 100, mostBytes - 100 + 1},
        {"largest, copied", 300, 10, largest},
        {"one past the storage, copied", 300, 10, mostBytes - 290 + 1},
    };
    for (const Case &c : cases) {
        const std::string original(static_cast<std::size_t>(c.length), 'o');
        CellBuffer cb(false, false);
        Insert(cb, 0, original);
        // The range starts at 50, so bytes are kept on both sides of it. The error is bad_alloc
        // here, not the length_error of an insertion that makes the text too long.
        EXPECT_THROW(cb.RoomForReplacing(50, c.count, c.capacity), std::bad_alloc) << c.name;
        EXPECT_TRUE(Text(cb) == original) << c.name;
    }
}

TEST(CellBuffer, RecountAcrossTheGapJoinsCrLf) {
    // The gap sits between the CR and the LF when the lines are recounted.
    CellBuffer cb(false, false);
    Insert(cb, 0, "a\rb\nc");
    Delete(cb, 2, 1);
    // Removing the b leaves the gap where it stood, with the CR before it and the LF behind.
    EXPECT_EQ(cb.GapOffset(), 2);
    cb.SelectLineEndTypes(1);
    // A recount that looked at each piece alone would count the CR and the LF as two ends and give
    // an extra line start at 2.
    EXPECT_EQ(Starts(cb), (std::vector<Position>{0, 3, 4}));
    Insert(cb, 0, "\xE2\x80"); // complete nothing, just move the gap
    Delete(cb, 0, 2);
    Insert(cb, 2, "x"); // gap after "a\rx"
    Delete(cb, 2, 1);
    // This recount goes back to the scan without Unicode line ends, which has to join the pair
    // across the gap in its own way.
    cb.SelectLineEndTypes(0);
    EXPECT_EQ(Starts(cb), (std::vector<Position>{0, 3, 4}));
}

TEST(CellBuffer, HasLineEndBytesAndMultiByteLineEnds) {
    CellBuffer cb(false, false);
    EXPECT_FALSE(cb.HasLineEndBytes("abc", 3));
    // The length decides what is looked at, not the bytes behind the pointer.
    EXPECT_FALSE(cb.HasLineEndBytes("\n", 0));
    EXPECT_TRUE(cb.HasLineEndBytes("ab\r", 3));
    EXPECT_FALSE(cb.HasLineEndBytes("\xC2\x85", 2));
    cb.SelectLineEndTypes(1);
    EXPECT_TRUE(cb.HasLineEndBytes("\xC2\x85", 2));
    EXPECT_TRUE(cb.HasLineEndBytes("x\xE2\x80\xA9", 4));
    EXPECT_FALSE(cb.HasLineEndBytes("\x80\xA9", 2)); // nothing before the string counts
    Insert(cb, 0, "\xE2\x80\xA8\xC2\x85");
    // True for positions inside a multi-byte line end: 1 and 2 in the LS, 4 in the NEL. Its first
    // byte, at 0 or 3, and the end of the text at 5 give false.
    const bool expected[] = {false, true, true, false, true, false};
    for (Position p = 0; p <= 5; p++)
        EXPECT_EQ(cb.AtMultiByteLineEnd(p), expected[p]) << p;
}

TEST(CellBuffer, ReadingOutsideTheTextGivesDefaults) {
    CellBuffer cb(true, false);
    Insert(cb, 0, "abc");
    EXPECT_EQ(cb.ByteAt(-1), 0);
    EXPECT_EQ(cb.ByteAt(3), 0);
    EXPECT_EQ(cb.StyleByteAt(7), 0);
    char buffer[4] = {'q', 'q', 'q', 'q'};
    // The range 2 to 4 runs past the three bytes of text. The copy is refused as a whole, so even
    // the c that exists is not written.
    cb.CopyText(buffer, 2, 2);
    EXPECT_EQ(buffer[0], 'q');
    cb.CopyText(buffer, 1, 2);
    EXPECT_EQ(std::string(buffer, 2), "bc");
    EXPECT_TRUE(cb.IsUtf8Boundary(3));
    EXPECT_EQ(std::string(cb.ContiguousText()), "abc");
    EXPECT_EQ(std::string(cb.ContiguousRange(1, 2), 2), "bc");
    // Zero means that text and styles both match. The next lines change one text byte, then one
    // style byte, then use a range running past the end, which counts as different.
    EXPECT_EQ(cb.RangeDiffers("abc", "\0\0\0", 0, 3), 0);
    EXPECT_NE(cb.RangeDiffers("abd", "\0\0\0", 0, 3), 0);
    EXPECT_NE(cb.RangeDiffers("abc", "\0\1\0", 0, 3), 0);
    EXPECT_NE(cb.RangeDiffers("abc", "\0\0\0", 2, 3), 0);
}

TEST(CellBuffer, StylesKeptWrittenAndFilled) {
    CellBuffer cb(false, false);
    Insert(cb, 0, "hello");
    // Filled with 9 so that it shows whether CopyStyles writes zeros when no styles are kept, or
    // leaves the array alone.
    char styles[5] = {9, 9, 9, 9, 9};
    cb.CopyStyles(styles, 0, 5);
    EXPECT_EQ(std::string(styles, 5), std::string(5, '\0'));
    EXPECT_EQ(cb.FillStyles(0, 5, 1).end, 0);
    // The result tells whether anything changed: true when styles are switched on, false when they
    // were on already.
    EXPECT_TRUE(cb.KeepStyles(true));
    EXPECT_FALSE(cb.KeepStyles(true));
    EXPECT_EQ(cb.StyleSegments().length, 5);
    const char same[5] = {0, 0, 0, 0, 0};
    ChangedSpan span = cb.WriteStyles(0, 5, same);
    EXPECT_EQ(span.first, 0);
    EXPECT_EQ(span.end, 0);
    const char third[5] = {0, 0, 7, 0, 0};
    span = cb.WriteStyles(0, 5, third);
    // Only the third byte differs from what is stored, so the span is 2 to 3 although five bytes
    // were passed.
    EXPECT_EQ(span.first, 2);
    EXPECT_EQ(span.end, 3);
    span = cb.FillStyles(3, 10, 4); // the part past the end is ignored
    EXPECT_EQ(span.first, 3);
    EXPECT_EQ(span.end, 5);
    Insert(cb, 1, "xy");
    EXPECT_EQ(cb.StyleByteAt(1), 0);
    // The styles were 0 0 7 4 4. The two inserted bytes get style 0 and push the 7 from index 2 to
    // 4; removing three bytes from the front then brings it to 1.
    EXPECT_EQ(cb.StyleByteAt(4), 7);
    Delete(cb, 0, 3);
    EXPECT_EQ(cb.StyleByteAt(1), 7);
    EXPECT_TRUE(cb.KeepStyles(false));
    EXPECT_EQ(cb.StyleSegments().length, 0);
}

// Style writes compare before and behind the gap of the style bytes, report
// only the differing span, and clip a range running past the end (even one
// whose end cannot be represented).
TEST(CellBuffer, StyleWritesAroundTheGap) {
    // Exactly one of bytes and fill is used, by whether bytes is null. The expected span is the
    // range from the first to the last differing byte, and 0 to 0 if none differs.
    struct Case {
        const char *name;
        Position position;
        Position count;
        const char *bytes; // null: fill with `fill`
        char fill;
        Position first;
        Position end;
        const char *after; // style digits afterwards
    };
    // Added to a position above 0 this overflows, so the count must be compared with the room left
    // before any end is computed.
    constexpr Position huge = std::numeric_limits<Position>::max();
    const Case cases[] = {
        {"equal bytes on both sides of the gap", 0, 6, "012345", 0, 0, 0, "012345"},
        {"differences on both sides; equal ones between rewritten", 1, 4, "9239", 0, 1, 5, "092395"},
        {"difference behind the gap only", 3, 3, "355", 0, 4, 5, "012355"},
        {"difference before the gap only", 0, 3, "712", 0, 0, 1, "712345"},
        {"fill past the end is clipped", 4, 10, nullptr, '4', 5, 6, "012344"},
        {"fill whose end overflows is clipped", 2, huge, nullptr, '7', 2, 6, "017777"},
        {"range at the end changes nothing", 6, 3, nullptr, '1', 0, 0, "012345"},
        {"range past the end changes nothing", 7, 1, nullptr, '1', 0, 0, "012345"},
    };
    for (const Case &c : cases) {
        CellBuffer cb(true, false);
        Insert(cb, 0, "abcdf");
        Insert(cb, 4, "e"); // the style gap now lies after position 4
        // Each style is the digit of its own position, which makes the results readable. Writing
        // 9239 at 1 over 1234 changes 1 and 4 and leaves 2 and 3 equal, so the span is 1 to 5.
        const char digits[] = "012345";
        cb.WriteStyles(0, 6, digits);
        const ChangedSpan span =
            c.bytes ? cb.WriteStyles(c.position, c.count, c.bytes) : cb.FillStyles(c.position, c.count, c.fill);
        EXPECT_EQ(span.first, c.first) << c.name;
        EXPECT_EQ(span.end, c.end) << c.name;
        std::string after(6, '\0');
        cb.CopyStyles(after.data(), 0, 6);
        EXPECT_EQ(after, c.after) << c.name;
    }
}

TEST(CellBuffer, CharacterIndexesFollowEdits) {
    CellBuffer cb(false, false);
    cb.utf8 = true;
    Insert(cb, 0, "ab\nc\xC3\xA9\n\xF0\x9F\x98\x80z");
    cb.ActivateCharacterIndex(CharacterIndexCodePoints | CharacterIndexUtf16);
    EXPECT_EQ(cb.LineStartInIndex(2, CharacterIndexCodePoints), 6);
    EXPECT_EQ(cb.LineStartInIndex(3, CharacterIndexUtf16), 9);
    Insert(cb, 1, "\xF0\x9F\x98\x80"); // a wide character inside line 0
    EXPECT_EQ(cb.LineStartInIndex(1, CharacterIndexCodePoints), 4);
    EXPECT_EQ(cb.LineStartInIndex(1, CharacterIndexUtf16), 5);
    // Between the 3rd and 4th byte of that character: not a simple insertion.
    Insert(cb, 4, "x");
    // The character falls apart, and each of its four bytes counts as one. With a, x, b and the
    // line end that makes 8.
    EXPECT_EQ(cb.LineStartInIndex(1, CharacterIndexCodePoints), 8);
    Delete(cb, 4, 1);
    EXPECT_EQ(cb.LineStartInIndex(1, CharacterIndexCodePoints), 4);
    EXPECT_EQ(cb.LineOfIndexPosition(5, CharacterIndexUtf16), 1);
    Delete(cb, 0, cb.Length());
    // An empty text still has one line, and the start behind it has to fall back to 0 when
    // everything is removed.
    EXPECT_EQ(cb.LineStartInIndex(1, CharacterIndexCodePoints), 0);
    EXPECT_EQ(cb.HasCharacterIndex(), true);
    cb.DeactivateCharacterIndex(CharacterIndexCodePoints | CharacterIndexUtf16);
    EXPECT_FALSE(cb.HasCharacterIndex());
    // Only UTF-8 text has character indexes.
    CellBuffer ansi(false, false);
    ansi.ActivateCharacterIndex(CharacterIndexUtf16);
    EXPECT_FALSE(ansi.HasCharacterIndex());
}

TEST(CellBuffer, SplittingCrLfRecountsBothLines) {
    CellBuffer cb(false, false);
    cb.utf8 = true;
    Insert(cb, 0, "\xC3\xA9\r\n\xC3\xA9");
    cb.ActivateCharacterIndex(CharacterIndexCodePoints);
    Insert(cb, 3, "x");
    EXPECT_EQ(Starts(cb), (std::vector<Position>{0, 3, 5, 7}));
    EXPECT_EQ(cb.LineStartInIndex(1, CharacterIndexCodePoints), 2);
    EXPECT_EQ(cb.LineStartInIndex(2, CharacterIndexCodePoints), 4);
    EXPECT_EQ(cb.LineStartInIndex(3, CharacterIndexCodePoints), 5);
}

// Counts the calls a CellBuffer makes to linked per-line data. Both insertion calls add to one
// sum, so the test does not depend on whether lines are reported singly or as a batch.
class CountingSink : public PerLineData {
public:
    void Reset() override { resets++; }
    bool HasData() const noexcept override { return false; }
    void LineInserted(Line) override { inserted++; }
    void LinesInserted(Line, Line count) override { inserted += count; }
    void LineRemoved(Line) override { removed++; }
    int resets = 0;
    Line inserted = 0;
    int removed = 0;
};

TEST(CellBuffer, PerLineDataHearsOfLineChanges) {
    CellBuffer cb(false, false);
    CountingSink sink;
    cb.LinkPerLineData(&sink);
    Insert(cb, 0, "a\nb\nc\n");
    EXPECT_EQ(sink.inserted, 3);
    // Removes "\nb", which holds one line end, so one line goes.
    Delete(cb, 1, 2);
    EXPECT_EQ(sink.removed, 1);
    Delete(cb, 0, cb.Length());
    // Removing the whole text is reported as one reset.
    EXPECT_EQ(sink.resets, 1);
    cb.LinkPerLineData(nullptr);
    Insert(cb, 0, "\n");
    EXPECT_EQ(sink.inserted, 3);
}

TEST(CellBuffer, ReadOnlyStorageRefusesEdits) {
    CellBuffer cb(false, false);
    Insert(cb, 0, "a\nb");
    cb.SetChangeMarking(false);
    cb.readOnly = true;
    bool startsStep = false;
    const char text[] = "zz\n";
    // A refused insertion gives back the caller's own pointer and a refused removal gives null, so
    // callers can tell both from recorded edits while collecting.
    EXPECT_EQ(cb.InsertText(0, text, 3, startsStep), text);
    EXPECT_EQ(cb.DeleteText(0, 1, startsStep), nullptr);
    EXPECT_EQ(Text(cb), "a\nb");
    EXPECT_EQ(cb.LineCount(), 2);
    EXPECT_EQ(cb.ActionCount(), 1);
}

TEST(CellBuffer, InsertionReturnsTheHistoryCopyOnlyWhileCollecting) {
    CellBuffer cb(false, false);
    bool startsStep = false;
    const char text[] = "abc";
    const char *stored = cb.InsertText(0, text, 3, startsStep);
    // While collecting, the result points to the history's copy, which does not depend on the
    // caller's array. Without collecting no copy exists and the caller's pointer comes back.
    EXPECT_NE(stored, text);
    EXPECT_EQ(std::string(stored, 3), "abc");
    EXPECT_TRUE(startsStep);
    const char *removed = cb.DeleteText(1, 1, startsStep);
    EXPECT_EQ(std::string(removed, 1), "b");
    EXPECT_TRUE(cb.SetCollectUndo(false) == false);
    EXPECT_EQ(cb.InsertText(0, text, 3, startsStep), text);
    EXPECT_EQ(cb.DeleteText(0, 1, startsStep), nullptr);
    // The insertion and removal made while collecting are the two actions; the two edits after it
    // was switched off added none.
    EXPECT_EQ(cb.ActionCount(), 2);
}

TEST(CellBuffer, UndoRedoAcrossSavePointAndCoalescing) {
    CellBuffer cb(false, false);
    Insert(cb, 0, "a");
    Insert(cb, 1, "b");
    Insert(cb, 2, "c"); // typing coalesces into one step
    EXPECT_EQ(cb.StartUndoSteps(), 3);
    cb.MarkSavePoint();
    EXPECT_TRUE(cb.AtSavePoint());
    Insert(cb, 3, "\n");
    Delete(cb, 0, 1);
    EXPECT_FALSE(cb.AtSavePoint());
    // Two undos take back the removal and the newline and stop at the save point; the third takes
    // back a, b and c at once.
    Undo(cb);
    Undo(cb);
    EXPECT_TRUE(cb.AtSavePoint());
    EXPECT_EQ(Text(cb), "abc");
    Undo(cb);
    EXPECT_EQ(Text(cb), "");
    EXPECT_FALSE(cb.HasUndoStep());
    Redo(cb);
    EXPECT_TRUE(cb.AtSavePoint());
    Redo(cb);
    Redo(cb);
    EXPECT_EQ(Text(cb), "bc\n");
    EXPECT_FALSE(cb.HasRedoStep());
    // Editing after undoing past the save point detaches from it.
    Undo(cb);
    Undo(cb);
    Undo(cb);
    // The undos went behind the save point, and this edit drops the actions that led to it. The
    // saved text can no longer be reached by redo, so the save point becomes -1 and the detach
    // point marks action 0, where the new branch starts.
    Insert(cb, 0, "z");
    EXPECT_EQ(cb.SavePointAction(), -1);
    EXPECT_EQ(cb.DetachAction(), 0);
    EXPECT_FALSE(cb.HasRedoStep());
    cb.MarkSavePoint();
    // Saving again gives a save point that can be reached, which ends the detached state.
    EXPECT_EQ(cb.DetachAction(), -1);
}

TEST(CellBuffer, GroupsAndContainerActions) {
    CellBuffer cb(false, false);
    cb.BeginUndoGroup(false);
    Insert(cb, 0, "x");
    Delete(cb, 0, 1);
    cb.AddContainerUndoAction(42, true);
    Insert(cb, 0, "yy");
    EXPECT_EQ(cb.UndoGroupDepth(), 1);
    cb.EndUndoGroup();
    // The group joins two insertions, a removal and a container action, which would not all
    // coalesce by themselves.
    EXPECT_EQ(cb.StartUndoSteps(), 4);
    // Only the low byte tells the kind of action, and 2 is a container action. Its token is kept
    // where other actions keep their position.
    EXPECT_EQ(cb.ActionTypeAt(2) & 0xFF, 2);
    EXPECT_EQ(cb.ActionPositionAt(2), 42);
    Undo(cb);
    EXPECT_EQ(Text(cb), "");
    EXPECT_EQ(cb.CurrentAction(), 0);
    cb.BeginUndoGroup(false);
    cb.SetCollectUndo(true); // resets the group depth
    EXPECT_EQ(cb.UndoGroupDepth(), 0);
}

TEST(CellBuffer, TentativeActionsCanBeRevertedAndCommitted) {
    CellBuffer cb(false, false);
    Insert(cb, 0, "ab");
    cb.OpenTentative();
    EXPECT_TRUE(cb.HasTentative());
    Insert(cb, 2, "c");
    Insert(cb, 3, "d");
    // Counts only the actions made since the tentative point was opened; the ab before it is left
    // out.
    EXPECT_EQ(cb.TentativeActionCount(), 2);
    // The first tentative action starts a new step.
    EXPECT_EQ(cb.StartUndoSteps(), 2);
    // Takes back the tentative part and no more. The commit that follows also drops the undone
    // actions, so that they cannot be redone.
    while (cb.TentativeActionCount() > 0)
        cb.UndoStep();
    cb.CommitTentative();
    EXPECT_EQ(Text(cb), "ab");
    EXPECT_FALSE(cb.HasRedoStep());
    // The answer -1 means that no tentative point is open, which differs from 0, an open one with
    // no actions yet.
    EXPECT_EQ(cb.TentativeActionCount(), -1);
}

TEST(CellBuffer, ChangeMarkingOnlyWhileNothingCanBeUndone) {
    CellBuffer cb(false, false);
    Insert(cb, 0, "abc");
    cb.SetChangeMarking(true);
    // The insertion before it can still be undone, so marking is not switched on. The queries then
    // give answers for an unmarked text: edition 0, one run to the end at 3, and a next deletion
    // mark at 4, one past the length.
    EXPECT_FALSE(cb.HasChangeMarks());
    EXPECT_EQ(cb.ChangeEditionAt(1), 0);
    EXPECT_EQ(cb.EditionRunEnd(1), 3);
    EXPECT_EQ(cb.DeletionMarksAt(1), 0);
    EXPECT_EQ(cb.NextDeletionMark(1), 4);
    cb.ClearUndoHistory();
    cb.SetChangeMarking(true);
    ASSERT_TRUE(cb.HasChangeMarks());
    Insert(cb, 1, "xy");
    EXPECT_EQ(cb.ChangeEditionAt(0), 0);
    // The two inserted bytes at 1 and 2 are edition 3, changed and not saved. Their run ends at 3,
    // where unchanged text begins.
    EXPECT_EQ(cb.ChangeEditionAt(1), 3);
    EXPECT_EQ(cb.EditionRunEnd(1), 3);
    Delete(cb, 4, 1);
    // The deleted c was the last byte, so its mark stands at the end of the text, a position that
    // holds no byte.
    EXPECT_EQ(cb.DeletionMarksAt(4), 0x4);
    cb.MarkSavePoint();
    EXPECT_EQ(cb.ChangeEditionAt(1), 2);
    EXPECT_EQ(cb.DeletionMarksAt(4), 0x2);
    // Undoing back over the save point marks what it brings back as reverted.
    Undo(cb);
    EXPECT_EQ(Text(cb), "axybc");
    EXPECT_EQ(cb.DeletionMarksAt(4), 0);
    EXPECT_EQ(cb.ChangeEditionAt(4), 1);
    Undo(cb);
    EXPECT_EQ(Text(cb), "abc");
    EXPECT_EQ(cb.ChangeEditionAt(1), 0);
    EXPECT_EQ(cb.ChangeEditionAt(2), 1);
    // Taking back a saved insertion leaves a deletion mark of its own kind, 0x1, where xy stood.
    // The c brought back before keeps edition 1, now at index 2.
    EXPECT_EQ(cb.DeletionMarksAt(1), 0x1);
    Redo(cb);
    EXPECT_EQ(cb.ChangeEditionAt(1), 2);
    Redo(cb);
    EXPECT_TRUE(cb.AtSavePoint());
    EXPECT_EQ(cb.ChangeEditionAt(1), 2);
    EXPECT_EQ(cb.DeletionMarksAt(4), 0x2);
    cb.SetChangeMarking(false);
    EXPECT_FALSE(cb.HasChangeMarks());
}

TEST(CellBuffer, ImpossibleUndoStepRaisesAndLeavesTextAlone) {
    CellBuffer cb(false, false);
    // Builds an action by hand: an insertion at 0 whose text is supplied by the next call.
    // RedoStep then carries it out, so that history and text agree to begin with.
    cb.AppendActionOfType(0, 0);
    cb.ReplaceLastActionText(5, "hello");
    cb.RedoStep();
    EXPECT_EQ(Text(cb), "hello");
    // Text changed behind the history's back: 2 bytes cannot lose 5.
    cb.SetCollectUndo(false);
    Delete(cb, 0, 3);
    cb.SetCollectUndo(true);
    try {
        // The step would have to remove the five bytes of hello from the two that are left.
        cb.UndoStep();
        FAIL() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "CellBuffer::PerformUndoStep: deletion must be less than document length.");
    }
    EXPECT_EQ(Text(cb), "lo");
    // The failed step must not count as undone; otherwise action number and text would disagree
    // for good.
    EXPECT_EQ(cb.CurrentAction(), 1);
    EXPECT_EQ(cb.LineCount(), 1);
}

TEST(CellBuffer, SetCurrentActionRebuildsChangeMarks) {
    CellBuffer cb(false, false);
    cb.SetChangeMarking(true);
    Insert(cb, 0, "abc");
    Delete(cb, 1, 1);
    // Restore the same history into a fresh storage holding the final text.
    CellBuffer restored(false, false);
    // Undo is off while the final text goes in, because the actions are added by hand and this
    // insertion must not be among them.
    restored.SetCollectUndo(false);
    Insert(restored, 0, "ac");
    restored.SetCollectUndo(true);
    // Switched on while the history is still empty, as marking is refused once something can be
    // undone.
    restored.SetChangeMarking(true);
    for (int i = 0; i < cb.ActionCount(); i++) {
        restored.AppendActionOfType(cb.ActionTypeAt(i), cb.ActionPositionAt(i));
        const auto [length, bytes] = cb.ActionTextAt(i);
        // Actions without text, such as container actions, have nothing to attach.
        if (length)
            restored.ReplaceLastActionText(length, bytes);
    }
    restored.SetSavePointAction(0);
    // Comes last, as it takes the actions and the save point set before and derives the change
    // marks from them.
    restored.SetCurrentAction(cb.CurrentAction());
    ASSERT_TRUE(restored.HasChangeMarks());
    for (Position p = 0; p < 2; p++)
        EXPECT_EQ(restored.ChangeEditionAt(p), cb.ChangeEditionAt(p)) << p;
    EXPECT_EQ(restored.DeletionMarksAt(1), cb.DeletionMarksAt(1));
    restored.UndoStep();
    EXPECT_EQ(Text(restored), "abc");
}

// Each case loads a history that cannot belong to the text, once through its save and detach
// points and once through a position. SetCurrentAction must raise, empty the history and leave the
// text as it was.
TEST(CellBuffer, InvalidRestoredHistoryIsRejected) {
    struct Case {
        const char *name;
        int save;
        int detach;
        Position removalPosition;
    };
    const Case cases[] = {
        {"save and detach points both set", 0, 0, 0},
        {"removal reaches past the text", -1, -1, 4},
    };
    for (const Case &c : cases) {
        CellBuffer cb(false, false);
        cb.SetCollectUndo(false);
        Insert(cb, 0, "abc");
        cb.SetCollectUndo(true);
        cb.SetChangeMarking(true);
        // A removal of 3 bytes; text before it was 6 bytes long.
        cb.AppendActionOfType(1, c.removalPosition);
        cb.ReplaceLastActionText(3, "xyz");
        cb.SetSavePointAction(c.save);
        cb.SetDetachAction(c.detach);
        try {
            cb.SetCurrentAction(1);
            FAIL() << c.name << ": no error";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), "UndoHistory::SetCurrent: invalid undo history.") << c.name;
        }
        // Marks made from a rejected history are never kept.
        if (c.save >= 0) {
            EXPECT_FALSE(cb.HasChangeMarks()) << c.name;
        }
        // The rejected action is dropped and not kept undone, so nothing of the bad history can be
        // redone later.
        EXPECT_EQ(cb.ActionCount(), 0) << c.name;
        EXPECT_EQ(cb.ChangeEditionAt(1), 0) << c.name;
        EXPECT_EQ(Text(cb), "abc") << c.name;
    }
}

TEST(CellBuffer, InsertingBytesOfTheTextItself) {
    // The source lies inside the text and the insertion must grow the buffer.
    CellBuffer cb(false, false);
    Insert(cb, 0, "ab\ncd");
    // Reserves no more than the text already has, so that the first insertions outgrow the storage
    // while the source still points into it.
    cb.ReserveLength(5);
    for (int i = 0; i < 6; i++) {
        const std::string before = Text(cb);
        const char *self = cb.ContiguousText();
        bool startsStep = false;
        // The source covers bytes on both sides of the insertion point. They have to be read as
        // they were before the text was moved or its storage replaced.
        cb.InsertText(1, self, cb.Length(), startsStep);
        EXPECT_EQ(Text(cb), before.substr(0, 1) + before + before.substr(1));
    }
    // Each round doubles the text and its single line end: six rounds give 64 ends and 65 lines.
    // Undoing the last one leaves 32 ends and 33 lines.
    EXPECT_EQ(cb.LineCount(), 65);
    cb.UndoStep();
    EXPECT_EQ(cb.LineCount(), 33);
}

TEST(CellBuffer, ReservingDoesNotChangeContents) {
    CellBuffer cb(true, true);
    EXPECT_TRUE(cb.IsLargeDocument());
    Insert(cb, 0, "a\nb");
    cb.ReserveLength(1000);
    cb.ReserveLines(500);
    EXPECT_EQ(Text(cb), "a\nb");
    // Reserving room for 500 lines must not add any; the starts still end at the length, 3.
    EXPECT_EQ(Starts(cb), (std::vector<Position>{0, 2, 3}));
    const SplitTextView view = cb.TextSegments();
    EXPECT_EQ(view.ByteAtOrDefault(2, '?'), 'b');
    // The view covers the three bytes of text and no reserved room, so position 3 gives the
    // default.
    EXPECT_EQ(view.ByteAtOrDefault(3, '?'), '?');
}

} // namespace
} // namespace Tessera::Internal
