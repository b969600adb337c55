/*
 * Converts a system time in 100-nanosecond ticks to a decimal Unix timestamp in the requested
 * unit, dropping fractions.
 */
#include "commands/insert/EpochTimestamp.h"

namespace Korvelin::Commands {

std::string EpochTimestampText(std::uint64_t systemTime100ns, EpochUnit unit) {
    // Times before 1970 become 0, as the unsigned subtraction would otherwise wrap to a huge
    // number.
    const std::uint64_t ticks = systemTime100ns > UnixEpochIn100ns ? systemTime100ns - UnixEpochIn100ns : 0;
    switch (unit) {
    case EpochUnit::Seconds:
        return std::to_string(ticks / 10000000);
    case EpochUnit::Milliseconds:
        return std::to_string(ticks / 10000);
    case EpochUnit::Microseconds:
        return std::to_string(ticks / 10);
    case EpochUnit::Nanoseconds:
        return std::to_string(ticks * 100);
    }
    return {};
}

} // namespace Korvelin::Commands
