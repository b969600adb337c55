/*
 * Checks how change marks follow a text through insertions, deletions, undo, redo and saves. Fixed
 * sequences come first and compare whole states as strings, one character per position. Random
 * operations then go to ChangeMarks and to a plain model alike, and the two are compared after
 * each step, down to the groups and marks saved for undo. The last part lets an undo history
 * compute the flags, which works only if the history is asked before a step is finished.
 * Throughout, undoing a deletion pops the group saved last, so edits come back exactly only when
 * they are undone in reverse order.
 */
#include "document/history/ChangeMarks.h"
#include "document/history/UndoHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/LiveHeapBytes.h"

namespace {

using namespace Tessera::Internal;

using Entries = std::vector<DeletionEntry>;

// The edition of every position as digits.
std::string Editions(const ChangeMarks &marks) {
    // One digit per position holds because editions run from 0 to 4; a value above 9 would give a
    // character that is no digit.
    std::string result;
    for (Position p = 0; p < marks.Length(); p++)
        result += static_cast<char>('0' + marks.ChangeEditionAt(p));
    return result;
}

// The deletion bits of every position 0..length as hex digits, '.' for none.
std::string Deletions(const ChangeMarks &marks) {
    std::string result;
    // The loop includes the length itself, since a deletion at the end of the text is kept there.
    // A text of 10 positions gives 11 characters, one more than Editions gives.
    for (Position p = 0; p <= marks.Length(); p++) {
        const std::int32_t bits = marks.DeletionMarksAt(p);
        // A deletion of edition e sets bit 1 << (e - 1), so edition 2 reads '2', edition 3 reads
        // '4' and both together read '6'. A mark in the reversion layer reads '1' when alone and
        // adds 8 beside the others, so 4 + 8 reads 'C'.
        result += bits ? "0123456789ABCDEF"[bits & 0xF] : '.';
    }
    return result;
}

// Appends one operation to a failure trail, as in "I3,2 ".
void Note(std::string &trail, char op, Position at, Position n, const char *suffix) {
    // The suffix closes the entry, either a plain space or "s " for an edit recorded as saved, so
    // that entries stay apart in one long line.
    trail += op;
    trail += std::to_string(at);
    trail += ',';
    trail += std::to_string(n);
    trail += suffix;
}

// Entries come out bottom first, so the last one is the top of the stack, where a new deletion is
// added. As a vector the stack compares with a braced list.
Entries StackOf(const MarkLayer &layer, Position position) {
    return layer.EntriesAt(position).ToVector();
}

// ---------------------------------------------------------------------------
// Recording in the current layer

TEST(ChangeMarks, NewMarksShowNoChange) {
    ChangeMarks marks(10);
    EXPECT_EQ(marks.Length(), 10);
    EXPECT_EQ(Editions(marks), "0000000000");
    EXPECT_EQ(Deletions(marks), "...........");
    // With no mark ahead the answer is the text length, and from the length it is one more. A loop
    // stepping from mark to mark therefore also visits the end of the text and then leaves it.
    EXPECT_EQ(marks.NextDeletionMark(0), 10);
    EXPECT_EQ(marks.NextDeletionMark(10), 11);
    EXPECT_EQ(marks.EditionRunEnd(0), 10);
    EXPECT_FALSE(marks.HasReversionHistory());

    ChangeMarks empty(0);
    EXPECT_EQ(empty.Length(), 0);
    // An empty text still has position 0, which can hold deletions, so the search from there ends
    // at 1.
    EXPECT_EQ(empty.NextDeletionMark(0), 1);
}

// The saved flag chooses between 2 and 3 only while undo is collected. Otherwise the inserted text
// counts as unchanged and gets 0 with either flag.
TEST(ChangeMarks, InsertionsTakeTheirEdition) {
    struct Case {
        bool collectingUndo;
        bool asSaved;
        const char *editions;
    };
    const Case cases[] = {
        {true, false, "0033300000000"},
        {true, true, "0022200000000"},
        {false, false, "0000000000000"},
        {false, true, "0000000000000"},
    };
    for (const Case &c : cases) {
        ChangeMarks marks(10);
        marks.RecordInsertion(2, 3, c.collectingUndo, c.asSaved);
        EXPECT_EQ(Editions(marks), c.editions) << c.collectingUndo << c.asSaved;
        EXPECT_EQ(marks.Length(), 13);
    }
    // The runs are [0, 2), [2, 5) and [5, 13). The end is exclusive and is the same from each
    // position of a run, so both 2 and 4 give 5.
    ChangeMarks marks(10);
    marks.RecordInsertion(2, 3, true, false);
    EXPECT_EQ(marks.EditionRunEnd(0), 2);
    EXPECT_EQ(marks.EditionRunEnd(2), 5);
    EXPECT_EQ(marks.EditionRunEnd(4), 5);
    EXPECT_EQ(marks.EditionRunEnd(5), 13);
}

TEST(ChangeMarks, InsertionNextToChangedTextJoinsTheRunBefore) {
    // At the start of a changed run, inserted positions first take the edition
    // of the run before; the paint then gives them their own.
    ChangeMarks marks(6);
    marks.RecordInsertion(2, 2, true, true);
    EXPECT_EQ(Editions(marks), "00220000");
    marks.RecordInsertion(2, 1, false, false);
    EXPECT_EQ(Editions(marks), "000220000");
    // Position 4 is the second of the two saved positions at [3, 5), so the new 3 splits that run
    // in two.
    marks.RecordInsertion(4, 1, true, false);
    EXPECT_EQ(Editions(marks), "0002320000");
}

TEST(ChangeMarks, DeletionsCountPerEditionAndSave) {
    ChangeMarks marks(10);
    marks.RecordDeletion(4, 2, false, false);
    EXPECT_EQ(marks.Length(), 8);
    EXPECT_EQ(Deletions(marks), "....4....");
    EXPECT_EQ(marks.NextDeletionMark(0), 4);
    // The search begins after the given position, so the mark at 4 does not find itself and the
    // answer is the text length, 8.
    EXPECT_EQ(marks.NextDeletionMark(4), 8);
    marks.RecordDeletion(4, 1, false, false);
    EXPECT_EQ(Deletions(marks), "....4...");
    // The count is of deletions, not of deleted positions: one deletion of 2 positions and one of
    // 1 make {3, 2}.
    EXPECT_EQ(StackOf(marks.CurrentLayer(), 4), (Entries{{3, 2}}));
    // One position inserted in front moves the deletions from 4 to 5. Both layers of information,
    // editions and deletions, are then at 3 when the save turns them into 2.
    marks.RecordInsertion(0, 1, true, false);
    marks.MarkSavePoint();
    EXPECT_EQ(Editions(marks), "20000000");
    EXPECT_EQ(Deletions(marks), ".....2...");
    EXPECT_EQ(StackOf(marks.CurrentLayer(), 5), (Entries{{2, 2}}));
    marks.RecordDeletion(5, 1, false, false);
    EXPECT_EQ(Deletions(marks), ".....6..");
    // A deletion joins the top entry only if the editions match. After the save the top is a 2, so
    // this one opens an entry of its own, and the bits 2 and 4 read as 6.
    EXPECT_EQ(StackOf(marks.CurrentLayer(), 5), (Entries{{2, 2}, {3, 1}}));
    marks.RecordDeletion(0, 1, true, false);
    EXPECT_EQ(Deletions(marks), "2...6..");
}

TEST(ChangeMarks, DeletionAtTheEndLivesAtTheTextLength) {
    ChangeMarks marks(5);
    // The deletion takes the last two positions, so its mark sits at 3, which is now the length.
    // The insertion there goes in front of it and moves it to 5.
    marks.RecordDeletion(3, 2, false, false);
    EXPECT_EQ(Deletions(marks), "...4");
    EXPECT_EQ(marks.NextDeletionMark(0), 3);
    marks.RecordInsertion(3, 2, true, false);
    EXPECT_EQ(Deletions(marks), ".....4");
    EXPECT_EQ(Editions(marks), "00033");
    // The range [0, 5) ends at the old mark, which is gathered to position 0. The new deletion
    // joins it as {3, 2}, and both stay on the one position an empty text has.
    marks.RecordDeletion(0, 5, false, false);
    EXPECT_EQ(marks.Length(), 0);
    EXPECT_EQ(StackOf(marks.CurrentLayer(), 0), (Entries{{3, 2}}));
}

TEST(ChangeMarks, InsertionPushesDeletionsBehindIt) {
    ChangeMarks marks(5);
    marks.RecordDeletion(2, 1, false, false);
    // Text inserted exactly where a mark lies goes in front of it: the new text fills [2, 5) and
    // the mark moves from 2 to 5.
    marks.RecordInsertion(2, 3, true, false);
    EXPECT_EQ(Deletions(marks), ".....4..");
    EXPECT_EQ(Editions(marks), "0033300");
    // At position 0 as well.
    marks.RecordDeletion(0, 1, false, false);
    marks.RecordInsertion(0, 2, true, false);
    EXPECT_EQ(Deletions(marks), "..4...4..");
    EXPECT_EQ(marks.NextDeletionMark(0), 2);
}

TEST(ChangeMarks, UndoingADeletionRestoresEditionsExactly) {
    // Edition 2 on [2, 4), 3 on [4, 5), 0 elsewhere.
    ChangeMarks marks(7);
    marks.RecordInsertion(2, 2, true, true);
    marks.RecordInsertion(4, 1, true, false);
    ASSERT_EQ(Editions(marks), "0022300000");
    marks.RecordDeletion(2, 4, false, false);
    EXPECT_EQ(Editions(marks), "000000");
    EXPECT_EQ(Deletions(marks), "..4....");
    // Two runs were saved, [2, 4) with edition 2 and [4, 5) with edition 3. The unchanged position
    // 5 was deleted too but needs no saved mark, as reopened space is painted 0.
    EXPECT_EQ(marks.CurrentLayer().GroupSizes(), std::vector<std::int32_t>{2});
    marks.UndoDeletion(2, 4, false);
    EXPECT_EQ(Editions(marks), "0022300000");
    EXPECT_EQ(Deletions(marks), "...........");
    // Undoing pops the group and uses up its marks, so a deletion and its undo leave nothing
    // behind that a later undo could pop by mistake.
    EXPECT_TRUE(marks.CurrentLayer().GroupSizes().empty());
    EXPECT_TRUE(marks.CurrentLayer().SavedMarks().empty());
}

TEST(ChangeMarks, UndoingADeletionOfUnchangedTextBesideChangesRestoresIt) {
    // Unchanged text between two changed runs: reopening its space at the
    // start of the second run would join the first; it must read 0 again.
    ChangeMarks marks(6);
    marks.RecordInsertion(3, 1, true, false);
    marks.RecordInsertion(2, 2, true, true);
    ASSERT_EQ(Editions(marks), "002203000");
    marks.RecordDeletion(4, 1, true, false);
    EXPECT_EQ(Editions(marks), "00223000");
    // The reopened space lies at the start of the run of 3 and first takes the 2 before it. Only
    // the 0 painted over it gives "002203000", because an unchanged position has no saved run to
    // restore.
    marks.UndoDeletion(4, 1, false);
    EXPECT_EQ(Editions(marks), "002203000");
    EXPECT_EQ(Deletions(marks), "..........");
}

TEST(ChangeMarks, UndoingADeletionPutsGatheredDeletionsBack) {
    ChangeMarks marks(12);
    marks.RecordDeletion(3, 1, true, false);  // {2,1} at 3
    marks.RecordDeletion(5, 1, false, false); // {3,1} at 5
    marks.MarkSavePoint();                    // {2,1} at 5
    marks.RecordDeletion(5, 1, false, false); // {2,1},{3,1} at 5
    marks.RecordDeletion(7, 1, false, false); // {3,1} at 7
    marks.RecordDeletion(2, 1, false, false); // gathers {2,1} from 3, then {3,1}
    // Whole stacks are kept beside the bits, since bits show neither counts nor the order of
    // entries: {3, 1} and {3, 2} both read '4'.
    std::vector<Entries> before;
    for (Position p = 0; p <= marks.Length(); p++)
        before.push_back(StackOf(marks.CurrentLayer(), p));
    const std::string beforeBits = Deletions(marks);
    ASSERT_EQ(beforeBits, "..6.6.4.");
    ASSERT_EQ(before[2], (Entries{{2, 1}, {3, 1}}));

    // The stacks at 2 and 4 gather at 1; the one at 6 comes along to 2.
    marks.RecordDeletion(1, 4, false, false);
    EXPECT_EQ(Deletions(marks), ".64.");
    // The gathered entries keep the order of their old places, and only neighbours of equal
    // edition merge. The deletion's own {3, 1} therefore joins the last gathered {3, 1}, while the
    // two entries of edition 2 stay apart.
    EXPECT_EQ(StackOf(marks.CurrentLayer(), 1), (Entries{{2, 1}, {3, 1}, {2, 1}, {3, 2}}));
    EXPECT_EQ(marks.NextDeletionMark(0), 1);
    EXPECT_EQ(marks.NextDeletionMark(1), 2);

    // The undo first takes off the deletion's own count, then moves the saved entries back, last
    // saved first. Each goes in at the bottom of its old stack, so position 4 gets {3, 1} and then
    // {2, 1} below it, which is the order it had.
    marks.UndoDeletion(1, 4, false);
    EXPECT_EQ(Deletions(marks), beforeBits);
    for (Position p = 0; p <= marks.Length(); p++)
        EXPECT_EQ(StackOf(marks.CurrentLayer(), p), before[static_cast<std::size_t>(p)]) << p;
    // The groups of the earlier deletions stay saved for undoing those.
    EXPECT_EQ(marks.CurrentLayer().GroupSizes().size(), 5u);
}

TEST(ChangeMarks, UndoingAnInsertionRemovesItsMarks) {
    ChangeMarks marks(6);
    marks.RecordDeletion(2, 1, false, false);
    marks.RecordInsertion(2, 3, true, false);
    // Closing the range brings the mark from 5 back to 2. Undoing an insertion pops no group of
    // the current layer, so the group of the earlier deletion is still on top for the undo that
    // follows.
    marks.UndoInsertion(2, 3, false);
    EXPECT_EQ(Editions(marks), "00000");
    EXPECT_EQ(Deletions(marks), "..4...");
    marks.UndoDeletion(2, 1, false);
    EXPECT_EQ(Editions(marks), "000000");
    EXPECT_EQ(Deletions(marks), ".......");
}

// ---------------------------------------------------------------------------
// The reversion layer

TEST(ChangeMarksReversion, QueriesCombineBothLayers) {
    ChangeMarks marks(10);
    marks.RecordInsertion(2, 3, true, false);
    marks.MarkSavePoint();
    marks.RecordDeletion(2, 3, false, false);
    // The new layer starts with no marks, so the deletion made before it is known to the current
    // layer only.
    marks.StartReversionHistory();
    EXPECT_TRUE(marks.HasReversionHistory());
    marks.UndoDeletion(2, 3, false);
    // The saved change is back, and undo reverted it past the save point.
    EXPECT_EQ(Editions(marks), "0044400000000");
    marks.RecordDeletion(8, 2, false, true);
    marks.UndoDeletion(8, 2, false);
    // The mark in the reversion layer is the same in both places; the current layer decides how it
    // reads. Over the restored 2 it gives 4, and over the unchanged text at [8, 10) it gives 1.
    EXPECT_EQ(Editions(marks), "0044400011000");
    EXPECT_EQ(marks.EditionRunEnd(0), 2);
    EXPECT_EQ(marks.EditionRunEnd(5), 8);
    EXPECT_EQ(marks.EditionRunEnd(8), 10);
    // A length of 0 opens no space, so the text length stays 13.
    marks.UndoDeletion(11, 0, true);
    EXPECT_EQ(marks.Length(), 13);
    // The current layer then answers alone: each 4 falls back to the 2 beneath it, and each 1 to
    // 0.
    marks.DropReversionHistory();
    EXPECT_EQ(Editions(marks), "0022200000000");
}

TEST(ChangeMarksReversion, RevertedInsertionLeavesARevertMark) {
    // Typing "abc", saving, then undoing the typing and redoing it.
    ChangeMarks marks(4);
    marks.RecordInsertion(1, 3, true, false);
    marks.MarkSavePoint();
    marks.StartReversionHistory();
    // The typed text takes its editions with it, so all that can show the reverted typing is a
    // deletion mark of edition 1 in the reversion layer, at the place where the text was.
    marks.UndoInsertion(1, 3, true);
    EXPECT_EQ(Editions(marks), "0000");
    EXPECT_EQ(Deletions(marks), ".1...");
    EXPECT_EQ(marks.NextDeletionMark(0), 1);
    // Redoing it as a saved change takes the revert mark away again.
    marks.RecordInsertion(1, 3, true, true);
    EXPECT_EQ(Editions(marks), "0222000");
    // The inserted text first pushes the revert mark from 1 to 4. Restoring the range brings it
    // back to 1 and removes it there, so all 8 places of the 7 positions are clear.
    EXPECT_EQ(Deletions(marks), "........");
    marks.DropReversionHistory();
    EXPECT_FALSE(marks.HasReversionHistory());
}

TEST(ChangeMarksReversion, RevertMarkBesideACurrentDeletionReadsAsReverted) {
    ChangeMarks marks(6);
    marks.StartReversionHistory();
    marks.RecordInsertion(2, 1, true, false);
    marks.UndoInsertion(2, 1, true);
    EXPECT_EQ(Deletions(marks), "..1....");
    marks.RecordDeletion(2, 1, false, false);
    // Alone the revert mark reads 1. Beside a current deletion it reads 8 instead, and with the
    // deletion's 4 that makes 12, shown as 'C'.
    EXPECT_EQ(Deletions(marks), "..C...");
    // A save turns the deletion's 3 into a 2 and drops the whole reversion layer, so the 8 goes
    // with it.
    marks.MarkSavePoint();
    EXPECT_FALSE(marks.HasReversionHistory());
    EXPECT_EQ(Deletions(marks), "..2...");
}

TEST(ChangeMarksReversion, StartingTwiceKeepsTheLayer) {
    ChangeMarks marks(5);
    marks.StartReversionHistory();
    // No deletion was recorded, so there is no group to pop and no count to take off. The space
    // just opens, and the reversion layer marks it with 1.
    marks.UndoDeletion(0, 2, false);
    EXPECT_EQ(Editions(marks), "1100000");
    marks.StartReversionHistory();
    EXPECT_EQ(Editions(marks), "1100000");
    ASSERT_NE(marks.ReversionLayer(), nullptr);
    // Both layers must describe the same text, so the reversion layer grows from 5 to 7 along with
    // the current one.
    EXPECT_EQ(marks.ReversionLayer()->Length(), 7);
}

TEST(ChangeMarksReversion, UnpairedRestoreStaysInsideTheText) {
    // A group saved for one range and popped for another must not put marks
    // outside the text.
    ChangeMarks marks(20);
    marks.RecordInsertion(15, 3, true, false);
    marks.StartReversionHistory();
    marks.UndoDeletion(16, 2, false);
    // This saves the reversion layer's run at [16, 18) as one group. The next deletion finds no
    // reversion marks and saves an empty group above it.
    marks.RecordDeletion(12, 8, false, true);
    marks.RecordDeletion(0, 10, false, true);
    // Each saved insertion pops a group of the reversion layer. The first pops the empty one, the
    // second pops the run at [16, 18) when the text has only 9 positions, so the run is left out,
    // and the third finds no group at all.
    marks.RecordInsertion(0, 1, true, true);
    marks.RecordInsertion(0, 1, true, true);
    marks.RecordInsertion(0, 1, true, true);
    EXPECT_EQ(marks.Length(), 10);
    EXPECT_EQ(marks.ReversionLayer()->Length(), 10);
    // From any position up to the length 10, the next mark may be at most one past the length.
    for (Position p = 0; p <= 10; p++)
        EXPECT_LE(marks.NextDeletionMark(p), 11);
}

TEST(ChangeMarks, RangesOutsideTheTextChangeNothing) {
    ChangeMarks marks(5);
    marks.StartReversionHistory();
    marks.RecordInsertion(6, 1, true, false);
    marks.RecordInsertion(-1, 1, true, false);
    // The range starts inside the text but ends at 6, past the length 5. It is refused as a whole
    // and not cut down to the part that fits; otherwise the lengths checked below would have
    // changed.
    marks.RecordDeletion(3, 3, false, true);
    marks.RecordDeletion(-1, 1, false, true);
    marks.UndoInsertion(4, 2, true);
    marks.UndoDeletion(6, 2, false);
    marks.UndoDeletion(2, -1, false);
    EXPECT_EQ(marks.Length(), 5);
    EXPECT_EQ(marks.ReversionLayer()->Length(), 5);
    EXPECT_EQ(Editions(marks), "00000");
    EXPECT_EQ(Deletions(marks), "......");
    // Queries outside the text answer 0, so a caller may ask about a position just before or after
    // it.
    EXPECT_EQ(marks.ChangeEditionAt(-1), 0);
    EXPECT_EQ(marks.DeletionMarksAt(-1), 0);
    EXPECT_EQ(marks.DeletionMarksAt(9), 0);
}

using Testing::LiveHeapBytes;

TEST(ChangeMarks, DeleteChangeMarksReleasesBothLayersAndTakesNull) {
    // Measured with no assertion in between: a failure's message takes heap too.
    const std::optional<std::size_t> before = LiveHeapBytes();
    DeleteChangeMarks(nullptr);
    const std::optional<std::size_t> afterNull = LiveHeapBytes();
    // The marks are held by a plain pointer because DeleteChangeMarks takes them over and frees
    // them.
    auto *marks = new ChangeMarks(3);
    marks->RecordInsertion(1, 1, true, false);
    marks->StartReversionHistory();
    const bool layered = marks->HasReversionHistory();
    const std::optional<std::size_t> held = LiveHeapBytes();
    DeleteChangeMarks(marks);
    const std::optional<std::size_t> after = LiveHeapBytes();

    EXPECT_TRUE(layered);
    EXPECT_EQ(afterNull, before) << "nothing to release";
    // Where the heap is not counted, the optionals are empty and compare equal above, but they
    // must not be dereferenced here.
    if (before)
        EXPECT_GT(*held, *before);
    EXPECT_EQ(after, before) << "the marks and their reversion layer are released";
}

// A Replace All records millions of deletions, each of unchanged text and
// alone at its place: each costs the marks a few bytes of the stores they
// grow (a stack of one entry lies in the map's own slot, a run of groups
// saving nothing is one number), not blocks of its own.
TEST(ChangeMarks, ADeletionOfUnchangedTextTakesNoBlockOfItsOwn) {
    struct Case {
        const char *name;
        Position inserted; // after each deletion, at its place
        // The most heap bytes allowed for each round of the loop below, which is one deletion with
        // its insertion.
        std::size_t bytesBound;
    };
    // Stores of 4- and 8-byte values grown by at most a sixth (and the room
    // of one growth step): a partition and a slot for each deletion, two
    // runs of editions for each insertion.
    const Case cases[] = {
        {"deletions", 0, 16},
        {"replacements", 5, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // This is 16385, one more than a power of two. A store that doubles its room would have
        // just grown there and would show nearly all of its slack.
        constexpr int count = (1 << 14) + 1;
        constexpr Position spacing = 35;
        // Measured with no assertion in between: a failure's message takes heap too.
        const std::optional<std::size_t> before = LiveHeapBytes();
        auto marks = std::make_unique<ChangeMarks>(count * spacing);
        Position at = 0;
        for (int i = 0; i < count; i++) {
            marks->RecordDeletion(at, 3, false, false);
            marks->RecordInsertion(at, c.inserted, true, false);
            // The next place is 35 positions further on in the original text. The deletion took 3
            // away and the insertion put some back, so with 5 inserted the step is 37, and with
            // none it is 32.
            at += spacing - 3 + c.inserted;
        }
        // The reading comes before Deletions builds its string of more than half a million
        // characters, which would count as heap held by the marks.
        const std::optional<std::size_t> after = LiveHeapBytes();
        const std::string deletions = Deletions(*marks);
        marks.reset();
        if (!before)
            GTEST_SKIP() << "the heap is not counted in this build";
        // The division drops the remainder, so 16.9 bytes still pass a bound of 16; the message
        // shows the exact figure.
        EXPECT_LE((*after - *before) / count, c.bytesBound) << (*after - *before) / double(count);
        // Each deletion must still have its own mark of edition 3, so the low cost cannot come
        // from deletions merged or lost.
        EXPECT_EQ(std::count(deletions.begin(), deletions.end(), '4'), count);
    }
}

// ---------------------------------------------------------------------------
// Randomized: against a model that keeps an edition and a stack per position.

struct Rng {
    // A small generator of its own makes each seed give the same operations on every platform, so
    // a failing seed can be run again.
    std::uint64_t state;
    explicit Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 7) {}
    std::uint32_t Next() {
        // The unsigned arithmetic wraps at 64 bits, which is the modulus this kind of generator
        // needs.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The upper 31 bits are used, because the low bits of such a generator repeat after short
        // periods.
        return static_cast<std::uint32_t>(state >> 33);
    }
    // The result lies in [0, n). For n of 0 or less it is 0 and no number is drawn, so callers
    // must still rule out an empty text where 0 would not be a valid position.
    Position Below(Position n) { return n > 0 ? static_cast<Position>(Next() % static_cast<std::uint32_t>(n)) : 0; }
    bool Chance(int percent) { return Below(100) < percent; }
};

// One layer written out position by position, with no runs or shared storage, so that each rule
// can be read straight from the code. It must keep groups and saved marks exactly as MarkLayer
// does, because the random test compares those as well.
struct PlainLayer {
    std::vector<std::int32_t> editions;
    std::vector<Entries> stacks; // positions 0..length
    // One number per saved range, telling how much of the end of saved belongs to it: 1 for each
    // run of editions, and the count for each deletion entry.
    std::vector<std::int32_t> groups;
    // Used as a stack. A mark of kind 0 is a run of editions with its length; kind 1 is a deletion
    // entry, where the length stays 0 and the count matters.
    std::vector<SavedMark> saved;

    explicit PlainLayer(Position length)
        : editions(static_cast<std::size_t>(length), 0), stacks(static_cast<std::size_t>(length) + 1) {}

    Position Length() const { return static_cast<Position>(editions.size()); }
    std::int32_t &E(Position p) { return editions[static_cast<std::size_t>(p)]; }
    Entries &S(Position p) { return stacks[static_cast<std::size_t>(p)]; }

    // Opens unfilled positions, pushing the stack at the position itself behind them. With
    // editions "0022", space at 2 takes 0 from before the run, while space at 3 or at the end
    // takes 2. Callers paint over this where it must differ.
    void InsertSpace(Position position, Position length) {
        if (length <= 0)
            return;
        const Position total = Length();
        // Inserted text joins the run before a changed run, else the run it is in.
        std::int32_t value = 0;
        if (position == total && total > 0)
            value = E(total - 1);
        else if (position > 0 && position < total && E(position) != 0)
            value = E(position - 1);
        editions.insert(editions.begin() + position, static_cast<std::size_t>(length), value);
        stacks.insert(stacks.begin() + position, static_cast<std::size_t>(length), Entries{});
    }

    // A range that does not fit is skipped entirely. RestoreRange depends on this, since a saved
    // run may lie outside a text that has changed since.
    void Paint(Position position, Position length, std::int32_t edition) {
        if (length <= 0 || position < 0 || position + length > Length())
            return;
        for (Position p = position; p < position + length; p++)
            E(p) = edition;
    }

    // On top, equal editions merge into one count. At the bottom a new entry is always made, even
    // next to one of the same edition.
    void AddDeletion(Position position, std::int32_t edition, std::int32_t count, bool atBottom) {
        Entries &stack = S(position);
        if (atBottom)
            stack.insert(stack.begin(), DeletionEntry{edition, count});
        else if (!stack.empty() && stack.back().edition == edition)
            stack.back().count += count;
        else
            stack.push_back({edition, count});
    }

    // Takes one deletion off the top. An entry holding 1 goes away altogether, so no entry with a
    // count of 0 remains, and an empty stack is left as it is.
    static void RemoveOne(Entries &stack) {
        if (stack.empty())
            return;
        if (stack.back().count <= 1)
            stack.pop_back();
        else
            stack.back().count--;
    }

    // Must run before the range is gathered or cut, as it reads both editions and stacks in place.
    // For editions "0022300000" and the range [2, 6) it saves {2, 2, 2, 1, 0} and {4, 1, 3, 1, 0}
    // and pushes a group of 2.
    void SaveRangeMarks(Position position, Position length) {
        const Position end = position + length;
        std::int32_t size = 0;
        for (Position at = position; at < end;) {
            Position runEnd = at;
            while (runEnd < end && E(runEnd) == E(at))
                runEnd++;
            if (E(at) != 0) {
                saved.push_back({static_cast<std::int32_t>(at), static_cast<std::int32_t>(runEnd - at), E(at), 1, 0});
                size++;
            }
            at = runEnd;
        }
        // The stack at the start of the range is not saved, because it stays where it is. The one
        // at the end is, because it moves to the start when the range closes.
        for (Position q = position + 1; q <= end; q++) {
            for (const DeletionEntry &entry : S(q)) {
                // The last saved mark may belong to an earlier group. If position and edition
                // agree, the two groups then share one mark, which RestoreRange has to split
                // again.
                if (!saved.empty() && saved.back().kind == 1 && saved.back().position == q &&
                    saved.back().edition == entry.edition)
                    saved.back().count += entry.count;
                else
                    saved.push_back({static_cast<std::int32_t>(q), 0, entry.edition, entry.count, 1});
                size += entry.count;
            }
        }
        // A group is pushed even when nothing was saved. Each undo pops one group, so a missing
        // empty group would make it take the marks of an older deletion.
        groups.push_back(size);
    }

    // Stacks go on top of the one at the start in the order of the text, merging where equal
    // editions meet. Their old places are emptied, so CutRange finds nothing left to lose.
    void GatherDeletions(Position position, Position length) {
        for (Position q = position + 1; q <= position + length; q++) {
            const Entries entries = S(q);
            for (const DeletionEntry &entry : entries)
                AddDeletion(position, entry.edition, entry.count, false);
            S(q).clear();
        }
    }

    // Stacks after the start and up to the end of the range are erased. If GatherDeletions has not
    // run, the stack at the end survives only when the start has none; those strictly inside are
    // lost with the text.
    void CutRange(Position position, Position length) {
        if (length <= 0)
            return;
        editions.erase(editions.begin() + position, editions.begin() + position + length);
        if (S(position).empty())
            S(position) = S(position + length);
        stacks.erase(stacks.begin() + position + 1, stacks.begin() + position + length + 1);
    }

    // Expects that InsertSpace has just opened the range, which pushed the stack to its end. The
    // stack comes back to the start first, since the entries to hand out lie there.
    void RestoreRange(Position position, Position length) {
        if (!S(position + length).empty()) {
            Entries moved = S(position + length);
            S(position + length).clear();
            S(position) = moved;
        }
        // The mark of the edit being taken back was added last and is on top, so it has to go
        // before the saved entries are moved.
        RemoveOne(S(position));
        std::int32_t size = 0;
        if (!groups.empty()) {
            size = groups.back();
            groups.pop_back();
        }
        std::int32_t restored = 0;
        while (restored < size && !saved.empty()) {
            SavedMark mark = saved.back();
            // The group may own only part of this mark. If groups of 1 and 1 share a mark of count
            // 2, the later group takes 1 here and leaves 1 for the earlier one.
            if (size - restored < mark.count) {
                saved.back().count -= size - restored;
                mark.count = size - restored;
            } else {
                saved.pop_back();
            }
            if (mark.kind == 0) {
                Paint(mark.position, mark.length, mark.edition);
                restored += 1;
            } else {
                // What is handed back to the old place is first taken off here, so the number of
                // deletions stays the same. Without this step they would be counted at both
                // places.
                for (std::int32_t i = 0; i < mark.count; i++)
                    RemoveOne(S(position));
                // A position outside the text gets no entry, yet its count is added to restored
                // below, so the loop ends after exactly this group.
                if (mark.position >= 0 && mark.position <= Length())
                    AddDeletion(mark.position, mark.edition, mark.count, true);
                restored += mark.count;
            }
        }
    }

    // The saved marks have to change too, or undoing an older deletion after the save would bring
    // back a 3. Entries that become equal are not merged: {2, 1}, {3, 1} turns into {2, 1}, {2,
    // 1}.
    void MarkSaved() {
        for (SavedMark &mark : saved)
            mark.edition = mark.edition == 3 ? 2 : mark.edition;
        for (std::int32_t &e : editions)
            e = e == 3 ? 2 : e;
        for (Entries &stack : stacks)
            for (DeletionEntry &entry : stack)
                entry.edition = entry.edition == 3 ? 2 : entry.edition;
    }

    Position RunEnd(Position position) {
        Position end = position + 1;
        while (end < Length() && E(end) == E(position))
            end++;
        return end;
    }
};

// Combines two layers of equal length. Each edit reaches both of them while the second one exists,
// and the queries at the end merge their answers.
struct PlainMarks {
    PlainLayer current;
    // Present only from the start of a reversion history until it is dropped or the text is saved.
    std::optional<PlainLayer> reversions;

    explicit PlainMarks(Position length) : current(length) {}

    void RecordInsertion(Position position, Position length, bool collecting, bool asSaved) {
        current.InsertSpace(position, length);
        current.Paint(position, length, collecting ? (asSaved ? 2 : 3) : 0);
        if (reversions) {
            reversions->InsertSpace(position, length);
            // A saved insertion stands for redoing one that was undone, so it takes back what
            // UndoInsertion left here: the revert mark and the group saved with it.
            if (asSaved)
                reversions->RestoreRange(position, length);
        }
    }
    void RecordDeletion(Position position, Position length, bool asSaved, bool saveReversions) {
        // The order matters: marks are saved before they move, stacks are gathered before the cut
        // would erase them, and the deletion's own mark goes on last, where RestoreRange looks for
        // it first.
        current.SaveRangeMarks(position, length);
        current.GatherDeletions(position, length);
        current.CutRange(position, length);
        current.AddDeletion(position, asSaved ? 2 : 3, 1, false);
        if (reversions) {
            // Without the flag no group is pushed, and reversion marks inside the range go with
            // the text.
            if (saveReversions) {
                reversions->SaveRangeMarks(position, length);
                reversions->GatherDeletions(position, length);
            }
            reversions->CutRange(position, length);
        }
    }
    void UndoInsertion(Position position, Position length, bool markReverted) {
        // No group is saved here, because redoing the insertion paints its edition anew. The
        // reversion layer does save one, as a saved redo will pop it.
        current.CutRange(position, length);
        if (reversions) {
            reversions->SaveRangeMarks(position, length);
            reversions->GatherDeletions(position, length);
            reversions->CutRange(position, length);
            if (markReverted)
                reversions->AddDeletion(position, 1, 1, false);
        }
    }
    void UndoDeletion(Position position, Position length, bool suppress) {
        // The space has to be unchanged before the saved runs are painted over it, since opening
        // it may have copied an edition from its neighbour.
        current.InsertSpace(position, length);
        current.Paint(position, length, 0);
        current.RestoreRange(position, length);
        if (reversions) {
            reversions->InsertSpace(position, length);
            if (!suppress)
                reversions->Paint(position, length, 1);
        }
    }
    std::int32_t EditionAt(Position p) {
        const std::int32_t e = current.E(p);
        // A mark in the reversion layer hides whether the current edition was 2 or 3: both read 4,
        // and unchanged text reads 1.
        if (reversions && reversions->E(p) != 0)
            return e > 0 ? 4 : 1;
        return e;
    }
    std::int32_t DeletionsAt(Position p) {
        std::int32_t bits = 0;
        // The mask keeps the shift within the width of an int whatever the edition is.
        for (const DeletionEntry &entry : current.S(p))
            bits |= 1 << ((entry.edition - 1) & 31);
        // The 6 covers the bits of editions 2 and 3. A reversion mark beside either adds 8, and
        // alone it gives 1, so the two bits never appear together.
        if (reversions && !reversions->S(p).empty())
            bits |= (bits & 6) ? 8 : 1;
        return bits;
    }
};

// Runs each operation on the real marks and on the model with the same arguments. Ranges are drawn
// at random and undos are not paired with earlier edits, so groups are often popped for a range
// other than the one they were saved for.
class RandomMarks {
public:
    explicit RandomMarks(std::uint64_t seed) : rng(seed), marks(8), plain(8) {}

    void Run(int operations) {
        // A failed ASSERT in Check leaves only Check, so the loop has to look for the failure
        // itself.
        for (int op = 0; op < operations && !::testing::Test::HasFailure(); op++) {
            const Position length = marks.Length();
            const int choice = static_cast<int>(rng.Below(100));
            const bool a = rng.Chance(50);
            const bool b = rng.Chance(50);
            // On an empty text, the choices from 25 to 64 cannot delete or undo an insertion and
            // fall through to UndoDeletion, which needs no text.
            if (choice < 25) {
                const Position at = rng.Below(length + 1);
                const Position n = 1 + rng.Below(4);
                const bool collecting = rng.Chance(90);
                Note(trail, 'I', at, n, " ");
                marks.RecordInsertion(at, n, collecting, a);
                plain.RecordInsertion(at, n, collecting, a);
            } else if (choice < 50 && length > 0) {
                const Position at = rng.Below(length);
                // The length is at least 1 and stops at the end of the text, so the model, which
                // does not test its ranges here, is never given one that reaches outside.
                const Position n = 1 + rng.Below(std::min<Position>(4, length - at));
                Note(trail, 'D', at, n, " ");
                marks.RecordDeletion(at, n, a, b);
                plain.RecordDeletion(at, n, a, b);
            } else if (choice < 65 && length > 0) {
                const Position at = rng.Below(length);
                const Position n = 1 + rng.Below(std::min<Position>(4, length - at));
                Note(trail, 'u', at, n, " ");
                marks.UndoInsertion(at, n, a);
                plain.UndoInsertion(at, n, a);
            } else if (choice < 85) {
                const Position at = rng.Below(length + 1);
                const Position n = 1 + rng.Below(4);
                Note(trail, 'U', at, n, " ");
                marks.UndoDeletion(at, n, a);
                plain.UndoDeletion(at, n, a);
            } else if (choice < 92) {
                trail += "R ";
                marks.StartReversionHistory();
                // An existing layer is kept, as a second start must not clear the marks already
                // made.
                if (!plain.reversions)
                    plain.reversions.emplace(plain.current.Length());
            } else if (choice < 96) {
                trail += "X ";
                marks.DropReversionHistory();
                plain.reversions.reset();
            } else {
                trail += "S ";
                marks.MarkSavePoint();
                plain.current.MarkSaved();
                plain.reversions.reset();
            }
            Check();
        }
    }

private:
    void Check() {
        const Position length = plain.current.Length();
        ASSERT_EQ(marks.Length(), length) << trail;
        for (Position p = 0; p < length; p++) {
            ASSERT_EQ(marks.ChangeEditionAt(p), plain.EditionAt(p)) << "position " << p << " after " << trail;
            // A run ends where either layer changes, so the nearer of the two ends counts.
            Position end = plain.current.RunEnd(p);
            if (plain.reversions)
                end = std::min(end, plain.reversions->RunEnd(p));
            ASSERT_EQ(marks.EditionRunEnd(p), end) << "position " << p << " after " << trail;
        }
        // The next position holding a stack in either layer, found walking back.
        Position next = length + 1;
        for (Position p = length; p >= 0; p--) {
            ASSERT_EQ(marks.DeletionMarksAt(p), plain.DeletionsAt(p)) << "position " << p << " after " << trail;
            ASSERT_EQ(StackOf(marks.CurrentLayer(), p), plain.current.S(p)) << "position " << p << " after " << trail;
            ASSERT_EQ(marks.NextDeletionMark(p), next) << "position " << p << " after " << trail;
            // Updated only after the comparison, so a mark at p is the answer for the positions
            // before it and not for p itself. The length counts as a stop even without a stack.
            if (p == length || !plain.current.S(p).empty() || (plain.reversions && !plain.reversions->S(p).empty()))
                next = p;
        }
        // Wrong groups or saved marks would not show in any query until a later undo, so they are
        // compared after each operation.
        ASSERT_EQ(marks.CurrentLayer().GroupSizes(), plain.current.groups) << trail;
        ASSERT_EQ(marks.CurrentLayer().SavedMarks(), plain.current.saved) << trail;
        ASSERT_EQ(marks.HasReversionHistory(), plain.reversions.has_value());
        if (plain.reversions) {
            const MarkLayer &layer = *marks.ReversionLayer();
            ASSERT_EQ(layer.Length(), length) << trail;
            for (Position p = 0; p <= length; p++)
                ASSERT_EQ(StackOf(layer, p), plain.reversions->S(p)) << "position " << p << " after " << trail;
            ASSERT_EQ(layer.GroupSizes(), plain.reversions->groups) << trail;
            ASSERT_EQ(layer.SavedMarks(), plain.reversions->saved) << trail;
        }
    }

    Rng rng;
    ChangeMarks marks;
    PlainMarks plain;
    std::string trail; // the operations so far, for the failure message
};

TEST(ChangeMarksRandom, AgreesWithAPerPositionModel) {
    for (std::uint64_t seed = 1; seed <= 80; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomMarks(seed).Run(120);
        // Stops at the first seed that fails, whose trail then stands alone in the output.
        if (HasFailure())
            break;
    }
}

// Undoing properly nested edits brings the current layer back exactly, and
// redoing them brings back the state they had made.
TEST(ChangeMarksRandom, NestedUndoRestoresEveryState) {
    for (std::uint64_t seed = 1; seed <= 80; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Rng rng(seed);
        ChangeMarks marks(6);
        struct Edit {
            bool insertion;
            Position position;
            Position length;
            bool asSaved;
        };
        std::vector<Edit> edits;
        std::vector<std::string> states; // editions and deletion bits before each edit
        // No reversion layer is started in this test, so the string shows the current layer alone.
        const auto state = [&marks] { return Editions(marks) + "|" + Deletions(marks); };
        std::string trail; // the operations so far, for the failure message
        for (int op = 0; op < 150 && !HasFailure(); op++) {
            const int choice = static_cast<int>(rng.Below(100));
            if (choice < 55 || edits.empty()) {
                // An empty text has nothing to delete, so the edit becomes an insertion there.
                Edit edit{rng.Chance(55) || marks.Length() == 0, 0, 0, rng.Chance(30)};
                if (edit.insertion) {
                    edit.position = rng.Below(marks.Length() + 1);
                    edit.length = 1 + rng.Below(3);
                    states.push_back(state());
                    marks.RecordInsertion(edit.position, edit.length, true, edit.asSaved);
                    Note(trail, 'I', edit.position, edit.length, edit.asSaved ? "s " : " ");
                } else {
                    edit.position = rng.Below(marks.Length());
                    // The deletion takes 1 to 3 positions but never more than remain after its
                    // start.
                    edit.length = 1 + rng.Below(std::min<Position>(3, marks.Length() - edit.position));
                    states.push_back(state());
                    marks.RecordDeletion(edit.position, edit.length, edit.asSaved, false);
                    Note(trail, 'D', edit.position, edit.length, edit.asSaved ? "s " : " ");
                }
                edits.push_back(edit);
            } else if (choice < 95) {
                // Undo a few edits, then redo some of them with the same flags.
                const int undone = 1 + static_cast<int>(rng.Below(static_cast<Position>(edits.size())));
                std::vector<Edit> redo;
                std::vector<std::string> afterStates;
                for (int i = 0; i < undone; i++) {
                    const Edit edit = edits.back();
                    // Taken before the undo, this is the state the edit had made. The redo loop
                    // must reach the same states, in reverse order.
                    afterStates.push_back(state());
                    if (edit.insertion)
                        marks.UndoInsertion(edit.position, edit.length, false);
                    else
                        marks.UndoDeletion(edit.position, edit.length, false);
                    trail += "undo ";
                    ASSERT_EQ(state(), states.back()) << "undoing edit " << edits.size() - 1 << " after " << trail;
                    redo.push_back(edit);
                    edits.pop_back();
                    states.pop_back();
                }
                // From none to all of the undone edits are redone. The rest are forgotten, as a
                // new edit after an undo would leave them unreachable.
                const int redone = static_cast<int>(rng.Below(undone + 1));
                for (int i = 0; i < redone; i++) {
                    const Edit edit = redo.back();
                    states.push_back(state());
                    if (edit.insertion)
                        marks.RecordInsertion(edit.position, edit.length, true, edit.asSaved);
                    else
                        marks.RecordDeletion(edit.position, edit.length, edit.asSaved, false);
                    trail += "redo ";
                    ASSERT_EQ(state(), afterStates.back()) << "redoing edit " << edits.size();
                    edits.push_back(edit);
                    redo.pop_back();
                    afterStates.pop_back();
                }
            } else {
                // A save turns every 3 into a 2, in the saved states as well,
                // and the edits made so far are redone as saved changes.
                marks.MarkSavePoint();
                trail += "save ";
                // A redo after the save has to record edition 2, or it would not match the states
                // rewritten below.
                for (Edit &edit : edits)
                    edit.asSaved = true;
                for (std::string &s : states) {
                    // Editions 3 and deletion bits 0x4 and 0x6 all become 2.
                    for (char &c : s) {
                        // One rule serves both halves of the string: without a reversion layer no
                        // edition reads 4, so a '4' can only be a deletion bit.
                        if (c == '3' || c == '4' || c == '6')
                            c = '2';
                    }
                }
            }
        }
        if (HasFailure())
            break;
    }
}

// ---------------------------------------------------------------------------
// Driven the way the text storage drives them: edits recorded in an undo
// history, undo and redo steps, saves, with the flags the storage computes.

class MarkedText {
public:
    std::string text;
    UndoHistory history;
    ChangeMarks marks{0};

    void Insert(Position position, const std::string &bytes) {
        bool startsStep = false;
        // The action enters the history before the marks are recorded, because the flag passed to
        // RecordInsertion is asked for with this action already counted.
        history.RecordAction(UndoActionType::insert, position, bytes.data(), static_cast<Position>(bytes.size()),
                             startsStep, true);
        text.insert(static_cast<std::size_t>(position), bytes);
        marks.RecordInsertion(position, static_cast<Position>(bytes.size()), true,
                              history.PrecedesReachableSavePoint());
    }

    void Delete(Position position, Position length) {
        bool startsStep = false;
        // The bytes are copied out before the erase below, as the history needs them to bring the
        // text back.
        const std::string bytes = text.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(length));
        history.RecordAction(UndoActionType::remove, position, bytes.data(), length, startsStep, true);
        marks.RecordDeletion(position, length, history.PrecedesReachableSavePoint(), history.FollowsOrAtDetachAction());
        text.erase(static_cast<std::size_t>(position), static_cast<std::size_t>(length));
    }

    void Undo() {
        for (int n = history.StartUndoSteps(); n > 0; n--) {
            const UndoActionRecord record = history.UndoStepRecord();
            // The layer has to exist before the step is applied, or the revert mark of this very
            // step would have nowhere to go.
            if (history.PrecedesOrAtSavePoint())
                marks.StartReversionHistory();
            if (record.type == UndoActionType::insert) {
                marks.UndoInsertion(record.position, record.length,
                                    history.PrecedesOrAtSavePoint() && !history.FollowsDetachAction());
                text.erase(static_cast<std::size_t>(record.position), static_cast<std::size_t>(record.length));
            } else if (record.type == UndoActionType::remove) {
                text.insert(static_cast<std::size_t>(record.position), record.text,
                            static_cast<std::size_t>(record.length));
                marks.UndoDeletion(record.position, record.length, history.FollowsDetachAction());
            }
            // This moves the history on, so the record and the flags must be read before it.
            history.FinishUndoStep();
        }
    }

    void Redo() {
        for (int n = history.StartRedoSteps(); n > 0; n--) {
            const UndoActionRecord record = history.RedoStepRecord();
            if (record.type == UndoActionType::insert) {
                text.insert(static_cast<std::size_t>(record.position), record.text,
                            static_cast<std::size_t>(record.length));
                marks.RecordInsertion(record.position, record.length, true,
                                      history.PrecedesSavePoint() && !history.FollowsOrAtDetachAction());
            } else if (record.type == UndoActionType::remove) {
                marks.RecordDeletion(record.position, record.length, history.PrecedesReachableSavePoint(),
                                     history.FollowsOrAtDetachAction());
                text.erase(static_cast<std::size_t>(record.position), static_cast<std::size_t>(record.length));
            }
            // Asked once the step has been applied, so a saved insertion can still take its revert
            // mark out of the layer first.
            if (history.FollowsOrAtReachableSavePoint())
                marks.DropReversionHistory();
            history.FinishRedoStep();
        }
    }

    void Save() {
        history.MarkSavePoint();
        // Both must be told: the history moves its save point, and the marks turn 3 into 2 and
        // drop the reversion layer.
        marks.MarkSavePoint();
    }
};

TEST(ChangeMarksWithUndo, TypingSavingUndoingAndRedoing) {
    MarkedText doc;
    doc.Insert(0, "abc");
    EXPECT_EQ(Editions(doc.marks), "333");
    doc.Save();
    EXPECT_EQ(Editions(doc.marks), "222");
    doc.Delete(1, 1);
    EXPECT_EQ(Editions(doc.marks), "22");
    EXPECT_EQ(Deletions(doc.marks), ".4.");
    doc.Undo();
    EXPECT_EQ(Editions(doc.marks), "222");
    EXPECT_EQ(Deletions(doc.marks), "....");
    // Undoing past the save point shows the typing as reverted.
    doc.Undo();
    EXPECT_EQ(doc.marks.Length(), 0);
    // The text is empty again, so the revert mark lies at position 0, which is also the length.
    EXPECT_EQ(Deletions(doc.marks), "1");
    doc.Redo();
    EXPECT_EQ(Editions(doc.marks), "222");
    EXPECT_EQ(Deletions(doc.marks), "....");
    // The layer goes with the first redo from the save point on.
    EXPECT_TRUE(doc.marks.HasReversionHistory());
    doc.Redo();
    EXPECT_EQ(Deletions(doc.marks), ".4.");
    EXPECT_FALSE(doc.marks.HasReversionHistory());
}

TEST(ChangeMarksWithUndo, RandomSessionsKeepMarksInStepWithTheText) {
    for (std::uint64_t seed = 1; seed <= 100; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Rng rng(seed);
        MarkedText doc;
        doc.text = "0123456789";
        // The starting text is set without going through the history, so the marks are replaced by
        // new ones of the same length.
        doc.marks = ChangeMarks(10);
        // About three sessions in ten never save, which keeps the check against the loaded text
        // below in use for their whole length.
        const bool saves = rng.Chance(70);
        bool saved = false;
        for (int op = 0; op < 150 && !HasFailure(); op++) {
            const Position length = static_cast<Position>(doc.text.size());
            const int choice = static_cast<int>(rng.Below(100));
            if (choice < 30) {
                doc.Insert(rng.Below(length + 1), std::string(static_cast<std::size_t>(1 + rng.Below(3)), 'x'));
            } else if (choice < 50 && length > 0) {
                const Position at = rng.Below(length);
                doc.Delete(at, 1 + rng.Below(std::min<Position>(3, length - at)));
            } else if (choice < 75) {
                doc.Undo();
            } else if (choice < 95) {
                doc.Redo();
            } else if (saves) {
                doc.Save();
                saved = true;
            }
            const Position textLength = static_cast<Position>(doc.text.size());
            ASSERT_EQ(doc.marks.Length(), textLength);
            if (doc.marks.ReversionLayer()) {
                // A layer that missed an edit would differ in length here, before its marks are
                // seen at wrong positions.
                ASSERT_EQ(doc.marks.ReversionLayer()->Length(), textLength);
            }
            if (doc.history.AtSavePoint()) {
                // Nothing is changed since the save.
                for (Position p = 0; p < textLength; p++)
                    ASSERT_NE(doc.marks.ChangeEditionAt(p), editionModified) << "position " << p;
                // Bit 4 stands for a deletion of edition 3, one made since the save. Bits of saved
                // or reverted deletions may still be set.
                for (Position p = 0; p <= textLength; p++)
                    ASSERT_EQ(doc.marks.DeletionMarksAt(p) & 0x4, 0) << "position " << p;
            }
            // This holds only before the first save. Afterwards, undoing back to the loaded text
            // passes the save point and leaves revert marks, as in the typing test above.
            if (!saved && doc.history.CurrentAction() == 0) {
                // Back at the loaded text: no change anywhere.
                ASSERT_EQ(doc.text, "0123456789");
                ASSERT_EQ(Editions(doc.marks), "0000000000");
                ASSERT_EQ(Deletions(doc.marks), "...........");
            }
        }
        if (HasFailure())
            break;
    }
}

} // namespace
