/*
 * Keeps the ranges of a multiple selection, one of them the main one, together with the selection
 * mode and a rectangle. The order field records whether the ranges follow one another without
 * overlap: while they do, lookups use binary search, otherwise they scan the ranges. Operations
 * that may disturb the order mark it unknown, and AddRange has LearnOrder work it out again.
 * TentativeRange replays a changing range over a saved copy until CommitTentative. ToText and
 * FromText turn the selection into a compact string and back.
 */
#include "editor/selection/SelectionSet.h"

#include <algorithm>
#include <cassert>

namespace Tessera::Internal {

namespace {
constexpr char rectangleLetter = 'R';
constexpr char linesLetter = 'L';
constexpr char thinLetter = 'T';
constexpr char mainIndexMark = '#';
constexpr char separator = ',';
constexpr std::size_t maximumPlaceholderRanges = 1u << 16;

// BuildFromText takes a byte with its high bit set as the beginning of a range. The mode letters
// and marks are all below 0x80, so they cannot be mistaken for one.
bool HasGroupFlag(const char *cursor, const char *end) noexcept {
    return cursor < end && (static_cast<unsigned char>(*cursor) & 0x80);
}
} // namespace

// The set starts with an empty range at 0 because other methods use ranges[0], back() or a modulo
// by the size without checking for an empty set.
SelectionSet::SelectionSet() {
    AddRange(CaretRange(VirtualPosition(0)));
}

bool SelectionSet::AllRangesEmpty() const noexcept {
    return std::all_of(ranges.begin(), ranges.end(), [](const CaretRange &range) { return range.Empty(); });
}

SelectionSegment SelectionSet::Limits() const noexcept {
    // When ranges follow one another, the first start and the last end bound them all, so no scan
    // is needed.
    if (Ascending())
        return SelectionSegment{ranges.front().Start(), ranges.back().End()};
    SelectionSegment limits{ranges[0].Start(), ranges[0].End()};
    for (const CaretRange &range : ranges) {
        limits.start = std::min(limits.start, range.Start());
        limits.end = std::max(limits.end, range.End());
    }
    return limits;
}

SelectionSegment SelectionSet::LimitsForRectangularElseMain() const noexcept {
    if (InRectangleMode())
        return Limits();
    return SelectionSegment{PrimaryRangeConst().Start(), PrimaryRangeConst().End()};
}

VirtualPosition SelectionSet::StartOfRectangularElseMain() const noexcept {
    // This reads the rectangle itself, whereas LimitsForRectangularElseMain takes the bounds of
    // the ranges.
    return InRectangleMode() ? rectangularRange.Start() : PrimaryRangeConst().Start();
}

VirtualPosition SelectionSet::LastPosition() const noexcept {
    VirtualPosition last(InvalidPosition, 0);
    if (Ascending())
        return std::max(last, ranges.back().End());
    for (const CaretRange &range : ranges)
        last = std::max({last, range.caret, range.anchor});
    return last;
}

Position SelectionSet::VirtualSpaceAt(Position position) const noexcept {
    Position most = 0;
    // In mixed order this span is the whole set, which is why both ends are compared with the
    // position again below.
    const RangeIndexSpan meeting = RangesMeeting(position, position);
    for (std::size_t i = meeting.first; i < meeting.last; i++) {
        // A count of the ranges looked at; it has no influence on the result.
        rangesVisited++;
        const CaretRange &range = ranges[i];
        if (range.caret.position == position)
            most = std::max(most, range.caret.virtualSpace);
        if (range.anchor.position == position)
            most = std::max(most, range.anchor.virtualSpace);
    }
    return most;
}

// Ranges that follow one another cover a character at most once, and only
// the last one that starts at or before it can.
int SelectionSet::CharacterSelectionKind(Position position) const noexcept {
    if (Ascending()) {
        const std::size_t i = LastStartingBefore(position, true);
        // An index equal to the size means that no range starts early enough. With ranges 2 to 5
        // and 8 to 12, position 5 picks the first, which does not cover its own end, so the answer
        // is 0.
        return i < ranges.size() && ranges[i].CoversCharacter(position) ? RangeKind(i) : 0;
    }
    for (std::size_t i = 0; i < ranges.size(); i++) {
        rangesVisited++;
        if (ranges[i].CoversCharacter(position))
            return RangeKind(i);
    }
    return 0;
}

// Of ranges that follow one another, only the last one that starts before
// the position can end at or after it.
int SelectionSet::SelectionKindBefore(Position position, std::size_t *index) const noexcept {
    if (Ascending()) {
        const std::size_t i = LastStartingBefore(position, false);
        // An empty candidate settles the matter: earlier ranges end no later than it starts, and
        // so before the position. The index argument is left untouched when nothing is found.
        if (i == ranges.size() || ranges[i].Empty() || ranges[i].End().position < position)
            return 0;
        if (index)
            *index = i;
        return RangeKind(i);
    }
    // Overlapping ranges may both qualify here; the one stored first wins.
    for (std::size_t i = 0; i < ranges.size(); i++) {
        rangesVisited++;
        const CaretRange &range = ranges[i];
        if (!range.Empty() && range.Start().position < position && position <= range.End().position) {
            if (index)
                *index = i;
            return RangeKind(i);
        }
    }
    return 0;
}

// The result is a half-open span of indexes, while touching counts as meeting. For ranges 2 to 5,
// 8 to 12 and 20 to 25, asking for 5 to 8 gives indexes 0 up to but not including 2. Without a
// known order the span holds all ranges, so callers must still test each one.
RangeIndexSpan SelectionSet::RangesMeeting(Position start, Position end) const noexcept {
    if (!Ascending())
        return RangeIndexSpan{0, ranges.size()};
    // Both the starts and the ends of ranges that follow one another ascend.
    const auto endsBefore = [&](const CaretRange &range) {
        rangesVisited++;
        return range.End().position < start;
    };
    const auto startsAtOrBefore = [&](const CaretRange &range) {
        rangesVisited++;
        return range.Start().position <= end;
    };
    const auto first = std::partition_point(ranges.begin(), ranges.end(), endsBefore);
    // Searching on from first keeps last from falling below it, so a span without matches is empty
    // and not reversed.
    const auto last = std::partition_point(first, ranges.end(), startsAtOrBefore);
    return RangeIndexSpan{static_cast<std::size_t>(first - ranges.begin()),
                          static_cast<std::size_t>(last - ranges.begin())};
}

// Needs ranges that follow one another, as the binary search relies on ascending starts. With
// ranges 2 to 5 and 8 to 12, position 8 gives index 1 with orAt and 0 without; position 1 gives 2,
// the size, meaning none.
std::size_t SelectionSet::LastStartingBefore(Position position, bool orAt) const noexcept {
    const auto before = [&](const CaretRange &range) {
        rangesVisited++;
        return orAt ? range.Start().position <= position : range.Start().position < position;
    };
    const auto after = std::partition_point(ranges.begin(), ranges.end(), before);
    return after == ranges.begin() ? ranges.size() : static_cast<std::size_t>(after - ranges.begin()) - 1;
}

std::vector<CaretRange *> SelectionSet::RangesFromLast() {
    // The caller receives writable pointers and may move the ranges through them, so the known
    // order cannot be relied on afterwards. The pointers themselves can dangle once ranges are
    // removed from the set.
    order = RangeOrder::unknown;
    std::vector<CaretRange *> ordered;
    ordered.reserve(ranges.size());
    for (CaretRange &range : ranges)
        ordered.push_back(&range);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CaretRange *a, const CaretRange *b) { return a->Start() > b->Start(); });
    return ordered;
}

std::vector<const CaretRange *> SelectionSet::RangesInOrder() const {
    std::vector<const CaretRange *> ordered;
    ordered.reserve(ranges.size());
    for (const CaretRange &range : ranges)
        ordered.push_back(&range);
    // Ranges that follow one another are in this order already: each caret
    // lies within its range, and where two carets meet, so do the ranges.
    if (Ascending())
        return ordered;
    std::sort(ordered.begin(), ordered.end(), [](const CaretRange *a, const CaretRange *b) {
        if (a->caret != b->caret)
            return a->caret < b->caret;
        return a->anchor < b->anchor;
    });
    return ordered;
}

std::string SelectionSet::ToText() const {
    std::string text;
    switch (mode) {
    case SelectionMode::rectangle:
        text.push_back(rectangleLetter);
        break;
    case SelectionMode::lines:
        text.push_back(linesLetter);
        break;
    case SelectionMode::thin:
        text.push_back(thinLetter);
        break;
    case SelectionMode::stream:
        break;
    }
    // Index 0 is left out, and BuildFromText starts from 0 when the mark is missing. Line mode
    // with main index 1 gives L, #, the number and a comma, then the ranges with commas between
    // them.
    if (mainIndex != 0) {
        text.push_back(mainIndexMark);
        WriteSevenBitNumber(text, static_cast<Position>(mainIndex));
        text.push_back(separator);
    }
    // The ranges themselves are not written in this mode, just the rectangle they are rebuilt
    // from.
    if (InRectangleMode()) {
        rectangularRange.WriteCompact(text);
        return text;
    }
    for (std::size_t i = 0; i < ranges.size(); i++) {
        if (i > 0)
            text.push_back(separator);
        ranges[i].WriteCompact(text);
    }
    return text;
}

void SelectionSet::SetSingleRange(const CaretRange &range) {
    // The range may be one of the set's own (KeepMainOnly), which shrinking
    // the deque may free.
    const CaretRange kept = range;
    // Mode, rectangle and saved ranges stay as they were.
    ranges.resize(1);
    ranges[0] = kept;
    mainIndex = 0;
    order = RangeOrder::ascending;
}

void SelectionSet::KeepMainOnly() {
    SetSingleRange(PrimaryRangeConst());
}

void SelectionSet::AddRange(const CaretRange &range) {
    // OverlapsNoneAfterAll can take its shortcut just when the order is known, so this comes
    // first.
    LearnOrder();
    // RemoveOverlaps spares the current main range, which may therefore still overlap the new one.
    // With main range 0 to 10, adding 5 to 15 leaves both whole, and AppendRange marks the order
    // mixed.
    if (!OverlapsNoneAfterAll(range))
        RemoveOverlaps(range);
    AppendRange(range);
}

void SelectionSet::AppendRange(const CaretRange &range) {
    if (Ascending() && !LastEndsAtOrBefore(range))
        order = RangeOrder::mixed;
    ranges.push_back(range);
    mainIndex = ranges.size() - 1;
}

bool SelectionSet::LastEndsAtOrBefore(const CaretRange &range) const noexcept {
    // Touching is allowed: 5 to 9 follows 2 to 5.
    return ranges.empty() || !(range.Start() < ranges.back().End());
}

// Trimming against the range changes no range when the ranges follow one
// another and the range starts after the last one ends, or where a last one
// that is not empty ends: a range trimmed against one that only touches its
// end keeps its ends, and every earlier range ends before that one's end.
bool SelectionSet::OverlapsNoneAfterAll(const CaretRange &range) const noexcept {
    if (!Ascending())
        return false;
    if (ranges.empty())
        return true;
    const CaretRange &last = ranges.back();
    // An empty last range at 5 must go through trimming when 5 to 9 is added, because TrimAgainst
    // reports it as empty and it may have to be removed.
    return last.End() < range.Start() || (last.End() == range.Start() && !last.Empty());
}

// Not meant for the main range: removing that one would leave mainIndex on its successor or past
// the end. RemoveOverlaps skips it before calling.
void SelectionSet::RemoveRangeAt(std::size_t index) noexcept {
    ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(index));
    if (mainIndex > index)
        mainIndex--;
}

// Trimming only moves a range's ends towards each other and removal keeps
// the others' order: ranges that followed one another still do.
void SelectionSet::RemoveOverlaps(const CaretRange &range) {
    // The range may be one of the set's own (the main one, after a
    // tentative range), which removing others may move.
    const CaretRange other = range;
    std::size_t i = 0;
    while (i < ranges.size()) {
        rangesVisited++;
        if (i != mainIndex && ranges[i].TrimAgainst(other)) {
            // The next range slides into this index, so i must not advance.
            RemoveRangeAt(i);
            continue;
        }
        i++;
    }
}

// Unlike RemoveOverlaps, this keeps ranges that become empty, so indexes stay valid.
void SelectionSet::TrimOthersAgainst(std::size_t index, const CaretRange &range) noexcept {
    for (std::size_t i = 0; i < ranges.size(); i++) {
        if (i != index)
            ranges[i].TrimAgainst(range);
    }
}

void SelectionSet::DropRange(std::size_t index) noexcept {
    // The last remaining range cannot be dropped, which keeps the set from becoming empty.
    if (ranges.size() <= 1 || index >= ranges.size())
        return;
    // The main role passes to the range before the dropped one and wraps at the front. With four
    // ranges and main 0, dropping 0 makes main 2, the last of the three left; with main 2,
    // dropping 2 makes it 1.
    if (mainIndex >= index)
        mainIndex = mainIndex == 0 ? ranges.size() - 2 : mainIndex - 1;
    ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(index));
}

void SelectionSet::RotateMain() noexcept {
    mainIndex = (mainIndex + 1) % ranges.size();
}

// The first call saves the ranges, and later calls start again from that copy, so the previous
// tentative range vanishes instead of piling up.
void SelectionSet::TentativeRange(const CaretRange &range) {
    if (!tentativeActive)
        savedRanges = ranges;
    ranges = savedRanges;
    order = RangeOrder::unknown;
    // The saved ranges may be fewer than the main index assumed.
    mainIndex = std::min(mainIndex, ranges.empty() ? 0 : ranges.size() - 1);
    AddRange(range);
    // AddRange spared the former main range. The new range is main now, so this second pass trims
    // the former one against it.
    RemoveOverlaps(PrimaryRangeConst());
    tentativeActive = true;
}

// The current ranges stay; just the saved copy goes, and the next TentativeRange saves afresh.
void SelectionSet::CommitTentative() noexcept {
    savedRanges.clear();
    tentativeActive = false;
}

void SelectionSet::DropDuplicateRanges() noexcept {
    for (std::size_t i = 0; i + 1 < ranges.size(); i++) {
        // Equal ranges are merged only where they are empty.
        if (!ranges[i].Empty())
            continue;
        std::size_t j = i + 1;
        while (j < ranges.size()) {
            if (ranges[j] == ranges[i]) {
                ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(j));
                if (mainIndex >= j)
                    mainIndex--;
            } else {
                j++;
            }
        }
    }
    // Line mode with nothing but carets left falls back to stream mode.
    if (mode == SelectionMode::lines && AllRangesEmpty()) {
        mode = SelectionMode::stream;
        extendOnMove = false;
    }
}

void SelectionSet::MovePositions(bool insertion, Position start, Position length) noexcept {
    // A change to the text can make range ends meet or move, so the order has to be learned again.
    order = RangeOrder::unknown;
    for (CaretRange &range : ranges)
        range.MoveForInsertDelete(insertion, start, length);
    if (mode == SelectionMode::rectangle)
        rectangularRange.MoveForInsertDelete(insertion, start, length);
}

void SelectionSet::ResetToCaretAtStart() {
    ranges.clear();
    ranges.emplace_back(VirtualPosition(0), VirtualPosition(0));
    savedRanges.clear();
    mainIndex = 0;
    extendOnMove = false;
    tentativeActive = false;
    mode = SelectionMode::stream;
    rectangularRange = CaretRange(VirtualPosition(0), VirtualPosition(0));
    order = RangeOrder::ascending;
}

// Costs a pass over the ranges only while the order is unknown. 2 to 5 followed by 5 to 9 counts
// as ascending, while 2 to 5 followed by 4 to 9 is mixed. A single range is ascending.
void SelectionSet::LearnOrder() noexcept {
    if (order != RangeOrder::unknown)
        return;
    order = RangeOrder::ascending;
    for (std::size_t i = 1; i < ranges.size(); i++) {
        rangesVisited++;
        if (ranges[i].Start() < ranges[i - 1].End()) {
            order = RangeOrder::mixed;
            return;
        }
    }
}

// Reads what ToText writes: an optional mode letter, an optional main index, then the rectangle or
// the ranges. State from before is cleared first, so zero length gives one caret at 0 in stream
// mode. The order stays unknown until LearnOrder runs.
void SelectionSet::BuildFromText(std::size_t length, const char *text) {
    order = RangeOrder::unknown;
    ranges.clear();
    savedRanges.clear();
    mainIndex = 0;
    extendOnMove = false;
    tentativeActive = false;
    mode = SelectionMode::stream;
    rectangularRange = CaretRange::Invalid();

    const char *cursor = text;
    const char *end = text + length;
    if (cursor < end) {
        switch (*cursor) {
        case rectangleLetter:
            mode = SelectionMode::rectangle;
            ++cursor;
            break;
        case thinLetter:
            mode = SelectionMode::thin;
            ++cursor;
            break;
        case linesLetter:
            mode = SelectionMode::lines;
            ++cursor;
            break;
        default:
            break;
        }
    }
    if (cursor < end && *cursor == mainIndexMark) {
        ++cursor;
        // A negative or absurd index is clamped below like any other.
        const Position index = ReadSevenBitNumber(cursor, end);
        mainIndex = index < 0 ? 0 : static_cast<std::size_t>(index);
        if (cursor < end && *cursor == separator)
            ++cursor;
    }
    if (InRectangleMode()) {
        rectangularRange = CaretRange::ReadCompact(cursor, end);
        // The ranges are rebuilt from the rectangle by the caller; only the
        // main index needs somewhere to point. A damaged text cannot make
        // it allocate without bound.
        const std::size_t placeholders = std::min(mainIndex, maximumPlaceholderRanges - 1) + 1;
        ranges.assign(placeholders, CaretRange(VirtualPosition(0), VirtualPosition(0)));
    } else {
        // A comma is consumed only if another range follows it. Anything else ends the loop, and
        // the ranges read so far are kept.
        while (HasGroupFlag(cursor, end)) {
            ranges.push_back(CaretRange::ReadCompact(cursor, end));
            if (cursor >= end)
                break;
            if (*cursor == separator && HasGroupFlag(cursor + 1, end)) {
                ++cursor;
                continue;
            }
            break;
        }
    }
    if (ranges.empty())
        ranges.emplace_back(VirtualPosition(0), VirtualPosition(0));
    // With two ranges, a main index of 5 becomes 1.
    if (mainIndex >= ranges.size())
        mainIndex = ranges.size() - 1;
}

// Malformed text is not treated as an error, since BuildFromText stops or clamps. The handler is
// there for exceptions such as a failed allocation, which must not leave a noexcept function.
void SelectionSet::FromText(std::size_t length, const char *text) noexcept {
    try {
        BuildFromText(length, text);
    } catch (...) {
        try {
            ResetToCaretAtStart();
        } catch (...) {
            // ranges still holds at least one element from before.
        }
    }
    CheckInvariants();
}

void SelectionSet::CheckInvariants() const noexcept {
#ifndef NDEBUG
    assert(!ranges.empty());
    assert(mainIndex < ranges.size());
    for (const CaretRange &range : ranges) {
        assert(range.caret.virtualSpace >= 0);
        assert(range.anchor.virtualSpace >= 0);
    }
    // Checks the order only when it is claimed to be ascending; mixed or unknown sets pass.
    for (std::size_t i = 1; Ascending() && i < ranges.size(); i++)
        assert(!(ranges[i].Start() < ranges[i - 1].End()));
#endif
}

} // namespace Tessera::Internal
