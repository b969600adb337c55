/*
 * Checks that a single decoration starts as one blank run of length 0, takes its length from
 * opened space, and counts as blank again once its painted value is cleared.
 */
#include "document/storage/Decoration.h"

#include <gtest/gtest.h>

using namespace Tessera::Internal;

TEST(DecorationTest, NewDecorationIsBlankAndFollowsItsRuns) {
    std::unique_ptr<Decoration> decoration = CreateDecoration(12, true);
    EXPECT_EQ(decoration->IndicatorNumber(), 12);
    EXPECT_TRUE(decoration->IsBlank());
    EXPECT_EQ(decoration->CoveredLength(), 0);
    EXPECT_EQ(decoration->RunCount(), 1);
    decoration->OpenSpace(0, 10);
    decoration->PaintPosition(4, 3);
    EXPECT_FALSE(decoration->IsBlank());
    EXPECT_EQ(decoration->CoveredLength(), 10);
    // One painted byte splits the ten into 0-4, 4-5 and 5-10.
    EXPECT_EQ(decoration->RunCount(), 3);
    EXPECT_EQ(decoration->ValueAtPosition(4), 3);
    EXPECT_EQ(decoration->RunStartAt(4), 4);
    EXPECT_EQ(decoration->RunEndAt(4), 5);
    decoration->PaintPosition(4, 0);
    EXPECT_TRUE(decoration->IsBlank());
}
