/*
 * Finds the occurrences of a text in time slices and paints, selects or bookmarks them as it goes.
 * The entry points work out flags and text and hand them to StartMarkingOccurrences, which resets
 * the shared MarkState and runs the first MarkAllSlice; while unfinished is set, further calls to
 * MarkAllSlice carry on from doneUpTo. A slice gathers matches into batches for ApplyMarkRanges
 * and measures its own speed to size the next one. The reset has to come before a new marking,
 * because it clears by the count and flags of the old one.
 */
#include "commands/marking/MarkState.h"

#include "commands/ViewQueries.h"

#include "commands/find/SearchTextTransforms.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "platform/OsServices.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

inline constexpr std::intptr_t Megabyte = 1'048'576;

// In bytes. Touching matches can share one range, so there may be fewer ranges than matches.
struct MarkRange {
    std::intptr_t start;
    std::intptr_t length;
};

// The slice's end is a deadline on the monotonic clock, read before every
// find: a read in user mode, where a kernel timer polled as often costs a
// system call per match (and a server round trip under Wine).
class PlatformSliceClock final : public SliceClock {
public:
    void Arm(int milliseconds) override { deadline = NowMilliseconds() + milliseconds; }
    bool Expired() override { return NowMilliseconds() >= deadline; }
    double NowMilliseconds() override { return Platform::MonotonicSeconds() * 1000.0; }

private:
    double deadline = 0;
};

// Selects or fills the batch and bookmarks its lines; total is the number
// of matches found so far.
void ApplyMarkRanges(MarkingContext &context, const std::vector<MarkRange> &ranges, std::intptr_t total) {
    MarkState &state = context.state;
    ComponentCaller &view = context.shell.view;
    // True for a first batch: 240 matches in 240 ranges replace the user's selection. A second
    // batch of 10 arrives with a total of 250 and only adds to it.
    const bool replaceSelection = static_cast<std::size_t>(total) == ranges.size();
    for (std::size_t i = 0; i < ranges.size(); i++) {
        const MarkRange &range = ranges[i];
        const std::intptr_t end = range.start + range.length;
        if ((state.flags & MarkFlag::Select) && i == 0 && replaceSelection)
            Ecm::SetSelection(view, end, range.start);
        else if (state.flags & MarkFlag::Select)
            Ecm::AddSelection(view, end, range.start);
        else
            Ecm::IndicatorFillRange(view, range.start, range.length);
        if (!(state.flags & MarkFlag::Bookmark))
            continue;
        if (state.flags & MarkFlag::SpansLines) {
            const std::intptr_t last = LineOfPosition(view, end);
            for (std::intptr_t line = std::max(state.lastBookmarkedLine + 1, LineOfPosition(view, range.start));
                 line <= last; line++)
                Ecm::MarkerAdd(view, line, BookmarkMarker);
            state.lastBookmarkedLine = std::max(state.lastBookmarkedLine, last);
        } else if (const std::intptr_t line = LineOfPosition(view, range.start); line != state.lastBookmarkedLine) {
            // Matches arrive in rising order, so comparing with the last line alone gives a line
            // with many matches one marker.
            Ecm::MarkerAdd(view, line, BookmarkMarker);
            state.lastBookmarkedLine = line;
        }
    }
}

// The end of a slice's search: a line start after chunkEnd, or the document's end.
std::intptr_t SliceLimit(ComponentCaller &view, std::intptr_t chunkEnd, std::intptr_t length) {
    if (chunkEnd >= length)
        return length;
    // Ending at a line start keeps the limit from cutting a match that lies within one line.
    const std::intptr_t next = Ecm::PositionFromLine(view, LineOfPosition(view, chunkEnd) + 1);
    // A remainder of a megabyte or less is taken along instead of getting a slice of its own.
    if (next < 0 || next + Megabyte >= length)
        return length;
    return next;
}

} // namespace

std::unique_ptr<SliceClock> MakePlatformSliceClock() {
    return std::make_unique<PlatformSliceClock>();
}

// msPerMegabyte is a divisor in MarkAllSlice; its floor of 1.0 also caps a chunk at 101 megabytes.
void MarkState::CheckInvariants() const {
#ifndef NDEBUG
    assert(chunkMegabytes >= 1);
    assert(msPerMegabyte >= 1.0);
    assert(count >= 0 && doneUpTo >= 0);
#endif
}

MarkState &GlobalMarkState() {
    static MarkState state;
    return state;
}

void ResetMarkAll(MarkingContext &context, std::uint32_t flags, std::string text) {
    MarkState &state = context.state;
    ComponentCaller &view = context.shell.view;
    const bool hadCount = state.count != 0;
    if (hadCount) {
        Ecm::SetIndicatorCurrent(view, MarkIndicator);
        Ecm::IndicatorClearRange(view, 0, Ecm::GetLength(view));
    }
    // Bookmarks set by a dialog marking survive the automatic marking's clearing.
    const bool marked = state.lastBookmarkedLine >= 0 || state.bookmarksFromDialog;
    // The old flags tell whether bookmarks were set, the new ones whether some will be, so this
    // test must run before state.flags is overwritten.
    if (marked && ((state.flags | flags) & MarkFlag::Bookmark) &&
        ((flags & (MarkFlag::Bookmark | MarkFlag::FromDialog)) || !state.bookmarksFromDialog))
        Ecm::MarkerDeleteAll(view, BookmarkMarker);
    state.unfinished = false;
    state.selectionByMarking = false;
    state.flags = flags;
    state.text = std::move(text);
    state.chunkMegabytes = 1;
    // A first estimate, which MarkAllSlice blends with measured speeds.
    state.msPerMegabyte = 64.0;
    state.count = 0;
    state.resumePosition = 0;
    state.doneUpTo = 0;
    state.lastBookmarkedLine = -1;
    if (hadCount)
        context.host.ShowFoundCount(0, false);
    state.CheckInvariants();
}

void StartMarkingOccurrences(MarkingContext &context, bool force, std::uint32_t flags, std::string text) {
    MarkState &state = context.state;
    // EndsWithDollar is added to the stored flags later, so the comparison masks it out; otherwise
    // a repeated "foo$" would look like a new marking.
    if (!force && (state.flags & MarkFlag::Given) == flags && state.text == text)
        return;
    // Passes a copy, since text is still examined below.
    ResetMarkAll(context, flags, text);
    if (flags & SearchFlag::Regex) {
        if (text == "^" || text == "$") {
            // Every line start or end: a count, no marks.
            state.count = Ecm::GetLineCount(context.shell.view) - (text == "^" ? 1 : 0);
            // The reset left unfinished false, so the count is the whole result and no slice
            // follows.
            context.host.ShowFoundCount(state.count, false);
            return;
        }
        // "foo$" sets the flag; "foo\$" looks for a dollar sign and does not.
        if (text.size() > 1 && text.back() == '$' && text[text.size() - 2] != '\\')
            state.flags |= MarkFlag::EndsWithDollar;
    }
    // Set only after ResetMarkAll, which judges the existing bookmarks by the previous value.
    state.bookmarksFromDialog = (flags & MarkFlag::Bookmark) && (flags & MarkFlag::FromDialog);
    if (flags & MarkFlag::Bookmark)
        context.host.RefreshBookmarkMarker();
    MarkAllSlice(context);
}

void MarkAllSlice(MarkingContext &context) {
    MarkState &state = context.state;
    ComponentCaller &view = context.shell.view;
    const double started = context.clock.NowMilliseconds();
    const std::intptr_t length = Ecm::GetLength(view);
    const auto textLength = static_cast<std::intptr_t>(state.text.size());
    const std::intptr_t start = state.doneUpTo;
    const std::intptr_t limit = SliceLimit(view, start + textLength + state.chunkMegabytes * Megabyte, length);
    std::intptr_t position = start;
    // A match may straddle the previous limit, so the search steps back: for a 3-byte text and a
    // start of 1000 it begins at 998. It never goes back past resumePosition, the end of the last
    // match, which would count that match twice.
    if (state.flags & MarkFlag::SpansLines)
        position = std::max({state.resumePosition, start - textLength + 1, std::intptr_t{0}});
    Ecm::SetIndicatorCurrent(view, MarkIndicator);
    context.clock.Arm(MarkSliceMilliseconds);
    const std::intptr_t countBefore = state.count;
    std::vector<MarkRange> batch;
    batch.reserve(MarkBatchRanges);
    // Touching matches share a range: "aa" in "aaaa" counts 2 but fills one range of 4 bytes.
    // Selecting needs one range per match, so there merging is off.
    const bool merge = !(state.flags & (MarkFlag::Select | MarkFlag::EndsWithDollar));
    while (position < limit) {
        if (context.clock.Expired())
            break;
        FindTextRecord request{position, limit, state.text.data(), textLength, -1, -1};
        if (Ecm::FindTextRequest(view, state.flags & SearchFlag::Stored, &request) < 0) {
            // No match up to limit: the whole stretch is done, while position stays at the end of
            // the last match for the next slice's step back.
            state.doneUpTo = limit;
            break;
        }
        state.count++;
        if (request.foundStart == request.foundEnd) {
            // An empty match is counted but has nothing to mark. Without the step to the next
            // character the same place would be found again and again.
            position = Ecm::PositionAfter(view, request.foundStart);
            continue;
        }
        if (merge && !batch.empty() && request.foundStart == position)
            batch.back().length += request.foundEnd - request.foundStart;
        else
            batch.push_back({request.foundStart, request.foundEnd - request.foundStart});
        if (batch.size() == MarkBatchRanges) {
            ApplyMarkRanges(context, batch, state.count);
            batch.clear();
        }
        position = request.foundEnd;
    }
    // When time runs out, only the text up to the last match is done. The maximum keeps doneUpTo
    // from falling when position began before start.
    state.doneUpTo = std::max(state.doneUpTo, position);
    if (!batch.empty())
        ApplyMarkRanges(context, batch, state.count);
    state.unfinished = state.doneUpTo < length;
    const std::intptr_t completed = state.doneUpTo - start;
    // A slice that completed nothing keeps the estimate: there is no speed to measure.
    if (state.unfinished && completed > 0) {
        const double rate = (context.clock.NowMilliseconds() - started) * static_cast<double>(Megabyte) /
                            static_cast<double>(completed);
        // The old estimate keeps three quarters of the weight: 100 ms for 2 megabytes is a rate of
        // 50, which turns 64 into 60.5, and the next chunk is 1 + 1 = 2 megabytes.
        state.msPerMegabyte = std::max(1.0, 0.25 * rate + 0.75 * state.msPerMegabyte);
        state.chunkMegabytes = static_cast<int>(100.0 / state.msPerMegabyte) + 1;
    }
    state.selectionByMarking = state.count != 0 && (state.flags & MarkFlag::Select);
    state.resumePosition = position;
    state.CheckInvariants();
    // With no new match the count on display still holds. The last slice reports in any case, so
    // that the count is shown as final.
    if (state.unfinished && state.count == countBefore)
        return;
    context.host.ShowFoundCount(state.count, state.unfinished);
}

void MarkSelectionOccurrences(MarkingContext &context, bool force, int setting) {
    ComponentCaller &view = context.shell.view;
    const std::intptr_t start = Ecm::GetSelectionStart(view);
    const std::intptr_t end = Ecm::GetSelectionEnd(view);
    // An empty selection or one that touches two lines ends the current marking, its marks
    // included.
    if (start == end || LineOfPosition(view, start) != LineOfPosition(view, end)) {
        ResetMarkAll(context, 0, {});
        return;
    }
    std::uint32_t flags = (setting & 0x8) ? MarkFlag::Bookmark : 0;
    if (setting & 0x4) {
        // The first test rejects a selection of several words: in "foo bar" the word at the start
        // ends before the selection does.
        if (Ecm::WordEndPosition(view, start, true) != end || !Ecm::IsRangeWord(view, start, end)) {
            ResetMarkAll(context, 0, {});
            return;
        }
        flags |= SearchFlag::WholeWord;
    }
    std::string text = SelectedBytes(view);
    // Without characters that fold, both kinds of search find the same matches, so the exact one
    // is used.
    if ((setting & 0x2) || !HasCaseFoldingCharacter(text, CodePageOf(view).codePage))
        flags |= SearchFlag::MatchCase;
    StartMarkingOccurrences(context, force, flags, std::move(text));
}

void MarkAllFromFindState(MarkingContext &context, FindState &findState, bool select) {
    // On failure the marking under way stays as it is.
    if (!findState.Prepare(FindStatus::ForSearch, context.shell))
        return;
    std::string text = findState.findBytes;
    std::uint32_t flags = findState.effectiveFlags | MarkFlag::FromDialog | (select ? MarkFlag::Select : 0) |
                          ((findState.dialogOptions & FindDialogOption::BookmarkMatches) ? MarkFlag::Bookmark : 0);
    // SpansLines makes MarkAllSlice step back at slice borders and ApplyMarkRanges bookmark all
    // lines of a match, not just its first.
    const bool lineEndInText = text.find_first_of("\r\n") != std::string::npos;
    if ((findState.effectiveFlags & SearchFlag::DotAll) ||
        ((findState.findOptions & FindOption::TransformBackslashes) && lineEndInText))
        flags |= MarkFlag::SpansLines;
    // Not forced: the same text with the same flags keeps the existing marks.
    StartMarkingOccurrences(context, false, flags, std::move(text));
}

} // namespace Korvelin::Commands
