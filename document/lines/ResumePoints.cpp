/*
 * Keeps a vector of lexer restart places sorted by position, searched by bisection and refreshed
 * by styling passes. A pass runs BeginPass, Mark, EndColouring, MarkFold and EndPass in that
 * order, with the marks held apart until EndColouring swaps them in. NoteEdit records shifts by
 * index in pending, so code that reads stored positions calls Settle first. NoteEdit does not move
 * marked or replaced, so a pass has to end before the text changes.
 */
#include "document/lines/ResumePoints.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <limits>

namespace Tessera::Internal {

namespace {

using Point = ResumePoints::Point;

constexpr Position NoPlace = std::numeric_limits<Position>::max();

template <typename Points>
auto FirstAfter(Points &points, Position position) noexcept {
    return std::upper_bound(points.begin(), points.end(), position,
                            [](Position p, const Point &point) { return p < point.position; });
}

} // namespace

void ResumePoints::Settle() const noexcept {
    pending.Settle(points.size(), [this](std::size_t k, Position delta) { MovePlace(k, delta); });
}

// The pointer leads into points, so it holds only until places are added or dropped.
const ResumePoints::Point *ResumePoints::LastWithin(Position after, Position atOrBefore) const noexcept {
    Settle();
    const auto it = FirstAfter(points, atOrBefore);
    if (it == points.begin())
        return nullptr;
    const Point &last = *std::prev(it);
    return last.position > after ? &last : nullptr;
}

const ResumePoints::Point *ResumePoints::At(Position position) const noexcept {
    return LastWithin(position - 1, position);
}

ResumePoints::Point *ResumePoints::Find(Position position) noexcept {
    Settle();
    const auto it = FirstAfter(points, position);
    if (it == points.begin() || std::prev(it)->position != position)
        return nullptr;
    return &*std::prev(it);
}

Position ResumePoints::NextAfter(Position position) const noexcept {
    Settle();
    const auto it = FirstAfter(points, position);
    return it == points.end() ? NoPlace : it->position;
}

void ResumePoints::BeginPass(Position start) noexcept {
    marked.clear();
    replaced.clear();
    passStart = start;
    passing = true;
}

void ResumePoints::Mark(Position position, const ResumeState &state) {
    // Marks must rise strictly from the pass start, because EndColouring inserts them as one
    // sorted block.
    if (!passing || position <= passStart || (!marked.empty() && position <= marked.back().position))
        return;
    marked.push_back({.position = position, .state = state, .fold = std::nullopt});
}

// With a pass from 100 to 200, marks at 150 and 210 and kept places at 150, 205 and 300, end rises
// to 210; the old 150 is copied to replaced, 150 and 205 are erased, and 150, 210 and 300 remain.
void ResumePoints::EndColouring(Position end) {
    if (!passing)
        return;
    passing = false;
    // A mark may lie past end; without the raise, kept places before that mark would end up behind
    // it, out of order.
    if (!marked.empty())
        end = std::max(end, marked.back().position);
    Settle();
    const auto first = FirstAfter(points, passStart);
    const auto last = FirstAfter(points, end);
    for (const Point &mark : marked) {
        const auto kept = std::lower_bound(first, last, mark.position,
                                           [](const Point &point, Position p) { return point.position < p; });
        if (kept != last && kept->position == mark.position)
            replaced.push_back(*kept);
    }
    if (marked.empty() && first == last)
        return;
    const auto at = points.erase(first, last);
    points.insert(at, marked.begin(), marked.end());
    marked.clear();
    CheckInvariants();
}

void ResumePoints::MarkFold(Position position, const FoldResumeState &fold) {
    if (Point *point = Find(position))
        point->fold = fold;
}

Position ResumePoints::EndPass(Position from) {
    Position matched = NoPlace;
    for (const Point &before : replaced) {
        if (before.position < from)
            continue;
        const Point *now = At(before.position);
        // Two absent folds compare equal. replaced is in position order, so the first match is the
        // earliest.
        if (now && now->state == before.state && now->fold == before.fold) {
            matched = before.position;
            break;
        }
    }
    replaced.clear();
    return matched;
}

// Places at 10, 20 and 30 with 10 bytes removed at 10 and 5 inserted become 10 and 25: a place at
// the position stays, one at the end of the removed bytes goes.
void ResumePoints::NoteEdit(Position position, Position inserted, Position removed) noexcept {
    // The places after the position, and after the removed bytes, by where
    // they are now. Edits one after another (a Replace All, its undo) find
    // the place the last one found, or one next to it: it is tried first.
    const auto firstAfter = [this](std::size_t from, std::size_t guess, Position p) {
        std::size_t low = from;
        std::size_t high = points.size();
        // The guess is only a hint: one beyond the list is skipped, and a wrong one still narrows
        // the bisection below.
        if (guess >= low && guess <= high) {
            if (guess == low || PositionOf(guess - 1) <= p) {
                if (guess == high || PositionOf(guess) > p)
                    return guess;
                low = guess + 1;
            } else {
                high = guess - 1;
                if (high == low || PositionOf(high - 1) <= p)
                    return high;
            }
        }
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (PositionOf(middle) <= p)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };
    const std::size_t first = firstAfter(0, lastEdited, position);
    const std::size_t last = firstAfter(first, first, position + removed);
    lastEdited = first;
    if (last > first) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(first),
                     points.begin() + static_cast<std::ptrdiff_t>(last));
        // pending works by index, so it has to learn of the erased places before the new shift is
        // added.
        pending.Erased(first, last);
    }
    pending.ShiftFrom(first, points.size(), inserted - removed,
                      [this](std::size_t k, Position delta) { MovePlace(k, delta); });
    CheckInvariants();
}

void ResumePoints::ForgetAfter(Position position) noexcept {
    Settle();
    points.erase(FirstAfter(points, position), points.end());
}

// lastEdited may keep its old value, since NoteEdit checks it against the size before use.
void ResumePoints::Clear() noexcept {
    pending.Reset();
    points.clear();
    marked.clear();
    replaced.clear();
    passing = false;
}

void ResumePoints::CheckInvariants() const noexcept {
#ifndef NDEBUG
    for (std::size_t i = 1; i < points.size(); i++)
        assert(PositionOf(i - 1) < PositionOf(i));
#endif
}

} // namespace Tessera::Internal
