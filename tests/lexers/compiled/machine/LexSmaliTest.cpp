// Tests of the Smali colouriser and folder through the catalogue lexer
// "smali" with the built-in scheme's lists: style runs, line states, fold
// levels (with the ".field" look-ahead) and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/compiled/machine/LexSmali.h"

namespace Tessera::Internal::LexSmaliTests {
namespace {

// Checks Smali styling and folding by giving a harness small pieces of code and comparing its
// results with literal strings. Style runs go through CheckRuns and fold levels through Levels,
// while the annotation test drives the harness directly to read line states. Those states matter
// because a directive can open a block that affects the lines after it. SetUp prepares the lists
// and the fold property for each test's own harness.
class LexSmaliTest : public ::testing::Test {
protected:
    LexerHarness harness{"smali"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinAndroidSmali);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    // The levels are valid only after StyleAll has run on the new text, so the order of these
    // calls matters.
    std::string Levels(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
        return harness.FoldLevelsHex();
    }
};

TEST_F(LexSmaliTest, DeclarationsAndMembers) {
    CheckRuns({
        {".field private x:I", "11'.field' 0' ' 8'private' 0' ' 3'x' 12':' 9'I'"},
        {".method public static main([Ljava/lang/String;)V",
         "11'.method' 0' ' 8'public' 0' ' 8'static' 0' ' 4'main' 12'(' 9'[L' 0'java' 12'/' 0'lang' 12'/' 0'String' "
         "12';)' 9'V'"},
        {"    const/4 v0, 0x1", "0'    ' 18'const/4' 0' ' 19'v0' 12',' 0' ' 16'0x1'"},
        {"    invoke-static {v0}, LFoo;->bar:I",
         "0'    ' 18'invoke-static' 0' ' 12'{' 19'v0' 12'},' 0' ' 9'L' 0'Foo' 12';->' 3'bar' 12':' 9'I'"},
        {"    invoke-static {}, LFoo;->bar(I)V",
         "0'    ' 18'invoke-static' 0' ' 12'{},' 0' ' 9'L' 0'Foo' 12';->' 4'bar' 12'(' 9'I' 12')' 9'V'"},
        {".end method", "11'.end' 0' ' 11'method'"},
        {".limit stack 2", "11'.limit' 0' ' 11'stack' 0' ' 16'2'"},
    });
}

// A colon in the first column gives the rest of the line style 5, while the indented :cond_0 is
// styled as a label alone. #1 is a number but "# c" a comment, and a semicolon starts a comment at
// the line start but is an operator after x.
TEST_F(LexSmaliTest, LabelsCommentsAndStrings) {
    CheckRuns({
        {"    :cond_0", "0'    ' 17':cond_0'"},
        {"    goto :goto_0", "0'    ' 18'goto' 0' ' 17':goto_0'"},
        {"    word: x", "0'    ' 17'word:' 0' x'"},
        {":pswitch_0 a b", "5':pswitch_0 a b'"},
        {"#1 # c", "16'#1' 0' ' 2'# c'"},
        {"// c\n; d\nx;", "2'// c\\n; d\\n' 0'x' 12';'"},
        {"const-string v0, \"a\\\"b\" ", "18'const-string' 0' ' 19'v0' 12',' 0' ' 14'\"a\\\"b\"' 0' '"},
        {"const-string v0, \"ab\nx", "18'const-string' 0' ' 19'v0' 12',' 0' ' 14'\"ab\\n' 18'x'"},
    });
}

TEST_F(LexSmaliTest, BlocksInTheLineState) {
    harness.SetText(".annotation runtime LA;\n    value = 1\n.end annotation\nnop\n");
    harness.StyleAll();
    // The state is 1 at the end of the two lines where the annotation is open and falls back to 0
    // on its .end line.
    EXPECT_EQ(harness.LineStatesHex(), "1 1 0 0 0");
    CheckRuns({{".annotation runtime LA;\n    value = 1\n",
                "11'.annotation' 0' runtime ' 9'L' 0'A' 12';' 0'\\n    value ' 12'=' 0' ' 16'1' 0'\\n'"}});
}

TEST_F(LexSmaliTest, Folds) {
    EXPECT_EQ(Levels(".method public f()V\n    return-void\n.end method\n"), "4012400 4010401 4000401 400");
    // No .end field follows, so the .field line opens nothing. The empty last line reads 400 even
    // though .method is still open.
    EXPECT_EQ(Levels(".field private x:I\n.method f()V\n"), "4000400 4012400 400");
    // Here the look-ahead gets past the blank line and finds the annotation, so the .field line
    // becomes a header and the annotation nests at 401 to 402.
    EXPECT_EQ(Levels(".field private x:I\n\n    .annotation runtime LA;\n    .end annotation\n.end field\n"),
              "4012400 4010401 4022401 4010402 4000401 400");
    // Two comment lines in a row are enough to form a fold.
    EXPECT_EQ(Levels("# a\n# b\nnop\n"), "4012400 4000401 4000400 400");
}

// A trail byte of 5C taken for a backslash would escape the closing quote and carry the string
// style on to x.
TEST_F(LexSmaliTest, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"const-string v0, \"\x95\x5C\" x", "const-string v0, \"A\" x"},
                                                      {"nop # \x83\x7C\nnop", "nop # A\nnop"},
                                                      {"const-string v0, '\x81\x7B' x", "const-string v0, 'A' x"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexSmaliTests
