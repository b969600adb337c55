// The distinct index types: arithmetic within one kind, and no conversion
// between kinds or from plain integers without saying so.
#include "document/StrongIndex.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace Tessera::Internal {
namespace {

// A second kind beside display lines, with a narrower representation.
struct OtherTag {};
using OtherIndex = StrongIndex<OtherTag, int>;

TEST(StrongIndex, ArithmeticWithinOneKind) {
    DisplayLine line{10};
    line += 5;
    ++line;
    EXPECT_EQ(line.Value(), 16);
    EXPECT_EQ((line - 6).Value(), 10);
    EXPECT_EQ(line - DisplayLine{4}, 12);
    EXPECT_LT(DisplayLine{3}, line);
    EXPECT_EQ(OtherIndex{7} + 3, OtherIndex{10});
    static_assert(std::is_same_v<OtherIndex::Representation, int>);
}

TEST(StrongIndex, KindsDoNotMix) {
    static_assert(!std::is_convertible_v<OtherIndex, DisplayLine>);
    static_assert(!std::is_convertible_v<DisplayLine, OtherIndex>);
    static_assert(!std::is_convertible_v<std::ptrdiff_t, DisplayLine>);
    static_assert(!std::is_constructible_v<DisplayLine, OtherIndex>);
    static_assert(std::is_trivially_copyable_v<DisplayLine> && sizeof(DisplayLine) == sizeof(std::ptrdiff_t));
    SUCCEED();
}

} // namespace
} // namespace Tessera::Internal
