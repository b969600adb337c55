// Lexer line states, moving with their lines.
#include "document/lines/LineStateData.h"

namespace Tessera::Internal {

void LineStateData::Reset() {
    states.EraseRange(0, states.Length());
}

void LineStateData::LineInserted(Line line) {
    LinesInserted(line, 1);
}

void LineStateData::LinesInserted(Line line, Line count) {
    if (!HasData() || count <= 0 || line < 0 || line > states.Length())
        return;
    states.InsertFill(line, count, StateAt(line));
}

void LineStateData::LineRemoved(Line line) {
    if (line >= 0 && line < states.Length())
        states.EraseRange(line, 1);
}

int LineStateData::StateAt(Line line) const noexcept {
    return states.ElementAt(line);
}

int LineStateData::SetState(Line line, int state, Line lineCount) {
    if (line < 0 || line >= lineCount)
        return state;
    if (states.Length() < lineCount + 1)
        states.InsertFill(states.Length(), lineCount + 1 - states.Length(), 0);
    const int previous = states.ElementAt(line);
    states.SetElementAt(line, state);
    return previous;
}

} // namespace Tessera::Internal
