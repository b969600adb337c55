// Typing into the selection: overtype, enclosing, several carets,
// rectangles, virtual space, the char-added notification and new lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

// The caret comes first, the order in which the test hands both to ECM_SET_SELECTION and
// ECM_ADD_SELECTION. {3, 1} is thus a selection made left to right, {0, 3} one made right to left,
// and equal values a plain caret.
struct Selected {
    Position caret;
    Position anchor;
};

// The last three fields have defaults, so a row of the table stops at the last one it changes.
struct TypingCase {
    const char *name;
    const char *text;
    std::vector<Selected> ranges; // the first is the main range
    std::string typed;
    std::string expected;
    Selected expectedMain;
    bool overtype = false;
    // In the rows below, bit 0x01 lets "(" enclose the selection and 0x10 a double quote. With the
    // bit of another character set, the typed one replaces the selection as usual.
    int encloseMask = 0;
    bool additionalTyping = true;
};

TEST(TypingTest, TypedCharacterIntoTheSelection) {
    // Expected positions count the text added before them. With three carets the main one starts
    // at 5, moves past its own character and is pushed on by the two typed at 1 and 3, so it ends
    // at 8. Enclosing "abc" shifts both ends by one for the "(" and keeps the direction: caret 0
    // and anchor 3 become 1 and 4.
    const TypingCase cases[] = {
        {"insert", "ab", {{1, 1}}, "x", "axb", {2, 2}},
        {"replace a selection", "abcd", {{3, 1}}, "x", "axd", {2, 2}},
        {"overtype replaces the next character", "xy", {{0, 0}}, "z", "zy", {1, 1}, true},
        {"overtype appends at a line end", "ab\ncd", {{2, 2}}, "z", "abz\ncd", {3, 3}, true},
        {"overtype before CR LF deletes nothing", "ab\r\ncd", {{2, 2}}, "z", "abz\r\ncd", {3, 3}, true},
        {"overtype at the document end", "ab", {{2, 2}}, "z", "abz", {3, 3}, true},
        {"enclose left to right", "abc", {{3, 0}}, "(", "(abc)", {4, 1}, false, 0x01},
        {"enclose right to left", "abc", {{0, 3}}, "(", "(abc)", {1, 4}, false, 0x01},
        {"enclose in quotes", "abc", {{3, 0}}, "\"", "\"abc\"", {4, 1}, false, 0x10},
        {"enclose bit not set", "abc", {{3, 0}}, "(", "(", {1, 1}, false, 0x10},
        {"enclose needs a selection", "abc", {{1, 1}}, "(", "a(bc", {2, 2}, false, 0x01},
        {"three carets", "a\nb\nc", {{5, 5}, {1, 1}, {3, 3}}, "x", "ax\nbx\ncx", {8, 8}},
        {"only the main caret without additional typing",
         "a\nb",
         {{3, 3}, {1, 1}},
         "x",
         "a\nbx",
         {4, 4},
         false,
         0,
         false},
    };
    for (const TypingCase &c : cases) {
        TestEditor editor;
        editor.CallText(ECM_INSERT_TEXT, 0, c.text);
        // Typing at the end of the inserted text would join its undo step.
        editor.Call(ECM_EMPTY_UNDO_BUFFER);
        editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
        editor.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, c.additionalTyping ? 1 : 0);
        editor.Call(ECM_SET_OVERTYPE, c.overtype ? 1 : 0);
        editor.Call(ECM_SET_SELECTION_ENCLOSE_MASK, static_cast<std::uintptr_t>(c.encloseMask));
        // This sets the main range; the loop then starts at index 1 to add the others to it.
        editor.Call(ECM_SET_SELECTION, static_cast<std::uintptr_t>(c.ranges[0].caret), c.ranges[0].anchor);
        for (std::size_t i = 1; i < c.ranges.size(); i++)
            editor.Call(ECM_ADD_SELECTION, static_cast<std::uintptr_t>(c.ranges[i].caret), c.ranges[i].anchor);
        // The position and anchor read after typing are those of the main selection, so range 0
        // has to be the main one whatever adding the others did.
        editor.Call(ECM_SET_MAIN_SELECTION, 0);
        // Drops what the setup reported, so that the count below covers the typing alone.
        editor.notifications.clear();
        editor.TypeCharacter(c.typed.data(), static_cast<Position>(c.typed.size()), 0);
        EXPECT_EQ(editor.Text(), c.expected) << c.name;
        EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), c.expectedMain.caret) << c.name;
        EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), c.expectedMain.anchor) << c.name;
        // One typed character is reported once, even when it went in at three carets.
        EXPECT_EQ(editor.NotificationsOf(ECN_CHAR_ADDED).size(), 1u) << c.name;
        // One step of undo takes the typing back.
        editor.Call(ECM_UNDO);
        EXPECT_EQ(editor.Text(), c.text) << c.name;
        editor.CheckInvariants();
    }
}

TEST(TypingTest, CharAddedCarriesTheCharacterAndTheFlag) {
    TestEditor editor;
    // 65001 is UTF-8, in which the two bytes C3 A9 are the single character U+00E9.
    editor.document->SetCodePage(65001);
    const char eAcute[] = "\xC3\xA9";
    editor.TypeCharacter(eAcute, 2, 0);
    auto added = editor.NotificationsOf(ECN_CHAR_ADDED);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].record.character, 0xE9);
    EXPECT_EQ(added[0].record.listType, 0);
    editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
    editor.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, 1);
    // The first caret stands at 2, after the character just typed, so this adds a second one at
    // the start of the text.
    editor.Call(ECM_ADD_SELECTION, 0, 0);
    editor.notifications.clear();
    editor.TypeCharacter(eAcute, 2, 0);
    added = editor.NotificationsOf(ECN_CHAR_ADDED);
    ASSERT_EQ(added.size(), 1u);
    // With more than one selection the record holds the first byte typed, not the code point, and
    // listType is 1 instead of 0.
    EXPECT_EQ(added[0].record.character, 0xC3);
    EXPECT_EQ(added[0].record.listType, 1);
    EXPECT_EQ(editor.Text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
    // Nothing typed, nothing sent.
    editor.notifications.clear();
    editor.TypeCharacter("", 0, 0);
    EXPECT_TRUE(editor.NotificationsOf(ECN_CHAR_ADDED).empty());
}

TEST(TypingTest, VirtualSpaceBecomesIndentationOrSpaces) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "\nab");
    editor.Call(ECM_SET_TAB_WIDTH, 4);
    editor.document->SetUseTabs(true);
    // Caret and anchor get the same virtual space, so the selection stays empty.
    editor.Call(ECM_SET_SELECTION_N_CARET_VIRTUAL_SPACE, 0, 4);
    editor.Call(ECM_SET_SELECTION_N_ANCHOR_VIRTUAL_SPACE, 0, 4);
    editor.TypeCharacter("x", 1, 0);
    // The first line is empty, so the four columns become indentation: one tab at tab width 4.
    EXPECT_EQ(editor.Text(), "\tx\nab");
    editor.Call(ECM_SET_EMPTY_SELECTION, 5);
    editor.Call(ECM_SET_SELECTION_N_CARET_VIRTUAL_SPACE, 0, 4);
    editor.Call(ECM_SET_SELECTION_N_ANCHOR_VIRTUAL_SPACE, 0, 4);
    editor.TypeCharacter("x", 1, 0);
    // Position 5 is the end of "ab". Behind text the columns are filled with spaces even though
    // tabs are on: 5 + 4 spaces + "x" puts the caret at 10.
    EXPECT_EQ(editor.Text(), "\tx\nab    x");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 10);
}

TEST(TypingTest, RectangleTypedIntoBecomesThin) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "abc\ndef\nghi");
    editor.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, 1);
    editor.Call(ECM_SET_EMPTY_SELECTION, 1);
    // Build the rectangle with keys: from 1, Shift+Alt+Right then two downs.
    editor.Call(ECM_CHAR_RIGHT_RECT_EXTEND);
    editor.Call(ECM_LINE_DOWN_RECT_EXTEND);
    editor.Call(ECM_LINE_DOWN_RECT_EXTEND);
    // The rectangle is one column wide and three lines high, one selection a line, covering "b",
    // "e" and "h".
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 3);
    editor.TypeCharacter("x", 1, 0);
    EXPECT_EQ(editor.Text(), "axc\ndxf\ngxi");
    // The typed character took the place of the selected column, which leaves a rectangle without
    // width. It still has a caret on each line, so the next character goes in after every "x".
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_MODE), 3);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 3);
    editor.TypeCharacter("y", 1, 0);
    EXPECT_EQ(editor.Text(), "axyc\ndxyf\ngxyi");
}

TEST(TypingTest, CaretStickyModeTwoIgnoresWhiteSpace) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "ab");
    editor.Call(ECM_GOTO_POS, 2);
    // Stores the caret's x at the end of "ab" as the value to compare with.
    editor.SetLastXChosen();
    const int before = editor.lastXChosen;
    editor.Call(ECM_SET_CARET_STICKY, 2);
    editor.TypeCharacter(" ", 1, 0);
    // The caret has moved past the space, but the stored x has not followed it.
    EXPECT_EQ(editor.lastXChosen, before);
    editor.TypeCharacter("q", 1, 0);
    EXPECT_GT(editor.lastXChosen, before);
}

TEST(TypingTest, NewLineAtEveryCaret) {
    TestEditor editor;
    editor.document->SetEndOfLineMode(0);
    editor.CallText(ECM_INSERT_TEXT, 0, "ab\r\ncd");
    editor.Call(ECM_SET_ADDITIONAL_SELECTION_TYPING, 1);
    editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
    editor.Call(ECM_SET_SELECTION, 1, 1);
    // Position 5 lies between "c" and "d", since the CR LF takes 2 and 3.
    editor.Call(ECM_ADD_SELECTION, 5, 5);
    editor.notifications.clear();
    editor.Call(ECM_NEW_LINE);
    EXPECT_EQ(editor.Text(), "a\r\nb\r\nc\r\nd");
    std::vector<int> characters;
    for (const RecordedNotification &n : editor.NotificationsOf(ECN_CHAR_ADDED))
        characters.push_back(n.record.character);
    // Each character of a line end is reported by itself, so two carets with CR LF give four
    // notifications, where a typed character gives one for all carets.
    EXPECT_EQ(characters, (std::vector<int>{13, 10, 13, 10}));
    editor.Call(ECM_UNDO);
    // Both line ends go in a single step of undo.
    EXPECT_EQ(editor.Text(), "ab\r\ncd");

    // A new line replaces the selection; Return is bound to it.
    editor.document->SetEndOfLineMode(2);
    editor.Call(ECM_SET_SEL, 0, 2);
    editor.HandleKeyDown(ECK_RETURN, ECMOD_NORM, nullptr);
    // The selected "ab" gives way to one LF, while the CR LF that followed it stays.
    EXPECT_EQ(editor.Text(), "\n\r\ncd");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 1);
}

} // namespace
} // namespace Tessera::Internal::Testing
