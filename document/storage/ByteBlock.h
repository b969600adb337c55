// A block of bytes from the C allocator with its single owner, so that the
// text storage can hand a block it allocated to the undo history.
#pragma once

#include <cstdlib>
#include <memory>
#include <new>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

struct FreeBytes {
    void operator()(char *bytes) const noexcept { std::free(bytes); }
};

using ByteBlock = std::unique_ptr<char, FreeBytes>;

// A block of capacity bytes left uninitialised (every byte handed out is
// written first); std::bad_alloc when there is no room.
inline ByteBlock AllocateByteBlock(Position capacity) {
    char *bytes = static_cast<char *>(std::malloc(static_cast<std::size_t>(capacity > 0 ? capacity : 1)));
    if (bytes == nullptr)
        throw std::bad_alloc();
    return ByteBlock(bytes);
}

// Bytes handed over with the block that holds them: bytes points inside block.
struct HandedBytes {
    ByteBlock block;
    const char *bytes = nullptr;
};

} // namespace Tessera::Internal
