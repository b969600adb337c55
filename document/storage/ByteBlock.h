// A block of bytes from the C allocator with its single owner, so that the
// text storage can hand a block it allocated to the undo history.
#pragma once

#include <cstdlib>
#include <memory>

namespace Tessera::Internal {

struct FreeBytes {
    void operator()(char *bytes) const noexcept { std::free(bytes); }
};

using ByteBlock = std::unique_ptr<char, FreeBytes>;

// Bytes handed over with the block that holds them: bytes points inside block.
struct HandedBytes {
    ByteBlock block;
    const char *bytes = nullptr;
};

} // namespace Tessera::Internal
