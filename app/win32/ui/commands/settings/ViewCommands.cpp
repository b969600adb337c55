// The View menu's display switches: caret styles, the long-line marker and
// its limit steps, indentation guides, control characters, brace matching,
// the current block and line, marking occurrences, call tips, the bookmark
// margin, change history and code folding.
#include "app/core/shell/WindowCommandRules.h"
#include "app/core/ui/EditViewSetup.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/commands/search/MarkingServices.h"
#include "app/win32/ui/commands/search/NavigationCommands.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "commands/insert/ControlCharacters.h"
#include "commands/marking/MarkState.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "schemes/apply/ApplyScheme.h"

namespace Korvelin::App {

using namespace Tessera;

namespace {

// The decimal parts of "CaretStyle" and "HighlightCurrentLine".
constexpr int CaretOverstrikeBlock = 10;
// "CaretStyle" is a sum: the caret kind in the units, 10 for a block in overstrike mode, 100 for a
// block in the selection. 112 is thus a line of width 2 with both switches on.
constexpr int CaretBlockInSelection = 100;
// "HighlightCurrentLine" is built the same way: the kind of highlight in the units, plus 10 when
// it is limited to the subline. 12 is kind 2 with that limit.
constexpr int HighlightSubLine = 10;
// Dwell times of the colour call tips: shown after a short rest, or practically never.
constexpr std::uintptr_t CallTipDwell = 250;
// In milliseconds, as dwell times are given, this is about 2 hours 47 minutes.
constexpr std::uintptr_t CallTipNeverDwell = 10000000;
// The update flag that makes the notification handler match braces now.
constexpr int BraceMatchUpdate = 0x100;

// The process's own settings object, not a copy: what a handler sets here is what the functions it
// then calls with these settings work from.
SettingsValues &ViewSettings() {
    return Process().settings;
}

// Changes one part of the caret's settings and leaves the rest, then has the scheme engine apply
// the caret again. The style is worked on as a local number and stored once, after the switch.
void CaretStyleCommand(HWND, int command, LPARAM) {
    SettingsValues &s = ViewSettings();
    int style = s.Number(Setting::CaretStyle);
    switch (command) {
    case CMD_VIEW_CARET_BLOCK_OVR_MODE:
        // Adds or takes away the part according to its present state, so the other digits stay:
        // 102 becomes 112, and 112 becomes 102 again.
        style += s.BlockCaretInOverstrike() ? -CaretOverstrikeBlock : CaretOverstrikeBlock;
        break;
    case CMD_VIEW_CARET_BLOCK_IN_SELECTION:
        style += s.BlockCaretInSelection() ? -CaretBlockInSelection : CaretBlockInSelection;
        break;
    case CMD_VIEW_CARET_NO_BLINK:
        // Blinking has its own setting. A period other than 0 becomes 0, and 0 becomes -1; the
        // style is written back below as it was read.
        s.SetNumber(Setting::CaretBlinkPeriod, s.Number(Setting::CaretBlinkPeriod) == 0 ? -1 : 0);
        break;
    default: // block or a line width 1-3
        // Takes the old kind out and puts the new one in, which keeps the tens and hundreds. From
        // 112, the item for width 3 gives 112 - 2 + 3 = 113. The ids must run from the block item
        // through the widths without a gap.
        style = style - s.CaretKind() + (command - CMD_VIEW_CARET_BLOCK_INS_MODE);
        break;
    }
    s.SetNumber(Setting::CaretStyle, style);
    ApplyViewSettingThroughScheme(Schemes::ApplyCaretStyle);
}

// Brings the view in line with the marker's state without touching the setting, which the caller
// has already stored. Turning it off sets edge mode 0 and leaves the column, so the limit is still
// there when the marker returns.
void ShowLongLineMarker(bool on) {
    EditViewCaller &view = ViewCaller();
    if (!on) {
        Ecm::SetEdgeMode(view, 0);
        return;
    }
    // A LongLineMode other than 1 counts as 2, so a stray number in the setting cannot give mode
    // 0, which would hide the marker.
    Ecm::SetEdgeMode(view, ViewSettings().Number(Setting::LongLineMode) == 1 ? 1 : 2);
    ApplyViewSettingThroughScheme(Schemes::ApplyLongLineMarkerColor);
}

void LongLineMarkerCommand(HWND, int, LPARAM) {
    SettingsValues &s = ViewSettings();
    s.SetFlag(Setting::MarkLongLines, !s.Flag(Setting::MarkLongLines));
    ShowLongLineMarker(s.Flag(Setting::MarkLongLines));
}

// With the marker off the keys only turn it on; the limit stays.
void LongLineLimitStep(HWND window, int command, LPARAM) {
    SettingsValues &s = ViewSettings();
    if (!s.Flag(Setting::MarkLongLines)) {
        // Uses the marker's own command, so the flag and the view change together as they do from
        // the menu.
        SendCommand(window, CMD_VIEW_LONG_LINE_MARKER);
        return;
    }
    // The step starts from the setting, not from the document's own limit. With 80 in the setting
    // and 120 in the document, the new limit is one step from 80, and the document takes it too.
    const int limit =
        StepLongLinesLimit(s.Number(Setting::LongLinesLimit), command == CMD_LONG_LINE_LIMIT_INCREASE ? 1 : -1);
    s.SetNumber(Setting::LongLinesLimit, limit);
    // The document's copy has to follow, because the long-line dialog's follow-up sets the view's
    // edge column from it and not from the setting.
    CurrentDocument().settings.longLineLimit = limit;
    Ecm::SetEdgeColumn(ViewCaller(), limit);
}

void IndentationGuidesCommand(HWND, int, LPARAM) {
    SettingsValues &s = ViewSettings();
    s.SetFlag(Setting::ShowIndentGuides, !s.Flag(Setting::ShowIndentGuides));
    const Schemes::SchemeRecord *scheme = TheSchemeEngine().current;
    // There may be no current scheme; the guides then count as not forward.
    const bool forward = scheme != nullptr && scheme->Has(Schemes::SchemeAttribute::ForwardIndentGuides);
    Ecm::SetIndentGuides(ViewCaller(),
                         IndentGuideMode(s, Process().settings2.Flag(Setting2::SimpleIndentGuides), forward));
}

void ControlCharacterCommand(HWND, int, LPARAM) {
    SettingsValues &s = ViewSettings();
    const bool on = !s.Flag(Setting::ShowUnicodeControlCharacter);
    s.SetFlag(Setting::ShowUnicodeControlCharacter, on);
    Commands::SetControlCharacterRepresentations(ViewCaller(), on);
    Ecm::SetCaretLineVisibleAlways(ViewCaller(), 1);
}

// On: the main window hears an update from the edit view as if the caret had
// moved, so the braces at the caret are matched now.
void BraceMatchingCommand(HWND window, int, LPARAM) {
    SettingsValues &s = ViewSettings();
    const bool on = !s.Flag(Setting::MatchBraces);
    // Stored before the notification goes out, so that its handler finds brace matching already
    // on.
    s.SetFlag(Setting::MatchBraces, on);
    if (!on) {
        // Position -1 stands for no brace, so this takes away the pair highlighted at the moment.
        Ecm::BraceHighlight(ViewCaller(), -1, -1);
        return;
    }
    // Zeroed first, so the fields not filled in below read as 0 and not as leftovers from the
    // stack.
    ComponentNotification notice{};
    notice.window = TheMainWindow().Edit().Window();
    notice.controlId = EditViewControlId;
    notice.code = ECN_UPDATE_UI;
    notice.updated = BraceMatchUpdate;
    // Sent, not posted: the notice lives on this function's stack, and SendMessageW returns after
    // the handler is done with it. A posted message would carry a pointer to a variable that is
    // gone.
    SendMessageW(window, WM_NOTIFY, EditViewControlId, reinterpret_cast<LPARAM>(&notice));
}

void CurrentBlockCommand(HWND, int, LPARAM) {
    SettingsValues &s = ViewSettings();
    s.SetFlag(Setting::HighlightCurrentBlock, !s.Flag(Setting::HighlightCurrentBlock));
    Ecm::SetFoldBlockHighlight(ViewCaller(), s.Flag(Setting::HighlightCurrentBlock) ? 1 : 0);
}

void CurrentLineCommand(HWND, int command, LPARAM) {
    SettingsValues &s = ViewSettings();
    const int subLine = s.CurrentLineHighlightSubLine() ? HighlightSubLine : 0;
    if (command == CMD_VIEW_HIGHLIGHT_LINE_SUBLINE) {
        // Adds 10 when the limit was off and 0 when it was on, to the kind without its tens: kind
        // 1 goes from 1 to 11 and back to 1.
        s.SetNumber(Setting::HighlightCurrentLine, s.CurrentLineHighlight() + (HighlightSubLine - subLine));
        // Asks the settings again because subLine still holds the state before the change.
        Ecm::SetCaretLineSublineOnly(ViewCaller(), s.CurrentLineHighlightSubLine() ? 1 : 0);
        return;
    }
    // Replaces the kind and keeps the subline part: 11 with the item two ids after "no highlight"
    // becomes 10 + 2 = 12.
    s.SetNumber(Setting::HighlightCurrentLine, subLine + (command - CMD_VIEW_HIGHLIGHT_LINE_NO_HIGHLIGHT));
    ApplyViewSettingThroughScheme(Schemes::ApplyCurrentLineHighlight);
}

// Each item inverts its bit of "MarkOccurrences"; the marks follow at once.
void MarkOccurrencesCommand(HWND, int command, LPARAM) {
    SettingsValues &s = ViewSettings();
    // The bit number is the id's distance from the first item. Bit 0 is the main switch, and set
    // means marking is on, although its command is named for off. The item one id further turns 3
    // into 1.
    const int value = s.Number(Setting::MarkOccurrences) ^ (1 << (command - CMD_VIEW_MARK_OCCURRENCES_OFF));
    s.SetNumber(Setting::MarkOccurrences, value);
    // While bit 0 is clear, the other items still change their stored bits, but the marks are
    // reset and not built.
    if (value & 1) {
        Commands::MarkSelectionOccurrences(MainMarkingContext(), false, value);
        ScheduleMarkingSlices();
    } else {
        Commands::ResetMarkAll(MainMarkingContext(), 0, {});
    }
    RefreshStatus();
}

void CallTipCommand(HWND, int command, LPARAM) {
    const int mode = command - CMD_VIEW_CALLTIP_OFF;
    ViewSettings().SetNumber(Setting::ShowCallTip, mode);
    // The colour modes share one dwell time; they differ just in the stored number. Off works
    // through the long dwell time, so the view itself has no reason to report a rest of the mouse.
    Ecm::SetDwellTime(ViewCaller(), mode == 0 ? CallTipNeverDwell : CallTipDwell);
}

void BookmarkMarginCommand(HWND, int, LPARAM) {
    SettingsValues &s = ViewSettings();
    s.SetFlag(Setting::ShowBookmarkMargin, !s.Flag(Setting::ShowBookmarkMargin));
    // The width is worked out from the settings, so the flag must be changed first. Bookmarks and
    // change history both have it worked out again, since each switch can alter what the symbol
    // margin has to hold.
    UpdateSymbolMarginWidth(ViewCaller(), s);
    ApplyViewSettingThroughScheme(Schemes::ApplyBookmarkMarker);
}

void ChangeHistoryCommand(HWND, int, LPARAM) {
    SettingsValues &s = ViewSettings();
    const int current = s.Number(Setting::ChangeHistoryMarker);
    // The rule is told whether there is anything to undo and may answer with the current value.
    // That means no change for now, and the setting, the margin and the view are left as they are.
    const int next = ToggleChangeHistory(current, Ecm::CanUndo(ViewCaller()));
    if (next == current)
        return;
    s.SetNumber(Setting::ChangeHistoryMarker, next);
    UpdateSymbolMarginWidth(ViewCaller(), s);
    Ecm::SetChangeHistory(ViewCaller(), next);
}

// Hidden, the fold margin can no longer open a fold: every fold is opened.
void CodeFoldingCommand(HWND, int, LPARAM) {
    SettingsValues &s = ViewSettings();
    const bool on = !s.Flag(Setting::ShowCodeFolding);
    s.SetFlag(Setting::ShowCodeFolding, on);
    ApplyViewSettingThroughScheme(Schemes::UpdateFoldMarginWidth);
    // The toolbar's Toggle Folds works while code folding is shown, so the toolbar is refreshed
    // once the flag has changed.
    RefreshToolbar();
    // Calls ExpandAllFolds directly, because FoldCommand does nothing once the flag is off.
    if (!on)
        ExpandAllFolds();
}

// The fold rows lead to the handler shared with the navigation commands, the others to the
// handlers above. Those that calculate with ids rely on the numbering of their group, not on the
// order of these rows.
constexpr CommandRoute ViewRoutes[] = {
    {CMD_VIEW_CARET_BLOCK_OVR_MODE, CaretStyleCommand},
    {CMD_VIEW_CARET_BLOCK_INS_MODE, CaretStyleCommand},
    {CMD_VIEW_CARET_LINE_WIDTH_1, CaretStyleCommand},
    {CMD_VIEW_CARET_LINE_WIDTH_2, CaretStyleCommand},
    {CMD_VIEW_CARET_LINE_WIDTH_3, CaretStyleCommand},
    {CMD_VIEW_CARET_NO_BLINK, CaretStyleCommand},
    {CMD_VIEW_CARET_BLOCK_IN_SELECTION, CaretStyleCommand},
    {CMD_VIEW_LONG_LINE_MARKER, LongLineMarkerCommand},
    {CMD_LONG_LINE_LIMIT_INCREASE, LongLineLimitStep},
    {CMD_LONG_LINE_LIMIT_DECREASE, LongLineLimitStep},
    {CMD_VIEW_INDENTATION_GUIDES, IndentationGuidesCommand},
    {CMD_VIEW_UNICODE_CONTROL_CHARACTER, ControlCharacterCommand},
    {CMD_VIEW_VISUAL_BRACE_MATCHING, BraceMatchingCommand},
    {CMD_VIEW_HIGHLIGHT_CURRENT_BLOCK, CurrentBlockCommand},
    {CMD_VIEW_HIGHLIGHT_LINE_NO_HIGHLIGHT, CurrentLineCommand},
    {CMD_VIEW_HIGHLIGHT_LINE_BACKGROUND_COLOR, CurrentLineCommand},
    {CMD_VIEW_HIGHLIGHT_LINE_OUTLINE_FRAME, CurrentLineCommand},
    {CMD_VIEW_HIGHLIGHT_LINE_SUBLINE, CurrentLineCommand},
    {CMD_VIEW_MARK_OCCURRENCES_OFF, MarkOccurrencesCommand},
    {CMD_VIEW_MARK_OCCURRENCES_MATCH_CASE, MarkOccurrencesCommand},
    {CMD_VIEW_MARK_OCCURRENCES_MATCH_WHOLE_WORD_ONLY, MarkOccurrencesCommand},
    {CMD_VIEW_MARK_OCCURRENCES_BOOKMARK_MATCHED_LINE, MarkOccurrencesCommand},
    {CMD_VIEW_CALLTIP_OFF, CallTipCommand},
    {CMD_VIEW_CALLTIP_RGBA_COLOR, CallTipCommand},
    {CMD_VIEW_CALLTIP_ARGB_COLOR, CallTipCommand},
    {CMD_VIEW_CALLTIP_BGRA_COLOR, CallTipCommand},
    {CMD_VIEW_CALLTIP_ABGR_COLOR, CallTipCommand},
    {CMD_VIEW_BOOKMARK_MARGIN, BookmarkMarginCommand},
    {CMD_VIEW_CHANGE_HISTORY_MARKER, ChangeHistoryCommand},
    {CMD_VIEW_SHOW_CODE_FOLDING, CodeFoldingCommand},
    {CMD_VIEW_FOLD_DEFAULT_LEVELS, FoldCommand},
    {CMD_TOOLBAR_TOGGLE_FOLDS, FoldCommand},
    {CMD_VIEW_FOLD_ALL_LEVELS, FoldCommand},
    {CMD_VIEW_FOLD_CURRENT_BLOCK, FoldCommand},
    {CMD_VIEW_FOLD_CURRENT_LEVEL, FoldCommand},
    {CMD_VIEW_FOLD_LEVEL_1, FoldCommand},
    {CMD_VIEW_FOLD_LEVEL_2, FoldCommand},
    {CMD_VIEW_FOLD_LEVEL_3, FoldCommand},
    {CMD_VIEW_FOLD_LEVEL_4, FoldCommand},
    {CMD_VIEW_FOLD_LEVEL_5, FoldCommand},
    {CMD_VIEW_FOLD_LEVEL_6, FoldCommand},
    {CMD_VIEW_FOLD_LEVEL_7, FoldCommand},
    {CMD_VIEW_FOLD_LEVEL_8, FoldCommand},
    {CMD_VIEW_FOLD_LEVEL_9, FoldCommand},
    {CMD_VIEW_FOLD_LEVEL_10, FoldCommand},
};

} // namespace

// Refers to the static table without copying it, so the caller may keep the span.
std::span<const CommandRoute> ViewCommandRoutes() {
    return ViewRoutes;
}

} // namespace Korvelin::App
