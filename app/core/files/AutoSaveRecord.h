// What autosave remembers of each open document between copies: how often it
// changed, whether a copy is due, and the names of the copies it may delete
// later. The copies themselves are written by the Windows side.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvelin::App {

// Bits of "AutoSaveOption".
namespace AutoSaveOption {
inline constexpr int Periodic = 0x01;
inline constexpr int OnSuspend = 0x02;
inline constexpr int OnShutdown = 0x04;
inline constexpr int KeepFiles = 0x08;     // no copy is ever deleted automatically
inline constexpr int OverwriteFile = 0x10; // the periodic autosave writes the document's own file
} // namespace AutoSaveOption

// Why a copy is written. Backup and crash copies are never recorded and are
// written whatever changed since the last copy.
enum class AutoSaveMode : std::uint32_t {
    Periodic = 0,
    Backup = 1,
    Crash = 4,
    SessionEnd = 8, // suspend, shutdown or log-off
};

// Whether the mode writes a copy only when something changed, and remembers it.
constexpr bool IsRecordedMode(AutoSaveMode mode) {
    return (static_cast<std::uint32_t>(mode) & static_cast<std::uint32_t>(AutoSaveMode::Backup)) == 0 &&
           mode != AutoSaveMode::Crash;
}

// The stored period in milliseconds as the timer takes it: 0 stays off,
// anything else is kept within one second and one day.
inline constexpr std::int64_t MinAutoSavePeriod = 1000;
inline constexpr std::int64_t MaxAutoSavePeriod = 24 * 60 * 60 * 1000;
std::uint32_t ClampAutoSavePeriod(std::int64_t stored);

// The change counters: a periodic copy is due only when the document changed
// since the last copy and still differs from its file.
class AutoSaveCounters {
public:
    void Changed() { ++changes; }
    // modified: the document has unsaved changes; reencoded: its encoding differs from the one loaded.
    bool CopyDue(AutoSaveMode mode, bool modified, bool reencoded) const;
    void CopyWritten(bool reencoded) {
        changesAtLastCopy = changes;
        reencodedAtLastCopy = reencoded;
    }
    void Reset() {
        changes = changesAtLastCopy = 0;
        reencodedAtLastCopy = false;
    }

private:
    std::uint32_t changes = 0;
    std::uint32_t changesAtLastCopy = 0;
    // A new encoding is a change of its own: it leaves the text as it is, so
    // the change count does not see it.
    bool reencodedAtLastCopy = false;
};

// The newest recorded copies of one document, oldest first.
class RecordedCopies {
public:
    static constexpr std::size_t Capacity = 6;

    // Remembers a copy; when the record was full the oldest one is returned
    // (its file is deleted unless the settings keep files).
    std::optional<std::u16string> Record(std::u16string path);
    // Forgets every copy, returning their names.
    std::vector<std::u16string> TakeAll();
    std::size_t Count() const { return count; }
    const std::u16string &At(std::size_t index) const { return paths[index]; }

private:
    std::array<std::u16string, Capacity> paths;
    std::size_t count = 0;
    void CheckInvariants() const;
};

// What autosave keeps of one document: each tab has its own, so that saving or
// closing one document deletes only the copies made of it.
struct DocumentAutoSave {
    AutoSaveCounters counters;
    RecordedCopies copies;
};

} // namespace Korvelin::App
