// Tests of the JSON lexer through the catalogue lexer "json": style runs of
// tokens, properties and strings, the fold levels it writes while colouring,
// double-byte text and the end of a document without a final line end.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"
#include "lexers/markup/LexJson.h"

namespace Tessera::Internal::LexJsonTests {
namespace {

constexpr const char *JsonKeywords = "false null true Infinity NaN";

std::unique_ptr<LexerHarness> Load(std::string_view text, int codePage = 65001, const char *fold = "1") {
    auto harness = std::make_unique<LexerHarness>("json");
    harness->StoreKeywords(0, JsonKeywords);
    harness->StoreProperty("fold", fold);
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

struct RunCase {
    const char *text;
    const char *runs;
};

void ExpectRuns(std::initializer_list<RunCase> cases) {
    for (const RunCase &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Load(c.text)->Styles()), c.runs) << "text: " << c.text;
}

TEST(LexJsonTest, ObjectWithOneProperty) {
    auto harness = Load("{\"a\":1}\n");
    EXPECT_EQ(harness->StyleRuns(), "3:1 9:3 3:1 4:1 3:1 0:1");
    EXPECT_EQ(harness->FoldLevelsHex(), "4000400 400");
}

TEST(LexJsonTest, PropertiesAndStrings) {
    ExpectRuns({
        {"\"k\"  \n: 1", "9'\"k\"' 0'  \\n' 3':' 0' ' 4'1'"},
        {"[\"a\", \"b\"]", "3'[' 6'\"a\"' 3',' 0' ' 6'\"b\"' 3']'"},
        {"['a']", "3'[' 7''a'' 3']'"},
        {"{'k' : 1}", "3'{' 9''k'' 0' ' 3':' 0' ' 4'1' 3'}'"},
        {"{key: 1, $ref : 2, \\x:3}", "3'{' 9'key' 3':' 0' ' 4'1' 3',' 0' ' 9'$ref' 0' ' 3':' 0' ' 4'2' 3',' 0' ' "
                                      "9'\\x' 3':' 4'3' 3'}'"},
        {"{a}", "3'{' 5'a' 3'}'"},
        {"[true, NaN, nan]", "3'[' 10'true' 3',' 0' ' 10'NaN' 3',' 0' ' 5'nan' 3']'"},
        {"{true: 1}", "3'{' 10'true' 3':' 0' ' 4'1' 3'}'"},
        // Words are looked up by their first nine characters.
        {"[Infinity, Infinityy, nullnullnull]",
         "3'[' 10'Infinity' 3',' 0' ' 5'Infinityy' 3',' 0' ' 5'nullnullnull' 3']'"},
    });
}

TEST(LexJsonTest, EscapesAndUnterminatedStrings) {
    ExpectRuns({
        {"\"a\\u00e9b\"", "6'\"a' 8'\\u00e9' 6'b\"'"},
        {"\"\\u12\"", "6'\"' 8'\\u12' 6'\"'"},
        {"\"\\n\\x4g\"", "6'\"' 8'\\n\\x4' 6'g\"'"},
        // A property name with an escape is three runs.
        {"{\"a\\tb\": 1}", "3'{' 6'\"a' 8'\\t' 9'b\"' 3':' 0' ' 4'1' 3'}'"},
        {"\"open\n1", "6'\"open\\n' 4'1'"},
        {"'open\n1", "7''open\\n' 4'1'"},
        // A line end after a backslash continues the string; a quote first on
        // the continuation line does not close it.
        {"\"a\\\n\"b\"\n1", "6'\"a\\\\n\"b\"' 0'\\n' 4'1'"},
        {"\"a\\\r\n\"b\"", "6'\"a\\\\r\\n\"b\"'"},
    });
}

TEST(LexJsonTest, NumbersOperatorsAndComments) {
    ExpectRuns({
        {"true:", "10'true' 3':'"},
        {"1-2 1.2.3 1e+10 0x1F 1_000 .5", "4'1-2' 0' ' 4'1.2.3' 0' ' 4'1e+10' 0' ' 4'0x1F' 0' ' 4'1_000' 0' ' 4'.5'"},
        {"-1", "3'-' 4'1'"},
        {"a.b", "5'a' 3'.' 5'b'"},
        {"// c\n1 /x", "1'// c\\n' 4'1' 0' ' 3'/' 5'x'"},
        {"/* a */ 1", "2'/* a */' 0' ' 4'1'"},
        {"/*/ a */", "2'/*/ a */'"},
        {"/* open\n", "2'/* open\\n'"},
    });
}

TEST(LexJsonTest, FoldLevels) {
    struct FoldCase {
        const char *text;
        const char *levels;
    };
    const FoldCase cases[] = {
        {"[\n1\n]\n", "4012400 4010401 4000401 400"},      {"]]]\n1\n", "4000400 4000400 400"},
        {"/* a */\n1\n", "4000400 4000400 400"},           {"/* a\nb\n*/\n1", "4012400 4010401 4000401 4000400"},
        {"{\"[\": '{', // {\n}\n", "4012400 4000401 400"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(Load(c.text)->FoldLevelsHex(), c.levels) << c.text;
    // Without folding no level is written and the styles stay the same.
    const char *text = "{\n\"a\": [1]\n}\n";
    auto folded = Load(text);
    auto unfolded = Load(text, 65001, "2");
    EXPECT_EQ(unfolded->FoldLevelsHex(), "400 400 400 400");
    EXPECT_EQ(unfolded->StyleRuns(), folded->StyleRuns());
}

// A token that is the last text of a document gets the styles a line end
// after it would give, so typing the line end changes nothing.
TEST(LexJsonTest, TokenAtTheDocumentEndIsComplete) {
    EXPECT_EQ(Load("true")->StyleRuns(), "10:4");
    for (const char *text : {"true", "[null", "word", "12", "1 ,", "\"s\"", "'s", "x\\"}) {
        std::vector<unsigned char> expected = Load(std::string(text) + "\n")->Styles();
        expected.pop_back();
        EXPECT_EQ(FormatStyleRuns(Load(text)->Styles()), FormatStyleRuns(expected)) << text;
    }
}

// A double-byte document is read a character at a time, not in byte runs:
// ASCII text in it gets the styles and fold levels it gets in UTF-8.
TEST(LexJsonTest, DoubleByteDocumentStylesAsciiAsUtf8Does) {
    const char *texts[] = {
        "{\"name\": \"a b\", 'single' : 'x',\n  key: [1e+10, -2.5, .5, 0x1F, 1_000, 1.2.3]}\n",
        "[true, NaN, nan, Infinityy, $ref, \\x, abc\n:1]",
        "\"esc\\u00e9\\x4g\\n\\\"q\" \"cont\\\n\"d\" \"open\n1",
        "// line\n/* block\n */ 12/3 /x",
        "  \t\"k\"  \n: \"end\"",
    };
    for (const char *text : texts) {
        auto dbcs = Load(text, 932);
        auto utf8 = Load(text);
        EXPECT_EQ(dbcs->StyleRuns(), utf8->StyleRuns()) << text;
        EXPECT_EQ(dbcs->FoldLevelsHex(), utf8->FoldLevelsHex()) << text;
    }
}

// Shift-JIS characters whose trail bytes are '\' (表, ソ) or '|' (ポ) are
// whole characters: a trail byte neither escapes, closes nor continues.
#define SJIS_HYOU "\x95\x5C"
#define SJIS_SO "\x83\x5C"
#define SJIS_PO "\x83\x7C"

TEST(LexJsonTest, DoubleByteTrailBytesAreNoQuotesOrBackslashes) {
    struct DbcsCase {
        const char *dbcs;
        const char *ascii;
    };
    const DbcsCase cases[] = {
        {"{\"" SJIS_HYOU "\": \"" SJIS_SO "\"}", "{\"ab\": \"ab\"}"},
        {"[\"" SJIS_SO "\n1]", "[\"ab\n1]"},
        {"['" SJIS_PO SJIS_HYOU "', x" SJIS_SO ": 1]", "['abab', xab: 1]"},
        {"// " SJIS_SO "\n[/* " SJIS_HYOU " */ 1]", "// ab\n[/* ab */ 1]"},
    };
    for (const DbcsCase &c : cases) {
        auto dbcs = Load(c.dbcs, 932);
        auto ascii = Load(c.ascii, 932);
        EXPECT_EQ(dbcs->StyleRuns(), ascii->StyleRuns()) << c.ascii;
        EXPECT_EQ(dbcs->FoldLevelsHex(), ascii->FoldLevelsHex()) << c.ascii;
    }
    // An escaped double-byte character is one escape.
    EXPECT_EQ(Load("\"\\" SJIS_SO "\" 1", 932)->StyleRuns(), "6:1 8:3 6:1 0:1 4:1");
}

} // namespace
} // namespace Tessera::Internal::LexJsonTests
