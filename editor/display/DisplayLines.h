// Maps the lines of the document to the rows of the screen: whether each
// line is shown (folding hides lines), whether it is expanded (the fold state
// of a header) and how many display lines it takes (wrapping, annotations).
// Until the first line is hidden, contracted or given another height the map
// keeps only the line count and answers every query from it.
#pragma once

#include <cstdint>
#include <memory>

#include "document/StrongIndex.h"
#include "document/basics/Positions.h"
#include "document/storage/PartitionList.h"
#include "document/storage/RunList.h"

namespace Tessera::Internal {

class DisplayLines {
public:
    DisplayLines() = default;
    DisplayLines(const DisplayLines &) = delete;
    DisplayLines &operator=(const DisplayLines &) = delete;
    virtual ~DisplayLines();

    virtual void Reset();
    virtual Line DocumentLineCount() const noexcept;
    virtual DisplayLine DisplayLineCount() const noexcept;
    virtual DisplayLine FirstDisplayLineOf(Line line) const noexcept;
    virtual DisplayLine DisplayLineOfSubLine(Line line, Line subLine) const noexcept;
    virtual DisplayLine LastDisplayLineOf(Line line) const noexcept;
    virtual Line DocumentLineAt(DisplayLine displayLine) const noexcept;
    virtual void AddLines(Line line, Line count);
    virtual void RemoveLines(Line line, Line count);
    virtual bool IsVisible(Line line) const noexcept;
    virtual bool ShowLines(Line first, Line last, bool visible);
    virtual bool HasHiddenLines() const noexcept;
    virtual bool IsExpanded(Line line) const noexcept;
    virtual bool MarkExpanded(Line line, bool expanded);
    virtual bool ExpandEveryLine();
    virtual Line NextCollapsedLine(Line line) const noexcept;
    virtual Line LineHeight(Line line) const noexcept;
    virtual bool ChangeLineHeight(Line line, Line height);
    // Gives count lines from first the heights listed (0 leaves a line as it
    // is); true when any changed. Lines whose run already holds their height
    // are passed a run at a time, not looked up one by one.
    bool ChangeLineHeights(Line first, const Line *newHeights, Line count);
    virtual void BackToOneToOne();

    bool IsOneToOne() const noexcept { return visible == nullptr; }
    void EnsureStructures();
    void CheckInvariants() const;

private:
    void FreeStructures() noexcept;

    std::unique_ptr<RunList<std::uint8_t>> visible;
    std::unique_ptr<RunList<std::uint8_t>> expanded;
    std::unique_ptr<RunList<std::int32_t>> heights;
    std::unique_ptr<PartitionList> displayStarts;
    Line lineCount = 1;
};

// A new map in one-to-one mode with one line. Both document size classes
// get the same kind of map.
std::unique_ptr<DisplayLines> CreateDisplayLines(bool largeDocument);

} // namespace Tessera::Internal
