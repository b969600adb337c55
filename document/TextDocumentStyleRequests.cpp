// Styling requests: bringing the styled-to position up to where styles are
// needed (through the lexer host, or by asking the observers when the
// document has no lexer), timing those passes, the style clock and the
// switch that gives the text style bytes or takes them away.
#include "document/TextDocument.h"

#include "document/DocumentObserver.h"
#include "document/StylingRateEstimate.h"
#include "document/lexing/LexerHostBase.h"
#include "document/lines/LineStateData.h"
#include "platform/OsServices.h"

namespace Tessera::Internal {

namespace {

constexpr int styleClockMask = 0xFFFFF;

// Lines past the last edit that a styling pass must leave exactly as they
// were before the styling kept beyond them is trusted again. The lexers
// restart from the line state and the style before a line start; a stretch
// this long holds what any of them looks back at, unless it is all blanks
// and comments. (Eight lines are too few: the SQL folder carries an open
// bracket in no line state, and its effect shows again 28 lines on.)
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

bool TextDocument::StyleUntilKeptStylesHold(Position position, Position editEnd, Position keptEnd) {
    Line stepEnd = LineOfPosition(std::max(editEnd, styledTo)) + 1 + unchangedLinesToResume;
    while (styledTo < position && styledTo < keptEnd && stepEnd < storage.LineCount()) {
        const Position end = StartOfLine(stepEnd);
        if (end >= keptEnd || end >= position)
            return false;
        styleChangeEnd = 0;
        styleChangeEndLine = 0;
        lexerHost->StyleRange(StartOfLine(RestartLineOfStyling()), end);
        if (styledTo < end)
            return false;
        // The lexer writes what is there already: it would go on doing so to the kept end.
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
