// The three ways a message hands text back to its caller. A null buffer
// always asks for the size alone.
#pragma once

#include <cstddef>

#include "document/basics/Positions.h"

namespace Tessera::Internal {

// Terminated copy: the text and its NUL go to the buffer; the result is the
// length without the NUL. A null text writes an empty string and gives 0.
Position CopyTextResult(char *buffer, const char *text) noexcept;
// Counted copy without terminator. A null buffer or a length of 0 asks for
// the length (0 when there is no source); without a source a single NUL is
// written and the result is 0.
Position CopyCountedResult(char *buffer, const char *source, Position length) noexcept;
// Copies length bytes when both buffer and length are non-zero; returns the
// length in all cases.
Position CopyBytesResult(char *buffer, Position length, const char *source) noexcept;

} // namespace Tessera::Internal
