/*
 * Moves texts and settings between a find dialog and the shared FindState. When an action is
 * taken, the box texts are stored, the search flags and find options are rebuilt from the check
 * boxes, and status bits are gathered that tell which converted texts are out of date. At a
 * dialog's opening the flow is reversed: a text is picked from the selection, the clipboard or the
 * state. The search itself is not run here.
 */
#include "commands/find/FindDialogChoices.h"

#include "commands/find/ClipboardForDocument.h"
#include "commands/find/SearchTextTransforms.h"
#include "commands/shell/SelectOption.h"
#include "commands/text/DocumentText.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::Commands {

std::uint32_t TakeFindBoxText(FindState &state, std::u16string_view box) {
    if (box.empty() || box == state.findText)
        return 0;
    state.findText = std::u16string(box);
    return FindStatus::NewFindText;
}

std::uint32_t TakeReplaceBoxText(FindState &state, std::u16string_view box) {
    if (box == state.replaceText)
        return 0;
    state.replaceText = std::u16string(box);
    return FindStatus::ReplaceStale;
}

// An empty find box returns before anything is stored, so the state stays exactly as it was.
std::optional<bool> TakeDialogChoices(FindState &state, const FindDialogChoices &choices, bool closeWanted) {
    if (choices.findBox.empty())
        return std::nullopt;
    std::uint32_t status = TakeFindBoxText(state, choices.findBox);
    std::uint32_t flags = (choices.matchCase ? SearchFlag::MatchCase : 0) |
                          (choices.wholeWord ? SearchFlag::WholeWord : 0) |
                          (choices.wordStart ? SearchFlag::WordStart : 0);
    if (choices.regex) {
        if (!(state.dialogOptions & FindDialogOption::BoostRegex))
            flags |= SearchFlag::Regex | SearchFlag::BareGroups;
        else
            flags |= SearchFlag::Regex | SearchFlag::FullRegex | (choices.dotMatchesNewline ? SearchFlag::DotAll : 0);
    }
    std::uint32_t options = (choices.transformBackslashes ? FindOption::TransformBackslashes : 0) |
                            (choices.wildcard ? FindOption::Wildcard : 0) | (choices.noWrap ? FindOption::NoWrap : 0);
    // The options start from zero, so the close bit of the dialog not in use is copied over from
    // the old ones. Replace with closeAfter set and an earlier CloseFind gives 0x2 | 0x1 = 0x3.
    if (choices.replaceDialog) {
        status |= TakeReplaceBoxText(state, choices.replaceBox) | FindStatus::ReplaceSet;
        // Tested after the box text was taken, so the bit describes the new replace text.
        if (state.replaceText.empty())
            options |= FindOption::EmptyReplace;
        if (choices.closeAfter)
            options |= FindOption::CloseReplace;
        options |= state.findOptions & FindOption::CloseFind;
    } else {
        if (choices.closeAfter)
            options |= FindOption::CloseFind;
        options |= state.findOptions & FindOption::CloseReplace;
    }
    state.searchFlags = flags;
    state.findOptions = options;
    state.MarkStaleIfKeyChanged();
    // Added to the bits already there, so work still pending from an earlier change is not lost.
    state.status |= status;
    return choices.closeAfter && closeWanted;
}

InitialFindText TakeInitialFindText(FindState &state, CommandShell &shell, bool atOpening) {
    InitialFindText initial;
    const int selectOption = shell.settings.Number(u"SelectOption");
    const std::intptr_t length =
        Tessera::Ecm::GetSelectionEnd(shell.view) - Tessera::Ecm::GetSelectionStart(shell.view);
    std::u16string text;
    if (length >= 1 && static_cast<std::size_t>(length) <= FindTextByteLimit &&
        (selectOption & SelectOption::SelectionAsFindText)) {
        text = DocumentTextToUtf16(CodePageOf(shell.view).codePage, SelectedBytes(shell.view));
        initial.selectionTaken = true;
    }
    // Also reached when a selection was taken but converted to an empty text; selectionTaken then
    // stays true.
    if (text.empty() && atOpening && (selectOption & SelectOption::PasteBufferAsFindText)) {
        if (auto clipboard = GetClipboardTextForDocument(shell, ClipboardTextForm::Units))
            text = std::move(clipboard->units);
    }
    if (!text.empty()) {
        // Cleared first, so that a setting left from an earlier text does not make literal
        // backslashes in this one act as escapes.
        state.findOptions &= ~FindOption::TransformBackslashes;
        EscapedText escaped = EscapeControlCharacters(text);
        if (escaped.escaped && !(state.searchFlags & SearchFlag::Regex))
            state.findOptions |= FindOption::TransformBackslashes;
        state.status |= FindStatus::FindStale | FindStatus::ReplaceStale;
        initial.text = std::move(escaped.text);
    } else {
        initial.text = state.findText;
    }
    return initial;
}

} // namespace Korvelin::Commands
