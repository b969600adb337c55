// The selection model: its two serialised forms, moving with insertions and
// deletions, trimming, dropping and removing duplicates.
#include <gtest/gtest.h>

#include <string>

#include "editor/selection/SelectionSet.h"

namespace Tessera::Internal {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

TEST(CompactFormTest, NumbersInSevenBitGroups) {
    struct Case {
        Position value;
        std::string bytes;
    };
    const Case cases[] = {
        {0, Bytes({0x80})},
        {5, Bytes({0x85})},
        {200, Bytes({0xC8, 0x81})},
        {-1, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x8F})},
    };
    for (const Case &c : cases) {
        std::string written;
        WriteSevenBitNumber(written, c.value);
        EXPECT_EQ(written, c.bytes) << c.value;
        const char *cursor = written.data();
        EXPECT_EQ(ReadSevenBitNumber(cursor, written.data() + written.size()), c.value);
        EXPECT_EQ(cursor, written.data() + written.size());
    }
}

TEST(SelectionTextTest, ExamplesOfTheTextForm) {
    SelectionSet caretAt5;
    caretAt5.SetSingleRange(CaretRange(5, 5));
    EXPECT_EQ(caretAt5.ToText(), Bytes({0x85}));

    SelectionSet two;
    two.SetSingleRange(CaretRange(10, 3));
    two.AppendRange(CaretRange(VirtualPosition(20, 2), VirtualPosition(20, 2)));
    two.SetMainIndex(1);
    EXPECT_EQ(two.ToText(), Bytes({0x23, 0x81, 0x2C, 0x83, 0x2D, 0x8A, 0x2C, 0x94, 0x76, 0x82}));

    SelectionSet rectangle;
    rectangle.SetMode(SelectionMode::rectangle);
    rectangle.RectangularRange() = CaretRange(VirtualPosition(30, 4), VirtualPosition(7));
    EXPECT_EQ(rectangle.ToText(), Bytes({0x52, 0x87, 0x2D, 0x9E, 0x76, 0x84}));

    EXPECT_EQ(SelectionSet().ToText(), Bytes({0x80}));
}

TEST(SelectionTextTest, ReadingBackGivesTheSameSelection) {
    SelectionSet streams;
    streams.SetSingleRange(CaretRange(10, 3));
    streams.AppendRange(CaretRange(VirtualPosition(20, 2), VirtualPosition(20, 2)));
    streams.AppendRange(CaretRange(40, 50));
    streams.SetMainIndex(1);
    for (const SelectionMode mode : {SelectionMode::stream, SelectionMode::lines}) {
        streams.SetMode(mode);
        const std::string text = streams.ToText();
        SelectionSet read;
        read.FromText(text.size(), text.data());
        EXPECT_EQ(read.Mode(), mode);
        EXPECT_EQ(read.MainIndex(), 1u);
        ASSERT_EQ(read.RangeCount(), 3u);
        for (std::size_t i = 0; i < 3; i++)
            EXPECT_EQ(read.RangeByIndexConst(i), streams.RangeByIndexConst(i)) << i;
    }
    for (const SelectionMode mode : {SelectionMode::rectangle, SelectionMode::thin}) {
        SelectionSet rectangle;
        rectangle.SetMode(mode);
        rectangle.RectangularRange() = CaretRange(VirtualPosition(30, 4), VirtualPosition(7));
        rectangle.AppendRange(CaretRange(8, 8));
        rectangle.AppendRange(CaretRange(9, 9));
        rectangle.SetMainIndex(2);
        const std::string text = rectangle.ToText();
        SelectionSet read;
        read.FromText(text.size(), text.data());
        EXPECT_EQ(read.Mode(), mode);
        EXPECT_EQ(read.RectangularRangeConst(), rectangle.RectangularRangeConst());
        EXPECT_EQ(read.MainIndex(), 2u);
        EXPECT_EQ(read.RangeCount(), 3u) << "placeholders up to the main index";
    }
}

TEST(SelectionTextTest, DamagedTextsGiveAValidSelection) {
    // "#" names range 5 but only two ranges follow.
    const std::string mainTooHigh = Bytes({0x23, 0x85, 0x2C, 0x81, 0x2C, 0x82});
    SelectionSet read;
    read.FromText(mainTooHigh.size(), mainTooHigh.data());
    EXPECT_EQ(read.RangeCount(), 2u);
    EXPECT_EQ(read.MainIndex(), 1u);

    // No range at all, and a rectangle whose main index is huge.
    const std::string noRanges = "#";
    read.FromText(noRanges.size(), noRanges.data());
    EXPECT_EQ(read.RangeCount(), 1u);
    EXPECT_EQ(read.MainIndex(), 0u);
    const std::string hugeIndex = Bytes({0x52, 0x23, 0xFF, 0xFF, 0xFF, 0xFF, 0x87, 0x2C, 0x80});
    read.FromText(hugeIndex.size(), hugeIndex.data());
    EXPECT_LE(read.RangeCount(), 65536u);
    EXPECT_LT(read.MainIndex(), read.RangeCount());
}

TEST(CaretRangeTest, MovesWithInsertionsAndDeletions) {
    struct Case {
        const char *what;
        CaretRange before;
        bool insertion;
        Position start;
        Position length;
        CaretRange after;
    };
    const Case cases[] = {
        {"insert at a caret with virtual space", CaretRange(VirtualPosition(10, 2), VirtualPosition(10, 2)), true, 10,
         3, CaretRange(VirtualPosition(12, 0), VirtualPosition(12, 0))},
        {"insert at a plain caret", CaretRange(10, 10), true, 10, 3, CaretRange(10, 10)},
        {"insert at the start of a range", CaretRange(5, 9), true, 5, 3, CaretRange(8, 12)},
        {"insert at the end of a range", CaretRange(5, 9), true, 9, 3, CaretRange(5, 9)},
        {"insert before", CaretRange(5, 9), true, 1, 2, CaretRange(7, 11)},
        {"delete across the caret", CaretRange(6, 20), false, 4, 4, CaretRange(4, 16)},
        {"delete at a caret with virtual space", CaretRange(VirtualPosition(4, 3), VirtualPosition(4, 3)), false, 4, 4,
         CaretRange(4, 4)},
        {"delete after", CaretRange(5, 9), false, 20, 4, CaretRange(5, 9)},
    };
    for (const Case &c : cases) {
        CaretRange range = c.before;
        range.MoveForInsertDelete(c.insertion, c.start, c.length);
        EXPECT_EQ(range, c.after) << c.what;
    }
}

TEST(CaretRangeTest, ClipAndTrim) {
    const CaretRange range(10, 20);
    EXPECT_EQ(range.ClipTo(15, 30), (SelectionSegment{15, 20}));
    EXPECT_EQ(range.ClipTo(25, 30), SelectionSegment{});
    EXPECT_TRUE(range.ClipTo(20, 30).Empty());

    CaretRange inside(12, 14);
    EXPECT_TRUE(inside.TrimAgainst(range));
    CaretRange overlapsEnd(25, 15);
    EXPECT_FALSE(overlapsEnd.TrimAgainst(range));
    EXPECT_EQ(overlapsEnd, CaretRange(25, 20)) << "direction kept";
    CaretRange apart(30, 40);
    EXPECT_FALSE(apart.TrimAgainst(range));
    EXPECT_EQ(apart, CaretRange(30, 40));
}

TEST(SelectionSetTest, AddDropRotateAndDuplicates) {
    SelectionSet selection;
    selection.SetSingleRange(CaretRange(20, 10));
    selection.AppendRange(CaretRange(40, 30));
    selection.AppendRange(CaretRange(60, 50));
    selection.SetMainIndex(0);
    selection.DropRange(0);
    EXPECT_EQ(selection.RangeCount(), 2u);
    EXPECT_EQ(selection.MainIndex(), 1u);
    selection.DropRange(7);
    EXPECT_EQ(selection.RangeCount(), 2u);

    // A range strictly inside a non-main range removes it; one that only
    // overlaps another's end trims it.
    SelectionSet adding;
    adding.SetSingleRange(CaretRange(12, 14));
    adding.AppendRange(CaretRange(100, 100));
    adding.AddRange(CaretRange(10, 20));
    EXPECT_EQ(adding.RangeCount(), 2u);
    adding.SetSingleRange(CaretRange(5, 15));
    adding.AppendRange(CaretRange(100, 100));
    adding.AddRange(CaretRange(10, 20));
    ASSERT_EQ(adding.RangeCount(), 3u);
    EXPECT_EQ(adding.RangeByIndexConst(0), CaretRange(5, 10));

    SelectionSet duplicates;
    duplicates.SetMode(SelectionMode::lines);
    duplicates.SetExtendOnMove(true);
    duplicates.SetSingleRange(CaretRange(3, 3));
    duplicates.AppendRange(CaretRange(3, 3));
    duplicates.AppendRange(CaretRange(8, 8));
    duplicates.DropDuplicateRanges();
    EXPECT_EQ(duplicates.RangeCount(), 2u);
    EXPECT_EQ(duplicates.MainIndex(), 1u);
    EXPECT_EQ(duplicates.Mode(), SelectionMode::stream);
    EXPECT_FALSE(duplicates.ExtendOnMove());

    duplicates.RotateMain();
    EXPECT_EQ(duplicates.MainIndex(), 0u);
}

TEST(SelectionSetTest, RectangleMovesOnlyInRectangleMode) {
    for (const SelectionMode mode : {SelectionMode::rectangle, SelectionMode::thin}) {
        SelectionSet selection;
        selection.SetMode(mode);
        selection.RectangularRange() = CaretRange(10, 20);
        selection.MovePositions(true, 0, 5);
        EXPECT_EQ(selection.RectangularRangeConst(),
                  mode == SelectionMode::rectangle ? CaretRange(15, 25) : CaretRange(10, 20));
    }
}

TEST(SelectionSetTest, KindsAndLimits) {
    SelectionSet selection;
    selection.SetSingleRange(CaretRange(5, 10));
    selection.AppendRange(CaretRange(VirtualPosition(20, 3), VirtualPosition(15)));
    EXPECT_EQ(selection.CharacterSelectionKind(5), 2);
    EXPECT_EQ(selection.CharacterSelectionKind(10), 0);
    EXPECT_EQ(selection.CharacterSelectionKind(15), 1);
    EXPECT_EQ(selection.SelectionKindBefore(10), 2);
    EXPECT_EQ(selection.SelectionKindBefore(5), 0);
    EXPECT_EQ(selection.VirtualSpaceAt(20), 3);
    EXPECT_EQ(selection.Limits(), (SelectionSegment{VirtualPosition(5), VirtualPosition(20, 3)}));
    EXPECT_EQ(selection.LastPosition(), VirtualPosition(20, 3));
    const auto ordered = selection.RangesInOrder();
    EXPECT_EQ(*ordered[0], CaretRange(5, 10));
}

} // namespace
} // namespace Tessera::Internal
