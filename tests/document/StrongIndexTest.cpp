// The distinct index types: arithmetic within one kind, and no conversion
// between kinds or from plain integers without saying so.
#include "document/StrongIndex.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace Tessera::Internal {
namespace {

TEST(StrongIndex, ArithmeticWithinOneKind) {
    DocumentLine line{10};
    line += 5;
    ++line;
    EXPECT_EQ(line.Value(), 16);
    EXPECT_EQ((line - 6).Value(), 10);
    EXPECT_EQ(line - DocumentLine{4}, 12);
    EXPECT_LT(DocumentLine{3}, line);
    EXPECT_EQ(Pixel{7} + 3, Pixel{10});
    static_assert(std::is_same_v<Pixel::Representation, int>);
}

TEST(StrongIndex, KindsDoNotMix) {
    static_assert(!std::is_convertible_v<DocumentLine, DisplayLine>);
    static_assert(!std::is_convertible_v<DisplayLine, DocumentLine>);
    static_assert(!std::is_convertible_v<ColumnIndex, Utf16Unit>);
    static_assert(!std::is_convertible_v<std::ptrdiff_t, DocumentLine>);
    static_assert(!std::is_constructible_v<DocumentLine, DisplayLine>);
    static_assert(std::is_trivially_copyable_v<DocumentLine> && sizeof(DocumentLine) == sizeof(std::ptrdiff_t));
    SUCCEED();
}

} // namespace
} // namespace Tessera::Internal
