// How long styling takes: an estimate of the seconds needed per 1024 bytes,
// refined by each measured pass and used to size the next one so that it
// fits a time budget.
#pragma once

#include <algorithm>
#include <cstdint>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

class StylingRateEstimate {
public:
    static constexpr double initialSecondsPerKilobyte = 1e-6;
    // The estimate never falls below this, so that a run of instant passes
    // cannot make the next budget unbounded.
    static constexpr double minimumSecondsPerKilobyte = 1e-7;
    static constexpr Position minimumKilobytes = 8;
    static constexpr Position maximumKilobytes = 65536;

    // An estimate nothing has measured yet: its starting value is no
    // machine's (a lexer at 1 GB/s), so it answers with the least until the
    // first measurement, which it then takes whole.
    constexpr StylingRateEstimate() noexcept = default;
    explicit constexpr StylingRateEstimate(double secondsPerKilobyte) noexcept
        : estimate(secondsPerKilobyte), measured(true), largestMeasuredKilobytes(maximumKilobytes) {}

    constexpr double SecondsPerKilobyte() const noexcept { return estimate; }

    // Measurements of less than 1024 bytes are too noisy and are ignored;
    // others move the estimate a quarter of the way towards the measured rate.
    constexpr void AddMeasurement(Position bytes, double seconds) noexcept {
        if (bytes < 1024)
            return;
        const double rate = 1024.0 * seconds / static_cast<double>(bytes);
        estimate = std::max(measured ? 0.25 * rate + 0.75 * estimate : rate, minimumSecondsPerKilobyte);
        measured = true;
        largestMeasuredKilobytes = std::max(largestMeasuredKilobytes, bytes / 1024);
    }

    // The bytes that can be styled in the time: between 8 KB and 64 MB, and
    // beyond 1 MiB no more than a few times the largest stretch measured. A rate taken
    // from small passes (a screen's worth, in warm caches) can be several
    // times what a large pass sustains, so that a plan made from it alone
    // (a far jump styling all the text above, an idle step) would keep the
    // window waiting that many times its budget: passes grow towards the
    // budget instead, each measured on the way.
    constexpr Position BytesForTime(double seconds) const noexcept {
        if (!measured)
            return minimumKilobytes * 1024;
        const double kilobytes = seconds / estimate;
        // Compared as a double first: the quotient may not fit an integer.
        Position whole = maximumKilobytes;
        if (!(kilobytes >= static_cast<double>(maximumKilobytes)))
            whole = kilobytes > 0.0 ? static_cast<Position>(kilobytes) : 0;
        const Position grown = std::max(largestMeasuredKilobytes * growthOverMeasured, ungrownKilobytes);
        return std::clamp(std::min(whole, grown), minimumKilobytes, maximumKilobytes) * 1024;
    }

private:
    static constexpr Position growthOverMeasured = 4;
    // Up to this a plan follows the rate alone: a file this small is styled
    // at once, whatever was measured.
    static constexpr Position ungrownKilobytes = 1024;

    double estimate = initialSecondsPerKilobyte;
    bool measured = false;
    // An estimate given as known (benchmarks, tests) plans as far as it says.
    Position largestMeasuredKilobytes = 0;
};

} // namespace Tessera::Internal
