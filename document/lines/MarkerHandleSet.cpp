// Marker occurrence lists.
#include "document/lines/MarkerHandleSet.h"

#include <utility>

namespace Tessera::Internal {

MarkerHandleSet::~MarkerHandleSet() {
    // Unlink one node at a time so that a long list is not destroyed recursively.
    while (first)
        first = std::move(first->next);
}

// Number 33 shares bit 1 with number 1. The unsigned cast keeps the shift within 0 to 31 for
// negative numbers too: -1 gives bit 31.
unsigned int MarkerHandleSet::MarkMask() const noexcept {
    unsigned int mask = 0;
    for (const MarkerHandleNode *node = first.get(); node; node = node->next.get())
        mask |= 1u << (static_cast<unsigned int>(node->number) % 32u);
    return mask;
}

// Walks from the newest node; a negative index or one past the last gives null, which HandleAt and
// NumberAt turn into -1.
const MarkerHandleNode *MarkerHandleSet::NodeAt(int which) const noexcept {
    if (which < 0)
        return nullptr;
    const MarkerHandleNode *node = first.get();
    for (; node && which > 0; which--)
        node = node->next.get();
    return node;
}

int MarkerHandleSet::HandleAt(int which) const noexcept {
    const MarkerHandleNode *node = NodeAt(which);
    return node ? node->handle : -1;
}

int MarkerHandleSet::NumberAt(int which) const noexcept {
    const MarkerHandleNode *node = NodeAt(which);
    return node ? node->number : -1;
}

bool MarkerHandleSet::ContainsHandle(int handle) const noexcept {
    for (const MarkerHandleNode *node = first.get(); node; node = node->next.get()) {
        if (node->handle == handle)
            return true;
    }
    return false;
}

// Duplicates are not looked for: the same number added twice makes two nodes, told apart by their
// handles.
void MarkerHandleSet::InsertHandle(int handle, int number) {
    auto node = std::make_unique<MarkerHandleNode>();
    node->handle = handle;
    node->number = number;
    node->next = std::move(first);
    first = std::move(node);
}

// link points at the pointer that owns the current node, so the first node needs no special case.
// After an unlink it stays put, as it then owns the following node.
void MarkerHandleSet::RemoveHandle(int handle) noexcept {
    std::unique_ptr<MarkerHandleNode> *link = &first;
    while (*link) {
        if ((*link)->handle == handle)
            *link = std::move((*link)->next);
        else
            link = &(*link)->next;
    }
}

// For numbers 3, 5, 3, newest first, removing 3 leaves 5, 3 without all and just 5 with it.
bool MarkerHandleSet::RemoveNumber(int number, bool all) noexcept {
    bool removed = false;
    std::unique_ptr<MarkerHandleNode> *link = &first;
    while (*link) {
        if ((*link)->number == number) {
            *link = std::move((*link)->next);
            removed = true;
            if (!all)
                break;
        } else {
            link = &(*link)->next;
        }
    }
    return removed;
}

// Relinks nodes without allocating: A, B combined with C, D from other becomes C, D, A, B. Only
// other's list is walked to find its end.
void MarkerHandleSet::CombineWith(MarkerHandleSet &other) noexcept {
    if (!other.first)
        return;
    std::unique_ptr<MarkerHandleNode> *tail = &other.first;
    while (*tail)
        tail = &(*tail)->next;
    *tail = std::move(first);
    first = std::move(other.first);
}

} // namespace Tessera::Internal
