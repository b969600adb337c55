// Marking every occurrence of a text: the state of the marking under way,
// cut into time slices that the main loop runs between messages, and what
// the shell does for it (the status bar's count, the bookmark marker).
#pragma once

#include "commands/bookmarks/Bookmarks.h"
#include "commands/find/FindState.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Korvelin::Commands {

// Bits above the search flags of a marking.
namespace MarkFlag {
inline constexpr std::uint32_t SpansLines = 0x1000;
inline constexpr std::uint32_t Bookmark = 0x2000;
inline constexpr std::uint32_t Select = 0x4000;
inline constexpr std::uint32_t FromDialog = 0x8000;
inline constexpr std::uint32_t EndsWithDollar = 0x10000; // set by the start itself
inline constexpr std::uint32_t Given = 0xFFFF;           // what a caller passes
} // namespace MarkFlag

// The indicator of the marks (bookmarks are marker BookmarkMarker).
inline constexpr int MarkIndicator = 8;
// Ranges applied to the component at a time.
inline constexpr std::size_t MarkBatchRanges = 240;
// The length of a slice.
inline constexpr int MarkSliceMilliseconds = 100;

// The clock of the slices: a timer armed for a slice and polled, and a
// high-resolution time.
class SliceClock {
public:
    virtual ~SliceClock() = default;
    virtual void Arm(int milliseconds) = 0;
    virtual bool Expired() = 0;
    virtual double NowMilliseconds() = 0;
};
// The platform's monotonic clock, with the slice's end as a deadline on it.
std::unique_ptr<SliceClock> MakePlatformSliceClock();

// What marking asks of the shell beyond the command shell.
class MarkingHost {
public:
    virtual ~MarkingHost() = default;
    // The status bar's find field: the count, with " ..." while unfinished.
    virtual void ShowFoundCount(std::intptr_t count, bool unfinished) = 0;
    // The bookmark marker's look for marked lines.
    virtual void RefreshBookmarkMarker() = 0;
};

struct MarkState {
    bool unfinished = false;
    // The next selection change was made by marking, or by a command that
    // selects text itself, and must not start a marking.
    bool selectionByMarking = false;
    bool bookmarksFromDialog = false;
    std::uint32_t flags = 0;
    int chunkMegabytes = 1;
    std::string text;
    double msPerMegabyte = 64.0;
    std::intptr_t count = 0;
    std::intptr_t resumePosition = 0;
    std::intptr_t doneUpTo = 0;
    std::intptr_t lastBookmarkedLine = -1;

    void CheckInvariants() const;
};

MarkState &GlobalMarkState();

// What a marking works with.
struct MarkingContext {
    MarkState &state;
    CommandShell &shell;
    MarkingHost &host;
    SliceClock &clock;
};

// Ends the marking under way (clearing its marks and, as the flags say, its
// bookmarks) and starts an empty one for text.
void ResetMarkAll(MarkingContext &context, std::uint32_t flags, std::string text);
// Starts marking text unless the same marking is done or under way (not
// forced); runs the first slice.
void StartMarkingOccurrences(MarkingContext &context, bool force, std::uint32_t flags, std::string text);
// One slice of at most MarkSliceMilliseconds.
void MarkAllSlice(MarkingContext &context);
// Marks the selected text when it lies on one line ("MarkOccurrences" bits:
// 0x2 match case, 0x4 whole word, 0x8 bookmark); clears otherwise.
void MarkSelectionOccurrences(MarkingContext &context, bool force, int setting);
// The dialog's Find All (select off) and Select All (select on).
void MarkAllFromFindState(MarkingContext &context, FindState &findState, bool select);

} // namespace Korvelin::Commands
