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

} // namespace

void TextDocument::AdvanceStyleClock() noexcept {
    styleClock = (styleClock + 1) & styleClockMask;
}

void TextDocument::StyleUpTo(Position position) {
    if (styledTo >= position)
        return;
    AdvanceStyleClock();
    if (lexerHost && !lexerHost->HasNoLexer()) {
        // The lexer restarts at a line start, before the lines whose styles
        // depend on text from there on; it sets the styled-to position
        // itself as it writes.
        Line line = LineOfPosition(styledTo);
        while (line > 0 && lineStates->ReadsAhead(line - 1))
            line--;
        lexerHost->StyleRange(StartOfLine(line), position);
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
    return true;
}

} // namespace Tessera::Internal
