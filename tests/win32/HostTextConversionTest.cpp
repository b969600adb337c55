#include "win32/host/HostTextConversion.h"

#include "document/text/CaseConverter.h"
#include "document/text/CodePageCaseFolds.h"
#include "document/text/DbcsCharacterTable.h"
#include "support/DocumentOfText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Tessera::Win32 {
namespace {

using Internal::Testing::DocumentOf;

// A Japanese document's bytes and their UTF-8 form: "aあＡ".
const std::string ShiftJisText = "a\x82\xa0\x82\x60";
const std::string ShiftJisAsUtf8 = "a\xE3\x81\x82\xEF\xBC\xA1";

bool AnsiIsWesternEuropean() {
    return ::GetACP() == 1252;
}

TEST(HostTextConversion, SupportedCodePages) {
    for (int codePage : {0, 65001, 932, 936, 949, 950, 1361})
        EXPECT_TRUE(IsSupportedCodePage(codePage)) << codePage;
    for (int codePage : {1, 1252, 437, 65000, 1200, -1})
        EXPECT_FALSE(IsSupportedCodePage(codePage)) << codePage;
}

TEST(HostTextConversion, DocumentTextRoundTripsThroughUtf8) {
    EXPECT_EQ(DocumentTextToUtf8(932, ShiftJisText), ShiftJisAsUtf8);
    EXPECT_EQ(Utf8ToDocumentText(932, ShiftJisAsUtf8), ShiftJisText);
    // A UTF-8 document copies, even bytes that are not valid UTF-8.
    const std::string invalid = "a\xFF\xC3";
    EXPECT_EQ(DocumentTextToUtf8(65001, invalid), invalid);
    EXPECT_EQ(Utf8ToDocumentText(65001, invalid), invalid);
    // A character the code page lacks is replaced, not dropped.
    // (each UTF-16 unit of the pair gets its own default character).
    const std::string replaced = Utf8ToDocumentText(932, "x\xF0\x9F\x98\x80y");
    EXPECT_EQ(replaced.size(), 4u);
    EXPECT_EQ(replaced.front(), 'x');
    EXPECT_EQ(replaced.back(), 'y');
    EXPECT_EQ(DocumentTextToUtf8(0, ""), "");
}

TEST(HostTextConversion, Utf16ToUtf8DocumentsUsesTheComponentsEncoder) {
    // A surrogate pair becomes one 4-byte sequence; a lone final surrogate U+FFFD.
    EXPECT_EQ(Utf16ToDocumentText(65001, L"a\xD83D\xDE00"), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16ToDocumentText(65001, std::wstring_view(L"b\xD83D", 2)), "b\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToDocumentText(932, L"a\x3042"), "a\x82\xa0");
}

// Every unit comes in, NUL units too, whatever the code page: a UTF-8
// document used to stop at the first NUL (shifting input-method offsets on a
// line holding one), while the code pages kept it. An unpaired surrogate
// becomes U+FFFD and the unit after it stays.
TEST(HostTextConversion, Utf16ToDocumentTextKeepsEveryUnit) {
    const std::wstring_view withNul(L"a\0b", 3);
    EXPECT_EQ(Utf16ToDocumentText(65001, withNul), std::string("a\0b", 3));
    EXPECT_EQ(Utf16ToDocumentText(932, withNul), std::string("a\0b", 3));
    EXPECT_EQ(Utf16ToDocumentText(65001, std::wstring_view(L"\xD83Dx", 2)), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf8FromWide(L"\x00E9\xD83D\xDE00"), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(WideFromUtf8("\xC3\xA9\xF0\x9F\x98\x80"), L"\x00E9\xD83D\xDE00");
}

TEST(HostTextConversion, Utf8BuffersAreTerminatedOnlyForConvertedText) {
    struct Case {
        int codePage;
        std::string input;
        std::string output;
        bool terminated;
        std::size_t (*convert)(int, std::string_view, char *);
    };
    const Case cases[] = {
        {65001, ShiftJisAsUtf8, ShiftJisAsUtf8, false, DocumentTextToUtf8Buffer},
        {932, ShiftJisText, ShiftJisAsUtf8, true, DocumentTextToUtf8Buffer},
        {65001, ShiftJisAsUtf8, ShiftJisAsUtf8, false, Utf8ToDocumentBuffer},
        {932, ShiftJisAsUtf8, ShiftJisText, true, Utf8ToDocumentBuffer},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.convert(c.codePage, c.input, nullptr), c.output.size());
        std::string buffer(32, '#');
        const std::size_t length = c.convert(c.codePage, c.input, buffer.data());
        ASSERT_EQ(length, c.output.size());
        EXPECT_EQ(buffer.substr(0, length), c.output);
        EXPECT_EQ(buffer[length], c.terminated ? '\0' : '#') << c.codePage;
    }
}

TEST(HostTextConversion, WindowTextIsCutAtWholeUnits) {
    // "aé" then U+1F600: 4 UTF-16 units in a UTF-8 document.
    const auto document = DocumentOf("a\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(GetTextUtf16(*document, 0, nullptr), 4u);
    wchar_t buffer[8];
    std::wmemset(buffer, L'#', 8);
    EXPECT_EQ(GetTextUtf16(*document, 0, buffer), 0u);
    EXPECT_EQ(buffer[0], L'#');
    EXPECT_EQ(GetTextUtf16(*document, 1, buffer), 0u);
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_EQ(GetTextUtf16(*document, 3, buffer), 2u);
    EXPECT_STREQ(buffer, L"a\xE9");
    EXPECT_EQ(GetTextUtf16(*document, 8, buffer), 4u);
    EXPECT_STREQ(buffer, L"a\xE9\xD83D\xDE00");
    EXPECT_EQ(buffer[5], L'#');

    const auto japanese = DocumentOf(ShiftJisText, 932);
    EXPECT_EQ(GetTextUtf16(*japanese, 0, nullptr), 3u);
    EXPECT_EQ(GetTextUtf16(*japanese, 3, buffer), 2u);
    EXPECT_STREQ(buffer, L"a\x3042");

    const auto empty = DocumentOf("");
    buffer[0] = L'#';
    EXPECT_EQ(GetTextUtf16(*empty, 8, buffer), 0u);
    EXPECT_EQ(buffer[0], L'\0');
}

char *ReverseForCommand(int command, const char *text, std::size_t *length, int) {
    if (command == 40212) {
        *length = 0; // a buffer of no text
        return static_cast<char *>(::HeapAlloc(::GetProcessHeap(), 0, 1));
    }
    if (command != 40210)
        return nullptr;
    auto *converted = static_cast<char *>(::HeapAlloc(::GetProcessHeap(), 0, *length));
    std::reverse_copy(text, text + *length, converted);
    return converted;
}

TEST(HostTextConversion, CaseMappingByEncoding) {
    struct Case {
        int codePage;
        std::string text;
        int mapping;
        std::string expected;
    };
    const Case cases[] = {
        {65001,
         "stra\xC3\x9F"
         "e \xC3\xA4",
         caseMappingUpper, "STRASSE \xC3\x84"},
        {65001,
         "\xC3\x84"
         "Bc",
         caseMappingLower,
         "\xC3\xA4"
         "bc"},
        {932, "a\x82\x81", caseMappingUpper, "A\x82\x60"}, // full-width ａ to Ａ
        {932, ShiftJisText, caseMappingLower, "a\x82\xa0\x82\x81"},
        {65001, "MiXed", caseMappingNone, "MiXed"},
        {65001, "", caseMappingUpper, ""},
        {65001, "abc", 40210, "cba"},
        {65001, "abc", 40211, "abc"}, // the application returns nothing: unchanged
        {65001, "abc", 40212, "abc"}, // an empty text is no change either
    };
    for (const Case &c : cases)
        EXPECT_EQ(MapCase(c.codePage, c.text, c.mapping, ReverseForCommand), c.expected) << c.text;
    EXPECT_EQ(MapCase(65001, "abc", 40210, nullptr), "abc");
    EXPECT_EQ(InstalledTextCommandConverter(), nullptr);
    InstallTextCommandConverter(ReverseForCommand);
    EXPECT_EQ(InstalledTextCommandConverter(), &ReverseForCommand);
    InstallTextCommandConverter(nullptr);
}

TEST(HostTextConversion, AnsiDocumentsFoldAndMapWesternLetters) {
    if (!AnsiIsWesternEuropean())
        GTEST_SKIP() << "the system ANSI code page is " << ::GetACP();
    EXPECT_EQ(MapCase(0,
                      "\xE4"
                      "x",
                      caseMappingUpper, nullptr),
              "\xC4X");
    const auto converter = Internal::CreateCaseConverterForCodePage(0, nullptr);
    auto &table = dynamic_cast<Internal::TableCaseConverter &>(*converter);
    EXPECT_EQ(table.FoldedByte(0xC4), 0xE4); // Ä
    EXPECT_EQ(table.FoldedByte('Q'), 'q');
    EXPECT_EQ(table.FoldedByte(0xE4), 0xE4);
    EXPECT_EQ(table.FoldedByte(0xD7), 0xD7); // the multiplication sign has no case
}

TEST(HostTextConversion, DoubleByteCaseFoldsComeFromTheCodePage) {
    Internal::DbcsCharacterTable characters;
    characters.Fill(932);
    const auto converter = Internal::CreateCaseConverterForCodePage(932, &characters);
    auto &pairs = dynamic_cast<Internal::DbcsCaseConverter &>(*converter);
    EXPECT_EQ(pairs.FoldedPair(0x8260), 0x8281u); // full-width Ａ folds to ａ
    EXPECT_EQ(pairs.FoldedPair(0x8281), 0x8281u);
    EXPECT_EQ(pairs.FoldedPair(0x82A0), 0x82A0u); // あ has no case
    char folded[8] = {};
    const std::string text = "A\x82\x60";
    ASSERT_EQ(converter->FoldText(folded, sizeof(folded), text.data(), text.size()), 3u);
    EXPECT_EQ(std::string(folded, 3), "a\x82\x81");
}

} // namespace
} // namespace Tessera::Win32
