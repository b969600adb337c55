// Fold levels toggled by depth, default levels, the block at the caret and
// moving between blocks, on the real editor core: a C file folded by the
// C++ lexer, and fold levels written directly as an indentation folder would.
#include "commands/folding/BlockNavigation.h"
#include "commands/folding/FoldExpansion.h"
#include "commands/folding/FoldLevelCommands.h"
#include "commands/scheme/SchemeIds.h"
#include "tests/commands/CoreEditorCaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvelin::CommandsTest {
namespace {

using namespace Commands;
using namespace Tessera;

constexpr FoldScheme LevelScheme{};
constexpr FoldScheme IndentationScheme{.followsIndentation = true};

// One character per line: 'v' shown, '-' hidden; a shown header is 'V'
// expanded or 'C' collapsed, a hidden one 'H' or 'h'.
std::string Shown(CoreEditorCaller &view) {
    std::string shown;
    const std::intptr_t lines = view.Call(ECM_GET_LINE_COUNT);
    for (std::intptr_t line = 0; line < lines; line++) {
        const bool header = (view.Call(ECM_GET_FOLD_LEVEL, static_cast<std::uintptr_t>(line)) & 0x2000) != 0;
        const bool visible = view.Visible(line);
        const bool expanded = view.Expanded(line);
        if (header)
            shown += visible ? (expanded ? 'V' : 'C') : (expanded ? 'H' : 'h');
        else
            shown += visible ? 'v' : '-';
    }
    return shown;
}

// Headers on lines 0, 1, 2 and 7 (two functions, blocks nested in the first).
constexpr const char *CText = "int f() {\n"
                              "    if (a) {\n"
                              "        while (b) {\n"
                              "            c();\n"
                              "        }\n"
                              "    }\n"
                              "}\n"
                              "int g() {\n"
                              "    d();\n"
                              "}\n";

void LoadC(CoreEditorCaller &view) {
    view.SetText(CText);
    view.Call(ECM_SET_LEXER, LexerId::Cpp);
    view.Call(ECM_SET_PROPERTY, reinterpret_cast<std::uintptr_t>("fold"), reinterpret_cast<std::intptr_t>("1"));
    view.Call(ECM_COLOURISE, 0, -1);
}

// Level 1 collapses every outermost block and leaves the nested ones alone;
// again, it expands them.
TEST(FoldCommands, LevelOneTogglesTheOutermostBlocksOfACFile) {
    CoreEditorCaller view;
    LoadC(view);
    ASSERT_EQ(Shown(view), "VVVvvvvVvvv");
    RecordingRedraw redraw;
    ToggleFoldLevel(view, LevelScheme, redraw, 0);
    EXPECT_EQ(Shown(view), "CHH----C--v");
    EXPECT_EQ(redraw.calls, "-+!");
    // Level 2 reaches the header hidden in the collapsed block, not the one inside it.
    ToggleFoldLevel(view, LevelScheme, redraw, 1);
    EXPECT_EQ(Shown(view), "ChH----C--v");
    ToggleFoldLevel(view, LevelScheme, redraw, 0);
    EXPECT_EQ(Shown(view), "VCH---vVvvv");
    // The headers are toggled alike: the first one's new state is given to all.
    view.Call(ECM_FOLD_LINE, 7, 0);
    ToggleFoldLevel(view, LevelScheme, redraw, 0);
    EXPECT_EQ(Shown(view), "ChH----C--v");
}

// A Python-like text whose folder writes levels in columns of indentation.
//  0 class A:             0  header
//  1   def f(self):       2  header    (depth 1)
//  2       return 1       6
//  3   def g(self):       2  header    (depth 1)
//  4       if x:          6  header    (depth 2)
//  5           y()        10
//  6 def h():             0  header
//  7     if z:            4  header    (depth 1)
//  8         w()          8
//  9 end                  0
void LoadIndented(CoreEditorCaller &view) {
    view.SetText("class A:\n  def f(self):\n      return 1\n  def g(self):\n      if x:\n          y()\n"
                 "def h():\n    if z:\n        w()\nend\n");
    view.SetFoldLevels({0x400, 0x402, 0x406, 0x402, 0x406, 0x40A, 0x400, 0x404, 0x408, 0x400, 0x400},
                       {true, true, false, true, true, false, true, true, false, false, false});
}

// Level 2 toggles the headers one header deep by nesting, whatever their indentation.
TEST(FoldCommands, LevelTwoByIndentationCountsNestingNotColumns) {
    CoreEditorCaller view;
    LoadIndented(view);
    ASSERT_EQ(Shown(view), "VVvVVvVVvvv");
    RecordingRedraw redraw;
    ToggleFoldLevel(view, IndentationScheme, redraw, 1);
    EXPECT_EQ(Shown(view), "VC-CH-VC-vv");
    ToggleFoldLevel(view, IndentationScheme, redraw, 2);
    EXPECT_EQ(Shown(view), "VC-Ch-VC-vv"); // a hidden header is reached too
    ToggleFoldLevel(view, IndentationScheme, redraw, 1);
    EXPECT_EQ(Shown(view), "VVvVC-VVvvv");
    // Current Level on "if x:" (depth 2 by counting its fold parents).
    view.PutCaret(view.LineStart(4));
    ToggleCurrentFoldLevel(view, IndentationScheme, redraw);
    EXPECT_EQ(Shown(view), "VVvVVvVVvvv");
    // Current Block toggles the block at the caret.
    view.PutCaret(view.LineStart(8));
    ToggleCurrentFoldBlock(view, redraw);
    EXPECT_EQ(Shown(view), "VVvVVvVC-vv");
}

// 200 headers, each nested in the one before: depths far beyond 64 are found.
TEST(FoldCommands, DeeplyNestedIndentationKeepsEveryDepth) {
    constexpr int Depth = 200;
    CoreEditorCaller view;
    std::string text;
    std::vector<int> levels;
    std::vector<bool> headers;
    for (int i = 0; i < Depth; i++) {
        text += std::string(static_cast<std::size_t>(i) * 2, ' ') + "block:\n";
        levels.push_back(0x400 + 2 * i);
        headers.push_back(true);
    }
    text += std::string(Depth * 2, ' ') + "leaf\n";
    levels.push_back(0x400 + 2 * Depth);
    headers.push_back(false);
    view.SetText(text);
    view.SetFoldLevels(levels, headers);
    RecordingRedraw redraw;
    for (const int depth : {150, 64, 199}) {
        ToggleFoldLevel(view, IndentationScheme, redraw, depth);
        EXPECT_FALSE(view.Expanded(depth)) << depth;
        EXPECT_TRUE(view.Expanded(depth - 1)) << depth;
        EXPECT_TRUE(view.Visible(depth)) << depth;
        EXPECT_FALSE(view.Visible(depth + 1)) << depth;
        ToggleFoldLevel(view, IndentationScheme, redraw, depth);
        EXPECT_TRUE(view.Expanded(depth)) << depth;
    }
    // Current Level counts all fold parents above the caret's header.
    view.PutCaret(view.LineStart(120));
    ToggleCurrentFoldLevel(view, IndentationScheme, redraw);
    EXPECT_FALSE(view.Expanded(120));
    EXPECT_TRUE(view.Expanded(119));
    EXPECT_TRUE(view.Expanded(121));
    // Default levels: the outermost header is depth 1 there.
    const FoldScheme scheme{.followsIndentation = true, .foldLevelMask = 0x6};
    view.Call(ECM_FOLD_LINE, 120, 1);
    FoldDefaultLevels(view, scheme, redraw);
    EXPECT_FALSE(view.Expanded(0));
    EXPECT_FALSE(view.Expanded(1));
    EXPECT_TRUE(view.Expanded(2)); // depth 2 is the deepest: its block is not entered
}

// Default levels with depths 0 and 1: outermost headers and those directly
// inside them, but not inside a definition line's block.
TEST(FoldCommands, DefaultLevelsFollowTheMaskAndStopAtDefinitions) {
    CoreEditorCaller view;
    view.SetText("ns {\n def {\n  if {\n  }\n  x\n }\n if {\n  y\n }\n}\n");
    view.SetFoldLevels({0x400, 0x401, 0x402, 0x403, 0x402, 0x402, 0x401, 0x402, 0x402, 0x401, 0x400},
                       {true, true, true, false, false, false, true, false, false, false, false});
    constexpr int DefinitionStyle = 5;
    // Line 1 holds the definition style on its 3rd byte.
    view.Call(ECM_START_STYLING, static_cast<std::uintptr_t>(view.LineStart(1)));
    view.Call(ECM_FILL_STYLES, 3, 0);
    view.Call(ECM_FILL_STYLES, 1, DefinitionStyle);
    const FoldScheme scheme{.foldLevelMask = 0x7, .definitionStyle = DefinitionStyle};
    RecordingRedraw redraw;
    FoldDefaultLevels(view, scheme, redraw);
    // ns, def and the second if are collapsed; the if inside def is not visited.
    EXPECT_FALSE(view.Expanded(0));
    EXPECT_FALSE(view.Expanded(1));
    EXPECT_TRUE(view.Expanded(2));
    EXPECT_FALSE(view.Expanded(6));
    EXPECT_EQ(redraw.calls, "-+!");
    EXPECT_TRUE(LineHasStyle(view, 1, DefinitionStyle));
    EXPECT_FALSE(LineHasStyle(view, 6, DefinitionStyle));
}

// Lines (levels): 0 A (0) header; 1 body; 2 B (1) header; 3 body; 4 C (2)
// header; 5 body; 6 D (1) header; 7 body; 8 body (1); 9 E (0) header; 10 body;
// 11 tail (0); 12 G (1) header; 13 body; 14 the empty last line.
void LoadBlocks(CoreEditorCaller &view) {
    std::string text;
    for (int i = 0; i < 14; i++)
        text += "line " + std::to_string(i) + " text\n";
    view.SetText(text);
    view.SetFoldLevels(
        {0x400, 0x401, 0x401, 0x402, 0x402, 0x403, 0x401, 0x402, 0x401, 0x400, 0x401, 0x400, 0x401, 0x402, 0x400},
        {true, false, true, false, true, false, true, false, false, true, false, false, true, false, false});
}

TEST(FoldCommands, GotoBlockMovesBetweenBlocksAndSiblings) {
    CoreEditorCaller view;
    LoadBlocks(view);
    struct Case {
        std::intptr_t from;
        BlockMove move;
        std::intptr_t to;
    } const cases[] = {
        {3, BlockMove::Start, 2},         {2, BlockMove::Start, 2}, // on a header: nothing
        {3, BlockMove::End, 5},           {2, BlockMove::End, 5},   // on a header: the last line of its block
        {11, BlockMove::End, 11},                                   // outside every block: nothing
        {6, BlockMove::Previous, 4},      {0, BlockMove::Previous, 0},
        {3, BlockMove::Previous, 0},      {1, BlockMove::Previous, 0}, // no header above but its own block's: that one
        {3, BlockMove::Next, 4},          {6, BlockMove::PreviousSibling, 2}, // the nested C is passed over
        {2, BlockMove::NextSibling, 6},                                       // the headers nested in B are skipped
        {6, BlockMove::NextSibling, 9},   {0, BlockMove::NextSibling, 9},
        {9, BlockMove::NextSibling, 12},                             // no later sibling: the first deeper header
        {12, BlockMove::NextSibling, 13},                            // neither: the end of the block
        {11, BlockMove::NextSibling, 12},                            // only a deeper header follows
        {11, BlockMove::Next, 12},        {13, BlockMove::Next, 13}, // no header below, in G's block: its end
    };
    for (const Case &c : cases) {
        view.PutCaret(view.LineStart(c.from) + 4);
        GotoBlock(view, c.move);
        EXPECT_EQ(view.CaretLine(), c.to) << c.from << " move " << static_cast<int>(c.move);
        // The display column is kept.
        EXPECT_EQ(view.Caret() - view.LineStart(c.to), 4) << c.from << " move " << static_cast<int>(c.move);
    }
}

TEST(FoldCommands, AltArrowsMoveBetweenVisibleHeadersAndFoldThem) {
    CoreEditorCaller view;
    LoadBlocks(view);
    view.Call(ECM_FOLD_LINE, 2, 0);
    ASSERT_FALSE(view.Visible(4));
    struct Step {
        std::intptr_t from;
        int key;
        int modifiers;
        std::intptr_t to;
    } const steps[] = {
        {1, ECK_DOWN, ECMOD_ALT, 2},
        {2, ECK_DOWN, ECMOD_ALT, 6}, // C is hidden inside the collapsed B
        {6, ECK_UP, ECMOD_ALT, 2},
        {12, ECK_DOWN, ECMOD_ALT, 12}, // the last header: nothing
        {1, ECK_DOWN, ECMOD_ALT | ECMOD_CTRL, 1},
    };
    for (const Step &s : steps) {
        view.PutCaret(view.LineStart(s.from) + 2);
        HandleFoldNavigationKey(view, s.key, s.modifiers);
        EXPECT_EQ(view.CaretLine(), s.to) << s.from;
        if (s.to != s.from) {
            EXPECT_EQ(view.Caret(), view.LineStart(s.to)) << s.from; // at the line start
        }
    }
    view.Call(ECM_FOLD_LINE, 2, 1);
    view.PutCaret(view.LineStart(0));
    // Alt+Left collapses the header; with Ctrl its inner headers too; Alt+Right expands.
    HandleFoldNavigationKey(view, ECK_LEFT, ECMOD_ALT);
    EXPECT_EQ(Shown(view), "C-H-H-H--VvvVvv");
    HandleFoldNavigationKey(view, ECK_RIGHT, ECMOD_ALT);
    EXPECT_EQ(Shown(view), "VvVvVvVvvVvvVvv");
    HandleFoldNavigationKey(view, ECK_LEFT, ECMOD_ALT | ECMOD_CTRL);
    EXPECT_EQ(Shown(view), "C-h-h-h--VvvVvv");
    HandleFoldNavigationKey(view, ECK_RIGHT, ECMOD_ALT | ECMOD_CTRL);
    EXPECT_EQ(Shown(view), "VvVvVvVvvVvvVvv");
    // With Shift: the siblings in the enclosing block (B and D inside A).
    view.PutCaret(view.LineStart(2));
    HandleFoldNavigationKey(view, ECK_LEFT, ECMOD_ALT | ECMOD_SHIFT);
    EXPECT_EQ(Shown(view), "VvC-H-C-vVvvVvv");
    // A line that is no header: nothing.
    view.PutCaret(view.LineStart(1));
    HandleFoldNavigationKey(view, ECK_RIGHT, ECMOD_ALT);
    EXPECT_EQ(Shown(view), "VvC-H-C-vVvvVvv");
}

// A toggle of a header that cannot change reports that it changed nothing.
TEST(FoldCommands, SetFoldExpandedReportsTheNewState) {
    CoreEditorCaller view;
    LoadBlocks(view);
    EXPECT_EQ(SetFoldExpanded(view, 2, FoldAction::Toggle), FoldAction::Collapse);
    EXPECT_EQ(SetFoldExpanded(view, 2, FoldAction::Collapse), FoldAction::Collapse);
    EXPECT_FALSE(view.Expanded(2));
    EXPECT_EQ(SetFoldExpanded(view, 2, FoldAction::Toggle), FoldAction::Expand);
    EXPECT_EQ(SetFoldExpanded(view, 2, FoldAction::Expand), FoldAction::Expand);
    EXPECT_TRUE(view.Expanded(2));
}

} // namespace
} // namespace Korvelin::CommandsTest
