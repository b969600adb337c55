#include "app/core/shell/PasteBoardState.h"

namespace Korvelin::App {

void PasteBoardState::Start(std::uint32_t sequenceNumber) {
    pendingSince = 0;
    lastSequence = sequenceNumber;
}

void PasteBoardState::OnClipboardUpdate(std::uint32_t now, PasteBoardClipboard &clipboard) {
    if (clipboard.OwnedByThisProgram())
        return;
    // A tick count of 0 would read as "nothing pending".
    pendingSince = now != 0 ? now : 1;
}

bool PasteBoardState::OnTick(std::uint32_t now, PasteBoardClipboard &clipboard) {
    if (pendingSince == 0)
        return false;
    // Unsigned difference: right across the tick count's wrap.
    if (now - pendingSince <= QuietTime)
        return false;
    pendingSince = 0;
    const std::uint32_t sequence = clipboard.SequenceNumber();
    if (sequence == lastSequence)
        return false;
    lastSequence = sequence;
    // Asked again: the program may have copied within another program's burst.
    return clipboard.HasText() && !clipboard.IsPrivate() && !clipboard.OwnedByThisProgram();
}

} // namespace Korvelin::App
