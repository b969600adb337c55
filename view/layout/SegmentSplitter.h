// Cuts a range of a laid-out line into segments that can be measured or drawn
// in one call: runs of one style without represented characters, each
// represented character alone, and extra breaks at selection edges, colour
// indicators and the long-line edge.
#pragma once

#include <array>
#include <vector>

#include "document/text/TextEncoding.h"
#include "view/layout/CharRepresentations.h"
#include "view/layout/LaidOutLine.h"

namespace Tessera::Internal {

class TextDocument;
class ViewModel;
class ViewSettings;

// One segment: a run of bytes, or one represented character.
struct LineSegment {
    int start = 0;
    int length = 0;
    const CharRepresentation *representation = nullptr;
    int End() const noexcept { return start + length; }
};

// What the breaks are for.
enum SplitPurpose : int {
    splitSelection = 1,
    splitIndicators = 2,
    splitLayout = 4,
};

class SegmentSplitter {
public:
    static constexpr int longRun = 4095;
    static constexpr int pieceLength = 1024;

    SegmentSplitter(const LaidOutLine &layout_, int rangeStart, int rangeEnd, Position lineStartPosition, double xStart,
                    int purpose, ViewModel &model, const ViewSettings *viewSettings, int limit);
    SegmentSplitter(const SegmentSplitter &) = delete;
    SegmentSplitter &operator=(const SegmentSplitter &) = delete;

    LineSegment Next();
    void AddBreak(int offset);
    int CollectionLimit() const noexcept { return collectionLimit; }
    int LastEnd() const noexcept { return lastEnd; }

private:
    const LaidOutLine &layout;
    int nextBreak;
    int subBreak = -1;
    int rangeEnd;
    int collectionLimit;
    int lastEnd;
    // The extra breaks in ascending order. A line has few (selection edges,
    // the edge column, its end), so up to inPlaceBreaks of them stay in
    // place and a splitter made for every painted line does not allocate.
    static constexpr std::size_t inPlaceBreaks = 8;
    std::size_t BreakCount() const noexcept { return spilled.empty() ? breakCount : spilled.size(); }
    int BreakAt(std::size_t index) const noexcept { return spilled.empty() ? breaks[index] : spilled[index]; }
    std::array<int, inPlaceBreaks> breaks;
    std::size_t breakCount = 0;
    std::vector<int> spilled; // all the breaks, once there are more than fit in place
    std::size_t extraIndex = 0;
    int nextExtraBreak = -1;
    TextDocument &document;
    TextEncoding encodingFamily;
    const CharRepresentations &representations;
};

} // namespace Tessera::Internal
