/*
 * Derives at compile time, from the catalogue's rows, the ranges of message numbers that take each
 * route, so that membership is tested against ranges instead of rows. ForEachRun finds the runs;
 * RunCount walks them once to size an array, and RangesOf walks them again to fill it. The
 * accessors return spans over these constants, which stay valid for the whole run of the program.
 */
#include "editor/messages/MessageRoutes.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "editor/messages/MessageCatalogue.h"

namespace Tessera::Internal {

namespace {

using namespace MessageRoute;

// Walks the runs of consecutive numbers that take a route, in ascending order.
template <typename Visit>
constexpr void ForEachRun(unsigned int route, Visit visit) {
    const std::span<const MessageEntry> rows = Catalogue::rows;
    std::size_t i = 0;
    while (i < rows.size()) {
        if (!(rows[i].routes & route)) {
            i++;
            continue;
        }
        const unsigned int first = rows[i].number;
        unsigned int last = first;
        // Relies on the rows ascending by number. If 2001, 2002 and 2004 take the route, the gap
        // ends the first run, giving 2001-2002 and 2004-2004. The row that ends a run is not
        // consumed: i stays on it for the outer loop to test again.
        for (i++; i < rows.size() && (rows[i].routes & route) && rows[i].number == last + 1; i++)
            last = rows[i].number;
        visit(MessageRange{.first = first, .last = last});
    }
}

constexpr std::size_t RunCount(unsigned int route) {
    std::size_t count = 0;
    ForEachRun(route, [&count](MessageRange) { count++; });
    return count;
}

// The numbers that take a route as the fewest ranges.
template <unsigned int route>
constexpr std::array<MessageRange, RunCount(route)> RangesOf() {
    std::array<MessageRange, RunCount(route)> ranges{};
    std::size_t count = 0;
    ForEachRun(route, [&](MessageRange range) { ranges[count++] = range; });
    return ranges;
}

constexpr auto recordable = RangesOf<recorded>();
constexpr auto keyCommands = RangesOf<keyCommand>();
constexpr auto styleSettingRanges = RangesOf<styleSetting>();
constexpr auto styleReadingRanges = RangesOf<styleReading>();
constexpr auto addressArguments = RangesOf<address>();

} // namespace

bool InRanges(std::span<const MessageRange> ranges, unsigned int number) noexcept {
    return std::any_of(ranges.begin(), ranges.end(),
                       [number](const MessageRange &range) { return range.first <= number && number <= range.last; });
}

unsigned int CountInRanges(std::span<const MessageRange> ranges) noexcept {
    unsigned int count = 0;
    // Both ends belong to a range, so 2001-2003 adds 3; no ranges give 0.
    for (const MessageRange &range : ranges)
        count += range.last - range.first + 1;
    return count;
}

std::span<const MessageRange> RecordableMessages() noexcept {
    return recordable;
}
std::span<const MessageRange> KeyCommandMessages() noexcept {
    return keyCommands;
}
std::span<const MessageRange> StyleSettingMessages() noexcept {
    return styleSettingRanges;
}
std::span<const MessageRange> StyleReadingMessages() noexcept {
    return styleReadingRanges;
}
std::span<const MessageRange> AddressArgumentMessages() noexcept {
    return addressArguments;
}

} // namespace Tessera::Internal
