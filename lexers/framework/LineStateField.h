// One field of a colouriser's packed line state: a count or mark kept in a
// fixed run of bits. Values are held within the field (negative ones at 0,
// larger ones at the field's largest value), so that a deep nesting never
// spills into the neighbouring field; a colouriser that keeps such a count
// in memory holds it the same way, so that a restart reads back exactly what
// a whole pass carries.
#pragma once

namespace Tessera::Internal {

struct LineStateField {
    int shift;
    int bits;

    constexpr int Largest() const noexcept { return (1 << bits) - 1; }
    // The value held within the field.
    constexpr int Hold(int value) const noexcept { return value < 0 ? 0 : (value > Largest() ? Largest() : value); }
    // The value in place, held within the field.
    constexpr int Pack(int value) const noexcept {
        return static_cast<int>(static_cast<unsigned>(Hold(value)) << shift);
    }
    // The field read back from a line state.
    constexpr int Read(int state) const noexcept {
        return static_cast<int>((static_cast<unsigned>(state) >> shift) & static_cast<unsigned>(Largest()));
    }
    // One more, held at the largest value.
    constexpr int Raised(int value) const noexcept { return Hold(value + 1); }
};

} // namespace Tessera::Internal
