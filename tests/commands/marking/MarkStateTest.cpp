// Marking occurrences in slices against the real editor core, with a clock
// the test drives.
#include <gtest/gtest.h>

#include "commands/marking/MarkState.h"
#include "editor/messages/EditorMessages.h"
#include "tests/commands/CommandFixture.h"

#include <utility>
#include <vector>

namespace Korvelin::CommandsTest {
namespace {

using namespace Tessera;

// Each poll of the timer takes msPerPoll; a slice's timer expires after
// pollsPerSlice polls.
class FakeSliceClock : public SliceClock {
public:
    // Restarts only the poll count. The time runs on from slice to slice, and the requested
    // duration is ignored because pollsPerSlice decides the length.
    void Arm(int) override { polls = 0; }
    // The count is raised before it is compared, so exactly pollsPerSlice polls pass and the next
    // one expires; with 0 the very first poll does. Time advances here and nowhere else, which
    // makes runs repeatable.
    bool Expired() override {
        now += msPerPoll;
        return ++polls > pollsPerSlice;
    }
    double NowMilliseconds() override { return now; }

    double now = 0;
    double msPerPoll = 0.01;
    // High enough for the short documents to be finished by the starting call, so those tests can
    // check the count without RunToEnd.
    int pollsPerSlice = 1'000'000;
    int polls = 0;
};

class RecordingHost : public MarkingHost {
public:
    // Keeps each report in order, so that tests can check both how the count grew and how often it
    // was shown.
    void ShowFoundCount(std::intptr_t count, bool unfinished) override { counts.emplace_back(count, unfinished); }
    void RefreshBookmarkMarker() override { markerRefreshes++; }
    std::vector<std::pair<std::intptr_t, bool>> counts;
    int markerRefreshes = 0;
};

struct MarkFixture : CommandFixture {
    using CommandFixture::CommandFixture;
    MarkState state;
    RecordingHost host;
    FakeSliceClock clock;
    // Stays below the members it is built from, since members are initialised in the order of
    // their declaration.
    MarkingContext context{state, shell, host, clock};

    bool MarkedAt(std::intptr_t position) { return editor.Call(ECM_INDICATOR_VALUE_AT, MarkIndicator, position) != 0; }
    std::intptr_t Selections() { return editor.Call(ECM_GET_SELECTIONS); }
    // Ends only if the slices get somewhere. A test that sets pollsPerSlice to 0 has to raise it
    // again before calling this.
    void RunToEnd() {
        while (state.unfinished)
            MarkAllSlice(context);
    }
};

TEST(MarkStateTest, LargeDocumentInSlicesWithAGrowingCount) {
    // One line in 64 holds the word, so that the searching, not the marking, fills the time.
    std::string block;
    for (int i = 0; i < 63; i++)
        block += "some filler text without it\n";
    const std::string line = "some filler text with a word in it\n";
    block += line;
    std::string text;
    while (text.size() < 50u * 1'048'576)
        text += block;
    // The number of blocks, and so of matches, not of text lines: a block is 63 filler lines of 28
    // bytes and one line of 35 with the word, 1,799 bytes in all.
    const auto lines = static_cast<std::intptr_t>(text.size() / block.size());
    MarkFixture f(text);
    // At 0.01 ms a poll, a slice lasts 40 ms on the fake clock.
    f.clock.pollsPerSlice = 4'000;
    StartMarkingOccurrences(f.context, false, SearchFlag::MatchCase, "word");
    EXPECT_TRUE(f.state.unfinished);
    f.RunToEnd();
    // Makes sure the loop has at least two pairs to compare and that back() has an element.
    ASSERT_GE(f.host.counts.size(), 3u);
    // Stops before the last report, which is the finished one and is checked on its own; it still
    // has to exceed the report before it.
    for (std::size_t i = 0; i + 1 < f.host.counts.size(); i++) {
        EXPECT_TRUE(f.host.counts[i].second) << "shown with \" ...\" while unfinished";
        EXPECT_LT(f.host.counts[i].first, f.host.counts[i + 1].first);
    }
    EXPECT_EQ(f.host.counts.back(), std::make_pair(lines, false));
    EXPECT_EQ(f.state.count, lines);
    // "word" starts 24 bytes into its line. The first and the last match of the document are
    // checked, so marking has to reach both ends.
    EXPECT_TRUE(f.MarkedAt(static_cast<std::intptr_t>(block.size() - line.size() + 24)));
    EXPECT_TRUE(f.MarkedAt(static_cast<std::intptr_t>(text.size() - line.size() + 24)));
    EXPECT_FALSE(f.MarkedAt(0));
}

TEST(MarkStateTest, ASliceWithoutProgressKeepsTheSpeedEstimate) {
    MarkFixture f("alpha beta alpha beta");
    f.clock.pollsPerSlice = 0; // the timer has expired before the first search
    StartMarkingOccurrences(f.context, false, 0, "beta");
    EXPECT_TRUE(f.state.unfinished);
    // The slice used time but searched nothing, so it offers no rate to learn from, and the chunk
    // size has to stay as well.
    EXPECT_EQ(f.state.msPerMegabyte, 64.0);
    EXPECT_EQ(f.state.chunkMegabytes, 1);
    EXPECT_TRUE(f.host.counts.empty()) << "a slice that found nothing does not touch the status bar";
    f.clock.pollsPerSlice = 1'000'000;
    f.RunToEnd();
    EXPECT_EQ(f.state.count, 2);
}

TEST(MarkStateTest, LineStartAndEndAreCountedNotMarked) {
    // Both expressions match empty text, which leaves no characters to mark. All three line ends
    // are counted, but only two for "^". Naming std::pair in the first element gives the list its
    // type; the second follows it.
    for (const auto &[expression, wanted] : {std::pair{"$", 3}, {"^", 2}}) {
        MarkFixture f("a\nb\nc");
        StartMarkingOccurrences(f.context, false, SearchFlag::Regex, expression);
        EXPECT_EQ(f.state.count, wanted) << expression;
        EXPECT_FALSE(f.MarkedAt(0)) << expression;
    }
}

TEST(MarkStateTest, AdjacentMatchesMergeIntoOneRange) {
    MarkFixture f("aaaa b");
    StartMarkingOccurrences(f.context, false, SearchFlag::MatchCase, "aa");
    // The matches are 0 to 2 and 2 to 4, as a search goes on after the previous match. The
    // indicator shows a single range from 0 to 4, so the count cannot be taken from the ranges.
    EXPECT_EQ(f.state.count, 2);
    EXPECT_EQ(f.editor.Call(ECM_INDICATOR_START, MarkIndicator, 2), 0);
    EXPECT_EQ(f.editor.Call(ECM_INDICATOR_END, MarkIndicator, 2), 4);
    EXPECT_FALSE(f.MarkedAt(4));
}

TEST(MarkStateTest, SelectAllMakesEachMatchASelection) {
    MarkFixture f("aaaa x aa");
    StartMarkingOccurrences(f.context, false, SearchFlag::MatchCase | MarkFlag::Select | MarkFlag::FromDialog, "aa");
    // The matches at 0, 2 and 7 stay three selections, although the first two touch and would
    // merge as marks.
    EXPECT_EQ(f.Selections(), 3);
    EXPECT_EQ(f.editor.Call(ECM_GET_SELECTION_N_START, 0), 0);
    EXPECT_EQ(f.editor.Call(ECM_GET_SELECTION_N_START, 1), 2);
    EXPECT_EQ(f.Caret(), 9) << "the last match is the main selection";
    EXPECT_TRUE(f.state.selectionByMarking);
}

TEST(MarkStateTest, SelectAllOverManyMatchesSelectsEveryOneInSlices) {
    // A JSON line of 20,000 records, each holding the key once.
    constexpr std::intptr_t records = 20'000;
    const std::string record = R"({"k":[1,2],"n":1},)";
    std::string text;
    for (std::intptr_t i = 0; i < records; i++)
        text += record;
    MarkFixture f(text);
    f.clock.pollsPerSlice = 3'000;
    StartMarkingOccurrences(f.context, false, SearchFlag::MatchCase | MarkFlag::Select | MarkFlag::FromDialog,
                            R"("k")");
    // The starting call must not finish, or the adding of selections across slices would go
    // untested.
    EXPECT_TRUE(f.state.unfinished);
    f.RunToEnd();
    EXPECT_GE(f.host.counts.size(), 3u) << "in several slices";
    EXPECT_EQ(f.state.count, records);
    // The loop asks for each selection by index, so the number must be right first.
    ASSERT_EQ(f.Selections(), records);
    const auto recordLength = static_cast<std::intptr_t>(record.size());
    for (std::intptr_t i = 0; i < records; i++) {
        const auto index = static_cast<std::uintptr_t>(i);
        // A record is 18 bytes long and its quoted key takes bytes 1 to 4, so selection i runs
        // from 18i + 1 to 18i + 4.
        ASSERT_EQ(f.editor.Call(ECM_GET_SELECTION_N_START, index), i * recordLength + 1) << i;
        ASSERT_EQ(f.editor.Call(ECM_GET_SELECTION_N_END, index), i * recordLength + 4) << i;
    }
    EXPECT_EQ(f.editor.Call(ECM_GET_MAIN_SELECTION), records - 1);
    EXPECT_EQ(f.Caret(), (records - 1) * recordLength + 4) << "the last match is the main selection";
    // Each match is added after every selection before it: none of them is
    // visited again (counted, not timed; visiting them all would be 200
    // million).
    EXPECT_LE(f.editor.selection.RangesVisited(), static_cast<std::size_t>(records));
}

TEST(MarkStateTest, SelectionMarkingAndItsClearing) {
    MarkFixture f("abc x abc\nabc");
    f.Select(0, 3);
    MarkSelectionOccurrences(f.context, false, 0x1);
    // The selected occurrence counts too: matches are at 0, 6 and 10.
    EXPECT_EQ(f.state.count, 3);
    EXPECT_TRUE(f.MarkedAt(6));
    f.Select(2, 11); // across two lines
    MarkSelectionOccurrences(f.context, false, 0x1);
    // A selection that cannot be marked still clears what the previous one had marked.
    EXPECT_EQ(f.state.count, 0);
    EXPECT_FALSE(f.MarkedAt(6));

    f.Select(0, 2); // the start of a word with whole word on
    MarkSelectionOccurrences(f.context, false, 0x1 | 0x4);
    EXPECT_EQ(f.state.count, 0);
}

TEST(MarkStateTest, DigitsMatchCaseAndSameMarkingIsNotRepeated) {
    MarkFixture f("12 12");
    f.Select(0, 2);
    MarkSelectionOccurrences(f.context, false, 0x1);
    // The caller did not ask for case to be matched; a text of digits alone gets the flag anyway.
    EXPECT_EQ(f.state.flags & SearchFlag::MatchCase, SearchFlag::MatchCase);
    // Each marking run reports a count to the host, so an unchanged number of reports shows that
    // the second call did no work.
    const std::size_t shown = f.host.counts.size();
    MarkSelectionOccurrences(f.context, false, 0x1);
    EXPECT_EQ(f.host.counts.size(), shown) << "the same marking is already done";
    MarkSelectionOccurrences(f.context, true, 0x1);
    EXPECT_GT(f.host.counts.size(), shown) << "forced";
}

TEST(MarkStateTest, DialogBookmarksSurviveTheAutomaticMarking) {
    MarkFixture f("key one\nnone\nkey two\nother");
    FindState find;
    find.SetFindText(u"key");
    find.dialogOptions = FindDialogOption::BookmarkMatches;
    MarkAllFromFindState(f.context, find, false);
    EXPECT_EQ(f.state.count, 2);
    EXPECT_EQ(f.editor.Call(ECM_MARKER_NEXT, 0, 1), 0);
    EXPECT_EQ(f.editor.Call(ECM_MARKER_NEXT, 1, 1), 2);
    EXPECT_EQ(f.host.markerRefreshes, 1);
    f.Select(8, 12);
    MarkSelectionOccurrences(f.context, false, 0x1);
    EXPECT_EQ(f.editor.Call(ECM_MARKER_NEXT, 0, 1), 0) << "kept";
    MarkAllFromFindState(f.context, find, false);
    find.SetFindText(u"other");
    MarkAllFromFindState(f.context, find, false);
    EXPECT_EQ(f.editor.Call(ECM_MARKER_NEXT, 0, 1), 3) << "the next Find All clears them";
}

} // namespace
} // namespace Korvelin::CommandsTest
