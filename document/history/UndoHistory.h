// The undo history of one document: every change of the text as a sequence of
// actions, grouped into undo steps, with the save, tentative and detach points.
#pragma once

#include <utility>
#include <vector>

#include "document/basics/Positions.h"
#include "document/history/UndoAction.h"
#include "document/history/UndoTextPool.h"
#include "document/storage/ByteBlock.h"
#include "document/storage/PlainArray.h"
#include "document/storage/WidthAdaptiveIntArray.h"

namespace Tessera::Internal {

// The message of the runtime error raised when a history does not fit its text.
inline constexpr const char *InvalidUndoHistoryMessage = "UndoHistory::SetCurrent: invalid undo history.";

// Records inserts, removes and container tokens. Consecutive actions join one
// undo step while the earlier one allows it (its may-coalesce flag); typing and
// backspacing runs, and everything inside an undo group, coalesce. The action
// texts live in one pool. Three marks sit on the action sequence: the save point
// (where the text was saved; -1 once it cannot be reached again), the tentative
// point (start of an input-method composition that may be reverted) and the
// detach point (where recording first left the branch holding the save point).
//
// Action indexes count from 0 (oldest). Per-action queries answer 0 (or an empty
// text) for an index outside the stored actions.
class UndoHistory {
public:
    UndoHistory() = default;

    // Records one action at the current point, dropping everything that could be
    // redone. startsStep tells whether it begins a new undo step. Returns the
    // history's copy of the text, null when length is 0.
    const char *RecordAction(UndoActionType type, Position position, const char *text, Position length,
                             bool &startsStep, bool mayCoalesce);

    // As RecordAction, with the text handed over in the block that holds it
    // instead of copied: the history keeps the block while it keeps the text.
    const char *RecordHandedAction(UndoActionType type, Position position, ByteBlock block, const char *text,
                                   Position length, bool &startsStep, bool mayCoalesce);

    // As RecordAction for an insertion whose text stays in the document's
    // text only: the history reads it back from there before the insertion
    // is undone (KeepActionText), as long as it is done.
    void RecordReadBackAction(UndoActionType type, Position position, Position length, bool &startsStep,
                              bool mayCoalesce);
    // Whether the text of an action is still to be read back; then
    // ActionTextAt answers its length with a null text.
    bool ActionReadsBack(int index) const noexcept;
    // Gives an action whose text is read back its bytes, copied from source.
    void KeepActionText(int index, const char *source);
    // The same with the bytes handed over in the block that holds them.
    void KeepHandedActionText(int index, ByteBlock block, const char *bytes);
    // The done actions whose texts are still to be read back, oldest first.
    std::vector<int> ReadBackActions() const;
    // The done actions after index, newest first, each with its text.
    std::vector<UndoActionRecord> DoneActionsAfter(int index) const;

    int BeginUndoGroup(bool mayCoalesce);
    void EndUndoGroup();
    int UndoGroupDepth() const noexcept { return groupDepth; }
    void ResetGroupDepth() noexcept { groupDepth = 0; }
    bool PreviousActionCoalesces() const noexcept;

    // Drops every action and its text. The detach point and group depth stay.
    void ClearHistory();
    int ActionCount() const noexcept { return static_cast<int>(actions.size()); }

    void SetSavePointAction(int index) noexcept { savePoint = index; }
    int SavePointAction() const noexcept { return savePoint; }
    void MarkSavePoint() noexcept;
    bool AtSavePoint() const noexcept { return currentAction == savePoint; }
    bool PrecedesSavePoint() const noexcept { return savePoint < 0 || currentAction < savePoint; }
    bool PrecedesOrAtSavePoint() const noexcept { return savePoint < 0 || currentAction <= savePoint; }
    bool PrecedesReachableSavePoint() const noexcept { return savePoint > 0 && currentAction < savePoint; }
    bool FollowsOrAtReachableSavePoint() const noexcept { return savePoint >= 0 && currentAction >= savePoint; }

    // -1 clears the detach point; any other value sets it.
    void SetDetachAction(int index) noexcept;
    int DetachAction() const noexcept { return detachSet ? detachPoint : -1; }
    bool FollowsDetachAction() const noexcept { return detachSet && currentAction > detachPoint; }
    bool FollowsOrAtDetachAction() const noexcept { return detachSet && currentAction >= detachPoint; }

    // Sum of +length for inserts and -length for other actions over actions 0..n-1.
    Position NetLengthChange(int n) const noexcept;
    // Whether replaying the whole sequence fits a text of textLength bytes whose
    // current point is the current action.
    bool ReplayFits(Position textLength) const noexcept;
    // Moves the current action to n for a text of textLength bytes. When the
    // history does not fit, it is cleared and std::runtime_error is raised.
    bool SetCurrent(int n, Position textLength);
    int CurrentAction() const noexcept { return currentAction; }

    int ActionTypeAt(int index) const noexcept;
    Position ActionPositionAt(int index) const noexcept;
    Position ActionLengthAt(int index) const noexcept;
    // {length, text} of an action; reading rising indexes is linear overall.
    std::pair<Position, const char *> ActionTextAt(int index) const noexcept;

    void SetTentativeAction(int index) noexcept { tentativePoint = index; }
    int TentativeAction() const noexcept { return tentativePoint; }
    void OpenTentative() noexcept { tentativePoint = currentAction; }
    bool HasTentative() const noexcept { return tentativePoint >= 0; }
    int TentativeActionCount() const noexcept;
    // Ends the tentative sequence and drops everything that could be redone.
    void CommitTentative();

    bool HasUndoStep() const noexcept { return currentAction > 0 && !actions.empty(); }
    int StartUndoSteps() const noexcept;
    UndoActionRecord UndoStepRecord() const noexcept;
    void FinishUndoStep() noexcept;

    bool HasRedoStep() const noexcept { return currentAction < ActionCount(); }
    int StartRedoSteps() const noexcept;
    UndoActionRecord RedoStepRecord() const noexcept;
    void FinishRedoStep() noexcept;

    // Cuts the stored actions to n (the current action follows when beyond n).
    void TrimActions(int n);
    void AddBlankAction();
    // Appends a text-less action of the given type word; the current action stays.
    void AppendActionOfType(int typeWord, Position position);
    // Gives the last stored action length bytes of text.
    void ReplaceLastActionText(Position length, const char *text);

private:
    bool ValidIndex(int index) const noexcept { return index >= 0 && index < ActionCount(); }
    bool Coalesces(int index) const noexcept {
        return ValidIndex(index) && actions[static_cast<std::size_t>(index)].mayCoalesce != 0;
    }
    void SetCoalesces(int index, bool on) noexcept;
    // Records everything of an action but its text, which the pool then takes.
    void RecordActionEntry(UndoActionType type, Position position, Position length, bool &startsStep, bool mayCoalesce);
    // Sum of the lengths of actions 0..index-1, counted from the current action.
    Position TextStartOf(int index) const noexcept;
    UndoActionRecord RecordOf(int index, const char *text) const noexcept;
    void ForgetTextMemo() const noexcept { memoValid = false; }
    void CheckInvariants() const noexcept;

    PlainArray<UndoAction> actions;
    WidthAdaptiveIntArray positions;
    WidthAdaptiveIntArray lengths;
    int currentAction = 0;
    int groupDepth = 0;
    int savePoint = 0;
    int tentativePoint = -1;
    int detachPoint = -1;
    bool detachSet = false;
    // The pool holds exactly the texts of the stored actions, and its offset is
    // the end of the text of the last done action.
    UndoTextPool pool;
    // Where the previous ActionTextAt query ended, so that reading rising
    // indexes need not sum from the first action each time.
    mutable int memoIndex = 0;
    mutable Position memoOffset = 0;
    mutable bool memoValid = false;
};

} // namespace Tessera::Internal
