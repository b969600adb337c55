/*
 * Checks the folder functions of several languages on short texts whose styles are written out by
 * hand. One table of cases serves two tests: a fold of the whole text must give the listed level
 * words, and a fold started at a later line, with the words above it already stored, must agree
 * with it. Two more tests cover a previous line that holds no next level and a range that stops
 * inside a line.
 */
#include "lexers/framework/BraceFolder.h"

#include <gtest/gtest.h>

#include "lexers/LexerTestSupport.h"

namespace Tessera::Internal {
namespace {

using Folder = void (*)(Position, Position, int, const KeywordLists &, TextAccessor &);

struct Case {
    const char *name;
    Folder folder;
    const char *text;
    // One style character per byte of the text, line ends included: "}\n" in the Go case pairs
    // with "b.".
    const char *styles;
    // One per line where given: 1 on comment lines, 2 on import lines, 0x10 on a line continued on
    // the next.
    std::vector<int> states;
    std::vector<int> levels; // one per line, the empty last line included
};

// Style codes: '.' default, '1' comment, '3' block comment, 'a' (10) code,
// '8' operator (java, c#, kotlin, haxe), 'b' (11) operator (go), 'l' (21) operator (js),
// 'p' (25) c# preprocessor, 'i' (18) haxe conditional, 'o' (24) js tag.
const std::vector<Case> &Cases() {
    // A word holds the line's own level in its low 12 bits, 0x2000 if the line opens a fold, and
    // the next line's level in its high half. So 0x04012400 is a header at 0x400 followed by a
    // line at 0x401, and 0x04000401 is a line at 0x401 after which the level falls back to 0x400.
    static const std::vector<Case> cases = {
        {"go function", FoldGo, "func f() {\n}\n", "aaaa.abb.b.b.", {}, {0x04012400, 0x04000401, 0x400}},
        {"java header with the brace on the next line",
         FoldJava,
         "if (x)\n{\n}\n",
         "aa.8a8.8.8.",
         {},
         {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"java header ending with a comma",
         FoldJava,
         "a = x,\n{\n}\n",
         "a.8.a8.8.8.",
         {},
         {0x04000400, 0x04012400, 0x04000401, 0x400}},
        {"three comment lines",
         FoldJava,
         "//a\n//b\n//c\nx\n",
         "1111111111111a.",
         {1, 1, 1, 0},
         {0x04012400, 0x04010401, 0x04000401, 0x04000400, 0x400}},
        {"single comment line",
         FoldJava,
         "x\n//a\ny\n",
         "a.1111a.",
         {0, 1, 0},
         {0x04000400, 0x04000400, 0x04000400, 0x400}},
        {"import lines",
         FoldJava,
         "import a;\nimport b;\nx\n",
         "aaaaaa.a8.aaaaaa.a8.a.",
         {2, 2, 0},
         {0x04012400, 0x04000401, 0x04000400, 0x400}},
        {"go ignores import lines",
         FoldGo,
         "import a\nimport b\nx\n",
         "aaaaaa.a.aaaaaa.a.a.",
         {2, 2, 0},
         {0x04000400, 0x04000400, 0x04000400, 0x400}},
        {"block comment over four lines",
         FoldJava,
         "/*a\nb\nc\nd*/\nx\n",
         "33333333333.a.",
         {},
         {0x04012400, 0x04010401, 0x04010401, 0x04000401, 0x04000400, 0x400}},
        {"kotlin nested comment",
         FoldKotlin,
         "/*a\n/*b\n*/\n*/\nx\n",
         "3333333333333.a.",
         {},
         {0x04012400, 0x04022401, 0x04010402, 0x04000401, 0x04000400, 0x400}},
        {"c# region",
         FoldCsharp,
         "#region A\nx\n#endregion\n",
         "ppppppp.a.a.pppppppppp.",
         {},
         {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"c# if, else, endif",
         FoldCsharp,
         "#if X\n#else\n#endif\n",
         "ppp.a.ppppp.pppppp.",
         {},
         {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"haxe conditional",
         FoldHaxe,
         "#if x\ny\n#end\n",
         "iii.a.a.iiii.",
         {},
         {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"js tags",
         FoldJs,
         "<a>\nx\n</a>\n<br/>\n",
         "ooo.a.oooo.ooooo.",
         {},
         {0x04012400, 0x04010401, 0x04000401, 0x04000400, 0x400}},
        {"js continued lines",
         FoldJs,
         "a\\\nb\\\nc\n",
         "aa.aa.a.",
         {0x10, 0x10, 0},
         {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"levels never go below the base",
         FoldJava,
         "}\n}\nx\n",
         "8.8.a.",
         {},
         {0x04000400, 0x04000400, 0x04000400, 0x400}},
    };
    return cases;
}

TEST(BraceFolderTest, Members) {
    for (const Case &c : Cases()) {
        FolderFixture fixture(c.text, c.styles, c.states);
        fixture.Fold(c.folder);
        EXPECT_EQ(fixture.Levels(), c.levels) << c.name;
    }
}

TEST(BraceFolderTest, RefoldingFromAnyLineAgrees) {
    // A fold call starts at the line before the changed one, as the lexer
    // object arranges; the levels from there on must equal a whole fold.
    for (const Case &c : Cases()) {
        FolderFixture whole(c.text, c.styles, c.states);
        whole.Fold(c.folder);
        // Taken from the folder itself, so this test reports only a disagreement between whole and
        // partial folds; the listed levels are checked above.
        const std::vector<int> expected = whole.Levels();
        for (Line line = 1; line + 1 < whole.document.LineCount(); line++) {
            FolderFixture part(c.text, c.styles, c.states);
            for (Line earlier = 0; earlier < line; earlier++)
                part.document.SetFoldLevelOfLine(earlier, expected[static_cast<std::size_t>(earlier)]);
            part.Fold(c.folder, part.document.StartOfLine(line));
            EXPECT_EQ(part.Levels(), expected) << c.name << " from line " << line;
        }
    }
}

TEST(BraceFolderTest, PreviousLineWithoutNextLevelCountsAsBase) {
    // Line 0 holds a plain level, as before the folder ever ran.
    FolderFixture fixture("x\nf(\n)\n", "a.a8.8.");
    fixture.Fold(FoldJava, 2);
    EXPECT_EQ(fixture.Levels(), (std::vector<int>{0x400, 0x04012400, 0x04000401, 0x400}));
}

TEST(BraceFolderTest, RangeEndingInsideALineLeavesItAlone) {
    FolderFixture fixture("f(\nx)\n", "a8.aa8.");
    TextAccessor accessor(fixture.document, fixture.properties);
    FoldJava(0, 4, 0, fixture.keywordLists, accessor);
    EXPECT_EQ(fixture.Levels(), (std::vector<int>{0x04012400, 0x400, 0x400}));
}

} // namespace
} // namespace Tessera::Internal
