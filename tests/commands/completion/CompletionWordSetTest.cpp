// The completion word set: keyword lists with their markers, order and
// uniqueness against a reference set, and a set far beyond the old fixed path.
#include "commands/completion/CompletionWordSet.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace Korvelin::CommandsTest {
namespace {

using Commands::CompletionWordSet;

std::string ListOf(std::string_view keywords, std::string_view prefix, bool ignoreCase = false) {
    CompletionWordSet set(prefix, ignoreCase);
    set.AddKeywordList(keywords);
    return set.ListText();
}

TEST(CompletionWordSet, KeywordListsOfferTheWordsOfThePrefixWithTheirMarkers) {
    struct Case {
        const char *list;
        const char *prefix;
        const char *expected;
    } const cases[] = {
        {"abs( printf( puts( scanf(", "p", "printf()\nputs()"},
        {"else^if^() for", "el", "else\nelse if\nelse if ()"},
        {"else^if^() for", "x", ""},
        // A dotted entry is offered whole once a leading member matched.
        {"os.path.join sys.path", "os", "os\nos.path\nos.path.join"},
        {"os.path.join sys.path", "pa", ""},
        // An entry that starts with "^" begins with a blank no prefix matches.
        {"^-webkit- -moz-", "-", "-moz-"},
        {"  while\twhen\r\nwhere;whom,who", "wh", "when\nwhere\nwhile\nwho\nwhom"},
        // Prefixes longer than a key compare whole.
        {"transaction transform transit trans", "transf", "transform"},
        {"alpha alpha alpha", "al", "alpha"},
        // Without a prefix the keys span the whole range and still order the words.
        {"\xF2\x07 f( putntf( puts", "", "f()\nputntf()\nputs\n\xF2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListOf(c.list, c.prefix), c.expected) << c.list << " / " << c.prefix;
}

// Entries that reach the word limit: the longer forms that no longer fit are
// passed over, the next entry is read as usual, and no candidate outgrows the
// limit by more than an appended "()".
TEST(CompletionWordSet, LongerFormsPastTheWordLimitArePassedOver) {
    const std::string a124(124, 'a');
    const std::string a122(122, 'a');
    const std::string o120(120, 'o');
    struct Case {
        std::string list;
        const char *prefix;
        std::string expected;
    } const cases[] = {
        {a124 + "^^^^^", "", a124},
        {a124 + "^^^^^ else", "", a124 + "\nelse"},
        {a124 + "^if^^^^ else^if", "e", "else\nelse if"},
        {a122 + "^b^c", "a", a122 + "\n" + a122 + " b"},
        {o120 + ".p.q.r.s", "o", o120 + "\n" + o120 + ".p\n" + o120 + ".p.q"},
        {std::string(300, 'x') + "^y", "x", std::string(124, 'x')},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListOf(c.list, c.prefix), c.expected) << c.list << " / " << c.prefix;
}

TEST(CompletionWordSet, CaseInsensitiveSetsKeepEachSpellingOnce) {
    CompletionWordSet set("va", true);
    for (const char *word : {"Value", "value", "VALUE", "value", "Val", "vacant"})
        set.AddWord(word);
    EXPECT_EQ(set.Count(), 5);
    EXPECT_EQ(set.ListText(), "vacant\nVal\nVALUE\nValue\nvalue");
    EXPECT_TRUE(set.MatchesPrefix("VAT"));
    // Past the folded first bytes the spelling orders the words, from the
    // first byte on.
    CompletionWordSet longer("va", true);
    for (const char *word : {"value_a", "Value_b", "VALUE_c", "value_0"})
        longer.AddWord(word);
    EXPECT_EQ(longer.ListText(), "VALUE_c\nValue_b\nvalue_0\nvalue_a");
    CompletionWordSet exact("va", false);
    EXPECT_FALSE(exact.MatchesPrefix("VAT"));
    EXPECT_FALSE(exact.MatchesPrefix("v"));
}

// Random words against std::set: the same words in the same order, with
// short and long prefixes.
TEST(CompletionWordSet, OrderAndUniquenessMatchAReferenceSet) {
    std::mt19937 random(7);
    for (const std::string prefix : {"a", "ab", "abcd", "abcde"}) {
        CompletionWordSet set(prefix, false);
        std::set<std::string> reference;
        for (int i = 0; i < 3000; i++) {
            std::string word = prefix;
            const int extra = static_cast<int>(random() % 6);
            for (int k = 0; k < extra; k++)
                word += static_cast<char>("abcdAB_\xC3\xA9"[random() % 9]);
            const bool added = set.AddWord(word);
            EXPECT_EQ(added, reference.insert(word).second) << word;
        }
        std::string expected;
        for (const std::string &word : reference)
            expected += (expected.empty() ? "" : "\n") + word;
        EXPECT_EQ(set.ListText(), expected) << prefix;
        EXPECT_EQ(set.Count(), static_cast<int>(reference.size()));
        set.CheckInvariants();
    }
}

// Half a million distinct words under a one-letter prefix: far higher than a
// 32-node path allows.
TEST(CompletionWordSet, AHalfMillionWordsKeepTheirOrder) {
    constexpr int Words = 500000;
    CompletionWordSet set("w", false);
    std::mt19937 random(11);
    std::vector<int> order(Words);
    for (int i = 0; i < Words; i++)
        order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (const int i : order)
        ASSERT_TRUE(set.AddWord("w" + std::to_string(i)));
    EXPECT_FALSE(set.AddWord("w123"));
    ASSERT_EQ(set.Count(), Words);
    set.CheckInvariants();
    const std::string text = set.ListText();
    EXPECT_EQ(text.size() + 1, set.TotalLength());
    EXPECT_EQ(text.substr(0, 12), "w0\nw1\nw10\nw1");
}

} // namespace
} // namespace Korvelin::CommandsTest
