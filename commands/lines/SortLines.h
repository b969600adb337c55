// Sort Lines: the selected lines reordered (ascending or descending, ordinal
// or logical, case-insensitive, from a rectangle's column or by file
// extension, or shuffled), with duplicate lines merged, removed or kept alone.
#pragma once

#include "commands/ComponentCaller.h"
#include "commands/lines/LineComparisons.h"

#include <cstdint>

namespace Korvelin::Commands {

namespace SortFlag {
inline constexpr std::uint32_t Descending = 0x1;
inline constexpr std::uint32_t CaseInsensitive = 0x2;
inline constexpr std::uint32_t Logical = 0x4;
inline constexpr std::uint32_t ColumnSort = 0x8;
inline constexpr std::uint32_t GroupByFileType = 0x10;
inline constexpr std::uint32_t DontSort = 0x20;
inline constexpr std::uint32_t Shuffle = 0x40;
inline constexpr std::uint32_t MergeDuplicates = 0x80;
inline constexpr std::uint32_t RemoveDuplicates = 0x100;
inline constexpr std::uint32_t RemoveUnique = 0x200;
// What the two menu commands ask for.
inline constexpr std::uint32_t MergeDuplicateLines = MergeDuplicates | DontSort;
inline constexpr std::uint32_t RemoveDuplicateLines = RemoveDuplicates | DontSort;
} // namespace SortFlag

// What sorting needs beyond the view.
struct SortContext {
    LineComparisons &comparisons;
    int tabWidth = 8;
    std::uint32_t shuffleSeed = 0; // the tick count in the program
};

void SortLines(ComponentCaller &view, std::uint32_t flags, const SortContext &context);

} // namespace Korvelin::Commands
