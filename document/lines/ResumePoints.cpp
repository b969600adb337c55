#include "document/lines/ResumePoints.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <limits>

namespace Tessera::Internal {

namespace {

using Point = ResumePoints::Point;

std::vector<Point>::const_iterator FirstAfter(const std::vector<Point> &points, Position position) noexcept {
    return std::upper_bound(points.begin(), points.end(), position,
                            [](Position p, const Point &point) { return p < point.position; });
}

} // namespace

const ResumePoints::Point *ResumePoints::LastWithin(Position after, Position atOrBefore) const noexcept {
    const auto it = FirstAfter(points, atOrBefore);
    if (it == points.begin())
        return nullptr;
    const Point &last = *std::prev(it);
    return last.position > after ? &last : nullptr;
}

const ResumePoints::Point *ResumePoints::At(Position position) const noexcept {
    const Point *last = LastWithin(position - 1, position);
    return last;
}

Position ResumePoints::NextAfter(Position position) const noexcept {
    const auto it = FirstAfter(points, position);
    return it == points.end() ? std::numeric_limits<Position>::max() : it->position;
}

void ResumePoints::BeginPass(Position start) noexcept {
    marked.clear();
    passStart = start;
    passing = true;
}

bool ResumePoints::Mark(Position position, const ResumeState &state) {
    if (!passing || position <= passStart || (!marked.empty() && position <= marked.back().position))
        return false;
    marked.push_back({.position = position, .state = state});
    const Point *kept = At(position);
    return kept && kept->state == state;
}

void ResumePoints::EndPass(Position end) {
    if (!passing)
        return;
    passing = false;
    if (!marked.empty())
        end = std::max(end, marked.back().position);
    const auto first = FirstAfter(points, passStart);
    const auto last = FirstAfter(points, end);
    if (marked.empty() && first == last)
        return;
    const auto at = points.erase(first, last);
    points.insert(at, marked.begin(), marked.end());
    marked.clear();
    CheckInvariants();
}

void ResumePoints::NoteEdit(Position position, Position inserted, Position removed) noexcept {
    auto first = std::upper_bound(points.begin(), points.end(), position,
                                  [](Position p, const Point &point) { return p < point.position; });
    auto last = std::upper_bound(first, points.end(), position + removed,
                                 [](Position p, const Point &point) { return p < point.position; });
    const auto kept = points.erase(first, last);
    for (auto it = kept; it != points.end(); ++it)
        it->position += inserted - removed;
    CheckInvariants();
}

void ResumePoints::ForgetAfter(Position position) noexcept {
    points.erase(FirstAfter(points, position), points.end());
}

void ResumePoints::Clear() noexcept {
    points.clear();
    marked.clear();
    passing = false;
}

void ResumePoints::CheckInvariants() const noexcept {
#ifndef NDEBUG
    for (std::size_t i = 1; i < points.size(); i++)
        assert(points[i - 1].position < points[i].position);
#endif
}

} // namespace Tessera::Internal
