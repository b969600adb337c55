// Random editing through messages: after every step every selection range,
// the caret and the display-line map stay inside the text and on character
// boundaries.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "document/TextDocument.h"
#include "tests/editor/SelectionChecks.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

// Drives an editor through random operations and checks its state after each one. Step draws one
// of sixteen choices and takes its arguments from Any, Boundary and Piece, which share one
// generator, so the seed determines the run for a given compiler and standard library. The test at
// the end runs a new RandomEditor for each seed, so that text, selections and undo history start
// afresh, and calls CheckEditor after every step.
class RandomEditor {
public:
    explicit RandomEditor(unsigned int seed) : random(seed) {}

    // The length is asked for on each call because every step may change it. Both ends are
    // included, so an empty text still yields -3 to 3.
    Position Any() {
        // Mostly inside the text, sometimes outside it or inside a character.
        const Position length = editor.Call(ECM_GET_LENGTH);
        std::uniform_int_distribution<Position> pick(-3, length + 3);
        return pick(random);
    }
    // Gives a place where text can be inserted or deleted without splitting a character. In a text
    // starting with a three-byte character, a draw of 2 walks back to 0. Position 0 must count as
    // a boundary, as nothing else ends the loop.
    Position Boundary() {
        Position position = std::clamp<Position>(Any(), 0, editor.Call(ECM_GET_LENGTH));
        while (!OnCharacterBoundary(*editor.document, position))
            position--;
        return position;
    }
    // The mix covers both line ends, a piece with several lines, and characters of two, three and
    // four bytes, which make byte positions differ from character boundaries.
    const char *Piece() {
        static const char *const pieces[] = {"a",
                                             "bc",
                                             "\n",
                                             "\r\n",
                                             "x\ny\n",
                                             "\xC3\xA9",
                                             "\xE2\x82\xAC!",
                                             "\xF0\x9F\x98\x80",
                                             "tab\t",
                                             "long line of text "};
        return pieces[std::uniform_int_distribution<int>(0, std::size(pieces) - 1)(random)];
    }

    void Step() {
        const int choice = std::uniform_int_distribution<int>(0, 15)(random);
        // Kept before the operation runs, so that a failed check can name it.
        lastChoice = choice;
        switch (choice) {
        case 0:
        case 1:
            editor.CallText(ECM_INSERT_TEXT, static_cast<std::uintptr_t>(Boundary()), Piece());
            break;
        case 2:
            // Past the end: refused with status 3.
            editor.CallText(ECM_INSERT_TEXT,
                            static_cast<std::uintptr_t>(editor.Call(ECM_GET_LENGTH) +
                                                        std::uniform_int_distribution<Position>(1, 3)(random)),
                            Piece());
            if (editor.Call(ECM_GET_STATUS) != STATUS_INVALID_POSITION)
                ADD_FAILURE() << "insertion past the end accepted";
            // Without the reset, the old status would satisfy this check the next time even if
            // that insertion were accepted.
            editor.Call(ECM_SET_STATUS, STATUS_OK);
            break;
        case 3: {
            const Position start = Boundary();
            const Position end = Boundary();
            // The two draws come in any order, while the message wants a start and a length: 9 and
            // 4 delete 5 bytes from 4. Equal draws delete nothing.
            editor.Call(ECM_DELETE_RANGE, static_cast<std::uintptr_t>(std::min(start, end)),
                        std::max(start, end) - std::min(start, end));
            break;
        }
        case 4:
            editor.CallText(ECM_REPLACE_SEL, 0, Piece());
            break;
        case 5:
            // Unlike the insertions, selections get raw positions. A draw of -3 becomes a huge
            // unsigned value in the first argument, and the selection must still end up inside the
            // text.
            editor.Call(ECM_SET_SEL, static_cast<std::uintptr_t>(Any()), Any());
            break;
        case 6:
            editor.Call(ECM_ADD_SELECTION, static_cast<std::uintptr_t>(Any()), Any());
            break;
        case 7: {
            const unsigned int setters[] = {ECM_SET_SELECTION_N_CARET, ECM_SET_SELECTION_N_ANCHOR,
                                            ECM_SET_SELECTION_N_START, ECM_SET_SELECTION_N_END,
                                            ECM_SET_MAIN_SELECTION,    ECM_DROP_SELECTION_N};
            const unsigned int message = setters[std::uniform_int_distribution<int>(0, 5)(random)];
            // The index runs from 0 to 4 however many selections there are, so it often names one
            // that does not exist.
            editor.Call(message, std::uniform_int_distribution<std::uintptr_t>(0, 4)(random), Any());
            break;
        }
        case 8:
            // Also sent when there may be nothing to undo, as with redo below.
            editor.Call(ECM_UNDO);
            break;
        case 9:
            editor.Call(ECM_REDO);
            break;
        case 10:
            // The group is closed within the same step, so no later operation runs inside it.
            editor.Call(ECM_BEGIN_UNDO_GROUP);
            editor.CallText(ECM_INSERT_TEXT, static_cast<std::uintptr_t>(Boundary()), Piece());
            editor.CallText(ECM_REPLACE_SEL, 0, Piece());
            editor.Call(ECM_END_UNDO_GROUP);
            break;
        case 11: {
            const Line lines = editor.displayLines->DocumentLineCount();
            // The upper bound is the line count itself, one past the last line, and first may be
            // greater than last. The display-line map has to cope with both.
            const Line first = std::uniform_int_distribution<Line>(0, lines)(random);
            const Line last = std::uniform_int_distribution<Line>(0, lines)(random);
            editor.displayLines->ShowLines(first, last, std::uniform_int_distribution<int>(0, 1)(random) == 1);
            // As the editor's own callers do after changing display lines.
            editor.UpdateScrollBars();
            break;
        }
        case 12: {
            const Line lines = editor.displayLines->DocumentLineCount();
            editor.displayLines->ChangeLineHeight(std::uniform_int_distribution<Line>(0, lines)(random),
                                                  std::uniform_int_distribution<Line>(1, 4)(random));
            editor.UpdateScrollBars();
            break;
        }
        case 13:
            editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(Any()));
            break;
        case 14:
            editor.Call(ECM_SET_UNDO_SELECTION_HISTORY, std::uniform_int_distribution<int>(0, 3)(random));
            break;
        default:
            // Clearing is kept rare, 1 in 41 of this choice or about twice in 1500 steps, so that
            // the text has time to grow.
            if (std::uniform_int_distribution<int>(0, 40)(random) == 0)
                editor.Call(ECM_CLEAR_ALL);
            else
                editor.Call(ECM_SELECT_ALL);
            break;
        }
    }

    int lastChoice = -1;
    std::mt19937 random;
    TestEditor editor;
};

TEST(RandomEditingTest, EverythingStaysInsideTheText) {
    for (const unsigned int seed : {1u, 7u, 2024u, 90210u}) {
        RandomEditor run(seed);
        for (int step = 0; step < 1500; step++) {
            run.Step();
            // Stops at the first step that breaks a rule, as later steps would only blur the
            // cause. The refusal check in Step is not fatal and lets the run go on.
            ASSERT_NO_FATAL_FAILURE(CheckEditor(run.editor, step))
                << "seed " << seed << " operation " << run.lastChoice;
        }
        // Done once for each seed, on the state left by all 1500 steps.
        run.editor.CheckInvariants();
    }
}

} // namespace
} // namespace Tessera::Internal::Testing
