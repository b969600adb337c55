// Styling requests: bringing the styled-to position up to where styles are
// needed (through the lexer host, or by asking the observers when the
// document has no lexer), timing those passes, the style clock and the
// switch that gives the text style bytes or takes them away.
#include "document/TextDocument.h"

#include <algorithm>

#include "document/DocumentObserver.h"
#include "document/LexerHostBase.h"
#include "document/StylingRateEstimate.h"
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

// A line this far styled is not styled again from its start: the lexer
// resumes where styling stopped, at the start of the style run there (going
// back no more than restartRunBytes), with the style before it as all it
// knows of what came before. So a key deep in a very long line restyles what
// follows it, not the whole line.
constexpr Position midLineRestartDistance = 0x10000;
constexpr Position restartRunBytes = 0x1000;
// Restyled this far past the latest edits inside such a line without a
// style byte changing, the rest of the line is taken to hold as styled
// before them, as lines past an edit are.
constexpr Position unchangedBytesToResume = 0x1000;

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

Position TextDocument::RestartPositionOfStyling() {
    const Line line = RestartLineOfStyling();
    const Position lineStart = StartOfLine(line);
    if (line != LineOfPosition(styledTo) || styledTo - lineStart <= midLineRestartDistance)
        return lineStart;
    const Position floor = styledTo - restartRunBytes;
    const char style = storage.StyleByteAt(styledTo - 1);
    Position restart = styledTo - 1;
    while (restart > floor && storage.StyleByteAt(restart - 1) == style)
        restart--;
    return SnapOutsideCharacter(restart, -1, true);
}

// The kept values from a line on are what a fresh pass gives when a restart
// at that line would write them again: when all it reads before the line,
// the text (untouched past the edits) and the styles, line states and fold
// levels of the lines its bound covers, came out of this pass as they were
// kept. A change anywhere in the pass before those lines leaves them out of
// it; a line marked as reading ahead makes the restart begin further up. The
// lexer's bound counts every line, blank or not, so a run of empty lines
// ends a pass as soon as any other text does.
bool TextDocument::StyleUntilKeptStylesHold(Position position, Position editEnd, Position keptEnd) {
    const int lookBack = lexerHost->RestartLookBackLines();
    if (lookBack <= 0 || lookBack > unchangedLinesToResume)
        return false;
    Line stepEnd = LineOfPosition(std::max(editEnd, styledTo)) + 1 + unchangedLinesToResume;
    styleChangeEnd = 0;
    styleChangeEndLine = 0;
    while (styledTo < position && styledTo < keptEnd && stepEnd < storage.LineCount()) {
        const Position end = StartOfLine(stepEnd);
        if (end >= keptEnd || end >= position)
            return false;
        lexerHost->StyleRange(RestartPositionOfStyling(), end);
        if (styledTo < end)
            return false;
        const Line unchangedFrom = stepEnd - unchangedLinesToResume;
        if (styleChangeEnd <= StartOfLine(unchangedFrom) && styleChangeEndLine <= unchangedFrom &&
            !lineStates->ReadsAhead(stepEnd - 1))
            return true;
        stepEnd += unchangedLinesToResume;
    }
    return false;
}

bool TextDocument::StyleInsideLongLine(Position position) {
    const Line line = LineOfPosition(styledTo);
    const Position lineStart = StartOfLine(line);
    const Position nextStart = StartOfLine(line + 1);
    if (position > nextStart || nextStart - lineStart <= midLineRestartDistance || RestartLineOfStyling() != line)
        return false;
    // Styling goes on from where it stopped, in steps; past the latest edits
    // a step that leaves a stretch of styles as they were ends it, the rest
    // of the line holding as styled before them.
    while (styledTo < position) {
        const Position from = RestartPositionOfStyling();
        const bool keptAhead = styledBeforeEdit > styledTo;
        const Position stepEnd =
            keptAhead ? std::min(position, AddSaturated(std::max(styledTo, latestEditEnd), 4 * unchangedBytesToResume))
                      : position;
        styleChangeEnd = 0;
        lexerHost->StyleRange(from, stepEnd);
        if (keptAhead && styledTo >= AddSaturated(latestEditEnd, unchangedBytesToResume) &&
            styleChangeEnd <= styledTo - unchangedBytesToResume) {
            styledTo = std::max(styledTo, std::min(styledBeforeEdit, EndOfLine(line)));
            styledBeforeEdit = 0;
            latestEditEnd = 0;
        }
        if (styledTo < stepEnd)
            break;
    }
    return true;
}

void TextDocument::StyleUpTo(Position position) {
    if (styledTo >= position)
        return;
    AdvanceStyleClock();
    if (lexerHost && !lexerHost->HasNoLexer()) {
        if (StyleInsideLongLine(position))
            return;
        if (keptStylesEnd <= styledTo) {
            ForgetKeptStyles();
        } else {
            if (styledBeforeEdit > styledTo && StyleUntilKeptStylesHold(position, latestEditEnd, styledBeforeEdit))
                styledTo = styledBeforeEdit;
            if (styledTo < position && StyleUntilKeptStylesHold(position, editedEnd, keptStylesEnd)) {
                styledTo = keptStylesEnd;
                ForgetKeptStyles();
            }
        }
        // The lexer sets the styled-to position itself as it writes.
        if (styledTo < position)
            lexerHost->StyleRange(RestartPositionOfStyling(), position);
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
    return true;
}

} // namespace Tessera::Internal
