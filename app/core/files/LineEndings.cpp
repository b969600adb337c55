#include "app/core/files/LineEndings.h"

#include <algorithm>
#include <limits>

namespace Korvelin::App {

EolMode EolModeFromSetting(int setting) {
    switch (setting) {
    case 1:
        return EolMode::Lf;
    case 2:
        return EolMode::Cr;
    default:
        return EolMode::CrLf;
    }
}

LineEndingCounts CountLineEndings(std::string_view text) noexcept {
    LineEndingCounts counts;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; i++) {
        const char ch = text[i];
        if (ch == '\r') {
            if (i + 1 < n && text[i + 1] == '\n') {
                counts.crLf++;
                i++;
            } else {
                counts.cr++;
            }
        } else if (ch == '\n') {
            counts.lf++;
        }
    }
    return counts;
}

EolMode ChooseEolMode(const LineEndingCounts &counts, EolMode defaultMode) noexcept {
    const std::int64_t largest = std::max({counts.crLf, counts.cr, counts.lf});
    const std::int64_t defaultCount = defaultMode == EolMode::CrLf ? counts.crLf
                                      : defaultMode == EolMode::Cr ? counts.cr
                                                                   : counts.lf;
    if (defaultCount == largest)
        return defaultMode;
    if (counts.crLf == largest)
        return EolMode::CrLf;
    if (counts.lf >= std::max(counts.crLf, counts.cr))
        return EolMode::Lf;
    return EolMode::Cr;
}

void RecordLineEndings(FileIOStatus &status, const LineEndingCounts &counts) {
    constexpr std::int64_t Most = std::numeric_limits<std::int32_t>::max();
    status.crLfCount = static_cast<std::int32_t>(std::min(counts.crLf, Most));
    status.crCount = static_cast<std::int32_t>(std::min(counts.cr, Most));
    status.lfCount = static_cast<std::int32_t>(std::min(counts.lf, Most));
    status.lineCount = static_cast<std::int32_t>(std::min(counts.LineCount(), Most));
    status.eolMode = ChooseEolMode(counts, status.eolMode);
    status.inconsistentLineEndings = counts.Inconsistent();
}

} // namespace Korvelin::App
