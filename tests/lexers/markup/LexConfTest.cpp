// Tests of the configuration-file colouriser and folder through the catalogue
// lexer "conf": directives, words, numbers with size suffixes, strings, tags
// and their folds, line continuations, comment runs and double-byte text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"

namespace Tessera::Internal::LexConfTests {
namespace {

std::unique_ptr<LexerHarness> Styled(std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("conf");
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

void ExpectRuns(const std::vector<SnippetRuns> &cases) {
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Styled(c.text)->Styles()), c.runs) << c.text;
}

TEST(LexConfTest, Lines) {
    ExpectRuns({
        {"Directive arg1 arg2", "9'Directive' 0' ' 3'arg1' 0' ' 3'arg2'"},
        {"<Directory /var/www/>", "9'<Directory' 0' ' 3'/var/www/' 9'>'"},
        {"</Directory>", "9'</Directory>'"},
        {"Size 512M 10k 10km", "9'Size' 0' ' 2'512M' 0' ' 2'10k' 0' ' 3'10km'"},
        {"N 0x1F -5 - x 1.5", "9'N' 0' ' 11'0x1F' 0' ' 7'-' 2'5' 0' ' 3'-' 0' ' 3'x' 0' ' 2'1.5'"},
        {"S \"a\\\"b\" c", "9'S' 0' ' 6'\"a\\\"b\"' 0' ' 3'c'"},
        {"A b\\\nc d", "9'A' 0' ' 3'b\\\\nc' 0' ' 3'd'"},
        {"A b\nc d", "9'A' 0' ' 3'b' 0'\\n' 9'c' 0' ' 3'd'"},
        {"  [section] x", "0'  ' 10'[section] x'"},
        {"# c\nx", "1'# c\\n' 9'x'"},
        {"a=b.c {x|y}", "9'a' 7'=' 3'b' 7'.' 3'c' 0' ' 7'{' 3'x' 7'|' 3'y' 7'}'"},
        {"<VirtualHost *:80>", "9'<VirtualHost' 0' ' 7'*:' 2'80' 9'>'"},
        {"<Tag a=\"b\"/>", "9'<Tag' 0' ' 3'a' 7'=' 6'\"b\"' 9'/>'"},
    });
}

TEST(LexConfTest, Folds) {
    const struct {
        const char *text;
        const char *levels;
    } cases[] = {
        {"<Directory /var/www/>\nA b\n</Directory>\n", "4012400 4010401 4000401 400"},
        {"<br/>\nx", "4012400 4010401"},
        {"<a x=\"y\"/>\nx", "4000400 4000400"},
        {"a {\nb\n}", "4012400 4010401 4000401"},
        {"# a\n# b\n# c\nx", "4012400 4010401 4000401 4000400"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Styled(c.text)->FoldLevelsHex(), c.levels) << c.text;
}

TEST(LexConfTest, RestyleFromTheSecondLineGivesTheFullPass) {
    // A continued string and a continued word go on although the second line
    // is restyled on its own; a tag left open on the first line does not.
    for (const char *text : {"S \"a\\\nb\" c\nx\n", "A b\\\nc d\n", "<T a\\\n b>\nx\n", "<a\n{ >\n"}) {
        auto whole = Styled(text);
        const std::string runs = whole->StyleRuns();
        whole->StyleRange(whole->Document().StartOfLine(1), whole->Length());
        EXPECT_EQ(whole->StyleRuns(), runs) << text;
    }
}

TEST(LexConfTest, DoubleByteTrailBytesAreNoOperators) {
    // ポ ends in the byte of "|", ＋ and ± in those of "{" and "}", 表 in that of "\".
    LexerHarness harness("conf");
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"A \x83\x7C b", "A X b"},
                                                      {"A \x81\x7B\x81\x7D b", "A XX b"},
                                                      {"A \x95\x5C\nb c", "A X\nb c"},
                                                      {"S \"\x95\x5C\" c", "S \"X\" c"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexConfTests
