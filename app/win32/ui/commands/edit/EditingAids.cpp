/*
 * Turns commands from the window's dispatch table into calls on the editing functions in Commands,
 * which do the work on the text. Each handler takes the main command shell, and those that depend
 * on the language first build the scheme facts from the scheme engine and the view's tab settings.
 * Nothing is cached between commands except the completion state and clock, which WithCompletion
 * keeps for the life of the program.
 */
#include "app/win32/ui/commands/edit/EditingAids.h"

#include "app/core/ui/CommandSchemeFacts.h"
#include "app/resources/CommandIds.h"
#include "app/win32/dialogs/text/TextDialogs.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "commands/comments/CommentCommands.h"
#include "commands/text/EncloseSelection.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "win32/shortnames/ShortNameTables.h"

namespace Korvelin::App {

Commands::SchemeFacts CurrentCommandScheme() {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    Commands::ComponentCaller &view = ViewCaller();
    // The view holds the tab settings that apply: the file's, the scheme's or the global ones.
    const CommandTabSettings tabs{
        .tabWidth = Tessera::Ecm::GetTabWidth(view),
        .indentWidth = Tessera::Ecm::GetIndent(view),
        .tabsAsSpaces = Tessera::Ecm::GetUseTabs(view) == 0,
        .tabIndents = Tessera::Ecm::GetTabIndents(view) != 0,
    };
    // With no current scheme the facts of the built-in text file stand in, still with the view's
    // tabs, so callers get usable facts and the dereference below never meets a null pointer.
    if (!engine.current)
        return BuiltinCommandSchemeFacts(Schemes::BuiltinTextFile, 0, tabs);
    return CommandSchemeFacts(*engine.current, engine.classSets, engine.subSchemeCommand, tabs);
}

// The context is built anew for each step, so a change of scheme or tabs is seen by the next
// request, while the static state carries over from one to the next. The context is a local: a
// step must not keep a reference to it.
void WithCompletion(const std::function<void(Commands::CompletionContext &)> &step) {
    static Commands::CompletionState state;
    static const std::unique_ptr<Commands::SliceClock> clock = Commands::MakePlatformSliceClock();
    const Commands::SchemeFacts scheme = CurrentCommandScheme();
    Commands::CompletionContext context{MainCommandShell(),
                                        scheme,
                                        *clock,
                                        state,
                                        {Tessera::Win32::latexShortNames.names, Tessera::Win32::emojiShortNames.names}};
    step(context);
}

void CompleteWordCommand(HWND, int, LPARAM) {
    WithCompletion([](Commands::CompletionContext &context) { Commands::CompleteWord(context); });
}

void CommentCommand(HWND, int command, LPARAM) {
    const Commands::SchemeFacts scheme = CurrentCommandScheme();
    Commands::CommandShell &shell = MainCommandShell();
    switch (command) {
    case CMD_EDIT_SELECTION_TOGGLE_LINE_COMMENT:
        Commands::ToggleLineComment(shell, scheme);
        break;
    case CMD_EDIT_SELECTION_TOGGLE_BLOCK_COMMENT:
        Commands::ToggleBlockComment(shell, scheme);
        break;
    case CMD_EDIT_INSERT_SCRIPT_SHEBANG_LINE:
        Commands::InsertShebangLine(shell.view, scheme);
        break;
    default:
        break;
    }
}

// The same text goes before and after the selection. Backticks are the fallback, so a command
// newly routed here would also enclose in backticks unless it gets its own case.
void EncloseTripleCommand(HWND, int command, LPARAM) {
    const char16_t *text = command == CMD_EDIT_ENCLOSE_TRIPLE_SINGLE_QUOTES   ? u"'''"
                           : command == CMD_EDIT_ENCLOSE_TRIPLE_DOUBLE_QUOTES ? u"\"\"\""
                                                                              : u"```";
    Commands::EncloseSelection(MainCommandShell(), text, text);
}

void TextDialogCommand(HWND window, int command, LPARAM) {
    Commands::CommandShell &shell = MainCommandShell();
    switch (command) {
    case CMD_EDIT_LINES_MODIFY_LINES:
        RunModifyLinesDialog(window, shell);
        break;
    case CMD_EDIT_ENCLOSE_WITH:
        RunEncloseSelectionDialog(window, shell);
        break;
    case CMD_EDIT_ENCLOSE_HTML_XML_TAG: {
        const Schemes::SchemeRecord *scheme = TheSchemeEngine().current;
        // The dialog gets 0 as the scheme's id when no scheme is current.
        RunInsertTagDialog(window, shell, scheme ? scheme->stringId : 0);
        break;
    }
    default:
        break;
    }
}

} // namespace Korvelin::App
