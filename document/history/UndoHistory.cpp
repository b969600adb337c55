/*
 * Keeps the action sequence as parallel arrays of type, position and length, plus one text pool
 * whose offset moves in step with the current action. Recording first settles whether the new
 * action joins the previous undo step, cuts the redo branch and stores the entry, and then lets
 * the pool take the text. Undo and redo run as a loop: a Start call counts the actions of the
 * step, then each action is fetched as a record, applied by the caller and confirmed with the
 * matching Finish call, which moves the current action and the pool offset. A restored history is
 * appended action by action and accepted by SetCurrent only if its replay fits the text.
 */
#include "document/history/UndoHistory.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Tessera::Internal {

namespace {

// Positions and lengths are stored through a cast to 32 bits, so a value outside this range would
// not survive being recorded.
bool FitsInt32(Position value) noexcept {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

// An index means the same action in all three arrays only while their sizes agree. The checks are
// asserts, so they vanish when NDEBUG is defined.
void UndoHistory::CheckInvariants() const noexcept {
    assert(positions.Size() == ActionCount());
    assert(lengths.Size() == ActionCount());
    assert(currentAction >= 0 && currentAction <= ActionCount());
    assert(pool.Offset() >= 0 && pool.Offset() <= pool.Length());
}

// The flag at index describes the boundary between index and index + 1, so clearing it makes the
// following action start a new step.
void UndoHistory::SetCoalesces(int index, bool on) noexcept {
    if (ValidIndex(index))
        actions[static_cast<std::size_t>(index)].mayCoalesce = on ? 1 : 0;
}

// Walks from the pool offset, so actions near the current one are cheap to locate. With lengths 3,
// 2, 4 and two actions done the offset is 5: index 3 gives 5 + 4 = 9, index 1 gives 5 - 2 = 3.
Position UndoHistory::TextStartOf(int index) const noexcept {
    Position start = pool.Offset();
    if (index >= currentAction) {
        for (int k = currentAction; k < index; k++)
            start += ActionLengthAt(k);
    } else {
        for (int k = index; k < currentAction; k++)
            start -= ActionLengthAt(k);
    }
    return start;
}

const char *UndoHistory::RecordAction(UndoActionType type, Position position, const char *text, Position length,
                                      bool &startsStep, bool mayCoalesce) {
    assert(length >= 0);
    length = std::max<Position>(length, 0);
    RecordActionEntry(type, position, length, startsStep, mayCoalesce);
    const char *stored = nullptr;
    // An empty text never reaches the pool; the redo texts are gone even then, because
    // RecordActionEntry has already truncated the pool.
    if (length != 0)
        stored = pool.Append(text, length);
    CheckInvariants();
    return stored;
}

// text must point into block, since the pool keeps the block as a full chunk of its own and finds
// the bytes by their distance from its start. With length 0 the block is not kept.
const char *UndoHistory::RecordHandedAction(UndoActionType type, Position position, ByteBlock block, const char *text,
                                            Position length, bool &startsStep, bool mayCoalesce) {
    assert(length >= 0);
    length = std::max<Position>(length, 0);
    RecordActionEntry(type, position, length, startsStep, mayCoalesce);
    const char *stored = nullptr;
    if (length != 0)
        stored = pool.AppendHanded(std::move(block), text, length);
    CheckInvariants();
    return stored;
}

void UndoHistory::RecordReadBackAction(UndoActionType type, Position position, Position length, bool &startsStep,
                                       bool mayCoalesce) {
    assert(length > 0);
    // The pool takes a chunk that has a length but no bytes, so the text starts of later actions
    // still add up.
    RecordActionEntry(type, position, length, startsStep, mayCoalesce);
    if (length > 0)
        pool.AppendReadBack(length);
    CheckInvariants();
}

bool UndoHistory::ActionReadsBack(int index) const noexcept {
    // The length test matters: an empty action shares its start with the text that follows, so the
    // pool would answer for that neighbour instead.
    return ValidIndex(index) && ActionLengthAt(index) > 0 && pool.IsReadBack(TextStartOf(index));
}

// source must supply the full length of the action, because the pool copies the whole chunk, and a
// text to read back fills exactly one chunk.
void UndoHistory::KeepActionText(int index, const char *source) {
    assert(ActionReadsBack(index));
    if (ActionReadsBack(index))
        pool.Keep(TextStartOf(index), source);
}

void UndoHistory::KeepHandedActionText(int index, ByteBlock block, const char *bytes) {
    assert(ActionReadsBack(index));
    if (ActionReadsBack(index))
        pool.KeepHanded(TextStartOf(index), std::move(block), bytes);
}

std::vector<int> UndoHistory::ReadBackActions() const {
    std::vector<int> found;
    Position start = 0;
    // A running sum gives each text start, which avoids a separate TextStartOf walk per action.
    for (int k = 0; k < currentAction; k++) {
        const Position length = ActionLengthAt(k);
        if (length > 0 && pool.IsReadBack(start))
            found.push_back(k);
        start += length;
    }
    return found;
}

// An index of -1 yields all done actions. Starts are found backwards from the offset: with lengths
// 3, 2, 4 all done and index 0, action 2 starts at 9 - 4 = 5 and action 1 at 5 - 2 = 3.
std::vector<UndoActionRecord> UndoHistory::DoneActionsAfter(int index) const {
    std::vector<UndoActionRecord> records;
    Position end = pool.Offset();
    for (int k = currentAction - 1; k > index && k >= 0; k--) {
        end -= ActionLengthAt(k);
        records.push_back(RecordOf(k, pool.At(end)));
    }
    return records;
}

// On return the current action already counts the new entry while the pool offset still excludes
// its text, so the caller must append exactly length bytes before anything else uses text
// positions.
void UndoHistory::RecordActionEntry(UndoActionType type, Position position, Position length, bool &startsStep,
                                    bool mayCoalesce) {
    assert(FitsInt32(position) && FitsInt32(length));
    assert(length >= 0);
    if (length < 0)
        length = 0;
    const int c = currentAction;

    // A change made while the text is before the save point leaves the saved
    // branch: the save point can no longer be reached.
    if (c < savePoint) {
        // Saved at 5, undone to 3 and then changed: the save point becomes -1 and the detach point
        // 3.
        savePoint = -1;
        if (!detachSet) {
            detachPoint = c;
            detachSet = true;
        }
    } else if (detachSet && c < detachPoint) {
        // Recording even further back moves the fork there: with detach point 3 and current action
        // 2 it becomes 2.
        detachPoint = c;
    }

    bool newFlag = true;
    if (groupDepth != 0) {
        // Inside a group only the flag of the action before decides. BeginUndoGroup set it for the
        // first action, and later ones find the true flag stored by their predecessor.
        startsStep = c == 0 || !Coalesces(c - 1);
        // A depth below 0 (more ends than begins) keeps the caller's flag.
        newFlag = groupDepth > 0 ? true : mayCoalesce;
    } else if (c == 0) {
        startsStep = true;
        newFlag = mayCoalesce;
    } else {
        // Container actions that coalesce are transparent when deciding whether
        // this action continues the previous edit.
        int i = c - 1;
        while (i > 0 && actions[static_cast<std::size_t>(i)].type == UndoActionType::container && Coalesces(i))
            i--;
        const UndoAction previous = actions[static_cast<std::size_t>(i)];
        // A step never runs across the save point or the tentative point, otherwise a single undo
        // would jump past the mark.
        if (c == savePoint || c == tentativePoint || !mayCoalesce || !previous.mayCoalesce) {
            startsStep = true;
            // The boundary to cut lies directly before c, not at i, because skipped container
            // actions may stand between them.
            SetCoalesces(c - 1, false);
            newFlag = mayCoalesce;
        } else {
            bool join;
            // A container action joins whatever it follows. The previous one can be a container
            // here only when the walk above stopped at action 0.
            if (type == UndoActionType::container || previous.type == UndoActionType::container) {
                join = true;
            } else if (type != previous.type) {
                join = false;
            } else if (type == UndoActionType::insert) {
                // Typing continues where the last insert ended: after 3 bytes at 10, only an
                // insert at 13 joins.
                join = position == ActionPositionAt(i) + ActionLengthAt(i);
            } else if (type == UndoActionType::remove) {
                const Position previousPosition = ActionPositionAt(i);
                // After a removal at 10, backspacing one byte removes at 9 (9 + 1 = 10) and
                // forward deletion removes at 10 again; both join. Removals longer than 2 bytes
                // start their own step.
                join = (length == 1 || length == 2) &&
                       (position + length == previousPosition || position == previousPosition);
            } else {
                join = true;
            }
            startsStep = !join;
            if (!join)
                SetCoalesces(c - 1, false);
            newFlag = true;
        }
    }

    if (c < ActionCount()) {
        // The redo branch goes; slot c is reused.
        actions.resize(static_cast<std::size_t>(c) + 1);
        positions.Resize(c + 1);
        lengths.Resize(c + 1);
        // The memo may refer to a dropped action. Appending, in the other branch, changes no
        // earlier sum, so the memo can stay.
        ForgetTextMemo();
    } else {
        AddBlankAction();
    }
    // The texts of the dropped redo branch go too, so the pool holds exactly the
    // texts of the stored actions.
    pool.Truncate(pool.Offset());
    actions[static_cast<std::size_t>(c)] = UndoAction{type, static_cast<unsigned char>(newFlag ? 1 : 0)};
    positions.SetValueAt(c, static_cast<std::int32_t>(position));
    lengths.SetValueAt(c, static_cast<std::int32_t>(length));
    currentAction = c + 1;
}

int UndoHistory::BeginUndoGroup(bool mayCoalesce) {
    // Only the outermost group touches the flag, which decides whether the group's first action
    // continues the step before it.
    if (groupDepth == 0 && currentAction > 0)
        SetCoalesces(currentAction - 1, mayCoalesce);
    return ++groupDepth;
}

void UndoHistory::EndUndoGroup() {
    groupDepth--;
    // Actions in a group are stored as coalescing, so the last one must be closed or the next edit
    // would join the group's step.
    if (groupDepth == 0 && currentAction > 0)
        SetCoalesces(currentAction - 1, false);
}

// Tells whether the newest done action shares a step with the one before it, since that link is
// kept in the earlier action.
bool UndoHistory::PreviousActionCoalesces() const noexcept {
    return currentAction >= 2 && Coalesces(currentAction - 2);
}

void UndoHistory::ClearHistory() {
    actions.clear();
    positions.Clear();
    lengths.Clear();
    pool.Clear();
    currentAction = 0;
    // Equal to the current action, so a cleared history counts as being at its save point.
    savePoint = 0;
    tentativePoint = -1;
    ForgetTextMemo();
}

void UndoHistory::MarkSavePoint() noexcept {
    savePoint = currentAction;
    detachSet = false;
    detachPoint = -1;
}

void UndoHistory::SetDetachAction(int index) noexcept {
    detachSet = index != -1;
    detachPoint = detachSet ? index : -1;
}

Position UndoHistory::NetLengthChange(int n) const noexcept {
    if (n > ActionCount())
        n = ActionCount();
    Position change = 0;
    for (int k = 0; k < n; k++) {
        const Position length = ActionLengthAt(k);
        change += actions[static_cast<std::size_t>(k)].type == UndoActionType::insert ? length : -length;
    }
    return change;
}

// Works back to the text length before action 0, then replays done and redoable actions alike.
// With 12 bytes now, after an insert of 5 and a remove of 2 at position 0, the net change is 3 and
// the base runs 9, 14, 12.
bool UndoHistory::ReplayFits(Position textLength) const noexcept {
    const Position netChange = NetLengthChange(currentAction);
    if (textLength < netChange)
        return false;
    Position base = textLength - netChange;
    for (int k = 0; k < ActionCount(); k++) {
        const Position position = ActionPositionAt(k);
        const Position length = ActionLengthAt(k);
        if (position > base)
            return false;
        switch (actions[static_cast<std::size_t>(k)].type) {
        case UndoActionType::insert:
            if (position < 0)
                return false;
            base += length;
            break;
        case UndoActionType::remove:
            // The removed range must lie inside the text, or undoing and redoing
            // it would touch bytes that do not exist.
            if (!RangeFits(position, length, base))
                return false;
            base -= length;
            break;
        default:
            // Other actions change no text, so a text of their own would make the
            // replay disagree with the real text.
            if (length != 0)
                return false;
            break;
        }
        if (base < 0 || !FitsInt32(base))
            return false;
    }
    return true;
}

bool UndoHistory::SetCurrent(int n, Position textLength) {
    ForgetTextMemo();
    if (n >= 0 && n <= ActionCount()) {
        Position offset = 0;
        for (int k = 0; k < n; k++)
            offset += ActionLengthAt(k);
        // Both must be set before the check, because ReplayFits derives the starting length from
        // the current action.
        currentAction = n;
        pool.SetOffset(offset);
        if (ReplayFits(textLength))
            return true;
    }
    ClearHistory();
    throw std::runtime_error(InvalidUndoHistoryMessage);
}

// The 0 for an invalid index is also the word of a non-coalescing insert, so the result alone
// cannot tell them apart.
int UndoHistory::ActionTypeAt(int index) const noexcept {
    return ValidIndex(index) ? UndoTypeWord(actions[static_cast<std::size_t>(index)]) : 0;
}

Position UndoHistory::ActionPositionAt(int index) const noexcept {
    return positions.ValueAt(index);
}

Position UndoHistory::ActionLengthAt(int index) const noexcept {
    return lengths.ValueAt(index);
}

// With lengths 3, 2, 4, asking for index 1 remembers offset 3, and index 2 then adds only 2 to
// reach 5. A lower index than the last sums from the start again. The memo is written although the
// method is const, so concurrent calls on one history need outside locking.
std::pair<Position, const char *> UndoHistory::ActionTextAt(int index) const noexcept {
    if (!ValidIndex(index))
        return {0, nullptr};
    Position offset = 0;
    if (index > 0) {
        int k = 0;
        if (memoValid && memoIndex <= index) {
            k = memoIndex;
            offset = memoOffset;
        }
        for (; k < index; k++)
            offset += ActionLengthAt(k);
    }
    memoIndex = index;
    memoOffset = offset;
    memoValid = true;
    return {ActionLengthAt(index), pool.At(offset)};
}

int UndoHistory::TentativeActionCount() const noexcept {
    return tentativePoint >= 0 ? currentAction - tentativePoint : -1;
}

void UndoHistory::CommitTentative() {
    tentativePoint = -1;
    TrimActions(currentAction);
}

// Counts back while the earlier neighbour coalesces: with three actions done and flags 0, 1, 0,
// action 1 links to action 2 but action 0 does not link to 1, so the step has 2 actions.
int UndoHistory::StartUndoSteps() const noexcept {
    const int c = currentAction;
    if (c <= 1)
        return c < 0 ? 0 : c;
    // The newest done action always belongs to the step, whatever its own flag.
    int i = c - 1;
    while (i > 0 && Coalesces(i - 1))
        i--;
    return c - i;
}

UndoActionRecord UndoHistory::RecordOf(int index, const char *text) const noexcept {
    const UndoAction action = actions[static_cast<std::size_t>(index)];
    const Position length = ActionLengthAt(index);
    // For an empty action the pool pointer would refer to a neighbouring text, so it is replaced
    // by null.
    return UndoActionRecord{action.type, action.mayCoalesce, ActionPositionAt(index), length ? text : nullptr, length};
}

// Changes nothing by itself: the same record comes back until FinishUndoStep is called. The text
// is the length bytes that end at the pool offset.
UndoActionRecord UndoHistory::UndoStepRecord() const noexcept {
    const int index = currentAction - 1;
    if (!ValidIndex(index))
        return {};
    const Position length = ActionLengthAt(index);
    assert(pool.Offset() >= length);
    if (length < 0 || pool.Offset() < length)
        return {};
    return RecordOf(index, pool.At(pool.Offset() - length));
}

void UndoHistory::FinishUndoStep() noexcept {
    if (currentAction <= 0)
        return;
    // The offset moves first, while currentAction - 1 still names the action being undone.
    pool.Retreat(ActionLengthAt(currentAction - 1));
    currentAction--;
    CheckInvariants();
}

int UndoHistory::StartRedoSteps() const noexcept {
    const int count = ActionCount();
    if (currentAction >= count)
        return 0;
    int j = currentAction;
    // Stops at the last stored action, whose flag has no successor to link to. With four actions,
    // one done and flags 0, 1, 0, 0, the step is actions 1 and 2.
    while (j < count - 1 && Coalesces(j))
        j++;
    return j - currentAction + 1;
}

UndoActionRecord UndoHistory::RedoStepRecord() const noexcept {
    if (!ValidIndex(currentAction))
        return {};
    const Position length = ActionLengthAt(currentAction);
    assert(RangeFits(pool.Offset(), length, pool.Length()));
    if (!RangeFits(pool.Offset(), length, pool.Length()))
        return {};
    return RecordOf(currentAction, pool.AtOffset());
}

void UndoHistory::FinishRedoStep() noexcept {
    if (currentAction >= ActionCount())
        return;
    // The length must be read before the increment, which makes currentAction name the next
    // action.
    pool.Advance(ActionLengthAt(currentAction));
    currentAction++;
    CheckInvariants();
}

void UndoHistory::TrimActions(int n) {
    if (n < 0)
        n = 0;
    if (n >= ActionCount())
        return;
    // Must be computed before the arrays shrink, since it may sum lengths of actions about to be
    // dropped.
    const Position textEnd = TextStartOf(n);
    actions.resize(static_cast<std::size_t>(n));
    positions.Resize(n);
    lengths.Resize(n);
    if (currentAction > n)
        currentAction = n;
    pool.Truncate(textEnd);
    ForgetTextMemo();
    CheckInvariants();
}

void UndoHistory::AddBlankAction() {
    actions.push_back(UndoAction{});
    positions.PushBack(0);
    lengths.PushBack(0);
}

// Inverse of UndoTypeWord: 0x101 becomes a remove that may coalesce. The low byte is kept as
// given, even when it is no known type.
void UndoHistory::AppendActionOfType(int typeWord, Position position) {
    assert(FitsInt32(position));
    actions.push_back(
        UndoAction{static_cast<UndoActionType>(typeWord & 0xFF), static_cast<unsigned char>((typeWord >> 8) & 1)});
    positions.PushBack(static_cast<std::int32_t>(position));
    lengths.PushBack(0);
    CheckInvariants();
}

void UndoHistory::ReplaceLastActionText(Position length, const char *text) {
    if (actions.empty())
        return;
    assert(FitsInt32(length));
    if (length < 0 || !text)
        length = 0;
    const int last = ActionCount() - 1;
    // The last action's old text is replaced rather than left in the pool, and
    // the offset keeps marking the end of the last done action's text.
    const Position start = pool.Length() - ActionLengthAt(last);
    pool.Truncate(start);
    // Append writes at the offset and moves it, which is right only when the last action is done.
    // With lengths 3 and 2 done, a new text of 4 goes in at 3 and the offset ends at 7; with one
    // action done it stays at 3.
    if (currentAction == ActionCount())
        pool.Append(text, length);
    else
        pool.AppendAtEnd(text, length);
    // No text start changes, because nothing follows the last action, so the ActionTextAt memo
    // stays valid.
    lengths.SetValueAt(last, static_cast<std::int32_t>(length));
    CheckInvariants();
}

} // namespace Tessera::Internal
