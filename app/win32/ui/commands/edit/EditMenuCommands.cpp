// The Edit menu's routes to the editing commands built elsewhere (the
// selection, enclose, lines, convert, insert and special items), and the
// editing keys that have no menu item: Tab, Ctrl+Shift+Enter and the number
// steps.
#include "app/resources/CommandIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/commands/edit/EditingAids.h"
#include "app/win32/ui/commands/edit/InsertCommands.h"
#include "app/win32/ui/commands/edit/LineCommands.h"
#include "app/win32/ui/commands/edit/TextCommands.h"
#include "app/win32/ui/commands/search/FindCommands.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::App {

using namespace Tessera;

namespace {

// ECM_TAB's bits: 2 first turns a LaTeX or emoji short name before the caret
// into its character, 1 (then) does what the Tab key does.
constexpr std::uintptr_t TabKey = 0x1;
constexpr std::uintptr_t TabShortNames = 0x2;

// Acts on the main edit view whatever window the command came through; the id and lParam are not
// needed.
void TabKeyCommand(HWND, int, LPARAM) {
    // Read at every key press, so a changed setting counts from the next Tab on.
    const bool shortNames = Process().settings.Flag(Setting::LaTeXInputMethod);
    // The Tab bit is set either way, so the key keeps its usual work: 0x1 with the setting off,
    // 0x1 | 0x2 = 0x3 with it on.
    Ecm::Tab(ViewCaller(), TabKey | (shortNames ? TabShortNames : 0));
}

// A new line with automatic indentation the other way round from the setting.
void NewLineInvertingAutoIndent(HWND, int, LPARAM) {
    // A reference, so that the switch below lands in the process's own settings; changing a copy
    // would have no effect on the new line.
    SettingsValues &settings = Process().settings;
    // Kept so that the last step can write back exactly what was there.
    const bool autoIndent = settings.Flag(Setting::AutoIndent);
    // Holds just for the one new line: a setting that is on goes off, the line is inserted, and it
    // goes on again.
    settings.SetFlag(Setting::AutoIndent, !autoIndent);
    // Has to stand between the two writes, and the indentation must be done when it returns,
    // because the next step restores the setting.
    Ecm::NewLine(ViewCaller());
    settings.SetFlag(Setting::AutoIndent, autoIndent);
}

// The order of the rows is free, since the dispatcher files each handler under its id; what
// matters is that an id has one row here and none in another list. Rows that share a handler, such
// as those of LineCommand, are told apart by the id the dispatcher passes along. The ids routed to
// ConvertTextCommand are also tied to their conversion kinds in ConversionTies, so a new one of
// that sort needs an entry in both tables.
constexpr CommandRoute EditMenuRoutes[] = {
    {CMD_EDIT_SELECTION_TOGGLE_LINE_COMMENT, CommentCommand},
    {CMD_EDIT_SELECTION_TOGGLE_BLOCK_COMMENT, CommentCommand},
    {CMD_EDIT_SELECTION_STRIP_TRAILING_BLANKS, LineCommand},
    {CMD_EDIT_SELECTION_STRIP_FIRST_CHARACTER, LineCommand},
    {CMD_EDIT_SELECTION_STRIP_LAST_CHARACTER, LineCommand},
    {CMD_EDIT_SELECTION_STRIP_LEADING_BLANKS, LineCommand},
    {CMD_EDIT_SELECTION_MERGE_BLANK_LINES, LineCommand},
    {CMD_EDIT_SELECTION_REMOVE_BLANK_LINES, LineCommand},
    {CMD_EDIT_SELECTION_MERGE_DUPLICATE_LINES, LineCommand},
    {CMD_EDIT_SELECTION_REMOVE_DUPLICATE_LINES, LineCommand},
    {CMD_EDIT_SELECTION_PAD_WITH_SPACES, LineCommand},
    {CMD_EDIT_SELECTION_COMPRESS_WHITESPACE, LineCommand},
    {CMD_EDIT_ENCLOSE_WITH, TextDialogCommand},
    {CMD_EDIT_ENCLOSE_HTML_XML_TAG, TextDialogCommand},
    {CMD_EDIT_ENCLOSE_TRIPLE_SINGLE_QUOTES, EncloseTripleCommand},
    {CMD_EDIT_ENCLOSE_TRIPLE_DOUBLE_QUOTES, EncloseTripleCommand},
    {CMD_EDIT_ENCLOSE_TRIPLE_BACKTICKS, EncloseTripleCommand},
    {CMD_EDIT_LINES_SORT_LINES, SortLinesCommand},
    {CMD_EDIT_LINES_MODIFY_LINES, TextDialogCommand},
    {CMD_EDIT_LINES_ALIGN_LINES, AlignLinesCommand},
    {CMD_EDIT_LINES_COLUMN_WRAP, ColumnWrapCommand},
    {CMD_EDIT_LINES_JOIN_PARAGRAPHS, LineCommand},
    {CMD_EDIT_CONVERT_INVERT_CASE, ConvertTextCommand},
    {CMD_EDIT_CONVERT_TITLE_CASE, ConvertTextCommand},
    {CMD_EDIT_CONVERT_SENTENCE_CASE, ConvertTextCommand},
    {CMD_EDIT_CONVERT_TABIFY_SELECTION, LineCommand},
    {CMD_EDIT_CONVERT_UNTABIFY_SELECTION, LineCommand},
    {CMD_EDIT_CONVERT_TABIFY_INDENT, LineCommand},
    {CMD_EDIT_CONVERT_UNTABIFY_INDENT, LineCommand},
    {CMD_EDIT_CONVERT_TO_HEXADECIMAL, NumberBaseCommand},
    {CMD_EDIT_CONVERT_TO_DECIMAL, NumberBaseCommand},
    {CMD_EDIT_CONVERT_TO_BINARY, NumberBaseCommand},
    {CMD_EDIT_CONVERT_TO_OCTET, NumberBaseCommand},
    {CMD_EDIT_INSERT_COMPLETE_WORD, CompleteWordCommand},
    {CMD_EDIT_INSERT_TIME_DATE_SHORT_FORM, InsertDateTimeCommand},
    {CMD_EDIT_INSERT_TIME_DATE_LONG_FORM, InsertDateTimeCommand},
    {CMD_EDIT_INSERT_SCRIPT_SHEBANG_LINE, CommentCommand},
    {CMD_EDIT_SPECIAL_CHARACTER_TO_HEX, ConvertTextCommand},
    {CMD_EDIT_SPECIAL_HEX_TO_CHARACTER, ConvertTextCommand},
    {CMD_EDIT_SPECIAL_ESCAPE_C_CHARS, ConvertTextCommand},
    {CMD_EDIT_SPECIAL_UNESCAPE_C_CHARS, ConvertTextCommand},
    {CMD_EDIT_SPECIAL_SHOW_HEX_CODE, ShowHexCodeCommand},
    {CMD_EDIT_SPECIAL_SHOW_CHARACTER_INFO, ShowCharacterInfoCommand},
    {CMD_EDIT_SPECIAL_UPDATE_TIMESTAMPS, UpdateTimestampsCommand},
    {CMD_TAB_KEY, TabKeyCommand},
    {CMD_NEW_LINE_INVERT_AUTO_INDENT, NewLineInvertingAutoIndent},
    {CMD_NUMBER_INCREASE, StepNumberCommand},
    {CMD_NUMBER_DECREASE, StepNumberCommand},
};

} // namespace

// Called through CommandRouteLists. The dispatcher copies the handlers into its own table once, so
// the rows must be complete at compile time, as they are here.
std::span<const CommandRoute> EditMenuCommandRoutes() {
    // The span takes its length from the array, so an added row is picked up without further
    // change, and the array's static storage keeps the span valid for the life of the process.
    return EditMenuRoutes;
}

} // namespace Korvelin::App
