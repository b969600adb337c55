// The selection model: its two serialised forms, moving with insertions and
// deletions, trimming, dropping and removing duplicates; adding and looking
// up ranges that follow one another without visiting them all, with the
// results of visiting them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "editor/selection/SelectionSet.h"

namespace Tessera::Internal {
namespace {

// Runs selections through the set's public calls and compares the results first with values worked
// out by hand, then with a model. PlainSelection copies a set's ranges and main index and answers
// each question by a linear scan; ExpectSameAsPlain puts the same questions to both and compares
// the answers. The table-driven and random tests make a change and then call that comparison, so a
// shortcut in the set that relies on a stale order shows up as a differing answer. The last test
// reads the set's visit counter instead, which makes its limits independent of machine speed.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

// Low groups come first and each byte has its top bit set: 200 is 1 * 128 + 72, so it becomes 0x80
// + 72 = 0xC8, then 0x81. A negative value goes through as 32 unsigned bits, so -1 takes four full
// groups and a last one holding the remaining 4 bits, 0x8F. The marks of the text form (#, comma,
// -, v, R) are below 0x80 and so cannot be mistaken for part of a number.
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
        // The reader advances the cursor it is given; stopping exactly at the end shows that it
        // took every byte of the number and would leave a following mark for its caller.
        EXPECT_EQ(cursor, written.data() + written.size());
    }
}

// In the text form the anchor comes before the caret, the reverse of the constructor's order. An
// empty range is written as one position, and "v" introduces virtual space where there is some.
TEST(SelectionTextTest, ExamplesOfTheTextForm) {
    SelectionSet caretAt5;
    caretAt5.SetSingleRange(CaretRange(5, 5));
    EXPECT_EQ(caretAt5.ToText(), Bytes({0x85}));

    SelectionSet two;
    two.SetSingleRange(CaretRange(10, 3));
    two.AppendRange(CaretRange(VirtualPosition(20, 2), VirtualPosition(20, 2)));
    two.SetMainIndex(1);
    // Reads as "#1,3-10,20v2": main index 1, then anchor 3 to caret 10, then an empty range at
    // position 20 with 2 columns of virtual space. The single caret above has main index 0 and
    // gets no "#" part.
    EXPECT_EQ(two.ToText(), Bytes({0x23, 0x81, 0x2C, 0x83, 0x2D, 0x8A, 0x2C, 0x94, 0x76, 0x82}));

    SelectionSet rectangle;
    rectangle.SetMode(SelectionMode::rectangle);
    rectangle.RectangularRange() = CaretRange(VirtualPosition(30, 4), VirtualPosition(7));
    // Reads as "R7-30v4": the R marks a rectangle and the one range after it is the rectangle's
    // own, anchor 7 to caret 30 with 4 columns of virtual space.
    EXPECT_EQ(rectangle.ToText(), Bytes({0x52, 0x87, 0x2D, 0x9E, 0x76, 0x84}));

    EXPECT_EQ(SelectionSet().ToText(), Bytes({0x80}));
}

// Stream and line selections must come back range by range. For the rectangular modes only the
// rectangle, the mode and the main index are compared, as the ranges of the single lines are not
// restored from the text.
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
        // These two join the range a new set starts with, so there are three and index 2 is a
        // valid main index. Reading back has to supply that many ranges again, or the main index
        // would point past the end.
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

// Whatever the text holds, the set must end up with at least one range and a main index below the
// range count, since other calls index by it. One set is reused for all the texts, so each reading
// must also replace what the one before left.
TEST(SelectionTextTest, DamagedTextsGiveAValidSelection) {
    // "#" names range 5 but only two ranges follow.
    const std::string mainTooHigh = Bytes({0x23, 0x85, 0x2C, 0x81, 0x2C, 0x82});
    SelectionSet read;
    read.FromText(mainTooHigh.size(), mainTooHigh.data());
    // The ranges at 1 and 2 are kept and main index 5 is lowered to the last of them, 1.
    EXPECT_EQ(read.RangeCount(), 2u);
    EXPECT_EQ(read.MainIndex(), 1u);

    // No range at all, and a rectangle whose main index is huge.
    const std::string noRanges = "#";
    read.FromText(noRanges.size(), noRanges.data());
    EXPECT_EQ(read.RangeCount(), 1u);
    EXPECT_EQ(read.MainIndex(), 0u);
    // The five number bytes give 28 one-bits plus 7 shifted left by 28, which is 2147483647. A
    // rectangle is filled with placeholders up to its main index, so without a ceiling this short
    // text would ask for over two thousand million ranges.
    const std::string hugeIndex = Bytes({0x52, 0x23, 0xFF, 0xFF, 0xFF, 0xFF, 0x87, 0x2C, 0x80});
    read.FromText(hugeIndex.size(), hugeIndex.data());
    EXPECT_LE(read.RangeCount(), 65536u);
    EXPECT_LT(read.MainIndex(), read.RangeCount());
}

// Text inserted exactly at either edge of a range stays outside it: at the start both ends move,
// at the end neither does. A plain empty caret stays in front of text inserted at its position.
TEST(CaretRangeTest, MovesWithInsertionsAndDeletions) {
    struct Case {
        const char *what;
        CaretRange before;
        bool insertion;
        Position start;
        Position length;
        CaretRange after;
    };
    // In the first row the 3 inserted characters fill the 2 virtual columns, so the caret moves by
    // 2 and not 3: 10 with 2 virtual columns becomes 12 with none. In the deletion over 4 to 8,
    // caret 6 lies inside and falls back to 4, while anchor 20 lies behind and moves by the whole
    // length to 16.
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

// Clipping distinguishes ranges that are apart, which give a default segment, from ranges that
// touch at 20, which give an empty one.
TEST(CaretRangeTest, ClipAndTrim) {
    const CaretRange range(10, 20);
    EXPECT_EQ(range.ClipTo(15, 30), (SelectionSegment{15, 20}));
    EXPECT_EQ(range.ClipTo(25, 30), SelectionSegment{});
    EXPECT_TRUE(range.ClipTo(20, 30).Empty());

    // A true result means that the range lies within the other and the caller should remove it;
    // false means it stays, perhaps shortened.
    CaretRange inside(12, 14);
    EXPECT_TRUE(inside.TrimAgainst(range));
    // Caret 25 lies outside 10 to 20 and is kept, while anchor 15 lies inside and is pushed out to
    // 20. The caret is still after the anchor.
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
    // AppendRange makes the range it adds the main one, so the main index has to be set back
    // before the first range can be dropped as main.
    selection.SetMainIndex(0);
    selection.DropRange(0);
    EXPECT_EQ(selection.RangeCount(), 2u);
    // Dropping the main range at index 0 hands the role to the last range left, here index 1.
    EXPECT_EQ(selection.MainIndex(), 1u);
    // An index past the end is ignored, so callers need not check it first.
    selection.DropRange(7);
    EXPECT_EQ(selection.RangeCount(), 2u);

    // A range strictly inside a non-main range removes it; one that only
    // overlaps another's end trims it.
    SelectionSet adding;
    adding.SetSingleRange(CaretRange(12, 14));
    // Makes 12 to 14 a non-main range. Without this it would be the main one, which AddRange
    // neither trims nor removes.
    adding.AppendRange(CaretRange(100, 100));
    adding.AddRange(CaretRange(10, 20));
    EXPECT_EQ(adding.RangeCount(), 2u);
    adding.SetSingleRange(CaretRange(5, 15));
    adding.AppendRange(CaretRange(100, 100));
    adding.AddRange(CaretRange(10, 20));
    ASSERT_EQ(adding.RangeCount(), 3u);
    // 5 to 15 loses the part from 10 on, which belongs to the range just added. With the caret at
    // 100 and the new range that leaves three.
    EXPECT_EQ(adding.RangeByIndexConst(0), CaretRange(5, 10));

    SelectionSet duplicates;
    duplicates.SetMode(SelectionMode::lines);
    duplicates.SetExtendOnMove(true);
    duplicates.SetSingleRange(CaretRange(3, 3));
    duplicates.AppendRange(CaretRange(3, 3));
    duplicates.AppendRange(CaretRange(8, 8));
    duplicates.DropDuplicateRanges();
    EXPECT_EQ(duplicates.RangeCount(), 2u);
    // The main range was at index 2; removing the second caret at 3 from in front of it shifts it
    // to 1, so it is still the caret at 8.
    EXPECT_EQ(duplicates.MainIndex(), 1u);
    EXPECT_EQ(duplicates.Mode(), SelectionMode::stream);
    EXPECT_FALSE(duplicates.ExtendOnMove());

    // From the last index the main role wraps round to the first.
    duplicates.RotateMain();
    EXPECT_EQ(duplicates.MainIndex(), 0u);
}

// In thin mode the stored rectangle keeps its positions when text is inserted before it; in
// rectangle mode both ends shift by the inserted length, 10 to 15 and 20 to 25.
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

// The kinds are 0 for not selected, 1 for the main range and 2 for another. A character belongs to
// a range from its start up to, but not including, its end, so 10 is outside 5 to 10. The look-up
// before a position asks about the character to its left, which turns the edges round: 10 is in
// and 5 is out.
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
    // Virtual space counts in the comparison of positions, so the upper limit keeps its 3 columns.
    EXPECT_EQ(selection.Limits(), (SelectionSegment{VirtualPosition(5), VirtualPosition(20, 3)}));
    EXPECT_EQ(selection.LastPosition(), VirtualPosition(20, 3));
    const auto ordered = selection.RangesInOrder();
    EXPECT_EQ(*ordered[0], CaretRange(5, 10));
}

// The selection as plain values, changed and looked up by visiting every
// range in index order: what the set gave before it knew the order of its
// ranges, and must still give.
struct PlainSelection {
    std::vector<CaretRange> ranges;
    std::size_t main = 0;

    explicit PlainSelection(const SelectionSet &selection) : main(selection.MainIndex()) {
        for (std::size_t i = 0; i < selection.RangeCount(); i++)
            ranges.push_back(selection.RangeByIndexConst(i));
    }
    // Expected result of adding a range: each range but the main one is trimmed against it or
    // removed, then the new one goes to the end and becomes main. With 4-6 and 20-22 (main) and
    // 0-10 added, 4-6 is removed, the main index drops from 1 to 0, and 0-10 follows as the new
    // main at index 1.
    void AddRange(const CaretRange &range) {
        std::size_t i = 0;
        while (i < ranges.size()) {
            if (i != main && ranges[i].TrimAgainst(range)) {
                ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(i));
                // A removal in front of the main range shifts it down by one. Without this the
                // loop would spare the wrong range from trimming.
                if (main > i)
                    main--;
                // The next range has slid into index i, so moving on would skip it.
                continue;
            }
            i++;
        }
        ranges.push_back(range);
        main = ranges.size() - 1;
    }
    int Kind(std::size_t i) const { return i == main ? 1 : 2; }
    // Where ranges overlap, the one with the lowest index decides. A faster look-up must give that
    // same answer, not just that of some range holding the position.
    int CharacterKind(Position position) const {
        for (std::size_t i = 0; i < ranges.size(); i++) {
            if (ranges[i].Start().position <= position && position < ranges[i].End().position)
                return Kind(i);
        }
        return 0;
    }
    // Empty ranges have no character before the position and are passed over. Without a match the
    // index is the range count, which no range has.
    std::pair<int, std::size_t> KindBefore(Position position) const {
        for (std::size_t i = 0; i < ranges.size(); i++) {
            const CaretRange &range = ranges[i];
            if (!range.Empty() && range.Start().position < position && position <= range.End().position)
                return {Kind(i), i};
        }
        return {0, ranges.size()};
    }
    Position VirtualSpaceAt(Position position) const {
        Position most = 0;
        for (const CaretRange &range : ranges) {
            for (const VirtualPosition &end : {range.caret, range.anchor})
                if (end.position == position)
                    most = std::max(most, end.virtualSpace);
        }
        return most;
    }
    // Needs at least one range, as the first one supplies the starting limits.
    SelectionSegment Limits() const {
        SelectionSegment limits{ranges[0].Start(), ranges[0].End()};
        for (const CaretRange &range : ranges) {
            limits.start = std::min(limits.start, range.Start());
            limits.end = std::max(limits.end, range.End());
        }
        return limits;
    }
    VirtualPosition LastPosition() const {
        VirtualPosition last(InvalidPosition, 0);
        for (const CaretRange &range : ranges)
            last = std::max({last, range.caret, range.anchor});
        return last;
    }
    // Orders by caret and then by anchor, not by where ranges start. Ranges equal in both are
    // identical values, so it does not matter that std::sort may swap them.
    std::vector<CaretRange> InOrder() const {
        std::vector<CaretRange> ordered = ranges;
        std::sort(ordered.begin(), ordered.end(), [](const CaretRange &a, const CaretRange &b) {
            return a.caret != b.caret ? a.caret < b.caret : a.anchor < b.anchor;
        });
        return ordered;
    }
};

// Every range and every look-up of the set against the plain selection's,
// at every position up to the last one and past it.
void ExpectSameAsPlain(const SelectionSet &selection, const PlainSelection &plain, const std::string &where) {
    // Ends this function on a mismatch, because the loops below use the plain selection's indexes
    // on the set as well.
    ASSERT_EQ(selection.RangeCount(), plain.ranges.size()) << where;
    EXPECT_EQ(selection.MainIndex(), plain.main) << where;
    for (std::size_t i = 0; i < plain.ranges.size(); i++)
        EXPECT_EQ(selection.RangeByIndexConst(i), plain.ranges[i]) << where << ", range " << i;
    EXPECT_EQ(selection.Limits(), plain.Limits()) << where;
    EXPECT_EQ(selection.LastPosition(), plain.LastPosition()) << where;
    std::vector<CaretRange> ordered;
    for (const CaretRange *range : selection.RangesInOrder())
        ordered.push_back(*range);
    EXPECT_EQ(ordered, plain.InOrder()) << where;
    // Going two past the last position also checks the answers where nothing is selected any more.
    const Position beyond = plain.LastPosition().position + 2;
    for (Position position = 0; position <= beyond; position++) {
        EXPECT_EQ(selection.CharacterSelectionKind(position), plain.CharacterKind(position))
            << where << " at " << position;
        // Starts at the value the plain look-up gives for no match, so a set that leaves the index
        // alone in that case agrees with it.
        std::size_t index = plain.ranges.size();
        const int kind = selection.SelectionKindBefore(position, &index);
        EXPECT_EQ(std::make_pair(kind, index), plain.KindBefore(position)) << where << " before " << position;
        EXPECT_EQ(selection.VirtualSpaceAt(position), plain.VirtualSpaceAt(position)) << where << " at " << position;
        for (const Position reach : {0, 1, 3, 10}) {
            const Position end = position + reach;
            // The span may hold ranges that do not meet the stretch, but it must not miss one that
            // does. Merely touching counts as meeting: a range of 2 to 4 meets the stretch 4 to 5.
            const RangeIndexSpan meeting = selection.RangesMeeting(position, end);
            for (std::size_t i = 0; i < plain.ranges.size(); i++) {
                const CaretRange &range = plain.ranges[i];
                if (range.Start().position <= end && range.End().position >= position)
                    EXPECT_TRUE(meeting.first <= i && i < meeting.last)
                        << where << ": range " << i << " meets " << position << "-" << end;
            }
        }
    }
}

// A selection whose first range is set and the others appended untrimmed,
// as the rectangle's lines are.
SelectionSet SelectionOf(const std::vector<CaretRange> &ranges, std::size_t main) {
    SelectionSet selection;
    selection.SetSingleRange(ranges.front());
    for (std::size_t i = 1; i < ranges.size(); i++)
        selection.AppendRange(ranges[i]);
    selection.SetMainIndex(main);
    return selection;
}

// Puts the anchor at the start and the caret at the end, as a selection made forwards has them;
// swapping the arguments gives one made backwards.
CaretRange Selected(Position start, Position end) {
    return CaretRange(end, start);
}

CaretRange Between(VirtualPosition caret, VirtualPosition anchor) {
    return CaretRange(caret, anchor);
}

TEST(SelectionSetTest, AddingGivesWhatVisitingEveryRangeGave) {
    struct Case {
        const char *what;
        std::vector<CaretRange> start;
        std::size_t main;
        std::vector<CaretRange> added;
    };
    // These share position 10 and differ only in virtual space, so comparing positions alone
    // cannot tell ranges that touch there from ranges that overlap.
    const VirtualPosition end10(10), end10v1(10, 1), end10v3(10, 3);
    const Case cases[] = {
        {"after all, apart", {Selected(0, 2)}, 0, {Selected(4, 6), Selected(8, 10), Selected(14, 20)}},
        {"each where the last one ends (aa in aaaa)", {Selected(0, 2)}, 0, {Selected(2, 4), Selected(4, 6)}},
        {"an empty caret, then a range from it", {Selected(0, 2)}, 0, {CaretRange(5, 5), Selected(5, 8)}},
        {"from an empty caret that is not the main one", {Selected(0, 2), CaretRange(5, 5)}, 0, {Selected(5, 8)}},
        {"overlapping the last one's end", {Selected(0, 5), Selected(10, 12)}, 1, {Selected(3, 8), Selected(11, 14)}},
        {"inside another", {Selected(0, 10), Selected(20, 22)}, 1, {Selected(4, 6)}},
        {"around another", {Selected(4, 6), Selected(20, 22)}, 1, {Selected(0, 10), Selected(2, 30)}},
        {"over the main range, which stays", {Selected(0, 10)}, 0, {Selected(5, 15), Selected(20, 25), Selected(8, 9)}},
        {"out of order", {Selected(20, 25)}, 0, {Selected(0, 5), Selected(10, 12), Selected(30, 31), Selected(26, 28)}},
        {"carets before anchors and after",
         {CaretRange(2, 0)},
         0,
         {CaretRange(4, 6), CaretRange(8, 7), CaretRange(9, 12)}},
        {"the same empty caret again", {CaretRange(5, 5)}, 0, {CaretRange(5, 5), CaretRange(5, 5), CaretRange(6, 6)}},
        {"into virtual space and touching there",
         {Between(end10v3, end10)},
         0,
         {Between(VirtualPosition(10, 5), end10v3), Between(VirtualPosition(12), VirtualPosition(11))}},
        {"starting inside the last one's virtual space",
         {Selected(0, 2), Between(end10v3, end10)},
         0,
         {Between(VirtualPosition(10, 4), end10v1)}},
        {"after a rectangle's lines, down and up",
         {Between(VirtualPosition(4, 2), VirtualPosition(2)), Between(VirtualPosition(9, 1), VirtualPosition(7)),
          Between(VirtualPosition(14), VirtualPosition(12))},
         2,
         {Selected(16, 18), Selected(13, 15)}},
        {"after a rectangle drawn upwards",
         {Between(VirtualPosition(14), VirtualPosition(12)), Between(VirtualPosition(9, 1), VirtualPosition(7)),
          Between(VirtualPosition(4, 2), VirtualPosition(2))},
         0,
         {Selected(16, 18), Selected(3, 8)}},
    };
    for (const Case &c : cases) {
        // Each case runs twice, so that adding is tried both with the order as the set has kept it
        // and with the order in doubt.
        for (const bool touched : {false, true}) {
            SelectionSet selection = SelectionOf(c.start, c.main);
            // A range set through a reference (to the value it had) leaves
            // the order to be learnt again.
            if (touched)
                selection.RangeByIndex(0) = c.start.front();
            const std::string what = std::string(c.what) + (touched ? " (touched)" : "");
            ExpectSameAsPlain(selection, PlainSelection(selection), what + ", at the start");
            for (std::size_t i = 0; i < c.added.size(); i++) {
                // The model is copied afresh from the set before each addition, so one wrong
                // result is reported for its own step and does not spoil the expectations of the
                // later ones.
                PlainSelection plain(selection);
                plain.AddRange(c.added[i]);
                selection.AddRange(c.added[i]);
                ExpectSameAsPlain(selection, plain, what + ", added " + std::to_string(i));
            }
        }
    }
}

// Every change the set offers, at random over a short text, each followed
// by every look-up: the order the set knows of never outlives the change
// that breaks it.
TEST(SelectionSetTest, RandomChangesKeepTheLookUpsOfVisitingEveryRange) {
    // The fixed seed repeats the same run, so a reported step number can be reached again.
    std::mt19937 random(85);
    // Gives 0 up to below - 1. The bound must not be zero, which holds for the range counts passed
    // in since a set keeps at least one range.
    const auto number = [&](int below) { return static_cast<Position>(random() % static_cast<unsigned>(below)); };
    // Positions run from 0 to 39, and about one in four may get up to 2 columns of virtual space.
    // Such a short text makes overlaps, touching ends and duplicates frequent.
    const auto somewhere = [&] { return VirtualPosition(number(40), number(4) == 0 ? number(3) : 0); };
    const auto anyRange = [&] { return CaretRange(somewhere(), somewhere()); };
    SelectionSet selection;
    for (int step = 0; step < 800; step++) {
        const std::string where = "step " + std::to_string(step);
        const Position last = selection.LastPosition().position;
        // Mostly a range after the last one, at a distance of 0 to 2, as Select All adds them.
        const Position from = last + number(3);
        // Covers 0 to 3 characters, so it may be an empty caret, and has its caret at either end.
        const CaretRange afterAll = number(2) ? Selected(from, from + number(4)) : Selected(from + number(4), from);
        switch (number(14)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4: {
            // Additions are the one change whose result the model predicts. About one in four goes
            // anywhere, so that trimming and removal happen too and not just adding at the end.
            const CaretRange added = number(4) == 0 ? anyRange() : afterAll;
            PlainSelection plain(selection);
            plain.AddRange(added);
            selection.AddRange(added);
            ExpectSameAsPlain(selection, plain, where + ": added");
            continue;
        }
        case 5:
            // Appending does not trim, so this is a source of overlapping and unordered ranges for
            // the following steps.
            selection.AppendRange(number(2) ? afterAll : anyRange());
            break;
        case 6:
            // Starting over once the positions have grown past 60 keeps the comparison affordable,
            // as it visits every position for every step.
            if (last > 60 || number(4) == 0)
                selection.SetSingleRange(anyRange());
            else if (number(8) == 0)
                selection.KeepMainOnly();
            else
                selection.RotateMain();
            break;
        case 7:
            // Writes through a reference, where the set cannot see the new value and must not go
            // on trusting the order it knew.
            selection.RangeByIndex(static_cast<std::size_t>(number(static_cast<int>(selection.RangeCount())))) =
                anyRange();
            break;
        case 8:
            selection.PrimaryRange().caret = somewhere();
            break;
        case 9:
            selection.DropRange(static_cast<std::size_t>(number(static_cast<int>(selection.RangeCount()))));
            break;
        case 10:
            // An insertion or a deletion of 1 to 5 characters, which can make separate ranges
            // collapse onto one position.
            selection.MovePositions(number(2) == 0, number(30), number(5) + 1);
            break;
        case 11:
            if (number(2))
                selection.RemoveOverlaps(anyRange());
            else
                selection.TrimOthersAgainst(selection.MainIndex(), anyRange());
            selection.DropDuplicateRanges();
            break;
        case 12:
            selection.TentativeRange(afterAll);
            // Otherwise the tentative range is left pending, and the look-ups and the next change
            // meet the set in that state.
            if (number(2))
                selection.CommitTentative();
            break;
        default: {
            const std::string text = selection.ToText();
            selection.FromText(text.size(), text.data());
            // Asks for the order outright in half of the cases; in the others the look-ups come
            // straight after reading the text.
            if (number(2))
                selection.LearnOrder();
            break;
        }
        }
        selection.CheckInvariants();
        // The model is read from the set after the change, so this checks that the look-ups agree
        // with the ranges now stored, not that the change itself was right.
        ExpectSameAsPlain(selection, PlainSelection(selection), where);
        // Stops at the first bad step, since later ones build on the same set and would bury the
        // cause in repeated failures.
        if (HasFailure())
            return;
    }
}

// Select All adds every match after the last: adding hundreds of thousands
// must not visit the ranges already there, nor must a look-up by position.
// Counted, not timed.
TEST(SelectionSetTest, RangesAddedAfterAllAndLookedUpVisitFewOthers) {
    constexpr Position count = 20'000;
    SelectionSet selection;
    selection.SetSingleRange(Selected(0, 2));
    // Every other one starts where the one before it ends.
    for (Position i = 1, start = 2; i < count; i++, start += 2 + i % 2)
        selection.AddRange(Selected(start, start + 2));
    ASSERT_EQ(selection.RangeCount(), static_cast<std::size_t>(count));
    EXPECT_EQ(selection.MainIndex(), static_cast<std::size_t>(count - 1));
    // Allows about one visit for each addition. Visiting all earlier ranges each time would come
    // to some 200 million for 20,000 ranges.
    EXPECT_LE(selection.RangesVisited(), static_cast<std::size_t>(count)) << "adding visits the others";

    // A look-up by position searches: at most about 3 log2(count) ranges for each.
    constexpr std::size_t perLookUp = 3 * 16;
    const std::size_t beforeLookUps = selection.RangesVisited();
    const Position end = selection.LastPosition().position;
    int lookUps = 0;
    // A step of 37 spreads the samples over the whole text. The answers are discarded because only
    // the visit counter matters here.
    for (Position position = 0; position <= end; position += 37) {
        selection.CharacterSelectionKind(position);
        selection.SelectionKindBefore(position);
        selection.VirtualSpaceAt(position);
        selection.RangesMeeting(position, position + 100);
        lookUps += 4;
    }
    EXPECT_LE(selection.RangesVisited() - beforeLookUps, static_cast<std::size_t>(lookUps) * perLookUp);

    // A change through a reference is learnt once, by the next range added.
    selection.RangeByIndex(static_cast<std::size_t>(count / 2)).Swap();
    const std::size_t beforeChange = selection.RangesVisited();
    // From 80,000 on, these lie beyond every earlier range and two positions apart, so none needs
    // trimming.
    for (Position i = 0; i < 100; i++)
        selection.AddRange(Selected(4 * count + 3 * i, 4 * count + 3 * i + 1));
    // Leaves room for learning the order of the 20,000 ranges once. Learning it again for each of
    // the 100 additions would take about two million visits.
    EXPECT_LE(selection.RangesVisited() - beforeChange, static_cast<std::size_t>(count));
}

} // namespace
} // namespace Tessera::Internal
