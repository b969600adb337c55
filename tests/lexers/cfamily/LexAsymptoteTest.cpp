// Tests of the Asymptote colouriser and folder through the catalogue lexer
// "asymptote": style runs of snippets (names typed from their context,
// strings and escapes, comments, numbers), line states and fold levels.
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/LexerSnippetRuns.h"
#include "lexers/cfamily/LexAsymptote.h"

namespace Tessera::Internal::LexAsymptoteTests {
namespace {

// Runs short snippets through the lexer and compares styles, line states and fold levels as text.
// Both helpers below pass these lists, so changing a word here can shift the expectations of
// several tests. Words of lists 0 to 3 come out as styles 10 to 13; other names are typed from
// their neighbours.
constexpr TestKeywordList AsymptoteLists[] = {
    {0, "else for if import include new return struct"},
    {1, "int pair real void"},
    {2, "pen picture"},
    {3, "abcdefghijklmnopqrs pi red"},
};

std::unique_ptr<LexerHarness> Load(std::string_view text) {
    return LoadSnippet("asymptote", AsymptoteLists, text);
}

void ExpectRuns(std::initializer_list<SnippetRuns> cases) {
    ExpectSnippetRuns("asymptote", AsymptoteLists, std::span<const SnippetRuns>(cases.begin(), cases.end()));
}

// A name followed by another name gets 12, even across a line end, while f before '(' is 15 after
// a type but 14 after '=' or return. The 22-letter word still matches the 19-letter entry of list
// 3, so only its leading part counts.
TEST(LexAsymptoteTest, NamesFromTheirContext) {
    ExpectRuns({
        {"real f(real x)", "11'real' 0' ' 15'f' 4'(' 11'real' 0' ' 6'x' 4')'"},
        {"y = f(2)", "6'y' 0' ' 4'=' 0' ' 14'f' 4'(' 5'2' 4')'"},
        {"return f(x)", "10'return' 0' ' 14'f' 4'(' 6'x' 4')'"},
        {"struct S;", "10'struct' 0' ' 12'S' 4';'"},
        {"new Foo()", "10'new' 0' ' 12'Foo' 4'()'"},
        {"path p;", "12'path' 0' ' 6'p' 4';'"},
        {"path\n  p;", "12'path' 0'\\n  ' 6'p' 4';'"},
        {"a[] b", "12'a' 4'[]' 0' ' 6'b'"},
        {"pen q = red + pi;", "12'pen' 0' ' 6'q' 0' ' 4'=' 0' ' 13'red' 0' ' 4'+' 0' ' 13'pi' 4';'"},
        {"s.x", "6's' 4'.' 6'x'"},
        {"abcdefghijklmnopqrstuv;", "13'abcdefghijklmnopqrstuv' 4';'"},
    });
}

// Double quotes escape just the quote and the backslash here, so \n stays in style 8, whereas
// single quotes also take \n, octal and hex forms.
TEST(LexAsymptoteTest, StringsCommentsAndNumbers) {
    ExpectRuns({
        {"\"a\\\"b\\\\c\\n\"", "8'\"a' 9'\\\"' 8'b' 9'\\\\' 8'c\\n\"'"},
        {"'\\n\\101\\x41z'", "7''' 9'\\n\\101\\x41' 7'z''"},
        {"'a\nb' x", "7''a\\nb'' 0' ' 6'x'"},
        {"/*/ x */ y", "2'/*/ x */' 0' ' 6'y'"},
        {"1.5 1.x 1e5", "5'1.5' 0' ' 5'1' 4'.' 6'x' 0' ' 5'1' 6'e5'"},
        {"a\\b`c", "6'a' 0'\\' 6'b' 0'`' 6'c'"},
    });
    // A line holding only a line comment gives 1 and an import gives 2; a comment after code gives
    // 0. The seventh value belongs to the empty line after the last line end.
    EXPECT_EQ(Load("// a\nx; // b\nimport a;\n/* c\n\nd */\n")->LineStatesHex(), "1 0 2 0 0 0 0");
}

TEST(LexAsymptoteTest, FoldLevels) {
    struct FoldCase {
        const char *text;
        const char *levels;
    } cases[] = {
        {"void f() {\n}\n", "4012400 4000401 400"},
        {"import a;\ninclude b;\nx;\n", "4012400 4000401 4000400 400"},
        {"/* a\nb */\n", "4012400 4000401 400"},
        {"// a\n// b\nx;\n", "4012400 4000401 4000400 400"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(Load(c.text)->FoldLevelsHex(), c.levels) << "text: " << c.text;
}

} // namespace
} // namespace Tessera::Internal::LexAsymptoteTests
