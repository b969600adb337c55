// How far the view scrolls when the caret (or a range end) leaves it: the
// horizontal and vertical policy bits and their slop sizes.
#pragma once

#include "document/basics/Positions.h"

namespace Tessera::Internal {

// Policy bits, horizontal and vertical alike.
inline constexpr int caretPolicySlop = 0x1;
inline constexpr int caretPolicyStrict = 0x4;
inline constexpr int caretPolicyJumps = 0x10;
inline constexpr int caretPolicyEven = 0x8;

// Slops are held to 0 up to this size: the scrolling triples them.
inline constexpr int largestCaretSlop = 1 << 24;

struct CaretPolicies {
    int xPolicy = caretPolicySlop | caretPolicyEven;
    int xSlop = 50; // pixels
    int yPolicy = caretPolicyEven;
    int ySlop = 0; // lines
};

// The scroll position the caret policies ask for.
struct ScrollPosition {
    int xOffset = 0;
    Line topLine = 0;
    constexpr bool operator==(const ScrollPosition &) const noexcept = default;
};

} // namespace Tessera::Internal
