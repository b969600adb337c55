// The selections (and top lines) before and after each undo step of a
// document, kept as text forms so that undo and redo can put the selection
// back. One per document, shared by every editor showing it.
#pragma once

#include <map>
#include <string>

#include "document/ModelState.h"
#include "document/basics/Positions.h"

namespace Tessera::Internal {

class SelectionSet;

struct RememberedSelection {
    std::string text;
    Line topLine = 0;
};

struct SelectionHistoryPart {
    int pendingStep = 0;
    std::string pendingText;
    std::map<int, RememberedSelection> entries;
};

class UndoSelectionHistory : public ModelState {
public:
    void SetPending(int step, const SelectionSet &selection);
    void CommitPending(int step, Line topLine);
    void RememberAfter(int step, const SelectionSet &selection, Line topLine);
    RememberedSelection Find(int step, bool afterStep) const;
    void TruncateFrom(int step) override;

    const SelectionHistoryPart &Before() const noexcept { return before; }
    const SelectionHistoryPart &After() const noexcept { return after; }

private:
    SelectionHistoryPart before;
    SelectionHistoryPart after;
};

} // namespace Tessera::Internal
