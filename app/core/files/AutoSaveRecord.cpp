/*
 * Decides when an autosave copy is due and keeps a bounded list of copy names, oldest at index 0.
 * Names leave the list through Record and TakeAll, which hand them to the caller. No file is
 * touched here.
 */
#include "app/core/files/AutoSaveRecord.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Korvelin::App {

std::uint32_t ClampAutoSavePeriod(std::int64_t stored) {
    if (stored == 0)
        return 0;
    // Clamped before narrowing, so -5 becomes 1000 instead of wrapping to a huge period.
    return static_cast<std::uint32_t>(std::clamp(stored, MinAutoSavePeriod, MaxAutoSavePeriod));
}

bool AutoSaveCounters::CopyDue(AutoSaveMode mode, bool modified, bool reencoded) const {
    if (!IsRecordedMode(mode))
        return true;
    // Re-encoding unchanged text earns one copy; after that, only further changes make another
    // due.
    return (modified || reencoded) && (changes != changesAtLastCopy || (reencoded && !reencodedAtLastCopy));
}

std::optional<std::u16string> RecordedCopies::Record(std::u16string path) {
    std::optional<std::u16string> dropped;
    if (count == Capacity) {
        dropped = std::move(paths[0]);
        std::move(paths.begin() + 1, paths.end(), paths.begin());
        --count;
    }
    // Refills the slot the shift left moved-from.
    paths[count++] = std::move(path);
    CheckInvariants();
    return dropped;
}

std::vector<std::u16string> RecordedCopies::TakeAll() {
    std::vector<std::u16string> taken;
    taken.reserve(count);
    // Exchanging, unlike a plain move, guarantees the empty slot that CheckInvariants asserts.
    for (std::size_t i = 0; i < count; ++i)
        taken.push_back(std::exchange(paths[i], {}));
    count = 0;
    CheckInvariants();
    return taken;
}

void RecordedCopies::CheckInvariants() const {
#ifndef NDEBUG
    assert(count <= Capacity);
    for (std::size_t i = 0; i < count; ++i)
        assert(!paths[i].empty());
    for (std::size_t i = count; i < Capacity; ++i)
        assert(paths[i].empty());
#endif
}

} // namespace Korvelin::App
