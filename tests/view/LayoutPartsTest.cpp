#include <gtest/gtest.h>

#include <string>

#include "support/DocumentOfText.h"
#include "support/RecordingSurface.h"
#include "support/TestViewModel.h"
#include "view/layout/LayoutCache.h"
#include "view/layout/ScreenLineText.h"
#include "view/layout/SegmentSplitter.h"
#include "view/layout/WidthCache.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {
namespace {

using Testing::RecordingSurface;
using Testing::TestViewModel;

TEST(CharRepresentations, DefaultsByCodePage) {
    struct Case {
        int codePage;
        std::string key;
        const char *text; // null: none
    };
    const Case cases[] = {
        {0, "\x00", "NUL"},     {0, "\x1B", "ESC"},     {0, "\x7F", "DEL"},         {0, "\x80", nullptr},
        {65001, "\x80", "x80"}, {65001, "\xB5", "xB5"}, {65001, "\xC2\x85", "NEL"}, {65001, "\xE2\x80\xA8", "LS"},
        {936, "\x80", nullptr}, {936, "\x81", "x81"},   {932, "\xA5", nullptr},     {932, "\x9F", "x9F"},
        {932, "\xFD", nullptr},
    };
    for (const Case &c : cases) {
        CharRepresentations representations;
        representations.SetDefaults(c.codePage);
        const char *key = c.key.empty() ? "\0" : c.key.data();
        const int length = c.key.empty() ? 1 : static_cast<int>(c.key.size());
        const CharRepresentation *found = representations.Find(length, key);
        if (c.text) {
            ASSERT_NE(found, nullptr) << c.codePage << " " << c.text;
            EXPECT_STREQ(found->text, c.text);
            EXPECT_EQ(found->appearance, appearanceBlob);
        } else {
            EXPECT_EQ(found, nullptr) << c.codePage;
        }
    }
}

TEST(CharRepresentations, SettingClearingAndLimits) {
    CharRepresentations representations;
    representations.SetDefaults(65001);
    const std::size_t defaults = representations.Count();
    representations.SetAppearance(1, "\x01", appearancePlain);
    representations.SetColour(1, "\x01", {0xFF0000FFu});
    EXPECT_EQ(representations.Find(1, "\x01")->appearance, appearanceColour);
    representations.SetRepresentation(1, "\x01", 2, "S1");
    EXPECT_EQ(representations.Find(1, "\x01")->appearance, appearanceBlob);
    EXPECT_EQ(representations.Find(1, "\x01")->colour.value, 0u);
    representations.SetRepresentation(5, "abcde", 1, "x");   // key too long
    representations.SetRepresentation(1, "a", 8, "eightxx"); // text too long
    EXPECT_EQ(representations.Find(1, "a"), nullptr);
    representations.SetRepresentation(2, "\r\n", 4, "CRLF");
    EXPECT_TRUE(representations.HasCrLf());
    representations.ClearRepresentation(2, "\r\n");
    EXPECT_FALSE(representations.HasCrLf());
    representations.SetRepresentation(1, "q", 1, "Q");
    representations.ClearRepresentation(1, "q");
    EXPECT_FALSE(representations.MayStartWith('q'));
    representations.SetDefaults(65001);
    EXPECT_EQ(representations.Count(), defaults);
}

std::string Segments(TestViewModel &model, const LaidOutLine &layout, int start, int end, double xStart = 0) {
    SegmentSplitter splitter(layout, start, end, 0, xStart, splitLayout, model, nullptr, end);
    std::string out;
    for (LineSegment s = splitter.Next(); s.length > 0; s = splitter.Next())
        out += "[" + std::to_string(s.start) + "+" + std::to_string(s.length) +
               (s.representation ? std::string(" ") + s.representation->text : "") + "]";
    return out;
}

std::shared_ptr<LaidOutLine> CopyLine(TextDocument &document, const std::string &styles = {}) {
    const int length = static_cast<int>(document.Length());
    auto layout = std::make_shared<LaidOutLine>(0, length);
    document.Storage().CopyText(layout->text + 0, 0, length);
    for (int i = 0; i < length; i++)
        layout->styles[i] = i < static_cast<int>(styles.size()) ? static_cast<unsigned char>(styles[i]) : 0;
    layout->length = layout->visibleLength = length;
    for (int i = 0; i <= length; i++)
        layout->positions[i] = 8.0 * i;
    return layout;
}

TEST(SegmentSplitter, SegmentsByStyleAndRepresentation) {
    struct Case {
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"ab\tcd", "[0+2][2+1 HT][3+2]"},
        {"ab\x80", "[0+2][2+1 x80]"},
        {"\xE4\xB8\x80z", "[0+4]"},
    };
    for (const Case &c : cases) {
        auto document = Testing::DocumentOf(c.text);
        TestViewModel model(*document);
        auto layout = CopyLine(*document);
        EXPECT_EQ(Segments(model, *layout, 0, layout->length), c.expected) << c.text;
    }
    auto document = Testing::DocumentOf("abcdefgh\r\n");
    TestViewModel model(*document);
    model.representations.SetRepresentation(2, "\r\n", 4, "CRLF");
    auto layout = CopyLine(*document, std::string("\1\1\1\2\2\2\2\2\0\0", 10));
    EXPECT_EQ(Segments(model, *layout, 0, 10), "[0+3][3+5][8+2 CRLF]");
    // Starting inside a style run starts at the run's beginning.
    EXPECT_EQ(Segments(model, *layout, 0, 8, 44), "[3+5]");
}

TEST(SegmentSplitter, LongRunsCutIntoPieces) {
    for (const auto &[length, pieces] : {std::pair{4095, 1}, std::pair{4096, 4}, std::pair{10000, 10}}) {
        auto document = Testing::DocumentOf(std::string(static_cast<std::size_t>(length), 'a'));
        TestViewModel model(*document);
        auto layout = CopyLine(*document);
        SegmentSplitter splitter(*layout, 0, length, 0, 0, splitLayout, model, nullptr, length);
        int count = 0, sum = 0;
        for (LineSegment s = splitter.Next(); s.length > 0; s = splitter.Next()) {
            EXPECT_LE(s.length, length == 4095 ? 4095 : 1024);
            count++;
            sum += s.length;
        }
        EXPECT_EQ(count, pieces) << length;
        EXPECT_EQ(sum, length);
    }
}

TEST(SegmentSplitter, BreaksAtEverySelectionEdge) {
    auto document = Testing::DocumentOf("abcdefghijklmnopqrstuvwxyz");
    TestViewModel model(*document);
    auto layout = CopyLine(*document);
    const auto segments = [&] {
        SegmentSplitter splitter(*layout, 0, 26, 0, 0, splitSelection, model, nullptr, 26);
        std::string out;
        for (LineSegment s = splitter.Next(); s.length > 0; s = splitter.Next())
            out += "[" + std::to_string(s.start) + "+" + std::to_string(s.length) + "]";
        return out;
    };
    // Two selections: a few breaks. Then seven, given out of order and one
    // repeated: more breaks than a splitter keeps in place.
    model.selections = {{{3, 0}, {1, 0}}, {{9, 0}, {6, 0}}};
    EXPECT_EQ(segments(), "[0+1][1+2][3+3][6+3][9+17]");
    model.selections.clear();
    for (const auto &[anchor, caret] : {std::pair{20, 22}, std::pair{1, 2}, std::pair{4, 5}, std::pair{7, 8},
                                        std::pair{10, 11}, std::pair{13, 14}, std::pair{16, 17}, std::pair{4, 5}})
        model.selections.push_back({{caret, 0}, {anchor, 0}});
    EXPECT_EQ(segments(), "[0+1][1+1][2+2][4+1][5+2][7+1][8+2][10+1][11+2][13+1][14+2][16+1][17+3][20+2][22+4]");
}

TEST(WidthCache, CachesShortTextsAndRoundsSizes) {
    ViewSettings settings;
    RecordingSurface surface(false);
    settings.Refresh(surface, 8);
    TextStyle proportional = settings.styles[0];
    proportional.monospaceAscii = false;
    WidthCache cache;
    std::vector<double> positions(64);
    cache.MeasureWidths(surface, proportional, 7, std::string(56, 'x'), positions.data());
    cache.MeasureWidths(surface, proportional, 7, std::string(57, 'x'), positions.data());
    EXPECT_TRUE(cache.Holds(7, std::string(56, 'x')));
    EXPECT_FALSE(cache.Holds(7, std::string(57, 'x')));
    EXPECT_EQ(positions[56], 57 * 8.0);
    // A fixed-pitch ASCII font needs no surface at all, even right after clearing.
    cache.Clear();
    TextStyle fixed = proportional;
    fixed.monospaceAscii = true;
    fixed.averageCharWidth = 8.0;
    cache.MeasureWidths(surface, fixed, 3, "abc", positions.data());
    EXPECT_EQ(std::vector<double>(positions.begin(), positions.begin() + 3), (std::vector<double>{8, 16, 24}));
    EXPECT_FALSE(cache.Holds(3, "abc"));
    for (const auto &[asked, size] : {std::pair{1000, 1024}, std::pair{1, 1}, std::pair{1024, 1024}, std::pair{0, 1}}) {
        cache.SetSize(static_cast<std::size_t>(asked));
        EXPECT_EQ(cache.Size(), static_cast<std::size_t>(size));
    }
}

TEST(WidthCache, ClockWrapsAfter65535Stores) {
    ViewSettings settings;
    RecordingSurface surface(false);
    settings.Refresh(surface, 8);
    TextStyle style = settings.styles[0];
    style.monospaceAscii = false;
    WidthCache cache;
    double positions[8];
    for (int i = 0; i < 65534; i++)
        cache.MeasureWidths(surface, style, 0, std::to_string(i), positions);
    EXPECT_EQ(cache.Clock(), 65535u);
    cache.MeasureWidths(surface, style, 0, "last", positions);
    EXPECT_EQ(cache.Clock(), 2u);
}

TEST(LayoutCache, SlotsByLevel) {
    LayoutCache cache;
    cache.SetCachingLevel(cachePage);
    const SharedLayout near = cache.Retrieve(5, 100, 10, 0, 30, 1000, 0);
    EXPECT_EQ(cache.SlotCount(), 129u);
    EXPECT_EQ(cache.Slot(6), near);
    const SharedLayout far = cache.Retrieve(200, 100, 10, 0, 30, 1000, 0);
    EXPECT_EQ(cache.Slot(73), far);
    // More characters than the cached layout holds: a new, larger one.
    const SharedLayout bigger = cache.Retrieve(5, 100, 100, 0, 30, 1000, 0);
    EXPECT_NE(bigger, near);
    EXPECT_GE(bigger->Capacity(), 100);
    // A new style clock asks for text and styles to be compared again.
    bigger->validity = validityLines;
    cache.Retrieve(6, 100, 10, 1, 30, 1000, 0);
    EXPECT_EQ(bigger->validity, validityCheckTextAndStyles);
    // The same level again keeps the layouts.
    cache.SetCachingLevel(cachePage);
    EXPECT_EQ(cache.Slot(6), bigger);

    LayoutCache small;
    small.SetCachingLevel(cacheNone);
    const SharedLayout caret = small.Retrieve(7, 7, 10, 0, 30, 1000, 0);
    const SharedLayout other = small.Retrieve(3, 7, 10, 0, 30, 1000, 0);
    EXPECT_EQ(small.SlotCount(), 2u);
    EXPECT_EQ(small.Retrieve(7, 7, 10, 0, 30, 1000, 0), caret);
    EXPECT_EQ(small.Retrieve(3, 7, 10, 0, 30, 1000, 0), other);

    // A layout nobody else holds serves the slot's new line in place, invalid until laid out again.
    LaidOutLine *const held = small.Slot(1).get();
    held->validity = validityLines;
    small.Retrieve(5, 7, 10, 0, 30, 1000, 0); // slot 1 still shared with `other`: a new object
    EXPECT_NE(small.Slot(1).get(), held);
    LaidOutLine *const alone = small.Slot(1).get();
    alone->validity = validityLines;
    small.Retrieve(9, 7, 10, 0, 30, 1000, 0);
    EXPECT_EQ(small.Slot(1).get(), alone);
    EXPECT_EQ(alone->line, 9);
    EXPECT_EQ(alone->validity, validityInvalid);

    // A page cache with no line on screen has one slot and still answers.
    LayoutCache empty;
    empty.SetCachingLevel(cachePage);
    EXPECT_EQ(empty.Retrieve(40, 0, 10, 0, 0, 1000, 0)->line, 40);
    EXPECT_EQ(empty.SlotCount(), 1u);

    const LayoutCacheQuery query{.caretLine = 50, .topLine = 0, .linesOnScreen = 30, .cachingLevel = cachePage};
    EXPECT_TRUE(query.KeepsLine(29));
    EXPECT_TRUE(query.KeepsLine(79));
    EXPECT_FALSE(query.KeepsLine(80));
}

TEST(LayoutCache, KeepsPaintedRowsAtTheLowLevels) {
    LayoutCache cache;
    cache.SetCachingLevel(cacheCaret);
    // Retrieve(line, caret line, characters, style clock, lines on screen, document lines, top line)
    const SharedLayout first = cache.Retrieve(3, 0, 10, 0, 4, 100, 0);
    cache.KeepPainted(0, first);
    const SharedLayout second = cache.Retrieve(4, 0, 10, 0, 4, 100, 0);
    cache.KeepPainted(1, second);
    // Slot 1 now holds line 4, yet line 3 comes back as the painted layout, for the caret line too.
    EXPECT_EQ(cache.Retrieve(3, 0, 10, 0, 4, 100, 0), first);
    EXPECT_EQ(cache.Retrieve(4, 4, 10, 0, 4, 100, 0), second);
    // A painted layout too small for the line now is not taken.
    EXPECT_NE(cache.Retrieve(3, 0, 200, 0, 4, 100, 0), first);
    // Invalidation and a new style clock reach the painted layouts.
    first->validity = validityLines;
    second->validity = validityLines;
    cache.Invalidate(validityPositions);
    EXPECT_EQ(first->validity, validityPositions);
    cache.Retrieve(50, 0, 10, 1, 4, 100, 0);
    EXPECT_EQ(second->validity, validityCheckTextAndStyles);
    // A window of one row keeps one painted row; releasing keeps none.
    cache.Retrieve(50, 0, 10, 1, 1, 100, 0);
    EXPECT_EQ(cache.PaintedCount(), 1u);
    cache.ReleaseAll();
    EXPECT_EQ(cache.PaintedCount(), 0u);
    // The page level keeps the screen in its own slots.
    LayoutCache page;
    page.SetCachingLevel(cachePage);
    page.KeepPainted(0, first);
    EXPECT_EQ(page.PaintedCount(), 0u);
}

// Lines inserted or removed: the kept layouts follow their lines, each once
// though a slot and a painted row share it, to be checked against the text.
TEST(LayoutCache, KeptLayoutsFollowInsertedAndRemovedLines) {
    LayoutCache cache;
    cache.SetCachingLevel(cacheCaret);
    // Retrieve(line, caret line, characters, style clock, lines on screen, document lines, top line)
    SharedLayout rows[4];
    for (int row = 0; row < 4; row++) {
        rows[row] = cache.Retrieve(10 + row, 10, 10, 0, 4, 100, 10);
        rows[row]->validity = validityLines;
        cache.KeepPainted(static_cast<std::size_t>(row), rows[row]);
    }
    cache.LinesInsertedOrRemoved(12, 2); // lines 10 and 11 stay, 12 and 13 become 14 and 15
    EXPECT_EQ(rows[0]->line, 10);
    EXPECT_EQ(rows[0]->validity, validityLines);
    EXPECT_EQ(rows[2]->line, 14);
    EXPECT_EQ(rows[3]->line, 15);
    EXPECT_EQ(rows[3]->validity, validityCheckTextAndStyles);
    EXPECT_EQ(cache.Retrieve(15, 10, 10, 0, 4, 100, 10), rows[3]);
    cache.LinesInsertedOrRemoved(11, -4); // lines 11 to 14 go, 15 becomes 11
    EXPECT_EQ(rows[1]->validity, validityInvalid);
    EXPECT_EQ(rows[2]->validity, validityInvalid);
    EXPECT_EQ(cache.Retrieve(11, 10, 10, 0, 4, 100, 10), rows[3]);
    EXPECT_NE(cache.Retrieve(14, 10, 10, 0, 4, 100, 10), rows[2]);
    // The page level keeps its layouts in slots by line: they stay where they are.
    LayoutCache page;
    page.SetCachingLevel(cachePage);
    const SharedLayout near = page.Retrieve(5, 100, 10, 0, 30, 1000, 0);
    page.LinesInsertedOrRemoved(0, 3);
    EXPECT_EQ(near->line, 5);
}

TEST(ScreenLineText, NextTabAndWholeLine) {
    auto document = Testing::DocumentOf("abc");
    auto layout = CopyLine(*document);
    ViewSettings settings;
    settings.tabWidth = 64;
    const ScreenLineText text(*layout, 0, settings, 500, 2);
    EXPECT_EQ(text.NextTabPosition(0), 64);
    EXPECT_EQ(text.NextTabPosition(62), 128);
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_EQ(text.GetText(), "abc");
}

} // namespace
} // namespace Tessera::Internal
