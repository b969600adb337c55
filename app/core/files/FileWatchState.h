// The decisions of watching the active document's file: when the file counts
// as changed, when a change is reported at once and when only after a quiet
// time. The Windows side owns the timer and the folder notification and does
// what these decisions say.
#pragma once

#include <array>
#include <cstdint>

namespace Korvelin::App {

// "FileWatchingMode".
enum class FileWatchMode {
    None = 0,
    Ask = 1,
    Reload = 2, // reload without asking when the document has no unsaved changes
};
FileWatchMode FileWatchModeFromSetting(int value);

// Whether a reported change is asked about: it is reloaded without a word
// only in auto-reload mode and while the document holds no unsaved changes.
// (A file that is gone is always asked about.)
bool ChangeReportAsks(FileWatchMode mode, bool unsavedChanges);

// Bits of "FileWatchingOption".
namespace FileWatchOption {
inline constexpr int ContinuousFile = 0x1; // no folder notification: the file is examined on every tick
inline constexpr int FollowEnd = 0x2;      // after an automatic reload the caret goes to the end
} // namespace FileWatchOption

// Which file a name stands for: the volume and the file's number on it, so
// that two names of one file (hard links) and a file replaced under its name
// can be told apart. 24 bytes; all zero when unknown.
using FileIdentityBytes = std::array<std::uint8_t, 24>;

// What is compared: the last-write time, the size and the file's identity
// (all zero when unreadable; an unknown identity never counts as a change).
struct WatchedFileFacts {
    bool readable = false;
    std::uint64_t lastWrite = 0;
    std::uint64_t size = 0;
    FileIdentityBytes identity{};
};
// Two identities name the same file, or one of them is unknown.
bool SameFile(const FileIdentityBytes &a, const FileIdentityBytes &b);
// The file is the one described, as it was: readable, same time, size and (when both are known) identity.
bool SameFileState(const WatchedFileFacts &now, const WatchedFileFacts &then);

class FileWatchState {
public:
    enum class TickAction {
        Nothing,
        Check,  // compare the file with the remembered facts
        Report, // the quiet time has passed: stop watching and report the change
    };
    enum class CheckResult {
        Unchanged, // re-arm the folder notification
        Pending,   // close the notification; report after the quiet time
        Report,    // stop watching and report the change now
    };

    // Starts (or restarts) watching; false when the mode or a missing path says not to.
    bool Start(FileWatchMode mode, int options, bool hasPath, const WatchedFileFacts &facts);
    void Stop();
    bool Active() const { return active; }
    bool Pending() const { return pendingSince != 0; }
    // Whether a folder notification is wanted on start.
    bool WantsFolderNotification() const { return active && (options & FileWatchOption::ContinuousFile) == 0; }

    // A timer tick at `now` (milliseconds); hasNotification: a folder
    // notification exists, signalled: it fired.
    TickAction OnTick(std::uint32_t now, std::uint32_t quietTime, bool hasNotification, bool signalled);
    // Compares the file with the facts watching started from; Unchanged while not watching.
    CheckResult OnCheck(const WatchedFileFacts &facts, std::uint32_t now);

private:
    bool active = false;
    FileWatchMode mode = FileWatchMode::None;
    int options = 0;
    WatchedFileFacts remembered;
    std::uint32_t pendingSince = 0; // 0: no change waiting for the quiet time
    void CheckInvariants() const;
};

} // namespace Korvelin::App
