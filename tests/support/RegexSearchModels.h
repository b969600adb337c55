// Document regular-expression searches as their rules describe them, without
// the prefilters that pick candidate lines, for tests and fuzz targets that
// check a document search against them: the built-in engine line by line.
#pragma once

#include <algorithm>
#include <string>

#include "document/DocumentCharacterAccessor.h"
#include "document/TextDocument.h"
#include "document/search/BuiltinRegexEngine.h"
#include "document/search/SearchFlags.h"

namespace Tessera::Internal::Testing {

struct RegexFound {
    Position position = -1;
    Position length = 0;
    // The engine gave up (its step budget ran out) before an answer.
    bool budgetSpent = false;
};

// The built-in engine over the part of each line inside the range, line by
// line in the search direction, with the anchored-pattern rules of a
// document search; backwards, the last match of the first line holding one.
inline RegexFound PlainBuiltinSearch(TextDocument &document, const std::string &pattern, int flags, Position start,
                                     Position end) {
    const int dir = end < start ? -1 : 1;
    start = document.SnapOutsideCharacter(start, 1, true);
    end = document.SnapOutsideCharacter(end, 1, true);
    DocumentCharacterAccessor characters(document);
    BuiltinRegexEngine engine;
    if (engine.CompilePattern(characters, pattern.data(), static_cast<Position>(pattern.size()), flags))
        return {};
    const bool caret = !pattern.empty() && pattern[0] == '^';
    const bool dollar =
        !pattern.empty() && pattern.back() == '$' && (pattern.size() < 2 || pattern[pattern.size() - 2] != '\\');
    const Position low = std::min(start, end);
    const Position high = std::max(start, end);
    const Line lowLine = document.LineOfPosition(low);
    const Line highLine = document.LineOfPosition(high);
    for (Line line = dir > 0 ? lowLine : highLine; line >= lowLine && line <= highLine; line += dir) {
        Position rangeStart = document.StartOfLine(line);
        Position rangeEnd = document.EndOfLine(line);
        if (line == lowLine) {
            if (caret && low != rangeStart)
                continue;
            rangeStart = low;
        }
        if (line == highLine) {
            if (dollar && high != rangeEnd)
                continue;
            rangeEnd = high;
        }
        engine.lineStart = document.StartOfLine(line);
        engine.lineEnd = document.EndOfLine(line);
        characters.SetRangeEnd(rangeEnd);
        RegexFound last;
        for (Position from = rangeStart; engine.MatchRange(characters, from, rangeEnd);) {
            last = {engine.groupStarts[0], engine.groupEnds[0] - engine.groupStarts[0]};
            if (dir > 0 || caret || engine.groupEnds[0] >= rangeEnd)
                break;
            from = last.length > 0 ? engine.groupEnds[0] : document.NextCharacterPosition(engine.groupEnds[0], 1);
            if (from <= engine.groupStarts[0])
                break;
        }
        if (engine.StepBudgetExhausted())
            return {-1, 0, true};
        if (last.position >= 0)
            return last;
    }
    return {};
}

} // namespace Tessera::Internal::Testing
