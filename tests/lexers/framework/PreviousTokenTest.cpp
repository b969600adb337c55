#include "lexers/framework/PreviousToken.h"

#include <gtest/gtest.h>

#include "lexers/LexerTestSupport.h"

namespace Tessera::Internal::PreviousTokenTests {
namespace {

// Style codes one per byte (see LexerTestSupport.h); styles 0 and 1 are
// below the bound, as blanks and comments are.
struct PreviousTokenCase {
    const char *text;
    const char *styles;
    int character; // -7: none found, the output unchanged
    int style;
    Position position; // of the byte found, -1 when none
};

constexpr int UpperStyle = 1;

const PreviousTokenCase Cases[] = {
    {.text = "ab  ", .styles = "22..", .character = 'b', .style = 2, .position = 1},
    // Comments and blanks are passed over, across lines.
    {.text = "x;\n  /* c */ ", .styles = "34...1111111.", .character = ';', .style = 4, .position = 1},
    // Blanks kept in a string's style are not a token.
    {.text = "\"a  \n", .styles = "55555", .character = 'a', .style = 5, .position = 1},
    // A character of several bytes is taken whole.
    {.text = "\xC3\xA9 ", .styles = "66.", .character = 0xE9, .style = 6, .position = 1},
    {.text = "  /* only */ ", .styles = "..1111111111.", .character = -7, .style = -7, .position = -1},
    {.text = "", .styles = "", .character = -7, .style = -7, .position = -1},
};

TEST(PreviousTokenTest, FindsTheTokenAWholePassHoldsBeforeTheEnd) {
    for (const PreviousTokenCase &c : Cases) {
        FolderFixture fixture(c.text, c.styles);
        TextAccessor accessor(fixture.document, fixture.properties);
        int character = -7;
        int style = -7;
        EXPECT_EQ(FindPreviousToken(accessor, fixture.document.TextLength(), UpperStyle, character, style), c.position)
            << c.text;
        EXPECT_EQ(character, c.character) << c.text;
        EXPECT_EQ(style, c.style) << c.text;
    }
}

} // namespace
} // namespace Tessera::Internal::PreviousTokenTests
