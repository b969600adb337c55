// Styling requests: bringing the styled-to position up to where styles are
// needed (through the lexer host, or by asking the observers when the
// document has no lexer), timing those passes, the style clock and the
// switch that gives the text style bytes or takes them away.
#include "document/TextDocument.h"

#include <algorithm>

#include "document/DocumentObserver.h"
#include "document/LexerHostBase.h"
#include "document/LongLines.h"
#include "document/StylingRateEstimate.h"
#include "document/lexing/ResumeDistances.h"
#include "document/lines/LineStateData.h"
#include "platform/OsServices.h"

namespace Tessera::Internal {

namespace {

constexpr int styleClockMask = 0xFFFFF;

// Lines a styling pass restyles past the last edit, and then past each
// step's end, before it asks whether the lexer would write again what is kept
// beyond: whether the lines it reads at a restart there came out as they
// were. A lexer that reads back further never has its kept styles taken back.
constexpr Line unchangedLinesToResume = 32;

} // namespace

void TextDocument::AdvanceStyleClock() noexcept {
    styleClock = (styleClock + 1) & styleClockMask;
}

Line TextDocument::RestartLineOfStyling() {
    // The lexer restarts at a line start, before the lines whose styles
    // depend on text from there on.
    Line line = LineOfPosition(styledTo);
    while (line > 0 && lineStates->ReadsAhead(line - 1))
        line--;
    return line;
}

// Styling that stands further than midLineRestartBytes into a line goes on
// from the last place in it where the lexer can take up its work again (a
// resume point it marked), rather than from the line's start: a key deep in
// a very long line restyles what follows that place, not the whole line. A
// lexer that marks none there restyles from the line's start.
Position TextDocument::RestartPositionOfStyling() {
    const Line line = RestartLineOfStyling();
    const Position lineStart = StartOfLine(line);
    if (line != LineOfPosition(styledTo) || styledTo - lineStart <= midLineRestartBytes)
        return lineStart;
    const ResumePoints::Point *point = resumePoints.LastWithin(lineStart, styledTo - resumeLookAheadBytes);
    return point ? point->position : lineStart;
}

// The kept values from a line on are what a fresh pass gives when a restart
// at that line would write them again: when all it reads before the line,
// the text (untouched since the pass that wrote them) and the styles, line
// states and fold levels of the lines its bound covers, came out of this pass
// as they were kept, and the lines it reads lie past the edited stretch
// before them. A change anywhere in the pass before those lines leaves them
// out of it; a line marked as reading ahead makes the restart begin further
// up. A step that would reach the next edited stretch goes on past it
// instead. The lexer's bound counts every line, blank or not, so a run of
// empty lines ends a pass as soon as any other text does.
bool TextDocument::StyleUntilKeptStylesHold(Position position) {
    const int lookBack = lexerHost->RestartLookBackLines();
    if (lookBack <= 0 || lookBack > unchangedLinesToResume)
        return false;
    KeptStyles::Run run = keptStyles.RunAfter(styledTo);
    if (run.from >= run.to)
        return false;
    Line stepEnd = LineOfPosition(run.from) + 1 + unchangedLinesToResume;
    styleChangeEnd = 0;
    styleChangeEndLine = 0;
    while (styledTo < position && stepEnd < storage.LineCount()) {
        const Position end = StartOfLine(stepEnd);
        if (end >= position)
            return false;
        if (end >= run.to) {
            run = keptStyles.RunAfter(run.to);
            if (run.from >= run.to)
                return false;
            stepEnd = std::max(stepEnd, LineOfPosition(run.from) + 1 + unchangedLinesToResume);
            continue;
        }
        lexerHost->StyleRange(RestartPositionOfStyling(), end);
        if (styledTo < end)
            return false;
        const Line unchangedFrom = stepEnd - unchangedLinesToResume;
        if (styleChangeEnd <= StartOfLine(unchangedFrom) && styleChangeEndLine <= unchangedFrom &&
            !lineStates->ReadsAhead(stepEnd - 1)) {
            styledTo = run.to;
            return true;
        }
        stepEnd += unchangedLinesToResume;
    }
    return false;
}

void TextDocument::NoteStylingReached() noexcept {
    keptStyles.StyledUpTo(styledTo, StartOfLine(LineOfPosition(styledTo)));
}

// The line's end was styled before the edits and lies among the values kept
// from then, and no edit in the line took a line end away.
bool TextDocument::KeepsLineEndFromBeforeEdits(Line line) {
    return keptStyles.KeepsLineEnd(StartOfLine(line), StartOfLine(line + 1));
}

// A pass that ends inside a line writes what a range's end leaves for it (a
// state at its start, a level so far). While the line's end is among the
// styles kept from before the latest edits, what was kept there stays: the
// pass that goes on may meet a resume point whose states are as kept and take
// the rest of the line, its end included, as it was.
void TextDocument::StyleRangeKeepingLineEnd(Position from, Position end) {
    // The line of the last byte asked for: the pass ends at its end, or
    // inside it.
    const Line line = LineOfPosition(std::max<Position>(end - 1, 0));
    const Position nextStart = StartOfLine(line + 1);
    const bool keepsLineEnd = KeepsLineEndFromBeforeEdits(line);
    const int lineState = keepsLineEnd ? LineStateOfLine(line) : 0;
    const int foldLevel = keepsLineEnd ? FoldLevelOfLine(line) : 0;
    lexerHost->StyleRange(from, end);
    if (keepsLineEnd && styledTo < nextStart) {
        if (LineStateOfLine(line) != lineState)
            SetLineStateOfLine(line, lineState);
        if (FoldLevelOfLine(line) != foldLevel)
            SetFoldLevelOfLine(line, foldLevel);
    }
}

void TextDocument::StyleThroughLongLine(Position position) {
    const Line line = LineOfPosition(styledTo);
    const Position lineStart = StartOfLine(line);
    const Position nextStart = StartOfLine(line + 1);
    if (nextStart - lineStart <= midLineRestartBytes)
        return;
    const Position goal = std::min(position, nextStart);
    while (styledTo < goal) {
        const Position from = RestartPositionOfStyling();
        // The kept values after the edited stretch that styling stands in
        // or before.
        const KeptStyles::Run run = keptStyles.RunAfter(styledTo);
        const bool keptAhead = run.from < run.to;
        Position stepEnd = keptAhead ? std::min(goal, AddSaturated(run.from, keptStylesStepBytes)) : goal;
        // Where the lexer marked no place to resume at for a long stretch (a
        // line, a comment or a string that long), styling goes back over all
        // of it: a pass that goes on from the last one goes at least as far
        // again, so that styling such a stretch a window at a time costs it a
        // few times over, not once for every window.
        if (styledTo == longLinePassEnd)
            stepEnd = std::max(stepEnd, std::min(nextStart, AddSaturated(styledTo, styledTo - from)));
        // Only a place that no pass since the edits has marked still holds
        // what was kept from before them; and when what was kept runs past
        // the line's end, only while that end holds what it had then.
        const bool matches = keptAhead && (run.to < nextStart || KeepsLineEndFromBeforeEdits(line));
        resumeMatchFrom =
            matches ? std::max(AddSaturated(run.from, resumeLookAheadBytes), styledTo + 1) : NoResumePoint;
        resumeMatchedAt = NoResumePoint;
        resumeStoppedAt = NoResumePoint;
        StyleRangeKeepingLineEnd(from, stepEnd);
        resumeMatchFrom = NoResumePoint;
        longLinePassEnd = styledTo;
        const bool stopped = resumeStoppedAt == styledTo;
        if (stopped && resumeMatchedAt == styledTo && styledTo < run.to) {
            // The colouriser's and the folder's states at the place are as
            // before the edits, and so is everything they give from there on:
            // the styles, line states, fold levels and resume points up to
            // the next edited stretch.
            styledTo = run.to;
            NoteStylingReached();
        } else if (styledTo < stepEnd && !stopped) {
            // The lexer stopped short by itself.
            break;
        }
    }
}

bool TextDocument::MarkResumePoint(Position position, const ResumeState &state) {
    // Styling is resumed only this far into a line: a place before that is
    // not kept.
    if (position - StartOfLine(LineOfPosition(position)) <= midLineRestartBytes)
        return false;
    // The kept places stay as they were until the colouriser ends.
    const ResumePoints::Point *kept = resumePoints.At(position);
    const bool stop =
        position >= resumeMatchFrom && kept != nullptr && kept->state == state && resumeStoppedAt == NoResumePoint;
    resumePoints.Mark(position, state);
    if (stop)
        resumeStoppedAt = position;
    return stop;
}

bool TextDocument::ResumeStateAt(Position position, ResumeState *state) {
    const ResumePoints::Point *point = resumePoints.At(position);
    if (point != nullptr && state != nullptr)
        *state = point->state;
    return point != nullptr;
}

Position TextDocument::NextResumePoint(Position position) {
    return resumePoints.NextAfter(position);
}

void TextDocument::MarkFoldResumeState(Position position, const FoldResumeState &state) {
    resumePoints.MarkFold(position, state);
}

bool TextDocument::FoldResumeStateAt(Position position, FoldResumeState *state) {
    const ResumePoints::Point *point = resumePoints.At(position);
    if (point == nullptr || !point->fold)
        return false;
    if (state != nullptr)
        *state = *point->fold;
    return true;
}

void TextDocument::EndLexerPass() {
    resumeMatchedAt = resumePoints.EndPass(resumeMatchFrom);
}

void TextDocument::StyleUpTo(Position position) {
    if (styledTo >= position)
        return;
    AdvanceStyleClock();
    if (lexerHost && !lexerHost->HasNoLexer()) {
        StyleThroughLongLine(position);
        NoteStylingReached();
        while (styledTo < position && StyleUntilKeptStylesHold(position))
            NoteStylingReached();
        // The lexer sets the styled-to position itself as it writes.
        if (styledTo < position) {
            StyleRangeKeepingLineEnd(RestartPositionOfStyling(), position);
            NoteStylingReached();
        }
        return;
    }
    // Observers may detach while they are asked: walk by index.
    for (std::size_t i = 0; i < observers.size() && styledTo < position; i++) {
        const ObserverEntry entry = observers[i];
        entry.observer->NotifyStylingNeeded(this, entry.userData, position);
    }
}

void TextDocument::StyleUpToUnlessStyling(Position position) {
    if (styleWriteGuard == 0)
        StyleUpTo(position);
}

void TextDocument::StyleUpToTimed(Position position) {
    const Position styledBefore = styledTo;
    const double start = Platform::MonotonicSeconds();
    StyleUpToUnlessStyling(position);
    const Position bytes = styledTo - styledBefore;
    if (bytes >= 1024) {
        stylingRate.AddMeasurement(bytes, Platform::MonotonicSeconds() - start);
    }
}

bool TextDocument::EnableStyleBytes(bool on) {
    if (!storage.KeepStyles(on))
        return false;
    styledTo = 0;
    ForgetKeptStyles();
    DropStylesAheadFrom(0);
    resumePoints.Clear();
    return true;
}

} // namespace Tessera::Internal
