// The conversions behind the Convert, Special, Web and Transliterate commands:
// each kind on its own, the byte form on double-byte text, and the whole path
// through the component's case mapping (multiple selections, undo).
#include <gtest/gtest.h>

#include "commands/text/conversion/TextCommandConversion.h"
#include "tests/commands/CommandFixture.h"
#include "tests/commands/text/TextMappingStandIn.h"

#include <optional>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;
using namespace Tessera;
using Kind = TextConversionKind;

// No value, as against an empty string, means that the conversion has nothing to replace and the
// text stays.
constexpr std::nullopt_t Unchanged = std::nullopt;

struct ConversionCase {
    Kind kind;
    std::string text;
    std::optional<std::string> wanted;
    // Resource scripts escape a double quote by doubling it and leave the apostrophe alone;
    // otherwise both get a backslash.
    bool resourceScript = false;
};

// The context made here sets nothing of the page but its number, which does for UTF-8; double-byte
// text needs the page read from a view, as in the double-byte test below.
void ExpectConversions(TextMappingStandIn &mapping, const std::vector<ConversionCase> &cases, int codePage = 65001) {
    for (const ConversionCase &c : cases) {
        const TextConversionContext context{
            .page = {.codePage = codePage}, .mapping = mapping, .resourceScript = c.resourceScript};
        EXPECT_EQ(ConvertTextForCommand(static_cast<int>(c.kind), c.text, context), c.wanted)
            << static_cast<int>(c.kind) << " on \"" << c.text << "\"";
    }
}

TEST(TextCommandConversionTest, HexEscapes) {
    TextMappingStandIn mapping;
    // The number of digits decides what is read. \x takes two or four: \x414 is A followed by a
    // plain 4, but \x4142 is the one character U+4142. U+ takes four or six, so U+1F600 is read as
    // U+1F60 and a 0, and U+01F600 is needed for the emoji. U+110000 lies past the last code
    // point, U+10FFFF. A malformed escape stays while a good one after it is still converted.
    ExpectConversions(mapping, {
                                   {Kind::CharacterToHex, "A", "\\x41"},
                                   {Kind::CharacterToHex, "\xE4\xB8\xAD", "\\u4E2D"},
                                   {Kind::CharacterToHex, "\xF0\x9F\x98\x80", "\\uD83D\\uDE00 U+01F600"},
                                   {Kind::CharacterToHex, "a\xC3\xA9", "\\x61\\xE9"},
                                   {Kind::HexToCharacter, "\\x41\\u0042U+0043", "ABC"},
                                   {Kind::HexToCharacter, "\\x4", Unchanged},
                                   {Kind::HexToCharacter, "\\x414", "A4"},
                                   {Kind::HexToCharacter, "\\x4142", "\xE4\x85\x82"},
                                   {Kind::HexToCharacter, "U+01F600", "\xF0\x9F\x98\x80"},
                                   {Kind::HexToCharacter, "\\U0001F600", "\xF0\x9F\x98\x80"},
                                   {Kind::HexToCharacter, "U+1F600",
                                    "\xE1\xBD\xA0"
                                    "0"},
                                   {Kind::HexToCharacter, "U+110000", Unchanged},
                                   {Kind::HexToCharacter, "\\u12g4 \\x41", "\\u12g4 A"},
                                   {Kind::HexToCharacter, "U+", Unchanged},
                               });
}

TEST(TextCommandConversionTest, ByteFormEscapes) {
    TextMappingStandIn mapping;
    ExpectConversions(mapping,
                      {
                          {Kind::EscapeCChars, "a\tb\r\n\a\v\f\b", "a\\tb\\r\\n\\a\\v\\f\\b"},
                          {Kind::EscapeCChars, "\"q\" 'c' \\", "\\\"q\\\" \\'c\\' \\\\"},
                          {Kind::EscapeCChars, "\"q\" 'c'", "\"\"q\"\" 'c'", true},
                          {Kind::UnescapeCChars, "\\e\\x41\\u0041", "\\e\\x41\\u0041"},
                          {Kind::UnescapeCChars, "a\\nb\\\\n\\t\\\"\\'", "a\nb\\n\t\"'"},
                          {Kind::UnescapeCChars, "\\\" \"\"", "\\\" \"", true},
                          {Kind::UnescapeCChars, "end\\", "end\\"},
                          {Kind::EscapeHtmlChars, "<a href=\"x\">&'", "&lt;a href=&quot;x&quot;&gt;&amp;&apos;"},
                          {Kind::UnescapeHtmlChars, "&lt;b&gt;&quot;&apos;&amp;", "<b>\"'&"},
                          {Kind::UnescapeHtmlChars, "&nbsp;&AMP;&#60;&amp &ampx;", "&nbsp;&AMP;&#60;&amp &ampx;"},
                          {Kind::UnescapeHtmlChars, "&&amp;;", "&&;"},
                      });
}

TEST(TextCommandConversionTest, DoubleByteCharactersAreCopiedWhole) {
    // Shift-JIS U+8868 is 0x95 0x5C: its trail byte has the value of a backslash.
    const std::string table = "\x95\x5C";
    // The document is opened in code page 932 so that the view can supply the double-byte table.
    CommandFixture f(table + "\\n\"", 932);
    const DocumentCodePage page = CodePageOf(f.view);
    ASSERT_NE(page.dbcs, nullptr);
    TextMappingStandIn mapping;
    const TextConversionContext context{.page = page, .mapping = mapping};
    // Were the trail byte taken by itself, it would be escaped as a backslash and the character
    // broken.
    EXPECT_EQ(ConvertTextForCommand(static_cast<int>(Kind::EscapeCChars), table + "\"", context), table + "\\\"");
    // The first n directly follows the trail byte 5C and must stay a letter; only the real
    // backslash and n after it become a line break.
    EXPECT_EQ(ConvertTextForCommand(static_cast<int>(Kind::UnescapeCChars), table + "n\\n", context), table + "n\n");
    EXPECT_EQ(ConvertTextForCommand(static_cast<int>(Kind::CharacterToHex), table, context), "\\u8868");
    EXPECT_EQ(ConvertTextForCommand(static_cast<int>(Kind::HexToCharacter), "\\u8868", context), table);
    EXPECT_EQ(ConvertTextForCommand(static_cast<int>(Kind::HexToCharacter), "\\u00E9", context), Unchanged)
        << "a character the code page cannot hold leaves the text";
}

TEST(TextCommandConversionTest, CaseConversions) {
    TextMappingStandIn mapping;
    // A sentence starts after a full stop, question mark, semicolon or line break, even with no
    // blank between. Brackets and blanks do not use up the start, but a digit does, so "1st place"
    // has nothing to raise. In title case an apostrophe inside a word starts no new one, while one
    // before a word does not hide its first letter. Kind 50000 acts as InvertCase.
    ExpectConversions(mapping,
                      {
                          {Kind::InvertCase, "Hello World", "hELLO wORLD"},
                          {Kind::InvertCase, "\xC3\x84rger", "\xC3\xA4RGER"},
                          {Kind::InvertCase, "123 !", Unchanged},
                          {Kind::SentenceCase, "hello. THIS is it?yes\nno; ok", "Hello. This is it?Yes\nNo; Ok"},
                          {Kind::SentenceCase, "...  (first) word", "...  (First) word"},
                          {Kind::SentenceCase, "1st place", Unchanged},
                          {Kind::TitleCase, "hello WORLD don't 'quoted' (x)", "Hello World Don't 'Quoted' (X)"},
                          {Kind::TitleCase, "a-b c.d", "A-B C.D"},
                          {Kind::TitleCase, "Title", Unchanged},
                          {static_cast<Kind>(50000), "Odd", "oDD"},
                      });
}

TEST(TextCommandConversionTest, TitleCaseTakesTheLocaleMappingWhereItHasOne) {
    TextMappingStandIn mapping;
    mapping.mapsTitleCase = true;
    ExpectConversions(mapping, {{Kind::TitleCase, "hELLO wORLD", "Hello World"}});
    // Vectors compare in order, so this fixes both the number of mapping calls and their sequence.
    EXPECT_EQ(mapping.mapFlags, (std::vector<unsigned>{0x01000100, 0x01000300}));
}

TEST(TextCommandConversionTest, MappingsAndServices) {
    TextMappingStandIn mapping;
    // With no service set, the Chinese kinds fall back on the locale mapping, while Cyrillic has
    // no such fallback and stays unchanged.
    ExpectConversions(mapping, {
                                   {Kind::HalfwidthToFullwidth, "ab", "\xEF\xBD\x81\xEF\xBD\x82"},
                                   {Kind::FullwidthToHalfwidth, "\xEF\xBD\x81\xEF\xBD\x82", "ab"},
                                   {Kind::KatakanaToHiragana, "\xE3\x82\xAB", "\xE3\x81\x8B"},
                                   {Kind::HiraganaToKatakana, "\xE3\x81\x8B", "\xE3\x82\xAB"},
                                   {Kind::HiraganaToKatakana, "abc", Unchanged},
                                   {Kind::ChineseTraditionalToSimplified, "\xE6\xBC\xA2", "\xE6\xB1\x89"},
                                   {Kind::ChineseSimplifiedToTraditional, "\xE6\xB1\x89", "\xE6\xBC\xA2"},
                                   {Kind::CyrillicToLatin, "\xD0\xBC\xD0\xB8\xD1\x80", Unchanged},
                               });
    // The explicit length keeps the closing NUL in the answer, which the conversion has to strip:
    // the wanted text is "mir".
    mapping.services[TransliterationService::CyrillicToLatin] = std::u16string(u"mir\0", 4);
    // Differs from what the mapping would give, which proves that the service is asked first.
    mapping.services[TransliterationService::ChineseTraditionalToSimplified] = u"service";
    ExpectConversions(mapping, {
                                   {Kind::CyrillicToLatin, "\xD0\xBC\xD0\xB8\xD1\x80", "mir"},
                                   {Kind::ChineseTraditionalToSimplified, "\xE6\xBC\xA2", "service"},
                               });
    // A failed mapping comes back empty; taking that as the result would delete the user's text.
    mapping.failMapping = true;
    ExpectConversions(mapping, {{Kind::SentenceCase, "abc", Unchanged}, {Kind::TitleCase, "abc", Unchanged}});
}

// The component hands every range of a multiple selection to the conversion
// inside one undo step and leaves ranges whose text did not change.
TEST(TextCommandConversionTest, ThroughTheComponentsCaseMapping) {
    CommandFixture f("abc 123 def");
    TextMappingStandIn mapping;
    std::vector<std::string> handed;
    // Stands where the program's own conversion would be called. It captures by reference, so the
    // mapping and the list must outlive the calls below.
    f.editor.convertForCommand = [&](int mode, const std::string &text) {
        handed.push_back(text);
        return ConvertTextForCommand(mode, text, {.page = CodePageOf(f.view), .mapping = mapping});
    };
    f.editor.Call(ECM_EMPTY_UNDO_BUFFER);
    f.editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
    f.editor.Call(ECM_SET_SELECTION, 3, 0);
    f.editor.Call(ECM_ADD_SELECTION, 4, 7);
    f.editor.Call(ECM_ADD_SELECTION, 8, 11);
    f.editor.Call(ECM_CHANGE_CASE, static_cast<std::uintptr_t>(Kind::InvertCase));
    // "123" is handed over as well, although it has no case to invert: only the conversion can
    // tell.
    EXPECT_EQ(handed, (std::vector<std::string>{"abc", "123", "def"}));
    EXPECT_EQ(f.Text(), "ABC 123 DEF");
    f.editor.Call(ECM_UNDO);
    EXPECT_EQ(f.Text(), "abc 123 def");
    EXPECT_FALSE(f.editor.Call(ECM_CAN_UNDO)) << "one undo step";

    // The undo above used up the only step, so one made by this call would show.
    f.editor.Call(ECM_SET_SEL, 4, 7);
    f.editor.Call(ECM_CHANGE_CASE, static_cast<std::uintptr_t>(Kind::InvertCase));
    EXPECT_EQ(f.Text(), "abc 123 def");
    EXPECT_FALSE(f.editor.Call(ECM_CAN_UNDO)) << "nothing changed, no undo step";

    // The whole text as one range: each character, blanks included, becomes four.
    f.editor.Call(ECM_SET_SEL, 0, 11);
    f.editor.Call(ECM_CHANGE_CASE, static_cast<std::uintptr_t>(Kind::CharacterToHex));
    EXPECT_EQ(f.Text(), "\\x61\\x62\\x63\\x20\\x31\\x32\\x33\\x20\\x64\\x65\\x66");
}

} // namespace
} // namespace Korvelin::CommandsTest
