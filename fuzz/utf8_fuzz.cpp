// Fuzzes the UTF-8/UTF-16 helpers: classification, conversion both ways,
// repair of invalid UTF-8 and line-end conversion. Buffers are sized exactly
// so that AddressSanitizer catches any read or write past them.
#include "document/text/TextUtilities.h"
#include "document/text/UnicodeText.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

using namespace Tessera::Internal;

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void FuzzUtf8(std::string_view text) {
    // Classification codes and lengths.
    for (std::size_t i = 0; i < text.size(); i++) {
        const int code = ClassifyUtf8Sequence(text.substr(i));
        Check(code == 2 || code == 3 || code == 4 || code == 9 || code == 11 || code == 12);
        Check(static_cast<std::size_t>(code & Utf8ClassLengthMask) <= text.size() - i);
    }

    // Repair always yields well-formed text and leaves well-formed text alone.
    const std::string repaired = ReplaceInvalidUtf8(text);
    Check(IsWellFormedUtf8(repaired));
    const bool wellFormed = IsWellFormedUtf8(text);
    if (wellFormed)
        Check(repaired == text);

    // Lengths agree with what the decoders write.
    const std::size_t units = Utf16LengthOfUtf8(text);
    auto wide = std::make_unique<char16_t[]>(units + 1);
    Check(DecodeUtf8ToUtf16(text, wide.get(), units) == units);
    const std::size_t count = CodePointCountOfUtf8(text);
    auto codePoints = std::make_unique<char32_t[]>(count + 1);
    Check(DecodeUtf8ToCodePoints(text, codePoints.get(), count) == count);
    Check(Utf8BytesForUtf16Units(text, units) == text.size());
    Check(WideStringFromUtf8(text).size() == units);
    // A smaller output is never overrun.
    if (units > 1)
        Check(DecodeUtf8ToUtf16(text, wide.get(), units / 2) <= units / 2);

    // Well-formed text survives the round trip through UTF-16 (up to a NUL,
    // where the encoder stops).
    if (wellFormed) {
        const std::u16string_view wideView(wide.get(), units);
        const std::size_t length = Utf8LengthOfUtf16(wideView);
        const std::string_view untilNul = text.substr(0, std::min(text.find('\0'), text.size()));
        Check(length == untilNul.size());
        auto back = std::make_unique<char[]>(length);
        Check(EncodeUtf16AsUtf8(wideView, back.get(), length) == length);
        Check(std::string_view(back.get(), length) == untilNul);
        for (std::size_t k = 0; k < count; k++) {
            char encoded[5];
            const std::size_t n = EncodeCodePointUtf8(codePoints[k], encoded);
            Check(n >= 1 && n <= 4 && encoded[n] == '\0');
        }
    }

    for (int mode = 0; mode < 3; mode++) {
        const std::string converted = ConvertTextLineEnds(text, mode);
        Check(converted.find('\0') == std::string::npos);
        if (mode == 2)
            Check(converted.find('\r') == std::string::npos);
        if (mode == 1)
            Check(converted.find('\n') == std::string::npos);
    }
}

void FuzzUtf16(const std::uint8_t *data, std::size_t size) {
    // Odd sizes drop the last byte; lone surrogates anywhere, including last.
    const std::size_t unitCount = size / 2;
    auto units = std::make_unique<char16_t[]>(unitCount);
    if (unitCount)
        std::memcpy(units.get(), data, unitCount * 2);
    const std::u16string_view view(units.get(), unitCount);
    const std::size_t length = Utf8LengthOfUtf16(view);
    auto exact = std::make_unique<char[]>(length);
    Check(EncodeUtf16AsUtf8(view, exact.get(), length) == length);
    auto half = std::make_unique<char[]>(length / 2 + 1);
    Check(EncodeUtf16AsUtf8(view, half.get(), length / 2 + 1) <= length / 2 + 1);
    // Every sequence written is a complete one.
    const std::string_view encoded(exact.get(), length);
    Check(Utf16LengthOfUtf8(encoded) <= unitCount);
    Check(CodePointCountOfUtf8(encoded) <= unitCount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size > 4096)
        return 0;
    // Exact-size copy so that reads past the end are caught.
    auto copy = std::make_unique<char[]>(size ? size : 1);
    if (size)
        std::memcpy(copy.get(), data, size);
    FuzzUtf8(std::string_view(copy.get(), size));
    FuzzUtf16(data, size);
    return 0;
}
