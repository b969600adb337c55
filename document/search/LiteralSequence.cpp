/*
 * Finds where a required run of bytes occurs in gap-split text, and finds bytes of 0x80 and above.
 * A table of byte commonness drives the search: each Append or DropLast runs ChooseAnchor, which
 * picks the two positions whose bytes are rarest. FindForward scans for those two and passes each
 * hit to OccursAt, which compares the whole sequence. Where SSE2 is available the scans take 16
 * bytes at a time inside one text segment, and fall back to single steps near the gap and the end.
 */
#include "document/search/LiteralSequence.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "document/text/EitherByteScan.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KORVELIN_HIGH_BYTE_SSE2 1
#endif

namespace Tessera::Internal {

namespace {

// Higher values mean more common. Later assignments overwrite earlier ones, so the general fills
// must come before the exceptions, such as line ends and tab after the control bytes.
constexpr std::array<unsigned char, 256> MakeByteCommonness() {
    std::array<unsigned char, 256> commonness{};
    for (auto &c : commonness)
        c = 100;
    for (int b = 0; b < 0x20; b++)
        commonness[static_cast<std::size_t>(b)] = 10;
    commonness['\n'] = commonness['\r'] = commonness['\t'] = 200;
    commonness[' '] = 255;
    const char *letters = "etaoinshrdlcumwfgypbvkjxqz";
    // Letters run from most to least common. For 'q' at index 24 this gives 250 - 144 = 106, and
    // 90 - 72 = 18 for 'Q', so no value leaves the byte range.
    for (int i = 0; letters[i]; i++) {
        commonness[static_cast<unsigned char>(letters[i])] = static_cast<unsigned char>(250 - 6 * i);
        commonness[static_cast<unsigned char>(letters[i] - 'a' + 'A')] = static_cast<unsigned char>(90 - 3 * i);
    }
    for (int d = '0'; d <= '9'; d++)
        commonness[static_cast<std::size_t>(d)] = 120;
    for (const char *p = ".,;:-_'\"()=/*{}<>[]"; *p; p++)
        commonness[static_cast<unsigned char>(*p)] = 150;
    return commonness;
}
constexpr std::array<unsigned char, 256> Commonness = MakeByteCommonness();

} // namespace

unsigned char ByteCommonness(unsigned char byte) noexcept {
    return Commonness[byte];
}

// Once full, further positions are ignored and DropLast removes the last stored one. What remains
// is still a prefix of the run, so it is still required.
void LiteralSequence::Append(unsigned char a, unsigned char b) noexcept {
    if (count == Capacity)
        return;
    alternatives[static_cast<std::size_t>(count++)] = {a, b};
    ChooseAnchor();
}

void LiteralSequence::DropLast() noexcept {
    if (count > 0)
        count--;
    ChooseAnchor();
}

// The stored pairs stay in the array, as count bounds every read of them.
void LiteralSequence::Clear() noexcept {
    count = 0;
    anchor = 0;
    second = 0;
}

// A position with two byte values scores the sum of both, since either one produces a hit. For
// exact "the" the scores are 244, 208 and 250, so anchor is 1 and second is 0. Ties keep the
// earlier position.
void LiteralSequence::ChooseAnchor() noexcept {
    const auto rarity = [this](int i) {
        const auto &pair = alternatives[static_cast<std::size_t>(i)];
        return Commonness[pair[0]] + (pair[0] == pair[1] ? 0 : Commonness[pair[1]]);
    };
    anchor = 0;
    for (int i = 1; i < count; i++) {
        if (rarity(i) < rarity(anchor))
            anchor = i;
    }
    // The start value must differ from anchor: no other position scores below the anchor, so
    // starting there would leave both the same.
    second = anchor == 0 ? std::min(1, count - 1) : 0;
    for (int i = 0; i < count; i++) {
        if (i != anchor && rarity(i) < rarity(second))
            second = i;
    }
}

bool LiteralSequence::OccursAt(const SplitTextView &view, Position p) const noexcept {
    for (int i = 0; i < count; i++) {
        const auto b = static_cast<unsigned char>(view.ByteAtOrDefault(p + i, 0));
        const auto &pair = alternatives[static_cast<std::size_t>(i)];
        if (b != pair[0] && b != pair[1])
            return false;
    }
    return true;
}

#ifdef KORVELIN_HIGH_BYTE_SSE2
namespace {

// Bit i set when byte i of the 16 at block is a or b.
std::uint32_t EitherMask(const char *block, const std::array<unsigned char, 2> &pair) noexcept {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block));
    const __m128i a = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(pair[0])));
    const __m128i b = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(pair[1])));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(a, b)));
}

} // namespace
#endif

Position LiteralSequence::FindForward(const SplitTextView &view, Position from, Position end) const noexcept {
    if (Empty())
        return from <= end ? from : -1;
    end = std::min(end, view.length);
    // Negative when the sequence is longer than the text, in which case neither loop below runs
    // and the result is -1.
    const Position last = end - Size(); // the last candidate
    Position p = std::max<Position>(from, 0);
#ifdef KORVELIN_HIGH_BYTE_SSE2
    if (count > 1) {
        // Sixteen candidates at a time, kept only where both the rarest
        // position and the next rarest hold one of their bytes: far fewer
        // hits to compare in full than with one position alone.
        const auto &probe = alternatives[static_cast<std::size_t>(anchor)];
        const auto &check = alternatives[static_cast<std::size_t>(second)];
        // Both loads together reach up to byte p + reach - 1. With anchor 1 and second 0, reach is
        // 17 and bytes p to p + 16 are read, which must all lie in one segment.
        const Position reach = std::max(anchor, second) + 16;
        while (p <= last) {
            const bool inFront = p < view.frontLength;
            const char *base = inFront ? view.front : view.back;
            const Position segmentEnd = inFront ? view.frontLength : view.length;
            for (; p + 15 <= last && p + reach <= segmentEnd; p += 16) {
                std::uint32_t mask = EitherMask(base + p + anchor, probe) & EitherMask(base + p + second, check);
                // Bits are taken from lowest to highest, so the first candidate that passes is the
                // earliest.
                for (; mask; mask &= mask - 1) {
                    const Position candidate = p + std::countr_zero(mask);
                    if (OccursAt(view, candidate))
                        return candidate;
                }
            }
            // Near the gap or the end: one candidate at a time.
            if (p <= last && OccursAt(view, p))
                return p;
            // Single steps continue until a full block fits again, which after the gap means in
            // the back segment.
            p++;
        }
        return -1;
    }
#endif
    const auto &probe = alternatives[static_cast<std::size_t>(anchor)];
    // The anchor byte of a candidate at p lies at p + anchor.
    const Position probeEnd = last + anchor + 1;
    for (p += anchor; p < probeEnd;) {
        const Position hit =
            FindEitherByteForward(view, p, probeEnd, static_cast<char>(probe[0]), static_cast<char>(probe[1]));
        if (hit >= probeEnd)
            return -1;
        if (OccursAt(view, hit - anchor))
            return hit - anchor;
        // Only the anchor byte was ruled out, so the scan resumes right behind it and overlapping
        // candidates are still tried.
        p = hit + 1;
    }
    return -1;
}

Position FindHighByteForward(const SplitTextView &view, Position from, Position end) noexcept {
    end = std::min(end, view.length);
    Position p = std::max<Position>(from, 0);
    while (p < end) {
        // Each segment is indexed by the position itself.
        const bool inFront = p < view.frontLength;
        const char *base = inFront ? view.front : view.back;
        const Position segmentEnd = inFront ? std::min(end, view.frontLength) : end;
#ifdef KORVELIN_HIGH_BYTE_SSE2
        // The sign bits of 16 bytes at once are the high bytes.
        constexpr Position block = 16;
        // Measuring the bytes left keeps each load inside the segment; a shorter tail goes to the
        // loop below.
        for (; segmentEnd - p >= block; p += block) {
            const auto mask = static_cast<std::uint32_t>(
                _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(base + p))));
            if (mask)
                return p + std::countr_zero(mask);
        }
#endif
        for (; p < segmentEnd; p++) {
            if (static_cast<unsigned char>(base[p]) >= 0x80)
                return p;
        }
    }
    // This is the end clipped to the text length, which can be lower than the argument passed in.
    return end;
}

} // namespace Tessera::Internal
