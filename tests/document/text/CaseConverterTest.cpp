/*
 * Tests case conversion from the packed tables up to the converters chosen for a code page.
 * ConvertUtf8Case is checked on whole strings, CaseConversionTable on its buffer limits and
 * contents, and the CaseConverter classes on folding through FoldText, most often by way of
 * ExpectFolds. Results are usually compared as hex, because many inputs are not valid UTF-8. The
 * last test installs a conversion hook that is shared state, and it removes the hook again before
 * it ends.
 */
#include "document/text/CaseConverter.h"
#include "document/text/CaseConversionTable.h"
#include "document/text/CodePageCaseFolds.h"
#include "document/text/DbcsCharacterTable.h"
#include "document/text/ExtendedCaseConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Tessera::Internal;

// A char8_t literal does not convert to const char *, so the cast reads the same UTF-8 bytes as
// char. The text ends at its first zero byte.
std::string U8(const char8_t *text) {
    return std::string(reinterpret_cast<const char *>(text));
}

std::string Repeat(const std::string &s, int times) {
    std::string out;
    for (int i = 0; i < times; i++)
        out += s;
    return out;
}

std::string Hex(const std::string &s) {
    std::string out;
    // Holds two hex digits, a space and the terminating zero.
    char buffer[4];
    // Read as unsigned because a signed char of 0xC4 would widen to a negative int, print as
    // FFFFFFC4 and be cut off by the small buffer.
    for (unsigned char c : s) {
        std::snprintf(buffer, sizeof(buffer), "%02X ", c);
        out += buffer;
    }
    return out;
}

struct ConversionCase {
    CaseConversion kind;
    std::string in;
    std::string expected;
};

TEST(ConvertUtf8Case, FollowsFullUnconditionalMappings) {
    // A mapping may change both the number of characters and the number of bytes. U+0130 takes two
    // bytes and folds to i plus U+0307, which take three, so a converter cannot work in place or
    // assume equal lengths.
    const ConversionCase cases[] = {
        // Folding, including the characters whose fold grows or differs from lower case.
        {CaseConversion::Fold, "Hello, World 42", "hello, world 42"},
        {CaseConversion::Fold, U8(u8"Straße"), "strasse"},
        {CaseConversion::Fold, U8(u8"\u1E9E"), "ss"},            // capital sharp s
        {CaseConversion::Fold, U8(u8"\u0130"), U8(u8"i\u0307")}, // I with dot above
        {CaseConversion::Fold, U8(u8"\u017F"), "s"},             // long s
        {CaseConversion::Fold, U8(u8"\u212A"), "k"},             // Kelvin sign
        {CaseConversion::Fold, U8(u8"\u03A3\u03C2\u03C3"), U8(u8"\u03C3\u03C3\u03C3")},
        {CaseConversion::Fold, U8(u8"\u0390"), U8(u8"\u03B9\u0308\u0301")},
        {CaseConversion::Fold, U8(u8"\u01C5"), U8(u8"\u01C6")},             // title-case digraph
        {CaseConversion::Fold, U8(u8"\uAB70\u13A0"), U8(u8"\u13A0\u13A0")}, // Cherokee folds to upper
        {CaseConversion::Fold, U8(u8"\U00010400"), U8(u8"\U00010428")},     // Deseret, 4 bytes
        {CaseConversion::Fold, U8(u8"\u0131"), U8(u8"\u0131")},             // dotless i has no fold
        // Upper case.
        {CaseConversion::Upper, "abc XYZ", "ABC XYZ"},
        {CaseConversion::Upper, U8(u8"ß"), "SS"},
        {CaseConversion::Upper, U8(u8"\uFB03"), "FFI"},
        {CaseConversion::Upper, U8(u8"\u0390"), U8(u8"\u0399\u0308\u0301")},
        {CaseConversion::Upper, U8(u8"\u0131i"), "II"}, // dotless i, then i: no Turkish rule
        {CaseConversion::Upper, U8(u8"\u01C5\u01C6"), U8(u8"\u01C4\u01C4")},
        {CaseConversion::Upper, U8(u8"\u0345"), U8(u8"\u0399")}, // ypogegrammeni
        {CaseConversion::Upper, U8(u8"\u03C2"), U8(u8"\u03A3")},
        {CaseConversion::Upper, U8(u8"\uAB70"), U8(u8"\u13A0")},
        {CaseConversion::Upper, U8(u8"\u1F80"), U8(u8"\u1F08\u0399")},
        {CaseConversion::Upper, U8(u8"\u4E2D\U0001F600"), U8(u8"\u4E2D\U0001F600")},
        // Lower case: no final-sigma or Turkish context rules.
        {CaseConversion::Lower, "ABC xyz", "abc xyz"},
        {CaseConversion::Lower, U8(u8"\u0130"), U8(u8"i\u0307")},
        {CaseConversion::Lower, "I", "i"},
        {CaseConversion::Lower, U8(u8"\u039F\u0394\u039F\u03A3"), U8(u8"\u03BF\u03B4\u03BF\u03C3")},
        {CaseConversion::Lower, U8(u8"\u1E9E"), U8(u8"ß")},
        {CaseConversion::Lower, U8(u8"\u212A"), "k"},
        {CaseConversion::Lower, U8(u8"\u13A0"), U8(u8"\uAB70")},
        {CaseConversion::Lower, U8(u8"ß\uFB03"), U8(u8"ß\uFB03")},
        // Pairs new in Unicode 17.0, next to the older ones they share a run with.
        {CaseConversion::Fold, U8(u8"\uA7CC\uA7CE\uA7D2\uA7D4"), U8(u8"\uA7CD\uA7CF\uA7D3\uA7D5")},
        {CaseConversion::Lower, U8(u8"\uA7CE\uA7D2\uA7D4\uA7D6"), U8(u8"\uA7CF\uA7D3\uA7D5\uA7D7")},
        {CaseConversion::Upper, U8(u8"\uA7CF\uA7D3\uA7D5\uA7D1"), U8(u8"\uA7CE\uA7D2\uA7D4\uA7D0")},
        {CaseConversion::Upper, U8(u8"\uA7CE\uA7F1"), U8(u8"\uA7CE\uA7F1")}, // already upper; no case
        // Beria Erfe, a 17.0 script: first and last of its run of 25 pairs.
        {CaseConversion::Fold, U8(u8"\U00016EA0\U00016EB8"), U8(u8"\U00016EBB\U00016ED3")},
        {CaseConversion::Lower, U8(u8"\U00016EA0\U00016EB8"), U8(u8"\U00016EBB\U00016ED3")},
        {CaseConversion::Upper, U8(u8"\U00016EBB\U00016ED3"), U8(u8"\U00016EA0\U00016EB8")},
        {CaseConversion::Upper, U8(u8"\U00016EB9\U00016ED4"), U8(u8"\U00016EB9\U00016ED4")}, // past the run
    };
    for (const ConversionCase &c : cases) {
        EXPECT_EQ(Hex(ConvertUtf8Case(c.in, c.kind)), Hex(c.expected))
            << "kind " << static_cast<int>(c.kind) << " of " << c.in;
    }
}

// The letter in each case shows that conversion carries on around the bad bytes. After a lead byte
// C3 without a trail byte, the following A must still become a and not be swallowed as part of a
// character.
TEST(ConvertUtf8Case, CopiesInvalidBytesAndNonCharactersUnchanged) {
    // Some literals are split because a hex escape takes in every hex digit that follows: without
    // the split, \xFF and the letter b would be read as one escape.
    const ConversionCase cases[] = {
        {CaseConversion::Upper,
         "a\xFF"
         "b",
         "A\xFF"
         "B"},
        {CaseConversion::Upper,
         "\xEF\xBF\xBE"
         "a",
         "\xEF\xBF\xBE"
         "A"}, // U+FFFE
        {CaseConversion::Upper,
         "\xF0\x9F\xBF\xBF"
         "a",
         "\xF0\x9F\xBF\xBF"
         "A"}, // U+1FFFF
        {CaseConversion::Fold,
         "\xC3"
         "A",
         "\xC3"
         "a"},                                    // lead without trail
        {CaseConversion::Fold, "A\xC3", "a\xC3"}, // cut at the end
        {CaseConversion::Fold,
         "\x80\xBF"
         "A",
         "\x80\xBF"
         "a"}, // stray trail bytes
        {CaseConversion::Lower,
         "\xED\xA0\x80"
         "A",
         "\xED\xA0\x80"
         "a"}, // surrogate
        {CaseConversion::Lower,
         "\xC0\x81"
         "A",
         "\xC0\x81"
         "a"}, // overlong
    };
    for (const ConversionCase &c : cases)
        EXPECT_EQ(Hex(ConvertUtf8Case(c.in, c.kind)), Hex(c.expected));
    EXPECT_EQ(ConvertUtf8Case("", CaseConversion::Upper), "");
}

// The largest growth is three times (two-byte characters whose conversion is
// six bytes): text made only of them must convert whole, never to nothing.
TEST(ConvertUtf8Case, TextOfOnlyMostGrowingCharactersConvertsWhole) {
    const std::string iotaDialytikaTonos = U8(u8"\u0390");
    const std::string upsilonDialytikaTonos = U8(u8"\u03B0");
    // Each of these characters grows from two bytes to six, so seven of them turn 14 bytes into
    // 42. Any room estimate below three times the input would be too small.
    for (int n : {1, 2, 7}) {
        EXPECT_EQ(ConvertUtf8Case(Repeat(iotaDialytikaTonos, n), CaseConversion::Upper),
                  Repeat(U8(u8"\u0399\u0308\u0301"), n));
        EXPECT_EQ(ConvertUtf8Case(Repeat(upsilonDialytikaTonos, n), CaseConversion::Upper),
                  Repeat(U8(u8"\u03A5\u0308\u0301"), n));
        // Folding reaches the same threefold growth as upper case, so both kinds need the same
        // room.
        EXPECT_EQ(ConvertUtf8Case(Repeat(iotaDialytikaTonos + upsilonDialytikaTonos, n), CaseConversion::Fold),
                  Repeat(U8(u8"\u03B9\u0308\u0301\u03C5\u0308\u0301"), n));
    }
}

TEST(CaseConversionTable, ConvertFailsWhenTheResultReachesTheRoom) {
    const CaseConversionTable &upper = CaseConversionTableOf(CaseConversion::Upper);
    const std::string in = U8(u8"aß");
    const std::string expected = "ASS";
    char out[8];
    // The limit is inclusive on purpose. ASS needs three bytes, yet a capacity of 3 must fail as
    // well: Convert wants at least one byte more than the result and returns 0 otherwise.
    for (std::size_t capacity = 0; capacity <= expected.size(); capacity++) {
        std::memset(out, '#', sizeof(out));
        EXPECT_EQ(upper.Convert(out, capacity, in.data(), in.size()), 0u) << "capacity " << capacity;
        // The byte just past the given room must keep its marker. Bytes inside the room are not
        // checked, as a failed call may have written to them.
        EXPECT_EQ(out[capacity], '#') << "wrote past the room of " << capacity;
    }
    std::memset(out, 0, sizeof(out));
    ASSERT_EQ(upper.Convert(out, expected.size() + 1, in.data(), in.size()), expected.size());
    EXPECT_EQ(std::string(out, expected.size()), expected);
}

TEST(CaseConversionTable, FoldedTextOfCharacterLooksUpOneCharacter) {
    // A null result means that the character does not change under this kind, so callers keep the
    // character itself.
    EXPECT_EQ(FoldedTextOfCharacter(U'a', CaseConversion::Fold), nullptr);
    ASSERT_NE(FoldedTextOfCharacter(U'A', CaseConversion::Fold), nullptr);
    EXPECT_STREQ(FoldedTextOfCharacter(U'A', CaseConversion::Fold), "a");
    EXPECT_STREQ(FoldedTextOfCharacter(U'\u00DF', CaseConversion::Fold), "ss");
    EXPECT_STREQ(FoldedTextOfCharacter(U'\u00DF', CaseConversion::Upper), "SS");
    EXPECT_EQ(FoldedTextOfCharacter(U'\u00DF', CaseConversion::Lower), nullptr);
    EXPECT_EQ(FoldedTextOfCharacter(U'\u0130', CaseConversion::Upper), nullptr);
    EXPECT_EQ(FoldedTextOfCharacter(U'\u4E2D', CaseConversion::Fold), nullptr);
    // The highest code point there is has to be looked up without leaving the table.
    EXPECT_EQ(FoldedTextOfCharacter(0x10FFFF, CaseConversion::Fold), nullptr);
    // Each kind is its own table.
    EXPECT_NE(&CaseConversionTableOf(CaseConversion::Fold), &CaseConversionTableOf(CaseConversion::Lower));
}

// Every character of the Unicode 17.0 data keeps its conversion after packing,
// and folding is idempotent (a fold swapped with its inverse would not be).
TEST(CaseConversionTable, HoldsEveryConversionOfTheData) {
    // Counts of the characters each kind changes in the Unicode 17.0 data.
    EXPECT_EQ(CaseConversionTableOf(CaseConversion::Fold).Size(), 1585u);
    // These totals belong to one version of the Unicode data and have to be updated together with
    // the tables.
    EXPECT_EQ(CaseConversionTableOf(CaseConversion::Upper).Size(), 1580u);
    EXPECT_EQ(CaseConversionTableOf(CaseConversion::Lower).Size(), 1488u);
    // Stops at the end of plane 1, which includes the four-byte letters such as Deseret.
    for (char32_t c = 0; c < 0x20000; c++) {
        // Characters without an entry are skipped, as they already fold to themselves.
        if (const char *folded = FoldedTextOfCharacter(c, CaseConversion::Fold)) {
            EXPECT_EQ(ConvertUtf8Case(folded, CaseConversion::Fold), folded)
                << "U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

struct FoldCase {
    std::string in;
    std::string expected;
};

// Runs each case through FoldText. A refused conversion returns 0 and so shows up as an empty
// result against the expected bytes.
void ExpectFolds(CaseConverter &converter, const std::vector<FoldCase> &cases) {
    for (const FoldCase &c : cases) {
        // Three times the input covers the largest growth in UTF-8. The extra bytes keep the room
        // larger than the result, which the table conversion insists on.
        std::string out(c.in.size() * 3 + 13, '#');
        const std::size_t n = converter.FoldText(out.data(), out.size(), c.in.data(), c.in.size());
        EXPECT_EQ(Hex(out.substr(0, n)), Hex(c.expected)) << "folding " << Hex(c.in);
    }
}

TEST(TableCaseConverter, FoldsBytesThroughItsTable) {
    TableCaseConverter converter;
    // The characters @ and [ stand directly before A and after Z, so they catch a range that is
    // off by one. Byte C4 stays as it is until a fold is set for it.
    ExpectFolds(converter, {{"Hello World 1@[Z", "hello world 1@[z"}, {"\xC4\xE4", "\xC4\xE4"}});
    converter.SetByteFold(0xC4, 0xE4);
    ExpectFolds(converter, {{"A\xC4", "a\xE4"}});

    char out[4] = {'#', '#', '#', '#'};
    // Folding byte by byte keeps the length, so room equal to the input is enough. With less room
    // the call returns 0 and leaves the buffer untouched.
    EXPECT_EQ(converter.FoldText(out, 2, "ABC", 3), 0u) << "room below the input";
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(converter.FoldText(out, 3, "ABC", 3), 3u);
    EXPECT_EQ(std::string(out, 3), "abc");
}

TEST(Utf8CaseConverter, FoldsByFullCaseFolding) {
    Utf8CaseConverter converter;
    ExpectFolds(converter, {
                               {"Q", "q"},
                               {"\xC4", "\xC4"}, // a lone lead byte goes through the byte table
                               {"STRASSE", "strasse"},
                               {U8(u8"STRAẞE"), "strasse"},
                               {U8(u8"\u0130"), U8(u8"i\u0307")},
                           });
    char out[2] = {'#', '#'};
    EXPECT_EQ(converter.FoldText(out, 1, "Q", 1), 1u) << "a single byte fits exactly";
    EXPECT_EQ(out[0], 'q');
    EXPECT_EQ(converter.FoldText(out, 0, "Q", 1), 0u);
    const std::string sharp = U8(u8"ß");
    // The result ss would fit in two bytes exactly, but this path needs room beyond the result,
    // unlike the single byte above.
    EXPECT_EQ(converter.FoldText(out, 2, sharp.data(), sharp.size()), 0u) << "ss needs more than 2";
}

class DbcsCaseConverter932 : public ::testing::Test {
protected:
    // Runs before each test body, so converters are created from a table that already describes
    // code page 932. As a member of the fixture, the table also outlives them.
    void SetUp() override { table.Fill(932); }
    DbcsCharacterTable table;
};

TEST_F(DbcsCaseConverter932, FoldsFullWidthAndOtherLettersOfTheCodePage) {
    const std::unique_ptr<CaseConverter> converter = CreateCaseConverterForCodePage(932, &table);
    ASSERT_NE(dynamic_cast<DbcsCaseConverter *>(converter.get()), nullptr);
    // Two-byte characters fold as a unit, and no fold changes the length. Both codes for roman
    // numeral one end up as the same pair, so text using either form compares equal after folding.
    // A lead byte without a valid trail byte is copied.
    ExpectFolds(*converter, {
                                {"\x82\x60\x82\x79", "\x82\x81\x82\x9A"}, // full-width A, Z
                                {"\x82\x81", "\x82\x81"},                 // full-width a
                                {"\x83\x9F\x83\xB6", "\x83\xBF\x83\xD6"}, // Greek Alpha, Omega
                                {"\x84\x40", "\x84\x70"},                 // Cyrillic A
                                {"\x87\x54\xFA\x4A", "\xFA\x40\xFA\x40"}, // both roman numeral ones
                                {"\x82\x4F", "\x82\x4F"},                 // full-width digit 0
                                {"\x93\xFA\x96\x7B", "\x93\xFA\x96\x7B"}, // kanji
                                {"AbC\xB1", "abc\xB1"},                   // ASCII, half-width katakana
                                {"A\x82\x60z", "a\x82\x81z"},             // mixed
                                {"\x82\x20", "\x82\x20"},                 // lead without trail
                                {"A\x82", "a\x82"},                       // lead byte last
                            });
}

TEST_F(DbcsCaseConverter932, FoldsTheByteTableAndLeavesLengthUnchanged) {
    DbcsCaseConverter converter(&table);
    // The character is given as lead byte times 256 plus trail byte, and its fold as two separate
    // bytes. A converter built directly has no pair folds of its own, unlike the one from
    // CreateCaseConverterForCodePage, so this one is the only pair that changes.
    converter.SetPairFold(0x8260, 0x82, 0x81);
    EXPECT_EQ(converter.FoldedPair(0x8260), 0x8281u);
    EXPECT_EQ(converter.FoldedPair(0x8261), 0x8261u) << "pairs start as themselves";
    ExpectFolds(converter, {{"Z\x82\x60\x82", "z\x82\x81\x82"}});
    char out[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(converter.FoldText(out, 1, "\x82\x60", 2), 0u) << "room below the input";
    EXPECT_EQ(out[0], '#');
}

TEST(DbcsCaseConverter, FoldsFullWidthAndGreekLettersOfEveryDoubleByteCodePage) {
    struct Case {
        int codePage;
        std::string in; // full-width A, full-width a, Sigma, sigma
        std::string expected;
    };
    // Each input holds both cases of a letter, so the expected text repeats the lower-case pair:
    // the capital must change and the small letter must stay.
    const Case cases[] = {
        {936, "\xA3\xC1\xA3\xE1\xA6\xB2\xA6\xD2", "\xA3\xE1\xA3\xE1\xA6\xD2\xA6\xD2"},
        {949, "\xA3\xC1\xA3\xE1\xA5\xD2\xA5\xF2", "\xA3\xE1\xA3\xE1\xA5\xF2\xA5\xF2"},
        {950, "\xA2\xCF\xA2\xE9\xA3\x55\xA3\x6D", "\xA2\xE9\xA2\xE9\xA3\x6D\xA3\x6D"},
        {1361, "\xDA\x51\xDA\x71\xDB\x62\xDB\x94", "\xDA\x71\xDA\x71\xDB\x94\xDB\x94"},
    };
    for (const Case &c : cases) {
        // Declared before the converter that receives its address, so it is destroyed after it. A
        // new table per round keeps one code page's lead bytes out of the next.
        DbcsCharacterTable table;
        table.Fill(c.codePage);
        const std::unique_ptr<CaseConverter> converter = CreateCaseConverterForCodePage(c.codePage, &table);
        SCOPED_TRACE(c.codePage);
        ExpectFolds(*converter, {{c.in, c.expected}, {"Az", "az"}});
    }
}

TEST(AnsiCaseConverter, FoldsLettersThatRoundTripToOneOtherByte) {
    // The native build and the Windows test prefix both use code page 1252 as ANSI.
    const std::unique_ptr<CaseConverter> converter = CreateCaseConverterForCodePage(0, nullptr);
    // A byte table can only replace one byte with one other byte, so a letter whose fold is longer
    // or missing from the code page stays unchanged.
    ExpectFolds(*converter, {
                                {"A\xC4\xD6", "a\xE4\xF6"}, // A, A and O with diaeresis
                                {"\x8A\x9F", "\x9A\xFF"},   // S with caron, Y with diaeresis
                                {"\xE4\xFF", "\xE4\xFF"},   // already lower case
                                {"\xDF", "\xDF"},           // sharp s folds to two letters
                                {"\xB5", "\xB5"},           // micro sign folds to Greek mu, not in 1252
                                {"\xD7\xF7", "\xD7\xF7"},   // signs
                            });
    // A table converter built directly leaves C4 alone, which shows that the folds above were
    // added by CreateCaseConverterForCodePage.
    TableCaseConverter asciiOnly;
    ExpectFolds(asciiOnly, {{"A\xC4", "a\xC4"}});
}

TEST(CreateCaseConverterForCodePage, ChoosesTheConverterOfTheEncoding) {
    EXPECT_NE(dynamic_cast<Utf8CaseConverter *>(CreateCaseConverterForCodePage(65001, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<TableCaseConverter *>(CreateCaseConverterForCodePage(0, nullptr).get()), nullptr);
}

std::optional<std::string> Reverse(int mode, std::string_view text, int codePage) {
    // Declines every other mode and code page by returning no value, which lets the test tell a
    // refusal from a result. Reversing bytes would break multi-byte characters, so it suits only
    // the ASCII sample.
    if (mode != 40202 || codePage != 65001)
        return std::nullopt;
    return std::string(text.rbegin(), text.rend());
}

TEST(ExtendedCaseConversion, HandsTextToTheInstalledConversion) {
    // Relies on no earlier test leaving a conversion installed.
    EXPECT_EQ(InstalledExtendedCaseConversion(), nullptr);
    EXPECT_EQ(ApplyExtendedCaseConversion(40202, "abc", 65001), "abc") << "nothing installed";
    InstallExtendedCaseConversion(Reverse);
    EXPECT_EQ(ApplyExtendedCaseConversion(40202, "abc", 65001), "cba");
    // When the installed function returns no value, the caller gets the input text back unchanged.
    EXPECT_EQ(ApplyExtendedCaseConversion(40203, "abc", 65001), "abc") << "conversion gave nothing";
    // Restores the empty state, so that other tests, or a repeated run in the same process, start
    // without a conversion.
    InstallExtendedCaseConversion(nullptr);
    EXPECT_EQ(ApplyExtendedCaseConversion(40202, "abc", 65001), "abc");
}

} // namespace
