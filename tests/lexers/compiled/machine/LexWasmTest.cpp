// Tests of the WebAssembly text colouriser and folder through the catalogue
// lexer "wasm" with the built-in scheme's lists: style runs, line states,
// fold levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/compiled/machine/LexWasm.h"

namespace Tessera::Internal::LexWasmTests {
namespace {

// Styles WebAssembly text snippets in a harness and compares runs, line states and fold levels
// with literal strings. CheckRuns takes a table of snippets; Style loads and styles one text,
// after which a test reads what it needs from the harness. Lists and the fold property are stored
// in SetUp, ahead of the first styling pass of each test.
class LexWasmTest : public ::testing::Test {
protected:
    LexerHarness harness{"wasm"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinWebAssembly);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    void Style(const std::string &text) {
        harness.SetText(text);
        harness.StyleAll();
    }
};

// A token is styled as a whole from its first byte: -1, +inf and 1:2 are not split and take 5,
// while 0x1p+3 stays one number with its sign. A single semicolon is an operator, not a comment.
TEST_F(LexWasmTest, TokensByTheirFirstByteAndLists) {
    CheckRuns({
        {"i32.add", "8'i32.add'"},
        {"f64.load i8x16.shuffle local.get", "8'f64.load' 0' ' 8'i8x16.shuffle' 0' ' 8'local.get'"},
        {"(module (func", "4'(' 9'module' 0' ' 4'(' 9'func'"},
        {"i64 $name @custom Upper", "10'i64' 0' ' 12'$name' 0' ' 11'@custom' 0' ' 5'Upper'"},
        {"0x1F 1.5e-3 0x1p+3", "3'0x1F' 0' ' 3'1.5e-3' 0' ' 3'0x1p+3'"},
        {"-1 +inf 1:2", "5'-1' 0' ' 5'+inf' 0' ' 5'1:2'"},
        {"a ; b", "5'a' 0' ' 4';' 0' ' 5'b'"},
    });
}

TEST_F(LexWasmTest, CommentsAndStrings) {
    CheckRuns({
        {"(; a (; b ;) c ;) x", "2'(; a (; b ;) c ;)' 0' ' 5'x'"},
        {"\"a\\41\\n\\u{1F600}b\"", "6'\"a' 7'\\41\\n\\u{1F600}' 6'b\"'"},
        {"\"a\\\nb\"", "6'\"a\\\\nb\"'"},
        {";; c\nx ;; d", "1';; c\\n' 5'x' 0' ' 1';; d'"},
    });
    // Bit 0 marks a line that holds just a line comment, and the block comment depth sits above
    // it. Two open comments give 4, one gives 2, and the comment after x gives 0.
    Style("(; (;\n;) x\n;)\n;; a\nx ;; b\n");
    EXPECT_EQ(harness.LineStatesHex(), "4 2 0 1 0 0");
}

TEST_F(LexWasmTest, Folds) {
    // The brackets of (func) balance within their line, so it keeps level 401 and opens no fold.
    Style("(module\n  (func)\n)\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4010401 4000401 400");
    Style("(; a\nb ;)\nx\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4000401 4000400 400");
    Style(";; a\n;; b\n;; c\nx\n");
    EXPECT_EQ(harness.FoldLevelsHex(), "4012400 4010401 4000401 4000400 400");
}

// These trail bytes equal a backslash, a bar and an opening brace; the backslash would otherwise
// escape the quote before x.
TEST_F(LexWasmTest, DoubleByteTrailBytesAreNoSyntax) {
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"(data \"\x95\x5C\" x)", "(data \"A\" x)"},
                                                      {"x ;; \x83\x7C\ny", "x ;; A\ny"},
                                                      {"(; \x81\x7B ;) y", "(; A ;) y"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexWasmTests
