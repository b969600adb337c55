/*
 * Decides whether a watched file has changed and when to report it, without reading the file or
 * running a timer itself. Start remembers the file's facts, OnTick tells the caller when to
 * compare, and OnCheck sets fresh facts against the remembered ones. A report ends the watching,
 * so Start must run again with new facts before another change can be seen.
 */
#include "app/core/files/FileWatchState.h"

#include <cassert>

namespace Korvelin::App {

FileWatchMode FileWatchModeFromSetting(int value) {
    if (value <= 0)
        return FileWatchMode::None;
    return value == 1 ? FileWatchMode::Ask : FileWatchMode::Reload;
}

bool ChangeReportAsks(FileWatchMode mode, bool unsavedChanges) {
    return mode != FileWatchMode::Reload || unsavedChanges;
}

bool SameFile(const FileIdentityBytes &a, const FileIdentityBytes &b) {
    constexpr FileIdentityBytes Unknown{};
    return a == Unknown || b == Unknown || a == b;
}

bool SameFileState(const WatchedFileFacts &now, const WatchedFileFacts &then) {
    return now.readable && now.lastWrite == then.lastWrite && now.size == then.size &&
           SameFile(now.identity, then.identity);
}

bool FileWatchState::Start(FileWatchMode mode_, int options_, bool hasPath, const WatchedFileFacts &facts) {
    if (mode_ == FileWatchMode::None || !hasPath) {
        Stop();
        return false;
    }
    active = true;
    mode = mode_;
    options = options_;
    pendingSince = 0;
    // Facts of an unreadable file are zeroed, so once it can be read, its nonzero time or size
    // counts as a change.
    remembered = facts.readable ? facts : WatchedFileFacts{};
    CheckInvariants();
    return true;
}

void FileWatchState::Stop() {
    active = false;
    pendingSince = 0;
    CheckInvariants();
}

FileWatchState::TickAction FileWatchState::OnTick(std::uint32_t now, std::uint32_t quietTime, bool hasNotification,
                                                  bool signalled) {
    if (!active)
        return TickAction::Nothing;
    // Unsigned subtraction survives the counter's wrap: from 0xFFFFFFF0 to 0x10 it gives 32 ms.
    if (pendingSince != 0 && now - pendingSince > quietTime) {
        Stop();
        return TickAction::Report;
    }
    if (hasNotification)
        return signalled ? TickAction::Check : TickAction::Nothing;
    // Polling pauses while a change is pending: remembered still holds the old facts, so each
    // further check would restart the quiet time and hold back the report.
    return (options & FileWatchOption::ContinuousFile) != 0 && pendingSince == 0 ? TickAction::Check
                                                                                 : TickAction::Nothing;
}

FileWatchState::CheckResult FileWatchState::OnCheck(const WatchedFileFacts &facts, std::uint32_t now) {
    // Nothing is watched: there is nothing to compare with, and nothing may wait or be reported.
    if (!active || SameFileState(facts, remembered))
        return CheckResult::Unchanged;
    if (mode == FileWatchMode::Reload) {
        // The tick counter may read 0; 0 means "nothing pending".
        pendingSince = now != 0 ? now : 1;
        CheckInvariants();
        return CheckResult::Pending;
    }
    Stop();
    return CheckResult::Report;
}

void FileWatchState::CheckInvariants() const {
#ifndef NDEBUG
    assert(active || pendingSince == 0);
#endif
}

} // namespace Korvelin::App
