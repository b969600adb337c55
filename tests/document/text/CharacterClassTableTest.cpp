/*
 * Pins down a table that gives each of the 256 byte values a class from 0 to 3. The tests start
 * from a fresh table, change it through its setters and read it back byte by byte with ClassOf or
 * as a digit string with ClassesOf. Defaults are 0 for space and control bytes, 1 for line ends, 2
 * for punctuation and 3 for word characters, with bytes from 128 up also in 3.
 */
#include "document/text/CharacterClassTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Tessera::Internal;

std::string ClassesOf(const CharacterClassTable &table, int first, int last) {
    std::string result;
    // Both ends are included. The counter is an int because an unsigned char could not pass 255,
    // and the loop would not end.
    for (int b = first; b <= last; b++)
        result += static_cast<char>('0' + table.ClassOf(static_cast<unsigned char>(b)));
    return result;
}

TEST(CharacterClassTable, DefaultContents) {
    const CharacterClassTable table;
    EXPECT_EQ(table.ClassOf('\n'), 1);
    EXPECT_EQ(table.ClassOf('\r'), 1);
    EXPECT_EQ(table.ClassOf('\t'), 0);
    EXPECT_EQ(table.ClassOf(' '), 0);
    EXPECT_EQ(table.ClassOf('A'), 3);
    EXPECT_EQ(table.ClassOf('_'), 3);
    EXPECT_EQ(table.ClassOf('('), 2);
    EXPECT_EQ(table.ClassOf(127), 0);
    EXPECT_EQ(ClassesOf(table, 128, 255), std::string(128, '3'));
}

TEST(CharacterClassTable, SetDefaultWordCharacters) {
    CharacterClassTable table;
    table.AssignClass("\t\nA", 3);
    // The reset discards earlier assignments: tab, newline and 'A' were all 3 and fall back to 0,
    // 1 and, without word characters, 2.
    table.SetDefaultWordCharacters(false);
    EXPECT_EQ(table.ClassOf('\t'), 0);
    EXPECT_EQ(table.ClassOf('\n'), 1);
    EXPECT_EQ(table.ClassOf(' '), 0);
    EXPECT_EQ(table.ClassOf('A'), 2);
    EXPECT_EQ(table.ClassOf('_'), 2);
    EXPECT_EQ(table.ClassOf(127), 0);
    EXPECT_EQ(table.ClassOf(200), 2);

    table.SetDefaultWordCharacters(true);
    EXPECT_EQ(table.ClassOf(' '), 0);
    EXPECT_EQ(table.ClassOf('A'), 3);
    EXPECT_EQ(table.ClassOf('.'), 2);
    EXPECT_EQ(table.ClassOf(127), 0);
    EXPECT_EQ(ClassesOf(table, 128, 255), std::string(128, '3'));
}

TEST(CharacterClassTable, AssignClass) {
    CharacterClassTable table;
    table.AssignClass("-.\xE9", 3);
    EXPECT_EQ(table.ClassOf('-'), 3);
    EXPECT_EQ(table.ClassOf('.'), 3);
    EXPECT_EQ(table.ClassOf(0xE9), 3);
    // A null list changes nothing, so '-' keeps its 3.
    table.AssignClass(nullptr, 0);
    EXPECT_EQ(table.ClassOf('-'), 3);
    table.AssignClass("", 0);
    EXPECT_EQ(table.ClassOf(0), 0);
}

TEST(CharacterClassTable, SetPackedClasses) {
    CharacterClassTable table;
    const unsigned char one[] = {0x1B};
    table.SetPackedClasses(one, 1);
    // Two bits per byte value, lowest pair first: 0x1B is 00 01 10 11, so 128 to 131 get 3, 2, 1,
    // 0. Values past the given data get 3.
    EXPECT_EQ(ClassesOf(table, 128, 135), "32103333");

    // 32 bytes describe all 128 high bytes; extra bytes are ignored.
    unsigned char all[40];
    for (unsigned char &b : all)
        b = 0xE4; // pairs 0, 1, 2, 3
    table.SetPackedClasses(all, sizeof(all));
    std::string expected;
    for (int k = 0; k < 32; k++)
        expected += "0123";
    EXPECT_EQ(ClassesOf(table, 128, 255), expected);
    EXPECT_EQ(ClassesOf(table, 0, 127), ClassesOf(CharacterClassTable(), 0, 127));

    // Null data or a zero length puts the whole upper half back to 3 instead of keeping the
    // earlier pattern.
    table.SetPackedClasses(nullptr, 5);
    EXPECT_EQ(ClassesOf(table, 128, 255), std::string(128, '3'));
    table.SetPackedClasses(all, 0);
    EXPECT_EQ(ClassesOf(table, 128, 255), std::string(128, '3'));
}

TEST(CharacterClassTable, CharactersOfClass) {
    CharacterClassTable table;
    table.SetDefaultWordCharacters(false);
    // The literal is split because 'a' is a hex digit and would be read as part of the \xFF
    // escape.
    table.AssignClass("\xFF"
                      "a\x80",
                      3);
    // A null buffer just counts; with a buffer the bytes are written from highest to lowest.
    EXPECT_EQ(table.CharactersOfClass(3, nullptr), 3);
    unsigned char out[256];
    ASSERT_EQ(table.CharactersOfClass(3, out), 3);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0x80);
    EXPECT_EQ(out[2], 'a');

    EXPECT_EQ(table.CharactersOfClass(1, out), 2);
    EXPECT_EQ(out[0], '\r');
    EXPECT_EQ(out[1], '\n');
    EXPECT_EQ(table.CharactersOfClass(4, out), 0);
    int total = 0;
    for (CharacterClass c = 0; c < 4; c++)
        total += table.CharactersOfClass(c, nullptr);
    EXPECT_EQ(total, 256);
}

} // namespace
