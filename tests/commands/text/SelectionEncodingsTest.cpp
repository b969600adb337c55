// URL escapes, Base64, number bases, number stepping, Show Hex Code and Show
// Character Info on the main selection of the real editor core.
#include <gtest/gtest.h>

#include "commands/shell/CommandStringIds.h"
#include "commands/text/encodings/Base64.h"
#include "commands/text/encodings/CharacterInfo.h"
#include "commands/text/encodings/NumberBases.h"
#include "commands/text/encodings/SelectionEncodings.h"
#include "commands/text/encodings/UrlEscaping.h"
#include "tests/commands/CommandFixture.h"

#include <functional>

namespace Korvelin::CommandsTest {
namespace {

using namespace Korvelin::Commands;
using namespace Tessera;

using SelectionCommand = std::function<void(CommandShell &)>;

// Positions are byte offsets: one three-byte UTF-8 character spans 0 to 3. An anchor above the
// caret is a backward selection, and the wanted pair also fixes the direction left behind.
struct SelectionCase {
    const char *name;
    std::string text;
    std::intptr_t anchor, caret;
    SelectionCommand command;
    std::string wanted;
    std::intptr_t wantedAnchor, wantedCaret;
};

// Runs each command on its text: the result, the selection after it, one
// undo step back to the text, none when nothing changed.
void ExpectSelectionCommands(const std::vector<SelectionCase> &cases) {
    for (const SelectionCase &c : cases) {
        SCOPED_TRACE(c.name);
        CommandFixture f(c.text);
        // Drops any step that loading the text left, so that the undo checks below see only the
        // command's own.
        f.editor.Call(ECM_EMPTY_UNDO_BUFFER);
        f.Select(c.anchor, c.caret);
        c.command(f.shell);
        EXPECT_EQ(f.Text(), c.wanted);
        EXPECT_EQ(f.Anchor(), c.wantedAnchor);
        EXPECT_EQ(f.Caret(), c.wantedCaret);
        EXPECT_EQ(f.editor.Call(ECM_CAN_UNDO) != 0, c.wanted != c.text);
        f.editor.Call(ECM_UNDO);
        EXPECT_EQ(f.Text(), c.text);
        EXPECT_FALSE(f.editor.Call(ECM_CAN_UNDO));
        EXPECT_TRUE(f.standIns.messages.shown.empty());
    }
}

// The lambda outlives this call, so it holds its argument by value; the helpers below do the same.
SelectionCommand UrlEncode(bool component) {
    return [component](CommandShell &shell) { UrlEncodeSelection(shell, component); };
}
SelectionCommand Base64Encode(Base64EncodeKind kind, std::u16string path = u"") {
    return [kind, path](CommandShell &shell) { Base64EncodeSelection(shell, kind, path); };
}
// Within this namespace the name hides the decoder of Commands, which is why the direct calls
// further down are qualified.
SelectionCommand Base64Decode(bool asHex) {
    return [asHex](CommandShell &shell) { Base64DecodeSelection(shell, asHex); };
}
SelectionCommand ToBase(int base) {
    return [base](CommandShell &shell) { ConvertNumbersInSelection(shell, base); };
}
SelectionCommand Step(bool up) {
    return [up](CommandShell &shell) { StepNumberInSelection(shell, up); };
}

TEST(SelectionEncodingsTest, UrlCommands) {
    // The first case selects " a b " at 1 to 6. The blanks at both ends vanish from the document
    // too, and a%20b, five bytes long, again ends at 6. A selection of blanks only is left alone.
    ExpectSelectionCommands({
        {"blanks trimmed and replaced too", "x a b y", 1, 6, UrlEncode(false), "xa%20by", 1, 6},
        {"backward selection stays backward", " a b ", 5, 0, UrlEncode(false), "a%20b", 5, 0},
        {"blanks only", "x \t y", 1, 4, UrlEncode(false), "x \t y", 1, 4},
        {"non-ASCII as UTF-8", "\xE4\xB8\xAD&", 0, 4, UrlEncode(false), "%E4%B8%AD%26", 0, 12},
        {"component", "a/b?c=1&d#e~", 0, 12, UrlEncode(true), "a%2Fb%3Fc%3D1%26d%23e~", 0, 22},
        {"decode UTF-8", "%E4%B8%AD", 0, 9, UrlDecodeSelection, "\xE4\xB8\xAD", 0, 3},
        {"decode without escapes", "plain", 0, 5, UrlDecodeSelection, "plain", 0, 5},
        {"empty selection", "%41", 1, 1, UrlDecodeSelection, "%41", 1, 1},
    });
}

TEST(SelectionEncodingsTest, UrlEscapingFollowsTheSchemeOfAWholeUrl) {
    const struct {
        std::u16string text;
        std::u16string wanted;
    } cases[] = {
        {u"http://h/a b?q=a b#f g", u"http://h/a%20b?q=a b#f g"},
        {u"http:\\\\h\\p", u"http://h/p"},
        {u"http:x/y", u"http:x%2Fy"},
        {u"mailto:a b?subject=x/y#z", u"mailto:a%20b%3Fsubject=x%2Fy%23z"},
        {u"file:c:\\a b#c", u"file:c:/a%20b%23c"},
        {u"file:/c:/x", u"file:///c:/x"},
        {u"file://localhost/c:/x", u"file:///c:/x"},
        {u"ftp:a/b", u"ftp:a%2Fb"},
        {u"c:\\a b", u"c:%5Ca%20b"},
        {u"<{|}>^`[]\"\x7F\x01", u"%3C%7B%7C%7D%3E%5E%60%5B%5D%22%7F%01"},
        {u"%41 \xD83D\xDE00 \xD800", u"%41%20%F0%9F%98%80%20%EF%BF%BD"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UrlEscape(c.text, UrlEscapeMode::WholeUrl), c.wanted);
    // As a component the text is plain data, so its percent sign is escaped as well: %41 becomes
    // %2541.
    EXPECT_EQ(UrlEscape(u"%41 -._~!*'()", UrlEscapeMode::Component), u"%2541%20-._~%21%2A%27%28%29");
}

// Escaped bytes that form valid UTF-8 turn into its characters. In %FF%41%E4%B8 they do not, so
// each byte becomes the character of that value. Broken escapes stay, and a plus sign is not read
// as a blank.
TEST(SelectionEncodingsTest, UrlUnescaping) {
    const struct {
        std::u16string text;
        std::u16string wanted;
    } cases[] = {
        {u"%E4%B8%ADx%41", u"\u4E2DxA"},
        {u"%F0%9F%98%80", u"\xD83D\xDE00"},
        {u"%FF%41%E4%B8", u"\u00FFA\u00E4\u00B8"},
        {u"%4 %zz %", u"%4 %zz %"},
        {u"a+b%20c", u"a+b c"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UrlUnescape(c.text), c.wanted);
}

TEST(SelectionEncodingsTest, Base64Commands) {
    const std::string bytes = std::string("\xFB\xFF", 2);
    // FB FF splits into the digits 62, 63 and 60, which the URL-safe alphabet writes as "-", "_"
    // and "8". The image type is the file name's extension in lower case, so the dot in pics.d
    // does not count. Sixteen bytes in hex take 47 characters and a two-byte line end, 49 in all;
    // a seventeenth byte makes it 51.
    ExpectSelectionCommands({
        {"standard", "Ma", 0, 2, Base64Encode(Base64EncodeKind::Standard), "TWE=", 0, 4},
        {"three bytes", "Man", 0, 3, Base64Encode(Base64EncodeKind::Standard), "TWFu", 0, 4},
        {"URL-safe", "\xFB\xFF", 0, 2, Base64Encode(Base64EncodeKind::UrlSafe), "-_8=", 0, 4},
        {"NUL bytes kept", std::string("a\0b", 3), 0, 3, Base64Encode(Base64EncodeKind::Standard), "YQBi", 0, 4},
        {"HTML image", "M", 0, 1, Base64Encode(Base64EncodeKind::HtmlImage, u"C:\\pics.d\\Logo.PNG"),
         "<img src=\"data:image/png;base64,TQ==\" />", 0, 40},
        {"HTML image without extension", "M", 0, 1, Base64Encode(Base64EncodeKind::HtmlImage, u"C:\\pics.d\\logo"),
         "<img src=\"data:image/;base64,TQ==\" />", 0, 37},
        {"decode", "TWE=", 0, 4, Base64Decode(false), "Ma", 0, 2},
        {"decode stops at the first line break", "TWFu\nTWFu", 0, 9, Base64Decode(false), "Man", 0, 3},
        {"both alphabets", "-_8+/w", 0, 6, Base64Decode(false), std::string("\xFB\xFF\x3E\xFF", 4), 0, 4},
        {"nothing decodable", "=abc", 0, 4, Base64Decode(false), "=abc", 0, 4},
        {"decode as hex", "TWFu", 0, 4, Base64Decode(true), "4D 61 6E", 0, 8},
        {"sixteen bytes make a line", "AAECAwQFBgcICQoLDA0ODw==", 0, 24, Base64Decode(true),
         "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n", 0, 49},
        {"seventeen", "AAECAwQFBgcICQoLDA0ODxA=", 0, 24, Base64Decode(true),
         "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n10", 0, 51},
    });
    EXPECT_EQ(Commands::Base64Decode("TW"), "M");
    EXPECT_EQ(Commands::Base64Decode("TWF"), "Ma");
    // One digit carries only six bits: T is 19, or 010011, and the byte 1 is its upper two bits.
    EXPECT_EQ(Commands::Base64Decode("T"), std::string(1, '\x01'));
}

TEST(SelectionEncodingsTest, NumberBases) {
    // Digits behind a letter or underscore belong to a name and stay, but a number ends at the
    // first character that does not fit: 12ab turns into 0xc followed by ab, and 0b102 is read as
    // 0b10 and 2, giving 0x2 twice. 0755 is decimal 755, which is 0x2f3. Values wrap at 64 bits,
    // so 18446744073709551617, two to the 64th plus one, becomes 1.
    ExpectSelectionCommands({
        {"to hexadecimal", "x = 255 + 0b11, arr[10]", 0, 23, ToBase(16), "x = 0xff + 0x3, arr[0xa]", 0, 24},
        {"to decimal", "0x1_0000", 0, 8, ToBase(10), "65536", 0, 5},
        {"to binary", "0O17", 0, 4, ToBase(2), "0b1111", 0, 6},
        {"a leading zero is not octal", "0 and 0755", 0, 10, ToBase(16), "0 and 0x2f3", 0, 11},
        {"identifiers keep their digits", "x86 utf8 _9 1px", 0, 15, ToBase(16), "x86 utf8 _9 0x1px", 0, 17},
        {"already in the notation", "0xFFg 12ab", 0, 10, ToBase(16), "0xFFg 0xcab", 0, 11},
        {"decimal stays", "0123 42", 0, 7, ToBase(10), "0123 42", 0, 7},
        {"prefix without digits", "0x", 0, 2, ToBase(10), "0", 0, 1},
        {"binary groups of eight", "256 0", 0, 5, ToBase(2), "0b1_00000000 0", 0, 14},
        {"to octal, wrapping", "18446744073709551617", 0, 20, ToBase(8), "0O1", 0, 3},
        {"cut by a digit of no base", "0b102", 0, 5, ToBase(16), "0x20x2", 0, 6},
    });
    // Formatted directly, zero gets its prefix, while the command leaves a lone 0 in the text as
    // it is.
    EXPECT_EQ(FormatNumberInBase(0, 2), "0b0");
    EXPECT_EQ(FormatNumberInBase(0, 8), "0O0");
    EXPECT_EQ(FormatNumberInBase(0, 10), "0");
    EXPECT_EQ(FormatNumberInBase(0, 16), "0x0");
    EXPECT_EQ(FormatNumberInBase(UINT64_MAX, 16), "0xffffffffffffffff");
    EXPECT_EQ(FormatNumberInBase(0xFFFF, 2), "0b11111111_11111111");
    // An unsupported base such as 3 gives an empty string.
    EXPECT_EQ(FormatNumberInBase(5, 3), "");
}

TEST(SelectionEncodingsTest, NumberStepping) {
    // The old width is kept by leading zeros, and the case of the X decides that of the hex
    // digits. Values are held to 32 bits: 99999999999 is cut to 4294967295, and one less, padded
    // to eleven digits, is 04294967294. A minus sign wraps, so -1 counts as 4294967295 before the
    // step down. Stepping stops at both ends of the range.
    ExpectSelectionCommands({
        {"hexadecimal up", "0x00ff", 0, 6, Step(true), "0x0100", 0, 6},
        {"upper-case X", "0X00fe", 0, 6, Step(true), "0X00FF", 0, 6},
        {"decimal keeps its width", "009", 0, 3, Step(true), "010", 0, 3},
        {"decimal grows", "99", 0, 2, Step(true), "100", 0, 3},
        {"down", "0x01", 0, 4, Step(false), "0x00", 0, 4},
        {"down stops at zero", "0", 0, 1, Step(false), "0", 0, 1},
        {"up stops at the largest", "4294967295", 0, 10, Step(true), "4294967295", 0, 10},
        {"saturates", "99999999999", 0, 11, Step(false), "04294967294", 0, 11},
        {"minus wraps", "-1", 0, 2, Step(false), "4294967294", 0, 10},
        {"no digits", "abc", 0, 3, Step(true), "abc", 0, 3},
        {"backward selection", "x 7 y", 3, 2, Step(true), "x 8 y", 3, 2},
        {"longer than 31 bytes", std::string(32, '1'), 0, 32, Step(true), std::string(32, '1'), 0, 32},
    });
}

TEST(SelectionEncodingsTest, ShowHexCode) {
    // The codes go in behind the selection's end, whichever way it ran, and become the new forward
    // selection: "[41 42]" is seven bytes, from 3 to 10. A NUL byte must not cut the text short.
    ExpectSelectionCommands({
        {"bytes after the selection", "xABy", 1, 3, ShowSelectionHexCode, "xAB[41 42]y", 3, 10},
        {"NUL bytes", std::string("\0\xFF", 2), 2, 0, ShowSelectionHexCode, std::string("\0\xFF", 2) + "[00 FF]", 2, 9},
    });
}

TEST(SelectionEncodingsTest, RectangularSelectionsRefused) {
    const SelectionCommand commands[] = {UrlEncode(false),
                                         UrlDecodeSelection,
                                         ShowSelectionHexCode,
                                         Base64Encode(Base64EncodeKind::Standard),
                                         Base64Decode(true),
                                         ToBase(16),
                                         Step(true)};
    for (const SelectionCommand &command : commands) {
        CommandFixture f("12\n34");
        f.Select(0, 4);
        // Switched after the selection is made: 0 to 4 then spans both lines, one column wide.
        f.editor.Call(ECM_SET_SELECTION_MODE, 1);
        command(f.shell);
        EXPECT_EQ(f.Text(), "12\n34");
        EXPECT_EQ(f.standIns.messages.Ids(), std::vector<unsigned>{IDS_MSG_RECTANGULAR_SELECTION});
        EXPECT_EQ(f.standIns.messages.shown[0].flags, MessageFlags::Warning);
    }
}

// Gives the same answer for every code point, so the list of those asked for is what shows which
// character was looked up.
class NamesStandIn : public CharacterNames {
public:
    std::optional<CharacterDescription> Describe(char32_t codePoint) override {
        asked.push_back(codePoint);
        return CharacterDescription{
            .name = "LATIN CAPITAL LETTER A", .categoryShort = "Lu", .categoryLong = "Uppercase_Letter"};
    }
    std::vector<char32_t> asked;
};

TEST(SelectionEncodingsTest, ShowCharacterInfo) {
    CommandFixture f("xA");
    // Backward, so the character starts at the caret; reading from the anchor would find the end
    // of the text.
    f.Select(2, 1);
    NamesStandIn names;
    ShowCharacterInfo(f.shell, &names);
    const std::string wanted = "Unicode: U+0041\nUTF-16: 0041\nUTF-8: 41\nHTML: &#65;\n"
                               "Name: LATIN CAPITAL LETTER A\nCategory: Lu Uppercase_Letter";
    ASSERT_EQ(f.standIns.callTips.shown.size(), 1u);
    EXPECT_EQ(f.standIns.callTips.shown[0].where, 4);
    EXPECT_EQ(f.standIns.callTips.shown[0].text, wanted);
    EXPECT_EQ(names.asked, std::vector<char32_t>{U'A'});
    // Widening byte by byte is right only because the text is ASCII.
    std::u16string wide(wanted.begin(), wanted.end());
    EXPECT_EQ(f.standIns.clipboard.Text(), wide);
    EXPECT_EQ(f.Text(), "xA");

    // The value is a character in its code page: a code point for 65001, but for 932 the bytes 95
    // 5C as one number, which is U+8868. Above U+FFFF the UTF-16 line shows a surrogate pair.
    // Without a source of names the text ends after the HTML line.
    const struct {
        int value;
        int codePage;
        std::string wanted;
    } cases[] = {
        {'A', 65001, "Unicode: U+0041\nUTF-16: 0041\nUTF-8: 41\nHTML: &#65;"},
        {0x4E2D, 65001, "Unicode: U+4E2D\nUTF-16: 4E2D\nUTF-8: E4 B8 AD\nHTML: &#20013;"},
        {0x1F600, 65001, "Unicode: U+01F600\nUTF-16: D83D DE00\nUTF-8: F0 9F 98 80\nHTML: &#128512;"},
        {0x955C, 932, "Unicode: U+8868\nUTF-16: 8868\nUTF-8: E8 A1 A8\nHTML: &#34920;"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CharacterInfoText(c.value, c.codePage, nullptr), c.wanted) << c.value;
}

} // namespace
} // namespace Korvelin::CommandsTest
