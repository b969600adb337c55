// The texts of the insert commands that need no editor: epoch timestamps,
// GUIDs and the encoding identifier.
#include "commands/insert/EncodingIdentifier.h"
#include "commands/insert/EpochTimestamp.h"
#include "commands/insert/GuidText.h"
#include "commands/scheme/SchemeIds.h"

#include <gtest/gtest.h>

#include <regex>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;

TEST(InsertedTexts, EpochCountsForAFixedSystemTime) {
    // 2026-01-01 09:05:07.1234567 UTC.
    constexpr std::uint64_t seconds = 1767258307ull;
    // The system time counts steps of 100 ns, so a second is 10000000 of them and the remaining
    // 1234567 are 0.1234567 s. Coarser units cut off the rest without rounding: microseconds end
    // in 123456, not 123457.
    const std::uint64_t systemTime = UnixEpochIn100ns + seconds * 10000000ull + 1234567ull;
    struct Case {
        EpochUnit unit;
        const char *text;
    } const cases[] = {
        {EpochUnit::Seconds, "1767258307"},
        {EpochUnit::Milliseconds, "1767258307123"},
        {EpochUnit::Microseconds, "1767258307123456"},
        {EpochUnit::Nanoseconds, "1767258307123456700"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EpochTimestampText(systemTime, c.unit), c.text);
    // The epoch itself, and a clock set before it, count nothing rather than wrapping round.
    EXPECT_EQ(EpochTimestampText(UnixEpochIn100ns, EpochUnit::Nanoseconds), "0");
    // One step short of the epoch, where a plain unsigned difference would come out near 2^64.
    EXPECT_EQ(EpochTimestampText(UnixEpochIn100ns - 1, EpochUnit::Seconds), "0");
}

TEST(InsertedTexts, GuidIsLowerCaseWithFixedWidthGroups) {
    // The first two bytes of data4 make the fourth group, 0001, and the other six the last,
    // 020304050607. Such small values also show the zero padding.
    const GuidValue small{.data1 = 0x1, .data2 = 0x2, .data3 = 0x3, .data4 = {0, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(GuidText(small), "00000001-0002-0003-0001-020304050607");
    const GuidValue large{.data1 = 0xDEADBEEF,
                          .data2 = 0xABCD,
                          .data3 = 0xFFFF,
                          .data4 = {0xFF, 0xFE, 0xA0, 0x0B, 0xC0, 0xDE, 0x12, 0x9F}};
    const std::string text = GuidText(large);
    EXPECT_EQ(text, "deadbeef-abcd-ffff-fffe-a00bc0de129f");
    EXPECT_TRUE(std::regex_match(text, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
}

TEST(InsertedTexts, EncodingIdentifierNameAndCodingLine) {
    // The name is what stands before the first comma of the identifiers, so UTF-8 wins over the
    // short name UTF-8 BOM. Both overlong inputs come out as 39 bytes: 26 letters, 10 digits and
    // abc.
    struct NameCase {
        std::string_view identifiers, shortName;
        const char *name;
    } const names[] = {
        {"UTF-8,utf8,utf8mb4,cp65001,", "UTF-8 BOM", "UTF-8"},
        {"ISO-8859-1,iso88591,", "ISO 8859-1", "ISO-8859-1"},
        {"", "UTF-16LE BOM", "UTF-16LE BOM"}, // no identifiers: the short name
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefgh,x,", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abc"},
        // 41 bytes: cut at 40, and not inside the two-byte character there.
        {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abc\xC3\xA9", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abc"},
    };
    for (const NameCase &c : names)
        EXPECT_EQ(EncodingIdentifierName(c.identifiers, c.shortName), c.name) << c.shortName;

    constexpr int cLexer = 3;
    struct TextCase {
        int lexer;
        bool atLineStart;
        std::intptr_t line;
        const char *text;
    } const texts[] = {
        {LexerId::Python, true, 0, "#-*- coding: UTF-8 -*-"},
        {LexerId::Ruby, true, 1, "#-*- coding: UTF-8 -*-"},
        {LexerId::Python, true, 2, "UTF-8"},
        {LexerId::Python, false, 0, "UTF-8"},
        {cLexer, true, 0, "UTF-8"},
    };
    for (const TextCase &c : texts)
        EXPECT_EQ(EncodingIdentifierText("UTF-8", c.lexer, c.atLineStart, c.line), c.text) << c.lexer << c.line;
}

} // namespace
} // namespace Korvelin::CommandsTest
