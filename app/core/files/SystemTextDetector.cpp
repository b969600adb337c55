/*
 * Guesses the byte order of UTF-16 text by counting units in which exactly one byte is zero, and
 * on which side. An odd last byte is ignored.
 */
#include "app/core/files/SystemTextDetector.h"

#include <cstddef>

namespace Korvelin::App {

unsigned NeutralUnicodeTest(std::string_view bytes) noexcept {
    const std::size_t units = bytes.size() / 2;
    if (units == 0)
        return 0;
    std::size_t highZeroLittle = 0;
    std::size_t highZeroBig = 0;
    for (std::size_t i = 0; i < units; i++) {
        const bool first = bytes[2 * i] == 0;
        const bool second = bytes[2 * i + 1] == 0;
        if (second && !first)
            highZeroLittle++;
        if (first && !second)
            highZeroBig++;
    }
    // Units with two zero bytes count for neither order but still weigh in the total. More than
    // half is needed: of 4 units, 3 decide and 2 do not.
    if (highZeroLittle * 2 > units && highZeroLittle > highZeroBig)
        return UnicodeTest::Ascii16;
    if (highZeroBig * 2 > units && highZeroBig > highZeroLittle)
        return UnicodeTest::ReverseAscii16;
    return 0;
}

} // namespace Korvelin::App
