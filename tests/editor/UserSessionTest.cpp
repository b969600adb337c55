// A random user session through the editor's interface: key commands from
// the default bindings, typed characters (some of them multi-byte) and
// clipboard operations and mouse gestures. After every step the text equals a model rebuilt
// from the change notifications, and every caret and anchor lies inside the
// text on a character boundary; undoing everything restores the original
// text and redoing everything the final one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/ChangeNotice.h"
#include "document/TextDocument.h"
#include "document/lexing/FoldLevel.h"
#include "editor/keys/KeyBindings.h"
#include "tests/editor/SelectionChecks.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

constexpr const char *original = "int main() {\n\treturn 0;\n}\n\n// caf\xC3\xA9 \xE2\x82\xAC end\n";

class Session {
public:
    explicit Session(unsigned int seed) : random(seed) {
        editor.CallText(ECM_INSERT_TEXT, 0, original);
        editor.Call(ECM_EMPTY_UNDO_BUFFER);
        editor.Call(ECM_SET_TAB_WIDTH, 4);
        // Every second session has a margin to click in.
        editor.Metrics().leftMargins = seed % 2 == 0 ? 20 : 0;
        // and every third a fold margin that folds when clicked.
        if (seed % 3 == 0) {
            editor.Metrics().marginSensitive = true;
            editor.Metrics().foldMargin = true;
            editor.automaticFold = 0x2;
            // "int main() {" heads a block of the two lines after it.
            editor.document->SetFoldLevelOfLine(0, FoldLevelBase | FoldLevelHeaderFlag);
            editor.document->SetFoldLevelOfLine(1, FoldLevelBase + 1);
            editor.document->SetFoldLevelOfLine(2, FoldLevelBase + 1);
        }
        model = original;
        editor.notifications.clear();
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    void Step() {
        const int kind = Pick(23);
        if (kind >= 20) {
            MouseGesture();
        } else if (kind < 9) {
            PressKey();
        } else if (kind < 14) {
            TypeCharacter();
        } else if (kind < 17) {
            Clipboard();
        } else if (kind < 18) {
            const auto length = static_cast<Position>(editor.Call(ECM_GET_LENGTH));
            const auto anchor = std::uniform_int_distribution<Position>(0, length)(random);
            const auto caret = std::uniform_int_distribution<Position>(0, length)(random);
            editor.Call(Pick(2) ? ECM_SET_SEL : ECM_ADD_SELECTION, static_cast<std::uintptr_t>(anchor), caret);
        } else {
            Options();
        }
    }

    // Applies the insertions and deletions the document reported to the
    // model text.
    void FollowChanges() {
        for (const RecordedNotification &n : editor.notifications) {
            if (n.record.code != ECN_MODIFIED)
                continue;
            const auto position = static_cast<std::size_t>(n.record.position);
            const auto length = static_cast<std::size_t>(n.record.length);
            if (n.record.modificationType & CHG_TEXT_INSERTED)
                model.insert(position, n.text);
            else if (n.record.modificationType & CHG_TEXT_DELETED)
                model.erase(position, length);
        }
        editor.notifications.clear();
    }

    TestEditor editor;
    std::string model;
    std::mt19937 random;

private:
    void PressKey() {
        const auto bindings = DefaultKeyBindings();
        const DefaultKeyBinding &row = bindings[static_cast<std::size_t>(Pick(static_cast<int>(bindings.size())))];
        bool consumed = false;
        editor.HandleKeyDown(row.key, row.modifiers, &consumed);
        EXPECT_TRUE(consumed);
    }

    void TypeCharacter() {
        static const char *const characters[] = {"a", "z", " ", "(", "\"", "{", "\t", "\xC3\xA9", "\xE2\x82\xAC", "1"};
        const char *typed = characters[Pick(static_cast<int>(std::size(characters)))];
        editor.TypeCharacter(typed, static_cast<Position>(std::strlen(typed)), 0);
    }

    void Clipboard() {
        static const unsigned int messages[] = {
            ECM_COPY,      ECM_CUT,     ECM_PASTE, ECM_PASTE, ECM_COPY_SELECTION_OR_LINE, ECM_CUT_SELECTION_OR_LINE,
            ECM_LINE_COPY, ECM_LINE_CUT};
        editor.Call(messages[Pick(static_cast<int>(std::size(messages)))]);
    }

    // A press, a few moves (some while the autoscroll timer ticks) and a
    // release at points in and around the window, with random modifiers;
    // presses come soon enough after each other to make multi-clicks.
    void MouseGesture() {
        const auto point = [this]() {
            // A quarter of the points near the start of the margin's lines.
            if (Pick(4) == 0)
                return PointD{static_cast<double>(Pick(24)), static_cast<double>(Pick(50))};
            return PointD{static_cast<double>(Pick(420) - 10), static_cast<double>(Pick(260) - 20)};
        };
        const int modifiers = Pick(8);
        PointD at = point();
        if (Pick(3) == 0)
            at = editor.lastClickPoint;
        editor.Press(at, editor.clock + (Pick(2) ? 100 : 1000), modifiers);
        for (int moves = Pick(4); moves > 0; moves--) {
            if (Pick(3) == 0)
                editor.HandleTimerTick(EditorCore::timerAutoScroll);
            else
                editor.HandleMouseMove(point(), Pick(8));
        }
        editor.Release(Pick(2) ? at : point(), modifiers);
    }

    void Options() {
        switch (Pick(5)) {
        case 0:
            editor.Call(ECM_SET_MULTIPLE_SELECTION, static_cast<std::uintptr_t>(Pick(2)));
            break;
        case 1:
            editor.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, static_cast<std::uintptr_t>(Pick(2)));
            break;
        case 2:
            editor.Call(ECM_SET_VIRTUAL_SPACE_OPTIONS, static_cast<std::uintptr_t>(Pick(8)));
            break;
        case 3:
            editor.Call(ECM_SET_SELECTION_ENCLOSE_MASK, static_cast<std::uintptr_t>(Pick(2) ? 0x77 : 0));
            break;
        default:
            editor.Call(ECM_CHANGE_SELECTION_MODE, static_cast<std::uintptr_t>(Pick(4)));
            break;
        }
    }
};

TEST(UserSessionTest, RandomKeysTypingAndClipboardKeepTheTextAndSelectionSound) {
    constexpr int sessions = 6;
    constexpr int steps = 1500;
    for (unsigned int seed = 1; seed <= sessions; seed++) {
        Session session(seed);
        TestEditor &editor = session.editor;
        for (int step = 0; step < steps; step++) {
            session.Step();
            session.FollowChanges();
            ASSERT_EQ(editor.Text(), session.model) << "seed " << seed << " step " << step;
            ASSERT_NO_FATAL_FAILURE(CheckEditor(editor, step)) << "seed " << seed;
            editor.CheckInvariants();
        }
        const std::string final = editor.Text();
        while (editor.Call(ECM_CAN_UNDO))
            editor.Call(ECM_UNDO);
        EXPECT_EQ(editor.Text(), original) << "seed " << seed;
        while (editor.Call(ECM_CAN_REDO))
            editor.Call(ECM_REDO);
        EXPECT_EQ(editor.Text(), final) << "seed " << seed;
        ASSERT_NO_FATAL_FAILURE(CheckEditor(editor, steps)) << "seed " << seed;
    }
}

} // namespace
} // namespace Tessera::Internal::Testing
