// The deletions recorded at one text position, oldest at the bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Tessera::Internal {

// Deletions of one edition (see ChangeMarks) at one position, counted.
// Editions start at 1.
struct DeletionEntry {
    std::int32_t edition = 0;
    std::int32_t count = 0;

    friend bool operator==(const DeletionEntry &, const DeletionEntry &) = default;
};

// A stack of deletion entries at one position: the top is the most recent.
// Pushing on top merges with a top entry of the same edition; placing an entry
// at the bottom never merges, so that restored entries keep their old order.
class DeletionStack {
public:
    DeletionStack() = default;
    explicit DeletionStack(std::vector<DeletionEntry> entries_) : entries(std::move(entries_)) {}

    const std::vector<DeletionEntry> &Entries() const noexcept { return entries; }
    std::vector<DeletionEntry> &Entries() noexcept { return entries; }
    bool Empty() const noexcept { return entries.empty(); }

    void PushOnTop(std::int32_t edition, std::int32_t count) {
        if (!entries.empty() && entries.back().edition == edition)
            entries.back().count += count;
        else
            entries.push_back({edition, count});
    }

    void PlaceAtBottom(std::int32_t edition, std::int32_t count) {
        entries.insert(entries.begin(), DeletionEntry{edition, count});
    }

    // Takes one deletion off the top; false when the stack is empty.
    bool RemoveOneFromTop() noexcept {
        if (entries.empty())
            return false;
        if (entries.back().count <= 1)
            entries.pop_back();
        else
            entries.back().count--;
        return true;
    }

private:
    std::vector<DeletionEntry> entries;
};

// The entries of one position's stack, oldest first, as read out of the map
// that holds them: valid until the map changes.
class DeletionEntries {
public:
    DeletionEntries() = default;
    explicit DeletionEntries(DeletionEntry only) noexcept : single(only), count(1) {}
    DeletionEntries(const DeletionEntry *entries, std::size_t n) noexcept : several(entries), count(n) {}

    // Computed on each call, so that a copy reads its own single entry.
    const DeletionEntry *begin() const noexcept { return several ? several : &single; }
    const DeletionEntry *end() const noexcept { return begin() + count; }
    std::size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    std::vector<DeletionEntry> ToVector() const { return {begin(), end()}; }

private:
    DeletionEntry single;
    const DeletionEntry *several = nullptr;
    std::size_t count = 0;
};

} // namespace Tessera::Internal
