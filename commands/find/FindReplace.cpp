/*
 * Runs searches and replacements on the component with the bytes and flags a FindState holds. The
 * commands that prepare the state stop when that fails; the others use the converted bytes as they
 * stand. Each search goes through SearchRange, whose argument order sets the direction, and each
 * replacement sets the component's target range before ReplaceTarget acts on it. Replace All
 * repeats the two over a range whose end moves with the text, inside a scope that holds the undo
 * group and the busy cursor.
 */
#include "commands/find/FindReplace.h"

#include "commands/ViewQueries.h"

#include "commands/navigation/SelectRangeAndScroll.h"

#include "commands/shell/CommandStringIds.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <algorithm>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

std::intptr_t Length(ComponentCaller &view) {
    return Ecm::GetLength(view);
}

bool AskToWrap(CommandShell &shell, std::u16string_view key, unsigned id) {
    return shell.messages.ShowSuppressible(MessageFlags::Information | MessageFlags::OkCancel, key, id) ==
           MessageAnswer::Ok;
}

bool AskToWrapForward(CommandShell &shell) {
    return AskToWrap(shell, u"MsgFindWrap1", IDS_MSG_FIND_WRAP_FORWARD);
}

void TellZeroLength(CommandShell &shell, const FoundRange &found) {
    if (found.start == found.end)
        shell.callTips.ShowMessageTip(TipBelow(found.start), IDS_ZERO_LENGTH_MATCH);
}

// Replaces the target with the state's replacement; the replacement's length.
std::intptr_t ReplaceTarget(const FindState &state, ComponentCaller &view) {
    const auto length = static_cast<std::intptr_t>(state.replaceBytes.size());
    if (state.replaceMessage == ECM_REPLACE_TARGET_REGEX)
        return Ecm::ReplaceTargetRegex(view, length, state.replaceBytes.data());
    return Ecm::ReplaceTarget(view, length, state.replaceBytes.data());
}

// The batch undo group and the busy cursor of Replace All, closed and
// restored however the loop ends.
class ReplaceAllScope {
public:
    explicit ReplaceAllScope(ComponentCaller &view) : view(view) { Ecm::SetCursor(view, ECCURSOR_WAIT); }
    // Close does nothing when the group is not open, so it may run both by hand and here.
    ~ReplaceAllScope() {
        Close();
        Ecm::SetCursor(view, ECCURSOR_NORMAL);
    }
    ReplaceAllScope(const ReplaceAllScope &) = delete;
    ReplaceAllScope &operator=(const ReplaceAllScope &) = delete;

    // Opens the group at the first replacement; it also stops redrawing
    // until it closes.
    void Open() {
        if (!open)
            Ecm::BeginUndoGroup(view, 0, 1);
        open = true;
    }
    void Close() {
        if (open)
            Ecm::EndUndoGroup(view, 0, 1);
        open = false;
    }

private:
    ComponentCaller &view;
    bool open = false;
};

// Replaces matches from the start on, in one undo group, and returns how many were replaced. In a
// selection the search still runs to the document's end; the first match that ends past the
// selection's end stops the loop.
int ReplaceAll(FindState &state, CommandShell &shell, bool inSelection, ReplaceReport report) {
    ComponentCaller &view = shell.view;
    int count = 0;
    // The component refused a replacement: the loop stops there, and what
    // was found is not reported as missing.
    bool refused = false;
    {
        ReplaceAllScope scope(view);
        // Clears an earlier error, so that the status read after a replacement belongs to that
        // replacement.
        Ecm::SetStatus(view, STATUS_OK);
        const bool anchored = (state.status & FindStatus::Anchored) != 0;
        std::intptr_t start = inSelection ? Ecm::GetSelectionStart(view) : 0;
        std::intptr_t end = Length(view);
        while (start <= end) {
            const std::optional<FoundRange> found = SearchRange(state, view, start, end);
            if (!found)
                break;
            // The component keeps the selection's end in step with the changes.
            if (inSelection && found->end > Ecm::GetSelectionEnd(view))
                break;
            scope.Open();
            Ecm::SetTargetRange(view, found->start, found->end);
            const std::intptr_t replaced = ReplaceTarget(state, view);
            // One refused (say the text would grow longer than a document
            // takes) is left as it was and not counted.
            refused = Ecm::GetStatus(view) != STATUS_OK;
            if (refused)
                break;
            ++count;
            // The search goes on behind the inserted text, so a replacement is not searched again,
            // and end shifts by the change in length. A match [10, 13) replaced by 5 bytes in a
            // text of 100 gives next = 15 and end = 102.
            std::intptr_t next = found->start + replaced;
            end += next - found->end;
            // Nothing is left to search; going on could find an empty match at the end a second
            // time.
            if (next == end)
                break;
            // With "^" replaced by nothing in "a\nb", the match [0, 0) leaves next at 0, still a
            // line start, so the search moves to 2. With "> " as the replacement next is 2, inside
            // the line, and the search may go on from there.
            if (anchored) {
                // "^" matches once per line, also after an empty replacement.
                const std::intptr_t line = LineOfPosition(view, next);
                if (next == Ecm::PositionFromLine(view, line))
                    next = Ecm::PositionFromLine(view, line + 1);
                if (next >= end)
                    break;
            } else if (found->start == found->end) {
                // An empty match would be found again at the same place, so one whole character is
                // stepped over. Putting "-" at 0 in "ab" gives "-ab" with next = 1, and the search
                // goes on at 2, before "b".
                next = Ecm::PositionAfter(view, next);
            }
            start = next;
        }
        // The undo group may be open even here, when the first replacement was refused; the
        // scope's destructor closes it on return.
        if (count == 0) {
            if (report != ReplaceReport::Silent && !refused)
                ShowNotFound(shell);
            return 0;
        }
        // Closed before the selection or the scrolling is touched, because the open group holds
        // back redrawing.
        scope.Close();
        if (inSelection) {
            const std::intptr_t targetEnd = Ecm::GetTargetEnd(view);
            // A last replacement that reaches past the selection's end is drawn into it. Whichever
            // of anchor and caret is the far end moves to targetEnd, so the selection keeps its
            // direction.
            if (Ecm::GetSelectionEnd(view) < targetEnd) {
                const std::intptr_t anchor = Ecm::GetAnchor(view);
                const std::intptr_t caret = Ecm::GetCurrentPos(view);
                if (caret < anchor)
                    SelectRangeAndScroll(view, targetEnd, caret);
                else
                    SelectRangeAndScroll(view, anchor, targetEnd);
            }
        } else {
            Ecm::ScrollCaret(view);
        }
    }
    // Outside the scope's block, so the undo group is closed and the cursor normal again before
    // the message box appears.
    if (report != ReplaceReport::Silent) {
        const std::u16string number = shell.messages.GroupedNumber(count);
        const std::u16string_view arguments[] = {number};
        shell.messages.ShowSuppressible(MessageFlags::Information, u"MsgReplaceCount", IDS_MSG_REPLACE_COUNT,
                                        arguments);
    }
    return count;
}

} // namespace

std::optional<FoundRange> SearchRange(const FindState &state, ComponentCaller &view, std::intptr_t start,
                                      std::intptr_t end) {
    FindTextRecord request{start, end, state.findBytes.data(), static_cast<std::intptr_t>(state.findBytes.size()),
                           -1,    -1};
    // Empty find bytes count as no match without asking the component.
    if (state.findBytes.empty() || Ecm::FindTextRequest(view, state.effectiveFlags, &request) < 0)
        return std::nullopt;
    return FoundRange{request.foundStart, request.foundEnd};
}

void FindNextMatch(FindState &state, CommandShell &shell, bool extend) {
    ComponentCaller &view = shell.view;
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const std::intptr_t anchor = Ecm::GetAnchor(view);
    const std::intptr_t from = std::max(caret, anchor);
    std::optional<FoundRange> found = SearchRange(state, view, from, Length(view));
    if (!found) {
        // Starting from 0 means the whole text was already searched, so asking to wrap would be
        // pointless. An extending search does not wrap either.
        if (from <= 0 || (state.findOptions & FindOption::NoWrap) || extend) {
            ShowNotFound(shell);
            return;
        }
        if (!AskToWrapForward(shell))
            return;
        extend = false;
        found = SearchRange(state, view, 0, Length(view));
        if (!found) {
            ShowNotFound(shell);
            return;
        }
    }
    // With anchor 5, caret 8 and a match [12, 15), extending selects from 5 to 15; otherwise 12 to
    // 15 is selected.
    SelectRangeAndScroll(view, extend ? std::min(anchor, caret) : found->start, found->end);
    TellZeroLength(shell, *found);
}

void FindPreviousMatch(FindState &state, CommandShell &shell, bool extend) {
    ComponentCaller &view = shell.view;
    const std::intptr_t caret = Ecm::GetCurrentPos(view);
    const std::intptr_t anchor = Ecm::GetAnchor(view);
    const std::intptr_t from = std::min(caret, anchor);
    // Start after end makes the component search backwards.
    std::optional<FoundRange> found = SearchRange(state, view, from, 0);
    if (!found) {
        if (from >= Length(view) || (state.findOptions & FindOption::NoWrap) || extend) {
            ShowNotFound(shell);
            return;
        }
        if (!AskToWrap(shell, u"MsgFindWrap2", IDS_MSG_FIND_WRAP_BACKWARD))
            return;
        extend = false;
        found = SearchRange(state, view, Length(view), 0);
        if (!found) {
            ShowNotFound(shell);
            return;
        }
    }
    // The far end becomes the anchor and the caret goes to the match's start, so a repeated
    // extension grows the selection further back.
    if (extend)
        SelectRangeAndScroll(view, std::max(anchor, caret), found->start);
    else
        SelectRangeAndScroll(view, found->start, found->end);
    TellZeroLength(shell, *found);
}

void FindNext(FindState &state, CommandShell &shell, bool extend) {
    if (state.Prepare(FindStatus::ForSearch, shell))
        FindNextMatch(state, shell, extend);
}

void FindPrevious(FindState &state, CommandShell &shell, bool extend) {
    if (state.Prepare(FindStatus::ForSearch, shell))
        FindPreviousMatch(state, shell, extend);
}

void ReplaceNext(FindState &state, CommandShell &shell) {
    if (!state.Prepare(FindStatus::ForReplace, shell))
        return;
    ComponentCaller &view = shell.view;
    const bool mayWrap = (state.findOptions & FindOption::NoWrap) == 0;
    const std::intptr_t selectionStart = Ecm::GetSelectionStart(view);
    const std::intptr_t selectionEnd = Ecm::GetSelectionEnd(view);
    // Searching from the selection's start, not its end, lets the selected text itself come back
    // as the first match. Only when both ends agree is it replaced below.
    std::optional<FoundRange> found = SearchRange(state, view, selectionStart, Length(view));
    if (!found) {
        if (selectionStart <= 0 || !mayWrap) {
            ShowNotFound(shell);
            return;
        }
        if (!AskToWrapForward(shell))
            return;
        found = SearchRange(state, view, 0, Length(view));
        if (!found) {
            ShowNotFound(shell);
            return;
        }
    }
    if (found->start != selectionStart || found->end != selectionEnd) {
        SelectRangeAndScroll(view, found->start, found->end);
        return;
    }
    Ecm::SetTargetRange(view, selectionStart, selectionEnd);
    Ecm::SetStatus(view, STATUS_OK);
    ReplaceTarget(state, view);
    // A replacement the component refused leaves the match selected, as it was.
    if (Ecm::GetStatus(view) != STATUS_OK)
        return;
    // The target now covers the inserted text, so going on from its end keeps the replacement from
    // being matched at once.
    const std::intptr_t targetEnd = Ecm::GetTargetEnd(view);
    found = SearchRange(state, view, targetEnd, Length(view));
    if (!found && targetEnd > 0 && mayWrap) {
        if (!AskToWrapForward(shell)) {
            // Declining to wrap leaves the caret behind the replacement, without a "not found"
            // message.
            Ecm::GotoPos(view, targetEnd);
            return;
        }
        found = SearchRange(state, view, 0, Length(view));
    }
    if (found) {
        SelectRangeAndScroll(view, found->start, found->end);
        return;
    }
    Ecm::GotoPos(view, targetEnd);
    ShowNotFound(shell);
}

int ReplaceAllInSelection(FindState &state, CommandShell &shell, ReplaceReport report) {
    // The loop works on one continuous range between selection start and end, which a rectangular
    // selection does not describe.
    if (Ecm::IsRectangularSelection(shell.view)) {
        shell.messages.Show(MessageFlags::Warning, IDS_MSG_RECTANGULAR_SELECTION);
        return 0;
    }
    if (state.status != 0 && !state.Prepare(FindStatus::ForReplace, shell))
        return 0;
    return ReplaceAll(state, shell, true, report);
}

// Prepare is not called here, so stale find or replace bytes would be used unchanged.
int ReplaceAllInDocument(FindState &state, CommandShell &shell) {
    return ReplaceAll(state, shell, false, ReplaceReport::Shown);
}

} // namespace Korvelin::Commands
