#include "lexers/framework/FormatAlignment.h"

#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerTestSupport.h"

namespace Tessera::Internal::FormatAlignmentTests {
namespace {

// The position after the fill and alignment at the start of the text.
Position AfterAlignment(std::string_view text, int codePage = 65001) {
    DocumentPointer document = MakeLoadedDocument(text, codePage);
    PropertySet properties;
    TextAccessor accessor(*document, properties);
    return PassFillAndAlignment(accessor, 0);
}

TEST(FormatAlignmentTest, FillAndAlignment) {
    struct Case {
        std::string_view text;
        int codePage;
        Position after;
    } cases[] = {
        {"*>8}", 65001, 2},                                 // a fill and an alignment
        {"<}", 65001, 1},                                   // an alignment alone
        {"^^}", 65001, 2},                                  // an alignment byte as the fill
        {"08}", 65001, 0},                                  // neither
        {"}", 65001, 0},         {"\xC3\xA9<4}", 65001, 3}, // a fill of two UTF-8 bytes
        {"\x81\x7B>4}", 932, 3},                            // a double-byte fill whose trail byte is '{'
        {"\x95\x5C^}", 932, 3},                             // and one whose trail byte is '\'
        {"", 65001, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AfterAlignment(c.text, c.codePage), c.after) << c.text;
}

} // namespace
} // namespace Tessera::Internal::FormatAlignmentTests
