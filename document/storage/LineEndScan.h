// Finding the line starts that the line ends inside a run of bytes produce.
// The text storage runs this over every insertion, so there is a plain byte
// loop (which also knows the Unicode line ends NEL, LS and PS) and a fast one
// for CR and LF only that looks at 32 bytes per step; both give exactly the
// same starts, in the same order.
#pragma once

#include <cstdint>

#include "document/basics/Positions.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define TESSERA_LINE_END_SCAN_SSE2 1
#endif

namespace Tessera::Internal {

// Line starts gathered before they go to the line index in one call.
struct LineStartBatch {
    static constexpr int Capacity = 128;
    // Line starts one block of the fast scan can add.
    static constexpr int BlockBytes = 32;
    // The fast scan hands its batch on before a block whenever one more block
    // might not fit, whichever loop filled the batch before.
    static constexpr int FastFlushAt = Capacity - BlockBytes;
    Position starts[Capacity];
    int count = 0;
};

// Bytes that the Unicode line ends are made of.
inline constexpr unsigned char NelLead = 0xC2;
inline constexpr unsigned char NelLast = 0x85;
inline constexpr unsigned char LsPsLead = 0xE2;
inline constexpr unsigned char LsPsMiddle = 0x80;
inline constexpr unsigned char LsLast = 0xA8;
inline constexpr unsigned char PsLast = 0xA9;

// Whether two bytes are NEL (U+0085).
constexpr bool IsNel(unsigned char b0, unsigned char b1) noexcept {
    return b0 == NelLead && b1 == NelLast;
}

// Whether three bytes are LS (U+2028) or PS (U+2029).
constexpr bool IsLsOrPs(unsigned char b0, unsigned char b1, unsigned char b2) noexcept {
    return b0 == LsPsLead && b1 == LsPsMiddle && (b2 == LsLast || b2 == PsLast);
}

// Whether b2 is the last byte of a Unicode line end, b0 and b1 the bytes
// before it.
constexpr bool EndsUnicodeLineEnd(unsigned char b0, unsigned char b1, unsigned char b2) noexcept {
    return IsLsOrPs(b0, b1, b2) || IsNel(b1, b2);
}

// Scans bytes[0, length): a start follows every LF, every CR not followed by
// an LF of the run (a CR LF pair gives one start, after the LF), and, when
// unicodeLineEnds is set, every NEL, LS and PS; prev2 and prev1 are the two
// bytes before the run, which can begin a Unicode line end. The start after
// bytes[i] is base + i + 1. flush(starts, count) receives the starts in order.
template <typename Flush>
void ScanLineStartsPlain(const unsigned char *bytes, Position length, Position base, unsigned char prev2,
                         unsigned char prev1, bool unicodeLineEnds, LineStartBatch &batch, Flush &&flush) {
    for (Position i = 0; i < length; i++) {
        const unsigned char b = bytes[i];
        bool ends = false;
        if (b == '\n') {
            ends = true;
        } else if (b == '\r') {
            if (i + 1 < length && bytes[i + 1] == '\n') {
                i++;
                prev2 = '\r';
                prev1 = '\n';
                if (batch.count == LineStartBatch::Capacity) {
                    flush(batch.starts, batch.count);
                    batch.count = 0;
                }
                batch.starts[batch.count++] = base + i + 1;
                continue;
            }
            ends = true;
        } else if (unicodeLineEnds) {
            ends = EndsUnicodeLineEnd(prev2, prev1, b);
        }
        if (ends) {
            if (batch.count == LineStartBatch::Capacity) {
                flush(batch.starts, batch.count);
                batch.count = 0;
            }
            batch.starts[batch.count++] = base + i + 1;
        }
        prev2 = prev1;
        prev1 = b;
    }
}

// The same starts as ScanLineStartsPlain without Unicode line ends.
template <typename Flush>
void ScanLineStartsFast(const unsigned char *bytes, Position length, Position base, LineStartBatch &batch,
                        Flush &&flush) {
    Position i = 0;
#if defined(TESSERA_LINE_END_SCAN_SSE2)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // A block needs the byte after it to decide whether its last CR pairs.
    while (i + 33 <= length) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i + 16));
        const std::uint32_t lfMask = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, lf))) |
                                     (static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, lf))) << 16);
        const std::uint32_t crMask = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, cr))) |
                                     (static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, cr))) << 16);
        if (lfMask | crMask) {
            if (batch.count > LineStartBatch::FastFlushAt) {
                flush(batch.starts, batch.count);
                batch.count = 0;
            }
            const std::uint32_t lfNext = (lfMask >> 1) | (bytes[i + 32] == '\n' ? 0x80000000u : 0u);
            std::uint32_t ends = lfMask | (crMask & ~lfNext);
            while (ends) {
                const int bit = __builtin_ctz(ends);
                batch.starts[batch.count++] = base + i + bit + 1;
                ends &= ends - 1;
            }
        }
        i += LineStartBatch::BlockBytes;
    }
#endif
    // A CR that ended the last block before an LF was not counted; the LF at i
    // is, which is where the plain loop puts that start too.
    ScanLineStartsPlain(bytes + i, length - i, base + i, 0, 0, false, batch, flush);
}

} // namespace Tessera::Internal
