// The sizes that bound reading, detecting and converting a file.
#pragma once

#include <cstdint>

namespace Korvelin::App {

// The largest file a load accepts, whatever the memory.
inline constexpr std::uint64_t LoadSizeCeiling = 2'147'483'648ULL;

// Above this many bytes a text is not converted in one piece: detection only
// looks for a signature and UTF-8, and saving converts in pieces.
inline constexpr std::uint64_t ConversionLimit = 1'073'741'807ULL;

// The load limit: half of the available physical memory, at most the ceiling.
constexpr std::uint64_t LoadSizeLimit(std::uint64_t availablePhysicalMemory) {
    const std::uint64_t half = availablePhysicalMemory / 2;
    return half < LoadSizeCeiling ? half : LoadSizeCeiling;
}

// A file of exactly the limit still loads.
constexpr bool FitsLoadLimit(std::uint64_t fileSize, std::uint64_t limit) {
    return fileSize <= limit;
}

} // namespace Korvelin::App
