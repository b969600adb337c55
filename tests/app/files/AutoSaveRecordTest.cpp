// The autosave record: when a copy is due, the ring of recorded copies and the period's range.
#include "app/core/files/AutoSaveRecord.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

// Checks the bookkeeping behind autosaves: which copies are remembered, when another one is due,
// and how a stored period is brought into range. The ring test depends on its order of calls,
// since each Record builds on those before it and TakeAll empties the record. The due test replays
// a list of steps against fresh counters, while the test itself holds the modified and re-encoded
// flags and passes them in with each question.
TEST(AutoSaveRecord, RingKeepsTheSixNewestAndHandsBackTheOldest) {
    RecordedCopies copies;
    // The suffix is a single character counted up from '0', so this way of making names works only
    // up to 9.
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(copies.Record(u"copy" + std::u16string(1, static_cast<char16_t>(u'0' + i))).has_value());
    EXPECT_EQ(copies.Count(), 6u);
    // The seventh name pushes out copy1 and hands it back, so the count stays at six and index 0
    // moves on to copy2, now the oldest.
    const std::optional<std::u16string> dropped = copies.Record(u"copy7");
    ASSERT_TRUE(dropped.has_value());
    EXPECT_EQ(*dropped, u"copy1");
    EXPECT_EQ(copies.Count(), 6u);
    EXPECT_EQ(copies.At(0), u"copy2");
    EXPECT_EQ(copies.At(5), u"copy7");
    const std::vector<std::u16string> all = copies.TakeAll();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all.front(), u"copy2");
    EXPECT_EQ(copies.Count(), 0u);
    // TakeAll left the ring empty, so this name has room and displaces nothing.
    EXPECT_FALSE(copies.Record(u"copy8").has_value());
}

TEST(AutoSaveRecord, CopyIsDueOnlyAfterAChange) {
    // Each row: the steps, then whether a periodic copy is due.
    enum Step {
        Edit,
        Copy,
        Reencode,
        Save
    };
    struct Case {
        const char *what;
        std::vector<Step> steps;
        bool due;
    };
    const Case cases[] = {
        {"nothing changed", {}, false},
        {"an edit", {Edit}, true},
        {"two ticks without an edit give one copy", {Edit, Copy}, false},
        {"an edit after the copy", {Edit, Copy, Edit}, true},
        {"a changed encoding alone", {Reencode}, true},
        {"a changed encoding gives one copy", {Reencode, Copy}, false},
        {"saved: no unsaved changes", {Edit, Save}, false},
    };
    for (const Case &c : cases) {
        AutoSaveCounters counters;
        bool modified = false;
        bool reencoded = false;
        for (Step step : c.steps) {
            switch (step) {
            case Edit:
                counters.Changed();
                modified = true;
                break;
            case Copy:
                ASSERT_TRUE(counters.CopyDue(AutoSaveMode::Periodic, modified, reencoded)) << c.what;
                // The re-encoded flag stays true after the copy. The counters must therefore
                // remember that this state was already copied, or {Reencode, Copy} would still be
                // due.
                counters.CopyWritten(reencoded);
                break;
            case Reencode:
                reencoded = true;
                break;
            case Save:
                counters.Reset();
                modified = reencoded = false;
                break;
            }
        }
        EXPECT_EQ(counters.CopyDue(AutoSaveMode::Periodic, modified, reencoded), c.due) << c.what;
        EXPECT_EQ(counters.CopyDue(AutoSaveMode::SessionEnd, modified, reencoded), c.due) << c.what;
        // Backup and crash copies are written whatever changed.
        EXPECT_TRUE(counters.CopyDue(AutoSaveMode::Backup, modified, reencoded)) << c.what;
        EXPECT_TRUE(counters.CopyDue(AutoSaveMode::Crash, modified, reencoded)) << c.what;
    }
    EXPECT_TRUE(IsRecordedMode(AutoSaveMode::Periodic));
    EXPECT_TRUE(IsRecordedMode(AutoSaveMode::SessionEnd));
    EXPECT_FALSE(IsRecordedMode(AutoSaveMode::Backup));
    EXPECT_FALSE(IsRecordedMode(AutoSaveMode::Crash));
}

TEST(AutoSaveRecord, PeriodIsClampedToOneSecondAndOneDay) {
    struct Case {
        std::int64_t stored;
        std::uint32_t period;
    };
    // Zero passes through as zero instead of being raised to 1000, while -5 is raised. The last
    // value does not fit in 32 signed bits, so it needs the 64-bit field to reach the clamp
    // unchanged.
    const Case cases[] = {
        {0, 0},
        {1, 1000},
        {-5, 1000},
        {999, 1000},
        {1000, 1000},
        {5000, 5000},
        {86'400'000, 86'400'000},
        {86'400'001, 86'400'000},
        {4'000'000'000LL, 86'400'000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClampAutoSavePeriod(c.stored), c.period) << c.stored;
}

} // namespace
} // namespace Korvelin::App
