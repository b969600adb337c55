#include "lexers/framework/characters/CharacterSets.h"

#include <gtest/gtest.h>

namespace Tessera::Internal::CharacterSetsTests {
namespace {

TEST(CharacterSetsTest, MembershipOfBytesAndCharacters) {
    static_assert(IsCharOneOf('{', "(){}"));
    static_assert(!IsCharOneOf('[', "(){}"));
    // The set's terminating NUL is no member, and neither is a decoded
    // double-byte character whose low byte is a member.
    static_assert(!IsCharOneOf(0, "ab"));
    static_assert(!IsCharOneOf(0x817B, "{"));
    // Bytes above 0x7F compare as unsigned.
    static_assert(IsCharOneOf(0xE9, "\xE9"));
    EXPECT_TRUE(IsLineEndChar('\r'));
    EXPECT_TRUE(IsLineEndChar('\n'));
    EXPECT_FALSE(IsLineEndChar('\f'));
}

} // namespace
} // namespace Tessera::Internal::CharacterSetsTests
