// What the user searches for, what replaces it and how: the texts as shown,
// the chosen flags and options, and the texts converted for the component
// with the flags actually passed to it.
#pragma once

#include "commands/find/FindFlags.h"
#include "commands/shell/CommandShell.h"

#include <cstdint>
#include <string>

namespace Korvelin::Commands {

class FindState {
public:
    std::uint32_t searchFlags = 0; // SearchFlag bits as chosen
    std::uint32_t findOptions = 0; // FindOption bits
    std::u16string findText;       // display form: control characters may be escapes
    std::u16string replaceText;    // empty: replace with nothing
    std::uint32_t status = 0;      // FindStatus bits; the conversion key above them
    std::uint32_t dialogOptions = FindDialogOption::Default;

    // Filled by Prepare (or directly by a caller with a state of its own).
    std::uint32_t effectiveFlags = 0;
    std::string findBytes;
    std::string replaceBytes;
    unsigned replaceMessage = 0; // ECM_REPLACE_TARGET or ECM_REPLACE_TARGET_REGEX; 0 = plain

    // The flags and options that decide how the find text is converted.
    std::uint32_t ConversionKey() const noexcept { return ((findOptions << 10) & 0x6000) | searchFlags; }
    // After a change of the flags or of the options 0x8 and 0x10: both
    // converted texts are made again when the key differs.
    void MarkStaleIfKeyChanged() noexcept;
    // A new find text from a command: set, and both conversions stale.
    void SetFindText(std::u16string text);
    // The document's code page changed: a set find text is converted again.
    void CodePageChanged() noexcept;

    // Converts what the mask asks for (FindStatus::ForSearch before a search,
    // ForReplace before a replacement) and is stale. False, after the
    // not-found message, when there is nothing to search.
    bool Prepare(std::uint32_t mask, CommandShell &shell);

    // The [Settings] words: "FindReplaceOption" (the dialog's options and the
    // close and wrap options) and "FindReplaceFlag" (0 unless remembered).
    void TakeSettings(int findReplaceOption, int findReplaceFlag) noexcept;
    int FindReplaceOptionValue() const noexcept;
    int FindReplaceFlagValue() const noexcept;

    void CheckInvariants() const;
};

// The one search state of the program.
FindState &GlobalFindState();

// Shows the "not found" message (suppressible).
void ShowNotFound(CommandShell &shell);

} // namespace Korvelin::Commands
