// Tests of the GraphViz colouriser through the catalogue lexer "gv" with the
// DOT scheme's keyword lists: statements and attributes, numbers, strings,
// HTML-like labels with tags and comments, fold levels and line states,
// restarts at any line and restyles after edits that decide text far below
// as a whole pass does, and double-byte text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"

namespace Tessera::Internal::LexGvTests {
namespace {

std::unique_ptr<LexerHarness> Styled(std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("gv");
    StoreSchemeKeywords(*harness, Korvelin::Schemes::BuiltinGraphVizDot);
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

void ExpectRuns(const std::vector<SnippetRuns> &cases) {
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Styled(c.text)->Styles()), c.runs) << c.text;
}

TEST(LexGvTest, IssueRows) {
    ExpectRuns({{"node [shape=box, color=red]", "6'node' 0' ' 14'[' 7'shape' 14'=' 8'box' 14',' 0' ' 7'color' 14'=' "
                                                "8'red' 14']'"}});
}

TEST(LexGvTest, Statements) {
    ExpectRuns({
        {"digraph G { a -> b; }", "6'digraph' 0' ' 5'G' 0' ' 14'{' 0' ' 5'a' 0' ' 14'->' 0' ' 5'b' 14';' 0' ' 14'}'"},
        {"rankdir=LR", "7'rankdir' 14'=' 8'LR'"},
        {"width=1.5 weight = 2 1 -> 2",
         "7'width' 14'=' 13'1.5' 0' ' 7'weight' 0' ' 14'=' 0' ' 13'2' 0' 1 ' 14'->' 0' 2'"},
        {"a--b", "5'a--b'"},
        {"x \"a\\\"b\" \"open\ny", "5'x' 0' ' 11'\"a' 12'\\\"' 11'b\"' 0' ' 11'\"open\\n' 5'y'"},
        {"# c\nx # d", "1'# c\\n' 5'x' 0' # ' 5'd'"},
        {"/* a\nb */ // c", "2'/* a\\nb */' 0' ' 1'// c'"},
        {"x < y", "5'x' 0' ' 14'<' 0' ' 5'y'"},
    });
}

TEST(LexGvTest, Labels) {
    ExpectRuns({
        {"label=<<b>bold</b>>", "7'label' 14'=<' 9'<b>' 10'bold' 9'</b>' 14'>'"},
        {"label=<plain text>", "7'label' 14'=<' 10'plain text' 14'>'"},
        {"label=<<font color=\"red\">x</font>>",
         "7'label' 14'=<' 9'<font' 0' ' 7'color' 14'=' 11'\"red\"' 9'>' 10'x' 9'</font>' 14'>'"},
        {"label=<a<!-- c\n-->b>", "7'label' 14'=<' 10'a' 3'<!-- c\\n-->' 10'b' 14'>'"},
    });
    EXPECT_EQ(Styled("label=<<b>\nbold</b>\n>\n")->FoldLevelsHex(), "4022400 4010402 4000401 4000400");
    EXPECT_EQ(Styled("g {\na\n}")->FoldLevelsHex(), "4012400 4010401 4000401");
    EXPECT_EQ(Styled("label=<a\nb>\n")->LineStatesHex(), "80 0 0");
    // What the last significant token says of the next line's words: "="
    // after an attribute, "=" (here in a string), "[", "," and an attribute.
    EXPECT_EQ(Styled("a=\n\"=\nb[\nc,\n[d\n")->LineStatesHex(), "30 10 20 20 40 40");
    // Without folding no level is written, line states all the same.
    LexerHarness harness("gv");
    harness.SetText("g {\n}");
    harness.StyleAll();
    EXPECT_EQ(harness.FoldLevelsHex(), "400 400");
}

TEST(LexGvTest, RestartsAtAnyLineAsAWholePass) {
    const char *const texts[] = {
        "n [label=<a\n<b>x</b>\n> shape=box]\n",
        // What ends a line inside a string, closed or not, stands before the
        // next line's first word as it does in a whole pass.
        "a -> \"b,\"\nc -> d\n",
        "x \"=\n1\n",
        // More tags closed than opened leave no depth below 0 to the next line.
        "x=<<b/>/>/>\n<c\n",
        // An attribute name on the line before its "=" lets a "<" open a label.
        "[a\n=<b>\n",
    };
    for (const char *text : texts) {
        auto harness = Styled(text);
        const std::string runs = harness->StyleRuns();
        const std::string states = harness->LineStatesHex();
        const std::string levels = harness->FoldLevelsHex();
        for (Line line = 1; line + 1 < harness->LineCount(); line++) {
            harness->StyleRange(harness->Document().StartOfLine(line), harness->Length());
            EXPECT_EQ(harness->StyleRuns(), runs) << text << " from line " << line;
            EXPECT_EQ(harness->LineStatesHex(), states) << text << " from line " << line;
            EXPECT_EQ(harness->FoldLevelsHex(), levels) << text << " from line " << line;
        }
    }
    ExpectRuns({{"a -> \"b,\"\nc", "5'a' 0' ' 14'->' 0' ' 11'\"b,\"' 0'\\n' 5'c'"}});
}

// An edit decides what a word or "<" far below it is, over more blank lines
// than a restyle looks at before it stops where nothing changed: "=" typed
// above a word makes it a value; a line taken out between a name and an "="
// makes the name an attribute, and the "<" after that "=" opens a label.
TEST(LexGvTest, AnEditRestylesWhatItDecidesFarBelow) {
    const std::string blank(40, '\n');
    struct Edit {
        std::string text;
        std::size_t at;
        std::size_t removed;
        std::string inserted;
    };
    const Edit edits[] = {
        {"a\n" + blank + "b\n", 1, 0, "="},
        {"a\n1\n" + blank + "=" + blank + "<b>\n", 2, 2, ""},
    };
    for (const Edit &e : edits) {
        auto harness = Styled(e.text);
        harness->Text().RemoveRange(static_cast<Position>(e.at), static_cast<Position>(e.removed));
        harness->Text().InsertBytes(static_cast<Position>(e.at), e.inserted.data(),
                                    static_cast<Position>(e.inserted.size()));
        harness->Text().StyleUpTo(harness->Length());
        const std::string edited = std::string(e.text).erase(e.at, e.removed).insert(e.at, e.inserted);
        auto fresh = Styled(edited);
        EXPECT_EQ(harness->StyleRuns(), fresh->StyleRuns()) << e.at;
        EXPECT_EQ(harness->LineStatesHex(), fresh->LineStatesHex()) << e.at;
    }
}

TEST(LexGvTest, DoubleByteTrailBytesAreNoBrackets) {
    // ー and ＋ end in the bytes of "[" and "{", 表 in that of "\".
    LexerHarness harness("gv");
    StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinGraphVizDot);
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"a \x81\x5B b", "a ! b"},
                                                      {"x \"\x95\x5C\" y", "x \"X\" y"},
                                                      {"label=<\x81\x7B>", "label=<X>"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexGvTests
