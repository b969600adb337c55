// The commands that are single component messages or toggles of a bar or a
// view setting: undo and the clipboard, zoom, word wrap, line numbers,
// whitespace, the bars, full screen, the style theme and Esc.
#include "app/core/ui/EditViewSetup.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/bars/Toolbar.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <commctrl.h>

#include <iterator>
#include <vector>

namespace Korvelin::App {

using namespace Tessera;

namespace {

// One row of the table below. Commands may share a message and differ only in wParam, as upper
// case with 1 and lower case with 2 do.
struct MessageCommand {
    int command;
    unsigned message;
    std::uintptr_t wParam;
};

// Commands that send one message and nothing else.
constexpr MessageCommand MessageCommands[] = {
    {.command = CMD_EDIT_UNDO, .message = ECM_UNDO, .wParam = 0},
    {.command = CMD_TOOLBAR_UNDO, .message = ECM_UNDO, .wParam = 0},
    {.command = CMD_EDIT_REDO, .message = ECM_REDO, .wParam = 0},
    {.command = CMD_TOOLBAR_REDO, .message = ECM_REDO, .wParam = 0},
    {.command = CMD_EDIT_PASTE, .message = ECM_PASTE, .wParam = 0},
    {.command = CMD_TOOLBAR_PASTE, .message = ECM_PASTE, .wParam = 0},
    {.command = CMD_EDIT_DELETE, .message = ECM_CLEAR, .wParam = 0},
    {.command = CMD_TOOLBAR_DELETE, .message = ECM_CLEAR, .wParam = 0},
    {.command = CMD_EDIT_SELECT_ALL, .message = ECM_SELECT_ALL, .wParam = 0},
    {.command = CMD_EDIT_CLEAR_DOCUMENT, .message = ECM_CLEAR_ALL, .wParam = 0},
    {.command = CMD_EDIT_SELECTION_DUPLICATE, .message = ECM_SELECTION_DUPLICATE, .wParam = 0},
    {.command = CMD_EDIT_SELECTION_INDENT, .message = ECM_INDENT_LINES, .wParam = 0},
    {.command = CMD_EDIT_SELECTION_UNINDENT, .message = ECM_DEDENT_LINES, .wParam = 0},
    {.command = CMD_EDIT_LINES_TRANSPOSE, .message = ECM_LINE_TRANSPOSE, .wParam = 0},
    {.command = CMD_EDIT_LINES_DUPLICATE_LINE, .message = ECM_LINE_DUPLICATE, .wParam = 0},
    {.command = CMD_EDIT_LINES_DELETE_LINE, .message = ECM_LINE_DELETE, .wParam = 0},
    {.command = CMD_EDIT_SPECIAL_DELETE_LINE_LEFT, .message = ECM_DELETE_LINE_LEFT, .wParam = 0},
    {.command = CMD_EDIT_SPECIAL_DELETE_LINE_RIGHT, .message = ECM_DELETE_LINE_RIGHT, .wParam = 0},
    {.command = CMD_EDIT_CONVERT_UPPER_CASE, .message = ECM_CHANGE_CASE, .wParam = 1},
    {.command = CMD_EDIT_CONVERT_LOWER_CASE, .message = ECM_CHANGE_CASE, .wParam = 2},
    {.command = CMD_VIEW_ZOOM_IN, .message = ECM_ZOOM_IN, .wParam = 0},
    {.command = CMD_TOOLBAR_ZOOM_IN, .message = ECM_ZOOM_IN, .wParam = 0},
    {.command = CMD_VIEW_ZOOM_OUT, .message = ECM_ZOOM_OUT, .wParam = 0},
    {.command = CMD_TOOLBAR_ZOOM_OUT, .message = ECM_ZOOM_OUT, .wParam = 0},
    {.command = CMD_VIEW_ZOOM_RESET, .message = ECM_SET_ZOOM, .wParam = 100},
    {.command = CMD_EDIT_LINES_MOVE_UP, .message = ECM_MOVE_SELECTED_LINES_UP, .wParam = 0},
    {.command = CMD_EDIT_LINES_MOVE_DOWN, .message = ECM_MOVE_SELECTED_LINES_DOWN, .wParam = 0},
};

// The one handler for all rows of MessageCommands: it finds the row by the command it was called
// with. A new row needs no further code, as BasicCommandRoutes adds its route. A command without a
// row does nothing.
void SendMessageCommand(HWND, int command, LPARAM) {
    for (const MessageCommand &m : MessageCommands) {
        if (m.command == command) {
            ViewCaller().Call(m.message, m.wParam);
            return;
        }
    }
}

// The document's own state decides the new value, which is then copied to the setting. The two can
// differ before the call, but not after it.
void ToggleWordWrap(HWND, int, LPARAM) {
    DocumentState &document = CurrentDocument();
    SettingsValues &settings = Process().settings;
    document.settings.wordWrap = !document.settings.wordWrap;
    settings.SetFlag(Setting::WordWrap, document.settings.wordWrap);
    // Mode 0 turns wrapping off; otherwise the setting chooses the kind of wrapping.
    Ecm::SetWrapMode(ViewCaller(), document.settings.wordWrap ? settings.Number(Setting::WordWrapMode) : 0);
    // The word wrap button takes its check mark from the document's state, so it is refreshed
    // after the change.
    RefreshToolbar();
}

void ToggleLineNumbers(HWND, int, LPARAM) {
    SettingsValues &settings = Process().settings;
    // The setting is flipped first because the margin update is given the settings to work from.
    settings.SetFlag(Setting::ShowLineNumbers, !settings.Flag(Setting::ShowLineNumbers));
    UpdateLineNumberMarginWidth(ViewCaller(), settings);
}

// Serves two commands: whatever is not the whitespace command counts as line endings, so a third
// route to this handler would need its own case.
void ToggleViewSetting(HWND, int command, LPARAM) {
    SettingsValues &settings = Process().settings;
    const Setting setting = command == CMD_VIEW_SHOW_WHITESPACE ? Setting::ViewWhiteSpace : Setting::ViewEOLs;
    const bool on = !settings.Flag(setting);
    settings.SetFlag(setting, on);
    if (command == CMD_VIEW_SHOW_WHITESPACE)
        Ecm::SetViewWhitespace(ViewCaller(), on ? 1 : 0);
    else
        Ecm::SetViewEol(ViewCaller(), on);
}

void ToggleWrapSymbols(HWND, int, LPARAM) {
    SettingsValues &settings = Process().settings;
    settings.SetFlag(Setting::ShowWordWrapSymbols, !settings.Flag(Setting::ShowWordWrapSymbols));
    ApplyWrapVisualFlags(ViewCaller(), settings);
}

// The setting has to change before WM_SIZE is sent, because LayoutBars reads it to decide which
// bars take up space.
void ToggleBar(HWND window, int command, LPARAM) {
    SettingsValues &settings = Process().settings;
    Chrome &chrome = TheChrome();
    const bool toolbar = command == CMD_SETTINGS_SHOW_TOOLBAR;
    const Setting setting = toolbar ? Setting::ShowToolbar : Setting::ShowStatusbar;
    const bool on = !settings.Flag(setting);
    settings.SetFlag(setting, on);
    // The button states are brought up to date before the bar appears, so it does not show old
    // ones.
    if (toolbar && on)
        RefreshToolbar();
    // The toolbar is shown and hidden through the rebar that contains it. Without a window only
    // the setting changes, and CreateBars follows it later.
    if (HWND bar = toolbar ? chrome.rebar : chrome.statusBar)
        ShowWindow(bar, on ? SW_SHOW : SW_HIDE);
    RECT client{};
    GetClientRect(window, &client);
    // Showing a bar does not change the window's size, so the message is sent by hand to make the
    // edit view give up or regain the space.
    SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

// Closes the completion list, then a call tip; otherwise Esc does what the setting says.
void Escape(HWND window, int, LPARAM) {
    EditViewCaller &view = ViewCaller();
    if (SendAutocActive(view)) {
        Ecm::AutocCancel(view);
        return;
    }
    if (Ecm::CallTipActive(view)) {
        SendCallTipCancel(view);
        return;
    }
    // Each press undoes one thing only. With the setting at 2 and a completion list open in full
    // screen, the first press closes the list, the second leaves full screen and the third exits.
    if (TheMainWindow().FullScreenActive()) {
        TheMainWindow().ApplyFullScreen(false);
        return;
    }
    // 1 minimises the window and 2 exits the program; with any other value Esc does nothing here.
    switch (Process().settings.Number(Setting::EscFunction)) {
    case 1:
        SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case 2:
        SendCommand(window, CMD_FILE_EXIT);
        break;
    default:
        break;
    }
}

void SaveSettingsOnExit(HWND, int, LPARAM) {
    SettingsValues &settings = Process().settings;
    settings.SetFlag(Setting::SaveSettings, !settings.Flag(Setting::SaveSettings));
}

void PathNameFormatCommand(HWND, int command, LPARAM) {
    // The format is the command's distance from the first of the title commands, so that one gives
    // 0. The ids in CommandIds.h must stay in the order of the format numbers.
    Process().settings.SetNumber(Setting::PathNameFormat, command - CMD_SETTINGS_TITLE_FILE_NAME_ONLY);
    // Cleared before the refresh, so that the title is rebuilt without the excerpt.
    CurrentDocument().titleExcerpt.clear();
    RefreshTitle();
}

// With a selection the word commands only collapse it to the caret. Backwards
// they join with the line above at its start and clear the indentation when
// the caret stands in it; forwards an empty line goes as a whole.
void DeleteWord(HWND, int command, LPARAM) {
    EditViewCaller &view = ViewCaller();
    const std::intptr_t caret = SendGetCurrentPos(view);
    if (!SendGetSelectionEmpty(view)) {
        // No text is deleted in this case; a second use of the command then deletes the word.
        Ecm::SetSel(view, caret, caret);
        return;
    }
    const std::intptr_t line = SendLineFromPosition(view, caret);
    const std::intptr_t lineStart = Ecm::PositionFromLine(view, line);
    if (command == CMD_EDIT_SPECIAL_DELETE_WORD_RIGHT) {
        // The line end position lies before the line break, so equal positions mean an empty line.
        // It is removed together with its break.
        if (Ecm::GetLineEndPosition(view, line) == lineStart)
            Ecm::LineDelete(view);
        else
            Ecm::DeleteWordRight(view);
        return;
    }
    // Take a line that starts at 100 with four spaces of indentation. At 100 the break before it
    // is deleted, from 101 to 104 the text back to the line start goes, and from 105 on the word
    // to the left.
    if (caret == lineStart)
        Ecm::DeleteBack(view);
    else if (caret > Ecm::GetLineIndentPosition(view, line))
        Ecm::DeleteWordLeft(view);
    else
        Ecm::DeleteLineLeft(view);
}

void JoinOrSplitLines(HWND, int command, LPARAM) {
    EditViewCaller &view = ViewCaller();
    // Joining and splitting work on the target range, not on the selection, so the target must be
    // set first.
    Ecm::TargetFromSelection(view);
    if (command == CMD_EDIT_LINES_JOIN_LINES)
        Ecm::LinesJoin(view);
    else
        Ecm::LinesSplit(view);
}

// A real tab character whatever the tab settings, which are restored afterwards.
void InsertTabCharacter(HWND, int, LPARAM) {
    EditViewCaller &view = ViewCaller();
    const DocumentState &document = CurrentDocument();
    // Both settings matter: with tab indents on, the key could indent the line, and without use of
    // tabs it would insert spaces.
    Ecm::SetTabIndents(view, false);
    Ecm::SetUseTabs(view, true);
    Ecm::Tab(view, 1);
    // The old values are not read from the view but come from the document and the settings, so
    // these two must hold what the view is meant to use.
    Ecm::SetUseTabs(view, !document.settings.tabsAsSpaces);
    Ecm::SetTabIndents(view, Process().settings.Flag(Setting::TabIndents));
}

// Auto scaling on or off, and the large-toolbar steps 96, 144, 192, 96.
void ToolbarScale(HWND window, int command, LPARAM) {
    SettingsValues &settings = Process().settings;
    const int value = settings.Number(Setting::AutoScaleToolbar);
    int scaled = 96;
    // The auto-scale command switches between 0 and 96, and any other value also goes to 0. This
    // means a large step such as 144 is not remembered when scaling is turned off and on again.
    if (command == CMD_SETTINGS_AUTO_SCALE_TOOLBAR)
        scaled = value == 0 ? 96 : 0;
    else if (value >= 96 && value < 192)
        scaled = value + 48;
    // Stored before the refresh, because the new toolbar reads the scale from the setting when it
    // loads its images.
    settings.SetNumber(Setting::AutoScaleToolbar, scaled);
    RefreshChrome(window);
}

void ToggleFullScreen(HWND, int, LPARAM) {
    MainWindow &main = TheMainWindow();
    main.ApplyFullScreen(!main.FullScreenActive());
}

// The two bits of "FullScreenMode": full screen at start-up and the hidden title.
void FullScreenModeBit(HWND, int command, LPARAM) {
    SettingsValues &settings = Process().settings;
    const int bit = command == CMD_SETTINGS_FULL_SCREEN_ON_STARTUP ? 0x1 : 0x2;
    // Exclusive or flips the one bit and keeps the other: 1 becomes 3 when the title is hidden,
    // and 1 again the next time.
    settings.SetNumber(Setting::FullScreenMode, settings.Number(Setting::FullScreenMode) ^ bit);
    // The title bit affects a full screen already showing, so it is applied again at once. The
    // start-up bit changes nothing in the running window.
    if (bit == 0x2 && TheMainWindow().FullScreenActive())
        TheMainWindow().ApplyFullScreen(true);
}

void CustomizeToolbar(HWND, int, LPARAM) {
    // Opens the system's dialog; its questions and the saving of the result arrive in
    // HandleToolbarNotify as notifications.
    if (HWND toolbar = TheChrome().toolbar)
        SendMessageW(toolbar, TB_CUSTOMIZE, 0, 0);
}

void StyleTheme(HWND, int command, LPARAM) {
    // The theme number is the distance from the light command, which gives 0, so the order of
    // these command ids carries meaning.
    ApplyStyleTheme(command - CMD_SETTINGS_STYLE_THEME_LIGHT);
}

// Handlers listed more than once tell their commands apart by the id they are passed. Commands in
// MessageCommands get their routes separately and do not belong here.
constexpr CommandRoute OtherRoutes[] = {
    {CMD_EDIT_SPECIAL_DELETE_WORD_LEFT, DeleteWord},
    {CMD_EDIT_SPECIAL_DELETE_WORD_RIGHT, DeleteWord},
    {CMD_EDIT_LINES_JOIN_LINES, JoinOrSplitLines},
    {CMD_EDIT_LINES_SPLIT_LINES, JoinOrSplitLines},
    {CMD_INSERT_TAB_CHARACTER, InsertTabCharacter},
    {CMD_SETTINGS_AUTO_SCALE_TOOLBAR, ToolbarScale},
    {CMD_SETTINGS_USE_LARGE_TOOLBAR, ToolbarScale},
    {CMD_SETTINGS_CUSTOMIZE_TOOLBAR, CustomizeToolbar},
    {CMD_VIEW_TOGGLE_FULL_SCREEN, ToggleFullScreen},
    {CMD_SETTINGS_FULL_SCREEN_ON_STARTUP, FullScreenModeBit},
    {CMD_SETTINGS_FULL_SCREEN_HIDE_TITLE, FullScreenModeBit},
    {CMD_SETTINGS_STYLE_THEME_FOLLOW_SYSTEM, StyleTheme},
    {CMD_SETTINGS_STYLE_THEME_LIGHT, StyleTheme},
    {CMD_SETTINGS_STYLE_THEME_DARK, StyleTheme},
    {CMD_VIEW_WORD_WRAP, ToggleWordWrap},
    {CMD_TOOLBAR_WORD_WRAP, ToggleWordWrap},
    {CMD_VIEW_LINE_NUMBERS, ToggleLineNumbers},
    {CMD_VIEW_SHOW_WHITESPACE, ToggleViewSetting},
    {CMD_VIEW_SHOW_LINE_ENDINGS, ToggleViewSetting},
    {CMD_VIEW_SHOW_WRAP_SYMBOLS, ToggleWrapSymbols},
    {CMD_SETTINGS_SHOW_TOOLBAR, ToggleBar},
    {CMD_SETTINGS_SHOW_STATUSBAR, ToggleBar},
    {CMD_SETTINGS_SAVE_SETTINGS_ON_EXIT, SaveSettingsOnExit},
    {CMD_SETTINGS_TITLE_FILE_NAME_ONLY, PathNameFormatCommand},
    {CMD_SETTINGS_TITLE_FILE_NAME_AND_DIRECTORY, PathNameFormatCommand},
    {CMD_SETTINGS_TITLE_FULL_PATH_NAME, PathNameFormatCommand},
    {CMD_ESCAPE, Escape},
};

} // namespace

// The list is put together on the first call and then kept unchanged for the life of the program,
// so the returned span stays valid. The handlers above come first, followed by one route for each
// message command.
std::span<const CommandRoute> BasicCommandRoutes() {
    static const std::vector<CommandRoute> routes = [] {
        std::vector<CommandRoute> all(std::begin(OtherRoutes), std::end(OtherRoutes));
        for (const MessageCommand &m : MessageCommands)
            all.push_back({m.command, SendMessageCommand});
        return all;
    }();
    return routes;
}

} // namespace Korvelin::App
