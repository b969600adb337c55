/*
 * Checks a set of value layers over one text, one layer for each indicator number in use. Painting
 * goes to the indicator selected last, and its layer comes into being with the first fill that
 * changes something and disappears once it is blank. Inserting and deleting text must keep every
 * layer as long as the text and move its runs along. The helpers prepare a text length and paint,
 * and the tests then read the layers back through the draw list and by position.
 */
#include "document/storage/DecorationSet.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tessera::Internal;

namespace {

std::unique_ptr<DecorationSet> SetWithText(Position length) {
    std::unique_ptr<DecorationSet> set = CreateDecorationSet(false);
    // A new set covers no text and a fill reaching past the text is refused, so the space has to
    // be opened before painting.
    set->OpenSpace(0, length);
    return set;
}

// Keeps the order of the draw list, so comparing the result checks the sorting as well as the
// members.
std::vector<int> DrawnIndicators(const DecorationSet &set) {
    std::vector<int> out;
    for (const Decoration *decoration : set.DrawList())
        out.push_back(decoration->IndicatorNumber());
    return out;
}

// Leaves the indicator selected afterwards. PaintRange takes the value before the length.
void Fill(DecorationSet &set, int indicator, Position position, int value, Position length) {
    set.SelectIndicator(indicator);
    set.PaintRange(position, value, length);
}

} // namespace

TEST(DecorationSetTest, InitialState) {
    std::unique_ptr<DecorationSet> set = CreateDecorationSet(true);
    EXPECT_EQ(set->SelectedIndicator(), 0);
    EXPECT_EQ(set->FillValue(), 1);
    EXPECT_TRUE(set->DrawList().empty());
    EXPECT_FALSE(set->ClickWasNotified());
    set->SetClickWasNotified(true);
    EXPECT_TRUE(set->ClickWasNotified());
    // Zero is the value that clears, so as a fill value it turns into 1; negative values are kept.
    set->SetFillValue(0);
    EXPECT_EQ(set->FillValue(), 1);
    set->SetFillValue(-4);
    EXPECT_EQ(set->FillValue(), -4);
    set->SelectIndicator(3); // resets the fill value, creates nothing
    EXPECT_EQ(set->FillValue(), 1);
    EXPECT_TRUE(set->DrawList().empty());
}

TEST(DecorationSetTest, FillCreatesAndClearingDeletes) {
    std::unique_ptr<DecorationSet> set = SetWithText(100);
    set->SelectIndicator(9);
    PaintResult result = set->PaintRange(10, 5, 10);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(result.position, 10);
    EXPECT_EQ(result.length, 10);
    ASSERT_EQ(set->DrawList().size(), 1u);
    const Decoration &decoration = *set->DrawList()[0];
    // The runs are 0 to 10 blank, 10 to 20 with value 5, and 20 to 100 blank; run ends are
    // exclusive.
    EXPECT_EQ(decoration.RunCount(), 3);
    EXPECT_EQ(decoration.CoveredLength(), 100);
    EXPECT_EQ(set->ValueOfIndicatorAt(9, 15), 5);
    EXPECT_EQ(set->IndicatorRunStart(9, 15), 10);
    EXPECT_EQ(set->IndicatorRunEnd(9, 15), 20);
    EXPECT_EQ(set->IndicatorRunEnd(9, 50), 100);
    EXPECT_FALSE(set->PaintRange(10, 5, 10).changed);

    result = set->PaintRange(10, 0, 10);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(set->ValueOfIndicatorAt(9, 15), 0);
    EXPECT_EQ(set->IndicatorRunStart(9, 15), 0);
    EXPECT_TRUE(set->DrawList().empty());
    // A fill that changes nothing leaves no blank decoration behind.
    EXPECT_FALSE(set->PaintRange(90, 4, 20).changed);
    // Positions 90 to 110 pass the end at 100, and the fill was refused whole, not cut to fit.
    EXPECT_TRUE(set->DrawList().empty());
}

TEST(DecorationSetTest, DecorationsStaySortedByIndicator) {
    std::unique_ptr<DecorationSet> set = SetWithText(50);
    for (int indicator : {20, 2, 8, 7, 35})
        Fill(*set, indicator, indicator, 1, 3);
    EXPECT_EQ(DrawnIndicators(*set), (std::vector<int>{2, 7, 8, 20, 35}));
    // Each indicator covers three bytes from its own number on, so 21 lies only in 20 to 23, while
    // 8 lies in both 7 to 10 and 8 to 11.
    EXPECT_EQ(set->IndicatorsSetAt(21), 1u << 20);
    EXPECT_EQ(set->IndicatorsSetAt(36), 0u); // indicator 35 is not reported
    EXPECT_EQ(set->IndicatorsSetAt(8), (1u << 7) | (1u << 8));
    set->DropLexerIndicators();
    // Numbers below 8 belong to the lexer: 2 and 7 go, 8 stays.
    EXPECT_EQ(DrawnIndicators(*set), (std::vector<int>{8, 20, 35}));
    EXPECT_EQ(set->ValueOfIndicatorAt(2, 3), 0);
}

TEST(DecorationSetTest, InsertionsExtendRunsExceptAtTheEnd) {
    struct Case {
        const char *name;
        Position insertAt;
        Position valueCheckedAt;
        int expected;
    };
    // Indicator 3 covers the last 10 bytes of a 100-byte text.
    const Case cases[] = {
        {"append after a run reaching the end", 100, 102, 0},
        {"inside the run", 95, 97, 1},
        {"before the run", 10, 94, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DecorationSet> set = SetWithText(100);
        Fill(*set, 3, 90, 1, 10);
        // Inserting at 95 stretches the run to 90 to 105; inserting at 10 shifts it to 95 to 105,
        // so 94 stays blank.
        set->OpenSpace(c.insertAt, 5);
        EXPECT_EQ(set->TextLength(), 105);
        EXPECT_EQ(set->DrawList()[0]->CoveredLength(), 105);
        EXPECT_EQ(set->ValueOfIndicatorAt(3, c.valueCheckedAt), c.expected);
    }
}

TEST(DecorationSetTest, DeletionsRemoveBlankDecorations) {
    std::unique_ptr<DecorationSet> set = SetWithText(100);
    Fill(*set, 1, 10, 1, 5);
    Fill(*set, 4, 50, 1, 5);
    set->CloseRange(5, 20); // removes all of indicator 1
    EXPECT_EQ(DrawnIndicators(*set), (std::vector<int>{4}));
    // Deleting 5 to 25 moved this run from 50 to 30.
    EXPECT_EQ(set->ValueOfIndicatorAt(4, 30), 1);
    EXPECT_EQ(set->DrawList()[0]->CoveredLength(), 80);
    // The current decoration was cleared: a new fill still works.
    set->SelectIndicator(4);
    set->CloseRange(0, 200); // outside the text: ignored
    EXPECT_EQ(set->TextLength(), 80);
    EXPECT_TRUE(set->PaintRange(0, 2, 1).changed);
    set->CloseRange(0, 80);
    EXPECT_TRUE(set->DrawList().empty());
    EXPECT_EQ(set->TextLength(), 0);
}
