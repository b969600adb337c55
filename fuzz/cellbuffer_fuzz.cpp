// Drives a CellBuffer with edit, undo, redo, save and setting operations read
// from the fuzz input and checks it against a plain string model after every
// operation: text, line starts, character indexes and undo availability.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "document/storage/CellBuffer.h"
#include "document/text/UnicodeText.h"
#include "tests/support/PlainTextModel.h"

using namespace Tessera::Internal;

namespace {

class Input {
public:
    Input(const std::uint8_t *data_, size_t size_) : data(data_), size(size_) {}
    bool Empty() const { return at >= size; }
    unsigned Byte() { return at < size ? data[at++] : 0; }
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

[[noreturn]] void Fail(const char *what) {
    std::fprintf(stderr, "cellbuffer_fuzz: %s\n", what);
    std::abort();
}

void Expect(bool condition, const char *what) {
    if (!condition)
        Fail(what);
}

struct Action {
    int type;
    Position position;
    std::string text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
    Input in(data, size);
    CellBuffer cb((in.Byte() & 1) != 0, false);
    cb.utf8 = true;
    std::string text;
    std::vector<Action> actions;
    int current = 0;
    int operations = 0;
    auto record = [&](int type, Position position, std::string bytes) {
        actions.resize(static_cast<size_t>(current));
        actions.push_back({type, position, std::move(bytes)});
        current++;
    };
    auto apply = [&](const Action &a, bool forward) {
        if (a.type == 2)
            return;
        if ((a.type == 0) == forward)
            text.insert(static_cast<size_t>(a.position), a.text);
        else
            text.erase(static_cast<size_t>(a.position), a.text.size());
    };
    while (!in.Empty() && operations++ < 400) {
        const unsigned op = in.Byte() % 12;
        const auto length = static_cast<Position>(text.size());
        bool startsStep = false;
        switch (op) {
        case 0:
        case 1:
        case 2: {
            const Position p = static_cast<Position>(in.Byte() * 256u + in.Byte()) % (length + 1);
            const std::string s = in.Bytes(1 + in.Byte() % (op == 2 ? 200 : 8));
            if (length + static_cast<Position>(s.size()) > 2000)
                break;
            cb.InsertText(p, s.data(), static_cast<Position>(s.size()), startsStep);
            if (cb.IsCollectingUndo())
                record(0, p, s);
            text.insert(static_cast<size_t>(p), s);
            break;
        }
        case 3:
        case 4: {
            if (length == 0)
                break;
            const Position p = static_cast<Position>(in.Byte() * 256u + in.Byte()) % length;
            const Position n = 1 + static_cast<Position>(in.Byte()) % (length - p);
            const std::string removed = text.substr(static_cast<size_t>(p), static_cast<size_t>(n));
            cb.DeleteText(p, n, startsStep);
            if (cb.IsCollectingUndo())
                record(1, p, removed);
            text.erase(static_cast<size_t>(p), static_cast<size_t>(n));
            break;
        }
        case 5:
            Expect(cb.HasUndoStep() == (current > 0), "undo availability");
            if (cb.HasUndoStep()) {
                for (int steps = cb.StartUndoSteps(); steps > 0; steps--) {
                    cb.UndoStep();
                    apply(actions[static_cast<size_t>(--current)], false);
                }
            }
            break;
        case 6:
            Expect(cb.HasRedoStep() == (current < static_cast<int>(actions.size())), "redo availability");
            if (cb.HasRedoStep()) {
                for (int steps = cb.StartRedoSteps(); steps > 0; steps--) {
                    cb.RedoStep();
                    apply(actions[static_cast<size_t>(current++)], true);
                }
            }
            break;
        case 7:
            cb.MarkSavePoint();
            break;
        case 8:
            if (cb.UndoGroupDepth() > 0)
                cb.EndUndoGroup();
            else
                cb.BeginUndoGroup(in.Byte() & 1);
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
        default:
            if (cb.UndoGroupDepth() > 0)
                cb.EndUndoGroup();
            cb.SetCollectUndo(in.Byte() & 1);
            cb.ClearUndoHistory();
            actions.clear();
            current = 0;
            cb.SetChangeMarking(false);
            cb.SetChangeMarking(true);
            break;
        }

        Expect(cb.Length() == static_cast<Position>(text.size()), "length");
        std::string stored(text.size(), '\0');
        cb.CopyText(stored.data(), 0, cb.Length());
        Expect(stored == text, "text");
        const std::vector<Position> starts = Testing::ModelLineStarts(text, cb.LineEndTypes() != 0);
        Expect(cb.LineCount() == static_cast<Line>(starts.size()) - 1, "line count");
        Position codePoints = 0;
        Position units = 0;
        const int indexes = cb.ActiveCharacterIndexes();
        for (size_t line = 0; line < starts.size(); line++) {
            Expect(cb.StartOfLine(static_cast<Line>(line)) == starts[line], "line start");
            if (indexes & CharacterIndexCodePoints)
                Expect(cb.LineStartInIndex(static_cast<Line>(line), CharacterIndexCodePoints) == codePoints,
                       "code-point index");
            if (indexes & CharacterIndexUtf16)
                Expect(cb.LineStartInIndex(static_cast<Line>(line), CharacterIndexUtf16) == units, "UTF-16 index");
            if (line + 1 < starts.size()) {
                const std::string_view lineText = std::string_view(text).substr(
                    static_cast<size_t>(starts[line]), static_cast<size_t>(starts[line + 1] - starts[line]));
                const auto [lineCodePoints, lineUnits] = Testing::ModelCharacters(lineText);
                codePoints += lineCodePoints;
                units += lineUnits;
            }
        }
        Expect(cb.CurrentAction() == current, "current action");
        if (cb.HasChangeMarks()) {
            for (Position p = 0; p < cb.Length(); p++)
                Expect(cb.EditionRunEnd(p) > p && cb.EditionRunEnd(p) <= cb.Length(), "edition run");
        }
    }
    return 0;
}
