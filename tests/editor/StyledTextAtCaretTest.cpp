// Styled text inserted at the caret: the layout that the styled-range copy
// fills goes back in with its styles, the caret ends after it, and buffers
// that do not hold the layout are refused without reading past them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

// A styled document: "alpha beta gamma", each word in a style of its own.
class StyledTextAtCaretTest : public ::testing::Test {
protected:
    StyledTextAtCaretTest() {
        editor.UseDocumentWithStyles();
        editor.CallText(ECM_INSERT_TEXT, 0, "alpha beta gamma");
        editor.Call(ECM_START_STYLING, 0);
        const std::string styles = std::string(5, '\1') + '\0' + std::string(4, '\2') + '\0' + std::string(5, '\3');
        editor.Call(ECM_WRITE_STYLES, styles.size(), Address(styles.data()));
    }

    // Styles, a NUL, the text and a NUL, as the styled-range copy gives them.
    std::string StyledRange(Position start, Position end) {
        std::vector<char> buffer(static_cast<std::size_t>(2 * (end - start) + 2), '#');
        TextRangeRecord range{.start = start, .end = end, .text = buffer.data()};
        editor.Call(ECM_GET_STYLED_TEXT_RANGE, 0, Address(&range));
        return std::string(buffer.begin(), buffer.end());
    }
    std::string Styles() {
        std::string styles;
        for (Position position = 0; position < editor.Call(ECM_GET_LENGTH); position++)
            styles += static_cast<char>('0' + editor.Call(ECM_GET_STYLE_AT, static_cast<std::uintptr_t>(position)));
        return styles;
    }

    TestEditor editor;
};

TEST_F(StyledTextAtCaretTest, CopiedStyledRangeGoesBackWithItsStyles) {
    const std::string beta = StyledRange(6, 10);
    // The caret at the end of "alpha" with the word selected: the text goes
    // in at the caret, the selection is not replaced.
    editor.Call(ECM_SET_SEL, 0, 5);
    editor.Call(ECM_INSERT_STYLED_TEXT_AT_CARET, 2 * 4 + 1, Address(beta.data()));
    EXPECT_EQ(editor.Text(), "alphabeta beta gamma");
    EXPECT_EQ(Styles(), "11111222202222033333") << "the text around keeps its styles";
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 1);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 9);
    EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), 9);
    EXPECT_EQ(StyledRange(5, 9), beta) << "the copy of the inserted text is the buffer again";
    // One action: undo takes exactly the insertion away.
    editor.Call(ECM_UNDO);
    EXPECT_EQ(editor.Text(), "alpha beta gamma");
}

// The selections before and after the insertion are remembered for undo
// and redo, as for any other editing message.
TEST_F(StyledTextAtCaretTest, UndoAndRedoRestoreTheSelections) {
    editor.Call(ECM_SET_UNDO_SELECTION_HISTORY, 1);
    editor.Call(ECM_SET_SEL, 11, 6);
    const char buffer[] = {4, 4, 0, 'o', 'k'};
    editor.Call(ECM_INSERT_STYLED_TEXT_AT_CARET, sizeof buffer, Address(buffer));
    ASSERT_EQ(editor.Text(), "alpha okbeta gamma");
    editor.Call(ECM_SET_SEL, 0, 0);
    editor.Call(ECM_UNDO);
    EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), 11);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 6);
    editor.Call(ECM_SET_SEL, 0, 0);
    editor.Call(ECM_REDO);
    EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), 8);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 8);
}

TEST_F(StyledTextAtCaretTest, LayoutOfTheMessageDescription) {
    editor.Call(ECM_DOCUMENT_END);
    const char buffer[] = {1, 2, 3, 0, 'x', 'y', 'z'};
    editor.Call(ECM_INSERT_STYLED_TEXT_AT_CARET, sizeof buffer, Address(buffer));
    EXPECT_EQ(editor.Text(), "alpha beta gammaxyz");
    EXPECT_EQ(Styles().substr(16), "123");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 19);
}

TEST_F(StyledTextAtCaretTest, BuffersWithoutTheLayoutChangeNothing) {
    // The buffer is longer than the lengths given: nothing past a given
    // length may be read.
    const char buffer[] = {1, 2, 3, 0, 'x', 'y', 'z', 'Q'};
    struct Case {
        const char *name;
        std::intptr_t length;
        const char *address;
    };
    const Case cases[] = {
        {.name = "no buffer", .length = 7, .address = nullptr},
        {.name = "empty", .length = 0, .address = buffer},
        {.name = "negative", .length = -7, .address = buffer},
        {.name = "even: the text would end past the buffer", .length = 6, .address = buffer},
        {.name = "even, one style short", .length = 2, .address = buffer},
    };
    for (const Case &c : cases) {
        editor.Call(ECM_SET_SEL, 6, 10);
        editor.Call(ECM_INSERT_STYLED_TEXT_AT_CARET, static_cast<std::uintptr_t>(c.length), Address(c.address));
        EXPECT_EQ(editor.Text(), "alpha beta gamma") << c.name;
        EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), 6) << c.name;
        EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 10) << c.name;
    }
}

TEST_F(StyledTextAtCaretTest, ReadOnlyDocumentKeepsItsTextAndStyles) {
    editor.Call(ECM_SET_READ_ONLY, 1);
    editor.Call(ECM_GOTO_POS, 6);
    const char buffer[] = {7, 7, 0, 'n', 'o'};
    editor.Call(ECM_INSERT_STYLED_TEXT_AT_CARET, sizeof buffer, Address(buffer));
    EXPECT_EQ(editor.Text(), "alpha beta gamma");
    EXPECT_EQ(Styles(), "1111102222033333") << "the refused text's styles land nowhere";
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 6);
}

TEST(StyledTextAtCaretPlainTest, DocumentWithoutStyleBytesTakesTheText) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "ab");
    editor.Call(ECM_GOTO_POS, 1);
    const char buffer[] = {4, 5, 0, 'x', 'y'};
    editor.Call(ECM_INSERT_STYLED_TEXT_AT_CARET, sizeof buffer, Address(buffer));
    EXPECT_EQ(editor.Text(), "axyb");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 3);
    editor.CheckInvariants();
}

} // namespace
} // namespace Tessera::Internal::Testing
