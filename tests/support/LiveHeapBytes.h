// The bytes the heap holds for the program now, where the allocator can tell
// (the address-checking builds): what a structure keeps, measured by tests.
#pragma once

#include <cstddef>
#include <optional>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVELIN_HEAP_IS_COUNTED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KORVELIN_HEAP_IS_COUNTED)
#define KORVELIN_HEAP_IS_COUNTED 1
#endif
#if KORVELIN_HEAP_IS_COUNTED
#include <sanitizer/allocator_interface.h>
#endif

namespace Tessera::Internal::Testing {

// Empty where the heap is not counted.
inline std::optional<std::size_t> LiveHeapBytes() {
#if KORVELIN_HEAP_IS_COUNTED
    return __sanitizer_get_current_allocated_bytes();
#else
    return std::nullopt;
#endif
}

} // namespace Tessera::Internal::Testing
