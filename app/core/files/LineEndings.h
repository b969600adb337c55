// Counting the line endings of a loaded text and choosing its mode.
#pragma once

#include "app/core/files/FileIOStatus.h"

#include <string_view>

namespace Korvelin::App {

struct LineEndingCounts {
    std::int64_t crLf = 0;
    std::int64_t cr = 0;
    std::int64_t lf = 0;

    std::int64_t LineCount() const { return crLf + cr + lf + 1; }
    bool Inconsistent() const { return (crLf != 0) + (cr != 0) + (lf != 0) > 1; }
};

LineEndingCounts CountLineEndings(std::string_view text) noexcept;

// The mode a text gets: the default while its count ties the largest, else
// CR+LF, LF or CR by which occurs most.
EolMode ChooseEolMode(const LineEndingCounts &counts, EolMode defaultMode) noexcept;

// Stores counts, line count, mode and the inconsistent flag in the status;
// the status's mode is the default on entry.
void RecordLineEndings(FileIOStatus &status, const LineEndingCounts &counts);

// The line-ending boxes list CR+LF, LF, CR, while the component numbers the
// modes CR+LF, CR, LF; the same swap converts either way. "DefaultEOLMode"
// holds the box's index.
int EolComboIndex(EolMode mode);
EolMode EolModeOfComboIndex(int index);

} // namespace Korvelin::App
