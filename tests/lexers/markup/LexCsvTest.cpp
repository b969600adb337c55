// Tests of the CSV colouriser through the catalogue lexer "csv" with option
// words as the scheme engine builds them: columns, delimiters, quoted fields
// over lines, merging, escapes, the block folds and double-byte text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"

namespace Tessera::Internal::LexCsvTests {
namespace {

// Delimiter ",", the double quote; with escapes; with merging.
constexpr const char *CommaQuote = "\x2C\x22";
// The second byte is the quote 0x22 with 0x80 added, which turns backslash escapes on: "a\,b,c" is
// then two fields, where CommaQuote makes three.
constexpr const char *CommaQuoteEscapes = "\x2C\xA2";
// The third byte, 1, merges adjacent delimiters, so in "a,,b" the "b" is column 2 instead of 3.
constexpr const char *CommaQuoteMerge = "\x2C\x22\x01";
// With no quote character the second byte is 0x80 alone. A zero byte there would end the C string
// before the merge byte.
constexpr const char *SpaceNoQuoteMerge = " \x80\x01";
constexpr const char *CommaNoQuoteEscapes = "\x2C\x80";

std::unique_ptr<LexerHarness> Styled(std::string_view text, const char *options, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("csv");
    harness->StoreProperty("fold", "1");
    harness->StoreProperty("lexer.lang", options);
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

// The expected runs are written as style number and quoted text, so a failure shows which
// characters were styled wrongly.
struct CsvCase {
    const char *options;
    const char *text;
    const char *runs;
};

// Fields take styles 1 to 10 by column and then start again, so the twelfth field has style 2.
// Delimiters are always 11.
TEST(LexCsvTest, Fields) {
    const CsvCase cases[] = {
        {CommaQuote, "a,b,c\n", "1'a' 11',' 2'b' 11',' 3'c\\n'"},
        {CommaQuoteMerge, "a,,b", "1'a' 11',,' 2'b'"},
        {CommaQuote, "a,,b", "1'a' 11',,' 3'b'"},
        {CommaQuote, "1,2,3,4,5,6,7,8,9,10,11,12",
         "1'1' 11',' 2'2' 11',' 3'3' 11',' 4'4' 11',' 5'5' 11',' 6'6' 11',' "
         "7'7' 11',' 8'8' 11',' 9'9' 11',' 10'10' 11',' 1'11' 11',' 2'12'"},
        {CommaQuote, "\"x,y\",z", "1'\"x,y\"' 11',' 2'z'"},
        {CommaQuote, "\"a\"\"b\",c", "1'\"a\"\"b\"' 11',' 2'c'"},
        {CommaQuote, "  \"a,b\" x,c", "1'  \"a,b\" x' 11',' 2'c'"},
        {CommaQuote, "a\"b,c", "1'a\"b' 11',' 2'c'"},
        {CommaQuote, "=\"00123\",4", "1'=\"00123\"' 11',' 2'4'"},
        {CommaQuoteMerge, ",a", "11',' 2'a'"},
        {SpaceNoQuoteMerge, "a   b", "1'a' 11'   ' 2'b'"},
        {CommaQuoteEscapes, "a\\,b,c", "1'a\\,b' 11',' 2'c'"},
        {CommaQuote, "a\\,b,c", "1'a\\' 11',' 2'b' 11',' 3'c'"},
        {CommaNoQuoteEscapes, "\"a,b\"", "1'\"a' 11',' 2'b\"'"},
        {CommaQuoteEscapes, "\"a\\\",b\",c", "1'\"a\\\",b\"' 11',' 2'c'"},
    };
    for (const CsvCase &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Styled(c.text, c.options)->Styles()), c.runs) << c.text;
}

TEST(LexCsvTest, QuotedFieldsOverLines) {
    auto harness = Styled("a,\"x\ny\nz\",b\nc", CommaQuote);
    // The run 2:7 is the whole quoted field, both quotes and both line ends included.
    EXPECT_EQ(harness->StyleRuns(), "1:1 11:1 2:7 11:1 3:2 1:1");
    // A line that ends inside the quoted field stores its column, 2, so styling can resume there;
    // the line that closes it stores 0.
    EXPECT_EQ(harness->LineStatesHex(), "2 2 0 0");
    // A quote that never closes runs to the end in its column.
    auto open = Styled("a,\"x\ny,z\n", CommaQuote);
    // The comma on the second line is inside the open quote, so it is one of the 7 bytes and
    // starts no new column.
    EXPECT_EQ(open->StyleRuns(), "1:1 11:1 2:7");
    EXPECT_EQ(open->LineStatesHex(), "2 2 0");
}

TEST(LexCsvTest, FoldsInBlocksOfAHundredLines) {
    std::string text;
    for (int i = 0; i < 101; i++)
        text += "a,b\n";
    const std::vector<int> levels = Styled(text, CommaQuote)->FoldLevels();
    EXPECT_EQ(levels[0], 0x2400);
    for (int i = 1; i < 100; i++)
        EXPECT_EQ(levels[static_cast<std::size_t>(i)], 0x401) << i;
    EXPECT_EQ(levels[100], 0x2400);
}

TEST(LexCsvTest, DoubleByteTrailBytesAreNoDelimitersOrEscapes) {
    // ポ ends in the byte of "|", 表 in that of "\".
    const struct {
        const char *options;
        const char *dbcs;
        const char *single;
    } pairs[] = {
        {"|\x22", "\x83\x7C|a", "X|a"},
        {CommaQuoteEscapes, "\x95\x5C,a", "X,a"},
        {CommaQuote, "\"\x95\x5C\",a", "\"X\",a"},
    };
    for (const auto &pair : pairs) {
        auto dbcs = Styled(pair.dbcs, pair.options, 932);
        auto single = Styled(pair.single, pair.options);
        EXPECT_EQ(FormatStyleRuns(CollapseDoubleByte(pair.dbcs, dbcs->Styles())), single->StyleRuns()) << pair.single;
    }
}

} // namespace
} // namespace Tessera::Internal::LexCsvTests
