// Lexer line states, moving with their lines.
#include "document/lines/LineStateData.h"

namespace Tessera::Internal {

void LineStateData::Reset() {
    states.EraseRange(0, states.Length());
    readsAhead.EraseRange(0, readsAhead.Length());
}

void LineStateData::LineInserted(Line line) {
    LinesInserted(line, 1);
}

// States 5, 7, 9 with two lines inserted at 1 become 5, 7, 7, 7, 9. An empty vector stays empty,
// as its lines read 0 anyway.
void LineStateData::LinesInserted(Line line, Line count) {
    if (count <= 0 || line < 0)
        return;
    // The new lines come from the one split: they take its state and mark.
    if (line <= states.Length() && states.Length() != 0)
        states.InsertFill(line, count, StateAt(line));
    if (line <= readsAhead.Length() && readsAhead.Length() != 0)
        readsAhead.InsertFill(line, count, readsAhead.ElementAt(line));
}

void LineStateData::LineRemoved(Line line) {
    if (line >= 0 && line < states.Length())
        states.EraseRange(line, 1);
    if (line >= 0 && line < readsAhead.Length())
        readsAhead.EraseRange(line, 1);
}

int LineStateData::StateAt(Line line) const noexcept {
    return states.ElementAt(line);
}

void LineStateData::SetReadsAhead(Line line, bool marked, Line lineCount) {
    // Clearing a mark beyond the held entries needs no storage, because a missing entry already
    // reads as unmarked.
    if (line < 0 || line >= lineCount || (!marked && line >= readsAhead.Length()))
        return;
    if (readsAhead.Length() < lineCount + 1)
        readsAhead.InsertFill(readsAhead.Length(), lineCount + 1 - readsAhead.Length(), 0);
    readsAhead.SetElementAt(line, marked ? 1 : 0);
}

int LineStateData::SetState(Line line, int state, Line lineCount) {
    if (line < 0 || line >= lineCount)
        return state;
    if (states.Length() < lineCount + 1)
        states.InsertFill(states.Length(), lineCount + 1 - states.Length(), 0);
    int previous = state;
    // Cannot fail after the growth above, so previous receives the old value, 0 for a fresh entry.
    ReplaceHeldState(line, state, previous);
    return previous;
}

} // namespace Tessera::Internal
