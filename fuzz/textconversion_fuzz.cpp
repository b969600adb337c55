// Fuzzes the text conversion commands' rewriting: every conversion kind in
// UTF-8, a single-byte page and the double-byte pages, Base64 and URL escapes
// both ways, number bases and stepping. The first byte chooses the code page
// and the conversion kind.
#include "commands/text/conversion/ByteEscapes.h"
#include "commands/text/conversion/HexEscapes.h"
#include "commands/text/conversion/TextCommandConversion.h"
#include "commands/text/encodings/Base64.h"
#include "commands/text/encodings/NumberBases.h"
#include "commands/text/encodings/UrlEscaping.h"
#include "document/text/UnicodeText.h"
#include "tests/commands/text/TextMappingStandIn.h"
#include "tests/support/FuzzCheck.h"
#include "tests/support/FuzzCodePages.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Korvelin::Commands;

using Tessera::Internal::Testing::FuzzCodePages;
using Tessera::Internal::Testing::FuzzTableFor;

// Splits the input into one selector byte and a text, then runs that text through each group of
// commands. Where the inverse of a command is at hand the round trip is asserted; the remaining
// calls drop their result and can fail only by crashing or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    // The remainder of the selector byte picks the page and its quotient picks the kind, so one
    // byte covers both choices.
    const int codePage = FuzzCodePages[data[0] % FuzzCodePages.size()];
    // The twenty kinds and one outside them (Invert Case).
    constexpr int KindsTried = LastTextConversionKind - FirstTextConversionKind + 2;
    const int kind = FirstTextConversionKind + static_cast<int>(data[0] / FuzzCodePages.size()) % KindsTried;
    const std::string input(reinterpret_cast<const char *>(data + 1), size - 1);
    Korvelin::CommandsTest::TextMappingStandIn mapping;
    const TextConversionContext context{.page = {.codePage = codePage, .dbcs = FuzzTableFor(codePage)},
                                        .mapping = mapping,
                                        .resourceScript = (data[0] & 0x80) != 0};
    // No value is an accepted outcome, but a value that is returned must not be empty, even when
    // the input is.
    if (const std::optional<std::string> converted = ConvertTextForCommand(kind, input, context))
        FUZZ_CHECK(!converted->empty());

    const ByteEscapeOptions options{.dbcs = context.page.dbcs, .resourceScript = context.resourceScript};
    // The escape round trips are demanded for UTF-8 alone, and the C one only outside resource
    // scripts.
    if (codePage == 65001) {
        FUZZ_CHECK(UnescapeHtmlChars(EscapeHtmlChars(input, options), options) == input);
        if (!options.resourceScript)
            FUZZ_CHECK(UnescapeCChars(EscapeCChars(input, options), options) == input);
    }

    const std::u16string units = Tessera::Internal::WideStringFromUtf8(input);
    if (units.size() != 2) {
        const std::string escapes = CharactersToHexEscapes(units);
        const std::u16string wideEscapes(escapes.begin(), escapes.end());
        // A missing result counts as the empty string, so an empty text passes whether or not a
        // value comes back.
        FUZZ_CHECK(HexEscapesToCharacters(wideEscapes).value_or(u"") == units);
    }
    HexEscapesToCharacters(units);
    // A lone surrogate has no UTF-8 form, so the round trip is demanded only of well-formed text.
    if (Tessera::Internal::IsWellFormedUtf16(units))
        FUZZ_CHECK(UrlUnescape(UrlEscape(units, UrlEscapeMode::Component)) == units);
    UrlEscape(units, UrlEscapeMode::WholeUrl);
    UrlUnescape(units);

    FUZZ_CHECK(Base64Decode(Base64Encode(input, Base64Alphabet::Standard)) == input);
    FUZZ_CHECK(Base64Decode(Base64Encode(input, Base64Alphabet::UrlSafe)) == input);
    Base64Decode(input);
    HexLines(input, "\r\n");

    for (const int base : {2, 8, 10, 16})
        ConvertNumbersToBase(input, base);
    // Stepping is tried only on texts of at most 31 bytes.
    if (input.size() <= 31) {
        StepNumber(input, true);
        StepNumber(input, false);
    }
    return 0;
}
