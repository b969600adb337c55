// Finding the next byte that is one of two values in the two segments of a
// gap buffer, 32 bytes at a time with vector compares where the processor has
// them. Brace matching uses it to skip quickly to candidate braces.
#pragma once

#include <cstdint>

#include "document/basics/Positions.h"
#include "document/storage/SplitTextView.h"

namespace Tessera::Internal {

// Bytes a block mask covers.
constexpr Position EitherByteBlockSize = 32;

// Bit i set when block[i] is a or b, for the EitherByteBlockSize bytes from block.
std::uint32_t EitherByteMask(const char *block, char a, char b) noexcept;

// The first position p with from <= p < end whose byte is a or b; end when
// there is none.
Position FindEitherByteForward(const SplitTextView &view, Position from, Position end, char a, char b) noexcept;

// The last position p with stop <= p <= from whose byte is a or b; stop - 1
// when there is none.
Position FindEitherByteBackward(const SplitTextView &view, Position from, Position stop, char a, char b) noexcept;

} // namespace Tessera::Internal
