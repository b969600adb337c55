// The markers on one line: a list of (handle, marker number) pairs.
#pragma once

#include <memory>

namespace Tessera::Internal {

// One marker occurrence on a line.
struct MarkerHandleNode {
    std::unique_ptr<MarkerHandleNode> next;
    int handle = 0;
    int number = 0;
};

// MarkerHandleSet is a singly linked list of the marker occurrences of one
// line, newest first. Its mark mask has bit (number mod 32) set for every
// occurrence.
class MarkerHandleSet {
public:
    MarkerHandleSet() noexcept = default;
    MarkerHandleSet(const MarkerHandleSet &) = delete;
    MarkerHandleSet &operator=(const MarkerHandleSet &) = delete;
    ~MarkerHandleSet();

    bool Empty() const noexcept { return !first; }
    unsigned int MarkMask() const noexcept;
    // Handle and number of the occurrence at index which (0 = newest), or -1.
    int HandleAt(int which) const noexcept;
    int NumberAt(int which) const noexcept;
    bool ContainsHandle(int handle) const noexcept;

    void InsertHandle(int handle, int number);
    void RemoveHandle(int handle) noexcept;
    // Removes every occurrence of number when all, else only the newest one.
    bool RemoveNumber(int number, bool all) noexcept;
    // Moves all occurrences of other in front of this set's, leaving other empty.
    void CombineWith(MarkerHandleSet &other) noexcept;

private:
    const MarkerHandleNode *NodeAt(int which) const noexcept;

    std::unique_ptr<MarkerHandleNode> first;
};

} // namespace Tessera::Internal
