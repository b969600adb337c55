// The three clipboard shapes round trip through the test host's clipboard:
// stream, rectangular and whole lines; cut, line copies and separators.
#include <gtest/gtest.h>

#include <string>

#include "document/TextDocument.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { editor.document->SetEndOfLineMode(2); }
    TestEditor editor;
};

TEST_F(ClipboardTest, StreamCopyCutAndPaste) {
    editor.CallText(ECM_INSERT_TEXT, 0, "hello world");
    editor.Call(ECM_SET_SEL, 0, 5);
    editor.Call(ECM_COPY);
    EXPECT_EQ(editor.clipboard.text, "hello");
    EXPECT_FALSE(editor.clipboard.rectangular);
    EXPECT_FALSE(editor.clipboard.lineCopy);
    editor.Call(ECM_DOCUMENT_END);
    editor.Call(ECM_PASTE);
    EXPECT_EQ(editor.Text(), "hello worldhello");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 16);
    editor.Call(ECM_SET_SEL, 5, 11);
    editor.Call(ECM_CUT);
    EXPECT_EQ(editor.Text(), "hellohello");
    EXPECT_EQ(editor.clipboard.text, " world");
    // Pasting replaces the selection, in one undo step.
    editor.Call(ECM_SET_SEL, 0, 5);
    editor.Call(ECM_PASTE);
    EXPECT_EQ(editor.Text(), " worldhello");
    editor.Call(ECM_UNDO);
    EXPECT_EQ(editor.Text(), "hellohello");
}

TEST_F(ClipboardTest, RectangularRoundTripPadsShortLines) {
    editor.CallText(ECM_INSERT_TEXT, 0, "abcd\nefgh\nij");
    editor.Call(ECM_EMPTY_UNDO_BUFFER);
    editor.Call(ECM_SET_EMPTY_SELECTION, 1);
    editor.Call(ECM_CHAR_RIGHT_RECT_EXTEND);
    editor.Call(ECM_CHAR_RIGHT_RECT_EXTEND);
    editor.Call(ECM_LINE_DOWN_RECT_EXTEND);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 2);
    editor.Call(ECM_COPY);
    EXPECT_EQ(editor.clipboard.text, "bc\nfg");
    EXPECT_TRUE(editor.clipboard.rectangular);
    // Pasted at column 4 of the second line: the third line is padded.
    editor.Call(ECM_SET_EMPTY_SELECTION, 9);
    editor.Call(ECM_PASTE);
    EXPECT_EQ(editor.Text(), "abcd\nefghbc\nij  fg");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 9);
    // At the last line, line ends are added as needed.
    editor.Call(ECM_SET_EMPTY_SELECTION, editor.Call(ECM_GET_LENGTH));
    editor.Call(ECM_PASTE);
    EXPECT_EQ(editor.Text(), "abcd\nefghbc\nij  fgbc\n      fg");
    editor.Call(ECM_UNDO);
    EXPECT_EQ(editor.Text(), "abcd\nefghbc\nij  fg");
}

TEST_F(ClipboardTest, LineCopiesPasteAboveTheCaretLine) {
    editor.CallText(ECM_INSERT_TEXT, 0, "one\ntwo\nthree");
    // Nothing selected: the caret line with a line end, as a line copy.
    editor.Call(ECM_SET_EMPTY_SELECTION, 10);
    editor.Call(ECM_COPY_SELECTION_OR_LINE);
    EXPECT_EQ(editor.clipboard.text, "three\n");
    EXPECT_TRUE(editor.clipboard.lineCopy);
    // Caret in the middle of a line: it stays on its character.
    editor.Call(ECM_SET_EMPTY_SELECTION, 5);
    editor.Call(ECM_PASTE);
    EXPECT_EQ(editor.Text(), "one\nthree\ntwo\nthree");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 11);
    // Caret at a line start: it ends after the pasted line.
    editor.Call(ECM_SET_EMPTY_SELECTION, 0);
    editor.Call(ECM_PASTE);
    EXPECT_EQ(editor.Text(), "three\none\nthree\ntwo\nthree");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 6);
    // A line copy without a line end gets one.
    editor.clipboard = ClipboardText{.text = "x", .lineCopy = true};
    editor.Call(ECM_SET_EMPTY_SELECTION, 2);
    editor.Call(ECM_PASTE);
    EXPECT_EQ(editor.Text(), "x\nthree\none\nthree\ntwo\nthree");
    // Cut of the caret line when nothing is selected.
    editor.Call(ECM_CUT_SELECTION_OR_LINE);
    EXPECT_EQ(editor.Text(), "x\none\nthree\ntwo\nthree");
    EXPECT_EQ(editor.clipboard.text, "three\n");
    // Line cut of the lines the selection touches.
    editor.Call(ECM_SET_SEL, 3, 7);
    editor.Call(ECM_LINE_CUT);
    EXPECT_EQ(editor.Text(), "x\ntwo\nthree");
    EXPECT_EQ(editor.clipboard.text, "one\nthree\n");
    editor.Call(ECM_LINE_COPY, 1);
    EXPECT_EQ(editor.clipboard.text, "two\n");
    EXPECT_TRUE(editor.clipboard.lineCopy);
}

TEST_F(ClipboardTest, SeparatorsNulBytesAndReadOnly) {
    editor.CallText(ECM_INSERT_TEXT, 0, "aa bb cc");
    editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
    editor.Call(ECM_SET_SELECTION, 8, 6);
    editor.Call(ECM_ADD_SELECTION, 2, 0);
    editor.Call(ECM_ADD_SELECTION, 5, 3);
    editor.CallText(ECM_SET_COPY_SEPARATOR, 0, "|");
    char buffer[32] = "";
    EXPECT_EQ(editor.Call(ECM_GET_SEL_TEXT, 0, reinterpret_cast<std::intptr_t>(buffer)), 8);
    EXPECT_STREQ(buffer, "aa|bb|cc");
    EXPECT_EQ(editor.Call(ECM_GET_COPY_SEPARATOR, 0, reinterpret_cast<std::intptr_t>(buffer)), 1);

    TestEditor nul;
    const char withNul[] = {'a', '\0', 'b'};
    nul.Call(ECM_APPEND_TEXT, 3, reinterpret_cast<std::intptr_t>(withNul));
    nul.Call(ECM_SELECT_ALL);
    char selected[8] = "";
    nul.Call(ECM_GET_SEL_TEXT, 0, reinterpret_cast<std::intptr_t>(selected));
    EXPECT_EQ(std::string(selected, 3), "a b");
    nul.Call(ECM_GET_SEL_TEXT, 1, reinterpret_cast<std::intptr_t>(selected));
    EXPECT_EQ(std::string(selected, 3), std::string(withNul, 3));

    // Cutting from a read-only document copies and deletes nothing.
    editor.Call(ECM_SET_SEL, 0, 2);
    editor.clipboard = ClipboardText{};
    editor.document->SetReadOnly(true);
    editor.Call(ECM_CUT);
    EXPECT_EQ(editor.Text(), "aa bb cc");
    EXPECT_EQ(editor.clipboard.text, "");
    EXPECT_EQ(editor.Call(ECM_CAN_PASTE), 0);
}

TEST_F(ClipboardTest, DroppingText) {
    editor.CallText(ECM_INSERT_TEXT, 0, "abcde fghij");
    editor.dragState = TestEditor::dragOwnSelection;
    // Dropped inside the dragged selection: only the caret moves.
    editor.Call(ECM_SET_SEL, 0, 5);
    editor.InsertDroppedText(VirtualPosition(2), 5, "abcde", true, false);
    EXPECT_EQ(editor.Text(), "abcde fghij");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 2);
    // Moved forward past its end: it lands where the drop pointed before
    // the removal, and is selected.
    editor.Call(ECM_SET_SEL, 0, 5);
    editor.InsertDroppedText(VirtualPosition(11), 5, "abcde", true, false);
    EXPECT_EQ(editor.Text(), " fghijabcde");
    EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), 6);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 11);
    editor.Call(ECM_UNDO);
    EXPECT_EQ(editor.Text(), "abcde fghij");
    // Text from elsewhere is copied in with the document's line ends.
    editor.dragState = 0;
    editor.InsertDroppedText(VirtualPosition(5), 4, "x\r\ny", false, false);
    EXPECT_EQ(editor.Text(), "abcdex\ny fghij");
}

} // namespace
} // namespace Tessera::Internal::Testing
