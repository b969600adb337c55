// Fuzzes the rewrites of a search text: the backslash transformation, the
// wildcard translation and the escaping of control characters, in UTF-8,
// a single-byte page and the double-byte pages. The first byte chooses the
// code page.
#include "commands/find/SearchTextTransforms.h"
#include "document/text/DbcsCharacterTable.h"
#include "tests/support/FuzzCheck.h"
#include "tests/support/FuzzCodePages.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace Korvelin::Commands;
using Tessera::Internal::DbcsCharacterTable;

using Tessera::Internal::Testing::FuzzCodePages;
using Tessera::Internal::Testing::FuzzTableFor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const int codePage = FuzzCodePages[data[0] % FuzzCodePages.size()];
    const DbcsCharacterTable *dbcs = FuzzTableFor(codePage);
    const std::string input(reinterpret_cast<const char *>(data + 1), size - 1);

    std::string transformed = input;
    TransformBackslashes(transformed, codePage, dbcs);
    FUZZ_CHECK(transformed.size() <= input.size());
    if (input.find('\\') == std::string::npos)
        FUZZ_CHECK(transformed == input);

    const std::string wildcards = TranslateWildcards(input, dbcs);
    FUZZ_CHECK(wildcards.size() <= 2 * input.size());
    if (!dbcs) {
        for (std::size_t i = 0; i < wildcards.size(); i++) {
            if (wildcards[i] == '\\')
                i++; // an escaped character
            else
                FUZZ_CHECK(wildcards[i] != '?' && (wildcards[i] != '*' || (i > 0 && wildcards[i - 1] == '.')));
        }
    }

    std::u16string units;
    for (std::size_t i = 0; i + 1 < input.size(); i += 2)
        units +=
            static_cast<char16_t>(static_cast<unsigned char>(input[i]) | static_cast<unsigned char>(input[i + 1]) << 8);
    const EscapedText escaped = EscapeControlCharacters(units);
    for (char16_t unit : escaped.text)
        FUZZ_CHECK(!escaped.escaped || (unit >= 0x20 && unit != 0x7F));
    if (!escaped.escaped)
        FUZZ_CHECK(escaped.text == units);
    // An escaped ASCII text comes back whole through the transformation.
    bool ascii = true;
    for (char16_t unit : units)
        ascii = ascii && unit < 0x80;
    if (ascii && escaped.escaped) {
        std::string bytes(escaped.text.begin(), escaped.text.end());
        TransformBackslashes(bytes, 65001, nullptr);
        FUZZ_CHECK(bytes == std::string(units.begin(), units.end()));
    }

    HasCaseFoldingCharacter(input, codePage);
    return 0;
}
