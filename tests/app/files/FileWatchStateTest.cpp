// The decisions of file watching: when a change is reported, and after what quiet time.
#include "app/core/files/FileWatchState.h"

#include <gtest/gtest.h>

namespace Korvelin::App {
namespace {

using Tick = FileWatchState::TickAction;
using Check = FileWatchState::CheckResult;

// The two identities differ only in their ninth byte, so a comparison that stops after eight bytes
// would take them for the same file.
constexpr FileIdentityBytes FirstFile{1, 0, 0, 0, 0, 0, 0, 0, 7};
constexpr FileIdentityBytes SecondFile{1, 0, 0, 0, 0, 0, 0, 0, 8};
// This is the baseline handed to each Start call here. Written keeps its identity and moves only
// time and size, while Gone leaves each field at its default to stand for a deleted file.
constexpr WatchedFileFacts Original{.readable = true, .lastWrite = 100, .size = 10, .identity = FirstFile};
constexpr WatchedFileFacts Written{.readable = true, .lastWrite = 200, .size = 12, .identity = FirstFile};
constexpr WatchedFileFacts Gone{};

TEST(FileWatchState, StartsOnlyWithAModeAndAPath) {
    FileWatchState state;
    // Either missing condition is enough for a refusal: here the mode is None although the path
    // flag is true, and two lines down the mode is valid but the flag is false.
    EXPECT_FALSE(state.Start(FileWatchMode::None, 0, true, Original));
    EXPECT_FALSE(state.Active());
    EXPECT_FALSE(state.Start(FileWatchMode::Ask, 0, false, Original));
    EXPECT_TRUE(state.Start(FileWatchMode::Ask, 0, true, Original));
    EXPECT_TRUE(state.WantsFolderNotification());
    // Start is called again on a running watch without Stop in between. The new options must
    // replace the old ones, which shows in the folder notification no longer being wanted.
    EXPECT_TRUE(state.Start(FileWatchMode::Reload, FileWatchOption::ContinuousFile, true, Original));
    EXPECT_FALSE(state.WantsFolderNotification());
    // Settings outside the known range are clamped to the nearest end and not rejected: -1 becomes
    // None and 7 becomes Reload.
    EXPECT_EQ(FileWatchModeFromSetting(-1), FileWatchMode::None);
    EXPECT_EQ(FileWatchModeFromSetting(1), FileWatchMode::Ask);
    EXPECT_EQ(FileWatchModeFromSetting(7), FileWatchMode::Reload);
}

TEST(FileWatchState, ChangesAndTheQuietTime) {
    struct Case {
        const char *what;
        FileWatchMode mode;
        WatchedFileFacts now;
        Check result;
    };
    // Time, size and identity each suffice alone to make a change. Facts that lack an identity are
    // compared by the rest, so the last row is unchanged while the row with size 11 still reports.
    const Case cases[] = {
        {"another file of the folder changed", FileWatchMode::Ask, Original, Check::Unchanged},
        {"written, asking", FileWatchMode::Ask, Written, Check::Report},
        {"deleted, asking", FileWatchMode::Ask, Gone, Check::Report},
        {"written, reloading", FileWatchMode::Reload, Written, Check::Pending},
        {"deleted, reloading", FileWatchMode::Reload, Gone, Check::Pending},
        {"same time, new size", FileWatchMode::Ask, {.readable = true, .lastWrite = 100, .size = 11}, Check::Report},
        {"another file put in its place, same time and size",
         FileWatchMode::Ask,
         {.readable = true, .lastWrite = 100, .size = 10, .identity = SecondFile},
         Check::Report},
        {"identity unknown now",
         FileWatchMode::Ask,
         {.readable = true, .lastWrite = 100, .size = 10},
         Check::Unchanged},
    };
    for (const Case &c : cases) {
        // Each row needs a fresh state, because a Report ends the watch and would leave the next
        // row with nothing running.
        FileWatchState state;
        ASSERT_TRUE(state.Start(c.mode, 0, true, Original));
        // The two ticks differ only in the last argument, the notification: without it the tick
        // asks for nothing, with it the tick asks the caller to gather facts and pass them to
        // OnCheck.
        EXPECT_EQ(state.OnTick(1000, 500, true, false), Tick::Nothing) << c.what;
        ASSERT_EQ(state.OnTick(1000, 500, true, true), Tick::Check) << c.what;
        EXPECT_EQ(state.OnCheck(c.now, 1000), c.result) << c.what;
        // Unchanged and Pending both leave the watch running; only Report ends it.
        EXPECT_EQ(state.Active(), c.result != Check::Report) << c.what;
    }
}

TEST(FileWatchState, PendingChangeWaitsStrictlyLongerThanTheQuietTime) {
    FileWatchState state;
    ASSERT_TRUE(state.Start(FileWatchMode::Reload, 0, true, Original));
    ASSERT_EQ(state.OnCheck(Written, 5000), Check::Pending);
    // The notification is closed while a change waits: later writes add nothing.
    EXPECT_EQ(state.OnTick(5200, 500, false, false), Tick::Nothing);
    // The change was seen at 5000, so at 5500 exactly 500 ticks have passed, which is not yet
    // longer than the quiet time. At 5501 it is 501 and the change is reported.
    EXPECT_EQ(state.OnTick(5500, 500, false, false), Tick::Nothing);
    EXPECT_EQ(state.OnTick(5501, 500, false, false), Tick::Report);
    EXPECT_FALSE(state.Active());
    // The report cleared the pending change along with the watch, so a much later tick must not
    // report it a second time.
    EXPECT_EQ(state.OnTick(9000, 500, false, false), Tick::Nothing);
    // A change seen when the tick counter wraps to 0 still counts as pending.
    ASSERT_TRUE(state.Start(FileWatchMode::Reload, 0, true, Original));
    // Zero is a valid time for a change, so it can't double as the mark for "nothing pending".
    ASSERT_EQ(state.OnCheck(Written, 0), Check::Pending);
    EXPECT_TRUE(state.Pending());
    // The unsigned sum wraps to 0x10, which is 16 ticks after the change and well within the quiet
    // time. At 600 the wait is over.
    EXPECT_EQ(state.OnTick(0xFFFFFFF0u + 0x20u, 500, false, false), Tick::Nothing);
    EXPECT_EQ(state.OnTick(600, 500, false, false), Tick::Report);
}

// A check made while nothing was watched compared with stale or empty facts:
// a watch never started reported a change, a stopped one in auto-reload mode
// held a pending change while stopped.
TEST(FileWatchState, AWatchThatIsNotRunningFindsNoChange) {
    FileWatchState never;
    EXPECT_EQ(never.OnCheck(Gone, 10), Check::Unchanged);
    EXPECT_FALSE(never.Active());
    // Both modes are tried because a running watch would answer the same facts differently: Report
    // when asking, Pending when reloading.
    for (const FileWatchMode mode : {FileWatchMode::Ask, FileWatchMode::Reload}) {
        FileWatchState stopped;
        ASSERT_TRUE(stopped.Start(mode, 0, true, Original));
        stopped.Stop();
        EXPECT_EQ(stopped.OnCheck(Written, 10), Check::Unchanged);
        EXPECT_FALSE(stopped.Active());
        EXPECT_FALSE(stopped.Pending());
        // The tick lies far beyond the quiet time, so a pending change kept by mistake through
        // Stop would be reported here.
        EXPECT_EQ(stopped.OnTick(100'000, 500, false, false), Tick::Nothing);
    }
    FileWatchState reported;
    ASSERT_TRUE(reported.Start(FileWatchMode::Ask, 0, true, Original));
    ASSERT_EQ(reported.OnCheck(Written, 10), Check::Report);
    // The facts still differ from the baseline, but the first report ended the watch. Another
    // Start is needed before changes count again.
    EXPECT_EQ(reported.OnCheck(Written, 20), Check::Unchanged) << "reported once";
}

TEST(FileWatchState, ContinuousFileIsExaminedOnEveryTick) {
    FileWatchState state;
    ASSERT_TRUE(state.Start(FileWatchMode::Reload, FileWatchOption::ContinuousFile, true, Original));
    // No notification is passed, yet the tick asks for a check, because this option polls the
    // file.
    EXPECT_EQ(state.OnTick(10, 100, false, false), Tick::Check);
    EXPECT_EQ(state.OnCheck(Original, 10), Check::Unchanged);
    EXPECT_EQ(state.OnTick(20, 100, false, false), Tick::Check);
    ASSERT_EQ(state.OnCheck(Written, 20), Check::Pending);
    // A pending change takes precedence over polling: the tick waits instead of asking for another
    // check. Seen at 20 with a quiet time of 100, it is reported at 121, after 101 ticks.
    EXPECT_EQ(state.OnTick(30, 100, false, false), Tick::Nothing);
    EXPECT_EQ(state.OnTick(121, 100, false, false), Tick::Report);
    // Without the option and without a notification nothing is examined.
    ASSERT_TRUE(state.Start(FileWatchMode::Ask, 0, true, Original));
    EXPECT_EQ(state.OnTick(10, 100, false, false), Tick::Nothing);
}

} // namespace
} // namespace Korvelin::App
