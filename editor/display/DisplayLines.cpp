/*
 * Maps document lines to the display lines they occupy, given that a line may be hidden or several
 * rows high. While every line is shown, expanded and one row high, a line count is all that is
 * kept. The first hidden line, collapsed fold or other height makes EnsureStructures build four
 * parallel lists: visibility, expansion, heights and display starts. From then on each edit must
 * keep them in step: a shown line spans its height in the starts, a hidden one spans nothing.
 * Reset and BackToOneToOne drop the lists again.
 */
#include "editor/display/DisplayLines.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <vector>

namespace Tessera::Internal {

namespace {
constexpr std::uint8_t shown = 1;
constexpr std::uint8_t hidden = 0;
constexpr Position startsGrowSize = 4;
constexpr Line startsAddedAtOnce = 0x10000;
} // namespace

DisplayLines::~DisplayLines() = default;

std::unique_ptr<DisplayLines> CreateDisplayLines(bool /*largeDocument*/) {
    return std::make_unique<DisplayLines>();
}

void DisplayLines::FreeStructures() noexcept {
    displayStarts.reset();
    heights.reset();
    expanded.reset();
    visible.reset();
}

void DisplayLines::Reset() {
    FreeStructures();
    // Even an empty text has one line.
    lineCount = 1;
}

void DisplayLines::BackToOneToOne() {
    if (IsOneToOne())
        return;
    // The count must be read before the lists go, because it is derived from displayStarts.
    lineCount = DocumentLineCount();
    FreeStructures();
}

Line DisplayLines::DocumentLineCount() const noexcept {
    // The starts hold one partition more than there are lines; the start of that last one is the
    // total of display lines.
    return IsOneToOne() ? lineCount : displayStarts->PartitionCount() - 1;
}

DisplayLine DisplayLines::DisplayLineCount() const noexcept {
    if (IsOneToOne())
        return DisplayLine(lineCount);
    if (displayStarts->PartitionCount() < 1)
        return DisplayLine(0);
    return DisplayLine(displayStarts->StartOf(displayStarts->PartitionCount() - 1));
}

DisplayLine DisplayLines::FirstDisplayLineOf(Line line) const noexcept {
    if (IsOneToOne())
        return DisplayLine(std::min(line, lineCount));
    if (line < 0)
        return DisplayLine(0);
    const Line lines = DocumentLineCount();
    return DisplayLine(displayStarts->StartOf(std::min(line, lines + 1)));
}

DisplayLine DisplayLines::DisplayLineOfSubLine(Line line, Line subLine) const noexcept {
    // Each line has a single row here, so a positive sub-line is held to 0 while a negative one
    // still counts back.
    if (IsOneToOne())
        return DisplayLine(std::min(line, lineCount) + std::min<Line>(subLine, 0));
    return FirstDisplayLineOf(line) + std::min<Line>(subLine, heights->ValueAtPosition(line) - 1);
}

DisplayLine DisplayLines::LastDisplayLineOf(Line line) const noexcept {
    if (IsOneToOne())
        return DisplayLine(std::min(line, lineCount));
    return FirstDisplayLineOf(line) + (heights->ValueAtPosition(line) - 1);
}

Line DisplayLines::DocumentLineAt(DisplayLine displayLine) const noexcept {
    if (IsOneToOne())
        return displayLine.Value();
    if (displayLine.Value() < 0)
        return 0;
    const Position partitions = displayStarts->PartitionCount();
    const Position total = displayStarts->StartOf(partitions - 1);
    const Position p = std::min(displayLine.Value(), total);
    // At or past the end, the answer is the line count, one beyond the last line.
    if (p >= total)
        return partitions - 1;
    Position lower = 0;
    Position upper = partitions;
    while (lower < upper) {
        const Position middle = (lower + upper + 1) / 2;
        if (p < displayStarts->StartOf(middle))
            upper = middle - 1;
        else
            lower = middle;
    }
    return lower;
}

void DisplayLines::AddLines(Line line, Line count) {
    if (IsOneToOne()) {
        lineCount += count;
        return;
    }
    visible->OpenSpace(line, count);
    visible->PaintRange(line, shown, count);
    expanded->OpenSpace(line, count);
    expanded->PaintRange(line, 1, count);
    heights->OpenSpace(line, count);
    heights->PaintRange(line, 1, count);
    // Each new line starts one display line after the one before it; the
    // line that stood here, and those after it, move down by count. Added a
    // block at a time: the first wrapped line of a file of 50 M lines adds
    // them all.
    const Position first = displayStarts->StartOf(line);
    std::vector<Position> starts(static_cast<std::size_t>(std::min(count, startsAddedAtOnce)));
    for (Line done = 0; done < count;) {
        const Line n = std::min(count - done, startsAddedAtOnce);
        std::iota(starts.begin(), starts.begin() + n, first + done);
        displayStarts->AddBoundaries(line + done, starts.data(), n);
        done += n;
    }
    if (count > 0)
        displayStarts->ShiftAfter(line + count - 1, count);
}

void DisplayLines::RemoveLines(Line line, Line count) {
    if (IsOneToOne()) {
        lineCount -= count;
        return;
    }
    // The starts close up with each dropped boundary, so the index there stays at line. The other
    // lists are cut only after the loop, so they are read at line + k. A hidden line takes up no
    // rows and needs no shift.
    for (Line k = 0; k < count; k++) {
        if (visible->ValueAtPosition(line + k) == shown)
            displayStarts->ShiftAfter(line, -heights->ValueAtPosition(line + k));
        displayStarts->DropBoundary(line);
    }
    visible->CloseRange(line, count);
    expanded->CloseRange(line, count);
    heights->CloseRange(line, count);
}

bool DisplayLines::IsVisible(Line line) const noexcept {
    if (IsOneToOne() || line >= DocumentLineCount())
        return true;
    return visible->ValueAtPosition(line) == shown;
}

bool DisplayLines::ShowLines(Line first, Line last, bool show) {
    if (IsOneToOne()) {
        if (show)
            return false;
        EnsureStructures();
    }
    if (!(0 <= first && first <= last && last < DocumentLineCount()))
        return false;
    const std::uint8_t wanted = show ? shown : hidden;
    bool changed = false;
    for (Line line = first; line <= last; line++) {
        // Only lines that really change are shifted, so hiding a hidden line does not take its
        // rows away twice. The height stays stored, which lets showing restore it.
        if (visible->ValueAtPosition(line) != wanted) {
            const Line height = heights->ValueAtPosition(line);
            displayStarts->ShiftAfter(line, show ? height : -height);
            changed = true;
        }
    }
    // Painted after the loop, which still needs the old visibility of each line.
    if (changed)
        visible->PaintRange(first, wanted, last - first + 1);
    return changed;
}

bool DisplayLines::HasHiddenLines() const noexcept {
    return !IsOneToOne() && !visible->IsSingleRunOf(shown);
}

bool DisplayLines::IsExpanded(Line line) const noexcept {
    return IsOneToOne() || expanded->ValueAtPosition(line) != 0;
}

bool DisplayLines::MarkExpanded(Line line, bool expand) {
    if (IsOneToOne()) {
        if (expand)
            return false;
        EnsureStructures();
    }
    const std::uint8_t wanted = expand ? 1 : 0;
    if (expanded->ValueAtPosition(line) == wanted)
        return false;
    expanded->PaintPosition(line, wanted);
    return true;
}

bool DisplayLines::ExpandEveryLine() {
    if (IsOneToOne())
        return false;
    // Hidden lines stay hidden: only the fold state is painted.
    return expanded->PaintRange(0, 1, expanded->TotalLength()).changed;
}

Line DisplayLines::NextCollapsedLine(Line line) const noexcept {
    if (IsOneToOne())
        return -1;
    if (expanded->ValueAtPosition(line) == 0)
        return line;
    const Line runEnd = expanded->RunEndAt(line);
    return runEnd < DocumentLineCount() ? runEnd : -1;
}

Line DisplayLines::LineHeight(Line line) const noexcept {
    return IsOneToOne() ? 1 : heights->ValueAtPosition(line);
}

bool DisplayLines::ChangeLineHeight(Line line, Line height) {
    if (IsOneToOne()) {
        if (height == 1 || line >= lineCount || line < 0)
            return false;
        EnsureStructures();
    }
    if (line < 0 || line >= DocumentLineCount())
        return false;
    const Line old = heights->ValueAtPosition(line);
    if (old == height)
        return false;
    // A hidden line only records its new height; ShowLines adds the rows when it is shown.
    if (visible->ValueAtPosition(line) == shown)
        displayStarts->ShiftAfter(line, height - old);
    heights->PaintPosition(line, static_cast<std::int32_t>(height));
    return true;
}

bool DisplayLines::ChangeLineHeights(Line first, const Line *newHeights, Line count) {
    bool changed = false;
    const Line end = std::min(first + count, DocumentLineCount());
    Line line = std::max<Line>(first, 0);
    while (line < end) {
        // Until the first change every line is one high and a single run.
        const Line runEnd = IsOneToOne() ? end : std::min(end, heights->RunEndAt(line));
        // Run end and height are read again on each round, since a change can split the run or
        // build the lists.
        const Line height = IsOneToOne() ? 1 : heights->ValueAtPosition(line);
        while (line < runEnd && (newHeights[line - first] == height || newHeights[line - first] == 0))
            line++;
        if (line < runEnd) {
            if (ChangeLineHeight(line, newHeights[line - first]))
                changed = true;
            line++;
        }
    }
    return changed;
}

void DisplayLines::EnsureStructures() {
    assert(IsOneToOne());
    const Line lines = lineCount;
    // The lists are made in locals first, so a failed allocation here leaves the object
    // one-to-one.
    auto newVisible = std::make_unique<RunList<std::uint8_t>>();
    auto newExpanded = std::make_unique<RunList<std::uint8_t>>();
    auto newHeights = std::make_unique<RunList<std::int32_t>>();
    auto newStarts = std::make_unique<PartitionList>(startsGrowSize);
    newStarts->ResizeStorage(lines + 4);
    visible = std::move(newVisible);
    expanded = std::move(newExpanded);
    heights = std::move(newHeights);
    displayStarts = std::move(newStarts);
    // Must follow the moves above: while still one-to-one, AddLines would just add to lineCount
    // and fill no list.
    AddLines(0, lines);
}

void DisplayLines::CheckInvariants() const {
#ifndef NDEBUG
    if (IsOneToOne()) {
        assert(!expanded && !heights && !displayStarts);
        return;
    }
    const Line lines = DocumentLineCount();
    assert(visible->TotalLength() == lines);
    assert(expanded->TotalLength() == lines);
    assert(heights->TotalLength() == lines);
    for (Line line = 0; line < lines; line++) {
        const Position length = displayStarts->StartOf(line + 1) - displayStarts->StartOf(line);
        // The rule that the edits must keep: a shown line spans exactly its height in the starts,
        // a hidden one spans 0.
        assert(length == (visible->ValueAtPosition(line) == shown ? heights->ValueAtPosition(line) : 0));
    }
#endif
}

} // namespace Tessera::Internal
