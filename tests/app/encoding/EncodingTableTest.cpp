/*
 * Checks the table of encodings, the lookups built on it and the two UTF-8 validators. A row
 * number is the identity the table and lookup tests share: the first tests pin what a row holds,
 * and the lookup tests then lead names, stored settings and the system's ANSI code page to such
 * numbers, with -1 where a name or ANSI code page has no usable row. Settings and system code
 * pages reach the lookups through EncodingEnvironment, so a test can take a code page away. The
 * validators get the same input and must agree with each other.
 */
#include "tests/app/encoding/EncodingTestSupport.h"

#include "app/core/encoding/EncodingTable.h"
#include "app/core/encoding/Utf8Validation.h"

#include <gtest/gtest.h>

#include <random>

namespace Korvelin::App {
namespace {

using Testing::Bytes;
using Testing::LimitedCodePages;

TEST(EncodingTable, RowsHoldTheirFixedRolesAndFlags) {
    struct Case {
        EncodingRowIndex row;
        unsigned codePage;
        std::uint16_t flags;
        std::string_view shortName;
    };
    // Rows 0 and 1 hold 0 and 1 where others hold a code page, because their real one depends on
    // the system and comes from the environment. The flags are compared as one number, so an extra
    // bit fails as well as a missing one.
    const Case cases[] = {
        {0, 0, 0x81, "ANSI"},
        {1, 1, 0xC0, "OEM"},
        {2, 0, 0x28, "UTF-16LE BOM"},
        {3, 0, 0x38, "UTF-16BE BOM"},
        {4, 0, 0x88, "UTF-16LE"},
        {5, 0, 0x98, "UTF-16BE"},
        {6, 65001, 0x82, "UTF-8"},
        {7, 65001, 0x06, "UTF-8 BOM"},
        {8, 65000, 0x180, "UTF-7"},
        {10, 1252, 0xC0, "Windows-1252"},
        {37, 54936, 0xC0, "GB18030"},
        {78, 37, 0xC0, "EBCDIC (US-Canada)"},
        {87, 50222, 0x180, "ISO-2022-JP SO/SI"},
        {91, 20000, 0xC0, "CNS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(GetEncodingRow(c.row).codePage, c.codePage);
        EXPECT_EQ(GetEncodingRow(c.row).flags, c.flags);
        EXPECT_EQ(GetEncodingShortName(c.row), c.shortName);
    }
}

TEST(EncodingTable, EveryRowIsWellFormed) {
    std::set<unsigned> textIds;
    for (EncodingRowIndex row = 0; row < EncodingRowCount; row++) {
        SCOPED_TRACE(row);
        const EncodingRow &r = GetEncodingRow(row);
        // insert reports false for an id that is already in the set, so two rows cannot share a
        // text.
        EXPECT_TRUE(textIds.insert(r.textId).second);
        EXPECT_GE(r.textId, 61000);
        EXPECT_LE(r.textId, 61092);
        EXPECT_LE(r.shortName.size(), ShortNameCapacity);
        EXPECT_FALSE(r.longName.empty());
        // The two UTF-16 rows with a signature have no names to be found by; "UTF-16LE" leads to
        // row 4, the one without a signature.
        if (row == 2 || row == 3) {
            EXPECT_TRUE(r.identifiers.empty());
        } else {
            ASSERT_FALSE(r.identifiers.empty());
            // The closing comma ends the last name like the others, which lets a search insist on
            // whole names. This is why the lookup test expects -1 for "utf" and "8859", which are
            // only parts of names.
            EXPECT_EQ(r.identifiers.back(), ',');
        }
        // Every row without a signature is offered when reloading with a chosen encoding.
        EXPECT_EQ(r.Has(EncodingFlag::ReloadSource), !r.Has(EncodingFlag::Signature));
    }
}

TEST(EncodingLookup, NamesFindRows) {
    const LimitedCodePages services;
    const EncodingEnvironment env{.services = &services};
    // Letter case, hyphens and underscores make no difference: "UTF_8", "Utf8" and "utf-8" all
    // give row 6. An empty name must not match, and "ascii" leads to the ANSI row 0.
    const std::pair<std::string_view, EncodingRowIndex> cases[] = {
        {"utf-8", 6},     {"UTF_8", 6},     {"Utf8", 6},     {"utf8mb4", 6},  {"UTF-8", 6},
        {"utf-16", 4},    {"unicodebe", 5}, {"latin1", 9},   {"cp1252", 10},  {"windows-1252", 10},
        {"x-mac-ce", 63}, {"", -1},         {"utf", -1},     {"UTF-16LE", 4}, {"Shift_JIS", 20},
        {"koi8-r", 38},   {"ascii", 0},     {"no-such", -1}, {"8859", -1},
    };
    for (const auto &[name, row] : cases)
        EXPECT_EQ(FindEncodingByName(name, env), row) << name;
}

TEST(EncodingLookup, UnavailableCodePageRowIsRefusedWithoutSearchingOn) {
    // The listed code pages are the ones this system lacks.
    const LimitedCodePages services({1252, 20000});
    const EncodingEnvironment env{.services = &services};
    // The name does match row 10, but its code page 1252 is not there. The answer is -1, so the
    // caller gets no substitute row.
    EXPECT_EQ(FindEncodingByName("cp1252", env), -1);
    EXPECT_EQ(FindEncodingByName("x-Chinese-CNS", env), -1);
    // Built-in rows never depend on the system.
    EXPECT_EQ(FindEncodingByName("utf16be", env), 5);
    EXPECT_FALSE(IsRowAvailable(10, env));
    EXPECT_TRUE(IsRowAvailable(3, env));
}

TEST(EncodingLookup, StoredSettingValuesMapBothWays) {
    const LimitedCodePages services({28600});
    const EncodingEnvironment env{.services = &services};
    // Values from 0 to 8 are a numbering of their own and not row numbers: 1 means row 2, and 3
    // means row 6. Larger values are code pages. An unknown one such as 99999, or one the system
    // lacks such as 28600, falls back to row 0, while -1 stands for UTF-8, row 6.
    const std::pair<int, EncodingRowIndex> toRow[] = {{0, 0},     {1, 2},     {2, 3},     {3, 6},    {4, 7},
                                                      {5, 1},     {6, 4},     {7, 5},     {8, 8},    {-1, 6},
                                                      {1252, 10}, {99999, 0}, {28600, 0}, {437, 45}, {65001, 6}};
    for (const auto &[value, row] : toRow)
        EXPECT_EQ(EncodingRowFromSetting(value, env), row) << value;
    const std::pair<EncodingRowIndex, int> toValue[] = {{0, 0}, {1, 5}, {2, 1}, {3, 2},     {4, 6},     {5, 7},
                                                        {6, 3}, {7, 4}, {8, 8}, {10, 1252}, {91, 20000}};
    for (const auto &[row, value] : toValue)
        EXPECT_EQ(EncodingSettingFromRow(row), value) << row;
    // Every row survives the round trip through its stored value, except
    // rows that share a code page with an earlier row.
    for (EncodingRowIndex row = 0; row < EncodingRowCount; row++) {
        // Above row 8 the stored value is the code page itself, and reading it back finds the
        // first row that has it. A later row with the same code page could not return to itself.
        if (row > 8 && FirstRowWithCodePage(GetEncodingRow(row).codePage) != row)
            continue;
        // A row whose code page is missing would come back as row 0.
        if (!IsRowAvailable(row, env))
            continue;
        EXPECT_EQ(EncodingRowFromSetting(EncodingSettingFromRow(row), env), row) << row;
    }
}

TEST(EncodingLookup, AnsiRowFollowsTheSettingsAndTheSystem) {
    struct Case {
        unsigned ansi;
        bool ascii;
        bool ansiAsUtf8;
        EncodingRowIndex row;
    };
    // With both options off, ANSI stays row 0 unless the system's code page is UTF-8. Either
    // option asks for the row of the actual code page instead: 1251 gives row 12 and 932 gives row
    // 20. No row has 12345, so the result is -1.
    const Case cases[] = {
        {65001, false, false, 6}, {1252, false, false, 0}, {1252, true, false, 10},
        {1251, false, true, 12},  {932, true, true, 20},   {12345, true, false, -1},
    };
    for (const Case &c : cases) {
        const EncodingEnvironment env{
            .ansiCodePage = c.ansi, .loadAsciiAsUtf8 = c.ascii, .loadAnsiAsUtf8 = c.ansiAsUtf8};
        EXPECT_EQ(GetAnsiEncodingRow(env), c.row) << c.ansi;
    }
}

TEST(EncodingLookup, DocumentCodePages) {
    const EncodingEnvironment western{.ansiCodePage = 1252};
    const EncodingEnvironment japanese{.ansiCodePage = 932};
    // For the ANSI row the result depends on the system: 1252 gives 0, while 932 is passed on as
    // itself. Rows 10 and 2 give UTF-8 below.
    EXPECT_EQ(DocumentCodePage(0, western), 0u);
    EXPECT_EQ(DocumentCodePage(0, japanese), 932u);
    EXPECT_EQ(DocumentCodePage(10, japanese), 65001u);
    EXPECT_EQ(DocumentCodePage(2, western), 65001u);
    EXPECT_EQ(RowCodePage(1, EncodingEnvironment{.oemCodePage = 850}), 850u);
}

TEST(EncodingLookup, ShortNameOfStringTableText) {
    // The short name is the part after the semicolon. If there is no semicolon, or nothing follows
    // it, the whole text is used, and the 34 digits in the last line are cut to ShortNameCapacity.
    EXPECT_EQ(ShortNameOfText(u"UTF-16LE with BOM;UTF-16LE BOM"), u"UTF-16LE BOM");
    EXPECT_EQ(ShortNameOfText(u"Plain"), u"Plain");
    EXPECT_EQ(ShortNameOfText(u"Nothing after;"), u"Nothing after;");
    EXPECT_EQ(ShortNameOfText(u"x;0123456789012345678901234567890123").size(), ShortNameCapacity);
}

TEST(Utf8Validation, AcceptsAndRejects) {
    // The samples sit on both sides of each limit. ED 9F BF is the last character before the
    // surrogates and ED A0 80 the first surrogate; F4 8F BF BF is U+10FFFF and F4 90 80 80 one
    // beyond it. C0 80 and E0 9F BF are longer than their characters need. The runs of 31 letters
    // put a character across offset 32, where a check that works in blocks could lose track of it.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain ASCII", true},
        {Bytes({0xC3, 0xA4}), true},
        {Bytes({0xE2, 0x82, 0xAC}), true},
        {Bytes({0xF0, 0x9F, 0x98, 0x80}), true},
        {Bytes({0xF4, 0x8F, 0xBF, 0xBF}), true},
        {Bytes({0xED, 0x9F, 0xBF}), true},
        {Bytes({0xEF, 0xBF, 0xBF}), true},
        {Bytes({0xC0, 0x80}), false},
        {Bytes({0xC1, 0xBF}), false},
        {Bytes({0xE0, 0x9F, 0xBF}), false},
        {Bytes({0xED, 0xA0, 0x80}), false},
        {Bytes({0xF4, 0x90, 0x80, 0x80}), false},
        {Bytes({0xF0, 0x8F, 0xBF, 0xBF}), false},
        {Bytes({0xF5, 0x80, 0x80, 0x80}), false},
        {Bytes({0xE2, 0x82}), false},
        {Bytes({0x80}), false},
        {Bytes({0xC3, 0x41}), false},
        {std::string(40, 'a') + Bytes({0xE2, 0x82}), false},
        {std::string(31, 'a') + Bytes({0xE2, 0x82, 0xAC}) + std::string(64, 'b'), true},
        {std::string(31, 'a') + Bytes({0xE2, 0x82}) + std::string(64, 'b'), false},
    };
    for (const auto &[bytes, valid] : cases) {
        EXPECT_EQ(IsValidUtf8(bytes), valid) << testing::PrintToString(bytes);
        EXPECT_EQ(IsValidUtf8Bytewise(bytes), valid) << testing::PrintToString(bytes);
    }
}

TEST(Utf8Validation, FastPathAgreesWithTheAutomatonOnRandomText) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(15);
    // Whole characters are mixed with fragments, which may also join into something valid: E2, BF,
    // BF in a row is one character. The run of 37 letters shifts what follows to uneven offsets.
    const std::string pieces[] = {"abc",
                                  std::string(37, 'x'),
                                  Bytes({0xC3, 0xA4}),
                                  Bytes({0xE2, 0x82, 0xAC}),
                                  Bytes({0xF0, 0x9F, 0x98, 0x80}),
                                  Bytes({0xE2}),
                                  Bytes({0xBF}),
                                  Bytes({0xED, 0xA0})};
    for (int round = 0; round < 2000; round++) {
        std::string text;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; i++)
            text += pieces[random() % std::size(pieces)];
        // Only agreement is checked, since the right answer for a random text is not known here;
        // the fixed samples in the test before supply that.
        ASSERT_EQ(IsValidUtf8(text), IsValidUtf8Bytewise(text)) << testing::PrintToString(text);
    }
}

} // namespace
} // namespace Korvelin::App
