// Compiles arbitrary pattern bytes with the built-in regular-expression engine
// and matches them against arbitrary text: first over a string, as 8-bit and
// as UTF-8 text, with each combination of the case and bare-group flags; then
// as a document search over the same text in every encoding family, double-
// byte code pages included, forwards and backwards. A document search must
// give the answer of the engine run over every line of the range without the
// prefilter that skips lines (the required literal, case-folded when the
// search ignores case), and its match must start and end at character
// starts. The first input byte splits the rest into pattern and text.
//
// Backtracking is exponential in the number of repetitions, so matching only
// runs when (pattern length + 1) * (text length + 1) ^ (repetition operators
// + 1) stays small. Long patterns are always compiled, which is what
// exercises the limits of the program buffer.
#include "document/search/BuiltinRegexEngine.h"
#include "tests/support/StringRegexAccessor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "document/TextDocument.h"
#include "document/search/RegexError.h"
#include "document/search/SearchFlags.h"
#include "document/text/CharacterClasses.h"
#include "tests/support/FuzzCheck.h"
#include "tests/support/RegexSearchModels.h"

namespace {

using namespace Tessera::Internal;

using FuzzAccessor = Testing::StringRegexAccessor;

constexpr double WorkLimit = 1e6;
constexpr int codePages[] = {65001, 0, 932, 936, 949, 950, 1361};

bool CheapEnough(const std::string &pattern, std::size_t textLength) {
    int repetitions = 0;
    for (char c : pattern) {
        if (c == '*' || c == '+' || c == '?')
            repetitions++;
    }
    double work = static_cast<double>(pattern.size() + 1);
    for (int k = 0; k <= repetitions; k++) {
        work *= static_cast<double>(textLength + 1);
        if (work > WorkLimit)
            return false;
    }
    return true;
}

void SearchDocument(int codePage, const std::string &pattern, const std::string &text) {
    TextDocument document;
    document.SetCodePage(codePage);
    const std::size_t gap = text.size() / 3;
    document.InsertBytes(0, text.data() + gap, static_cast<Position>(text.size() - gap));
    document.InsertBytes(0, text.data(), static_cast<Position>(gap));
    const Position length = document.Length();
    std::set<Position> starts{length};
    for (Position p = 0; p < length; p = document.NextCharacterPosition(p, 1))
        starts.insert(p);
    const Position third = length / 3;
    const Position ranges[][2] = {{0, length}, {length, 0}, {third, length - third}, {length - third, third}};
    for (const int flags : {SEARCH_REGEX, SEARCH_REGEX | SEARCH_MATCH_CASE, SEARCH_REGEX | SEARCH_BARE_GROUPS}) {
        for (const auto &range : ranges) {
            Position matchLength = static_cast<Position>(pattern.size());
            Position found = -1;
            bool budgetSpent = false;
            try {
                found = document.SearchRange(range[0], range[1], pattern.data(), flags, &matchLength);
            } catch (const RegexError &) {
                budgetSpent = true;
            }
            const Testing::RegexFound plain = Testing::PlainBuiltinSearch(document, pattern, flags, range[0], range[1]);
            if (budgetSpent || plain.budgetSpent)
                continue;
            if (pattern.empty()) {
                FUZZ_CHECK(found == range[0]);
                continue;
            }
            FUZZ_CHECK(found == plain.position);
            if (found < 0)
                continue;
            FUZZ_CHECK(matchLength == plain.length);
            const Position low = std::min(range[0], range[1]);
            const Position high = std::max(range[0], range[1]);
            FUZZ_CHECK(found >= document.SnapOutsideCharacter(low, 1, true) && matchLength >= 0);
            FUZZ_CHECK(found + matchLength <= document.SnapOutsideCharacter(high, 1, true));
            FUZZ_CHECK(starts.count(found) == 1 && starts.count(found + matchLength) == 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1)
        return 0;
    static const bool classesBuilt = (BuildDefaultCharacterClasses(), true);
    (void)classesBuilt;
    const std::size_t rest = size - 1;
    const std::size_t patternLength = rest * data[0] / 255;
    const std::string pattern(reinterpret_cast<const char *>(data + 1), patternLength);
    const std::string text(reinterpret_cast<const char *>(data + 1 + patternLength), rest - patternLength);
    const bool match = CheapEnough(pattern, text.size());

    BuiltinRegexEngine engine;
    for (int variant = 0; variant < 8; variant++) {
        const bool utf8 = (variant & 1) != 0;
        const int flags = ((variant & 2) ? SEARCH_MATCH_CASE : 0) | ((variant & 4) ? SEARCH_BARE_GROUPS : 0);
        const FuzzAccessor accessor(text, utf8);
        if (engine.CompilePatternCached(accessor, pattern.data(), static_cast<Position>(pattern.size()), flags))
            continue;
        if (!match)
            continue;
        engine.lineStart = 0;
        engine.lineEnd = accessor.Length();
        // The whole line, then a range that starts inside it.
        for (Position from : {Position{0}, accessor.Length() / 3}) {
            if (engine.MatchRange(accessor, from, accessor.Length())) {
                if (engine.groupStarts[0] < from || engine.groupEnds[0] < engine.groupStarts[0] ||
                    engine.groupEnds[0] > accessor.Length())
                    __builtin_trap();
            }
        }
    }
    if (match) {
        for (const int codePage : codePages)
            SearchDocument(codePage, pattern, text);
    }
    return 0;
}
