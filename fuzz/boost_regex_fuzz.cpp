// Compiles arbitrary pattern bytes on the Boost.Regex path of document search
// and searches a small document forwards and backwards, then builds a
// replacement from the same bytes. The first input byte chooses the flags and
// the document's code page and splits the rest into pattern and text. A bad
// pattern must come back as RegexError and nothing else may escape.
//
// Patterns and texts are kept short: Boost bounds its work by the pattern's
// size and the text's length, so short inputs keep every run quick.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/TextDocument.h"
#include "document/search/DocumentRegexSearch.h"
#include "document/search/RegexError.h"
#include "document/search/SearchFlags.h"
#include "document/text/CharacterClasses.h"

namespace {

using namespace Tessera::Internal;

constexpr std::size_t MaxPattern = 64;
constexpr std::size_t MaxText = 96;

void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2)
        return 0;
    static const bool classesBuilt = (BuildDefaultCharacterClasses(), true);
    (void)classesBuilt;
    const std::uint8_t control = data[0];
    const std::size_t rest = size - 1;
    const std::size_t split = rest * data[1] / 255;
    std::string pattern(reinterpret_cast<const char *>(data + 1), split);
    std::string text(reinterpret_cast<const char *>(data + 1 + split), rest - split);
    if (pattern.size() > MaxPattern)
        pattern.resize(MaxPattern);
    if (text.size() > MaxText)
        text.resize(MaxText);

    static constexpr int codePages[] = {65001, 65001, 932, 0};
    TextDocument document;
    document.SetCodePage(codePages[control & 3]);
    document.InsertBytes(0, text.data(), static_cast<Position>(text.size()));
    const Position length = document.Length();
    const int flags = SEARCH_REGEX | SEARCH_FULL_REGEX | ((control & 4) ? SEARCH_MATCH_CASE : 0) |
                      ((control & 8) ? SEARCH_DOT_ALL : 0);

    DocumentRegexSearch search;
    const Position middle = length / 2;
    const Position ranges[][2] = {{0, length}, {middle, length}, {length, 0}, {middle, 0}};
    for (const auto &range : ranges) {
        Position matchLength = static_cast<Position>(pattern.size());
        Position found = -1;
        try {
            found = search.Find(document, range[0], range[1], pattern.data(), flags, matchLength);
        } catch (const RegexError &) {
            return 0;
        }
        if (found >= 0) {
            Check(matchLength >= 0 && found + matchLength <= length);
            Check(range[1] >= range[0] ? found >= range[0] : found >= range[1]);
        }
        Position replacementLength = static_cast<Position>(pattern.size());
        const char *replacement = search.BuildReplacement(document, pattern.data(), replacementLength);
        Check(replacement != nullptr && replacementLength >= 0);
    }
    return 0;
}
