#include "lexers/framework/folding/FoldByLineStateIndent.h"

#include <algorithm>

#include "document/lexing/FoldLevel.h"
#include "lexers/framework/ScanningHelpers.h"
#include "lexers/framework/TextAccessor.h"

namespace Tessera::Internal {

namespace {

constexpr int SkippedBits = IndentStateSkipped | IndentStateComment;

constexpr int Indentation(int state) noexcept {
    return state >> 16;
}

constexpr bool IsCounting(int state) noexcept {
    return (state & SkippedBits) == 0;
}

// The level of a line indented so far: an indentation deeper than the levels
// a fold word holds stays at the deepest, never reaching the flags.
constexpr int IndentLevel(int indentation) noexcept {
    return LimitFoldLevel(FoldLevelBase + indentation);
}

} // namespace

void FoldByLineStateIndent(Position start, Position length, int, const KeywordLists &, TextAccessor &accessor) {
    LexerDocument &document = accessor.Document();
    auto stateOf = [&](Line line) { return line < 0 ? 0 : document.LineStateOfLine(line); };

    const Line lastLine = document.LineOfPosition(start + length);
    const Line maxLine = document.LineOfPosition(accessor.Length());
    // Lines after the range are never written.
    auto write = [&](Line line, int level) {
        if (line <= lastLine && line <= maxLine)
            document.SetFoldLevelOfLine(line, level);
    };

    Line line = document.LineOfPosition(start);
    // Restart where a pass from the top would stand with the same values: at
    // a counting line that neither continues nor is continued, after another
    // such line (the previous state and indentation are then that line's,
    // not those of a counting line before skipped lines or of the header of
    // a continued line).
    const auto plainCounting = [&](Line of) {
        const int state = stateOf(of);
        return IsCounting(state) && (state & IndentStateContinued) == 0 &&
               (stateOf(of - 1) & IndentStateContinued) == 0;
    };
    if (line > 0) {
        do {
            line--;
        } while (line > 0 && !(plainCounting(line) && plainCounting(line - 1)));
    }

    int stateCurrent = stateOf(line);
    int statePrevious = stateOf(line - 1);
    int indentCurrent = Indentation(stateCurrent);
    int indentPrevious = Indentation(statePrevious);

    while (line <= lastLine) {
        if (stateCurrent & IndentStateContinued) {
            // The continued line is a header; the lines that continue it, up to
            // and including the first that does not continue, are one deeper.
            const int memberLevel = IndentLevel(indentCurrent + 1);
            write(line, PlainFoldWord(IndentLevel(indentCurrent), memberLevel));
            Line member = line + 1;
            while (member <= maxLine) {
                write(member, memberLevel);
                if (!(stateOf(member) & IndentStateContinued))
                    break;
                member++;
            }
            indentPrevious = indentCurrent;
            statePrevious = stateCurrent;
            line = member + 1;
            stateCurrent = stateOf(line);
            indentCurrent = Indentation(stateCurrent);
            continue;
        }

        // The next counting line.
        Line nextCounting = line + 1;
        while (nextCounting <= maxLine && !IsCounting(stateOf(nextCounting)))
            nextCounting++;
        int stateNext;
        if (line >= maxLine)
            stateNext = stateCurrent;
        else if (nextCounting > maxLine)
            stateNext = stateOf(maxLine);
        else
            stateNext = stateOf(nextCounting);
        const int indentNext = line >= maxLine ? indentCurrent : Indentation(stateNext);

        int skippedLevel;
        if (!IsCounting(stateCurrent)) {
            write(line, IndentLevel((statePrevious & IndentStateContinued) ? indentNext : indentCurrent));
            if (!(statePrevious & IndentStateContinued))
                indentPrevious = indentCurrent;
            skippedLevel = indentNext;
        } else {
            const int next = (stateNext & IndentStateAttached) ? std::max(indentNext, indentCurrent) : indentNext;
            if ((stateCurrent & IndentStateAttached) && indentPrevious > indentCurrent)
                write(line, IndentLevel(indentPrevious));
            else
                write(line, PlainFoldWord(IndentLevel(indentCurrent), IndentLevel(next)));
            skippedLevel = next;
        }

        // The skipped lines up to the next counting line; a skipped comment
        // line rewrites itself so that it can head a run of comment lines.
        const int base = IndentLevel(skippedLevel);
        const int inRun = LimitFoldLevel(base + 1);
        const bool fromCurrent = (stateCurrent & IndentStateComment) != 0;
        int value = base;
        for (Line skipped = fromCurrent ? line : line + 1; skipped < nextCounting && skipped <= maxLine; skipped++) {
            const int state = stateOf(skipped);
            if (!(state & IndentStateComment)) {
                value = base;
            } else {
                const bool predecessorComment =
                    (skipped == line && fromCurrent) ? false : (stateOf(skipped - 1) & IndentStateComment) != 0;
                const bool successorComment = (stateOf(skipped + 1) & IndentStateComment) != 0;
                if (successorComment && !predecessorComment)
                    value = PlainFoldWord(base, inRun);
                else if (value & FoldLevelHeaderFlag)
                    value = inRun;
            }
            write(skipped, value);
        }

        if (IsCounting(stateCurrent))
            indentPrevious = indentCurrent;
        indentCurrent = indentNext;
        statePrevious = stateCurrent;
        stateCurrent = stateNext;
        line = nextCounting;
    }
}

} // namespace Tessera::Internal
