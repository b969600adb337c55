// Compiles arbitrary pattern bytes with the built-in regular-expression engine
// and matches them against arbitrary text, as 8-bit and as UTF-8 text, with
// each combination of the case and bare-group flags. The first input byte
// splits the rest into pattern and text.
//
// Backtracking is exponential in the number of repetitions, so matching only
// runs when (pattern length + 1) * (text length + 1) ^ (repetition operators
// + 1) stays small. Long patterns are always compiled, which is what
// exercises the limits of the program buffer.
#include "document/search/BuiltinRegexEngine.h"
#include "tests/support/StringRegexAccessor.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace Tessera::Internal;

using FuzzAccessor = Testing::StringRegexAccessor;

constexpr double WorkLimit = 1e6;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1)
        return 0;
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
    return 0;
}
