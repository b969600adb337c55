// Tests of the WinHex lexer through the catalogue lexer "winhex" with the
// built-in scheme's lists: style runs, fold levels written by the
// colouriser when "fold" is set, and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/shell/applications/LexWinhex.h"

namespace Tessera::Internal::LexWinhexTests {
namespace {

class LexWinhexTest : public ::testing::Test {
protected:
    LexerHarness harness{"winhex"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinWinHexScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    std::string Folds(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
        return harness.FoldLevelsHex();
    }
};

TEST_F(LexWinhexTest, Tokens) {
    CheckRuns({
        {"IfEqual x 0 // c", "9'IfEqual' 0' ' 6'x' 0' ' 2'0' 0' ' 1'// c'"},
        {"big-endian uint8 \"a\" Read-Only", "7'big-endian' 0' ' 8'uint8' 0' ' 4'\"a\"' 0' ' 7'Read-Only'"},
        {"0x1F 12ab a/b {}", "2'0x1F' 0' ' 2'12ab' 0' ' 6'a' 3'/' 6'b' 0' ' 3'{}'"},
        {"\"open\nx", "4'\"open\\n' 6'x'"},
    });
}

// The scheme's lists arrive lower-cased in the roles the lexer reads, so the
// block words fold.
TEST_F(LexWinhexTest, BlockWordsAndBracesFold) {
    EXPECT_EQ(Folds("IfEqual x 0\n  Goto a\nEndIf\n"), "4012400 4010401 4000401 400");
    EXPECT_EQ(Folds("section \"h\"\nbegin\nend\nendsection\n"), "4012400 4022401 4010402 4000401 400");
    EXPECT_EQ(Folds("x IfEqual\n{\n}\n"), "4000400 4012400 4000401 400");
    EXPECT_EQ(Folds("}\nx\n"), "4000400 4000400 400");
    harness.StoreProperty("fold", "0");
    EXPECT_EQ(Folds("IfEqual x 0\nEndIf\n"), "400 400 400");
}

TEST_F(LexWinhexTest, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      // ＋ holds "{", ± "}": no operators, no folds.
                                                      {"\"\x81\x7B\" \x81\x7D x", "\"A\"   x"},
                                                      {"// \x95\x5C\nx", "// A\nx"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexWinhexTests
