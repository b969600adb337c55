// The commands that set the find text from outside the dialog: the
// selection (Save Find Text, Find Next/Previous Selection), the command
// line's match switch, and Update Timestamps with its own find state.
#pragma once

#include "commands/find/FindState.h"

#include <string_view>

namespace Korvelin::Commands {

// What follows taking the selection as the find text.
enum class AfterTakingSelection {
    Nothing,
    FindNext,
    FindPrevious
};

// Takes the selection (forced: the word at the caret when it is empty; not
// forced: only with "SelectOption" 0x2) as a plain find text.
void CopySelectionToFindText(FindState &state, CommandShell &shell, AfterTakingSelection after, bool force);

// The match switch's flags (also those of the hand-over block).
namespace MatchFlag {
inline constexpr int Given = 0x1;
inline constexpr int Backward = 0x2;
inline constexpr int RegularExpression = 0x4;
inline constexpr int Escapes = 0x8; // transform backslashes
} // namespace MatchFlag

// Sets the find text of the command line and searches once, from the
// document's start (or backward from its end) unless a position was given.
void FindTextFromCommandLine(FindState &state, CommandShell &shell, int matchFlags, std::u16string_view text,
                             bool positionGiven);

// The default of [Settings2] "TimeStamp": the expression, "|", the time format.
inline constexpr std::u16string_view DefaultTimeStamp = u"\\$Date:[^\\$]+\\$ | $Date: %Y/%m/%d %H:%M:%S $";

// Replaces the timestamps that "TimeStamp" describes with the current local
// time, in the selection or, without one, in the whole document.
void UpdateTimestamps(CommandShell &shell);

} // namespace Korvelin::Commands
