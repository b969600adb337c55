// Tests of the SQL colouriser and statement folder through the catalogue lexer
// "sql" with the scheme's keyword lists: strings and their escapes, numbers,
// quoted identifiers, variables, name classification, the option bits, line
// states, fold levels (also after an EXIT) and double-byte text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/markup/LexSql.h"

namespace Tessera::Internal::LexSqlTests {
namespace {

std::unique_ptr<LexerHarness> Styled(std::string_view text, const char *options = nullptr, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("sql");
    StoreSchemeKeywords(*harness, Korvelin::Schemes::BuiltinSqlQuery);
    harness->StoreProperty("fold", "1");
    if (options)
        harness->StoreProperty("lexer.lang", options);
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

std::string Runs(std::string_view text, const char *options = nullptr) {
    return RenderStyleRuns(text, Styled(text, options)->Styles());
}

void ExpectRuns(const std::vector<SnippetRuns> &cases, const char *options = nullptr) {
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(Runs(c.text, options), c.runs) << c.text;
}

TEST(LexSqlTest, IssueRows) {
    ExpectRuns({
        {"'it''s'", "8''it' 9'''' 8's''"},
        {"X'0F'", "10'X'0F''"},
        {"0x0F", "12'0x0F'"},
        {"B'01'", "11'B'01''"},
        {"0b01", "13'0b01'"},
        {"@@x", "14'@' 17'@x'"},
    });
    EXPECT_EQ(Styled("CASE x\nWHEN 1 THEN\nWHEN 2 THEN\nEND CASE;")->FoldLevelsHex(),
              "4012400 4022401 4022401 4000402");
}

TEST(LexSqlTest, Tokens) {
    ExpectRuns({
        {"`a``b` # c", "16'`a``b`' 0' ' 4'# c'"},
        {"'a\\'b'", "8''a' 9'\\'' 8'b''"},
        {"q'[it's]' x", "6'q'[it's]'' 0' ' 15'x'"},
        {"1.5e-3 1..2", "5'1.5e-3' 0' ' 5'1..2'"},
        {"/* a */ -- b\nx", "1'/* a */' 0' ' 3'-- b\\n' 15'x'"},
        {"\"a\"\"b\"", "7'\"a' 9'\"\"' 7'b\"'"},
        {"select count (x), abs(1), dual, varchar", "18'select' 0' ' 20'count' 0' ' 14'(' 15'x' 14'),' 0' ' "
                                                    "20'abs' 14'(' 5'1' 14'),' 0' ' 15'dual' 14',' 0' ' 19'varchar'"},
        {"abs x", "15'abs' 0' ' 15'x'"},
        {"a.b", "15'a' 14'.' 15'b'"},
    });
    // Option bits: no backtick identifiers, no "#" comments, no backslash
    // escapes, dotted names.
    ExpectRuns({{"`a` # c", "14'`' 15'a' 14'`' 0' ' 14'#' 0' ' 15'c'"},
                {"'a\\'b'", "8''a\\'' 11'b''"},
                {"a.b", "15'a' 14'.' 15'b'"}},
               "0");
    ExpectRuns({{"a.b", "15'a.b'"}}, "8");
}

TEST(LexSqlTest, RepeatBeforeAParenthesisIsAFunction) {
    LexerHarness harness("sql");
    harness.StoreKeywords(0, "repeat");
    harness.SetText("repeat(x) repeat x");
    harness.StyleAll();
    EXPECT_EQ(RenderStyleRuns("repeat(x) repeat x", harness.Styles()),
              "20'repeat' 14'(' 15'x' 14')' 0' ' 18'repeat' 0' ' 15'x'");
}

TEST(LexSqlTest, LineStates) {
    // Bit 0 marks a line that begins with a line comment; bits 4 and up keep
    // the closer of a q'...' string that goes on.
    EXPECT_EQ(Styled("-- a\nx -- b\n  # c\nq'<a\nb>'\n")->LineStatesHex(), "1 0 1 3E0 0 0");
    EXPECT_EQ(Runs("q'<a\nb>'"), "6'q'<a\\nb>''");
}

TEST(LexSqlTest, Folds) {
    const struct {
        const char *text;
        const char *levels;
    } cases[] = {
        {"BEGIN\nx;\nEND;", "4012400 4010401 4000401"},
        {"IF a THEN\nx;\nEND IF;", "4012400 4010401 4000401"},
        {"x := CASE\nWHEN a THEN b\nEND;", "4012400 4022401 4000402"},
        {"END;\nx;", "4000400 4000400"},
        {"BEGIN\nLOOP\nx;\nEND LOOP;\nEND;", "4012400 4022401 4020402 4010402 4000401"},
        {"/* a\nb */\nx", "4012400 4000401 4000400"},
        {"-- a\n-- b\n-- c\nx", "4012400 4010401 4000401 4000400"},
        {"CREATE VIEW v AS\nSELECT 1;\nx", "4012400 4000401 4000400"},
        {"f(a,\nb);", "4012400 4000401"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Styled(c.text)->FoldLevelsHex(), c.levels) << c.text;
}

TEST(LexSqlTest, ExitEndsWithItsStatement) {
    // A WHEN after an EXIT's statement opens its branch as any other: the
    // EXIT stops mattering at its ";", so the levels do not depend on where a
    // fold call began.
    const std::string text = "CASE x\nWHEN 1 THEN\nEXIT;\nWHEN 2 THEN\ny;\nEND CASE;\n";
    auto whole = Styled(text);
    EXPECT_EQ(whole->FoldLevelsHex(), "4012400 4022401 4020402 4022401 4020402 4000402 400");
    whole->StyleRange(whole->Document().StartOfLine(3), whole->Length());
    EXPECT_EQ(whole->FoldLevelsHex(), "4012400 4022401 4020402 4022401 4020402 4000402 400");
}

TEST(LexSqlTest, EditsLeaveTheEmptyLastLineAsAFreshPass) {
    // An IF waiting for its THEN is carried in each line's state; the empty
    // line after a final line end holds no character the folder visits, so a
    // whole pass leaves it no statement flags. An edit that makes such a line
    // out of one that had them (a line end added, the last line's text
    // removed) must leave none there either once the text is styled again.
    const struct {
        const char *name;
        const char *text;
        Position at;
        const char *inserted;
        Position removed;
    } cases[] = {
        {"a line end added at the end", "IF a\nx", 6, "\n", 0},
        {"a CR LF added at the end", "IF a\r\nx", 7, "\r\n", 0},
        {"the last line's text removed", "IF a\nx\ny", 7, "", 1},
    };
    for (const auto &c : cases) {
        auto edited = Styled(c.text);
        if (c.removed > 0)
            edited->Text().RemoveRange(c.at, c.removed);
        else
            edited->Text().InsertBytes(c.at, c.inserted, static_cast<Position>(std::string_view(c.inserted).size()));
        edited->StyleAll();
        const std::string text(edited->Text().Storage().ContiguousRange(0, edited->Length()),
                               static_cast<std::size_t>(edited->Length()));
        auto fresh = Styled(text);
        EXPECT_EQ(edited->LineStatesHex(), fresh->LineStatesHex()) << c.name;
        EXPECT_EQ(edited->FoldLevelsHex(), fresh->FoldLevelsHex()) << c.name;
    }
}

TEST(LexSqlTest, DoubleByteTrailBytesAreNoSyntax) {
    LexerHarness harness("sql");
    StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinSqlQuery);
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"'\x95\x5C' x", "'X' x"},
                                                      {"\"\x83\x5C\" x", "\"X\" x"},
                                                      {"`\x83\x7C` x", "`X` x"},
                                                      {"q'[\x81\x5B]' x", "q'[X]' x"},
                                                      {"-- \x81\x7B\nx", "-- X\nx"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexSqlTests
