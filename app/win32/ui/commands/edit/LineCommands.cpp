/*
 * Runs the commands that rewrite, sort, align or wrap lines, along with copy-append and the title
 * excerpt. Plain line commands are looked up in a table whose rows name the checks and the action,
 * and RunChecked applies the checks around the action. The dialog commands first store the user's
 * choice, in a variable of this namespace or in the document, and then go through the same
 * RunChecked with an action that reads it back. That storing must come first, since an action
 * receives nothing but the shell.
 */
#include "app/win32/ui/commands/edit/LineCommands.h"

#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/lines/LinesDialogs.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "app/win32/ui/commands/edit/SystemLineComparisons.h"
#include "commands/lines/AlignLines.h"
#include "commands/lines/ClipboardAndExcerpt.h"
#include "commands/lines/LineRewrites.h"
#include "commands/lines/MoveLines.h"
#include "commands/lines/PadLines.h"
#include "commands/lines/SortLines.h"
#include "commands/lines/StripLines.h"
#include "commands/shell/CommandStringIds.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::App {

namespace {

using namespace Commands;

// What the dispatcher checks before a line command.
namespace LineCheck {
// The values are separate bits so that a row can combine them: all three together make 0x7, and 0
// means the action runs unchecked.
constexpr unsigned Busy = 0x1;        // the busy cursor while it runs
constexpr unsigned NotEmpty = 0x2;    // nothing happens on an empty selection
constexpr unsigned NoRectangle = 0x4; // a rectangular selection is refused with a message
} // namespace LineCheck

// The process-wide words the dialogs keep between uses (not saved).
int alignMode = 0;
// Both words stand at namespace scope because the actions are captureless lambdas and could not
// carry a local. The merge and remove duplicate commands pass their own flag and leave this one
// alone.
std::uint32_t sortFlags = 0;

int TabWidth(CommandShell &shell) {
    return Tessera::Ecm::GetTabWidth(shell.view);
}

// Shared by the sort dialog and the two duplicate-line commands, which differ only in their flags.
// The tick count as seed lets a shuffle come out differently from one run to the next.
void RunSort(CommandShell &shell, std::uint32_t flags) {
    SystemLineComparisons comparisons;
    SortLines(shell.view, flags,
              {.comparisons = comparisons, .tabWidth = TabWidth(shell), .shuffleSeed = GetTickCount()});
}

using LineAction = void (*)(CommandShell &shell);

struct LineCommandEntry {
    int command;
    unsigned checks;
    // A plain function pointer: a lambda converts to it only without captures, and this also lets
    // the table be constexpr.
    LineAction action;
};

// The first row with the command wins, so each command needs just one. The literal flags tell
// paired commands apart: for blank lines true merges and false removes, and for tabs true limits
// the change to the indent. Untabify, tabify and join paragraphs are the rows that need a
// non-empty selection.
constexpr LineCommandEntry LineCommandTable[] = {
    {.command = CMD_EDIT_LINES_MOVE_UP, .checks = 0, .action = [](CommandShell &s) { MoveLinesUp(s.view); }},
    {.command = CMD_EDIT_LINES_MOVE_DOWN, .checks = 0, .action = [](CommandShell &s) { MoveLinesDown(s.view); }},
    {.command = CMD_EDIT_SELECTION_PAD_WITH_SPACES,
     .checks = LineCheck::Busy,
     .action = [](CommandShell &s) { PadLinesWithSpaces(s.view, false, false); }},
    {.command = CMD_EDIT_SELECTION_STRIP_FIRST_CHARACTER, .checks = LineCheck::Busy, .action = StripFirstCharacter},
    {.command = CMD_EDIT_SELECTION_STRIP_LAST_CHARACTER, .checks = LineCheck::Busy, .action = StripLastCharacter},
    {.command = CMD_EDIT_SELECTION_STRIP_TRAILING_BLANKS,
     .checks = LineCheck::Busy,
     .action = [](CommandShell &s) { StripTrailingBlanks(s, false); }},
    {.command = CMD_EDIT_SELECTION_STRIP_LEADING_BLANKS, .checks = LineCheck::Busy, .action = StripLeadingBlanks},
    {.command = CMD_EDIT_SELECTION_COMPRESS_WHITESPACE,
     .checks = LineCheck::Busy | LineCheck::NoRectangle,
     .action = [](CommandShell &s) { CompressWhitespace(s.view); }},
    {.command = CMD_EDIT_SELECTION_MERGE_BLANK_LINES,
     .checks = LineCheck::Busy | LineCheck::NoRectangle,
     .action = [](CommandShell &s) { RemoveBlankLines(s.view, true); }},
    {.command = CMD_EDIT_SELECTION_REMOVE_BLANK_LINES,
     .checks = LineCheck::Busy | LineCheck::NoRectangle,
     .action = [](CommandShell &s) { RemoveBlankLines(s.view, false); }},
    {.command = CMD_EDIT_CONVERT_UNTABIFY_SELECTION,
     .checks = LineCheck::Busy | LineCheck::NotEmpty | LineCheck::NoRectangle,
     .action = [](CommandShell &s) { UntabifyLines(s.view, TabWidth(s), false); }},
    {.command = CMD_EDIT_CONVERT_UNTABIFY_INDENT,
     .checks = LineCheck::Busy | LineCheck::NotEmpty | LineCheck::NoRectangle,
     .action = [](CommandShell &s) { UntabifyLines(s.view, TabWidth(s), true); }},
    {.command = CMD_EDIT_CONVERT_TABIFY_SELECTION,
     .checks = LineCheck::Busy | LineCheck::NotEmpty | LineCheck::NoRectangle,
     .action = [](CommandShell &s) { TabifyLines(s.view, TabWidth(s), false); }},
    {.command = CMD_EDIT_CONVERT_TABIFY_INDENT,
     .checks = LineCheck::Busy | LineCheck::NotEmpty | LineCheck::NoRectangle,
     .action = [](CommandShell &s) { TabifyLines(s.view, TabWidth(s), true); }},
    {.command = CMD_EDIT_LINES_JOIN_PARAGRAPHS,
     .checks = LineCheck::Busy | LineCheck::NotEmpty | LineCheck::NoRectangle,
     .action = [](CommandShell &s) { JoinParagraphs(s.view); }},
    {.command = CMD_EDIT_SELECTION_MERGE_DUPLICATE_LINES,
     .checks = LineCheck::Busy,
     .action = [](CommandShell &s) { RunSort(s, SortFlag::MergeDuplicateLines); }},
    {.command = CMD_EDIT_SELECTION_REMOVE_DUPLICATE_LINES,
     .checks = LineCheck::Busy,
     .action = [](CommandShell &s) { RunSort(s, SortFlag::RemoveDuplicateLines); }},
};

// Runs the action under the checks.
void RunChecked(CommandShell &shell, unsigned checks, LineAction action) {
    ComponentCaller &view = shell.view;
    // An empty selection ends the command silently, while a rectangular one is answered with a
    // warning. Both tests come before the wait cursor is set, so a refused command leaves the
    // cursor untouched.
    if ((checks & LineCheck::NotEmpty) && Tessera::Ecm::GetSelectionEmpty(view))
        return;
    if ((checks & LineCheck::NoRectangle) && Tessera::Ecm::IsRectangularSelection(view)) {
        shell.messages.Show(MessageFlags::Warning, IDS_MSG_RECTANGULAR_SELECTION);
        return;
    }
    if (checks & LineCheck::Busy)
        Tessera::Ecm::SetCursor(view, Tessera::ECCURSOR_WAIT);
    action(shell);
    if (checks & LineCheck::Busy)
        Tessera::Ecm::SetCursor(view, Tessera::ECCURSOR_NORMAL);
}

} // namespace

// A command without a row in the table does nothing.
void LineCommand(HWND, int command, LPARAM) {
    for (const LineCommandEntry &entry : LineCommandTable) {
        if (entry.command == command) {
            RunChecked(MainCommandShell(), entry.checks, entry.action);
            return;
        }
    }
}

void CopyAddCommand(HWND, int, LPARAM) {
    AppendSelectionToClipboard(MainCommandShell());
    // Comes after the append, so the toolbar is refreshed with the new clipboard contents in
    // place.
    RefreshToolbar();
}

void TextExcerptCommand(HWND, int, LPARAM) {
    // The excerpt is kept in the document and must be stored before the title is refreshed.
    CurrentDocument().titleExcerpt = BuildTextExcerpt(MainCommandShell().view);
    RefreshTitle();
}

void AlignLinesCommand(HWND window, int, LPARAM) {
    // Cancelling ends the command here. The rectangle check follows only after the dialog, so an
    // accepted mode is kept even when the selection is then refused.
    if (!RunAlignLinesDialog(window, alignMode))
        return;
    RunChecked(MainCommandShell(), LineCheck::Busy | LineCheck::NoRectangle,
               [](CommandShell &s) { AlignLines(s, static_cast<AlignMode>(alignMode)); });
}

void ColumnWrapCommand(HWND window, int, LPARAM) {
    DocumentState &document = CurrentDocument();
    // A document whose block holds no limit (a new one) has the program's.
    const int limit = document.settings.longLineLimit > 0 ? document.settings.longLineLimit
                                                          : Process().settings.Number(Setting::LongLinesLimit);
    // The dialog opens with the column last accepted for this document, else with the limit. With
    // neither set in the document and a program limit of 80 it shows 80; once 72 is accepted, it
    // shows 72 the next time.
    int column = document.columnWrapColumn > 0 ? document.columnWrapColumn : limit;
    if (!RunColumnWrapDialog(window, column))
        return;
    // Stored before the run because the action reads the column from the document, not from this
    // local.
    document.columnWrapColumn = column;
    RunChecked(MainCommandShell(), LineCheck::Busy | LineCheck::NotEmpty | LineCheck::NoRectangle,
               [](CommandShell &s) { WrapLinesAtColumn(s.view, CurrentDocument().columnWrapColumn); });
}

void SortLinesCommand(HWND window, int, LPARAM) {
    CommandShell &shell = MainCommandShell();
    // The dialog is told whether the selection is rectangular, and the run below leaves out the
    // rectangle check, so such a selection can be sorted.
    if (!RunSortLinesDialog(window, sortFlags, Tessera::Ecm::IsRectangularSelection(shell.view)))
        return;
    RunChecked(shell, LineCheck::Busy, [](CommandShell &s) { RunSort(s, sortFlags); });
}

} // namespace Korvelin::App
