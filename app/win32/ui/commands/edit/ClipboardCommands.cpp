// The Edit menu's clipboard commands: cut and copy (the caret's line with an
// empty selection in a line mode), copy all and add, swap, clearing the
// clipboard, and the file's names and the window's position as texts. Every
// write is the program's own, which the paste board leaves alone.
#include "app/resources/CommandIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "app/win32/ui/commands/edit/ClipboardText.h"
#include "app/win32/ui/commands/edit/FileNameText.h"
#include "app/win32/ui/commands/edit/LineCommands.h"
#include "base/handles/ClipboardSession.h"
#include "commands/find/ClipboardForDocument.h"
#include "commands/navigation/GotoLineColumn.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace Korvelin::App {

using namespace Tessera;

namespace {

// "LineSelection": 0 none, 1 Visual Studio, 2 normal, 3 old Visual Studio.
constexpr int NoLineSelection = 0;
constexpr int OldVisualStudioLineSelection = 3;

int LineSelectionMode() {
    return Process().settings.Number(Setting::LineSelection);
}

bool SelectionEmpty(EditViewCaller &view) {
    return Ecm::GetSelectionEmpty(view);
}

// What Cut and Copy take: the selection, else the caret's line in a line
// mode, else nothing.
enum class CutCopySource {
    Nothing,
    Selection,
    CaretLine
};

CutCopySource CutOrCopySource(EditViewCaller &view, int mode) {
    return !SelectionEmpty(view)     ? CutCopySource::Selection
           : mode == NoLineSelection ? CutCopySource::Nothing
                                     : CutCopySource::CaretLine;
}

// With an empty selection in a line mode the caret's line goes; the caret
// keeps its column on the line that moves up into its place (the old Visual
// Studio mode puts it one line higher).
void Cut(HWND, int, LPARAM) {
    EditViewCaller &view = ViewCaller();
    const int mode = LineSelectionMode();
    const CutCopySource source = CutOrCopySource(view, mode);
    if (source == CutCopySource::Selection)
        Ecm::Cut(view);
    if (source != CutCopySource::CaretLine)
        return;
    const std::intptr_t column = Ecm::GetColumn(view, Ecm::GetCurrentPos(view));
    Ecm::LineCut(view, mode & 1);
    const std::intptr_t line = Ecm::LineFromPosition(view, Ecm::GetCurrentPos(view));
    const std::intptr_t target = mode == OldVisualStudioLineSelection ? line : line + 1;
    Commands::GotoLineColumn(view, static_cast<int>(target), static_cast<int>(column + 1),
                             Commands::ColumnMode::DisplayColumns);
}

void Copy(HWND, int, LPARAM) {
    EditViewCaller &view = ViewCaller();
    const int mode = LineSelectionMode();
    const CutCopySource source = CutOrCopySource(view, mode);
    if (source == CutCopySource::Nothing)
        return;
    if (source == CutCopySource::CaretLine)
        Ecm::LineCopy(view, mode & 1);
    else
        Ecm::Copy(view);
    RefreshToolbar();
}

void CopyAll(HWND, int, LPARAM) {
    EditViewCaller &view = ViewCaller();
    Ecm::CopyRange(view, 0, Ecm::GetLength(view));
    RefreshToolbar();
}

// Cut and copy of the caret's line; the line-selection mode's bit 0 goes with them.
void LineClipboard(HWND, int command, LPARAM) {
    const bool lineMode = (LineSelectionMode() & 1) != 0;
    if (command == CMD_EDIT_LINES_CUT_LINE)
        Ecm::LineCut(ViewCaller(), lineMode);
    else
        Ecm::LineCopy(ViewCaller(), lineMode);
    RefreshToolbar();
}

// A selection and the clipboard's text change places, the new text selected
// in the old direction; with nothing selected the clipboard is pasted,
// selected and emptied.
void Swap(HWND window, int, LPARAM) {
    EditViewCaller &view = ViewCaller();
    if (SelectionEmpty(view)) {
        const std::intptr_t before = Ecm::GetCurrentPos(view);
        Ecm::Paste(view);
        Ecm::SetSel(view, before, Ecm::GetCurrentPos(view));
        SendCommand(window, CMD_EDIT_CLEAR_CLIPBOARD);
        return;
    }
    const std::optional<Commands::ClipboardText> taken =
        Commands::GetClipboardTextForDocument(MainCommandShell(), Commands::ClipboardTextForm::Bytes);
    if (!taken)
        return;
    const bool forwards = Ecm::GetAnchor(view) < Ecm::GetCurrentPos(view);
    Ecm::BeginUndoGroup(view);
    Ecm::Cut(view);
    Ecm::ReplaceSel(view, taken->bytes.c_str());
    Ecm::EndUndoGroup(view);
    const std::intptr_t end = Ecm::GetCurrentPos(view);
    const std::intptr_t start = end - static_cast<std::intptr_t>(taken->bytes.size());
    if (forwards)
        Ecm::SetSel(view, start, end);
    else
        Ecm::SetSel(view, end, start);
    RefreshToolbar();
}

void ClearClipboard(HWND window, int, LPARAM) {
    const Tessera::Win32::ClipboardSession session(window);
    if (!session.IsOpen() || CountClipboardFormats() == 0)
        return;
    EmptyClipboard();
    RefreshToolbar();
}

void CopyFileNameText(HWND, int command, LPARAM) {
    SetClipboardText(ToU16(FileNameText(command)));
    RefreshToolbar();
}

// The command-line switch that puts the window back where it stands now.
void CopyWindowPosition(HWND window, int, LPARAM) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement))
        return;
    const RECT &r = placement.rcNormalPosition;
    const bool maximized =
        placement.showCmd == SW_SHOWMAXIMIZED || (IsIconic(window) && (placement.flags & WPF_RESTORETOMAXIMIZED) != 0);
    wchar_t text[96];
    std::swprintf(text, std::size(text), L"/pos %i,%i,%i,%i,%i", static_cast<int>(r.left), static_cast<int>(r.top),
                  static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top), maximized ? 1 : 0);
    SetClipboardText(ToU16(text));
    RefreshToolbar();
}

constexpr CommandRoute ClipboardRoutes[] = {
    {CMD_EDIT_CUT, Cut},
    {CMD_TOOLBAR_CUT, Cut},
    {CMD_EDIT_COPY, Copy},
    {CMD_TOOLBAR_COPY, Copy},
    {CMD_EDIT_COPY_ALL, CopyAll},
    {CMD_EDIT_COPY_ADD, CopyAddCommand},
    {CMD_EDIT_LINES_CUT_LINE, LineClipboard},
    {CMD_EDIT_LINES_COPY_LINE, LineClipboard},
    {CMD_EDIT_SWAP, Swap},
    {CMD_EDIT_CLEAR_CLIPBOARD, ClearClipboard},
    {CMD_EDIT_COPY_FILE_NAME, CopyFileNameText},
    {CMD_EDIT_COPY_FILE_NAME_AND_EXT, CopyFileNameText},
    {CMD_EDIT_COPY_FULL_PATH_NAME, CopyFileNameText},
    {CMD_EDIT_COPY_WINDOW_POSITION, CopyWindowPosition},
};

} // namespace

std::span<const CommandRoute> ClipboardCommandRoutes() {
    return ClipboardRoutes;
}

} // namespace Korvelin::App
