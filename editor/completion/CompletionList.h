// The model of the auto-completion and user list: its options, the word
// list with an index of the words in sorted order, choosing the item that
// best matches what was typed, moving the selection, and whether a typed
// character stops the list or chooses from it. It draws nothing: it drives
// one popup list window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/basics/Positions.h"
#include "editor/completion/PopupListWindow.h"

namespace Tessera::Internal {

class CompletionList {
public:
    // Bits of the list options word.
    static constexpr int optionFixedSize = 0x1;
    static constexpr int optionNoPrefixReselect = 0x2;
    // Sort modes: the given order, the given order searched through a
    // sorted index; any other value sorts the items.
    static constexpr int sortNone = 0;
    static constexpr int sortIndexed = 2;
    static constexpr int defaultWidth = 100;
    static constexpr int defaultHeight = 100;

    explicit CompletionList(std::unique_ptr<PopupListWindow> popup_);
    CompletionList(const CompletionList &) = delete;
    CompletionList &operator=(const CompletionList &) = delete;
    ~CompletionList();

    void Open(PlatformWindow *owner, int controlId, Position start, PointD location, int entered, int itemHeight,
              int codePage, int technology, const ListAppearance &appearance);
    void SetCancelCharacters(const char *text) { stopCharacters = text ? text : ""; }
    bool IsCancelCharacter(unsigned char c) const noexcept { return IsMember(stopCharacters, c); }
    void SetAcceptCharacters(const char *text) { fillUpCharacters = text ? text : ""; }
    bool IsAcceptCharacter(unsigned char c) const noexcept { return IsMember(fillUpCharacters, c); }
    void LoadWords(const char *list);
    int SelectedIndex() const { return popup->SelectedIndex(); }
    std::string ItemText(int item) const { return popup->ItemText(item); }
    void SetShown(bool shown);
    void Close();
    void MoveSelection(int delta);
    void SelectByPrefix(const char *prefix);

    PopupListWindow &Popup() noexcept { return *popup; }
    bool Active() const noexcept { return active; }
    Position StartPosition() const noexcept { return startPosition; }
    // The word being completed starts here.
    Position WordStart() const noexcept { return startPosition - enteredLength; }

    void CheckInvariants() const;

    char separator = '\n';
    char typeSeparator = '\t';
    bool ignoreCase = false;
    bool chooseSingle = false;
    int listOptions = 0;
    float imageScale = 1.0f;
    bool cancelAtStart = true;
    bool autoHide = true;
    bool dropRestOfWord = false;
    int caseInsensitiveBehaviour = 0;
    int sortMode = sortNone;

private:
    static bool IsMember(const std::string &set, unsigned char c) noexcept;
    // Compares the prefix with an item's word over the prefix's n bytes.
    int ComparePrefix(const char *prefix, std::size_t n, const std::string &word, bool foldCase) const noexcept;
    std::string RankedItem(int rank) const;
    // Whether the words of the list come in the sorted order; count is the
    // number of items read (all of them when they do).
    bool WordsInOrder(const char *list, std::size_t &count) const noexcept;

    bool active = false;
    std::string stopCharacters;
    std::string fillUpCharacters;
    // Entry r: the popup item of the word of rank r in sorted order.
    std::vector<int> sortedIndex;
    std::unique_ptr<PopupListWindow> popup;
    Position startPosition = 0;
    int enteredLength = 0;
};

} // namespace Tessera::Internal
