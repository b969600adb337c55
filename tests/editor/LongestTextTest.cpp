// The edits that replace text, at the longest text a document takes: one that
// fits to the last byte is made; one a byte longer is refused whole, before
// anything is removed, so that text, selection, target and history stay as
// they were and no change is told.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

// What a refused edit must leave as it found it.
struct EditorState {
    std::string text;
    std::string selection;
    MessageResult targetStart;
    MessageResult targetEnd;
    bool operator==(const EditorState &) const = default;
};

// The values fill EditorState in the order of its fields. The two target ends share a type, so
// swapping them here would still compile.
EditorState StateOf(TestEditor &editor) {
    return {editor.Text(), editor.selection.ToText(), editor.Call(ECM_GET_TARGET_START),
            editor.Call(ECM_GET_TARGET_END)};
}

// Runs each case twice on a fresh editor: with the document's limit at exactly the length of the
// edited text, then one byte below it. The first run proves that the setup and the edit work and
// that the limit itself is allowed; the second proves that the same edit then changes nothing.
TEST(LongestTextTest, AReplacementThatDoesNotFitIsRefusedBeforeAnythingIsRemoved) {
    struct Case {
        const char *name;
        std::string text;
        // What the edit adds to the text.
        Position growth;
        // Sets up selection, target, clipboard or options only. It must leave the text alone,
        // because the limit is computed from the length of the starting text and the undo history
        // is emptied before this runs.
        std::function<void(TestEditor &)> prepare;
        std::function<void(TestEditor &)> edit;
        // The whole text expected when the edit fits. Its length is that of the starting text plus
        // growth, 6 + 6 = 12 bytes in the first case.
        std::string edited;
    };
    const Case cases[] = {
        {.name = "target replaced",
         .text = "xyzuvw",
         .growth = 6,
         .prepare = [](TestEditor &e) { e.Call(ECM_SET_TARGET_RANGE, 0, 3); },
         .edit = [](TestEditor &e) { e.CallText(ECM_REPLACE_TARGET, 9, "123456789"); },
         .edited = "123456789uvw"},
        {.name = "target in virtual space replaced",
         .text = "ab\ncd",
         .growth = 4,
         .prepare =
             [](TestEditor &e) {
                 // The three virtual spaces become real ones, so inserting one character adds 3 +
                 // 1 = 4 bytes; the fill counts towards the limit too.
                 e.Call(ECM_SET_TARGET_RANGE, 2, 2);
                 e.Call(ECM_SET_TARGET_START_VIRTUAL_SPACE, 3);
             },
         .edit = [](TestEditor &e) { e.CallText(ECM_REPLACE_TARGET, 1, "x"); },
         .edited = "ab   x\ncd"},
        {.name = "whole text replaced",
         .text = "xyzuvw",
         .growth = 6,
         .prepare = [](TestEditor &e) { e.Call(ECM_SET_SEL, 2, 4); },
         .edit = [](TestEditor &e) { e.CallText(ECM_REPLACE_ALL_TEXT, 0, "0123456789AB"); },
         .edited = "0123456789AB"},
        {.name = "selection replaced",
         .text = "xyzuvw",
         .growth = 6,
         .prepare = [](TestEditor &e) { e.Call(ECM_SET_SEL, 0, 3); },
         .edit = [](TestEditor &e) { e.CallText(ECM_REPLACE_SEL, 0, "123456789"); },
         .edited = "123456789uvw"},
        {.name = "tab over the selection",
         .text = "xyzuvw",
         .growth = 7,
         .prepare =
             [](TestEditor &e) {
                 // With tabs off, eight spaces take the place of one selected character: 8 - 1 = 7
                 // bytes more.
                 e.Call(ECM_SET_USE_TABS, 0);
                 e.Call(ECM_SET_SEL, 0, 1);
             },
         .edit = [](TestEditor &e) { e.Call(ECM_TAB); },
         .edited = "        yzuvw"},
        {.name = "paste over the selection",
         .text = "xyzuvw",
         .growth = 6,
         .prepare =
             [](TestEditor &e) {
                 e.clipboard.text = "123456789";
                 e.Call(ECM_SET_SEL, 0, 3);
             },
         .edit = [](TestEditor &e) { e.Call(ECM_PASTE); },
         .edited = "123456789uvw"},
        {.name = "a wide character typed over two selections",
         .text = "xyzuvw",
         .growth = 4,
         .prepare =
             [](TestEditor &e) {
                 e.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, 1);
                 // The ranges 0-1 and 4-5 each trade one byte for three. With the limit at 9, the
                 // first replacement alone would fit (6 + 2 = 8), so the refusal must rest on the
                 // sum over both ranges.
                 e.Call(ECM_SET_SELECTION, 1, 0);
                 e.Call(ECM_ADD_SELECTION, 5, 4);
             },
         .edit = [](TestEditor &e) { e.TypeCharacter("\xE2\x82\xAC", 3, 0); },
         .edited = "\xE2\x82\xACyzu\xE2\x82\xACw"},
        {.name = "lines dragged into a CR LF document",
         .text = "a\nb\nxyz",
         .growth = 2,
         .prepare =
             [](TestEditor &e) {
                 // Both line ends grow from LF to CR LF, so the four bytes dragged are six when
                 // dropped. The result is 7 - 4 + 6 = 9 bytes; counting the old lines as staying
                 // would give 13 and refuse a move that fits.
                 e.Call(ECM_SET_EOL_MODE, 0);
                 e.Call(ECM_SET_SEL, 0, 4);
                 e.dragState = TestEditor::dragOwnSelection;
             },
         .edit = [](TestEditor &e) { e.InsertDroppedText(VirtualPosition(7), 4, "a\nb\n", true, false); },
         .edited = "xyza\r\nb\r\n"},
        {.name = "case changed by the application's conversion",
         .text = "xyzuvw",
         .growth = 3,
         .prepare =
             [](TestEditor &e) {
                 // Doubling each character makes the conversion lengthen the text: "xyz" becomes
                 // "xxyyzz", 3 bytes more.
                 e.convertForCommand = [](int, const std::string &text) {
                     std::string doubled;
                     for (const char c : text)
                         doubled.append(2, c);
                     return std::optional<std::string>(doubled);
                 };
                 e.Call(ECM_SET_SEL, 0, 3);
             },
         .edit = [](TestEditor &e) { e.Call(ECM_CHANGE_CASE, 3); },
         .edited = "xxyyzzuvw"},
    };
    for (const Case &c : cases) {
        for (const bool fits : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (fits ? ", fits" : ", a byte too long"));
            TestEditor editor;
            // The limit is set before the text goes in. The starting text fits even in the refused
            // run, since the smallest growth is 2 and so at least one byte stays free.
            editor.UseDocumentOfLongestText(static_cast<Position>(c.text.size()) + c.growth - (fits ? 0 : 1));
            editor.CallText(ECM_INSERT_TEXT, 0, c.text.c_str());
            // Forgets the insertion of the starting text, which would otherwise leave something to
            // undo and spoil the ECM_CAN_UNDO check below.
            editor.Call(ECM_EMPTY_UNDO_BUFFER);
            c.prepare(editor);
            const EditorState before = StateOf(editor);
            // Drops what the setup notified, so that any ECN_MODIFIED found afterwards comes from
            // the edit.
            editor.notifications.clear();
            bool refused = false;
            // Some cases edit by message and others call a method such as TypeCharacter directly,
            // so a thrown std::length_error counts as a refusal as much as a status does.
            try {
                c.edit(editor);
            } catch (const std::length_error &) {
                refused = true;
            }
            // A message reports the refusal as its status.
            refused = refused || editor.Call(ECM_GET_STATUS) == 1;
            if (fits) {
                EXPECT_FALSE(refused);
                EXPECT_EQ(editor.Text(), c.edited);
                continue;
            }
            EXPECT_TRUE(refused);
            EXPECT_EQ(StateOf(editor), before);
            EXPECT_FALSE(editor.Call(ECM_CAN_UNDO));
            EXPECT_TRUE(editor.NotificationsOf(ECN_MODIFIED).empty());
        }
    }
}

} // namespace
} // namespace Tessera::Internal::Testing
