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
        : estimate(secondsPerKilobyte), measured(true) {}

    constexpr double SecondsPerKilobyte() const noexcept { return estimate; }

    // Measurements of less than 1024 bytes are too noisy and are ignored;
    // others move the estimate a quarter of the way towards the measured rate.
    constexpr void AddMeasurement(Position bytes, double seconds) noexcept {
        if (bytes < 1024)
            return;
        const double rate = 1024.0 * seconds / static_cast<double>(bytes);
        estimate = std::max(measured ? 0.25 * rate + 0.75 * estimate : rate, minimumSecondsPerKilobyte);
        measured = true;
    }

    // The bytes that can be styled in the time: between 8 KB and 64 MB.
    constexpr Position BytesForTime(double seconds) const noexcept {
        if (!measured)
            return minimumKilobytes * 1024;
        const double kilobytes = seconds / estimate;
        // Compared as a double first: the quotient may not fit an integer.
        Position whole = maximumKilobytes;
        if (!(kilobytes >= static_cast<double>(maximumKilobytes)))
            whole = kilobytes > 0.0 ? static_cast<Position>(kilobytes) : 0;
        return std::clamp(whole, minimumKilobytes, maximumKilobytes) * 1024;
    }

private:
    double estimate = initialSecondsPerKilobyte;
    bool measured = false;
};

} // namespace Tessera::Internal
