// Tests of the YAML colouriser and folder through the catalogue lexer "yaml"
// with the scheme's keyword list: keys and values, the scalar look-ahead,
// flow collections, quoted strings with escapes, block scalars and plain
// scalars over several lines, line states, fold levels, capped line-state
// fields and double-byte text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/markup/LexYaml.h"

namespace Tessera::Internal::LexYamlTests {
namespace {

// Checks how YAML lines are coloured and folded, and what each line hands on to the next. Styled
// sets keywords and folding, loads the text and makes one full pass; tests then read runs,
// hexadecimal line states or fold levels from the harness it returns. ExpectRuns uses a new
// harness per case, so open collections and block scalars do not leak between cases. The limit
// tests take single fields out of the raw line state with the lexer's own shift constants.
std::unique_ptr<LexerHarness> Styled(std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("yaml");
    StoreSchemeKeywords(*harness, Korvelin::Schemes::BuiltinYamlDocument);
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

void ExpectRuns(const std::vector<SnippetRuns> &cases) {
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Styled(c.text)->Styles()), c.runs) << c.text;
}

TEST(LexYamlTest, IssueRows) {
    // The whole scalar decides its style: "true" is a constant when it stands alone, but plain
    // text in "true story".
    ExpectRuns({
        {"key: value", "14'key' 9':' 0' ' 7'value'"},
        {"key: true # c", "14'key' 9':' 0' ' 3'true' 0' ' 1'# c'"},
        {"true story", "7'true story'"},
        {"2001-12-14", "18'2001-12-14'"},
    });
}

TEST(LexYamlTest, Scalars) {
    ExpectRuns({
        {"a: 123\nb: 123 abc\nc: 1e-5\nd: 12:30:00\n",
         "14'a' 9':' 0' ' 4'123' 0'\\n' 14'b' 9':' 0' ' 7'123 abc\\n' 14'c' 9':' 0' ' 4'1e-5' 0'\\n' 14'd' 9':' 0' ' "
         "18'12:30:00' 0'\\n'"},
        {"- -5", "9'-' 0' ' 9'-' 4'5'"},
        {"true: x", "14'true' 9':' 0' ' 7'x'"},
        {"url: http://a:b", "14'url' 9':' 0' ' 7'http://a:b'"},
        {"k: No", "14'k' 9':' 0' ' 3'No'"},
        {"k: .inf", "14'k' 9':' 0' ' 3'.inf'"},
        {"&a x *b !!str y !<t:x> z", "5'&a' 0' ' 7'x *b !!str y !<t:x> z'"},
        {"- &a *b !!str !<t:x> z", "9'-' 0' ' 5'&a' 0' ' 6'*b' 0' ' 16'!!str' 0' ' 17'!<t:x>' 0' ' 7'z'"},
        {"%YAML 1.2\n---\nx\n...\n", "10'%YAML 1.2\\n' 20'---\\n' 7'x\\n' 20'...\\n'"},
        {"--- a", "20'---' 0' ' 7'a'"},
        {"# c\nk: v # d", "1'# c\\n' 14'k' 9':' 0' ' 7'v ' 1'# d'"},
        {"k: a#b", "14'k' 9':' 0' ' 7'a#b'"},
    });
}

TEST(LexYamlTest, FlowCollections) {
    // Commas and brackets separate items only inside an open collection, so "a, b]" after a block
    // key is one plain scalar.
    ExpectRuns(
        {{"[a, b: c, {d: e}]", "9'[' 7'a' 9',' 0' ' 14'b' 9':' 0' ' 7'c' 9',' 0' ' 9'{' 14'd' 9':' 0' ' 7'e' 9'}]'"},
         {"[true, 1]", "9'[' 3'true' 9',' 0' ' 4'1' 9']'"},
         {"x: a, b]", "14'x' 9':' 0' ' 7'a, b]'"}});
    // Each open collection adds 4: one after the first line gives 4, three after the second give
    // C, and the third line closes them all.
    EXPECT_EQ(Styled("[a,\n{b: [c,\nd]}]\n")->LineStatesHex(), "4 C 0 1");
}

TEST(LexYamlTest, QuotedStrings) {
    // A quoted key needs no space after its colon, unlike a plain one. A doubled single quote is
    // an escape and does not end the string.
    ExpectRuns({
        {"\"a\\x41\\u00e9\\U0001F600\\nb\"", "12'\"a' 13'\\x41\\u00e9\\U0001F600\\n' 12'b\"'"},
        {"'it''s'", "11''it' 13'''' 11's''"},
        {"\"k\": v", "14'\"k\"' 9':' 0' ' 7'v'"},
        {"\"k\":v", "14'\"k\"' 9':' 7'v'"},
        {"\"a\nb\" c", "12'\"a\\nb\"' 0' ' 7'c'"},
    });
}

TEST(LexYamlTest, BlockAndPlainScalars) {
    // A block scalar goes on while lines are indented deeper than its parent, even if less than
    // its first line, as "b" is under "a". A comment line is not taken as a continuation of a
    // plain scalar.
    ExpectRuns({
        {"k: |\n  a\n\n  b\nn: 1", "14'k' 9':' 0' ' 15'|\\n  a\\n\\n  b\\n' 14'n' 9':' 0' ' 4'1'"},
        {"- >\n   a\n  b\nc", "9'-' 0' ' 15'>\\n   a\\n  b\\n' 7'c'"},
        {"k: a\n  b\n  c\nn: 1", "14'k' 9':' 0' ' 7'a\\n' 19'  b\\n  c\\n' 14'n' 9':' 0' ' 4'1'"},
        {"k: a\n  # c\n", "14'k' 9':' 0' ' 7'a\\n' 0'  ' 1'# c\\n'"},
    });
    // The empty line inside the block scalar keeps the block's indentation.
    EXPECT_EQ(Styled("k: |\n  a\n\n  b\nn: 1")->LineStatesHex(), "0 80000 80000 80000 0");
}

TEST(LexYamlTest, LineStatesAndFolds) {
    auto sequence = Styled("  - x\n  - z\n");
    EXPECT_EQ(sequence->LineStatesHex(), "180C03 180C03 1");
    // The level is 400 plus 3: two columns of indentation and one more for the "-".
    EXPECT_EQ(sequence->FoldLevelsHex(), "403 403 400");
    // Levels follow the columns, so two spaces give 402 without a 401 between.
    EXPECT_EQ(Styled("a:\n  b: 1\n  c: 2\nd: 3\n")->FoldLevelsHex(), "2400 402 402 400 400");
    EXPECT_EQ(Styled("a: 1\n# one\n# two\n# three\nb: 2\n")->FoldLevelsHex(), "400 2400 401 401 400 400");
    // The empty line takes the level of the line after it; at the base level it would cut the key
    // off from its child.
    EXPECT_EQ(Styled("a:\n\n  b: 1\n")->FoldLevelsHex(), "2400 402 402 400");
}

TEST(LexYamlTest, LineStateFieldsStayInTheirBits) {
    // 300 open flow collections and a 600-column key: the flow depth stops at
    // 255 and the block indentation at 511 without reaching the other fields.
    const std::string deep = std::string(300, '[') + "\nx\n";
    const auto flow = static_cast<unsigned>(Styled(deep)->LineStates()[0]);
    // Without the cap, 300 would leave 44 in these eight bits and carry 1 into the field above,
    // which the next check would show.
    EXPECT_EQ((flow >> YamlFlowShift) & YamlFlowLimit, 255u);
    EXPECT_EQ(flow >> YamlBlockIndentShift, 0u);
    const std::string wide = std::string(600, ' ') + "k: a\n";
    const auto plain = static_cast<unsigned>(Styled(wide)->LineStates()[0]);
    EXPECT_EQ((plain >> YamlBlockIndentShift) & YamlBlockIndentLimit, 511u);
    // The line's own indentation is kept in full at 600, so a carry from the capped block field
    // below would change this value.
    EXPECT_EQ(plain >> YamlIndentShift, 600u);
    EXPECT_EQ(plain & 0x3FFu, 0u);
}

TEST(LexYamlTest, DoubleByteTrailBytesAreNoMarkup) {
    LexerHarness harness("yaml");
    StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinYamlDocument);
    // The trail bytes here equal "|", "\", "[" and "}". Read alone, the backslash would escape a
    // closing quote, and the brackets would change the flow depth.
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"[\x83\x7C, \x95\x5C]", "[X, X]"},
                                                      {"k: \"\x95\x5C\"", "k: \"X\""},
                                                      {"k: \"\x83\x5C\" x", "k: \"X\" x"},
                                                      {"[a \x81\x5B, b]", "[a X, b]"},
                                                      {"{a: \x81\x7D}", "{a: X}"},
                                                      {"!t\x83\x7C x", "!tX x"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexYamlTests
