// The completion list model: loading and sorting word lists, choosing an
// item by the typed prefix, moving the selection and the character sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/completion/CompletionList.h"
#include "editor/completion/HeadlessPopupList.h"
#include "support/WordListCases.h"

namespace Tessera::Internal {
namespace {

// A completion list over a popup that the tests can read back. The list owns the popup; the raw
// pointer is taken before ownership moves and is valid as long as the list lives.
struct ListFixture {
    ListFixture() {
        auto made = std::make_unique<HeadlessPopupList>();
        popup = made.get();
        list = std::make_unique<CompletionList>(std::move(made));
    }
    // Sort mode, case handling, type separator and auto-hide are set on the list before this call,
    // since loading the words already sorts and splits by them.
    void Open(const char *words) {
        list->Open(nullptr, 2, 0, PointD{}, 0, 10, 65001, 0, ListAppearance{});
        list->LoadWords(words);
        list->SetShown(true);
    }
    // Reads the items in popup order, which is also the order that the selected index counts in.
    std::vector<std::string> Shown() const {
        std::vector<std::string> items;
        for (int i = 0; i < popup->ItemCount(); i++)
            items.push_back(popup->ItemText(i));
        return items;
    }

    HeadlessPopupList *popup = nullptr;
    std::unique_ptr<CompletionList> list;
};

// Mode 1 sorts the items, while 0 and 2 show them as given. With case respected, capitals come
// before small letters, so Beta and Zeta precede alpha. A shorter word precedes a longer one that
// it starts, and an empty word between two newlines is kept as an item and sorts first.
TEST(CompletionListTest, SortModesDecideTheShownOrder) {
    struct Case {
        const char *words;
        int sortMode;
        bool ignoreCase;
        char typeSeparator;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"Zeta\nalpha\nBeta", 1, true, '\t', {"alpha", "Beta", "Zeta"}},
        {"Zeta\nalpha\nBeta", 1, false, '\t', {"Beta", "Zeta", "alpha"}},
        {"Zeta\nalpha\nBeta", 2, true, '\t', {"Zeta", "alpha", "Beta"}},
        {"Zeta\nalpha\nBeta", 0, true, '\t', {"Zeta", "alpha", "Beta"}},
        {"b?2\na?1", 1, false, '?', {"a", "b"}},
        {"abc\nab", 1, false, '\t', {"ab", "abc"}},
        {"only", 1, false, '\t', {"only"}},
        {"b\n\na", 1, false, '\t', {"", "a", "b"}},
    };
    for (const Case &c : cases) {
        ListFixture f;
        f.list->sortMode = c.sortMode;
        f.list->ignoreCase = c.ignoreCase;
        f.list->typeSeparator = c.typeSeparator;
        f.Open(c.words);
        EXPECT_EQ(f.Shown(), c.shown) << c.words << " mode " << c.sortMode;
    }
}

// The image number has to move with its word when the list is sorted: a comes last with image 1
// and ends up first, still with 1. A word without a number has image -1.
TEST(CompletionListTest, SortingKeepsTheImageWithItsWord) {
    ListFixture f;
    f.list->sortMode = 1;
    f.list->typeSeparator = '?';
    f.Open("b?2\nc\na?1");
    EXPECT_EQ(f.Shown(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(f.popup->ItemImage(0), 1);
    EXPECT_EQ(f.popup->ItemImage(1), 2);
    EXPECT_EQ(f.popup->ItemImage(2), -1);
}

TEST(CompletionListTest, ItemsAreSplitAtSeparatorsWithTheirImageNumbers) {
    HeadlessPopupList popup;
    for (const Testing::WordListCase &c : Testing::WordListCases()) {
        popup.FillFromText(c.text.c_str(), ' ', '?');
        // Stops the test on a wrong count, because the loop below uses the popup's item numbers as
        // indexes into the expected words and images.
        ASSERT_EQ(popup.ItemCount(), static_cast<int>(c.words.size())) << c.text;
        for (int i = 0; i < popup.ItemCount(); i++) {
            EXPECT_EQ(popup.ItemText(i), c.words[static_cast<std::size_t>(i)]) << c.text << " item " << i;
            EXPECT_EQ(popup.ItemImage(i), c.images[static_cast<std::size_t>(i)]) << c.text << " item " << i;
        }
    }
    // A null text is accepted and still leaves one item, not an empty list.
    popup.FillFromText(nullptr, ' ', '?');
    EXPECT_EQ(popup.ItemCount(), 1);
}

// The expected index counts in the shown order: Beta is 2 as given but 1 once sorted. With case
// ignored, behaviour 0 prefers an item that matches the prefix in case, so "app" picks apple at 1,
// while behaviour 1 takes the first match, Apple at 0. An empty prefix picks the first shown item,
// which in mode 2 is Zeta and not alpha.
TEST(CompletionListTest, PrefixSelectsTheBestItem) {
    struct Case {
        const char *words;
        int sortMode;
        bool ignoreCase;
        int behaviour;
        const char *prefix;
        int selected;
    };
    const Case cases[] = {
        {"Zeta\nalpha\nBeta", 2, true, 0, "b", 2},
        {"Zeta\nalpha\nBeta", 1, true, 0, "b", 1},
        {"ab\nabc", 1, false, 0, "ab", 0},
        {"ab\nabc", 1, false, 0, "abc", 1},
        {"Apple\napple", 0, true, 0, "app", 1},
        {"Apple\napple", 0, true, 1, "app", 0},
        {"Apple\napple", 0, true, 0, "App", 0},
        {"apple\nbanana\ncherry", 0, false, 0, "ch", 2},
        {"apple\nbanana\ncherry", 0, false, 0, "", 0},
        {"Zeta\nalpha\nBeta", 1, true, 0, "", 0},
        {"Zeta\nalpha\nBeta", 2, true, 0, "", 0},
        {"Zeta\nalpha\nBeta", 2, false, 0, "", 0},
        // Sorted-index mode prefers the exact-case match that comes first.
        {"beta\nBeta\nbeTa", 2, true, 0, "Be", 1},
    };
    for (const Case &c : cases) {
        ListFixture f;
        f.list->sortMode = c.sortMode;
        f.list->ignoreCase = c.ignoreCase;
        f.list->caseInsensitiveBehaviour = c.behaviour;
        f.Open(c.words);
        f.list->SelectByPrefix(c.prefix);
        EXPECT_TRUE(f.list->Active());
        EXPECT_EQ(f.list->SelectedIndex(), c.selected) << c.words << " / " << c.prefix << " mode " << c.sortMode;
    }
}

TEST(CompletionListTest, PrefixSelectsTheFirstOfALongRunOfMatchingItems) {
    // Hundreds of items share each prefix, so that the search first lands
    // inside the run; the words before and after the run share its lead.
    // Given in order or reversed, sorted or kept in the given order.
    std::vector<std::string> sorted = {"a", "ab", "b"};
    for (int i = 0; i < 300; i++) {
        // Adding 1000 and dropping the first digit pads to three digits, 7 to "007", so that text
        // order equals number order. Digits sort before letters, which puts the run between "b"
        // and "ba".
        const std::string number = std::to_string(1000 + i).substr(1);
        sorted.push_back("b" + number);
    }
    sorted.insert(sorted.end(), {"ba", "bb_", "c"});
    std::string given;
    std::string reversed;
    for (std::size_t i = 0; i < sorted.size(); i++) {
        given += (i > 0 ? "\n" : "") + sorted[i];
        reversed += (i > 0 ? "\n" : "") + sorted[sorted.size() - 1 - i];
    }
    const char *prefixes[] = {"a", "b", "b0", "b1", "b15", "b299", "b2", "ba", "bb", "c"};
    struct Mode {
        const std::string *words;
        int sortMode;
        bool ignoreCase;
        bool shownReversed;
    } const modes[] = {
        {&given, 1, false, false},   {&reversed, 1, false, false}, {&given, 1, true, false},
        {&reversed, 2, false, true}, {&reversed, 2, true, true},
    };
    // The words are all in small letters, so the hand-built order holds with case ignored or not.
    // Only mode 2 shows the reversed text reversed; mode 1 has to bring it back into order.
    for (const Mode &mode : modes) {
        ListFixture f;
        f.list->sortMode = mode.sortMode;
        f.list->ignoreCase = mode.ignoreCase;
        f.Open(mode.words->c_str());
        std::vector<std::string> shown = sorted;
        if (mode.shownReversed)
            std::reverse(shown.begin(), shown.end());
        ASSERT_EQ(f.Shown(), shown) << "mode " << mode.sortMode;
        for (const char *prefix : prefixes) {
            // Sorted, the first item the prefix matches; kept in the given
            // order, the match that comes first in it.
            const std::string lead(prefix);
            // The expected item comes from a plain scan from the front. For "b15" in sorted order
            // that is b150 at 3 + 150 = 153; reversed, it is b159 at 305 - 162 = 143.
            const auto first = std::find_if(shown.begin(), shown.end(),
                                            [&](const std::string &word) { return word.starts_with(lead); });
            ASSERT_NE(first, shown.end());
            const auto expected = first - shown.begin();
            // The same list serves all the prefixes in turn, so a result must not depend on the
            // selection left by the one before. Each prefix has a match, as the check above
            // ensures; a miss would close the list and empty it.
            f.list->SelectByPrefix(prefix);
            EXPECT_EQ(f.list->SelectedIndex(), expected) << prefix << " mode " << mode.sortMode;
        }
    }
}

// By default a prefix without a match closes the list, which also drops the popup's window and
// items. With auto-hide off the list stays open and the index -1 means that nothing is selected.
TEST(CompletionListTest, UnmatchedPrefixClosesOrClearsTheSelection) {
    ListFixture hiding;
    hiding.Open("apple\nbanana");
    hiding.list->SelectByPrefix("zz");
    EXPECT_FALSE(hiding.list->Active());
    EXPECT_EQ(hiding.popup->Window(), nullptr);
    EXPECT_EQ(hiding.popup->ItemCount(), 0);

    ListFixture keeping;
    keeping.list->autoHide = false;
    keeping.Open("apple\nbanana");
    keeping.list->SelectByPrefix("zz");
    EXPECT_TRUE(keeping.list->Active());
    EXPECT_EQ(keeping.list->SelectedIndex(), -1);
}

// The target is held within 0 to 3 for four items: 1 + 5000 gives 3 and 3 - 5000 gives 0. From no
// selection, -1, one step down reaches the first item.
TEST(CompletionListTest, MovingTheSelectionStopsAtTheEnds) {
    struct Case {
        int start;
        int delta;
        int expected;
    };
    const Case cases[] = {
        {0, -1, 0}, {0, 1, 1}, {1, 5000, 3}, {3, -5000, 0}, {2, 1, 3}, {3, 1, 3}, {-1, 1, 0},
    };
    for (const Case &c : cases) {
        ListFixture f;
        f.Open("a\nb\nc\nd");
        // The start is set on the popup itself, so the list has to work from the popup's current
        // selection.
        f.popup->SelectItem(c.start);
        f.list->MoveSelection(c.delta);
        EXPECT_EQ(f.list->SelectedIndex(), c.expected) << c.start << " + " << c.delta;
    }
}

// Zero is in neither set, before or after filling: a strchr lookup alone would find the string's
// terminator and report a match. The two sets are separate, and a null string empties its set.
TEST(CompletionListTest, CharacterSetsNeverHoldNul) {
    ListFixture f;
    EXPECT_FALSE(f.list->IsCancelCharacter(0));
    EXPECT_FALSE(f.list->IsAcceptCharacter(0));
    f.list->SetCancelCharacters(" ;");
    f.list->SetAcceptCharacters("(.");
    EXPECT_TRUE(f.list->IsCancelCharacter(';'));
    EXPECT_FALSE(f.list->IsCancelCharacter('('));
    EXPECT_TRUE(f.list->IsAcceptCharacter('.'));
    EXPECT_FALSE(f.list->IsAcceptCharacter(0));
    f.list->SetCancelCharacters(nullptr);
    EXPECT_FALSE(f.list->IsCancelCharacter(';'));
}

// Closing a list that was never opened does nothing harmful. Opening again without closing drops
// the old words but keeps the same popup object, so the fixture's pointer still serves. The word
// starts at the position less the typed length, 7 - 3 = 4.
TEST(CompletionListTest, ReopeningReplacesThePopupAndClosingWithoutWindowKeepsState) {
    ListFixture f;
    f.list->Close();
    EXPECT_FALSE(f.list->Active());
    f.Open("a\nb");
    f.list->Open(nullptr, 2, 7, PointD{}, 3, 10, 65001, 0, ListAppearance{});
    EXPECT_TRUE(f.list->Active());
    EXPECT_EQ(f.popup->ItemCount(), 0);
    EXPECT_EQ(f.list->WordStart(), 4);
}

} // namespace
} // namespace Tessera::Internal
