// The fixed-word comparisons lexers use for words they test by name.
#include <gtest/gtest.h>

#include "lexers/framework/keywords/WordMatch.h"

namespace Tessera::Internal::WordMatchTests {
namespace {

TEST(WordMatch, WholeWordsAndPrefixes) {
    EXPECT_TRUE(IsOneOfWords("parse", {"files", "parse"}));
    EXPECT_FALSE(IsOneOfWords("pars", {"files", "parse"}));
    EXPECT_FALSE(IsOneOfWords("", {"files"}));
    EXPECT_TRUE(WordStartsWith("sectiongroup", "section"));
    EXPECT_FALSE(WordStartsWith("sect", "section"));
    EXPECT_TRUE(WordStartsWith("x", ""));
}

} // namespace
} // namespace Tessera::Internal::WordMatchTests
