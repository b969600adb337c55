/*
 * Checks the command-line parser from outside: a line of arguments goes in, and the fields of the
 * returned options are compared with expected values, mostly in tables. Parse supplies the program
 * path and a fixed start folder, so no result depends on how the test itself was started. The
 * expectations share one rule: switches are taken from the left until a word is not a valid
 * switch, and from there the text is the file. A misspelt switch therefore shows up in the file
 * field and raises no error.
 */
#include "app/win32/main/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

// Only the drive of this folder shows in the results: a slash-led rest becomes "D:\..." while a
// plain relative name such as "x" stays as it was typed.
constexpr wchar_t Start[] = L"D:\\work";

// The program path contains a space and stands in quotes, so the parser has to skip it as one
// quoted word. With empty arguments only that word is left and the file must come out empty.
CommandLineOptions Parse(const std::wstring &arguments) {
    return ParseCommandLine(L"\"C:\\Program Files\\Korvelin\\Korvelin.exe\" " + arguments, Start);
}

TEST(CommandLine, FileArgument) {
    struct Case {
        const wchar_t *arguments;
        const wchar_t *file;
    };
    // Slashes turn into backslashes in web addresses too, except for the pair after the colon.
    const Case cases[] = {
        {L"C:\\my docs\\a file.txt", L"C:\\my docs\\a file.txt"}, // unquoted spaces: still one file
        {L"\"C:\\x y\\z.txt\"", L"C:\\x y\\z.txt"},
        {L"C:/dir/file.txt", L"C:\\dir\\file.txt"},
        {L"http://host/a/b", L"http://host\\a\\b"},
        {L"- /name.txt", L"D:\\name.txt"}, // after a minus a slash-led name is a file on the start drive
        {L"\\\\server\\share\\f.txt", L"\\\\server\\share\\f.txt"},
        {L"/unknownswitch rest", L"D:\\unknownswitch rest"}, // an unknown switch ends the switches
        {L"/g x.txt", L"D:\\g x.txt"},                       // so does a malformed value
        {L"/g", L"D:\\g"},                                   // and a missing one
        {L"\tC:\\tab.txt", L"C:\\tab.txt"},
        {L"/a x", L"x"},
        {L"", L""},
    };
    // Every row is checked by the same line, so the arguments are printed to tell which row
    // failed.
    for (const Case &c : cases)
        EXPECT_EQ(Parse(c.arguments).file, c.file) << c.arguments;
}

TEST(CommandLine, MultipleFiles) {
    // A switch before the plus still counts. After the plus each word is a file of its own, quotes
    // keep a space inside a name, and slashes are converted name by name.
    const CommandLineOptions plus = Parse(L"/ro + one.txt \"C:\\two words.txt\" C:/three.txt");
    EXPECT_EQ(plus.multipleFileMode, 1);
    EXPECT_TRUE(plus.readOnly);
    // The first name of the list is also given as the single file.
    EXPECT_EQ(plus.file, L"one.txt");
    EXPECT_EQ(plus.files, (std::vector<std::wstring>{L"one.txt", L"C:\\two words.txt", L"C:\\three.txt"}));

    // Builds "+ f0 f1 ..." with five names more than the limit. The surplus is dropped and the
    // names within the limit are still returned.
    std::wstring many = L"+";
    for (int i = 0; i < CommandLineMaxFiles + 5; ++i)
        many += L" f" + std::to_wstring(i);
    EXPECT_EQ(Parse(many).files.size(), static_cast<std::size_t>(CommandLineMaxFiles));

    // Without the plus the rest is one path; a setting may still split it later.
    const CommandLineOptions single = Parse(L"a.txt b.txt");
    EXPECT_EQ(single.multipleFileMode, NotGiven);
    EXPECT_EQ(single.file, L"a.txt b.txt");
    EXPECT_TRUE(single.files.empty());
    // The split works on fileText, the rest of the line as text, and not on the file field already
    // made from it.
    EXPECT_EQ(SplitFileList(single.fileText, Start), (std::vector<std::wstring>{L"a.txt", L"b.txt"}));
}

TEST(CommandLine, EncodingAndLineEndingSwitches) {
    struct Case {
        const wchar_t *arguments;
        int encoding;
        int lineEnding;
    };
    // A 0 means that no switch of that kind was recognised. One or two minus signs, letter case
    // and hyphens inside the name make no difference, but the whole word must match: "/utf-8-"
    // gives 4 while "/utf8x" gives 0.
    const Case cases[] = {
        {L"/a f", 1, 0},
        {L"-ANSI f", 1, 0},
        {L"--mbcs f", 1, 0},
        {L"/w f", 2, 0},
        {L"/utf16 f", 2, 0},
        {L"/utf-16le-bom f", 2, 0},
        {L"/unicodebe-bom f", 3, 0},
        {L"/unicode-be f", 3, 0},
        {L"/utf8 f", 4, 0},
        {L"/utf-8- f", 4, 0},
        {L"/utf8sig f", 5, 0},
        {L"/utf-8-bom f", 5, 0},
        {L"/UTF8SIGNATURE f", 5, 0},
        {L"/utf8x f", 0, 0},
        {L"/unicodexx f", 0, 0},
        {L"/crlf f", 0, 1},
        {L"/cr-lf f", 0, 1},
        {L"/cr f", 0, 2},
        {L"/LF f", 0, 3},
    };
    for (const Case &c : cases) {
        const CommandLineOptions options = Parse(c.arguments);
        EXPECT_EQ(options.encodingSwitch, c.encoding) << c.arguments;
        EXPECT_EQ(options.lineEndingSwitch, c.lineEnding) << c.arguments;
    }
}

TEST(CommandLine, GotoAndMatch) {
    struct Case {
        const wchar_t *arguments;
        bool given;
        int line, column, flags;
    };
    // Without a third number the flags are 2, and with 1 they are 3. The third number 5 gives
    // 0x51, which is 5 * 16 + 1. 999 is accepted but not kept in full, since 999 * 16 + 1 would be
    // 0x3E71. In "3-4" the minus itself begins the second number, so no comma is needed. The sign
    // is applied after saturation, so -2147483648 gives -0x7FFFFFFF although int could hold it.
    const Case cases[] = {
        {L"/g 10 f", true, 10, 0, 2},
        {L"/g -1 f", true, -1, 0, 2},
        {L"/g 3,4 f", true, 3, 4, 2},
        {L"/g 3,4,1 f", true, 3, 4, 3},
        {L"/G 3,4,5 f", true, 3, 4, 0x51},
        {L"/G 1,1,999 f", true, 1, 1, 0x1001},
        {L"/g 1,,2 f", false, 0, 0, 0},
        {L"/g 1,2,3,4 f", false, 0, 0, 0},
        // Only a '-' may come before the digits; a magnitude beyond int saturates at its largest.
        {L"/g +3 f", false, 0, 0, 0},
        {L"/g --3 f", false, 0, 0, 0},
        {L"/g 3-4 f", true, 3, -4, 2},
        {L"/g 99999999999,2147483648 f", true, 0x7FFFFFFF, 0x7FFFFFFF, 2},
        {L"/g -99999999999,-2147483648 f", true, -0x7FFFFFFF, -0x7FFFFFFF, 2},
    };
    for (const Case &c : cases) {
        const CommandLineOptions options = Parse(c.arguments);
        EXPECT_EQ(options.gotoGiven, c.given) << c.arguments;
        EXPECT_EQ(options.gotoLine, c.line) << c.arguments;
        EXPECT_EQ(options.gotoColumn, c.column) << c.arguments;
        EXPECT_EQ(options.gotoFlags, c.flags) << c.arguments;
    }
    // The characters after "/m" add up, here r and the minus, and the quoted text keeps its space.
    // An unknown letter makes the whole word part of the file, as the "/mx" line shows.
    EXPECT_EQ(Parse(L"/mr- \"a b\" f").matchFlags,
              MatchFlag::Given | MatchFlag::RegularExpression | MatchFlag::Backward);
    EXPECT_EQ(Parse(L"/mr- \"a b\" f").matchText, L"a b");
    EXPECT_EQ(Parse(L"/mb x f").matchFlags, MatchFlag::Given | MatchFlag::Escapes);
    EXPECT_EQ(Parse(L"/mx x f").file, L"D:\\mx x f");
}

TEST(CommandLine, PlacementAndPrinting) {
    struct Case {
        const wchar_t *arguments;
        bool placement;
        int mode;
        int printMode;
        const wchar_t *file;
    };
    using namespace PlacementFlag;
    // "/p" alone prints, and letters after it place the window. After "/z", which also uses up the
    // next word, "/pt" prints and takes a printer name, whereas without it "/pt" means Top. A
    // later side replaces an earlier one, so "/plr" gives Right, but Right and Bottom combine.
    const Case cases[] = {
        {L"/pos 100,50,800,600 f", true, 0, 0, L"f"},
        {L"/p0 f", true, 1, 0, L"f"},
        {L"/pos:o f", true, 1, 0, L"f"},
        {L"/ps f", true, 3, 0, L"f"},
        {L"/pdl f", true, 2, 0, L"f"},
        {L"/pr f", true, Right, 0, L"f"},
        {L"/pt f", true, Top, 0, L"f"},
        {L"/plr f", true, Right, 0, L"f"},
        {L"/plf f", true, Full, 0, L"f"},
        {L"/pm f", true, Full | Margin, 0, L"f"},
        {L"/prbm f", true, Right | Bottom | Margin, 0, L"f"},
        {L"/pos 100,50 f", true, 0, 0, L"D:\\pos 100,50 f"}, // too few numbers
        {L"/plx f", true, Left, 0, L"D:\\plx f"},            // a foreign letter keeps the flags so far
        {L"/p f", false, 0, 3, L"f"},
        {L"/z ignored /p f", false, 0, 3, L"f"},
        {L"/z ignored /pt printer f", false, 0, 2, L"f"},
    };
    for (const Case &c : cases) {
        const CommandLineOptions options = Parse(c.arguments);
        EXPECT_EQ(options.placementGiven, c.placement) << c.arguments;
        EXPECT_EQ(options.placementMode, c.mode) << c.arguments;
        EXPECT_EQ(options.printMode, c.printMode) << c.arguments;
        EXPECT_EQ(options.file, c.file) << c.arguments;
    }
    // The optional fifth number sets maximized; the form with four numbers leaves it false.
    const CommandLineOptions explicitPlace = Parse(L"/pos 100,50,800,600,1 f");
    EXPECT_EQ(explicitPlace.x, 100);
    EXPECT_EQ(explicitPlace.y, 50);
    EXPECT_EQ(explicitPlace.width, 800);
    EXPECT_EQ(explicitPlace.height, 600);
    EXPECT_TRUE(explicitPlace.maximized);
    EXPECT_FALSE(Parse(L"/pos 100,50,800,600 f").maximized);
}

TEST(CommandLine, TextsAndFlags) {
    // One line with many switches also shows that each takes just its own value, since a value too
    // many or too few would shift all that follow.
    const CommandLineOptions options =
        Parse(L"/e \"Western European (Windows-1252)\" /t \"My title\" /s Python /q /l0 /o0 /ns /appid=\"A B\" "
              L"/sysmru=1 /i /c /b /u f.txt");
    EXPECT_EQ(options.encodingName, L"Western European (Windows-1252)");
    EXPECT_TRUE(options.titleGiven);
    EXPECT_EQ(options.title, L"My title");
    EXPECT_TRUE(options.schemeGiven);
    EXPECT_EQ(options.schemeName, L"Python");
    EXPECT_TRUE(options.createWithoutAsking);
    EXPECT_EQ(options.autoReload, 0);
    EXPECT_EQ(options.alwaysOnTop, 0);
    EXPECT_TRUE(options.windowModeGiven && options.newWindow && !options.reuseWindow && options.singleFileInstance);
    EXPECT_EQ(options.identity, L"A B");
    EXPECT_EQ(options.shellRecentList, 1);
    EXPECT_TRUE(options.startInTray && options.clipboard && options.pasteBoard);
    EXPECT_EQ(options.elevate, 1);
    EXPECT_EQ(options.file, L"f.txt");

    EXPECT_EQ(Parse(L"/appid= f").identity, L"Korvelin Text Editor");
    // The later "/x" wins over "/s": it empties the name and sets a scheme number in its place.
    EXPECT_EQ(Parse(L"/s Python /x f").schemeName, L"");
    EXPECT_EQ(Parse(L"/s Python /x f").schemeId, 63025);
    EXPECT_EQ(Parse(L"/sysmru=2 f").file, L"D:\\sysmru=2 f");
    EXPECT_TRUE(Parse(L"/? /a f").help);
    // A title of 200 characters is cut to 127 and not refused.
    EXPECT_EQ(Parse(std::wstring(L"/t ") + std::wstring(200, L'x') + L" f").title.size(), 127u);
}

} // namespace
} // namespace Korvelin::App
