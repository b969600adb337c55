/*
 * Checks how many columns the blanks at the start of a line take up, with tab stops, line ends and
 * an upper limit.
 */
#include "lexers/framework/LineIndentation.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "lexers/LexerTestSupport.h"

namespace Tessera::Internal::LineIndentationTests {
namespace {

int IndentationOf(std::string_view text, int tabColumns) {
    DocumentPointer document = MakeLoadedDocument(text);
    PropertySet properties;
    TextAccessor accessor(*document, properties);
    return LeadingIndentation(accessor, 0, tabColumns);
}

// A tab advances to the next multiple of tabColumns: two spaces and a tab give 4, a tab and a
// space 5. Form feed and vertical tab add no column, and counting stops at the line end.
TEST(LineIndentationTest, ColumnsOfTheLeadingBlanks) {
    struct Case {
        std::string_view text;
        int tabColumns;
        int columns;
    } cases[] = {
        {"x", 4, 0},     {"  x", 4, 2},    {"\tx", 4, 4},   {"  \tx", 4, 4}, {"\t x", 4, 5},
        {"\t\tx", 1, 2}, {" \f\vx", 4, 1}, {"   \n", 4, 3}, {"", 4, 0},      {"  \r\n  x", 4, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IndentationOf(c.text, c.tabColumns), c.columns) << c.text;
    // Held at the largest value the field takes.
    EXPECT_EQ(IndentationOf(std::string(40000, ' ') + "x", 4), 0x7FFF);
}

} // namespace
} // namespace Tessera::Internal::LineIndentationTests
