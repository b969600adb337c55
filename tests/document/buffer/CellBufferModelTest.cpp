// Seeded random edit sequences applied both to a CellBuffer and to a plain
// string model; after every step the text, the line starts, the character
// indexes, the undo and redo availability and the change marks must agree.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "document/buffer/CellBuffer.h"
#include "document/text/UnicodeText.h"
#include "support/PlainTextModel.h"

namespace Tessera::Internal {
namespace {

using Testing::ModelCharacters;
using Testing::ModelLineStarts;

// One recorded action in a form that works both ways: position and text suffice to do it or take
// it back. A container action changes no text but keeps its slot, so that indexes here equal the
// buffer's action numbers.
struct ModelAction {
    int type; // 0 insert, 1 remove, 2 container
    Position position;
    std::string text;
};

// Per-position change editions of the present text and deletion bits, kept
// while no undo or redo has happened since change marking started.
struct MarksModel {
    bool valid = false;
    // One entry for each byte: 0 for text not recorded as a change, 3 for an insertion since the
    // last save, 2 for one that has been saved.
    std::vector<int> editions;
    std::vector<int> deletionBits; // one more than the text length

    // Both vectors are rebuilt from the present length, so text that is already there counts as
    // unchanged whatever happened to it before.
    void Start(Position length) {
        valid = true;
        editions.assign(static_cast<size_t>(length), 0);
        deletionBits.assign(static_cast<size_t>(length) + 1, 0);
    }
    void Insert(Position p, Position n, bool collecting) {
        editions.insert(editions.begin() + p, static_cast<size_t>(n), collecting ? 3 : 0);
        // Deletions at the insertion point end up after the inserted text.
        deletionBits.insert(deletionBits.begin() + p, static_cast<size_t>(n), 0);
    }
    // The n + 1 slots from p to p + n collapse into slot p, since all those places are now one.
    // Deleting 2 bytes at 1 from a text of 4 turns 5 slots into 3. Earlier deletions inside the
    // range stay recorded through the OR, and 0x4 is set whether or not undo is collecting, unlike
    // the edition in Insert.
    void Delete(Position p, Position n) {
        editions.erase(editions.begin() + p, editions.begin() + p + n);
        int gathered = deletionBits[static_cast<size_t>(p)];
        for (Position q = p + 1; q <= p + n; q++)
            gathered |= deletionBits[static_cast<size_t>(q)];
        // Slot p survives to take the gathered bits; erasing from p instead would shift the marks
        // behind the range by one.
        deletionBits.erase(deletionBits.begin() + p + 1, deletionBits.begin() + p + n + 1);
        deletionBits[static_cast<size_t>(p)] = gathered | 0x4;
    }
    // Saving turns unsaved marks into saved ones and leaves other values alone. A place with both
    // kinds, 0x6, becomes 0x2.
    void Save() {
        for (int &e : editions)
            if (e == 3)
                e = 2;
        for (int &bits : deletionBits)
            if (bits & 0x4)
                bits = (bits & ~0x4) | 0x2;
    }
};

// Drives a CellBuffer and its model in lockstep. Step makes one random call and mirrors it in
// text, actions, current and marks; Check then compares everything the buffer can report. A mirror
// update that is left out shows up as a mismatch in the next Check.
class ModelRun {
public:
    // The generator gets the same seed that Where reports. The utf8 flag must be on, because the
    // buffer keeps character indexes for UTF-8 text only.
    ModelRun(std::uint32_t seed_, bool styles) : seed(seed_), rng(seed_), buffer(styles, false) { buffer.utf8 = true; }

    void Run(int steps) {
        for (step = 0; step < steps; step++) {
            Step();
            Check();
            // An ASSERT in Step or Check returns only from that function, so the run has to look
            // for failures itself. Going on after a mismatch would bury the first report under
            // errors that follow from it.
            if (::testing::Test::HasFailure())
                return;
        }
    }

private:
    // Appended to the assertions so that a failure names the seed and step needed to reach it
    // again.
    std::string Where() const {
        return "seed " + std::to_string(seed) + " step " + std::to_string(step) + " op " + lastOp;
    }

    // Gives 0 to below - 1. below must be positive, as a modulo by zero is undefined; callers add
    // one to a length or check first that the text is not empty.
    int Random(int below) { return static_cast<int>(rng() % static_cast<std::uint32_t>(below)); }

    // Besides whole characters the pieces hold lone lead and trail bytes, so that neighbours can
    // join or split. "\xC2" followed by "\x85" makes a NEL, and an insertion between the two
    // breaks it again. The result is often malformed UTF-8.
    std::string RandomText() {
        static const char *const pieces[] = {"a",
                                             "b",
                                             "\r",
                                             "\n",
                                             "\r\n",
                                             "\xC2\x85",
                                             "\xE2\x80\xA8",
                                             "\xE2\x80\xA9",
                                             "\xC2",
                                             "\xE2",
                                             "\x80",
                                             "\x85",
                                             "\xA8",
                                             "\xC3\xA9",
                                             "\xE2\x82\xAC",
                                             "\xF0\x9F\x98\x80",
                                             "\xF0\x9F",
                                             "\xEF\xBF\xBE",
                                             "xyz"};
        std::string s;
        int count = 1 + Random(6);
        if (Random(12) == 0)
            count = 20 + Random(80); // long enough for the 32-byte scan
        for (int i = 0; i < count; i++)
            s += pieces[Random(static_cast<int>(std::size(pieces)))];
        return s;
    }

    // A new action drops everything that could still be redone. With 5 actions and current at 3,
    // the list is cut to 3, the new one is added, and both size and current end at 4.
    void Record(int type, Position position, std::string bytes) {
        actions.resize(static_cast<size_t>(current));
        actions.push_back({type, position, std::move(bytes)});
        current++;
    }

    void Apply(const ModelAction &a, bool forward) {
        // Undoing a removal inserts just as redoing an insertion does. For type 1 going backward
        // both sides are false, so the comparison yields true.
        const bool inserting = (a.type == 0) == forward;
        if (a.type == 2)
            return;
        if (inserting)
            text.insert(static_cast<size_t>(a.position), a.text);
        else
            text.erase(static_cast<size_t>(a.position), a.text.size());
    }

    void BeforeAction() {}

    // Each range of op is a weight in percent: 40 for insert, 25 for delete, 10 for undo and so
    // on. A refused branch falls through to the next test, so an insert drawn when the text is
    // long becomes a delete, and a delete drawn on empty text becomes an undo.
    void Step() {
        const int op = Random(100);
        const auto length = static_cast<Position>(text.size());
        bool startsStep = false;
        // The limit is tested before inserting, so one insertion may still carry the text past
        // 300. It keeps the full comparison after each step cheap.
        if (op < 40 && length < 300) {
            lastOp = "insert";
            // The added one makes the end of the text a possible place, and keeps the argument
            // positive when the text is empty.
            const Position p = Random(static_cast<int>(length) + 1);
            const std::string s = RandomText();
            const char *stored = buffer.InsertText(p, s.data(), static_cast<Position>(s.size()), startsStep);
            ASSERT_EQ(std::string(stored, s.size()), s) << Where();
            if (buffer.IsCollectingUndo())
                Record(0, p, s);
            if (marks.valid)
                marks.Insert(p, static_cast<Position>(s.size()), buffer.IsCollectingUndo());
            text.insert(static_cast<size_t>(p), s);
        } else if (op < 65 && length > 0) {
            lastOp = "delete";
            const Position p = Random(static_cast<int>(length));
            // Removes 1 to 4 bytes, or in a quarter of the cases up to 60, and never more than the
            // text holds behind p.
            Position n = 1 + Random(std::min<int>(static_cast<int>(length - p), Random(4) == 0 ? 60 : 4));
            if (Random(200) == 0) {
                lastOp = "delete all";
                n = length - p;
            }
            // Copied before the model's text is cut, because both the comparison and the recorded
            // action need the bytes later.
            const std::string removed = text.substr(static_cast<size_t>(p), static_cast<size_t>(n));
            const char *stored = buffer.DeleteText(p, n, startsStep);
            // Only a collecting buffer hands back the removed bytes; otherwise there is neither an
            // action nor a pointer to compare.
            if (buffer.IsCollectingUndo()) {
                ASSERT_EQ(std::string(stored, removed.size()), removed) << Where();
                Record(1, p, removed);
            }
            if (marks.valid)
                marks.Delete(p, n);
            text.erase(static_cast<size_t>(p), static_cast<size_t>(n));
        } else if (op < 75) {
            lastOp = "undo";
            ASSERT_EQ(buffer.HasUndoStep(), current > 0) << Where();
            if (!buffer.HasUndoStep())
                return;
            // Undo can produce editions and marks that MarksModel does not follow, such as
            // reverted text. This comes before the loop because Check runs inside it; exact
            // comparison resumes after the next history restart.
            marks.valid = false;
            const int steps = buffer.StartUndoSteps();
            // A step may cover several coalesced or grouped actions, but at least one and at most
            // those done so far.
            ASSERT_GE(steps, 1) << Where();
            ASSERT_LE(steps, current) << Where();
            for (int i = 0; i < steps; i++) {
                BeforeAction();
                buffer.UndoStep();
                // Current drops first so that it indexes the action just undone. Redo does it the
                // other way round: it applies actions[current] and then counts it.
                current--;
                Apply(actions[static_cast<size_t>(current)], false);
                // Every action of a step must leave the storage consistent.
                Check();
                if (::testing::Test::HasFailure())
                    return;
            }
            marks.valid = false;
        } else if (op < 83) {
            lastOp = "redo";
            ASSERT_EQ(buffer.HasRedoStep(), current < static_cast<int>(actions.size())) << Where();
            if (!buffer.HasRedoStep())
                return;
            marks.valid = false;
            const int steps = buffer.StartRedoSteps();
            ASSERT_GE(steps, 1) << Where();
            ASSERT_LE(current + steps, static_cast<int>(actions.size())) << Where();
            for (int i = 0; i < steps; i++) {
                BeforeAction();
                buffer.RedoStep();
                Apply(actions[static_cast<size_t>(current)], true);
                current++;
                Check();
                if (::testing::Test::HasFailure())
                    return;
            }
            marks.valid = false;
        } else if (op < 87) {
            lastOp = "save";
            buffer.MarkSavePoint();
            if (marks.valid)
                marks.Save();
            ASSERT_TRUE(buffer.AtSavePoint()) << Where();
        } else if (op < 89) {
            lastOp = "group";
            // One group at most is open at a time. It may stay open across many later steps, so
            // edits, undo and saves also happen inside it.
            if (buffer.UndoGroupDepth() > 0)
                buffer.EndUndoGroup();
            else
                buffer.BeginUndoGroup(Random(2) == 0);
        } else if (op < 90) {
            lastOp = "line end types";
            buffer.SelectLineEndTypes(buffer.LineEndTypes() ? 0 : 1);
        } else if (op < 92) {
            lastOp = "character index";
            const int kinds = 1 + Random(3);
            if (Random(2) == 0)
                buffer.ActivateCharacterIndex(kinds);
            else
                buffer.DeactivateCharacterIndex(kinds);
        } else if (op < 94) {
            lastOp = "container action";
            if (buffer.IsCollectingUndo()) {
                // The action is recorded in the model although the text stays, because HasUndoStep
                // and CurrentAction count it.
                buffer.AddContainerUndoAction(Random(1000), Random(2) == 0);
                Record(2, 0, {});
            }
        } else if (op < 95) {
            lastOp = "tentative";
            if (buffer.HasTentative()) {
                buffer.CommitTentative();
                // Committing drops what could be redone, so the model cuts its list to the actions
                // done. Opening changes nothing the model tracks.
                actions.resize(static_cast<size_t>(current));
            } else {
                buffer.OpenTentative();
            }
        } else if (op < 97) {
            lastOp = "restart history";
            // Collecting switched off or on: the history is cleared as the
            // document would, and change marking starts afresh.
            if (buffer.UndoGroupDepth() > 0)
                buffer.EndUndoGroup();
            buffer.SetCollectUndo(Random(4) != 0);
            // The history must be empty before marking is switched on, since the buffer refuses
            // change marks while something can be undone. Switching marking off first discards the
            // old marks, so that both sides start from zero.
            buffer.ClearUndoHistory();
            actions.clear();
            current = 0;
            buffer.SetChangeMarking(false);
            buffer.SetChangeMarking(true);
            ASSERT_TRUE(buffer.HasChangeMarks()) << Where();
            marks.Start(static_cast<Position>(text.size()));
        } else {
            lastOp = "styles";
            if (buffer.HasStyles() && length > 0) {
                const Position p = Random(static_cast<int>(length));
                const char style = static_cast<char>(1 + Random(3));
                const ChangedSpan span = buffer.FillStyles(p, 3, style);
                // An end of 0 reports that no style byte differed. Otherwise the span must lie in
                // the filled range, cut at the end of the text: with p = length - 1 only one byte
                // is filled.
                ASSERT_TRUE(span.end == 0 || (span.first >= p && span.end <= std::min(p + 3, length))) << Where();
                for (Position i = p; i < std::min(p + 3, length); i++)
                    ASSERT_EQ(buffer.StyleByteAt(i), style) << Where();
            }
        }
    }

    // The order matters: each ASSERT leaves at the first mismatch, so the later loops can index by
    // positions and line numbers that have already been found equal.
    void Check() {
        const auto length = static_cast<Position>(text.size());
        ASSERT_EQ(buffer.Length(), length) << Where();
        std::string stored(text.size(), '\0');
        buffer.CopyText(stored.data(), 0, length);
        ASSERT_EQ(stored, text) << Where();

        const bool unicode = buffer.LineEndTypes() != 0;
        const std::vector<Position> starts = ModelLineStarts(text, unicode);
        // The starts include the end of the text as a final entry, so there is one line fewer than
        // entries. "a\nb" gives 0, 2, 3 and two lines.
        const auto lineCount = static_cast<Line>(starts.size()) - 1;
        ASSERT_EQ(buffer.LineCount(), lineCount) << Where();
        for (Line line = 0; line <= lineCount; line++)
            ASSERT_EQ(buffer.StartOfLine(line), starts[static_cast<size_t>(line)]) << Where() << " line " << line;
        for (Line line = 0; line < lineCount; line++) {
            const Position p = starts[static_cast<size_t>(line)];
            ASSERT_EQ(buffer.LineOfPosition(p), line) << Where();
            const Position end = starts[static_cast<size_t>(line) + 1];
            if (end > p) {
                ASSERT_EQ(buffer.LineOfPosition(end - 1), line) << Where();
            }
        }

        const int indexes = buffer.ActiveCharacterIndexes();
        if (indexes) {
            // Running totals over the lines before the present one. They are compared before the
            // line's own characters are added, so the pass at lineCount checks the totals of the
            // whole text.
            Position codePoints = 0;
            Position units = 0;
            for (Line line = 0; line <= lineCount; line++) {
                if (indexes & CharacterIndexCodePoints) {
                    ASSERT_EQ(buffer.LineStartInIndex(line, CharacterIndexCodePoints), codePoints)
                        << Where() << " code-point line " << line;
                }
                if (indexes & CharacterIndexUtf16) {
                    ASSERT_EQ(buffer.LineStartInIndex(line, CharacterIndexUtf16), units)
                        << Where() << " UTF-16 line " << line;
                }
                if (line < lineCount) {
                    const auto [c, u] = ModelCharacters(
                        std::string_view(text).substr(static_cast<size_t>(starts[static_cast<size_t>(line)]),
                                                      static_cast<size_t>(starts[static_cast<size_t>(line) + 1] -
                                                                          starts[static_cast<size_t>(line)])));
                    codePoints += c;
                    units += u;
                }
            }
        }

        ASSERT_EQ(buffer.HasUndoStep(), current > 0) << Where();
        ASSERT_EQ(buffer.HasRedoStep(), current < static_cast<int>(actions.size())) << Where();
        ASSERT_EQ(buffer.CurrentAction(), current) << Where();

        if (buffer.HasStyles()) {
            ASSERT_EQ(buffer.StyleSegments().length, length) << Where();
        }

        if (buffer.HasChangeMarks()) {
            // Walk the runs of equal edition and the positions that may hold
            // deletions, as the view does.
            for (Position p = 0; p < length;) {
                const int edition = buffer.ChangeEditionAt(p);
                const Position end = buffer.EditionRunEnd(p);
                ASSERT_TRUE(edition >= 0 && edition <= 4) << Where();
                // Each run must advance, or this walk and a view's would not end.
                ASSERT_GT(end, p) << Where();
                ASSERT_LE(end, length) << Where();
                if (marks.valid) {
                    for (Position q = p; q < end; q++)
                        ASSERT_EQ(edition, marks.editions[static_cast<size_t>(q)]) << Where() << " edition at " << q;
                }
                p = end;
            }
            Position previous = 0;
            for (Position p = 0; p <= length;) {
                // From the last mark the answer must lie past the length, which ends the loop;
                // asking at the length itself must also move on.
                const Position next = buffer.NextDeletionMark(p);
                ASSERT_GT(next, p) << Where();
                if (marks.valid) {
                    ASSERT_EQ(buffer.DeletionMarksAt(p), marks.deletionBits[static_cast<size_t>(p)])
                        << Where() << " deletions at " << p;
                    // Positions the buffer jumped over must hold no deletion in the model. A jump
                    // from 0 to 5 checks 1 to 4, so a mark the buffer forgets to report is found.
                    for (Position q = previous + 1; q < p; q++)
                        ASSERT_EQ(marks.deletionBits[static_cast<size_t>(q)], 0) << Where() << " deletions at " << q;
                }
                previous = p;
                p = next;
            }
            if (marks.valid) {
                for (Position q = previous + 1; q <= length; q++)
                    ASSERT_EQ(marks.deletionBits[static_cast<size_t>(q)], 0) << Where() << " deletions at " << q;
            }
        }
    }

    std::uint32_t seed;
    std::mt19937 rng;
    CellBuffer buffer;
    std::string text;
    std::vector<ModelAction> actions;
    // Actions before this index are done, and those from it on can be redone.
    int current = 0;
    MarksModel marks;
    int step = 0;
    const char *lastOp = "";
};

TEST(CellBufferModel, RandomEditSequencesMatchStringModel) {
    // Sized to run in a few seconds under the sanitizers; the fuzz target
    // drives the same operations for longer.
    for (std::uint32_t seed = 1; seed <= 60; seed++) {
        // Even seeds keep style bytes and odd ones do not, so both storage layouts go through the
        // same kinds of edits.
        ModelRun run(seed, seed % 2 == 0);
        run.Run(200);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
} // namespace Tessera::Internal
