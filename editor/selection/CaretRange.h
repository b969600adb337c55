// One selection range: the caret that moves and the anchor that stays, each
// a virtual position; empty when both are equal.
#pragma once

#include <string>

#include "editor/selection/VirtualPosition.h"

namespace Tessera::Internal {

// An ordered pair of virtual positions; both -1 when there is none.
struct SelectionSegment {
    VirtualPosition start;
    VirtualPosition end;

    constexpr bool operator==(const SelectionSegment &) const noexcept = default;
    constexpr bool Empty() const noexcept { return start == end; }
};

struct CaretRange {
    VirtualPosition caret;
    VirtualPosition anchor;

    constexpr CaretRange() noexcept = default;
    constexpr CaretRange(VirtualPosition caret_, VirtualPosition anchor_) noexcept : caret(caret_), anchor(anchor_) {}
    explicit constexpr CaretRange(VirtualPosition both) noexcept : caret(both), anchor(both) {}
    constexpr CaretRange(Position caret_, Position anchor_) noexcept : caret(caret_), anchor(anchor_) {}

    static constexpr CaretRange Invalid() noexcept { return CaretRange(); }

    constexpr bool operator==(const CaretRange &) const noexcept = default;

    constexpr VirtualPosition Start() const noexcept { return anchor < caret ? anchor : caret; }
    constexpr VirtualPosition End() const noexcept { return anchor < caret ? caret : anchor; }
    constexpr bool Empty() const noexcept { return caret == anchor; }
    constexpr Position Span() const noexcept {
        return caret.position > anchor.position ? caret.position - anchor.position : anchor.position - caret.position;
    }
    constexpr bool ContainsPosition(Position position) const noexcept {
        return Start().position <= position && position <= End().position;
    }
    constexpr bool CoversCharacter(Position position) const noexcept {
        return Start().position <= position && position < End().position;
    }
    constexpr bool Contains(VirtualPosition at) const noexcept { return Start() <= at && at <= End(); }
    constexpr bool CoversVirtualCharacter(VirtualPosition at) const noexcept { return Start() <= at && at < End(); }

    SelectionSegment ClipTo(VirtualPosition limitStart, VirtualPosition limitEnd) const noexcept;
    void SetStart(VirtualPosition value) noexcept;
    void SetEnd(VirtualPosition value) noexcept;
    void Swap() noexcept;
    // Shrinks this range so that it no longer overlaps the other one;
    // returns whether it became empty.
    bool TrimAgainst(const CaretRange &other) noexcept;
    void MoveForInsertDelete(bool insertion, Position start, Position length) noexcept;
    // Drops the virtual space of both ends, keeping their positions.
    constexpr void ClearVirtualSpace() noexcept {
        caret.virtualSpace = 0;
        anchor.virtualSpace = 0;
    }
    void MinimizeVirtualSpace() noexcept;

    void WriteCompact(std::string &out) const;
    static CaretRange ReadCompact(const char *&cursor, const char *end) noexcept;
};

} // namespace Tessera::Internal
