/*
 * Files selections in text form under undo step numbers, in one map for before a step and one for
 * after it. The state before a step goes in two moves: SetPending notes it and CommitPending files
 * it once the step exists.
 */
#include "editor/model/UndoSelectionHistory.h"

#include "editor/selection/SelectionSet.h"

namespace Tessera::Internal {

namespace {
void TruncatePart(SelectionHistoryPart &part, int step) {
    const auto found = part.entries.find(step);
    if (found != part.entries.end())
        part.entries.erase(found, part.entries.end());
}
} // namespace

void UndoSelectionHistory::SetPending(int step, const SelectionSet &selection) {
    before.pendingStep = step;
    before.pendingText = selection.ToText();
}

void UndoSelectionHistory::CommitPending(int step, Line topLine) {
    // The pending text belongs to the step right after it: pending at 4 is filed by a commit of 5
    // and ignored by a commit of 6.
    if (before.pendingStep >= 0 && before.pendingStep + 1 == step)
        before.entries[step] = RememberedSelection{before.pendingText, topLine};
}

void UndoSelectionHistory::RememberAfter(int step, const SelectionSet &selection, Line topLine) {
    after.entries[step] = RememberedSelection{selection.ToText(), topLine};
}

RememberedSelection UndoSelectionHistory::Find(int step, bool afterStep) const {
    const SelectionHistoryPart &part = afterStep ? after : before;
    const auto found = part.entries.find(step);
    if (found == part.entries.end())
        return RememberedSelection{};
    return found->second;
}

void UndoSelectionHistory::TruncateFrom(int step) {
    TruncatePart(before, step);
    TruncatePart(after, step);
}

} // namespace Tessera::Internal
