/*
 * Gives character positions from three sources: arithmetic for ASCII text in a monospaced style,
 * direct measuring for long texts, and a hash table for the rest. Probe works out two candidate
 * slots for a text, and a new result replaces the older of the two. A filled entry owns one block
 * with its positions and a copy of its text, and the clock, which advances with each store, gives
 * the entries their age.
 */
#include "view/layout/WidthCache.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/text/Fnv1aHash.h"
#include "view/style/TextStyle.h"
#include "view/surface/DrawSurface.h"

namespace Tessera::Internal {

namespace {

constexpr std::uint32_t secondProbeMultiplier = 620771903u;

bool AllAscii(std::string_view text) noexcept {
    std::size_t i = 0;
    // Bytes outside ASCII have their top bit set, and the bit survives the or, so one test covers
    // 16 bytes.
    for (; i + 16 <= text.size(); i += 16) {
        std::uint64_t a, b;
        std::memcpy(&a, text.data() + i, 8);
        std::memcpy(&b, text.data() + i + 8, 8);
        if ((a | b) & 0x8080808080808080ull)
            return false;
    }
    for (; i < text.size(); i++)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

} // namespace

WidthCache::WidthCache() : entries(initialEntries) {}

WidthCache::~WidthCache() {
    for (Entry &entry : entries)
        delete[] entry.data;
}

void WidthCache::Clear() {
    if (!allClear) {
        for (Entry &entry : entries) {
            delete[] entry.data;
            entry = {};
        }
    }
    clock = 1;
    allClear = true;
}

void WidthCache::SetSize(std::size_t count) {
    // Entries hold plain pointers, so their blocks must be freed before resize can drop them. The
    // new size is a power of two because Probe masks the hash with size - 1: 1000 becomes 1024.
    Clear();
    // A size from a caller may be anything: past the limit the rounding up
    // would have no answer and the table no memory.
    const std::size_t size = std::bit_ceil(std::clamp<std::size_t>(count, 1, largestEntries));
    entries.resize(size);
}

bool WidthCache::Entry::Matches(std::uint16_t style_, std::string_view text) const noexcept {
    // A clock of 0 marks an entry that was never filled; testing it first keeps memcmp away from
    // its null data.
    return clock != 0 && style == style_ && length == static_cast<std::int32_t>(text.size()) &&
           std::memcmp(data + sizeof(double) * text.size(), text.data(), text.size()) == 0;
}

// The caller must hold the lock. Both slots are set on a miss too, since MeasureWidths then stores
// into one of them. A hit leaves the entry's clock alone, so age counts from storing, not from
// last use.
WidthCache::Entry *WidthCache::Probe(std::uint16_t style, std::string_view text, std::size_t &first,
                                     std::size_t &second) noexcept {
    const std::uint32_t x = Fnv1aHash(text) ^ style;
    const std::uint32_t mask = static_cast<std::uint32_t>(entries.size() - 1);
    first = (x * Fnv1aPrime) & mask;
    second = (x * secondProbeMultiplier) & mask;
    if (entries[first].Matches(style, text))
        return &entries[first];
    if (entries[second].Matches(style, text))
        return &entries[second];
    return nullptr;
}

bool WidthCache::Holds(int styleNumber, std::string_view text) {
    Platform::LockGuard guard(lock);
    std::size_t first = 0, second = 0;
    return Probe(static_cast<std::uint16_t>(styleNumber), text, first, second) != nullptr;
}

void WidthCache::MeasureWidths(DrawSurface &surface, const TextStyle &style, int styleNumberAndFlags,
                               std::string_view text, double *positionsOut) {
    if (style.monospaceAscii && AllAscii(text)) {
        // A position is the right edge of its byte: an average width of 7 gives 7, 14, 21.
        for (std::size_t i = 0; i < text.size(); i++)
            positionsOut[i] = static_cast<double>(i + 1) * style.averageCharWidth;
        return;
    }
    const auto measure = [&] {
        if (styleNumberAndFlags & utf8Flag)
            surface.MeasureCharacterPositionsUtf8(style.Font(), text, positionsOut);
        else
            surface.MeasureCharacterPositions(style.Font(), text, positionsOut);
    };
    if (text.size() > longestCachedText) {
        measure();
        return;
    }
    const std::uint16_t styleKey = static_cast<std::uint16_t>(styleNumberAndFlags & 0xFFFF);
    std::size_t first = 0, second = 0;
    {
        Platform::LockGuard guard(lock);
        if (const Entry *hit = Probe(styleKey, text, first, second)) {
            std::memcpy(positionsOut, hit->data, sizeof(double) * text.size());
            return;
        }
    }
    // The lock is free while measuring, so other threads need not wait; two of them may therefore
    // measure and store the same text.
    measure();
    unsigned char *data = new unsigned char[(sizeof(double) + 1) * text.size()];
    std::memcpy(data, positionsOut, sizeof(double) * text.size());
    std::memcpy(data + sizeof(double) * text.size(), text.data(), text.size());
    unsigned char *replaced = nullptr;
    {
        Platform::LockGuard guard(lock);
        clock++;
        // Entries keep 16 bits of the clock. Past 0xFFFF the filled ones drop to 1 and the new one
        // gets 2, which keeps it the newest and leaves 0 for unfilled entries.
        if (clock > 0xFFFF) {
            for (Entry &entry : entries)
                if (entry.clock != 0)
                    entry.clock = 1;
            clock = 2;
        }
        allClear = false;
        // An unfilled slot has clock 0 and so is taken before a filled one; a tie goes to the
        // first.
        Entry &target = entries[second].clock < entries[first].clock ? entries[second] : entries[first];
        replaced = target.data;
        target.style = styleKey;
        target.length = static_cast<std::int32_t>(text.size());
        target.clock = static_cast<std::uint16_t>(clock);
        target.data = data;
    }
    delete[] replaced;
}

} // namespace Tessera::Internal
