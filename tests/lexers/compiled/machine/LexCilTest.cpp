// Tests of the CIL colouriser and folder through the catalogue lexer "cil"
// with the built-in scheme's lists: style runs, fold levels and
// double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/compiled/machine/LexCil.h"

namespace Tessera::Internal::LexCilTests {
namespace {

// Feeds short CIL snippets to a harness and compares the styles and fold levels it reports with
// literal strings. GoogleTest builds a new fixture for each test and runs SetUp first, so the
// keyword lists and the fold property are in place before a test body sets any text. An expected
// run is a style number followed by the quoted text it covers.
class LexCilTest : public ::testing::Test {
protected:
    LexerHarness harness{"cil"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinCilAssembly);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    // Replaces the text and styles it whole before reading the levels, so calls in one test do not
    // build on each other. In 4012400 the upper half holds the level after the line, 401, and the
    // lower half the header flag 2000 plus the line's own level 400.
    std::string Levels(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
        return harness.FoldLevelsHex();
    }
};

TEST_F(LexCilTest, InstructionsDirectivesAndLabels) {
    CheckRuns({
        {"IL_0000:", "12'IL_0000' 4':'"},
        {"a::b", "0'a' 4'::' 0'b'"},
        {"ldc.i4.s 10", "9'ldc.i4.s' 0' ' 3'10'"},
        {"call void", "9'call' 0' ' 11'void'"},
        {"ldstr\"a\"", "9'ldstr' 6'\"a\"'"},
        {" .method", "0' ' 8'.method'"},
        {"::.ctor", "4'::' 8'.ctor'"},
        {"System.Object", "0'System' 4'.' 0'Object'"},
        {"*.x ..x", "0'*' 4'.' 0'x ' 4'.' 8'.x'"},
    });
}

TEST_F(LexCilTest, NumbersStringsAndComments) {
    CheckRuns({
        {"1e+5 0xE+1 1+5", "3'1e+5' 0' ' 3'0xE+1' 0' ' 3'1' 4'+' 3'5'"},
        {"1.2.3 1..2 .5 12_3", "3'1.2.3' 0' ' 3'1' 4'.' 3'.2' 0' ' 3'.5' 0' ' 3'12_3'"},
        {"'a\\'b'", "5''a\\'' 0'b' 5'''"},
        {"\"a\\\"b\" x", "6'\"a\\\"b\"' 0' x'"},
        {"/**/ x /*/ y", "2'/**/' 0' x ' 2'/*/ y'"},
        {"// c\r\nx", "1'// c\\r\\n' 0'x'"},
        {"\"ab\nx", "6'\"ab\\n' 0'x'"},
    });
}

// A keyword that ends the document without a line end is classified as at
// any word end.
TEST_F(LexCilTest, KeywordAtDocumentEnd) {
    CheckRuns({
        {"public", "10'public'"},
        {"x public", "0'x ' 10'public'"},
        {"ret", "9'ret'"},
    });
}

TEST_F(LexCilTest, Folds) {
    EXPECT_EQ(Levels("// a\n// b\n// c\nx\n"), "4012400 4010401 4000401 4000400 400");
    EXPECT_EQ(Levels("// a\nx\n"), "4000400 4000400 400");
    EXPECT_EQ(Levels("/* a\nb\nc */\nx\n"), "4012400 4010401 4000401 4000400 400");
    EXPECT_EQ(Levels("/* a */\nx\n"), "4000400 4000400 400");
    // The second closing brace has no partner, and the level stays at 400 instead of dropping
    // below the base.
    EXPECT_EQ(Levels("{\n}\n}\n"), "4012400 4000401 4000400 400");
}

// The trail byte 5C equals a backslash; read as an escape, it would swallow the closing quote and
// the x after it would stay in the string.
TEST_F(LexCilTest, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"ldstr \"\x95\x5C\" x", "ldstr \"A\" x"},
                                                      {"x // \x83\x7C\ny", "x // A\ny"},
                                                      {"'\x81\x7B' z", "'A' z"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexCilTests
