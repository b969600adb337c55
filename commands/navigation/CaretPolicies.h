// The caret policies of a jump: while jumping, the target is kept well inside
// the window (strict, even slops); afterwards, the ordinary policies of typing
// and moving return.
#pragma once

#include "commands/ComponentCaller.h"

namespace Korvelin::Commands {

// The flag bits of the caret-policy messages.
namespace CaretPolicy {
inline constexpr int Slop = 0x1;
inline constexpr int Strict = 0x4;
inline constexpr int Even = 0x8;
} // namespace CaretPolicy

// One pair of horizontal and vertical policies with their slops.
struct CaretPolicies {
    int horizontalFlags = 0;
    int horizontalSlop = 0;
    int verticalFlags = 0;
    int verticalSlop = 0;
};

inline constexpr CaretPolicies JumpingCaretPolicies{
    .horizontalFlags = CaretPolicy::Slop | CaretPolicy::Strict | CaretPolicy::Even,
    .horizontalSlop = 50,
    .verticalFlags = CaretPolicy::Slop | CaretPolicy::Strict | CaretPolicy::Even,
    .verticalSlop = 5,
};
inline constexpr CaretPolicies AfterJumpCaretPolicies{
    .horizontalFlags = CaretPolicy::Slop | CaretPolicy::Even,
    .horizontalSlop = 50,
    .verticalFlags = CaretPolicy::Even,
    .verticalSlop = 0,
};

void SetCaretPolicies(ComponentCaller &view, const CaretPolicies &policies);

} // namespace Korvelin::Commands
