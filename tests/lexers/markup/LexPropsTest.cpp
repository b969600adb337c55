// Tests of the properties and INI colouriser and folder through the catalogue
// lexer "props": the line kinds, trailing comments, default-value lines,
// double-byte keys and values, and the folds of sections and comment runs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/StyleRunText.h"

namespace Tessera::Internal::LexPropsTests {
namespace {

std::unique_ptr<LexerHarness> Styled(std::string_view text, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("props");
    harness->StoreProperty("fold", "1");
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

TEST(LexPropsTest, Lines) {
    const SnippetRuns cases[] = {
        {"  key = value ;c", "5'  key ' 3'=' 0' value ' 1';c'"},
        {"k=v#x ;y", "5'k' 3'=' 0'v#x ' 1';y'"},
        {"k=;x", "5'k' 3'=' 0';x'"},
        {"@=\"v\"", "4'@' 3'=' 0'\"v\"'"},
        {"  @x", "4'  @' 0'x'"},
        {"k: v = w", "5'k' 3':' 0' v = w'"},
        {" [s] x\n[t", "2' [s] x\\n[t'"},
        {"; c\n# d\n! e", "1'; c\\n# d\\n! e'"},
        {"plain text\n\nx", "0'plain text\\n\\nx'"},
    };
    for (const SnippetRuns &c : cases)
        EXPECT_EQ(RenderStyleRuns(c.text, Styled(c.text)->Styles()), c.runs) << c.text;
    EXPECT_EQ(Styled("; c\n[s]\nk=v\n\n")->LineStatesHex(), "1 2 0 0 0");
}

TEST(LexPropsTest, Folds) {
    const struct {
        const char *text;
        const char *levels;
    } cases[] = {
        {"[s]\nk=v\n[t]", "2400 401 2400"},
        {"[a]\n[b]\nk=v", "400 2400 401"},
        {"; c\n[s]\nk=v", "400 2400 401"},
        {"; c\n; d\n[s]\nk=v", "2400 401 2400 401"},
        {"[s]\n; a\n; b\n; c\nk=v\n", "2400 2401 402 402 401 400"},
        {"[s]\n; a\nk=v\n", "2400 401 401 400"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Styled(c.text)->FoldLevelsHex(), c.levels) << c.text;
}

TEST(LexPropsTest, DoubleByteTrailBytesAreNoSeparators) {
    // ー and ＋ end in the bytes of "[" and "{", and 0x81 0x46 (：) in that of "F";
    // a key of double-byte characters keeps its separator.
    LexerHarness harness("props");
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"\x81\x5Bk=v", "Xk=v"},
                                                      {"\x95\x5C=\x83\x5C ;c", "X=X ;c"},
                                                      {"k=\x81\x7B #c", "k=X #c"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexPropsTests
