// Styling ahead: a window of text far past the styled-to position, shown
// before the styling from the text's start has reached it (a jump to the end
// of a large file), styled at once as if a restart a little before it were
// right. The styled-to position stays where it is: the styling from the start
// writes the window again when it gets there, and until then the window is
// followed through edits so that what it holds is not styled twice.
#include "document/TextDocument.h"

#include <algorithm>

#include "document/LexerHostBase.h"
#include "document/lexing/ResumeDistances.h"
#include "document/lines/LineStateData.h"

namespace Tessera::Internal {

namespace {

// The lexer starts this many lines before the first line asked for, within
// aheadContextBytes: enough for most constructs that span lines to be seen
// from their start, little enough to cost nothing beside the window.
constexpr Line aheadContextLines = 32;
// Styling ahead goes on from the styles ahead there are when they end no
// further than this before what is asked for; a request further away starts
// afresh.
constexpr Position aheadGapBytes = aheadContextBytes;
// Deep in a long line the lexer goes on from the start of the style run
// before where styles ahead end, going back no more than this.
constexpr Position aheadRunBytes = 0x1000;

} // namespace

Position TextDocument::StartOfStylingAhead(Position start) {
    const Line line = LineOfPosition(start);
    const Position floor = std::max<Position>(start - aheadContextBytes, 0);
    if (StartOfLine(line) < floor) {
        // A line longer than the context: from inside it.
        return SnapOutsideCharacter(floor, -1, true);
    }
    Line first = std::max<Line>(line - aheadContextLines, 0);
    if (StartOfLine(first) < floor)
        first = LineOfPosition(floor) + 1;
    return StartOfLine(first);
}

Position TextDocument::RestartOfStylingAhead() {
    const Position from = StyledAheadStart();
    Line line = LineOfPosition(aheadEnd);
    const Position lineStart = StartOfLine(line);
    if (aheadEnd - std::max(lineStart, from) > aheadContextBytes) {
        const Position floor = aheadEnd - aheadRunBytes;
        const char style = storage.StyleByteAt(aheadEnd - 1);
        Position restart = aheadEnd - 1;
        while (restart > floor && storage.StyleByteAt(restart - 1) == style)
            restart--;
        return SnapOutsideCharacter(restart, -1, true);
    }
    // Lines whose styles hang on text after them are styled again with it.
    while (StartOfLine(line) > aheadStart && line > 0 && lineStates->ReadsAhead(line - 1))
        line--;
    return std::max(StartOfLine(line), aheadStart);
}

void TextDocument::StyleAhead(Position start, Position end) {
    end = std::min(end, storage.Length());
    start = std::clamp<Position>(start, 0, end);
    if (end <= styledTo || !lexerHost || lexerHost->HasNoLexer() || !storage.HasStyles() || styleWriteGuard != 0)
        return;
    // Styles kept past an edit stand until a pass takes them back or drops them.
    if (start >= std::max(styledTo, keptStyles.EditedEnd()) && end <= keptStyles.End())
        return;
    if (aheadEnd <= styledTo)
        aheadStart = aheadEnd = 0;
    const bool held = aheadEnd > aheadStart;
    if (held && StyledAheadStart() <= start && end <= aheadEnd)
        return;
    const bool goesOn = held && StyledAheadStart() <= start && start <= AddSaturated(aheadEnd, aheadGapBytes);
    const Position restart = goesOn ? RestartOfStylingAhead() : StartOfStylingAhead(start);
    if (restart <= styledTo) {
        // So near the styled text that styling on from there costs no more.
        StyleUpTo(end);
        return;
    }
    // Styles kept past an edit stand again where a pass from the start meets
    // them as they were (at a line or at a resume point). Styles ahead
    // written over them were made without what comes before, so a match
    // before them would take them for kept: from where the window's styling
    // starts they are kept no longer. Those before stay, with the edited
    // stretches among them, so that after a window at the end of a file a
    // pass from edits near its start restyles what follows each edit, not
    // the whole file.
    keptStyles.CutAt(restart);
    // The lexer moves the styled-to position as it writes: it is put back.
    const Position styled = styledTo;
    const Position changeEnd = styleChangeEnd;
    const Line changeEndLine = styleChangeEndLine;
    AdvanceStyleClock();
    lexerHost->StyleRange(restart, end);
    const Position reached = styledTo;
    styledTo = styled;
    styleChangeEnd = changeEnd;
    styleChangeEndLine = changeEndLine;
    if (reached <= restart)
        return; // the lexer was running already and wrote nothing
    if (goesOn) {
        aheadEnd = std::max(aheadEnd, reached);
    } else if (held && restart < aheadStart && reached >= aheadStart) {
        aheadStart = restart;
        aheadEnd = std::max(aheadEnd, reached);
    } else {
        aheadStart = restart;
        aheadEnd = reached;
    }
}

void TextDocument::StyleForReading(Position from, Position to) {
    to = std::min(to, storage.Length());
    if (to <= StylesReadableTo(from))
        return;
    const bool canStyleAhead = lexerHost && !lexerHost->HasNoLexer() && storage.HasStyles() && styleWriteGuard == 0;
    if (canStyleAhead && from > AddSaturated(styledTo, aheadContextBytes))
        StyleAhead(from, to);
    else
        StyleUpToUnlessStyling(to);
}

void TextDocument::MoveStylesAheadWithEdit(Position position, Position inserted, Position removed) noexcept {
    if (aheadEnd <= aheadStart)
        return;
    const Position editEnd = AddSaturated(position, removed);
    if (editEnd <= aheadStart && position < aheadStart) {
        aheadStart = AddSaturated(aheadStart, inserted) - removed;
        aheadEnd = AddSaturated(aheadEnd, inserted) - removed;
        return;
    }
    DropStylesAheadFrom(position);
}

void TextDocument::DropStylesAheadFrom(Position position) noexcept {
    // As for the styled-to position, a change just after a CR restyles its line.
    if (position > 0 && position <= storage.Length() && storage.ByteAt(position - 1) == '\r')
        --position;
    if (position <= aheadStart)
        aheadStart = aheadEnd = 0;
    else
        aheadEnd = std::min(aheadEnd, position);
}

} // namespace Tessera::Internal
