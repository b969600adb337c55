// Window title, status bar texts and widths, tab strip sizes, toolbar layout
// texts and the line-number margin text.
#include "app/core/shell/LineNumberMargin.h"
#include "app/core/shell/StatusBarText.h"
#include "app/core/shell/TabStripMetrics.h"
#include "app/core/shell/ToolbarLayout.h"
#include "app/core/shell/WindowTitle.h"
#include "base/paths/FilePaths.h"

#include <gtest/gtest.h>

using namespace Korvelin::App;

namespace {

struct TitleFixture {
    int lookups = 0;
    // The callback holds this fixture's address, so a copied fixture would still count in the
    // original. Each use creates its own in place.
    WindowTitleBuilder builder{[this](std::u16string_view path) {
        ++lookups;
        return std::u16string(Korvelin::FileNamePart(path));
    }};
};

TEST(ShellWindowTitle, Texts) {
    // Fields a case leaves out keep the defaults of TitleState; the default format shows name and
    // folder. A folder loses its trailing separator except at a drive root, where "C:\" stays
    // whole.
    struct Case {
        const char *name;
        TitleState state;
        std::u16string_view title;
    } const cases[] = {
        {"untitled modified", {.modified = true}, u"* Untitled - Korvelin"},
        {"untitled", {}, u"Untitled - Korvelin"},
        {"name and folder", {.path = u"C:\\docs\\a.txt"}, u"a.txt [C:\\docs] - Korvelin"},
        {"file in a drive root", {.path = u"C:\\a.txt"}, u"a.txt [C:\\] - Korvelin"},
        {"name only", {.path = u"C:\\docs\\a.txt", .format = PathNameFormat::FileName}, u"a.txt - Korvelin"},
        {"full path", {.path = u"C:\\docs\\a.txt", .format = PathNameFormat::FullPath}, u"C:\\docs\\a.txt - Korvelin"},
        {"drive root whole", {.path = u"D:\\", .format = PathNameFormat::FileName}, u"D:\\ - Korvelin"},
        {"excerpt", {.path = u"C:\\docs\\a.txt", .excerpt = u"hello"}, u"\"hello\" - Korvelin"},
        {"read-only file wins",
         {.path = u"C:\\a.txt", .format = PathNameFormat::FileName, .readOnlyAttribute = true, .readOnlyMode = true},
         u"a.txt (Read Only File) - Korvelin"},
        {"read-only mode",
         {.path = u"C:\\a.txt", .format = PathNameFormat::FileName, .readOnlyMode = true},
         u"a.txt (Read Only Mode) - Korvelin"},
        {"elevated", {.elevated = true}, u"Untitled - Korvelin (Administrator)"},
        {"paste board", {.pasteBoard = true}, u"Untitled - Korvelin: Paste Board"},
        {"elevated modified",
         {.path = u"C:\\docs\\a.txt", .format = PathNameFormat::FileName, .modified = true, .elevated = true},
         u"* a.txt - Korvelin (Administrator)"},
    };
    // A new builder for each case, because a builder remembers the display name of its last path.
    for (const Case &c : cases) {
        TitleFixture f;
        EXPECT_EQ(f.builder.Build(c.state), c.title) << c.name;
    }
}

// Paths written with slashes or on a share split like any other; the title
// used to show "/docs/a.txt []" for the first.
TEST(ShellWindowTitle, EitherSeparatorAndShares) {
    // The folder keeps the separators it was written with; they are not turned into backslashes.
    struct Case {
        std::u16string_view path;
        std::u16string_view title;
    } const cases[] = {
        {u"C:/docs/a.txt", u"a.txt [C:/docs] - Korvelin"},
        {u"C:/a.txt", u"a.txt [C:/] - Korvelin"},
        {u"\\\\srv\\share\\a.txt", u"a.txt [\\\\srv\\share] - Korvelin"},
    };
    for (const Case &c : cases) {
        TitleFixture f;
        EXPECT_EQ(f.builder.Build({.path = std::u16string(c.path)}), c.title);
    }
    EXPECT_TRUE(IsRootPath(u"C:/"));
    // An empty path is the untitled document, not a root.
    EXPECT_FALSE(IsRootPath(u""));
}

TEST(ShellWindowTitle, DisplayNameFetchedOnlyWhenThePathChanges) {
    int lookups = 0;
    // The empty answer plays a failed lookup. It is remembered like a successful one, so the
    // second build of the same path does not ask again.
    WindowTitleBuilder builder([&lookups](std::u16string_view) {
        ++lookups;
        return std::u16string();
    });
    const TitleState a{.path = u"C:\\docs\\a.txt", .format = PathNameFormat::FileName};
    EXPECT_EQ(builder.Build(a), u"a.txt - Korvelin"); // a failed lookup falls back to the file name
    builder.Build(a);
    EXPECT_EQ(lookups, 1);
    // Passing through the untitled state drops the remembered name, so the return to the first
    // path must fetch it again: one more lookup for the two builds.
    builder.Build({});
    builder.Build(a);
    EXPECT_EQ(lookups, 2);
}

// A share counts as a root with or without its trailing separator, and anything below it does not.
TEST(ShellWindowTitle, RootPaths) {
    EXPECT_TRUE(IsRootPath(u"C:\\"));
    EXPECT_TRUE(IsRootPath(u"\\\\server\\share"));
    EXPECT_TRUE(IsRootPath(u"\\\\server\\share\\"));
    EXPECT_FALSE(IsRootPath(u"\\\\server\\share\\a.txt"));
    EXPECT_FALSE(IsRootPath(u"C:\\a"));
}

TEST(ShellStatusBar, CaretAndSelectionTexts) {
    // Lines are counted from 0 and shown from 1, while column and character arrive already counted
    // from 1. Each text ends in a blank.
    const CaretCounts start{
        .line = 0, .lineCount = 3, .column = 1, .lineColumns = 6, .character = 1, .lineCharacters = 6};
    auto parts = StatusTexts(start, {}, {});
    EXPECT_EQ(parts[0], u"Ln 1 / 3 ");
    EXPECT_EQ(parts[1], u"Col 1 / 6 ");
    EXPECT_EQ(parts[2], u"Ch 1 / 6 ");
    EXPECT_EQ(parts[3], u"Sel 0 / 0 ");
    EXPECT_EQ(parts[4], u"SelLn 0 ");
    EXPECT_EQ(parts[5], u"Fnd 0 ");

    // After a tab (width 4) the caret stands at column 5 but character 2.
    const CaretCounts afterTab{
        .line = 0, .lineCount = 1, .column = 5, .lineColumns = 5, .character = 2, .lineCharacters = 2};
    parts = StatusTexts(afterTab, {}, {});
    EXPECT_EQ(parts[1], u"Col 5 / 5 ");
    EXPECT_EQ(parts[2], u"Ch 2 / 2 ");

    // Characters come before bytes: two characters of three bytes each show as 2 / 6. A selection
    // within one line still counts as one line.
    const SelectionCounts twoWide{.empty = false, .characters = 2, .bytes = 6, .startLine = 0, .endLine = 0};
    parts = StatusTexts(start, twoWide, {});
    EXPECT_EQ(parts[3], u"Sel 2 / 6 ");
    EXPECT_EQ(parts[4], u"SelLn 1 ");

    // A rectangular selection shows dashes whatever its counts say, but its lines are still
    // counted: 1 to 3 is three. The match count is grouped, and the dots mark a search that has
    // not finished.
    const SelectionCounts rectangle{
        .empty = false, .rectangular = true, .characters = 9, .bytes = 9, .startLine = 1, .endLine = 3};
    parts = StatusTexts(start, rectangle, {.count = 1234, .incomplete = true});
    EXPECT_EQ(parts[3], u"Sel -- / -- ");
    EXPECT_EQ(parts[4], u"SelLn 3 ");
    EXPECT_EQ(parts[5], u"Fnd 1,234 ... ");
}

TEST(ShellStatusBar, SelectedLines) {
    struct Case {
        SelectionCounts selection;
        std::int64_t lines;
    } const cases[] = {
        {{.empty = false, .startLine = 2, .endLine = 4, .endAtLineStart = true}, 2},
        {{.empty = false, .startLine = 2, .endLine = 4, .endAtLineStart = false}, 3},
        {{.empty = false, .startLine = 2, .endLine = 2}, 1},
        {{.empty = true}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SelectedLineCount(c.selection), c.lines);
}

TEST(ShellStatusBar, GroupedNumbers) {
    struct Case {
        std::int64_t value;
        std::u16string_view text;
    } const cases[] = {{0, u"0"}, {999, u"999"}, {1000, u"1,000"}, {1234567, u"1,234,567"}, {-12345, u"-12,345"}};
    // The sign is no digit of a group: -12345 becomes -12,345. The separator is a comma unless
    // another is passed.
    for (const Case &c : cases)
        EXPECT_EQ(FormatGroupedNumber(c.value), c.text);
    EXPECT_EQ(FormatGroupedNumber(1234567, u"."), u"1.234.567");
}

TEST(ShellStatusBar, FixedTextsAndWidths) {
    EXPECT_EQ(LineEndingName(0), u"CR+LF");
    EXPECT_EQ(LineEndingName(1), u"CR");
    EXPECT_EQ(LineEndingName(2), u"LF");
    EXPECT_EQ(ZoomText(125), u"125%");
    EXPECT_EQ(OvertypeText(true), u"OVR");
    EXPECT_EQ(StatusPartWidth(50, 16), 64); // 50 + 8 + 7 = 65, down to 64
    // 41 + 8 + 7 = 56 is already a multiple of 8 and stays.
    EXPECT_EQ(StatusPartWidth(41, 16), 56);

    std::array<int, StatusPartCount> widths{};
    widths.fill(40);
    const auto edges = StatusPartEdges(widths, 700, 17);
    // 704 for the whole bar: twelve parts of 40 and the grip's 17 leave 207 for the spacer.
    EXPECT_EQ(edges[5], 240);
    // Part 6 is the spacer and ignores its own width of 40. It ends at 447; the six parts after it
    // add 240 and the grip 17, which gives the 704 of the last edge.
    EXPECT_EQ(edges[6], 240 + 207);
    EXPECT_EQ(edges[12], 704);
}

TEST(ShellTabStrip, ItemWidths) {
    struct Case {
        int tabs;
        // An even share of 700 is held between limits: two tabs stop at 240 instead of 350, and
        // forty stop at 64 instead of 17. With no tabs the last argument comes back.
        int width;
    } const cases[] = {{2, 240}, {10, 69}, {40, 64}, {0, 160}};
    for (const Case &c : cases)
        EXPECT_EQ(TabItemWidth(700, c.tabs, 96, 160), c.width) << c.tabs;
    // The lower limit follows the dpi: 64 * 144 / 96 = 96.
    EXPECT_EQ(TabItemWidth(700, 40, 144, 160), 96);
}

TEST(ShellTabStrip, FontHeightAndLabels) {
    // The height grows in magnitude and keeps its sign. Zero stays zero, and a height of 1 is too
    // small to grow.
    EXPECT_EQ(TabFontHeight(-12), -13);
    EXPECT_EQ(TabFontHeight(12), 13);
    EXPECT_EQ(TabFontHeight(0), 0);
    EXPECT_EQ(TabFontHeight(-1), -1);
    EXPECT_EQ(TabLabel(u"C:\\docs\\a.txt", true), u"*a.txt");
    EXPECT_EQ(TabLabel(u"", false), u"Untitled");
}

TEST(ShellToolbar, LayoutText) {
    // Numbers out of range are pulled to the nearest row, 99 to 27 and -3 to 0. Text that is no
    // number ends the reading instead, and what came before it is kept.
    EXPECT_EQ(ParseToolbarLayout(u"99 -3 2"), (std::vector<int>{27, 0, 2}));
    EXPECT_EQ(ToolbarButtons[27].text, u"New Window");
    EXPECT_EQ(ToolbarButtons[2].text, u"Open");
    EXPECT_TRUE(ParseToolbarLayout(u"abc").empty());
    EXPECT_EQ(ParseToolbarLayout(u"1 2 x 3"), (std::vector<int>{1, 2}));
    // Parsing and formatting must give back exactly this text, with single blanks and none at the
    // end.
    const std::u16string defaults = u"22 3 0 1 27 2 0 4 18 19 0 5 6 0 7 8 9 20 0 10 11 0 12 0 24 0 13 14 0 15 16 0 17";
    EXPECT_EQ(FormatToolbarLayout(ParseToolbarLayout(defaults)), defaults);
    EXPECT_EQ(FormatToolbarLayout({}), u"");
}

TEST(ShellToolbar, SavedLayoutIsBounded) {
    // Seventy entries of "0 " are at most 140 characters, below the limit on the text, so here the
    // limit on the number of buttons applies.
    const std::vector<int> seventySeparators(70, 0);
    // 64 buttons at most.
    EXPECT_EQ(ParseToolbarLayout(FormatToolbarLayout(seventySeparators)).size(), 64u);
    const std::vector<int> seventyWide(70, 27);
    const std::u16string text = FormatToolbarLayout(seventyWide);
    // Stops once the text passes 156 characters: 53 entries of "27 ".
    EXPECT_EQ(ParseToolbarLayout(text).size(), 53u);
    // 52 entries make 156 characters, which is not yet past the limit, so a 53rd is written and
    // the text can reach 159.
    EXPECT_LE(text.size(), 159u);
}

TEST(ShellToolbar, CommandsAndStrips) {
    EXPECT_EQ(ToolbarRowOfCommand(40600), 1);
    EXPECT_EQ(ToolbarRowOfCommand(40626), 27);
    // A command that is no toolbar button gives row 0, the row layouts use for a separator.
    EXPECT_EQ(ToolbarRowOfCommand(0), 0);
    EXPECT_EQ(ToolbarBitmapForDpi(EffectiveToolbarDpi(144, 96)), 101);
    EXPECT_EQ(EffectiveToolbarDpi(144, 144), 192);
    EXPECT_EQ(ToolbarBitmapForDpi(192), 102);
    // A second dpi of 0 picks the same strip as 96 does above.
    EXPECT_EQ(ToolbarBitmapForDpi(EffectiveToolbarDpi(144, 0)), 101);
    EXPECT_EQ(ToolbarBitmapForDpi(96), 100);
    // Strips come in steps: 120 still takes the one for 96.
    EXPECT_EQ(ToolbarBitmapForDpi(120), 100);
    EXPECT_EQ(ToolbarBitmapForDpi(300), 104);
}

TEST(ShellLineNumberMargin, GrowsOneDigitAheadOfTheCount) {
    // Two underscores stand before the count, so the text widens only when the count gains a
    // digit: four characters at 99, five at 100.
    EXPECT_EQ(LineNumberMarginText(99), "__99");
    EXPECT_EQ(LineNumberMarginText(100), "__100");
    EXPECT_EQ(LineNumberMarginText(1), "__1");
}

} // namespace
