// The line index: line starts, the per-line sink notifications, the two
// character indexes with their use counts, and character counting.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/storage/LineEndScan.h"
#include "document/storage/LineIndex.h"
#include "document/storage/PerLineData.h"
#include "document/text/CountUtf8Characters.h"

namespace Tessera::Internal {
namespace {

// Records the line events the index sends, as text.
class RecordingSink : public PerLineData {
public:
    void Reset() override { events.push_back("reset"); }
    // The sink claims to hold no data; the tests look only at the recorded events.
    bool HasData() const noexcept override { return false; }
    void LineInserted(Line line) override { events.push_back("insert " + std::to_string(line)); }
    void LinesInserted(Line line, Line count) override {
        events.push_back("insert " + std::to_string(line) + " x" + std::to_string(count));
    }
    void LineRemoved(Line line) override { events.push_back("remove " + std::to_string(line)); }
    std::vector<std::string> events;
};

// Reads one entry past the last line, which is the end of the text, so three lines give four
// values.
std::vector<Position> Starts(const LineIndex &index) {
    std::vector<Position> starts;
    for (Line line = 0; line <= index.LineCount(); line++)
        starts.push_back(index.StartOfLine(line));
    return starts;
}

// A line outside the index answers 0 instead of failing, and a position outside the text is
// clamped to the one existing line.
TEST(LineIndex, EmptyIndexHasOneLineAndAnswersZeroOutside) {
    LineIndex index;
    EXPECT_EQ(index.LineCount(), 1);
    EXPECT_EQ(index.StartOfLine(0), 0);
    EXPECT_EQ(index.StartOfLine(1), 0);
    EXPECT_EQ(index.StartOfLine(-1), 0);
    EXPECT_EQ(index.StartOfLine(2), 0);
    EXPECT_EQ(index.LineOfPosition(5), 0);
    EXPECT_EQ(index.LineOfPosition(-5), 0);
    EXPECT_EQ(index.ActiveCharacterIndexes(), 0);
    EXPECT_EQ(index.LineStartInIndex(0, CharacterIndexUtf16), 0);
    EXPECT_EQ(index.LineOfIndexPosition(3, CharacterIndexCodePoints), 0);
}

TEST(LineIndex, StartsFollowShiftsAddsMovesAndDrops) {
    // Text "ab\ncd\nef" built as the text storage would.
    LineIndex index;
    // The text length has to go in first: the shift turns the starts {0, 0} into {0, 8}, and the
    // two additions then cut that single line at 3 and 6.
    index.ShiftFrom(0, 8);
    index.AddLineStart(1, 3, false);
    const Position more[] = {6};
    index.AddLineStarts(2, more, 1, false);
    EXPECT_EQ(Starts(index), (std::vector<Position>{0, 3, 6, 8}));
    EXPECT_EQ(index.LineOfPosition(2), 0);
    EXPECT_EQ(index.LineOfPosition(3), 1);
    // Position 8 is the end of the text and equals the closing entry, yet it belongs to the last
    // line, 2. Positions further out get the same answer.
    EXPECT_EQ(index.LineOfPosition(8), 2);
    EXPECT_EQ(index.LineOfPosition(100), 2);
    index.ShiftFrom(0, 2); // two bytes typed on line 0
    EXPECT_EQ(Starts(index), (std::vector<Position>{0, 5, 8, 10}));
    // The second argument is an absolute position, not a distance: start 1 goes from 5 to 4 and
    // the other starts stay put.
    index.MoveLineStart(1, 4);
    EXPECT_EQ(index.StartOfLine(1), 4);
    // Dropping a start joins that line to the one before it; the starts behind it keep their
    // positions and only move down one line number.
    index.DropLineStart(1);
    EXPECT_EQ(Starts(index), (std::vector<Position>{0, 8, 10}));
    index.Reset();
    EXPECT_EQ(Starts(index), (std::vector<Position>{0, 0}));
}

TEST(LineIndex, SinkHearsOfLinesWhereTheInsertionBegan) {
    struct Case {
        Line line;
        bool lineStart;
        const char *expected;
    };
    const Case cases[] = {
        {3, true, "insert 2"},
        {3, false, "insert 3"},
        {0, true, "insert 0"},
        {1, true, "insert 0"},
    };
    for (const Case &c : cases) {
        LineIndex index;
        index.ShiftFrom(0, 10);
        const Position starts[] = {2, 4, 6};
        index.AddLineStarts(1, starts, 3, false);
        // The sink is attached after the four lines are set up, so the single addition under test
        // is the only event it can receive.
        RecordingSink sink;
        index.AttachPerLineData(&sink);
        index.AddLineStart(c.line, 7, c.lineStart);
        // Must stop the test here on failure, since the next check reads the first event.
        ASSERT_EQ(sink.events.size(), 1u);
        EXPECT_EQ(sink.events[0], c.expected) << "line " << c.line << " lineStart " << c.lineStart;
    }
    LineIndex index;
    RecordingSink sink;
    index.AttachPerLineData(&sink);
    // Shifting positions changes no line count, so the sink gets no event for it. The batch of two
    // that follows arrives as one event with a count, not as two events.
    index.ShiftFrom(0, 10);
    const Position starts[] = {2, 4};
    index.AddLineStarts(1, starts, 2, true);
    index.DropLineStart(2);
    index.Reset();
    // Attaching null disconnects the sink, so the line added next leaves no trace in the expected
    // events.
    index.AttachPerLineData(nullptr);
    index.AddLineStart(1, 0, false);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"insert 0 x2", "remove 2", "reset"}));
}

// The return value tells whether an index changed between active and inactive, not whether the
// call counted. The second activation returns false but still adds a use, so UTF-16 needs two
// releases before it goes inactive.
TEST(LineIndex, CharacterIndexUseCounts) {
    LineIndex index;
    EXPECT_TRUE(index.ActivateCharacterIndex(CharacterIndexUtf16, 1));
    EXPECT_FALSE(index.ActivateCharacterIndex(CharacterIndexUtf16, 1));
    EXPECT_TRUE(index.ActivateCharacterIndex(CharacterIndexCodePoints, 1));
    EXPECT_EQ(index.ActiveCharacterIndexes(), CharacterIndexCodePoints | CharacterIndexUtf16);
    EXPECT_TRUE(index.DeactivateCharacterIndex(CharacterIndexCodePoints));
    EXPECT_FALSE(index.DeactivateCharacterIndex(CharacterIndexUtf16)); // one use left
    EXPECT_EQ(index.ActiveCharacterIndexes(), CharacterIndexUtf16);
    EXPECT_TRUE(index.DeactivateCharacterIndex(CharacterIndexUtf16));
    EXPECT_EQ(index.ActiveCharacterIndexes(), 0);
    // Released once more than taken: the count goes to -1 and one use only
    // brings it back to 0, still inactive.
    EXPECT_FALSE(index.DeactivateCharacterIndex(CharacterIndexUtf16));
    EXPECT_FALSE(index.ActivateCharacterIndex(CharacterIndexUtf16, 1));
    EXPECT_EQ(index.ActiveCharacterIndexes(), 0);
    // The count now rises from 0 to 1, which is the step that makes the index active.
    EXPECT_TRUE(index.ActivateCharacterIndex(CharacterIndexUtf16, 1));
}

// An activation that leaves an over-released index inactive must not give it
// lines: the text may lose lines before the index is taken for real, and the
// index must then have exactly the lines of the text.
TEST(LineIndex, InactiveIndexKeepsNoLinesFromAnActivation) {
    for (const int kind : {CharacterIndexCodePoints, CharacterIndexUtf16}) {
        LineIndex index;
        index.DeactivateCharacterIndex(kind); // use count -1
        EXPECT_FALSE(index.ActivateCharacterIndex(kind, 10)) << kind;
        // The count goes from 0 to 1 here, so the index is built from this call's three lines. Had
        // the ten lines of the earlier call been kept, the last line found below would be higher
        // than 2.
        EXPECT_TRUE(index.ActivateCharacterIndex(kind, 3)) << kind;
        // Three lines (with provisional widths until the caller counts them).
        EXPECT_EQ(index.LineOfIndexPosition(1000, kind), 2) << kind;
        EXPECT_EQ(index.LineStartInIndex(2, kind), 2) << kind;
    }
}

TEST(LineIndex, CharacterIndexesFollowCountsAndLines) {
    // Lines "a€\n", "😀\n", "" : code points 3, 2, 0; UTF-16 units 3, 3, 0.
    LineIndex index;
    // Both lines take five bytes: 1 + 3 + 1 for the first and 4 + 1 for the second.
    index.ShiftFrom(0, 10);
    const Position starts[] = {5, 10};
    index.AddLineStarts(1, starts, 2, false);
    ASSERT_TRUE(index.ActivateCharacterIndex(CharacterIndexCodePoints | CharacterIndexUtf16, index.LineCount()));
    index.SetLineCharacterCounts(0, 3, 0);
    index.SetLineCharacterCounts(1, 1, 1);
    index.SetLineCharacterCounts(2, 0, 0);
    EXPECT_EQ(index.LineStartInIndex(1, CharacterIndexCodePoints), 3);
    EXPECT_EQ(index.LineStartInIndex(2, CharacterIndexCodePoints), 5);
    EXPECT_EQ(index.LineStartInIndex(3, CharacterIndexCodePoints), 5);
    EXPECT_EQ(index.LineStartInIndex(2, CharacterIndexUtf16), 6);
    EXPECT_EQ(index.LineOfIndexPosition(4, CharacterIndexCodePoints), 1);
    EXPECT_EQ(index.LineOfIndexPosition(6, CharacterIndexUtf16), 2);
    // Another wide character typed on line 0.
    index.ShiftCharacterIndexFrom(0, 0, 1);
    EXPECT_EQ(index.LineStartInIndex(1, CharacterIndexCodePoints), 4);
    EXPECT_EQ(index.LineStartInIndex(1, CharacterIndexUtf16), 5);
    // A new line gets a provisional width of one unit until it is counted.
    index.AddLineStart(1, 3, false);
    EXPECT_EQ(index.LineStartInIndex(1, CharacterIndexCodePoints), 1);
    index.SetLineCharacterCounts(0, 1, 0);
    index.SetLineCharacterCounts(1, 2, 1);
    EXPECT_EQ(index.LineStartInIndex(2, CharacterIndexCodePoints), 4);
    EXPECT_EQ(index.LineStartInIndex(2, CharacterIndexUtf16), 5);
    // The character indexes drop the line together with the byte starts, and the joined line keeps
    // the sum of both widths, 1 + 3 = 4.
    index.DropLineStart(1);
    EXPECT_EQ(index.LineStartInIndex(1, CharacterIndexCodePoints), 4);
    // Reset keeps the index active but empty.
    index.Reset();
    EXPECT_EQ(index.ActiveCharacterIndexes(), CharacterIndexCodePoints | CharacterIndexUtf16);
    EXPECT_EQ(index.LineStartInIndex(1, CharacterIndexUtf16), 0);
}

TEST(LineIndex, ReserveLinesKeepsContents) {
    LineIndex index;
    index.ShiftFrom(0, 4);
    index.AddLineStart(1, 2, false);
    index.ActivateCharacterIndex(CharacterIndexUtf16, index.LineCount());
    // Reserving makes room only: the line count stays 2, not 100000, and the starts are unchanged.
    index.ReserveLines(100000);
    EXPECT_EQ(Starts(index), (std::vector<Position>{0, 2, 4}));
    EXPECT_EQ(index.LineCount(), 2);
}

// Narrow characters take one UTF-16 unit and wide ones, the four-byte sequences, take two. A byte
// that is not part of a valid sequence counts as one narrow character, and a carriage return with
// its line feed counts as two.
TEST(CountUtf8Characters, CountsNarrowAndWideCharacters) {
    struct Case {
        std::string bytes;
        Position narrow;
        Position wide;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 3, 1},
        {"\x80", 1, 0},
        {"\xF0\x9F\x98", 3, 0},     // truncated: each byte on its own
        {"\xEF\xBF\xBE", 1, 0},     // a non-character is still one character
        {"\xF0\x9F\xBF\xBF", 0, 1}, // so is a 4-byte one
        {"\xE2\x80\xA8\r\n", 3, 0},
    };
    for (const Case &c : cases) {
        const Utf8CharacterCount count = CountUtf8Characters(static_cast<Position>(c.bytes.size()),
                                                             reinterpret_cast<const unsigned char *>(c.bytes.data()));
        EXPECT_EQ(count.narrow, c.narrow) << c.bytes;
        EXPECT_EQ(count.wide, c.wide) << c.bytes;
    }
}

// Runs the plain scan with Unicode line ends off and no bytes before the run. The run is placed at
// position 1000, so a start that forgot this base would show up in the comparison.
std::vector<Position> PlainStarts(const std::string &s) {
    std::vector<Position> all;
    LineStartBatch batch;
    auto flush = [&all](const Position *starts, int n) { all.insert(all.end(), starts, starts + n); };
    ScanLineStartsPlain(reinterpret_cast<const unsigned char *>(s.data()), static_cast<Position>(s.size()), 1000, 0, 0,
                        false, batch, flush);
    // The scan leaves its last, partly filled batch to the caller; without this call those starts
    // would be lost.
    flush(batch.starts, batch.count);
    return all;
}

// The obvious loop, written independently of both scans.
std::vector<Position> ByteLoopStarts(const std::string &s) {
    std::vector<Position> all;
    for (size_t i = 0; i < s.size(); i++) {
        // A carriage return directly before a line feed is skipped, so the pair gives one start,
        // after the line feed. "a\r\nb\r" gives 1003 and 1005; the final return counts because
        // nothing follows it.
        if (s[i] == '\n' || (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n')))
            all.push_back(1000 + static_cast<Position>(i) + 1);
    }
    return all;
}

TEST(LineEndScan, FastScanEqualsByteLoopOnRandomTexts) {
    // The fixed seed makes every run test the same texts, so a reported round number can be
    // reproduced.
    std::mt19937 rng(20261214);
    // 0x0B lies between the two line-end bytes, and 0x8D is a carriage return with the top bit
    // set. A scan that tests a range or ignores that bit would wrongly accept them.
    const char alphabet[] = {'\r', '\n', 'a', 'b', ' ', '\x0B', '\x8D', '\x0A'};
    for (int round = 0; round < 3000; round++) {
        const size_t length = rng() % (round < 2000 ? 200 : 3000);
        const int density = 1 + static_cast<int>(rng() % 40); // from every byte a line end to very few
        std::string s(length, 'x');
        // Each byte is replaced with a chance of one in density. At density 1 all bytes come from
        // the alphabet, where three of the eight entries are line-end bytes.
        for (char &c : s)
            if (static_cast<int>(rng() % static_cast<unsigned>(density)) == 0)
                c = alphabet[rng() % sizeof(alphabet)];
        std::vector<Position> fast;
        LineStartBatch batch;
        int largestBatch = 0;
        // Records the largest batch handed over, so the capacity limit is checked along with the
        // contents.
        auto flush = [&](const Position *starts, int n) {
            largestBatch = std::max(largestBatch, n);
            fast.insert(fast.end(), starts, starts + n);
        };
        ScanLineStartsFast(reinterpret_cast<const unsigned char *>(s.data()), static_cast<Position>(s.size()), 1000,
                           batch, flush);
        flush(batch.starts, batch.count);
        const std::vector<Position> expected = ByteLoopStarts(s);
        ASSERT_EQ(fast, expected) << "round " << round;
        ASSERT_EQ(PlainStarts(s), expected) << "round " << round;
        ASSERT_LE(largestBatch, LineStartBatch::Capacity);
    }
}

TEST(LineEndScan, FastScanStartingOnAFullBatchNeverOverfillsIt) {
    // The batch may come from the plain loop filled up to its capacity; a block
    // of 32 line ends must not be written past its end.
    const std::string s(200, '\r');
    // 96 is the last fill that leaves room for a whole block, as 96 + 32 = 128; 97 would reach
    // 129, so the batch has to be flushed first.
    for (int prefilled : {0, 96, 97, 120, 127, 128}) {
        SCOPED_TRACE(prefilled);
        LineStartBatch batch;
        for (int i = 0; i < prefilled; i++)
            batch.starts[batch.count++] = i;
        std::vector<Position> all;
        auto flush = [&](const Position *starts, int n) {
            // A failure here returns from the lambda only, so the scan goes on without these
            // starts and the size check below fails too.
            ASSERT_LE(n, LineStartBatch::Capacity);
            all.insert(all.end(), starts, starts + n);
        };
        ScanLineStartsFast(reinterpret_cast<const unsigned char *>(s.data()), static_cast<Position>(s.size()), 1000,
                           batch, flush);
        ASSERT_LE(batch.count, LineStartBatch::Capacity);
        flush(batch.starts, batch.count);
        // The prefilled entries must come out as well, ahead of the scanned starts and none of
        // them lost.
        ASSERT_EQ(all.size(), static_cast<size_t>(prefilled) + s.size());
        for (size_t i = 0; i < s.size(); i++)
            ASSERT_EQ(all[static_cast<size_t>(prefilled) + i], 1000 + static_cast<Position>(i) + 1);
    }
}

TEST(LineEndScan, PlainScanFindsUnicodeLineEndsAcrossTheRunStart) {
    // A Unicode line end may begin in the two bytes before the run.
    struct Case {
        const char *bytes;
        // The two bytes just before the run, with prev1 the nearer one.
        unsigned char prev2;
        unsigned char prev1;
        std::vector<Position> expected;
    };
    // The line ends are C2 85, E2 80 A8 and E2 80 A9, and a start lies after the last byte. In the
    // third case C2 completes only the first 85, giving 1. In the last, 85 follows 80 and A8
    // follows 85, so neither ends a line.
    const Case cases[] = {
        {"\x80\xA8", 0, 0xE2, {2}},     {"\xA9z", 0xE2, 0x80, {1}},
        {"\x85\x85", 0, 0xC2, {1}},     {"\xC2\x85\xE2\x80\xA8\xE2\x80\xA9", 0, 0, {2, 5, 8}},
        {"\xE2\x80\x85\xA8", 0, 0, {}},
    };
    for (const Case &c : cases) {
        std::vector<Position> all;
        LineStartBatch batch;
        auto flush = [&all](const Position *starts, int n) { all.insert(all.end(), starts, starts + n); };
        const std::string s = c.bytes;
        ScanLineStartsPlain(reinterpret_cast<const unsigned char *>(s.data()), static_cast<Position>(s.size()), 0,
                            c.prev2, c.prev1, true, batch, flush);
        flush(batch.starts, batch.count);
        EXPECT_EQ(all, c.expected) << s;
    }
}

} // namespace
} // namespace Tessera::Internal
