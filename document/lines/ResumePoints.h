// The places inside lines where the lexer can take up its work again, each
// with what it carries there, in position order. A styling pass marks the
// places it passes; when it ends they replace what it styled over. Edits move
// the places after them along with the text and drop those in removed text.
#pragma once

#include <vector>

#include "document/basics/Positions.h"
#include "document/lexing/ResumeState.h"

namespace Tessera::Internal {

class ResumePoints {
public:
    struct Point {
        Position position;
        ResumeState state;
    };

    // The last place in (after, atOrBefore]; null when none.
    const Point *LastWithin(Position after, Position atOrBefore) const noexcept;
    // The place at the position; null when none.
    const Point *At(Position position) const noexcept;
    // The first place after the position; none: the largest position.
    Position NextAfter(Position position) const noexcept;

    // A styling pass from start begins: the places it marks are held apart
    // until it ends, the kept ones stay readable meanwhile.
    void BeginPass(Position start) noexcept;
    // A place the pass passes; true when a kept place there held the same state.
    bool Mark(Position position, const ResumeState &state);
    // The pass styled up to end: its marks replace the kept places after its
    // start up to end (those at end too: what led there may have changed).
    void EndPass(Position end);

    // The text changed: removed bytes at position made way for inserted ones.
    void NoteEdit(Position position, Position inserted, Position removed) noexcept;
    // Drops the places after the position.
    void ForgetAfter(Position position) noexcept;
    void Clear() noexcept;
    bool Empty() const noexcept { return points.empty(); }

private:
    // Debug builds: positions rise strictly.
    void CheckInvariants() const noexcept;

    std::vector<Point> points;
    std::vector<Point> marked; // the running pass's, in position order
    Position passStart = 0;
    bool passing = false;
};

} // namespace Tessera::Internal
