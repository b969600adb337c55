// Unix timestamps in seconds, milliseconds, microseconds and nanoseconds,
// counted from the system time the platform reads.
#pragma once

#include <cstdint>
#include <string>

namespace Korvelin::Commands {

enum class EpochUnit {
    Seconds,
    Milliseconds,
    Microseconds,
    Nanoseconds
};

// 1970-01-01 UTC in 100-nanosecond intervals since 1601-01-01 UTC, the count
// the platform's system time is read in.
inline constexpr std::uint64_t UnixEpochIn100ns = 116444736000000000ull;

// The decimal count since the epoch of a system time in 100-nanosecond
// intervals since 1601; a time before the epoch counts as 0.
std::string EpochTimestampText(std::uint64_t systemTime100ns, EpochUnit unit);

} // namespace Korvelin::Commands
