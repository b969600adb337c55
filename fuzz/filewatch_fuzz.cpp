// Drives the decisions of file watching with sequences of starts, stops,
// timer ticks, file checks and quiet times read from [Settings2] as the
// program reads them, and checks what the state promises after every step:
// - nothing is pending while watching is off, and a stopped watch neither
//   checks nor reports, whatever it is told;
// - a start succeeds exactly with a mode and a path, leaves nothing pending
//   and wants a folder notification unless the file is examined on every tick;
// - a check reports no change exactly when the file is in the state the watch
//   started from (SameFileState); a change is pending in auto-reload mode and
//   reported at once otherwise, and a report ends the watch;
// - a tick checks only for a fired notification, or on every tick for a
//   continuously examined file with nothing pending, and never otherwise;
// - a pending change is reported at the first tick strictly more than the
//   quiet time after it was seen (the tick counter wrapping around), never
//   before, and a quiet time read from any [Settings2] text is one that passes.
//
// Input: one byte per step choosing it, followed by the bytes it reads.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "app/core/files/FileWatchState.h"
#include "app/core/settings/Settings2Section.h"
#include "tests/support/FuzzCheck.h"

using namespace Korvelin::App;

extern "C" const char *__ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

namespace {

class Input {
public:
    Input(const std::uint8_t *data_, std::size_t size_) : data(data_), size(size_) {}
    bool Empty() const { return at >= size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    std::uint32_t Word() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | Byte();
        return value;
    }

private:
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;
};

using Tick = FileWatchState::TickAction;
using Check = FileWatchState::CheckResult;

// Facts from a small set, so that the same and nearly the same states meet often.
WatchedFileFacts FactsOf(std::uint8_t byte) {
    WatchedFileFacts facts;
    facts.readable = (byte & 0x01) != 0;
    facts.lastWrite = (byte >> 1) & 0x03;
    facts.size = (byte >> 3) & 0x03;
    const int identity = (byte >> 5) & 0x03;
    if (identity != 0)
        facts.identity[8] = static_cast<std::uint8_t>(identity);
    return facts;
}

// The quiet time as the watch's timer takes it from [Settings2]: a sign,
// digits (some beyond the int range) and whatever follows them.
std::uint32_t QuietTimeFromSettings(Input &input) {
    std::u16string line = u"AutoReloadTimeout=";
    const std::uint8_t shape = input.Byte();
    if ((shape & 0x01) != 0)
        line += u'-';
    const int digits = (shape >> 1) % 14;
    for (int i = 0; i < digits; ++i)
        line += static_cast<char16_t>(u'0' + input.Byte() % 10);
    if ((shape & 0x80) != 0)
        line += u'x';
    const Settings2Values values = ReadSettings2(IniLines{line}, CommandLineChoices{});
    return static_cast<std::uint32_t>(values.Number(Setting2::AutoReloadTimeout));
}

// What the fuzzer knows of the state besides the state itself.
struct Watched {
    FileWatchMode mode = FileWatchMode::None;
    int options = 0;
    WatchedFileFacts started;
    std::uint32_t seen = 0; // the tick at which the pending change was seen
};

void CheckSteady(const FileWatchState &state) {
    FUZZ_CHECK(state.Active() || !state.Pending());
    FUZZ_CHECK(!state.WantsFolderNotification() || state.Active());
}

void StepStart(FileWatchState &state, Watched &watched, Input &input) {
    const FileWatchMode mode = FileWatchModeFromSetting(static_cast<std::int8_t>(input.Byte()));
    const std::uint8_t flags = input.Byte();
    const int options = flags & 0x0F;
    const bool hasPath = (flags & 0x10) != 0;
    const WatchedFileFacts facts = FactsOf(input.Byte());
    const bool started = state.Start(mode, options, hasPath, facts);
    FUZZ_CHECK(started == (mode != FileWatchMode::None && hasPath));
    FUZZ_CHECK(state.Active() == started);
    FUZZ_CHECK(!state.Pending());
    FUZZ_CHECK(state.WantsFolderNotification() == (started && (options & FileWatchOption::ContinuousFile) == 0));
    if (started)
        watched = Watched{.mode = mode, .options = options, .started = facts.readable ? facts : WatchedFileFacts{}};
}

void StepCheck(FileWatchState &state, const Watched &watched, std::uint32_t now, std::optional<std::uint32_t> &seen,
               Input &input) {
    const WatchedFileFacts facts = FactsOf(input.Byte());
    const bool wasActive = state.Active();
    const bool wasPending = state.Pending();
    const Check result = state.OnCheck(facts, now);
    if (!wasActive) {
        FUZZ_CHECK(result == Check::Unchanged);
        FUZZ_CHECK(!state.Active() && !state.Pending());
        return;
    }
    const bool same = SameFileState(facts, watched.started);
    FUZZ_CHECK((result == Check::Unchanged) == same);
    switch (result) {
    case Check::Unchanged:
        FUZZ_CHECK(state.Active() && state.Pending() == wasPending);
        break;
    case Check::Pending:
        FUZZ_CHECK(watched.mode == FileWatchMode::Reload);
        FUZZ_CHECK(state.Active() && state.Pending());
        // The counter's 0 stands for "nothing pending": a change seen then counts from tick 1.
        seen = now != 0 ? now : 1;
        break;
    case Check::Report:
        FUZZ_CHECK(watched.mode != FileWatchMode::Reload);
        FUZZ_CHECK(!state.Active() && !state.Pending());
        break;
    }
}

void StepTick(FileWatchState &state, const Watched &watched, std::uint32_t now, std::uint32_t quietTime,
              std::optional<std::uint32_t> &seen, std::uint8_t flags) {
    const bool hasNotification = (flags & 0x01) != 0;
    const bool signalled = hasNotification && (flags & 0x02) != 0;
    const bool wasActive = state.Active();
    const bool wasPending = state.Pending();
    const Tick action = state.OnTick(now, quietTime, hasNotification, signalled);
    if (!wasActive) {
        FUZZ_CHECK(action == Tick::Nothing);
        FUZZ_CHECK(!state.Active());
        return;
    }
    const bool due = wasPending && seen && now - *seen > quietTime;
    FUZZ_CHECK((action == Tick::Report) == due);
    if (action == Tick::Report) {
        FUZZ_CHECK(!state.Active() && !state.Pending());
        return;
    }
    FUZZ_CHECK(state.Active() && state.Pending() == wasPending);
    const bool continuous = (watched.options & FileWatchOption::ContinuousFile) != 0;
    const bool checkWanted = hasNotification ? signalled : continuous && !wasPending;
    FUZZ_CHECK((action == Tick::Check) == checkWanted);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size > 4096)
        return 0;
    Input input(data, size);
    FileWatchState state;
    Watched watched;
    std::uint32_t now = input.Word();
    std::uint32_t quietTime = 1000;
    // The tick at which the pending change was seen, as the watch was told it.
    std::optional<std::uint32_t> seen;
    while (!input.Empty()) {
        const std::uint8_t step = input.Byte();
        switch (step % 8) {
        case 0:
            StepStart(state, watched, input);
            seen.reset();
            break;
        case 1:
            state.Stop();
            FUZZ_CHECK(!state.Active() && !state.Pending());
            seen.reset();
            break;
        case 2:
            StepCheck(state, watched, now, seen, input);
            break;
        case 3:
        case 4:
            // A tick a short while later, as the timer gives them.
            now += input.Byte() * 8u;
            StepTick(state, watched, now, quietTime, seen, step >> 3);
            break;
        case 5:
            // A jump of the clock: a long wait, or the counter wrapping around.
            now += input.Word();
            StepTick(state, watched, now, quietTime, seen, step >> 3);
            break;
        case 6:
            // The first tick that must report a pending change, and the one before it.
            if (state.Pending() && seen) {
                now = *seen + quietTime;
                StepTick(state, watched, now, quietTime, seen, 0);
                now += 1;
                StepTick(state, watched, now, quietTime, seen, 0);
                FUZZ_CHECK(!state.Active());
            }
            break;
        default:
            quietTime = QuietTimeFromSettings(input);
            // A negative time made unsigned waited 49 days, or for ever.
            FUZZ_CHECK(quietTime <= static_cast<std::uint32_t>(std::numeric_limits<int>::max()));
            break;
        }
        CheckSteady(state);
    }
    return 0;
}
