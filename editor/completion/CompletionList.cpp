/*
 * Drives a popup list window and keeps an index from sorted rank to popup item, which prefix
 * searches go through. Open prepares the popup and records where completion began, LoadWords then
 * fills the popup and builds the index, and SelectByPrefix searches that index in halves. The
 * separators, sort mode and case option must be set before LoadWords, and changing them afterwards
 * leaves the index out of step with the search.
 */
#include "editor/completion/CompletionList.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "base/text/AsciiCharacters.h"
#include "document/text/CaseInsensitive.h"
#include "editor/completion/WordListItems.h"
#include "editor/services/PlatformWindow.h"

namespace Tessera::Internal {

namespace {

// strncmp (or its ASCII case-blind form) of two words over the shorter
// length; equal starts put the shorter word first.
int CompareWords(std::string_view a, std::string_view b, bool foldCase) noexcept {
    if (foldCase)
        return CompareFolded(a, b, [](unsigned char c) { return AsciiLowerOf(c); });
    return CompareFolded(a, b, [](unsigned char c) { return c; });
}

} // namespace

CompletionList::CompletionList(std::unique_ptr<PopupListWindow> popup_) : popup(std::move(popup_)) {
    assert(popup);
}

CompletionList::~CompletionList() {
    if (PlatformWindow *window = popup->Window())
        window->Destroy();
}

bool CompletionList::IsMember(const std::string &set, unsigned char c) noexcept {
    return c != 0 && set.find(static_cast<char>(c)) != std::string::npos;
}

void CompletionList::Open(PlatformWindow *owner, int controlId, Position start, PointD location, int entered,
                          int itemHeight, int codePage, int technology, const ListAppearance &appearance) {
    // A list that is still open gives up its items and window before the popup is opened again.
    if (active) {
        if (PlatformWindow *window = popup->Window()) {
            popup->RemoveAllItems();
            window->Destroy();
        }
    }
    popup->ApplyColourOptions(appearance);
    popup->OpenPopup(owner, controlId, location, itemHeight, codePage, technology);
    popup->RemoveAllItems();
    active = true;
    enteredLength = entered;
    startPosition = start;
}

// Fills the popup and rebuilds sortedIndex, so that entry r names the popup item of rank r. When
// the popup shows the items in rank order the index is simply 0, 1, 2 and so on; only sortIndexed
// with words out of order needs a real mapping.
void CompletionList::LoadWords(const char *list) {
    if (!list)
        list = "";
    std::size_t itemCount = 0;
    // Lists often come in order already: one pass over the text tells, where
    // sorting compares each word many times to leave the order as it was;
    // the text given is then the sorted text.
    if (sortMode == sortNone || WordsInOrder(list, itemCount)) {
        popup->FillFromText(list, separator, typeSeparator);
        // With sortNone the order check above is skipped and itemCount is still 0, so the count
        // comes from the popup. The lower bound of 0 keeps a negative count from turning into a
        // huge size.
        if (sortMode == sortNone)
            itemCount = static_cast<std::size_t>(std::max(popup->ItemCount(), 0));
        sortedIndex.resize(itemCount);
        for (std::size_t r = 0; r < sortedIndex.size(); r++)
            sortedIndex[r] = static_cast<int>(r);
        return;
    }
    const std::vector<WordListItem> items = SplitWordList(list, separator, typeSeparator);
    std::vector<int> ranks(items.size());
    for (std::size_t r = 0; r < ranks.size(); r++)
        ranks[r] = static_cast<int>(r);
    const bool foldCase = ignoreCase;
    const auto before = [&items, foldCase](int a, int b) {
        return CompareWords(items[static_cast<std::size_t>(a)].word, items[static_cast<std::size_t>(b)].word,
                            foldCase) < 0;
    };
    // The stable sort keeps words that compare equal in their given order, which matters when case
    // is ignored and "Foo" and "foo" tie.
    std::stable_sort(ranks.begin(), ranks.end(), before);
    // The popup keeps the given order and only the index is sorted: "pear", "apple", "fig" give
    // the ranks {1, 2, 0}, so rank 0 is item 1, "apple".
    if (sortMode == sortIndexed) {
        popup->FillFromText(list, separator, typeSeparator);
        sortedIndex = ranks;
        return;
    }
    // Joins the whole items, not just their words, so that whatever follows a type separator moves
    // along with its word. The popup then holds the items in rank order and the index becomes the
    // identity.
    std::string sorted;
    for (std::size_t r = 0; r < ranks.size(); r++) {
        if (r > 0)
            sorted.push_back(separator);
        sorted += items[static_cast<std::size_t>(ranks[r])].whole;
    }
    popup->FillFromText(sorted.c_str(), separator, typeSeparator);
    sortedIndex.resize(items.size());
    for (std::size_t r = 0; r < sortedIndex.size(); r++)
        sortedIndex[r] = static_cast<int>(r);
}

bool CompletionList::WordsInOrder(const char *list, std::size_t &count) const noexcept {
    std::string_view previous;
    count = 0;
    return ForEachWordListItem(list, separator, typeSeparator, [&](std::string_view whole, std::size_t wordLength) {
        const std::string_view word = whole.substr(0, wordLength);
        // Equal neighbours count as in order. Returning false ends the pass early and leaves count
        // short, so the caller may use count only when the result is true.
        if (count > 0 && CompareWords(word, previous, ignoreCase) < 0)
            return false;
        previous = word;
        count++;
        return true;
    });
}

void CompletionList::SetShown(bool shown) {
    if (PlatformWindow *window = popup->Window())
        window->Show(shown);
    if (shown)
        popup->SelectItem(0);
}

void CompletionList::Close() {
    PlatformWindow *window = popup->Window();
    if (!window)
        return;
    popup->RemoveAllItems();
    window->Destroy();
    active = false;
}

void CompletionList::MoveSelection(int delta) {
    const int count = popup->ItemCount();
    // The wider type keeps a large delta from overflowing. The upper limit is applied before the
    // lower one, so an empty list ends at 0 and not at -1.
    long long target = static_cast<long long>(popup->SelectedIndex()) + delta;
    if (target >= count)
        target = count - 1;
    if (target < 0)
        target = 0;
    popup->SelectItem(static_cast<int>(target));
}

// Negative when the prefix sorts before the word, positive when after, 0 when the word starts with
// it. A word that ends early reads as 0, so "apple" against "app" gives 1, while "ap" against
// "apple" gives 0. An empty prefix matches every word.
int CompletionList::ComparePrefix(const char *prefix, std::size_t n, const std::string &word,
                                  bool foldCase) const noexcept {
    for (std::size_t i = 0; i < n; i++) {
        int x = static_cast<unsigned char>(prefix[i]);
        int y = i < word.size() ? static_cast<unsigned char>(word[i]) : 0;
        if (foldCase) {
            x = AsciiLowerOf(x);
            y = AsciiLowerOf(y);
        }
        if (x != y)
            return x < y ? -1 : 1;
        if (y == 0)
            return 0;
    }
    return 0;
}

std::string CompletionList::RankedItem(int rank) const {
    return popup->ItemText(sortedIndex[static_cast<std::size_t>(rank)]);
}

// Finds some matching rank by halving, moves back to the first match, then prefers a better match
// in case or given order before selecting. The items must be in the order that ComparePrefix
// assumes, which with sortNone is up to the given list.
void CompletionList::SelectByPrefix(const char *prefix) {
    if (!prefix)
        prefix = "";
    const std::size_t n = std::strlen(prefix);
    // The index and the popup agree unless the popup parsed the text
    // differently; never rank past either.
    const int count = std::min(popup->ItemCount(), static_cast<int>(sortedIndex.size()));
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        const int cond = ComparePrefix(prefix, n, RankedItem(mid), ignoreCase);
        if (cond < 0) {
            hi = mid - 1;
        } else if (cond > 0) {
            lo = mid + 1;
        } else {
            // Nothing guarantees the order of an unsorted list, so this steps back only over
            // direct neighbours that match.
            if (sortMode == sortNone) {
                while (mid > lo && ComparePrefix(prefix, n, RankedItem(mid - 1), ignoreCase) == 0)
                    mid--;
            } else {
                // In sorted order the items the prefix matches run together:
                // the first of them lies in [lo, mid].
                int first = lo;
                int last = mid;
                // Keeps last on a match throughout. With lo 0, mid 4 and matches from rank 2 on,
                // probe 2 matches and sets last to 2, probe 1 fails and sets first to 2, and the
                // search ends there.
                while (first < last) {
                    const int probe = first + (last - first) / 2;
                    if (ComparePrefix(prefix, n, RankedItem(probe), ignoreCase) == 0)
                        last = probe;
                    else
                        first = probe + 1;
                }
                mid = first;
            }
            int chosen = mid;
            // A case-blind search still prefers the first item that matches in exact case: "Ap"
            // picks "Apricot" over an earlier "apple". Without such an item the first case-blind
            // match stays chosen.
            if (ignoreCase && caseInsensitiveBehaviour == 0) {
                for (int r = mid; r <= hi && ComparePrefix(prefix, n, RankedItem(r), true) == 0; r++) {
                    if (ComparePrefix(prefix, n, RankedItem(r), false) == 0) {
                        chosen = r;
                        break;
                    }
                }
            }
            if (sortMode == sortIndexed) {
                // The exact-case match that comes earliest in the given order.
                for (int r = chosen + 1; r <= hi; r++) {
                    const std::string item = RankedItem(r);
                    if (ComparePrefix(prefix, n, item, true) != 0)
                        break;
                    // Ranks follow the sorted order, so the given order is compared through the
                    // item numbers. If three exact matches stand for items 3, 1 and 2, the choice
                    // moves from 3 to 1 and stays there.
                    if (sortedIndex[static_cast<std::size_t>(r)] < sortedIndex[static_cast<std::size_t>(chosen)] &&
                        ComparePrefix(prefix, n, item, false) == 0)
                        chosen = r;
                }
            }
            // The popup counts items in its own order, so the rank has to be translated first.
            popup->SelectItem(sortedIndex[static_cast<std::size_t>(chosen)]);
            return;
        }
    }
    // Nothing matches: the list either closes or stays open with its selection cleared by the
    // index -1.
    if (autoHide)
        Close();
    else
        popup->SelectItem(-1);
}

void CompletionList::CheckInvariants() const {
#ifndef NDEBUG
    for (const int item : sortedIndex)
        assert(item >= 0);
    assert(enteredLength >= 0);
#endif
}

} // namespace Tessera::Internal
