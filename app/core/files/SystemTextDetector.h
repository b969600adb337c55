// The system's own text statistics, used as the last resort of encoding
// detection. On Windows the program fills this with the system's Unicode test
// and code-page detector; elsewhere the neutral Unicode test stands in and no
// code page is guessed.
#pragma once

#include <string_view>
#include <vector>

namespace Korvelin::App {

// Bits of a Unicode test result.
namespace UnicodeTest {
inline constexpr unsigned LittleEndianMask = 0x000F; // the text looks like UTF-16LE
inline constexpr unsigned BigEndianMask = 0x00F0;    // the text looks like byte-swapped UTF-16
inline constexpr unsigned IllegalChars = 0x0100;     // units that no UTF-16 text holds
inline constexpr unsigned Failed = 0xFFFF;
inline constexpr unsigned Ascii16 = 0x0001;
inline constexpr unsigned ReverseAscii16 = 0x0010;
} // namespace UnicodeTest

// One guess of a code-page detector with its confidence (0-100).
struct CodePageGuess {
    unsigned codePage = 0;
    int confidence = 0;
};

class SystemTextDetector {
public:
    virtual ~SystemTextDetector() = default;
    // The Unicode test's result bits for the whole text.
    virtual unsigned TestUnicode(std::string_view bytes) const = 0;
    // Up to maxGuesses code pages the text may be in, best first; empty when
    // the detector is not available.
    virtual std::vector<CodePageGuess> GuessCodePages(std::string_view bytes, int maxGuesses) const = 0;
};

// A plain statistical Unicode test: the text looks like UTF-16 of one byte
// order when most of its units have a zero high byte in that order.
unsigned NeutralUnicodeTest(std::string_view bytes) noexcept;

} // namespace Korvelin::App
