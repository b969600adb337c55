/*
 * Checks the default classes of Unicode code points and the function that picks a class for a
 * value according to the document's encoding. The code point classes come from shared tables which
 * the fixture builds before each test. For a document value the answer comes from the document's
 * own byte table, the double-byte table or the code point classes, depending on the arguments.
 * Class 4, for ideographic characters, comes on top of the four byte classes.
 */
#include "document/text/CharacterClasses.h"
#include "document/text/CharacterClassTable.h"
#include "document/text/DbcsCharacterTable.h"
#include "document/text/DocumentCharacterClass.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessera::Internal;

class DefaultCharacterClasses : public testing::Test {
protected:
    void SetUp() override { BuildDefaultCharacterClasses(); }
};

TEST_F(DefaultCharacterClasses, ClassOfCodePoints) {
    struct Case {
        char32_t cp;
        CharacterClass cls;
    };
    // The rows sit on both sides of range borders, so a range that is one too long or too short
    // fails: 0x10FF is 3 and 0x1100 is 4, 0x33479 is 4 and 0x3347A is 0. Values above 0x10FFFF
    // must give 0 as well.
    const Case cases[] = {
        // ASCII and Latin-1
        {0x00, 0},
        {'\t', 0},
        {'\n', 1},
        {'\r', 1},
        {' ', 0},
        {'!', 2},
        {'$', 2},
        {'0', 3},
        {'A', 3},
        {'_', 3},
        {'z', 3},
        {0x7F, 0},
        {0x85, 0},
        {0xA0, 0},
        {0xAD, 0},
        {0xB5, 3},
        {0xD7, 2},
        {0xE9, 3},
        // Marks, separators, format characters, unassigned, surrogates, private use
        {0x0301, 3},
        {0x0378, 0},
        {0x200B, 0},
        {0x2028, 1},
        {0x2029, 1},
        {0x3000, 0},
        {0xD800, 0},
        {0xDFFF, 0},
        {0xE000, 0},
        {0xFFFD, 2},
        {0xFFFE, 0},
        {0xFFFF, 0},
        // Ideographic word ranges and their borders
        {0x10FF, 3},
        {0x1100, 4},
        {0x11FF, 4},
        {0x3001, 2},
        {0x3005, 4},
        {0x3042, 4},
        {0x309B, 2},
        {0x30FB, 2},
        {0x30FC, 4},
        {0x4E00, 4},
        {0x9FFF, 4},
        {0xA48C, 4},
        {0xA48D, 0},
        {0xA4D0, 3},
        {0xAC00, 4},
        {0xD7A3, 4},
        {0xF900, 4},
        {0xFF21, 3},
        {0xFF66, 4},
        {0xFFBE, 4},
        // Beyond the BMP
        {0x10000, 3},
        {0x1D400, 3},
        {0x1F600, 2},
        {0x17000, 4},
        {0x1B132, 4},
        {0x20000, 4},
        {0x2A6DF, 4},
        {0x2A6E0, 0},
        {0x31350, 4},
        {0x33479, 4},
        {0x3347A, 0},
        {0xE0001, 0},
        {0xE0100, 3},
        {0xE01EF, 3},
        {0xE01F0, 0},
        {0xF0000, 0},
        {0x10FFFF, 0},
        {0x110000, 0},
        {0xFFFFFFFF, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DefaultCharacterClassOf(c.cp), c.cls) << std::hex << static_cast<unsigned long>(c.cp);
}

// SetUp has already built the tables, so the call here is a second build and must leave the same
// contents.
TEST_F(DefaultCharacterClasses, BuildIsIdempotent) {
    BuildDefaultCharacterClasses();
    EXPECT_TRUE(DefaultCharacterClassesBuilt());
    EXPECT_EQ(DefaultCodePointClasses['\n'], 1);
    EXPECT_EQ(DefaultCodePointClasses['_'], 3);
}

TEST_F(DefaultCharacterClasses, ClassOfValueByEncodingFamily) {
    CharacterClassTable table;
    table.AssignClass("\xE9", 0); // byte 0xE9 is a space in this document
    table.AssignClass("x", 2);

    // The family is just a label for failure messages; the encoding is chosen by the last two
    // arguments of CharacterClassOfValue.
    struct Case {
        const char *family;
        int value;
        CharacterClass cls;
    };
    DbcsCharacterTable dbcs;
    dbcs.Fill(932);

    // Values above 255 are cut to their low byte: 300 is 0x12C, so it is looked up as 0x2C, a
    // comma, and 0x1E9 as 0xE9, which this document made a space.
    const Case eightBit[] = {{"8-bit", 'x', 2}, {"8-bit", 0xE9, 0}, {"8-bit", 300, 2}, {"8-bit", 0x1E9, 0}};
    for (const Case &c : eightBit)
        EXPECT_EQ(CharacterClassOfValue(c.value, table, nullptr, false), c.cls) << c.family << " " << c.value;

    // In UTF-8 only values below 128 follow the document's own table.
    const Case utf8[] = {{"utf8", 'x', 2},     {"utf8", 0xE9, 3},    {"utf8", 0x3042, 4},
                         {"utf8", 0x1F600, 2}, {"utf8", 0xE01F0, 0}, {"utf8", -1, 3}};
    // 0xE9 gives 3 here although the document's table says 0. The 3 for -1 matches the table's
    // class for byte 0xFF, whereas the code point 0xFFFFFFFF has class 0.
    for (const Case &c : utf8)
        EXPECT_EQ(CharacterClassOfValue(c.value, table, nullptr, true), c.cls) << c.family << " " << c.value;

    // 'x' still follows the document's table, but 0xA6 takes its class from code page 932. Values
    // without a valid lead byte, such as 256 and 0x7FFF, or wider than two bytes, give 0.
    const Case dbcsCases[] = {{"dbcs", 'x', 2},    {"dbcs", 0xA6, 4},   {"dbcs", 0xA1, 2},   {"dbcs", 256, 0},
                              {"dbcs", 0x7FFF, 0}, {"dbcs", 0x82A0, 4}, {"dbcs", 0x8140, 0}, {"dbcs", 0x10000, 0}};
    for (const Case &c : dbcsCases)
        EXPECT_EQ(CharacterClassOfValue(c.value, table, &dbcs, false), c.cls) << c.family << " " << c.value;
}

} // namespace
