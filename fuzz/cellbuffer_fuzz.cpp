// Drives a CellBuffer with edit, undo, redo, save and setting operations read
// from the fuzz input and checks it against a plain string model after every
// operation: text, line starts, character indexes and undo availability; and
// against a model of the undo history's rules: which actions start an undo
// step (typing and deleting runs, groups, container actions), how many
// actions an undo or redo reverts, and whether the text is at its save point.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "document/buffer/CellBuffer.h"
#include "document/text/UnicodeText.h"
#include "tests/support/PlainTextModel.h"

using namespace Tessera::Internal;

namespace {

// Hands out the fuzz bytes front to back without owning them. Once they run out, Byte gives 0, so
// an operation cut short by the end of the input still gets parameters.
class Input {
public:
    Input(const std::uint8_t *data_, size_t size_) : data(data_), size(size_) {}
    bool Empty() const { return at >= size; }
    unsigned Byte() { return at < size ? data[at++] : 0; }
    // May return fewer than n bytes, even none, when the input ends first.
    std::string Bytes(size_t n) {
        std::string s;
        while (n-- && at < size)
            s += static_cast<char>(data[at++]);
        return s;
    }

private:
    const std::uint8_t *data;
    size_t size;
    size_t at = 0;
};

// Aborting turns a broken expectation into a crash, which the fuzzer reports together with the
// input that caused it.
[[noreturn]] void Fail(const char *what) {
    std::fprintf(stderr, "cellbuffer_fuzz: %s\n", what);
    std::abort();
}

void Expect(bool condition, const char *what) {
    if (!condition)
        Fail(what);
}

constexpr int insertAction = 0;
constexpr int removeAction = 1;
constexpr int containerAction = 2;

// One recorded edit. It keeps the inserted or removed bytes, so it can be replayed in either
// direction. For a container action, position holds the token and text is empty.
struct Action {
    int type;
    Position position;
    std::string text;
    // The next action belongs to the same undo step.
    bool coalesces = true;
};

// The undo history as its rules tell it: the recorded actions with their
// step flags, the current action, the save point and the group depth.
struct HistoryModel {
    std::vector<Action> actions;
    // Counts the applied actions: those below this index can be undone, those from it on can be
    // redone.
    int current = 0;
    // The value of current when the text was saved, or -1 once that state can't be reached again.
    int savePoint = 0;
    int depth = 0;

    // Records an action at the current point; true when it starts an undo step.
    bool Record(Action action, bool mayCoalesce) {
        const int c = current;
        // Recording discards the actions past c. If the save point lies among them, no undo or
        // redo leads back to it: save at 5, undo to 3, type, and it becomes -1. A save point equal
        // to c survives.
        if (c < savePoint)
            savePoint = -1;
        bool starts = true;
        bool flag = mayCoalesce;
        if (depth != 0) {
            // Inside a group only the flag of the preceding action counts. Actions recorded in the
            // group are flagged true, so the ones after the first join it whatever their type or
            // position.
            starts = c == 0 || !actions[static_cast<size_t>(c - 1)].coalesces;
            flag = depth > 0 ? true : mayCoalesce;
        } else if (c > 0) {
            // Coalescing container actions are looked through.
            int i = c - 1;
            while (i > 0 && actions[static_cast<size_t>(i)].type == containerAction &&
                   actions[static_cast<size_t>(i)].coalesces)
                i--;
            const Action &previous = actions[static_cast<size_t>(i)];
            bool join = false;
            // An edit made right at the save point doesn't join the step before it, so that
            // undoing it stops at the saved state.
            if (c != savePoint && mayCoalesce && previous.coalesces) {
                flag = true;
                // Container actions join regardless of position. Otherwise the types must match.
                // An insertion must continue the last one: after "ab" at 4, the next must be at 6.
                // A removal must be of 1 or 2 bytes and either end where the last one began
                // (backspacing: 4 after 5, one byte) or begin at the same position (deleting
                // forwards).
                if (action.type == containerAction || previous.type == containerAction)
                    join = true;
                else if (action.type != previous.type)
                    join = false;
                else if (action.type == insertAction)
                    join = action.position == previous.position + static_cast<Position>(previous.text.size());
                else
                    join = (action.text.size() == 1 || action.text.size() == 2) &&
                           (action.position + static_cast<Position>(action.text.size()) == previous.position ||
                            action.position == previous.position);
            }
            starts = !join;
            // The step boundary lies directly before the new action, so the flag to clear is that
            // of c - 1, even when the look-back went past it to an older action.
            if (starts)
                actions[static_cast<size_t>(c - 1)].coalesces = false;
        }
        action.coalesces = flag;
        // Drops the actions that could have been redone, as a new edit replaces them.
        actions.resize(static_cast<size_t>(c));
        actions.push_back(std::move(action));
        current = c + 1;
        return starts;
    }
    // Only the outermost group touches the flag of the action before it: false makes the group
    // start a step of its own, true lets it join the previous one.
    void BeginGroup(bool mayCoalesce) {
        if (depth == 0 && current > 0)
            actions[static_cast<size_t>(current - 1)].coalesces = mayCoalesce;
        depth++;
    }
    // Closes the step at the end of the outermost group, so a later edit can't join it. Needs an
    // open group.
    void EndGroup() {
        depth--;
        if (depth == 0 && current > 0)
            actions[static_cast<size_t>(current - 1)].coalesces = false;
    }
    // The actions the next undo reverts: back to the one after the newest
    // earlier action that does not coalesce.
    int UndoSteps() const {
        if (current <= 1)
            return current;
        // The flag of the newest action itself is not consulted. With flags 1 1 0 1 0 and current
        // 5, i goes from 4 to 3 and stops at the 0 before it, which gives 2 actions.
        int i = current - 1;
        while (i > 0 && actions[static_cast<size_t>(i - 1)].coalesces)
            i--;
        return current - i;
    }
    // The actions the next redo applies: up to the first that does not
    // coalesce, or the last.
    int RedoSteps() const {
        const int count = static_cast<int>(actions.size());
        if (current >= count)
            return 0;
        // With flags 1 1 0 1 0 and current 0, j stops at 2, the first 0, which gives 3 actions.
        int j = current;
        while (j < count - 1 && actions[static_cast<size_t>(j)].coalesces)
            j++;
        return j - current + 1;
    }
    // Leaves depth alone; the caller resets it.
    void Clear() {
        actions.clear();
        current = 0;
        savePoint = 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
    Input in(data, size);
    CellBuffer cb((in.Byte() & 1) != 0, false);
    cb.utf8 = true;
    std::string text;
    HistoryModel history;
    int operations = 0;
    // Records an edit the buffer made and checks where its undo step starts.
    auto record = [&](int type, Position position, std::string bytes, bool startsStep) {
        // Text edits always ask to coalesce, so the model's rules alone decide whether they join.
        const bool modelStarts = history.Record({type, position, std::move(bytes)}, true);
        Expect(startsStep == modelStarts, "undo step start");
    };
    auto apply = [&](const Action &a, bool forward) {
        if (a.type == containerAction)
            return;
        // Redoing an insertion and undoing a removal both put the text back; the other two cases
        // erase it.
        if ((a.type == insertAction) == forward)
            text.insert(static_cast<size_t>(a.position), a.text);
        else
            text.erase(static_cast<size_t>(a.position), a.text.size());
    };
    // The cap bounds the run time, since the whole text and its line starts are compared after
    // every operation.
    while (!in.Empty() && operations++ < 400) {
        const unsigned op = in.Byte() % 13;
        const auto length = static_cast<Position>(text.size());
        bool startsStep = false;
        switch (op) {
        case 0:
        case 1:
        case 2: {
            const Position p = static_cast<Position>(in.Byte() * 256u + in.Byte()) % (length + 1);
            const std::string s = in.Bytes(1 + in.Byte() % (op == 2 ? 200 : 8));
            // Skips the edit but not the checks below, and keeps the text within 2000 bytes.
            if (length + static_cast<Position>(s.size()) > 2000)
                break;
            cb.InsertText(p, s.data(), static_cast<Position>(s.size()), startsStep);
            if (cb.IsCollectingUndo())
                record(insertAction, p, s, startsStep);
            text.insert(static_cast<size_t>(p), s);
            break;
        }
        case 3:
        case 4: {
            if (length == 0)
                break;
            const Position p = static_cast<Position>(in.Byte() * 256u + in.Byte()) % length;
            // Keeps the range inside the text and never empty: with length 10, p 7 and byte 200, n
            // is 1 + 200 % 3 = 3, which reaches exactly to the end.
            const Position n = 1 + static_cast<Position>(in.Byte()) % (length - p);
            // Taken before the deletion, because undoing it in the model needs these bytes.
            const std::string removed = text.substr(static_cast<size_t>(p), static_cast<size_t>(n));
            cb.DeleteText(p, n, startsStep);
            if (cb.IsCollectingUndo())
                record(removeAction, p, removed, startsStep);
            text.erase(static_cast<size_t>(p), static_cast<size_t>(n));
            break;
        }
        case 5:
            Expect(cb.HasUndoStep() == (history.current > 0), "undo availability");
            if (cb.HasUndoStep()) {
                const int steps = cb.StartUndoSteps();
                // Checked before the loop, which uses the count to index the model's actions.
                Expect(steps == history.UndoSteps(), "actions of an undo step");
                for (int k = 0; k < steps; k++) {
                    cb.UndoStep();
                    apply(history.actions[static_cast<size_t>(--history.current)], false);
                }
            }
            break;
        case 6:
            Expect(cb.HasRedoStep() == (history.current < static_cast<int>(history.actions.size())),
                   "redo availability");
            if (cb.HasRedoStep()) {
                const int steps = cb.StartRedoSteps();
                Expect(steps == history.RedoSteps(), "actions of a redo step");
                for (int k = 0; k < steps; k++) {
                    cb.RedoStep();
                    apply(history.actions[static_cast<size_t>(history.current++)], true);
                }
            }
            break;
        case 7:
            cb.MarkSavePoint();
            history.savePoint = history.current;
            break;
        case 8:
            // An open group is closed before another can begin, so the depth here stays at 0 or 1.
            if (cb.UndoGroupDepth() > 0) {
                cb.EndUndoGroup();
                history.EndGroup();
            } else {
                const bool mayCoalesce = in.Byte() & 1;
                cb.BeginUndoGroup(mayCoalesce);
                history.BeginGroup(mayCoalesce);
            }
            break;
        case 9:
            cb.SelectLineEndTypes(in.Byte() & 1);
            break;
        case 10: {
            const unsigned b = in.Byte();
            if (b & 4)
                cb.ActivateCharacterIndex(1 + static_cast<int>(b % 3));
            else
                cb.DeactivateCharacterIndex(1 + static_cast<int>(b % 3));
            break;
        }
        case 11: {
            // A container's token, recorded whether or not undo is collected.
            const Position token = static_cast<Position>(in.Byte());
            const bool mayCoalesce = in.Byte() & 1;
            cb.AddContainerUndoAction(token, mayCoalesce);
            // The buffer call reports no step start, so the result is dropped; a disagreement
            // shows up in the later undo and redo counts.
            history.Record({containerAction, token, std::string()}, mayCoalesce);
            break;
        }
        default:
            if (cb.UndoGroupDepth() > 0) {
                cb.EndUndoGroup();
                history.EndGroup();
            }
            cb.SetCollectUndo(in.Byte() & 1);
            history.depth = 0;
            // Edits made while collecting is off go unrecorded, so older actions would hold
            // positions that no longer fit the text. Both histories therefore restart empty.
            cb.ClearUndoHistory();
            history.Clear();
            cb.SetChangeMarking(false);
            cb.SetChangeMarking(true);
            break;
        }

        // Must come before the copy: stored is sized from the model, while CopyText is asked for
        // the buffer's length.
        Expect(cb.Length() == static_cast<Position>(text.size()), "length");
        std::string stored(text.size(), '\0');
        cb.CopyText(stored.data(), 0, cb.Length());
        Expect(stored == text, "text");
        const std::vector<Position> starts = Testing::ModelLineStarts(text, cb.LineEndTypes() != 0);
        Expect(cb.LineCount() == static_cast<Line>(starts.size()) - 1, "line count");
        Position codePoints = 0;
        Position units = 0;
        const int indexes = cb.ActiveCharacterIndexes();
        // There is one more start than there are lines, so this also checks the boundary after the
        // last line.
        for (size_t line = 0; line < starts.size(); line++) {
            Expect(cb.StartOfLine(static_cast<Line>(line)) == starts[line], "line start");
            if (indexes & CharacterIndexCodePoints)
                Expect(cb.LineStartInIndex(static_cast<Line>(line), CharacterIndexCodePoints) == codePoints,
                       "code-point index");
            if (indexes & CharacterIndexUtf16)
                Expect(cb.LineStartInIndex(static_cast<Line>(line), CharacterIndexUtf16) == units, "UTF-16 index");
            // The totals grow only after the checks, so each line is compared with the count of
            // characters before it.
            if (line + 1 < starts.size()) {
                const std::string_view lineText = std::string_view(text).substr(
                    static_cast<size_t>(starts[line]), static_cast<size_t>(starts[line + 1] - starts[line]));
                const auto [lineCodePoints, lineUnits] = Testing::ModelCharacters(lineText);
                codePoints += lineCodePoints;
                units += lineUnits;
            }
        }
        Expect(cb.CurrentAction() == history.current, "current action");
        Expect(cb.ActionCount() == static_cast<int>(history.actions.size()), "action count");
        Expect(cb.UndoGroupDepth() == history.depth, "group depth");
        Expect(cb.SavePointAction() == history.savePoint, "save point");
        Expect(cb.AtSavePoint() == (history.current == history.savePoint), "at the save point");
        if (cb.HasChangeMarks()) {
            // A run that ends at or before p would keep a walk over the runs from advancing.
            for (Position p = 0; p < cb.Length(); p++)
                Expect(cb.EditionRunEnd(p) > p && cb.EditionRunEnd(p) <= cb.Length(), "edition run");
        }
    }
    return 0;
}
