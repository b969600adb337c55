#include "document/text/UnicodeText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Tessera::Internal;

TEST(Utf16ToUtf8, LengthCountsEachUnitKind) {
    const std::u16string units = u"a\u00E9\u20AC\U0001F600";
    EXPECT_EQ(Utf8LengthOfUtf16(units), 1u + 2u + 3u + 4u);
    EXPECT_EQ(Utf8LengthOfUtf16(u""), 0u);
    // Stops at a NUL unit.
    EXPECT_EQ(Utf8LengthOfUtf16(std::u16string_view(u"ab\0cd", 5)), 2u);
}

TEST(Utf16ToUtf8, EncodesAllWidthsAndTerminates) {
    const std::u16string units = u"a\u00E9\u20AC\U0001F600";
    char out[16];
    std::fill(std::begin(out), std::end(out), 'x');
    const std::size_t written = EncodeUtf16AsUtf8(units, out, sizeof(out));
    EXPECT_EQ(written, 10u);
    EXPECT_EQ(std::string(out, written), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(out[10], '\0');
}

TEST(Utf16ToUtf8, NulOnlyWhenRoomAndNeverOverflows) {
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(EncodeUtf16AsUtf8(u"abcd", out, 4), 4u);
    EXPECT_EQ(std::string(out, 4), "abcd");
    // A 3-byte character that does not fit in the remaining space is not written.
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(EncodeUtf16AsUtf8(u"ab\u20AC", small, 4), 2u);
    EXPECT_EQ(small[2], '\0');
    EXPECT_EQ(small[3], 'x');
}

// A surrogate that is the last unit cannot be paired: it is written (and
// counted) as U+FFFD instead of reading the unit after the end.
TEST(Utf16ToUtf8, TrailingLoneSurrogateBecomesReplacementCharacter) {
    for (char16_t surrogate : {char16_t(0xD800), char16_t(0xDBFF), char16_t(0xDC00), char16_t(0xDFFF)}) {
        // The unit after the view's end is a valid low surrogate; it must be ignored.
        const char16_t buffer[] = {u'a', surrogate, 0xDC00};
        const std::u16string_view units(buffer, 2);
        EXPECT_EQ(Utf8LengthOfUtf16(units), 4u);
        char out[8];
        const std::size_t written = EncodeUtf16AsUtf8(units, out, sizeof(out));
        EXPECT_EQ(std::string(out, written), "a\xEF\xBF\xBD");
        EXPECT_TRUE(IsWellFormedUtf8(std::string_view(out, written)));
    }
}

// A surrogate outside a lead-trail pair becomes U+FFFD and the unit after it
// is converted on its own (it used to be swallowed into a made-up character).
TEST(Utf16ToUtf8, InnerLoneSurrogateBecomesReplacementCharacter) {
    struct Case {
        std::u16string units;
        std::string bytes;
    } const cases[] = {
        {{0xD83D, 0xDE00, 0xDC00, u'x', u'y'}, "\xF0\x9F\x98\x80\xEF\xBF\xBDxy"},
        {{u'a', 0xD83D, u'x'}, "a\xEF\xBF\xBDx"},
        {{0xDE00, 0xD83D, u'x'}, "\xEF\xBF\xBD\xEF\xBF\xBDx"},
        {{0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case &c : cases) {
        char out[16];
        const std::size_t written = EncodeUtf16AsUtf8(c.units, out, sizeof(out));
        EXPECT_EQ(std::string(out, written), c.bytes);
        EXPECT_EQ(Utf8LengthOfUtf16(c.units), c.bytes.size());
        EXPECT_EQ(Utf8StringFromWide(c.units), c.bytes);
        EXPECT_FALSE(IsWellFormedUtf16(c.units));
    }
}

// The string form converts every unit, NUL units too, with the rule of the
// buffer form; runs of ASCII of any length and position convert alike.
TEST(Utf16ToUtf8, StringFormKeepsNulsAndAgreesWithTheBufferForm) {
    EXPECT_EQ(Utf8StringFromWide(std::u16string_view(u"ab\0cd", 5)), std::string("ab\0cd", 5));
    EXPECT_EQ(Utf8StringFromWide(u""), "");
    const std::u16string pieces[] = {u"a", u"\u00E9", u"\u20AC", u"\U0001F600", u"abcd"};
    std::u16string units;
    for (int i = 0; i < 40; i++) {
        units += pieces[(i * 7) % 5];
        char out[256];
        const std::size_t written = EncodeUtf16AsUtf8(units, out, sizeof(out));
        EXPECT_EQ(Utf8StringFromWide(units), std::string(out, written)) << i;
        EXPECT_EQ(WideStringFromUtf8(std::string(out, written)), units) << i;
        EXPECT_TRUE(IsWellFormedUtf16(units));
    }
}

TEST(Utf8ToUtf16, EncodeCodePointWritesFormAndNul) {
    struct Case {
        char32_t cp;
        std::string bytes;
    };
    const Case cases[] = {
        {U'A', "A"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const Case &c : cases) {
        char out[5] = {'x', 'x', 'x', 'x', 'x'};
        const std::size_t length = EncodeCodePointUtf8(c.cp, out);
        EXPECT_EQ(std::string(out, length), c.bytes) << std::hex << static_cast<unsigned>(c.cp);
        EXPECT_EQ(out[length], '\0');
    }
}

TEST(Utf8ToUtf16, DecodesByLeadLengths) {
    struct Case {
        std::string text;
        std::u16string units;
    };
    const Case cases[] = {
        {"", u""},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"a\u00E9\u20AC\U0001F600"},
        // Bytes that start no sequence pass through as units of the same value.
        {"\x80\xC0\xFFz", u"\u0080\u00C0\u00FFz"},
        // Trail bytes are not checked.
        {"\xC3z", u"\u00FA"},
        // A sequence cut by the end becomes its lead byte and ends decoding.
        {"ab\xE2\x82", u"ab\u00E2"},
        {"ab\xF0\x9F\x98", u"ab\u00F0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WideStringFromUtf8(c.text), c.units);
        EXPECT_EQ(Utf16LengthOfUtf8(c.text), c.units.size());
    }
}

TEST(Utf8ToUtf16, StopsBeforeCharacterThatDoesNotFit) {
    const std::string text = "a\xF0\x9F\x98\x80"
                             "b";
    char16_t out[3] = {0, 0, 0};
    EXPECT_EQ(DecodeUtf8ToUtf16(text, out, 2), 1u);
    EXPECT_EQ(DecodeUtf8ToUtf16(text, out, 3), 3u);
    EXPECT_EQ(out[1], 0xD83D);
    EXPECT_EQ(out[2], 0xDE00);
}

TEST(Utf8ToUtf16, CodePointsOnePerSequence) {
    const std::string text = "a\xC3\xA9\x80\xF0\x9F\x98\x80";
    EXPECT_EQ(CodePointCountOfUtf8(text), 4u);
    char32_t out[8];
    ASSERT_EQ(DecodeUtf8ToCodePoints(text, out, 8), 4u);
    EXPECT_EQ(out[0], U'a');
    EXPECT_EQ(out[1], 0xE9u);
    EXPECT_EQ(out[2], 0x80u);
    EXPECT_EQ(out[3], 0x1F600u);
    EXPECT_EQ(DecodeUtf8ToCodePoints(text, out, 2), 2u);
}

TEST(Utf8ToUtf16, BytesForUnits) {
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80z";
    struct Case {
        std::size_t limit, units, bytes;
    };
    const Case cases[] = {
        {text.size(), 0, 0},
        {0, 3, 0},
        {text.size(), 1, 1},
        {text.size(), 2, 3},
        // A surrogate pair counts two units: asking for 3 takes the whole emoji.
        {text.size(), 3, 7},
        {text.size(), 4, 7},
        {text.size(), 5, 8},
        {text.size(), 99, 8},
        {2, 99, 2},
        {4, 99, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Utf8BytesForUtf16Units(std::string_view(text).substr(0, c.limit), c.units), c.bytes)
            << c.limit << " " << c.units;
}

TEST(Utf8Classify, Codes) {
    struct Case {
        std::string bytes;
        int code;
    };
    const Case cases[] = {
        {"\xC3\xA9", 2},
        {"\xE2\x82\xAC", 3},
        {"\xF0\x9F\x98\x80", 4},
        {"a", 9},
        {"\x80\x80", 9},
        {"\xC0\x80", 9},
        {"\xF5\x80\x80\x80", 9},
        {"\xC2", 9},         // too few bytes
        {"\xC2z", 9},        // not a trail byte
        {"\xE0\x80\x80", 9}, // overlong
        {"\xE0\xA0\x80", 3},
        {"\xED\xA0\x80", 9}, // surrogate
        {"\xED\x9F\xBF", 3},
        {"\xE2\x82z", 9},
        {"\xEF\xBF\xBE", 11},
        {"\xEF\xBF\xBF", 11},
        {"\xEF\xB7\x90", 11},
        {"\xEF\xB7\xAF", 11},
        {"\xEF\xB7\xB0", 3},
        {"\xEF\xBF\xBD", 3},
        {"\xF0\x8F\xBF\xBF", 9}, // overlong
        {"\xF4\x90\x80\x80", 9}, // above U+10FFFF
        {"\xF4\x8F\xBF\xBD", 4},
        {"\xF0\x9F\xBF\xBF", 12},
        {"\xF4\x8F\xBF\xBE", 12},
        {"\xF0\x9F\x98", 9},
        {"\xF0\x9F\x98z", 9},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyUtf8Sequence(c.bytes), c.code) << testing::PrintToString(c.bytes);
    EXPECT_EQ(ClassifyUtf8Sequence(""), 9);
    // Only the bytes available count, not what lies beyond.
    EXPECT_EQ(ClassifyUtf8Sequence(std::string_view("\xC3\xA9", 1)), 9);
}

TEST(Utf8Validation, WellFormedAndRepair) {
    struct Case {
        std::string text;
        bool wellFormed;
        std::string repaired;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"", true, ""},
        {"plain \xC3\xA9\xF0\x9F\x98\x80", true, "plain \xC3\xA9\xF0\x9F\x98\x80"},
        {"a\xEF\xBF\xBE"
         "b",
         false, "a" + fffd + fffd + fffd + "b"},
        {"\xEF\xB7\x90", false, fffd + fffd + fffd}, // U+FDD0
        {"\xF0\x9F\xBF\xBF", false, fffd + fffd + fffd + fffd},
        {"x\x80y", false, "x" + fffd + "y"},
        {"\xE2\x82", false, fffd + fffd},
        {"\xC3", false, fffd},
        {"\xED\xA0\x80", false, fffd + fffd + fffd},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsWellFormedUtf8(c.text), c.wellFormed) << testing::PrintToString(c.text);
        const std::string repaired = ReplaceInvalidUtf8(c.text);
        EXPECT_EQ(repaired, c.repaired) << testing::PrintToString(c.text);
        EXPECT_TRUE(IsWellFormedUtf8(repaired));
    }
}

} // namespace
