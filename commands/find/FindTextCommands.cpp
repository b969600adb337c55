/*
 * Feeds a FindState from outside the dialog and starts a search or a replacement with it. The two
 * find commands set the text first, adjust flags and options afterwards and leave the conversion
 * to Prepare; the order works because nothing is converted before Prepare runs. The timestamp
 * command fills a local state, so the user's current search is not disturbed.
 */
#include "commands/find/FindTextCommands.h"

#include "commands/find/FindReplace.h"
#include "commands/navigation/SelectWord.h"
#include "commands/shell/SelectOption.h"
#include "commands/text/DocumentText.h"
#include "commands/text/SafeTimeFormat.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <ctime>

namespace Korvelin::Commands {

using namespace Tessera;

namespace {

std::intptr_t SelectionLength(ComponentCaller &view) {
    return Ecm::GetSelectionEnd(view) - Ecm::GetSelectionStart(view);
}

std::u16string Trimmed(std::u16string_view text) {
    const auto first = text.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos)
        return {};
    const auto last = text.find_last_not_of(u" \t");
    return std::u16string(text.substr(first, last - first + 1));
}

std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    // The two functions take their arguments in opposite order.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

} // namespace

void CopySelectionToFindText(FindState &state, CommandShell &shell, AfterTakingSelection after, bool force) {
    ComponentCaller &view = shell.view;
    if (!force && (shell.settings.Number(u"SelectOption") & SelectOption::SelectionAsFindText) == 0)
        return;
    std::intptr_t length = SelectionLength(view);
    if (force && length == 0) {
        SelectWord(view);
        length = SelectionLength(view);
    }
    // An empty or too long selection leaves the previous find text in place.
    if (length < 1 || static_cast<std::size_t>(length) > FindTextByteLimit)
        return;
    state.SetFindText(DocumentTextToUtf16(CodePageOf(view).codePage, SelectedBytes(view)));
    state.searchFlags &= SearchFlag::PlainText;
    // With this option off, a backslash and a t in the selection stay two characters instead of
    // becoming a tab.
    state.findOptions &= ~FindOption::TransformBackslashes;
    if (after == AfterTakingSelection::Nothing || !state.Prepare(FindStatus::ForSearch, shell))
        return;
    if (after == AfterTakingSelection::FindNext)
        FindNextMatch(state, shell, false);
    else
        FindPreviousMatch(state, shell, false);
}

void FindTextFromCommandLine(FindState &state, CommandShell &shell, int matchFlags, std::u16string_view text,
                             bool positionGiven) {
    ComponentCaller &view = shell.view;
    if (text.empty() || Ecm::GetLength(view) == 0)
        return;
    state.SetFindText(std::u16string(text));
    if (matchFlags & MatchFlag::RegularExpression) {
        // Flags already chosen, such as MatchCase, stay on, and the Escapes flag has no effect in
        // this branch.
        state.searchFlags |= (state.dialogOptions & FindDialogOption::BoostRegex)
                                 ? SearchFlag::Regex | SearchFlag::FullRegex
                                 : SearchFlag::Regex | SearchFlag::BareGroups;
    } else {
        state.searchFlags &= SearchFlag::PlainText;
        if (matchFlags & MatchFlag::Escapes)
            state.findOptions |= FindOption::TransformBackslashes;
    }
    const bool backward = (matchFlags & MatchFlag::Backward) != 0;
    // The caret moves before the conversion, so it ends up at the document's start or end even
    // when Prepare fails.
    if (!positionGiven)
        backward ? Ecm::DocumentEnd(view) : Ecm::DocumentStart(view);
    if (state.Prepare(FindStatus::ForSearch, shell)) {
        if (backward)
            FindPreviousMatch(state, shell, false);
        else
            FindNextMatch(state, shell, false);
    }
    Ecm::ScrollCaret(view);
}

void UpdateTimestamps(CommandShell &shell) {
    const std::u16string setting = shell.settings.Text(u"TimeStamp");
    // Splits at the first bar, so the expression cannot contain an alternation, while the format
    // may hold further bars. The default gives \$Date:[^\$]+\$ and $Date: %Y/%m/%d %H:%M:%S $ once
    // both halves are trimmed.
    const auto bar = setting.find(u'|');
    if (bar == std::u16string::npos)
        return;
    const std::u16string expression = Trimmed(std::u16string_view(setting).substr(0, bar));
    const std::u16string format = Trimmed(std::u16string_view(setting).substr(bar + 1));
    if (expression.empty() || format.empty())
        return;
    const std::optional<std::u16string> time = FormatTime(format, LocalTimeNow());
    if (!time)
        return;
    // findOptions stays 0 in this state, so Prepare leaves the backslashes of the expression as
    // they are.
    FindState state;
    state.searchFlags = SearchFlag::Regex;
    state.findText = expression;
    state.replaceText = *time;
    state.status = FindStatus::NewFindText;
    // Only the whole-document path converts the texts here; the selection path hands over the
    // state with its stale bits still set.
    if (Ecm::GetSelectionEmpty(shell.view)) {
        if (state.Prepare(FindStatus::ForReplace, shell))
            ReplaceAllInDocument(state, shell);
    } else {
        ReplaceAllInSelection(state, shell, ReplaceReport::Shown);
    }
}

} // namespace Korvelin::Commands
