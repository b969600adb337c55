#include "document/lines/ResumePoints.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <random>
#include <vector>

using namespace Tessera::Internal;

namespace {

constexpr Position spacing = 100;
constexpr int placeCount = 5000;

ResumeState StateOf(int n) {
    ResumeState state;
    state.words[0] = n;
    return state;
}

// Places at 100, 200, ... as one styling pass from the start marks them,
// each carrying its number.
ResumePoints PlacesEvery100Bytes() {
    ResumePoints places;
    places.BeginPass(0);
    for (int n = 1; n <= placeCount; n++)
        places.Mark(n * spacing, StateOf(n));
    places.EndColouring(Position{placeCount + 1} * spacing);
    return places;
}

// Every place, read back one after another.
std::vector<Position> PositionsOf(const ResumePoints &places) {
    std::vector<Position> positions;
    for (Position p = places.NextAfter(-1); p != std::numeric_limits<Position>::max(); p = places.NextAfter(p))
        positions.push_back(p);
    return positions;
}

// A Replace All in a long line replaces a word between each two places (here
// 3 bytes by 5), and its undo takes them back from the last: each place
// moves with the text, and is written a few times in all rather than once
// for each edit before it.
TEST(ResumePoints, AReplaceAllAndItsUndoMoveEachPlaceAFewTimes) {
    ResumePoints places = PlacesEvery100Bytes();
    const std::size_t movedBefore = places.PlacesMoved();
    for (int n = 0; n < placeCount; n++)
        places.NoteEdit(n * (spacing + 2) + 50, 5, 3);
    for (int n = 1; n <= placeCount; n++) {
        const ResumePoints::Point *place = places.At(n * (spacing + 2));
        ASSERT_NE(place, nullptr) << n;
        ASSERT_EQ(place->state, StateOf(n));
    }
    for (int n = placeCount; n-- > 0;)
        places.NoteEdit(n * (spacing + 2) + 50, 3, 5);
    for (int n = 1; n <= placeCount; n++) {
        const ResumePoints::Point *place = places.At(n * spacing);
        ASSERT_NE(place, nullptr) << n;
        ASSERT_EQ(place->state, StateOf(n));
    }
    EXPECT_LE(places.PlacesMoved() - movedBefore, std::size_t{4} * placeCount);
}

// Edits anywhere, some removing places, with reads between them: the places
// are where moving them at once puts them, and those in removed text go.
TEST(ResumePoints, PlacesFollowEditsAndReadsBetweenThem) {
    ResumePoints places = PlacesEvery100Bytes();
    std::vector<Position> expected;
    for (int n = 1; n <= placeCount; n++)
        expected.push_back(n * spacing);
    std::mt19937 random(11);
    for (int edit = 0; edit < 2000; edit++) {
        const Position at = static_cast<Position>(random() % (placeCount * spacing));
        const Position removed = edit % 10 == 9 ? static_cast<Position>(random() % 250) : 0;
        const Position inserted = static_cast<Position>(random() % 6);
        places.NoteEdit(at, inserted, removed);
        std::vector<Position> moved;
        for (const Position p : expected) {
            if (p <= at)
                moved.push_back(p);
            else if (p > at + removed)
                moved.push_back(p + inserted - removed);
        }
        expected = moved;
        if (edit % 100 == 0) {
            const Position probe = expected[expected.size() / 2];
            ASSERT_NE(places.At(probe), nullptr) << "edit " << edit;
            EXPECT_EQ(places.NextAfter(probe - 1), probe);
        }
    }
    EXPECT_EQ(PositionsOf(places), expected);
}

} // namespace
