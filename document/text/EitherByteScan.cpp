/*
 * Finds the nearest byte equal to either of two values in text held as two segments around a gap.
 * Both searches choose the segment holding the current position, test 32-byte blocks through
 * EitherByteMask while at least 64 bytes of the range remain there, and finish that segment byte
 * by byte. The outer loop then carries on in the other segment, so a block is not read across the
 * gap.
 */
#include "document/text/EitherByteScan.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KORVELIN_EITHER_BYTE_SSE2 1
#endif

namespace Tessera::Internal {

namespace {

// Scanning by blocks pays only with this many bytes ahead.
constexpr Position vectorThreshold = 64;
constexpr Position blockSize = EitherByteBlockSize;

} // namespace

std::uint32_t EitherByteMask(const char *block, char a, char b) noexcept {
#ifdef KORVELIN_EITHER_BYTE_SSE2
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    // Unaligned loads, because a block may start at any address.
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block + 16));
    // Movemask gives one bit per byte of a 16-byte half; moving the high half up by 16 keeps bit i
    // in step with block[i].
    const auto lowMask =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(low, va), _mm_cmpeq_epi8(low, vb))));
    const auto highMask =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(high, va), _mm_cmpeq_epi8(high, vb))));
    return lowMask | (highMask << 16);
#else
    std::uint32_t mask = 0;
    for (int i = 0; i < blockSize; i++) {
        if (block[i] == a || block[i] == b)
            mask |= std::uint32_t{1} << i;
    }
    return mask;
#endif
}

Position FindEitherByteForward(const SplitTextView &view, Position from, Position end, char a, char b) noexcept {
    assert(end <= view.length);
    Position p = std::max<Position>(from, 0);
    while (p < end) {
        // Each segment is indexed by the position itself.
        const bool inFront = p < view.frontLength;
        const char *base = inFront ? view.front : view.back;
        const Position chunkEnd = inFront ? std::min(end, view.frontLength) : end;
        while (chunkEnd - p >= vectorThreshold) {
            const std::uint32_t mask = EitherByteMask(base + p, a, b);
            // The lowest set bit is the earliest match: with p = 100 and bit 3 lowest, the result
            // is 103.
            if (mask)
                return p + std::countr_zero(mask);
            p += blockSize;
        }
        for (; p < chunkEnd; p++) {
            if (base[p] == a || base[p] == b)
                return p;
        }
    }
    return end;
}

Position FindEitherByteBackward(const SplitTextView &view, Position from, Position stop, char a, char b) noexcept {
    stop = std::max<Position>(stop, 0);
    // An empty view makes p -1, so the loop is skipped and stop - 1 is returned.
    Position p = std::min(from, view.length - 1);
    while (p >= stop) {
        const bool inBack = p >= view.frontLength;
        const char *base = inBack ? view.back : view.front;
        const Position chunkStart = inBack ? std::max(stop, view.frontLength) : stop;
        while (p - chunkStart + 1 >= vectorThreshold) {
            const std::uint32_t mask = EitherByteMask(base + p - (blockSize - 1), a, b);
            // The block ends at p, so the highest set bit is the latest match: with p = 100 and
            // bit 30 highest, 69 + 30 gives 99.
            if (mask)
                return p - (blockSize - 1) + (31 - std::countl_zero(mask));
            p -= blockSize;
        }
        for (; p >= chunkStart; p--) {
            if (base[p] == a || base[p] == b)
                return p;
        }
    }
    return stop - 1;
}

} // namespace Tessera::Internal
