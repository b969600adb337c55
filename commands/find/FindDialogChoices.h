// What the Find and Replace dialog hands the find state when an action
// button is pressed: the texts of its two boxes and its check boxes.
#pragma once

#include "commands/find/FindState.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::Commands {

struct FindDialogChoices {
    bool replaceDialog = false;
    std::u16string_view findBox;
    std::u16string_view replaceBox; // Replace dialog only
    bool matchCase = false;
    bool wholeWord = false;
    bool wordStart = false;
    bool regex = false;
    bool dotMatchesNewline = false; // with Boost.Regex only
    bool transformBackslashes = false;
    bool wildcard = false;
    bool noWrap = false;
    bool closeAfter = false;
};

// The status bits a new box text asks for: a changed find text marks both
// conversions stale (the replacement loop depends on whether the find text
// is anchored); a changed or emptied replace text marks the replacement
// stale. An empty find box keeps the old text and asks for nothing.
std::uint32_t TakeFindBoxText(FindState &state, std::u16string_view box);
std::uint32_t TakeReplaceBoxText(FindState &state, std::u16string_view box);

// Takes the dialog's texts and boxes into the state. Nullopt when the find
// box is empty (the dialog then disables its buttons); otherwise whether
// the dialog closes after the action (closeWanted: the action asks for it at all).
std::optional<bool> TakeDialogChoices(FindState &state, const FindDialogChoices &choices, bool closeWanted);

// The find text a dialog opens with: the selection ("SelectOption" 0x2,
// within the limit), else at the dialog's opening the clipboard's text
// ("SelectOption" 0x4), in display form; a text with control characters
// turns the backslash transformation on unless an expression is searched.
struct InitialFindText {
    std::u16string text; // empty: the box keeps what it has, else the find text
    bool selectionTaken = false;
};
InitialFindText TakeInitialFindText(FindState &state, CommandShell &shell, bool atOpening);

} // namespace Korvelin::Commands
