#include "lexers/framework/folding/BraceFolder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerTestSupport.h"
#include "lexers/scripting/LexAwk.h"

namespace Tessera::Internal::BraceFolderTests {
namespace {

// Members of the family as their lexers' files define them (styles as the
// members use them); the folder of each is FoldBraces with its record.
constexpr BraceFoldParameters Go{
    .operatorStyles = {11, -1}, .ignorableLimit = 4, .runStyles = {3, 7, -1}, .lineFlags = BraceLineComment};
constexpr BraceFoldParameters Java{.operatorStyles = {8, 9}, .ignorableLimit = 7, .runStyles = {3, 4, 12, 13, -1}};
constexpr BraceFoldParameters Kotlin{.operatorStyles = {8, 9},
                                     .ignorableLimit = 6,
                                     .runStyles = {12, -1},
                                     .runStylesAreCode = true,
                                     .nestedCommentStyles = {3, 4},
                                     .nestedOpen = {'/', '*'},
                                     .nestedClose = {'*', '/'}};
constexpr BraceFoldParameters Csharp{.operatorStyles = {8, 9},
                                     .ignorableLimit = 6,
                                     .excludedStyle = 25,
                                     .runStyles = {3, 4, 15, 16, 17, 18, -1},
                                     .rule = BraceFoldRule::CsharpPreprocessor};
constexpr BraceFoldParameters Haxe{.operatorStyles = {8, 9},
                                   .ignorableLimit = 6,
                                   .excludedStyle = 18,
                                   .runStyles = {3, 4, 10, 11, 13, -1},
                                   .rule = BraceFoldRule::HaxeConditional};
constexpr BraceFoldParameters Js{.operatorStyles = {21, 22},
                                 .ignorableLimit = 8,
                                 .runStyles = {3, 4, 13, -1},
                                 .lineFlags = BraceLineComment | BraceLineImport | BraceLineContinued,
                                 .rule = BraceFoldRule::JsTag};
// The AviSynth shape: block comments and triple-quoted strings fold by the
// one-sided rule, and "[*" ... "*]" comments nest.
constexpr BraceFoldParameters Avs{.operatorStyles = {6, -1},
                                  .ignorableLimit = 4,
                                  .runStyles = {1, 9, -1},
                                  .runRule = BraceRunRule::OneSided,
                                  .nestedCommentStyles = {2, -1},
                                  .nestedOpen = {'[', '*'},
                                  .nestedClose = {'*', ']'},
                                  .lineFlags = BraceLineComment};

using FolderFunction = void (*)(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                                TextAccessor &accessor);

// A folder over the member's record (or the member's own folder), in the
// shape FolderFixture::Fold runs.
struct Member {
    Member(const BraceFoldParameters &parameters_) : parameters(&parameters_) {}
    Member(FolderFunction folder_) : folder(folder_) {}
    const BraceFoldParameters *parameters = nullptr;
    FolderFunction folder = nullptr;
};

auto Folder(const Member &member) {
    return [member](Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                    TextAccessor &accessor) {
        if (member.folder)
            member.folder(start, length, initialStyle, keywordLists, accessor);
        else
            FoldBraces(start, length, initialStyle, accessor, *member.parameters);
    };
}

struct Case {
    const char *name;
    Member member;
    const char *text;
    const char *styles;
    std::vector<int> states;
    std::vector<int> levels; // one per line, the empty last line included
};

// Style codes: '.' default, '1' comment, '3' block comment, 'a' (10) code,
// '8' operator (java, c#, kotlin, haxe), 'b' (11) operator (go), 'l' (21) operator (js),
// 'p' (25) c# preprocessor, 'i' (18) haxe conditional, 'o' (24) js tag; awk: '3'
// operator, '6' string, 'c' (12) keyword; avs: '6' operator, '1' block
// comment, '2' nestable comment.
const std::vector<Case> &Cases() {
    static const std::vector<Case> cases = {
        {"go function", Go, "func f() {\n}\n", "aaaa.abb.b.b.", {}, {0x04012400, 0x04000401, 0x400}},
        {"java header with the brace on the next line",
         Java,
         "if (x)\n{\n}\n",
         "aa.8a8.8.8.",
         {},
         {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"java header ending with a comma",
         Java,
         "a = x,\n{\n}\n",
         "a.8.a8.8.8.",
         {},
         {0x04000400, 0x04012400, 0x04000401, 0x400}},
        {"three comment lines",
         Java,
         "//a\n//b\n//c\nx\n",
         "1111111111111a.",
         {1, 1, 1, 0},
         {0x04012400, 0x04010401, 0x04000401, 0x04000400, 0x400}},
        {"single comment line",
         Java,
         "x\n//a\ny\n",
         "a.1111a.",
         {0, 1, 0},
         {0x04000400, 0x04000400, 0x04000400, 0x400}},
        {"import lines",
         Java,
         "import a;\nimport b;\nx\n",
         "aaaaaa.a8.aaaaaa.a8.a.",
         {2, 2, 0},
         {0x04012400, 0x04000401, 0x04000400, 0x400}},
        {"go ignores import lines",
         Go,
         "import a\nimport b\nx\n",
         "aaaaaa.a.aaaaaa.a.a.",
         {2, 2, 0},
         {0x04000400, 0x04000400, 0x04000400, 0x400}},
        {"block comment over four lines",
         Java,
         "/*a\nb\nc\nd*/\nx\n",
         "33333333333.a.",
         {},
         {0x04012400, 0x04010401, 0x04010401, 0x04000401, 0x04000400, 0x400}},
        {"kotlin nested comment",
         Kotlin,
         "/*a\n/*b\n*/\n*/\nx\n",
         "3333333333333.a.",
         {},
         {0x04012400, 0x04022401, 0x04010402, 0x04000401, 0x04000400, 0x400}},
        {"c# region",
         Csharp,
         "#region A\nx\n#endregion\n",
         "ppppppp.a.a.pppppppppp.",
         {},
         {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"c# if, else, endif",
         Csharp,
         "#if X\n#else\n#endif\n",
         "ppp.a.ppppp.pppppp.",
         {},
         {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"haxe conditional",
         Haxe,
         "#if x\ny\n#end\n",
         "iii.a.a.iiii.",
         {},
         {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"js tags",
         Js,
         "<a>\nx\n</a>\n<br/>\n",
         "ooo.a.oooo.ooooo.",
         {},
         {0x04012400, 0x04010401, 0x04000401, 0x04000400, 0x400}},
        {"js continued lines",
         Js,
         "a\\\nb\\\nc\n",
         "aa.aa.a.",
         {0x10, 0x10, 0},
         {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"awk header with the brace on the next line",
         FoldAwk,
         "f(x)\n{\n}\n",
         "a3a3.3.3.",
         {},
         {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"awk three comment lines between code lines",
         FoldAwk,
         "x\n#a\n#b\n#c\ny\n",
         "a.111111111a.",
         {0, 1, 1, 1, 0},
         {0x04000400, 0x04012400, 0x04010401, 0x04000401, 0x04000400, 0x400}},
        {"awk include lines",
         FoldAwk,
         "@i\n@i\nx\n",
         "cc.cc.a.",
         {2, 2, 0},
         {0x04012400, 0x04000401, 0x04000400, 0x400}},
        {"awk string continued over two line ends",
         FoldAwk,
         "s=\"a\\\nb\\\nc\"\n",
         "a3666666666.",
         {4, 4, 0},
         {0x04012400, 0x04010401, 0x04000401, 0x400}},
        {"avs nested comments over four lines",
         Avs,
         "[* a\n[* b\n*]\n*]\nx\n",
         "222222222222222.a.",
         {},
         {0x04012400, 0x04022401, 0x04010402, 0x04000401, 0x04000400, 0x400}},
        {"avs block comment over two lines",
         Avs,
         "/*a\nb*/\nx\n",
         "1111111.a.",
         {},
         {0x04012400, 0x04000401, 0x04000400, 0x400}},
        {"avs block comment within a line", Avs, "/*a*/ x\n", "11111.a.", {}, {0x04000400, 0x400}},
        {"levels never go below the base",
         Java,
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
        fixture.Fold(Folder(c.member));
        EXPECT_EQ(fixture.Levels(), c.levels) << c.name;
    }
}

TEST(BraceFolderTest, RefoldingFromAnyLineAgrees) {
    // A fold call starts at the line before the changed one, as the lexer
    // object arranges; the levels from there on must equal a whole fold.
    for (const Case &c : Cases()) {
        FolderFixture whole(c.text, c.styles, c.states);
        whole.Fold(Folder(c.member));
        const std::vector<int> expected = whole.Levels();
        for (Line line = 1; line + 1 < whole.document.LineCount(); line++) {
            FolderFixture part(c.text, c.styles, c.states);
            for (Line earlier = 0; earlier < line; earlier++)
                part.document.SetFoldLevelOfLine(earlier, expected[static_cast<std::size_t>(earlier)]);
            part.Fold(Folder(c.member), part.document.StartOfLine(line));
            EXPECT_EQ(part.Levels(), expected) << c.name << " from line " << line;
        }
    }
}

TEST(BraceFolderTest, PreviousLineWithoutNextLevelCountsAsBase) {
    // Line 0 holds a plain level, as before the folder ever ran.
    FolderFixture fixture("x\nf(\n)\n", "a.a8.8.");
    fixture.Fold(Folder(Java), 2);
    EXPECT_EQ(fixture.Levels(), (std::vector<int>{0x400, 0x04012400, 0x04000401, 0x400}));
}

TEST(BraceFolderTest, RangeEndingInsideALineLeavesItAlone) {
    FolderFixture fixture("f(\nx)\n", "a8.aa8.");
    TextAccessor accessor(fixture.document, fixture.properties);
    FoldBraces(0, 4, 0, accessor, Java);
    EXPECT_EQ(fixture.Levels(), (std::vector<int>{0x04012400, 0x400, 0x400}));
}

// The empty line after the final line end takes the base level whatever it
// inherited from an edit that split or joined lines, so refolding after the
// edit gives what a first pass gives; a fold that stops short of the end
// leaves it alone.
TEST(BraceFolderTest, EmptyLastLineTakesTheBaseLevel) {
    FolderFixture fixture("f(\n)\n", "a8.8.");
    const Line last = fixture.document.LineCount() - 1;
    fixture.document.SetFoldLevelOfLine(last, 0x04012401);
    fixture.Fold(Folder(Java));
    EXPECT_EQ(fixture.Levels(), (std::vector<int>{0x04012400, 0x04000401, 0x400}));

    fixture.document.SetFoldLevelOfLine(last, 0x04012401);
    TextAccessor accessor(fixture.document, fixture.properties);
    FoldBraces(0, 3, 0, accessor, Java);
    EXPECT_EQ(fixture.Levels().back(), 0x04012401);
}

// Deep nesting stops at the largest level number instead of spilling into
// the white-line and header flags.
TEST(BraceFolderTest, DeepNestingIsCapped) {
    const std::string text = std::string(3100, '(') + "\nx\n";
    const std::string styles = std::string(3100, '8') + ".a.";
    FolderFixture fixture(text, styles);
    fixture.Fold(Folder(Java));
    EXPECT_EQ(fixture.Levels(), (std::vector<int>{0x0FFF2400, 0x0FFF0FFF, 0x400}));
}

} // namespace
} // namespace Tessera::Internal::BraceFolderTests
