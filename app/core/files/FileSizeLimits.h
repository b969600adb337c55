// The sizes that bound reading, detecting and converting a file.
#pragma once

#include "document/storage/TextLengthLimit.h"

#include <cstdint>

namespace Korvelin::App {

// The longest text a document holds. A file's text, as converted on loading,
// must fit it.
inline constexpr std::uint64_t DocumentTextCeiling = static_cast<std::uint64_t>(Tessera::Internal::MaxTextLength);

// The largest file a load accepts, whatever the memory: a longer file's
// bytes would never fit a document.
inline constexpr std::uint64_t LoadSizeCeiling = DocumentTextCeiling;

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
