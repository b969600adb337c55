// Finding the next or previous match of the find state, replacing it, and
// replacing every match in the selection or the document.
#pragma once

#include "commands/find/FindState.h"

#include <cstdint>
#include <optional>

namespace Korvelin::Commands {

// A match as the component reports it.
struct FoundRange {
    std::intptr_t start = 0;
    std::intptr_t end = 0;
};

// Searches the prepared find bytes from start to end (backwards when start
// is after end).
std::optional<FoundRange> SearchRange(const FindState &state, ComponentCaller &view, std::intptr_t start,
                                      std::intptr_t end);

// Forward from the selection's end, backward from its start; extend keeps
// the selection's far end. At the document's end the user is asked whether
// to go on from the other end.
void FindNextMatch(FindState &state, CommandShell &shell, bool extend);
void FindPreviousMatch(FindState &state, CommandShell &shell, bool extend);
// The same after preparing the find text.
void FindNext(FindState &state, CommandShell &shell, bool extend);
void FindPrevious(FindState &state, CommandShell &shell, bool extend);

// Replaces the selection when it is the next match and selects the one after
// it; otherwise only selects the next match.
void ReplaceNext(FindState &state, CommandShell &shell);

// How Replace All reports: Silent tells nothing (not even "not found").
enum class ReplaceReport {
    Silent = 1,
    Shown = 3
};

// Every match inside the selection; a state with status 0 needs no
// preparation. Returns the number of replacements.
int ReplaceAllInSelection(FindState &state, CommandShell &shell, ReplaceReport report);
// Every match in the document; the caller has prepared the state for a replacement.
int ReplaceAllInDocument(FindState &state, CommandShell &shell);

} // namespace Korvelin::Commands
