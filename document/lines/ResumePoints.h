// The places inside lines where the lexer can take up its work again, each
// with what its colouriser and its folder carry there, in position order. A
// styling pass marks the places its colouriser passes; when the colouriser
// ends they replace what it styled over, and the folder that follows gives
// them its part. Edits move the places after them along with the text and
// drop those in removed text.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "document/basics/PendingShift.h"
#include "document/basics/Positions.h"
#include "document/lexing/ResumeState.h"

namespace Tessera::Internal {

class ResumePoints {
public:
    struct Point {
        Position position;
        ResumeState state;
        std::optional<FoldResumeState> fold; // none until a folder passed the place
    };

    // The last place in (after, atOrBefore]; null when none.
    const Point *LastWithin(Position after, Position atOrBefore) const noexcept;
    // The place at the position; null when none.
    const Point *At(Position position) const noexcept;
    // The first place after the position; none: the largest position.
    Position NextAfter(Position position) const noexcept;

    // A styling pass from start begins: the places its colouriser marks are
    // held apart until it ends, the kept ones stay readable meanwhile.
    void BeginPass(Position start) noexcept;
    void Mark(Position position, const ResumeState &state);
    // The colouriser styled up to end: its marks replace the kept places
    // after its start up to end (those at end too: what led there may have
    // changed), each noting what was kept at its place before.
    void EndColouring(Position end);
    // The folder's part at a place it passes.
    void MarkFold(Position position, const FoldResumeState &fold);
    // The pass is over: the first place marked at or after from where both
    // parts are what was kept there before; none: the largest position.
    Position EndPass(Position from);

    // The text changed: removed bytes at position made way for inserted ones.
    void NoteEdit(Position position, Position inserted, Position removed) noexcept;
    // Drops the places after the position.
    void ForgetAfter(Position position) noexcept;
    void Clear() noexcept;

    // Inspection for tests: how many times an edit's shift was written into
    // a place's position, all told.
    std::size_t PlacesMoved() const noexcept { return placesMoved; }

private:
    // Debug builds: positions rise strictly.
    void CheckInvariants() const noexcept;
    Point *Find(Position position) noexcept;
    // Where the kth place is now.
    Position PositionOf(std::size_t k) const noexcept { return points[k].position + pending.Of(k); }
    // Every place takes the shift it lacks: before a place is read or added.
    void Settle() const noexcept;
    void MovePlace(std::size_t k, Position delta) const noexcept {
        points[k].position += delta;
        placesMoved++;
    }

    // The places follow a run of edits lazily (what their positions lack is
    // pending), so reading one settles them all first: a read does not
    // change what the places are.
    mutable std::vector<Point> points;
    mutable PendingShift pending;
    // The first place after the last edit, where the next one's look-up starts.
    std::size_t lastEdited = 0;
    mutable std::size_t placesMoved = 0;
    std::vector<Point> marked;   // the running pass's, in position order
    std::vector<Point> replaced; // what the kept places at the marked ones held
    Position passStart = 0;
    bool passing = false;
};

} // namespace Tessera::Internal
