#include "lexers/framework/keywords/KeywordSet.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "lexers/framework/keywords/KeywordListFilter.h"

namespace Tessera::Internal::KeywordSetTests {
namespace {

struct MembershipCase {
    const char *text;
    int flags;
    const char *word;
    bool expected;
};

TEST(KeywordSetTest, Contains) {
    const MembershipCase cases[] = {
        {"", 0, "int", false},
        {"  int\tchar\r\nlong ", 0, "char", true},
        {"  int\tchar\r\nlong ", 0, "int", true},
        {"  int\tchar\r\nlong ", 0, "long", true},
        {"  int\tchar\r\nlong ", 0, "cha", false},
        {"  int\tchar\r\nlong ", 0, "chars", false},
        {"Int CHAR", KeywordSet::LowerCase, "int", true},
        {"Int CHAR", KeywordSet::LowerCase, "Int", false},
        {"Int CHAR", KeywordSet::LowerCase, "char", true},
        {"^__ assert", 0, "__builtin_x", true},
        {"^__ assert", 0, "assert", true},
        {"^__ assert", 0, "assertx", false},
        {"^__ assert", 0, "_x", false},
        {"^", 0, "anything", true},
        {"^", 0, "!", true},
        {"^", 0, "\x7Fx", false},
        {"^", 0, "\xC3\xA9", false},
        {"^", 0, "", false},
        // Large buckets go through the binary search.
        {"mb ma md mc mf me mh mg mj mi", 0, "ma", true},
        {"mb ma md mc mf me mh mg mj mi", 0, "mj", true},
        {"mb ma md mc mf me mh mg mj mi", 0, "me", true},
        {"mb ma md mc mf me mh mg mj mi", 0, "mk", false},
        {"mb ma md mc mf me mh mg mj mi", 0, "m", false},
        {"mb ma md mc mf me mh mg mj mi", 0, "maa", false},
        // Non-ASCII list words are not findable; their first byte is not indexed.
        {"\xC3\xA9t\xC3\xA9 x", 0, "\xC3\xA9t\xC3\xA9", false},
        {"\xC3\xA9t\xC3\xA9 x", 0, "x", true},
        // Bytes above 0x7F inside a word are word bytes, not separators.
        {"a\xC3\xA9 b", 0, "a\xC3\xA9", true},
        {"a\xC3\xA9 b", 0, "a", false},
    };
    for (const MembershipCase &c : cases) {
        KeywordSet set;
        EXPECT_TRUE(set.Build(c.text, c.flags));
        EXPECT_EQ(set.Contains(c.word), c.expected) << "text '" << c.text << "' word '" << c.word << "'";
    }
}

TEST(KeywordSetTest, NeverBuiltAndRebuilt) {
    KeywordSet set;
    EXPECT_FALSE(set.Contains("int"));
    EXPECT_FALSE(set.ContainsUpToMarker("int", '('));
    set.Build("int", 0);
    EXPECT_TRUE(set.Contains("int"));
    set.Build("long", 0);
    EXPECT_FALSE(set.Contains("int"));
    EXPECT_TRUE(set.Contains("long"));
    set.Release();
    EXPECT_FALSE(set.Contains("long"));
}

TEST(KeywordSetTest, ContainsUpToMarkerMatchesLinearAndBinarySearch) {
    const char *words[] = {"max", "max(", "maP",    "maxi",    "min",     "mod(",  "map",
                           "mul", "m",    "printf", "printf(", "printfx", "print", "zz"};
    // Same words, once in a bucket of five (binary search) and once cut down to
    // buckets of at most four (linear scan): the answers must agree.
    KeywordSet big;
    big.Build("printf( max( min( map( mod( mul(", 0);
    for (const char *word : words) {
        const std::string w(word);
        const char first = w[0];
        KeywordSet small;
        small.Build(first == 'm' ? (w.rfind("ma", 0) == 0 ? "max( map(" : "min( mod( mul(") : "printf(", 0);
        EXPECT_EQ(big.ContainsUpToMarker(word, '('), small.ContainsUpToMarker(word, '(')) << word;
    }
    EXPECT_TRUE(big.ContainsUpToMarker("max", '('));
    EXPECT_TRUE(big.ContainsUpToMarker("max(", '('));
    EXPECT_FALSE(big.ContainsUpToMarker("maP", '('));
    EXPECT_FALSE(big.ContainsUpToMarker("maxi", '('));
    EXPECT_TRUE(big.ContainsUpToMarker("printf", '('));
    EXPECT_FALSE(big.ContainsUpToMarker("printfx", '('));
    EXPECT_FALSE(big.ContainsUpToMarker("print", '('));
    // Plain membership does not strip the marker.
    EXPECT_FALSE(big.Contains("max"));
}

TEST(KeywordSetTest, KeepOrderUsesTheGivenOrder) {
    KeywordSet set;
    set.Build("alpha beta gamma", KeywordSet::KeepOrder);
    EXPECT_TRUE(set.Contains("beta"));
    EXPECT_EQ(set.WordCount(), 3u);
}

TEST(KeywordSetTest, WordsBeyondTheIndexLimitAreDropped) {
    std::string text;
    for (std::size_t i = 0; i < KeywordSet::MaxWords + 10; i++) {
        text += 'w';
        text += std::to_string(i);
        text += ' ';
    }
    KeywordSet set;
    set.Build(text.c_str(), 0);
    EXPECT_EQ(set.WordCount(), KeywordSet::MaxWords);
    EXPECT_TRUE(set.Contains("w0"));
    EXPECT_TRUE(set.Contains("w65534"));
    EXPECT_FALSE(set.Contains("w65535"));
}

// The filter may let a word through to a list that lacks it, but never
// keeps a word from a list that has it, in any of the list's word forms.
TEST(KeywordListFilterTest, NeverHidesAListWord) {
    KeywordLists lists;
    lists[0].Build("if int x", 0);
    lists[3].Build("Printf( assert( ^__cpp_lib_", 0);
    lists[7].Build("^_ ^ab", 0);
    const std::string longWord(63, 'w');
    lists[14].Build((longWord + " " + std::string(70, 'v')).c_str(), 0);
    const KeywordListFilter filter(lists);
    const auto mayHold = [&](const char *word, int list) {
        return (filter.ListsThatMayContain(word, std::strlen(word)) & (1u << list)) != 0;
    };
    struct Case {
        const char *word;
        int list;
    };
    const Case cases[] = {
        {"if", 0},
        {"int", 0},
        {"x", 0},
        {"Printf", 3},
        {"Printf(", 3},
        {"assert", 3},
        {"__cpp_lib_any", 3},
        {"__cpp_lib_", 3},
        {"_anything", 7},
        {"ab", 7},
        {"abc", 7},
        {longWord.c_str(), 14},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(mayHold(c.word, c.list)) << c.word;
        const bool held = lists[static_cast<std::size_t>(c.list)].Contains(c.word) ||
                          lists[static_cast<std::size_t>(c.list)].ContainsUpToMarker(c.word, '(');
        EXPECT_TRUE(held) << c.word;
    }
    // A list with prefix groups of fewer than four bytes is always asked; the
    // others are not asked for words they cannot hold (no collision for these
    // few words).
    EXPECT_TRUE(mayHold("zzz", 7));
    EXPECT_FALSE(mayHold("zzz", 0));
    EXPECT_FALSE(mayHold("inx", 0));
    EXPECT_FALSE(mayHold("__cxa_x", 3));
    EXPECT_EQ(filter.ListsThatMayContain("", 0), 0u);
}

// The lists keep their filter between colourise calls, and build it again
// once a list has changed: a word added to a list is never hidden by the
// filter of the words before it, nor a removed word kept by it.
TEST(KeywordListFilterTest, KeptFilterFollowsTheLists) {
    KeywordLists lists;
    lists[2].Build("alpha beta", 0);
    const KeywordListFilter *first = &lists.Filter();
    EXPECT_EQ(&lists.Filter(), first);
    EXPECT_NE(lists.Filter().ListsThatMayContain("beta") & (1u << 2), 0u);
    EXPECT_EQ(lists.Filter().ListsThatMayContain("gamma"), 0u);

    lists[2].Build("gamma", 0);
    EXPECT_NE(lists.Filter().ListsThatMayContain("gamma") & (1u << 2), 0u);
    EXPECT_EQ(lists.Filter().ListsThatMayContain("beta"), 0u);

    // Another lexer object's lists changing leaves these words as they are.
    KeywordLists other;
    other[0].Build("beta", 0);
    EXPECT_EQ(lists.Filter().ListsThatMayContain("beta"), 0u);
    lists[2].Release();
    EXPECT_EQ(lists.Filter().ListsThatMayContain("gamma"), 0u);
}

} // namespace
} // namespace Tessera::Internal::KeywordSetTests
