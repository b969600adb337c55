// Remembers the measured character positions of short texts by style, so that
// repeated words, indentation and short runs are measured once. Shared by the
// UI thread and the layout and wrapping workers under one exclusive lock.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/OsServices.h"

namespace Tessera::Internal {

class DrawSurface;
struct TextStyle;

class WidthCache {
public:
    static constexpr std::size_t longestCachedText = 56;
    static constexpr int utf8Flag = 0x10000;
    static constexpr std::size_t initialEntries = 1024;
    // Sizes asked for are held to 1 up to this many entries (16 MiB of them).
    static constexpr std::size_t largestEntries = std::size_t{1} << 20;

    WidthCache();
    ~WidthCache();
    WidthCache(const WidthCache &) = delete;
    WidthCache &operator=(const WidthCache &) = delete;

    void Clear();
    void SetSize(std::size_t entries);
    std::size_t Size() const noexcept { return entries.size(); }
    void MeasureWidths(DrawSurface &surface, const TextStyle &style, int styleNumberAndFlags, std::string_view text,
                       double *positionsOut);

    // Whether an identical text of the style is stored (for tests and statistics).
    bool Holds(int styleNumber, std::string_view text);
    std::uint32_t Clock() const noexcept { return clock; }

private:
    struct Entry {
        std::uint16_t style = 0;
        std::uint16_t clock = 0;
        std::int32_t length = 0;
        unsigned char *data = nullptr; // length doubles, then length text bytes
        bool Matches(std::uint16_t style_, std::string_view text) const noexcept;
    };
    Entry *Probe(std::uint16_t style, std::string_view text, std::size_t &first, std::size_t &second) noexcept;

    std::vector<Entry> entries;
    Platform::ExclusiveLock lock;
    std::uint32_t clock = 1;
    bool allClear = true;
};

} // namespace Tessera::Internal
