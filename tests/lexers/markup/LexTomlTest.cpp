// Tests of the TOML colouriser and folder through the catalogue lexer "toml"
// with the scheme's keyword list: keys, tables, strings and escapes, values,
// inline tables and multi-line arrays, invalid lines, folds of tables and
// comment runs, capped line-state fields and double-byte text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/markup/LexToml.h"

namespace Tessera::Internal::LexTomlTests {
namespace {

// Styles short TOML texts with the built-in scheme's keywords and compares style runs, line states
// and fold levels with literal strings. Styled stores the keywords and the fold property before it
// sets the text and runs one full pass, so the pass sees the whole set-up. ExpectRuns does this
// anew for each case, which keeps cases from sharing state; other tests read states or levels from
// the returned harness. The double-byte test builds its own harness, because its helper takes one
// together with the text pairs.
std::unique_ptr<LexerHarness> Styled(std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("toml");
    StoreSchemeKeywords(*harness, Korvelin::Schemes::BuiltinTomlFile);
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

void ExpectRuns(const std::vector<SnippetRuns> &cases) {
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Styled(c.text)->Styles()), c.runs) << c.text;
}

TEST(LexTomlTest, IssueRows) {
    ExpectRuns({{"title = \"x\"", "6'title' 0' ' 8'=' 0' ' 10'\"x\"'"}});
    // Levels are hexadecimal: 400 is the base and 2000 marks a fold header. The dot in [a.b] puts
    // that header at 401 and its key at 402.
    EXPECT_EQ(Styled("[a]\nx=1\n[a.b]\ny=2")->FoldLevelsHex(), "2400 401 2401 402");
}

TEST(LexTomlTest, KeysAndTables) {
    // A comment after a table header gets its own run, but other trailing text joins the header's
    // run. A line that lacks "=" or a key before it is one run up to a comment.
    ExpectRuns({
        {"a . b = 1", "6'a ' 8'.' 6' b' 0' ' 8'=' 0' ' 4'1'"},
        {"\"a\".'b' = 1", "6'\"a\"' 8'.' 6''b'' 0' ' 8'=' 0' ' 4'1'"},
        {"[server] # c", "5'[server]' 0' ' 1'# c'"},
        {"[server] x", "5'[server] x'"},
        {"[[item]]", "5'[[item]]'"},
        {"[a.\"b.c\"]", "5'[a.\"b.c\"]'"},
        {"key value", "7'key value'"},
        {"= x # c", "7'= x ' 1'# c'"},
        {"# c\nk = 1", "1'# c\\n' 6'k' 0' ' 8'=' 0' ' 4'1'"},
    });
    // The dot inside the quotes must not count: a count of three needs two adjacent bits, and 9
    // has none.
    EXPECT_EQ(Styled("[a.b.\"c.d\"]\n# c\nk=1")->LineStatesHex(), "9 2 0");
}

TEST(LexTomlTest, Values) {
    // Constants match in lower case only, so "True" is no constant. Of four closing quotes the
    // first belongs to the string's end run too, and an unclosed one-line string stops at the line
    // end, so the next line is a key line again.
    ExpectRuns({
        {"a = true", "6'a' 0' ' 8'=' 0' ' 3'true'"},
        {"a = [inf, nan, other]", "6'a' 0' ' 8'=' 0' ' 8'[' 3'inf' 8',' 0' ' 3'nan' 8',' 0' ' 2'other' 8']'"},
        {"a = True", "6'a' 0' ' 8'=' 0' T' 2'rue'"},
        {"d = 1979-05-27T07:32:00Z", "6'd' 0' ' 8'=' 0' ' 14'1979-05-27T07:32:00Z'"},
        {"t = 07:32:00", "6't' 0' ' 8'=' 0' ' 14'07:32:00'"},
        {"n = [1e-5, 0xFF, -1]", "6'n' 0' ' 8'=' 0' ' 8'[' 4'1e-5' 8',' 0' ' 4'0xFF' 8',' 0' ' 8'-' 4'1' 8']'"},
        {"s = \"a\\u00e9b\" 'c\\d'", "6's' 0' ' 8'=' 0' ' 10'\"a' 13'\\u00e9' 10'b\"' 0' ' 9''c\\d''"},
        {"m = \"\"\"a\nb\"\"\"\"", "6'm' 0' ' 8'=' 0' ' 12'\"\"\"a\\nb\"\"\"\"'"},
        {"t = { x = 1, y = \"a\" }",
         "6't' 0' ' 8'=' 0' ' 8'{' 0' ' 6'x' 0' ' 8'=' 0' ' 4'1' 8',' 0' ' 6'y' 0' ' 8'=' 0' ' 10'\"a\"' 0' ' 8'}'"},
        {"t = {\"k\" = 1}", "6't' 0' ' 8'=' 0' ' 8'{' 6'\"k\"' 0' ' 8'=' 0' ' 4'1' 8'}'"},
        {"s = \"open\nk = 1", "6's' 0' ' 8'=' 0' ' 10'\"open\\n' 6'k' 0' ' 8'=' 0' ' 4'1'"},
    });
    // The open bracket of a multi-line array carries over: its next line is
    // no key line.
    ExpectRuns({{"a = [\n  x,\n]", "6'a' 0' ' 8'=' 0' ' 8'[' 0'\\n  ' 2'x' 8',' 0'\\n' 8']'"}});
    // One open bracket is stored as 400; the line that closes it goes back to 0, as does the empty
    // last line.
    EXPECT_EQ(Styled("a = [\n  1,\n]\n")->LineStatesHex(), "400 400 0 0");
}

TEST(LexTomlTest, Folds) {
    // A header opens a fold only if the next line lies deeper, so [a] directly before [b] stays
    // 400. Two comment lines already fold, a single one does not.
    const struct {
        const char *text;
        const char *levels;
    } cases[] = {
        {"[a]\n[a.b]\nx=1", "2400 2401 402"},
        {"[a]\n[b]\nx=1", "400 2400 401"},
        {"# c\nk=1", "400 400"},
        {"# a\n# b\n# c\nk=1", "2400 401 401 400"},
        {"# a\n# b\n[t]\nk=1", "2400 401 2400 401"},
        {"[t]\n# a\nk=1", "2400 401 401"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Styled(c.text)->FoldLevelsHex(), c.levels) << c.text;
}

TEST(LexTomlTest, LineStateFieldsStayInTheirBits) {
    const std::string deep = "a = " + std::string(300, '[') + "\nb\n";
    const int state = Styled(deep)->LineStates()[0];
    // 300 brackets exceed the field, so the stored depth must stop at its limit instead of
    // wrapping.
    EXPECT_EQ((state >> TomlBracketShift) & TomlFieldLimit, TomlFieldLimit);
    EXPECT_EQ(state & ((1 << TomlBracketShift) - 1), 0);
    std::string dotted = "[a";
    for (int i = 0; i < 300; i++)
        dotted += ".a";
    dotted += "]\n";
    const int header = Styled(dotted)->LineStates()[0];
    EXPECT_EQ((header >> TomlDotsShift) & TomlFieldLimit, TomlFieldLimit);
    // The dots field lies below the bracket field; a count that was not capped would carry into it
    // and look like an open array.
    EXPECT_EQ(header >> TomlBracketShift, 0);
}

TEST(LexTomlTest, DoubleByteTrailBytesAreNoSyntax) {
    LexerHarness harness("toml");
    StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinTomlFile);
    // Each pair ends in a byte that is syntax on its own. In the first case a trail byte read as a
    // backslash would escape the closing quote and swallow the comment.
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"s = \"\x95\x5C\" # c", "s = \"X\" # c"},
                                                      {"a = [\x81\x5B, 1]", "a = [!, 1]"},
                                                      {"t = {\x81\x7D}", "t = {!}"},
                                                      {"[\x81\x5B]", "[X]"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexTomlTests
