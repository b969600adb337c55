// Styling requests: bringing the styled-to position up to where styles are
// needed (through the lexer host, or by asking the observers when the
// document has no lexer), timing those passes, the style clock and the
// switch that gives the text style bytes or takes them away.
#include "document/TextDocument.h"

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
        lexerHost->StyleRange(StartOfLine(RestartLineOfStyling()), end);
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

void TextDocument::StyleUpTo(Position position) {
    if (styledTo >= position)
        return;
    AdvanceStyleClock();
    if (lexerHost && !lexerHost->HasNoLexer()) {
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
            lexerHost->StyleRange(StartOfLine(RestartLineOfStyling()), position);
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
        const double seconds = Platform::MonotonicSeconds() - start;
        StylingRateEstimate estimate(stylingEstimate);
        estimate.AddMeasurement(bytes, seconds);
        stylingEstimate = estimate.SecondsPerKilobyte();
    }
}

bool TextDocument::EnableStyleBytes(bool on) {
    if (!storage.KeepStyles(on))
        return false;
    styledTo = 0;
    ForgetKeptStyles();
    return true;
}

} // namespace Tessera::Internal
