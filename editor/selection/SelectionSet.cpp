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

bool HasGroupFlag(const char *cursor, const char *end) noexcept {
    return cursor < end && (static_cast<unsigned char>(*cursor) & 0x80);
}
} // namespace

SelectionSet::SelectionSet() {
    AddRange(CaretRange(VirtualPosition(0)));
}

bool SelectionSet::AllRangesEmpty() const noexcept {
    return std::all_of(ranges.begin(), ranges.end(), [](const CaretRange &range) { return range.Empty(); });
}

SelectionSegment SelectionSet::Limits() const noexcept {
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
    return InRectangleMode() ? rectangularRange.Start() : PrimaryRangeConst().Start();
}

VirtualPosition SelectionSet::LastPosition() const noexcept {
    VirtualPosition last(InvalidPosition, 0);
    for (const CaretRange &range : ranges)
        last = std::max({last, range.caret, range.anchor});
    return last;
}

Position SelectionSet::VirtualSpaceAt(Position position) const noexcept {
    Position most = 0;
    for (const CaretRange &range : ranges) {
        if (range.caret.position == position)
            most = std::max(most, range.caret.virtualSpace);
        if (range.anchor.position == position)
            most = std::max(most, range.anchor.virtualSpace);
    }
    return most;
}

int SelectionSet::CharacterSelectionKind(Position position) const noexcept {
    for (std::size_t i = 0; i < ranges.size(); i++) {
        if (ranges[i].CoversCharacter(position))
            return RangeKind(i);
    }
    return 0;
}

int SelectionSet::SelectionKindBefore(Position position, std::size_t *index) const noexcept {
    for (std::size_t i = 0; i < ranges.size(); i++) {
        const CaretRange &range = ranges[i];
        if (!range.Empty() && range.Start().position < position && position <= range.End().position) {
            if (index)
                *index = i;
            return RangeKind(i);
        }
    }
    return 0;
}

std::vector<CaretRange *> SelectionSet::RangesFromLast() {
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
    if (mainIndex != 0) {
        text.push_back(mainIndexMark);
        WriteSevenBitNumber(text, static_cast<Position>(mainIndex));
        text.push_back(separator);
    }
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
    ranges.resize(1);
    ranges[0] = range;
    mainIndex = 0;
}

void SelectionSet::KeepMainOnly() {
    SetSingleRange(PrimaryRangeConst());
}

void SelectionSet::AddRange(const CaretRange &range) {
    RemoveOverlaps(range);
    AppendRange(range);
}

void SelectionSet::AppendRange(const CaretRange &range) {
    ranges.push_back(range);
    mainIndex = ranges.size() - 1;
}

void SelectionSet::RemoveRangeAt(std::size_t index) noexcept {
    ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(index));
    if (mainIndex > index)
        mainIndex--;
}

void SelectionSet::RemoveOverlaps(const CaretRange &range) {
    std::size_t i = 0;
    while (i < ranges.size()) {
        if (i != mainIndex && ranges[i].TrimAgainst(range)) {
            RemoveRangeAt(i);
            continue;
        }
        i++;
    }
}

void SelectionSet::TrimOthersAgainst(std::size_t index, const CaretRange &range) noexcept {
    for (std::size_t i = 0; i < ranges.size(); i++) {
        if (i != index)
            ranges[i].TrimAgainst(range);
    }
}

void SelectionSet::DropRange(std::size_t index) noexcept {
    if (ranges.size() <= 1 || index >= ranges.size())
        return;
    if (mainIndex >= index)
        mainIndex = mainIndex == 0 ? ranges.size() - 2 : mainIndex - 1;
    ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(index));
}

void SelectionSet::RotateMain() noexcept {
    mainIndex = (mainIndex + 1) % ranges.size();
}

void SelectionSet::TentativeRange(const CaretRange &range) {
    if (!tentativeActive)
        savedRanges = ranges;
    ranges = savedRanges;
    // The saved ranges may be fewer than the main index assumed.
    mainIndex = std::min(mainIndex, ranges.empty() ? 0 : ranges.size() - 1);
    AddRange(range);
    RemoveOverlaps(PrimaryRangeConst());
    tentativeActive = true;
}

void SelectionSet::CommitTentative() noexcept {
    savedRanges.clear();
    tentativeActive = false;
}

void SelectionSet::DropDuplicateRanges() noexcept {
    for (std::size_t i = 0; i + 1 < ranges.size(); i++) {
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
    if (mode == SelectionMode::lines && AllRangesEmpty()) {
        mode = SelectionMode::stream;
        extendOnMove = false;
    }
}

void SelectionSet::MovePositions(bool insertion, Position start, Position length) noexcept {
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
}

void SelectionSet::BuildFromText(std::size_t length, const char *text) {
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
    if (mainIndex >= ranges.size())
        mainIndex = ranges.size() - 1;
}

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
#endif
}

} // namespace Tessera::Internal
