// Compiles arbitrary pattern bytes on the Boost.Regex path of document search
// and searches a small document forwards and backwards, then builds a
// replacement from the same bytes. The first input byte chooses the flags and
// the document's code page (UTF-8, 8-bit or any double-byte code page) and the
// second splits the rest into pattern and text. A bad pattern must come back
// as RegexError and nothing else may escape; every search must end, and a
// match must lie in its range and start and end at character starts. In
// UTF-8 and 8-bit documents (those searched with a prefilter) a forward
// search with a pattern of ASCII bytes must give the answer of one Boost
// search over the whole range, without the prefilter that skips lines
// lacking a required (case-folded) literal.
//
// Patterns and texts are kept short: Boost bounds its work by the pattern's
// size and the text's length, so short inputs keep every run quick.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <boost/regex.hpp>

#include "document/BoostMatchFlags.h"
#include "document/DocumentRegexSearch.h"
#include "document/DocumentUtf16Iterator.h"
#include "document/TextDocument.h"
#include "document/search/RegexError.h"
#include "document/search/SearchFlags.h"
#include "document/text/CharacterClasses.h"
#include "tests/support/FuzzCheck.h"

namespace {

using namespace Tessera::Internal;

constexpr std::size_t MaxPattern = 64;
constexpr std::size_t MaxText = 96;

bool IsAscii(const std::string &bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One Boost search over [start, end) of the document's UTF-16 units, copied
// into a string together with the unit before the range, with the match
// flags a forward document search uses; -1 without a match, below that when
// Boost refuses the pattern or gives up.
Position WholeRangeSearch(TextDocument &document, const std::string &pattern, int flags, Position start, Position end,
                          Position &length) {
    boost::wregex regex;
    try {
        const std::wstring wide(pattern.begin(), pattern.end());
        regex.assign(wide, (flags & SEARCH_MATCH_CASE)
                               ? boost::regex_constants::ECMAScript
                               : boost::regex_constants::ECMAScript | boost::regex_constants::icase);
    } catch (const boost::regex_error &) {
        return -2;
    }
    // The units and the byte position of each unit's character; the end of
    // a unit that is not its character's first is that character's end.
    std::wstring units;
    std::vector<Position> unitStarts;
    std::vector<Position> unitEnds;
    const DocumentUtf16Text text(document);
    const Position before = start > 0 ? document.NextCharacterPosition(start, -1) : start;
    for (DocumentUtf16Iterator it(&text, before), last(&text, end); it != last; ++it) {
        units.push_back(*it);
        unitStarts.push_back(it.BytePosition());
        unitEnds.push_back(it.ByteEnd());
    }
    unitStarts.push_back(end);
    unitEnds.push_back(end);
    const auto first = static_cast<std::size_t>(
        std::count_if(unitStarts.begin(), unitStarts.end(), [start](Position p) { return p < start; }));
    const auto matchFlags = BoostForwardMatchFlags(document, start, end, flags);
    boost::wsmatch match;
    try {
        if (!boost::regex_search(units.cbegin() + static_cast<std::ptrdiff_t>(first), units.cend(), match, regex,
                                 matchFlags))
            return -1;
    } catch (const std::exception &) {
        return -3;
    }
    const auto from = static_cast<std::size_t>(match[0].first - units.cbegin());
    const auto to = static_cast<std::size_t>(match[0].second - units.cbegin());
    length = unitEnds[to] - unitStarts[from];
    return unitStarts[from];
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

    // Bits 0, 1 and 4 choose the code page, bit 2 case, bit 3 dot-all.
    static constexpr int codePages[] = {65001, 65001, 932, 0, 936, 949, 950, 1361};
    TextDocument document;
    document.SetCodePage(codePages[(control & 3) | ((control >> 2) & 4)]);
    const std::size_t gap = text.size() / 2;
    document.InsertBytes(0, text.data() + gap, static_cast<Position>(text.size() - gap));
    document.InsertBytes(0, text.data(), static_cast<Position>(gap));
    const Position length = document.Length();
    const int flags = SEARCH_REGEX | SEARCH_FULL_REGEX | ((control & 4) ? SEARCH_MATCH_CASE : 0) |
                      ((control & 8) ? SEARCH_DOT_ALL : 0);
    std::set<Position> starts{length};
    for (Position p = 0; p < length; p = document.NextCharacterPosition(p, 1))
        starts.insert(p);

    DocumentRegexSearch search;
    const Position middle = document.SnapOutsideCharacter(length / 2, 1, true);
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
            FUZZ_CHECK(matchLength >= 0 && found + matchLength <= length);
            FUZZ_CHECK(found >= std::min(range[0], range[1]) && found + matchLength <= std::max(range[0], range[1]));
            FUZZ_CHECK(starts.count(found) == 1 && starts.count(found + matchLength) == 1);
        }
        if (range[1] >= range[0] && !document.DbcsTable() && IsAscii(pattern)) {
            Position plainLength = 0;
            const Position plain = WholeRangeSearch(document, pattern, flags, range[0], range[1], plainLength);
            if (plain >= -1) {
                FUZZ_CHECK(found == plain);
                FUZZ_CHECK(found < 0 || matchLength == plainLength);
            }
        }
        Position replacementLength = static_cast<Position>(pattern.size());
        const char *replacement = search.BuildReplacement(document, pattern.data(), replacementLength);
        FUZZ_CHECK(replacement != nullptr && replacementLength >= 0);
    }
    return 0;
}
