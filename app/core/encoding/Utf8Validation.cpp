#include "app/core/encoding/Utf8Validation.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace Korvelin::App {

namespace {

// The automaton: 9 states numbered by multiples of 12 (one row of the
// transition table per state), 12 byte classes.
constexpr std::uint8_t Accept = 0;
constexpr std::uint8_t Reject = 12;

constexpr std::array<std::uint8_t, 256> ByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int b = 0; b < 256; b++) {
        std::uint8_t c = 8;
        if (b < 0x80)
            c = 0;
        else if (b < 0x90)
            c = 1;
        else if (b < 0xA0)
            c = 9;
        else if (b < 0xC0)
            c = 7;
        else if (b < 0xC2)
            c = 8;
        else if (b < 0xE0)
            c = 2;
        else if (b == 0xE0)
            c = 10;
        else if (b == 0xED)
            c = 4;
        else if (b < 0xF0)
            c = 3;
        else if (b == 0xF0)
            c = 11;
        else if (b < 0xF4)
            c = 6;
        else if (b == 0xF4)
            c = 5;
        classes[static_cast<std::size_t>(b)] = c;
    }
    return classes;
}();

// Rows: 0 accept, 12 reject, 24 one trail byte left, 36 two left, 48 after E0
// (A0-BF), 60 after ED (80-9F), 72 after F0 (90-BF), 84 after F1-F3 (three
// trails), 96 after F4 (80-8F).
constexpr std::array<std::uint8_t, 108> Transitions = {
    // class: 0   1   2   3   4   5   6   7   8   9  10  11
    0,  12, 24, 36, 60, 96, 84, 12, 12, 12, 48, 72, // accept
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, // reject
    12, 0,  12, 12, 12, 12, 12, 0,  12, 0,  12, 12, // one trail left
    12, 24, 12, 12, 12, 12, 12, 24, 12, 24, 12, 12, // two trails left
    12, 12, 12, 12, 12, 12, 12, 24, 12, 12, 12, 12, // after E0
    12, 24, 12, 12, 12, 12, 12, 12, 12, 24, 12, 12, // after ED
    12, 12, 12, 12, 12, 12, 12, 36, 12, 36, 12, 12, // after F0
    12, 36, 12, 12, 12, 12, 12, 36, 12, 36, 12, 12, // after F1-F3
    12, 36, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, // after F4
};

inline std::uint8_t Step(std::uint8_t state, unsigned char byte) noexcept {
    return Transitions[static_cast<std::size_t>(state) + ByteClasses[byte]];
}

constexpr std::size_t SkipBlock = 32;

inline bool BlockIsSevenBit(const char *p) noexcept {
    std::uint64_t words[SkipBlock / 8];
    std::memcpy(words, p, SkipBlock);
    return ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) == 0;
}

} // namespace

bool IsValidUtf8Bytewise(std::string_view bytes) noexcept {
    std::uint8_t state = Accept;
    for (const char ch : bytes) {
        state = Step(state, static_cast<unsigned char>(ch));
        if (state == Reject)
            return false;
    }
    return state == Accept;
}

bool IsValidUtf8(std::string_view bytes) noexcept {
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    std::uint8_t state = Accept;
    while (p < end) {
        if (state == Accept && static_cast<std::size_t>(end - p) >= SkipBlock && BlockIsSevenBit(p)) {
            p += SkipBlock;
            continue;
        }
        state = Step(state, static_cast<unsigned char>(*p++));
        if (state == Reject)
            return false;
    }
    return state == Accept;
}

} // namespace Korvelin::App
