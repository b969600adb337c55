/*
 * Runs the find and replace commands on the main command shell, with the find state shared through
 * GlobalFindState. Find Next and Previous first make sure of a find text, and Replace Next of both
 * texts; when one is missing they send the command that opens the dialog instead of searching. The
 * dialog reaches the program's services through a host object, whose MarkAll also starts the
 * marking slices.
 */
#include "app/win32/ui/commands/search/FindCommands.h"

#include "app/resources/CommandIds.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/find/FindReplaceDialog.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "app/win32/ui/commands/search/MarkingServices.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "commands/find/FindReplace.h"
#include "commands/find/FindTextCommands.h"
#include "commands/marking/MarkState.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::App {

using namespace Korvelin::Commands;

namespace {

bool DocumentEmpty(CommandShell &shell) {
    return Tessera::Ecm::GetLength(shell.view) == 0;
}

// Without a find text the selection may become one; without either the
// Find dialog opens. False when the command should stop.
bool HaveFindText(HWND window, CommandShell &shell) {
    FindState &state = GlobalFindState();
    // The selection is copied only when no find text is set, so an existing one is kept. The flag
    // is tested again below because there may be no usable selection.
    if (!(state.status & FindStatus::FindSet))
        CopySelectionToFindText(state, shell, AfterTakingSelection::Nothing, false);
    if (state.status & FindStatus::FindSet)
        return true;
    SendCommand(window, CMD_SEARCH_FIND);
    return false;
}

// The dialog's way to the program: the command shell, marking and the code font.
class ProgramFindDialogHost final : public FindDialogHost {
public:
    CommandShell &Shell() override { return MainCommandShell(); }
    void MarkAll(FindState &state, bool select) override {
        // ScheduleMarkingSlices has to follow, as it takes over the unfinished state that this
        // call leaves behind.
        MarkAllFromFindState(MainMarkingContext(), state, select);
        ScheduleMarkingSlices();
    }
    Tessera::Win32::FontHandle CreateMonospacedFont(UINT dpi) override {
        const Schemes::StyleFonts &fonts = TheSchemeEngine().fonts;
        const std::wstring face = ToWide(fonts.codeFont);
        if (face.empty())
            return Tessera::Win32::FontHandle(nullptr);
        // The size is in hundredths of a point, 7200 to the inch, and the minus sign asks for
        // character height rather than cell height. A size of 1000 at 96 dpi gives 13.33, rounded
        // to -13.
        const int height = -MulDiv(fonts.baseSize, static_cast<int>(dpi), 7200);
        return Tessera::Win32::FontHandle(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                                      DEFAULT_PITCH, face.c_str()));
    }
};

} // namespace

void FindDialogCommand(HWND window, int command, LPARAM) {
    // Static, so the dialog may go on using the host after this call has returned.
    static ProgramFindDialogHost host;
    ShowFindReplaceDialog(window, command == CMD_SEARCH_REPLACE || command == CMD_TOOLBAR_REPLACE, host);
}

void FindNextCommand(HWND window, int command, LPARAM) {
    CommandShell &shell = MainCommandShell();
    if (DocumentEmpty(shell) || !HaveFindText(window, shell))
        return;
    const bool extend = command == CMD_SEARCH_SELECT_TO_NEXT || command == CMD_SEARCH_SELECT_TO_PREVIOUS;
    if (command == CMD_SEARCH_FIND_PREVIOUS || command == CMD_SEARCH_SELECT_TO_PREVIOUS)
        FindPrevious(GlobalFindState(), shell, extend);
    else
        FindNext(GlobalFindState(), shell, extend);
}

void ReplaceNextCommand(HWND window, int, LPARAM) {
    CommandShell &shell = MainCommandShell();
    if (DocumentEmpty(shell))
        return;
    FindState &state = GlobalFindState();
    const std::uint32_t both = FindStatus::FindSet | FindStatus::ReplaceSet;
    // Compared with the whole mask: with FindSet alone the result is nonzero but not equal to
    // both, and the Replace dialog opens.
    if ((state.status & both) == both)
        ReplaceNext(state, shell);
    else
        SendCommand(window, CMD_SEARCH_REPLACE);
}

void FindSelectionCommand(HWND, int command, LPARAM) {
    const AfterTakingSelection after = command == CMD_FIND_NEXT_SELECTION       ? AfterTakingSelection::FindNext
                                       : command == CMD_FIND_PREVIOUS_SELECTION ? AfterTakingSelection::FindPrevious
                                                                                : AfterTakingSelection::Nothing;
    CopySelectionToFindText(GlobalFindState(), MainCommandShell(), after, true);
}

void UpdateTimestampsCommand(HWND, int, LPARAM) {
    UpdateTimestamps(MainCommandShell());
}

} // namespace Korvelin::App
