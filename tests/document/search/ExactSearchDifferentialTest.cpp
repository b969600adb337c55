// Case-sensitive literal search against a plain byte comparison at every
// character start, over random texts long enough for the vector byte scan,
// with multi-byte characters and the document's gap at a random place: the
// scan must find the same first match on both sides of the gap, across it
// and at the text's ends.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/LiteralTextSearch.h"
#include "document/TextDocument.h"
#include "document/search/SearchFlags.h"
#include "document/text/CharacterClasses.h"

namespace {

using namespace Tessera::Internal;

// The first character start p in [s, e - length] where the text's bytes
// equal the pattern, or -1.
Position ModelFind(TextDocument &document, const std::string &pattern, Position s, Position e) {
    const auto length = static_cast<Position>(pattern.size());
    for (Position p = 0; p + length <= e; p = document.NextCharacterPosition(p, 1)) {
        if (p < s)
            continue;
        bool equal = true;
        for (Position k = 0; k < length && equal; k++)
            equal = document.ByteAt(p + k) == pattern[static_cast<std::size_t>(k)];
        if (equal)
            return p;
        if (document.NextCharacterPosition(p, 1) == p)
            break;
    }
    return -1;
}

TEST(ExactSearchDifferential, ForwardScanAgreesWithByteComparison) {
    BuildDefaultCharacterClasses();
    std::mt19937 random(2417);
    // Rare pieces among long runs of 'a': multi-byte characters of two,
    // three and four bytes, a line end and the searched bytes.
    const std::vector<std::string> pieces = {"x",  "y",  "xy", "\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                             "ax", "xa", "b"};
    const std::vector<std::string> patterns = {"x", "y", "xy", "ax", "xa", "\n", "b", "yx"};
    for (const int codePage : {65001, 0}) {
        int found = 0;
        for (int round = 0; round < 400; round++) {
            std::string text;
            const int size = static_cast<int>(random() % 700);
            for (int k = 0; k < size; k++)
                text += random() % 40 ? std::string("a") : pieces[random() % pieces.size()];
            // Now and then the searched byte sits on the text's first or last byte.
            if (round % 7 == 0)
                text = "x" + text;
            if (round % 11 == 0)
                text += "x";
            const std::string &pattern = patterns[random() % patterns.size()];
            const auto gap = static_cast<std::size_t>(random() % (text.size() + 1));
            TextDocument document;
            document.SetCodePage(codePage);
            document.InsertBytes(0, text.data() + gap, static_cast<Position>(text.size() - gap));
            document.InsertBytes(0, text.data(), static_cast<Position>(gap));
            const Position length = document.Length();
            const Position a = document.SnapOutsideCharacter(static_cast<Position>(random() % (length + 1)), 1, false);
            const Position b = random() % 2 ? length : std::max(a, static_cast<Position>(random() % (length + 1)));
            SCOPED_TRACE("code page " + std::to_string(codePage) + " round " + std::to_string(round) + " gap " +
                         std::to_string(gap) + " range " + std::to_string(a) + "-" + std::to_string(b) + " pattern " +
                         pattern);
            const Position expected = ModelFind(document, pattern, a, b);
            Position matchLength = static_cast<Position>(pattern.size());
            EXPECT_EQ(FindLiteralText(document, a, b, pattern.data(), SEARCH_MATCH_CASE, matchLength), expected);
            if (expected >= 0)
                found++;
        }
        // Enough of the rounds find something for the comparison to mean much.
        EXPECT_GT(found, 100) << codePage;
    }
}

// The word-start test of a word-start search at every position, against the
// classes of the decoded characters at and before it, in UTF-8, 8-bit and
// double-byte text, with '-' made a word character and '_' punctuation now and then.
TEST(ExactSearchDifferential, WordStartAgreesWithDecodedClasses) {
    BuildDefaultCharacterClasses();
    std::mt19937 random(3301);
    const std::vector<std::string> pieces = {
        "a",        "Z",        "_",   "-", " ", "\t", "\n", ".", "9", "x", "\xC3\xA9", "\xE2\x80\x83", "\xE3\x81\x82",
        "\x82\xA0", "\x81\x5C", "\xFF"};
    for (const int codePage : {65001, 0, 932}) {
        for (int round = 0; round < 60; round++) {
            std::string text;
            const int size = static_cast<int>(random() % 200);
            for (int k = 0; k < size; k++)
                text += pieces[random() % pieces.size()];
            TextDocument document;
            document.SetCodePage(codePage);
            if (round % 2)
                document.AssignCharacterClass("-", CharacterClassWord);
            if (round % 3 == 0)
                document.AssignCharacterClass("_", CharacterClassPunctuation);
            const auto gap = static_cast<std::size_t>(random() % (text.size() + 1));
            document.InsertBytes(0, text.data() + gap, static_cast<Position>(text.size() - gap));
            document.InsertBytes(0, text.data(), static_cast<Position>(gap));
            for (Position p = 0; p < document.Length(); p++) {
                const int at = document.CharacterClassOf(document.CharacterValueAt(p).value);
                const int before = p > 0 ? document.CharacterClassOf(document.CharacterBefore(p).value) : 0;
                EXPECT_EQ(document.MatchesWordFlags(SEARCH_WORD_START, p, 1), at > 1 && at != before)
                    << "code page " << codePage << " round " << round << " position " << p;
            }
        }
    }
}

} // namespace
