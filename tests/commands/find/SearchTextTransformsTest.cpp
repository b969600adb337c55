// Backslash escapes, wildcards, escaping for display and the case test of a
// search text.
#include <gtest/gtest.h>

#include "commands/find/SearchTextTransforms.h"
#include "document/text/DbcsCharacterTable.h"

#include <memory>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;

// Tests the text functions beneath the find commands without an editor: TransformBackslashes
// rewrites a byte string in place, while TranslateWildcards and EscapeControlCharacters return new
// text and HasCaseFoldingCharacter only answers a question. The byte functions must step by whole
// characters, because in a double-byte page a trail byte can equal a backslash or a question mark.
// Dbcs builds the table that tells them so; it has to be filled for its code page before use, and
// the caller must keep it alive during the call.
std::unique_ptr<Tessera::Internal::DbcsCharacterTable> Dbcs(int codePage) {
    auto table = std::make_unique<Tessera::Internal::DbcsCharacterTable>();
    table->Fill(codePage);
    return table;
}

TEST(SearchTextTransformsTest, BackslashTransformations) {
    struct Case {
        const char *name;
        std::string text;
        int codePage;
        std::string wanted;
    };
    const Case cases[] = {
        {"hex byte", "\\x41", 65001, "A"},
        {"hex byte taken raw", "\\xE9", 65001, "\xE9"},
        {"unit converted", "\\u00E9", 65001, "\xC3\xA9"},
        {"unit below 0x80 is its byte", "\\u0041", 65001, "A"},
        {"surrogate pair together", "\\uD83D\\uDE00", 65001, "\xF0\x9F\x98\x80"},
        {"lone high surrogate stays", "\\uD83Dz", 65001, "\\uD83Dz"},
        {"lone low surrogate stays", "\\uDE00", 65001, "\\uDE00"},
        {"high surrogate before a plain unit stays", "\\uD83D\\u0041", 65001, "\\uD83DA"},
        {"single hex digit stays", "\\x4", 65001, "\\x4"},
        {"single hex digit before a letter stays", "\\x4g", 65001, "\\x4g"},
        {"three hex digits: two taken", "\\x414", 65001, "A4"},
        {"unknown escape stays", "\\q", 65001, "\\q"},
        {"letters", "\\a\\b\\e\\f\\n\\r\\t\\v", 65001, "\x07\x08\x1B\x0C\n\r\t\x0B"},
        {"backslash", "a\\\\n", 65001, "a\\n"},
        {"trailing backslash", "a\\", 65001, "a\\"},
        {"upper-case letter is no escape", "\\N", 65001, "\\N"},
        {"unit in a single-byte page", "\\u00E9", 0, "\xE9"},
        {"unit the page cannot hold stays", "\\u4E00", 0, "\\u4E00"},
        {"DBCS trail backslash is no escape", "\x83\\n", 932, "\x83\\n"},
        {"DBCS unit converted", "\\u30BD", 932, "\x83\\"},
        {"Johab trail question mark", "\x84?\\t", 1361, "\x84?\t"},
    };
    for (const Case &c : cases) {
        // Only the double-byte pages of the cases get a table; UTF-8 and the single-byte page pass
        // null.
        const auto dbcs = c.codePage == 932 || c.codePage == 1361 ? Dbcs(c.codePage) : nullptr;
        std::string text = c.text;
        TransformBackslashes(text, c.codePage, dbcs.get());
        EXPECT_EQ(text, c.wanted) << c.name;
    }
}

TEST(SearchTextTransformsTest, Wildcards) {
    EXPECT_EQ(TranslateWildcards("a*b?.c", nullptr), "a.*b.\\.c");
    // Parentheses, braces and the bar are passed through, so they keep their meaning in the
    // resulting expression, unlike the characters in the next check.
    EXPECT_EQ(TranslateWildcards("(x){1}|y", nullptr), "(x){1}|y");
    EXPECT_EQ(TranslateWildcards("$+[\\]^", nullptr), "\\$\\+\\[\\\\\\]\\^");
    // A trail byte that reads as "\\" (Shift-JIS) or "?" (Johab) stays in its pair.
    EXPECT_EQ(TranslateWildcards("\x83\\*", Dbcs(932).get()), "\x83\\.*");
    // The first "?" belongs to the pair 84 3F and is copied; only the "*" and the last "?" are
    // translated.
    EXPECT_EQ(TranslateWildcards("\x84?*?", Dbcs(1361).get()), "\x84?.*.");
}

TEST(SearchTextTransformsTest, EscapeControlCharacters) {
    EXPECT_EQ(EscapeControlCharacters(u"a\tb").text, u"a\\tb");
    EXPECT_TRUE(EscapeControlCharacters(u"a\tb").escaped);
    EXPECT_EQ(EscapeControlCharacters(u"c:\\x\tb").text, u"c:\\\\x\\tb");
    // Backslashes are doubled only when a control character makes escaping necessary, as in the
    // case above. A plain path is returned unchanged with escaped false, so it needs no
    // transformation to be searched.
    const EscapedText plain = EscapeControlCharacters(u"c:\\temp");
    EXPECT_EQ(plain.text, u"c:\\temp");
    EXPECT_FALSE(plain.escaped);
    EXPECT_EQ(EscapeControlCharacters(u"\x01\x1B\x7F\r\n").text, u"\\x01\\e\\x7F\\r\\n");
}

TEST(SearchTextTransformsTest, CaseFoldingCharacters) {
    struct Case {
        std::string text;
        int codePage;
        bool wanted;
    };
    // The answer covers more than letters with two cases: a combining dot or modifier apostrophe
    // counts because it occurs within a longer folding. The pair 83 5C is one character in page
    // 932 and has no case, and an empty text gives false.
    const Case cases[] = {
        {"12-34", 65001, false},
        {"12a", 65001, true},
        {"\xC3\xA9", 65001, true},         // e-acute
        {"\xE2\x82\xAC", 65001, false},    // euro sign
        {"\xCC\x87", 65001, true},         // combining dot above, in a multi-character folding
        {"\xCA\xBC", 65001, true},         // modifier apostrophe, in the upper case of U+0149
        {"\xF0\x9E\xA4\x80", 65001, true}, // Adlam capital alif U+1E900
        {"\xF0\x9F\x98\x80", 65001, false},
        {"\xE9", 0, true},
        {"\x83\x5C", 932, false},
        {"", 65001, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HasCaseFoldingCharacter(c.text, c.codePage), c.wanted) << c.text;
}

} // namespace
} // namespace Korvelin::CommandsTest
