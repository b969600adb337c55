// Fold commands over C++ text folded by the catalogue's C++ lexer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document/TextDocument.h"
#include "document/lexing/FoldLevel.h"
#include "tests/editor/CppFolding.h"
#include "tests/editor/TestHost.h"
#include "tests/editor/ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

// Headers on lines 0, 1 and 6; line 1's block is lines 2-3.
constexpr const char *cppText = "int f() {\n"
                                "    if (x) {\n"
                                "        a();\n"
                                "    }\n"
                                "    return 0;\n"
                                "}\n"
                                "int g() {\n"
                                "    b();\n"
                                "}\n";

class FoldingTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor.UseDocumentWithStyles();
        editor.CallText(ECM_INSERT_TEXT, 0, cppText);
        ASSERT_TRUE(LexAndFoldCpp(editor));
        ASSERT_NE(editor.document->FoldLevelAt(0) & Internal::FoldLevelHeaderFlag, 0);
        ASSERT_NE(editor.document->FoldLevelAt(1) & Internal::FoldLevelHeaderFlag, 0);
    }

    // One character per line: 'v' shown, '-' hidden; a header is 'V' or 'C'
    // when shown (expanded or contracted), 'H' or 'h' when hidden.
    std::string Shown() {
        std::string shown;
        for (Line line = 0; line < editor.document->LineCount(); line++) {
            const bool header = (editor.document->FoldLevelAt(line) & Internal::FoldLevelHeaderFlag) != 0;
            const bool visible = editor.displayLines->IsVisible(line);
            const bool expanded = editor.displayLines->IsExpanded(line);
            if (header)
                shown.push_back(visible ? (expanded ? 'V' : 'C') : (expanded ? 'H' : 'h'));
            else
                shown.push_back(visible ? 'v' : '-');
        }
        return shown;
    }

    TestEditor editor;
};

TEST_F(FoldingTest, FoldToggleAndExpandSingleHeaders) {
    EXPECT_EQ(Shown(), "VVvvvvVvvv");
    editor.Call(ECM_FOLD_LINE, 1, 0);
    EXPECT_EQ(Shown(), "VC--vvVvvv");
    // Expanding the outer header keeps the contracted inner block hidden.
    editor.Call(ECM_FOLD_LINE, 0, 0);
    EXPECT_EQ(Shown(), "Ch----Vvvv");
    editor.Call(ECM_FOLD_LINE, 0, 1);
    EXPECT_EQ(Shown(), "VC--vvVvvv");
    // Toggling a body line folds its enclosing header, and back.
    editor.Call(ECM_TOGGLE_FOLD, 7);
    EXPECT_EQ(Shown(), "VC--vvC--v");
    editor.Call(ECM_TOGGLE_FOLD, 7);
    EXPECT_EQ(Shown(), "VC--vvVvvv");
    // A line outside every block toggles nothing; negative lines are refused.
    editor.Call(ECM_TOGGLE_FOLD, 9);
    editor.Call(ECM_TOGGLE_FOLD, static_cast<std::uintptr_t>(-1));
    EXPECT_EQ(Shown(), "VC--vvVvvv");
}

TEST_F(FoldingTest, FoldAllAndChildren) {
    // Only the outermost headers are marked contracted.
    editor.Call(ECM_FOLD_ALL, 0);
    EXPECT_EQ(Shown(), "CH----C--v");
    editor.Call(ECM_FOLD_ALL, 1);
    EXPECT_EQ(Shown(), "VVvvvvVvvv");
    editor.Call(ECM_FOLD_ALL, 4);
    EXPECT_EQ(Shown(), "Ch----C--v");
    editor.Call(ECM_FOLD_ALL, 2);
    EXPECT_EQ(Shown(), "VVvvvvVvvv");
    editor.Call(ECM_FOLD_ALL, 2);
    EXPECT_EQ(Shown(), "CH----C--v");
    editor.Call(ECM_FOLD_ALL, 5);
    // Contracting a header with its children marks every inner header.
    editor.Call(ECM_FOLD_LINE_ACTION, 0, 0);
    EXPECT_EQ(Shown(), "Ch----Vvvv");
    editor.Call(ECM_EXPAND_CHILDREN, 0, editor.document->FoldLevelAt(0));
    EXPECT_EQ(Shown(), "VVvvvvVvvv");
}

TEST_F(FoldingTest, HiddenLinesAreOpenedFromOutside) {
    editor.Call(ECM_FOLD_ALL, 4);
    // Expanding a hidden header opens the outer fold and moves the caret.
    editor.Call(ECM_FOLD_LINE, 1, 1);
    EXPECT_EQ(Shown(), "VVvvvvC--v");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), editor.Call(ECM_POSITION_FROM_LINE, 1));
    editor.Call(ECM_FOLD_ALL, 4);
    editor.Call(ECM_ENSURE_VISIBLE, 2);
    EXPECT_EQ(Shown(), "VVvvvvC--v");
    editor.Call(ECM_ENSURE_VISIBLE, 7);
    EXPECT_EQ(Shown(), "VVvvvvVvvv");
    // Contracting around the caret leaves it on its hidden line.
    editor.Call(ECM_GOTO_LINE, 2);
    editor.Call(ECM_FOLD_LINE, 0, 0);
    EXPECT_EQ(editor.Call(ECM_LINE_FROM_POSITION, static_cast<std::uintptr_t>(editor.Call(ECM_GET_CURRENT_POS))), 2);
}

TEST(EnsureVisiblePolicyTest, CentresOrKeepsTheSlop) {
    TestEditor editor;
    std::string text;
    for (int i = 0; i < 100; i++)
        text += "line\n";
    editor.CallText(ECM_INSERT_TEXT, 0, text.c_str());
    // 20 lines fit the test window. Without the slop flag: centred.
    editor.Call(ECM_ENSURE_VISIBLE_ENFORCE_POLICY, 60);
    EXPECT_EQ(editor.topLine.Value(), 51);
    // A line in the window stays where it is.
    editor.Call(ECM_ENSURE_VISIBLE_ENFORCE_POLICY, 55);
    EXPECT_EQ(editor.topLine.Value(), 51);
    // With slop 3 a line above the window ends 3 lines below the top.
    editor.Call(ECM_SET_VISIBLE_LINE_POLICY, 1, 3);
    editor.Call(ECM_ENSURE_VISIBLE_ENFORCE_POLICY, 30);
    EXPECT_EQ(editor.topLine.Value(), 27);
    // Strict: a line inside the top rows of slop moves too.
    editor.Call(ECM_ENSURE_VISIBLE_ENFORCE_POLICY, 28);
    EXPECT_EQ(editor.topLine.Value(), 27);
    editor.Call(ECM_SET_VISIBLE_LINE_POLICY, 5, 3);
    editor.Call(ECM_ENSURE_VISIBLE_ENFORCE_POLICY, 28);
    EXPECT_EQ(editor.topLine.Value(), 25);
}

// The highlighted fold block follows the caret moved by keys at once: the
// margin is redrawn with the new block, not only at the next full paint.
TEST(FoldBlockHighlightTest, FollowsTheCaretMovedByKeys) {
    ViewedEditor editor;
    editor.UseDocumentWithStyles();
    editor.CallText(ECM_INSERT_TEXT, 0, cppText);
    ASSERT_TRUE(LexAndFoldCpp(editor));
    editor.Call(ECM_SET_MARGIN_MASK, 0, static_cast<std::intptr_t>(foldMarkerMask));
    editor.Call(ECM_SET_MARGIN_WIDTH, 0, 16);
    editor.Call(ECM_SET_FOLD_BLOCK_HIGHLIGHT, 1);
    editor.Call(ECM_GOTO_LINE, 2);
    editor.Paint();
    const FoldBlockLines &block = editor.Services().Margins().highlight.lines;
    EXPECT_EQ(block.blockStart, 1);
    EXPECT_EQ(block.blockEnd, 3);
    editor.window.invalidations.clear();
    editor.Call(ECM_LINE_DOWN);
    EXPECT_EQ(block.blockStart, 1) << "still inside the block";
    for (int i = 0; i < 4; i++)
        editor.Call(ECM_LINE_DOWN);
    ASSERT_EQ(editor.Call(ECM_LINE_FROM_POSITION, static_cast<std::uintptr_t>(editor.Call(ECM_GET_CURRENT_POS))), 7);
    EXPECT_EQ(block.blockStart, 6);
    EXPECT_EQ(block.blockEnd, 8);
    const bool marginRedrawn =
        std::any_of(editor.window.invalidations.begin(), editor.window.invalidations.end(),
                    [](const RectangleD &area) { return area.left <= 0 && area.right >= 16 && area.Height() > 15; });
    EXPECT_TRUE(marginRedrawn);
}

} // namespace
} // namespace Tessera::Internal::Testing
