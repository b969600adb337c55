#include "tests/app/encoding/EncodingTestSupport.h"

#include "app/core/encoding/CodePageServices.h"
#include "app/core/encoding/UtfConversion.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

using Testing::LimitedCodePages;

// The conversion of a whole text at once through UTF-16: what a long text's
// table or chunks must give exactly.
std::optional<std::string> WholeConversion(const CodePageServices &services, unsigned codePage, std::string_view bytes,
                                           bool strict) {
    const std::optional<std::u16string> units = services.ToUtf16(codePage, bytes, strict);
    if (!units)
        return std::nullopt;
    return Utf16ToUtf8(*units);
}

// Lines of several scripts in the code page, repeated to a little over one
// conversion chunk; with lineFeeds false one line without any line feed.
std::string LongText(const CodePageServices &services, unsigned codePage, bool lineFeeds) {
    const char *const samples[] = {"plain ASCII line;", "\xC3\x84\xC3\xA9 \xE2\x82\xAC",   "\xD0\x96\xD0\xB8",
                                   "\xCE\xB1\xCE\xB2",  "\xE4\xB8\xAD\xE6\x96\x87",        "\xE3\x81\x82\xE3\x82\xA2",
                                   "\xEA\xB0\x80",      "\xD7\x90 tab\there \\ ~ [x] = 1;"};
    std::string line;
    for (const char *sample : samples) {
        const std::optional<EncodedBytes> encoded = ConvertUtf8ToCodePage(services, codePage, sample);
        if (encoded && !encoded->lossy)
            line += encoded->bytes;
        line += ' ';
    }
    line += lineFeeds ? "\r\n" : " ";
    std::string text;
    while (text.size() < (1u << 20) + 50000)
        text += line;
    return text;
}

TEST(CodePageConversion, LongTextsGiveWhatTheWholeConversionGives) {
    const LimitedCodePages services;
    struct Case {
        unsigned codePage;
        bool lineFeeds;
    };
    // Single-byte pages (through the byte table, some with unassigned bytes),
    // multi-byte pages (in chunks, one without a line feed to cut at) and
    // UTF-8; the code pages every system's converters know.
    const Case cases[] = {
        {1253, true},
        {932, true},
        {932, false},
        {65001, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePage);
        std::string text = LongText(services, c.codePage, c.lineFeeds);
        const std::optional<std::string> expected = WholeConversion(services, c.codePage, text, true);
        EXPECT_TRUE(expected.has_value());
        EXPECT_EQ(ConvertCodePageToUtf8(services, c.codePage, text, true), expected);
        EXPECT_TRUE(CodePageFits(services, c.codePage, text));
        // Every byte value, past the first chunk: the strict conversion and
        // the check refuse exactly when the whole conversion does.
        std::string mixed = text.substr(0, (1u << 20) + 100);
        for (int b = 0; b < 256; b++) {
            mixed += static_cast<char>(b);
            mixed += "ab";
        }
        mixed += text.substr((1u << 20) + 100);
        for (const bool strict : {true, false}) {
            const std::optional<std::string> expected = WholeConversion(services, c.codePage, mixed, strict);
            EXPECT_EQ(ConvertCodePageToUtf8(services, c.codePage, mixed, strict), expected) << strict;
            if (strict) {
                EXPECT_EQ(CodePageFits(services, c.codePage, mixed), expected.has_value());
            }
        }
    }
}

TEST(CodePageConversion, LongTextsAreWrittenAsTheWholeConversionWritesThem) {
    const LimitedCodePages services;
    // Characters each code page holds, some it does not (placeholders), and one outside the first plane.
    std::string text;
    while (text.size() < 3 * 4096)
        text += "line \xC3\x84\xC3\xA9 \xE2\x82\xAC \xD0\x96 \xCE\xB1 \xE4\xB8\xAD \xF0\x9F\x98\x80 [x] = 1;\r\n";
    for (const unsigned codePage : {1252u, 1253u, 437u, 1251u, 932u}) {
        SCOPED_TRACE(codePage);
        const std::optional<std::u16string> units = Utf8ToUtf16(text);
        ASSERT_TRUE(units.has_value());
        const std::optional<EncodedBytes> expected = services.FromUtf16(codePage, *units);
        const std::optional<EncodedBytes> got = ConvertUtf8ToCodePage(services, codePage, text);
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(got->bytes, expected->bytes);
            EXPECT_EQ(got->lossy, expected->lossy);
        }
    }
    // Text that is not UTF-8 is refused on every road.
    EXPECT_FALSE(ConvertUtf8ToCodePage(services, 1252, text + "\xFF").has_value());
}

} // namespace
} // namespace Korvelin::App
