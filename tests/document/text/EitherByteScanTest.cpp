/*
 * Checks the forward and backward searches for the nearest of two byte values in text stored in
 * two pieces with a gap between them. The expected positions come from a plain loop over the
 * unsplit string, and the searches run on the same text laid out with the gap at various places.
 * Positions count text bytes and leave the gap out. A forward miss returns the end of the range, a
 * backward miss the position just before its stop.
 */
#include "document/text/EitherByteScan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace Tessera::Internal;

// The text laid out like a gap buffer: the front, a gap full of the searched
// bytes (which must never be reported), then the back.
struct GappedText {
    // The view points into this object's own storage, so it is valid only while the object lives,
    // and a copy's view would still point at the original.
    std::string storage;
    SplitTextView view;
    GappedText(const std::string &text, Position split, Position gap) {
        storage = text.substr(0, static_cast<std::size_t>(split)) + std::string(static_cast<std::size_t>(gap), '(') +
                  text.substr(static_cast<std::size_t>(split));
        view.front = storage.data();
        view.frontLength = split;
        // Offset by the gap alone, so that back is indexed by text position: with split 100 and
        // gap 16, position 100 is storage byte 116.
        view.back = storage.data() + gap;
        view.length = static_cast<Position>(text.size());
    }
};

TEST(EitherByteScan, AgreesWithAByteByByteScanAcrossTheGap) {
    // The fixed seed gives the same text on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string text(300, 'x');
    for (char &c : text) {
        const auto r = random() % 40;
        // About one byte in twenty is a parenthesis, which mixes hits with ranges that have none.
        c = r == 0 ? '(' : r == 1 ? ')' : static_cast<char>('a' + r % 26);
    }
    const auto length = static_cast<Position>(text.size());
    // The first and last splits leave the front or the back empty.
    for (Position split : {Position{0}, Position{1}, Position{63}, Position{64}, Position{150}, length - 1, length}) {
        const GappedText gapped(text, split, 40);
        for (Position from = 0; from <= length; from += 7) {
            // An end equal to from is an empty range and must return from.
            for (Position end : {from, from + 1, from + 70, length}) {
                if (end > length)
                    continue;
                Position expected = from;
                while (expected < end && text[expected] != '(' && text[expected] != ')')
                    expected++;
                EXPECT_EQ(FindEitherByteForward(gapped.view, from, end, '(', ')'), expected)
                    << "split " << split << " from " << from << " end " << end;
            }
            for (Position stop : {Position{0}, from / 2, from}) {
                const Position start = from < length ? from : length - 1;
                Position expected = start;
                // The bound comes before the read, since with stop 0 the position drops to -1.
                while (expected >= stop && text[expected] != '(' && text[expected] != ')')
                    expected--;
                if (expected < stop)
                    expected = stop - 1;
                EXPECT_EQ(FindEitherByteBackward(gapped.view, start, stop, '(', ')'), expected)
                    << "split " << split << " from " << start << " stop " << stop;
            }
        }
    }
}

TEST(EitherByteScan, FindsNothingInTextWithoutTheBytes) {
    const std::string text(200, 'x');
    const GappedText gapped(text, 100, 16);
    EXPECT_EQ(FindEitherByteForward(gapped.view, 0, 200, '[', ']'), 200);
    EXPECT_EQ(FindEitherByteBackward(gapped.view, 199, 0, '[', ']'), -1);
    // With stop 50 the miss is 49, not a fixed -1.
    EXPECT_EQ(FindEitherByteBackward(gapped.view, 199, 50, '[', ']'), 49);
}

} // namespace
