/*
 * Edits the completion, fill-up and auto-insert settings in one modal dialog. Small tables tie
 * control ids to settings and bits, and the same tables serve both directions:
 * ShowCompletionSettings fills the controls when the dialog opens, and StoreCompletionSettings
 * reads them back on OK. Both work on the process-wide settings, which stay untouched until the
 * typed counts have all been read. After a confirmed run, RunAutoCompletionSettingsDialog passes
 * the new fill-up characters and enclose mask on to the edit view.
 */
#include "app/core/settings/SettingsDialogRules.h"
#include "app/resources/SettingsDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/DialogControls.h"
#include "app/win32/dialogs/DialogItemText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/SettingCheckBoxes.h"
#include "app/win32/dialogs/settings/SettingsDialogs.h"
#include "app/win32/editview/EditViewCaller.h"
#include "commands/completion/AutoCompletion.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::App {

namespace {

using Commands::CompleteScope::Comment;
using Commands::CompleteScope::String;
using Commands::CompleteScope::Text;

// A check box that stands for one bit of a number setting.
struct SettingBitBox {
    int id;
    Setting setting;
    // A mask, not a bit index: it is tested with & and joined with |.
    int bit;
};

// Storing rebuilds each of the three numbers from zero out of these rows, so a bit without a row
// here is cleared on OK. With only parentheses (0x001) and brackets (0x004) ticked among the
// insert boxes, AutoInsertMask becomes 0x005.
constexpr SettingBitBox CompletionBitBoxes[] = {
    {.id = IDC_COMPLETION_CLOSE_TAGS, .setting = Setting::AutoCompleteOption, .bit = 0x01},
    {.id = IDC_COMPLETION_WHILE_TYPING, .setting = Setting::AutoCompleteOption, .bit = 0x02},
    {.id = IDC_COMPLETION_SCAN_DOCUMENT, .setting = Setting::AutoCompleteOption, .bit = 0x04},
    {.id = IDC_COMPLETION_DOCUMENT_ONLY, .setting = Setting::AutoCompleteOption, .bit = 0x08},
    {.id = IDC_COMPLETION_ENGLISH_IME, .setting = Setting::AutoCompleteOption, .bit = 0x10},
    {.id = IDC_COMPLETION_FILL_ENTER, .setting = Setting::AutoCFillUpMask, .bit = Commands::FillUpKey::Enter},
    {.id = IDC_COMPLETION_FILL_TAB, .setting = Setting::AutoCFillUpMask, .bit = Commands::FillUpKey::Tab},
    {.id = IDC_COMPLETION_FILL_SPACE, .setting = Setting::AutoCFillUpMask, .bit = Commands::FillUpKey::Space},
    {.id = IDC_COMPLETION_FILL_PUNCTUATION,
     .setting = Setting::AutoCFillUpMask,
     .bit = Commands::FillUpKey::Punctuation},
    {.id = IDC_INSERT_PARENTHESES, .setting = Setting::AutoInsertMask, .bit = 0x001},
    {.id = IDC_INSERT_BRACES, .setting = Setting::AutoInsertMask, .bit = 0x002},
    {.id = IDC_INSERT_BRACKETS, .setting = Setting::AutoInsertMask, .bit = 0x004},
    {.id = IDC_INSERT_ANGLE_BRACKETS, .setting = Setting::AutoInsertMask, .bit = 0x008},
    {.id = IDC_INSERT_DOUBLE_QUOTES, .setting = Setting::AutoInsertMask, .bit = 0x010},
    {.id = IDC_INSERT_SINGLE_QUOTES, .setting = Setting::AutoInsertMask, .bit = 0x020},
    {.id = IDC_INSERT_BACKTICKS, .setting = Setting::AutoInsertMask, .bit = 0x040},
    {.id = IDC_INSERT_SPACE_AFTER_COMMA, .setting = Setting::AutoInsertMask, .bit = 0x080},
    {.id = IDC_INSERT_SPACE_AFTER_COMMENT, .setting = Setting::AutoInsertMask, .bit = 0x100},
};

// The two scope groups: comment, string, plain text.
constexpr int ScopeBits[] = {Comment, String, Text};
// Both id lists must keep the order of ScopeBits, because the boxes and the bits are matched by
// index alone.
constexpr int CompleteInsideIds[] = {IDC_COMPLETION_IN_COMMENT, IDC_COMPLETION_IN_STRING, IDC_COMPLETION_IN_TEXT};
constexpr int ScanInsideIds[] = {IDC_COMPLETION_SCAN_IN_COMMENT, IDC_COMPLETION_SCAN_IN_STRING,
                                 IDC_COMPLETION_SCAN_IN_TEXT};

// The typed numbers, each kept within its setting's range.
struct CompletionNumber {
    int id;
    Setting setting;
    // Passed to ShowEditNumber when the edit is filled; the range of the stored value comes from
    // ClampTypedSetting instead.
    int limit;
};
constexpr CompletionNumber CompletionNumbers[] = {
    {.id = IDC_COMPLETION_VISIBLE_COUNT, .setting = Setting::AutoCVisibleItemCount, .limit = 8},
    {.id = IDC_COMPLETION_MIN_WORD, .setting = Setting::AutoCMinWordLength, .limit = 15},
    {.id = IDC_COMPLETION_MIN_NUMBER, .setting = Setting::AutoCMinNumberLength, .limit = 15},
};

constexpr SettingCheckBox AutoIndentBox[] = {{.control = IDC_COMPLETION_AUTO_INDENT, .setting = Setting::AutoIndent}};
// The radio buttons have consecutive ids from IDC_ASM_COMMENT_SEMICOLON to IDC_ASM_COMMENT_AT, and
// the offset from the first is the stored value.
constexpr int AsmCommentCount = 4;
constexpr int PunctuationLimit = 31;

// Joins the scope bits of the ticked boxes; no tick gives 0. The array reference fixes the length
// at three, so i stays valid for ScopeBits too.
int BoxBits(HWND dialog, const int (&ids)[3]) {
    int bits = 0;
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        if (IsBoxChecked(dialog, ids[i]))
            bits |= ScopeBits[i];
    }
    return bits;
}

void ShowCompletionSettings(HWND dialog) {
    const SettingsValues &settings = Process().settings;
    ShowSettingCheckBoxes(dialog, AutoIndentBox);
    for (const SettingBitBox &box : CompletionBitBoxes)
        CheckBox(dialog, box.id, (settings.Number(box.setting) & box.bit) != 0);
    // One setting holds both groups: the low part says where completion works, the high part where
    // words are scanned. CompletionScope joins the two again on storing.
    for (std::size_t i = 0; i < std::size(ScopeBits); ++i) {
        CheckBox(dialog, CompleteInsideIds[i], (settings.AutoCompleteScopeLow() & ScopeBits[i]) != 0);
        CheckBox(dialog, ScanInsideIds[i], (settings.AutoCompleteScopeHigh() & ScopeBits[i]) != 0);
    }
    for (const CompletionNumber &number : CompletionNumbers)
        ShowEditNumber(dialog, number.id, settings.Number(number.setting), number.limit);
    SetDlgItemTextW(dialog, IDC_COMPLETION_SCAN_TIME,
                    ToWide(ScanTimeoutText(settings.Number(Setting::AutoCScanWordsTimeout))).c_str());
    // EM_LIMITTEXT restrains typing but not text set by the program, so a longer stored text would
    // still appear whole; StoreCompletionSettings therefore cuts to the same limit.
    SendDlgItemMessageW(dialog, IDC_COMPLETION_PUNCTUATION, EM_LIMITTEXT, PunctuationLimit, 0);
    SetDlgItemTextW(dialog, IDC_COMPLETION_PUNCTUATION, ToWide(settings.Text(Setting::AutoCFillUpPunctuation)).c_str());
    const int asmComment = settings.Number(Setting::AsmLineCommentChar);
    // A stored value outside 0 to 3 selects the first button, so one button is checked whatever
    // the settings hold: 2 selects the third, 7 the first.
    CheckRadioButton(dialog, IDC_ASM_COMMENT_SEMICOLON, IDC_ASM_COMMENT_AT,
                     IDC_ASM_COMMENT_SEMICOLON + (asmComment >= 0 && asmComment < AsmCommentCount ? asmComment : 0));
}

// False, with the focus on the edit, when a count holds no number.
bool StoreCompletionSettings(HWND dialog) {
    // The counts are gathered here first and written after the loop, so a bad third field cannot
    // leave the first two already changed.
    int typed[std::size(CompletionNumbers)]{};
    for (std::size_t i = 0; i < std::size(CompletionNumbers); ++i) {
        const auto number = ReadEditNumber(dialog, CompletionNumbers[i].id);
        if (!number)
            return false;
        // A number out of range is adjusted rather than refused; only a field without a number
        // keeps the dialog open.
        typed[i] = ClampTypedSetting(CompletionNumbers[i].setting, *number);
    }
    SettingsValues &settings = Process().settings;
    for (std::size_t i = 0; i < std::size(CompletionNumbers); ++i)
        settings.SetNumber(CompletionNumbers[i].setting, typed[i]);
    StoreSettingCheckBoxes(dialog, AutoIndentBox);
    // Each pass collects the ticked rows of one setting, so the rows of the three masks may stand
    // in any order in the table.
    for (const Setting setting : {Setting::AutoCompleteOption, Setting::AutoCFillUpMask, Setting::AutoInsertMask}) {
        int value = 0;
        for (const SettingBitBox &box : CompletionBitBoxes) {
            if (box.setting == setting && IsBoxChecked(dialog, box.id))
                value |= box.bit;
        }
        settings.SetNumber(setting, value);
    }
    settings.SetNumber(Setting::AutoCompleteScope,
                       CompletionScope(BoxBits(dialog, CompleteInsideIds), BoxBits(dialog, ScanInsideIds)));
    // A scan time that cannot be read leaves the old timeout in place and does not stop OK, unlike
    // the counts above.
    if (const auto scan = ScanTimeoutFromText(GetDialogItemUnits(dialog, IDC_COMPLETION_SCAN_TIME)))
        settings.SetNumber(Setting::AutoCScanWordsTimeout, *scan);
    settings.SetText(Setting::AutoCFillUpPunctuation,
                     GetDialogItemUnits(dialog, IDC_COMPLETION_PUNCTUATION).substr(0, PunctuationLimit));
    // If no button is checked, the stored character stays as it was.
    for (int index = 0; index < AsmCommentCount; ++index) {
        if (IsBoxChecked(dialog, IDC_ASM_COMMENT_SEMICOLON + index))
            settings.SetNumber(Setting::AsmLineCommentChar, index);
    }
    return true;
}

// The list's fill-up characters and the enclosing of a selection by a typed
// bracket or quote follow the new settings at once.
void RenewCompletionCharacters() {
    // Reads the settings afresh, so it must run after they are stored. The punctuation is filtered
    // here and not on storing, so the settings keep the text as the user typed it, up to the
    // length limit.
    const SettingsValues &settings = Process().settings;
    const std::string fillUps =
        Commands::FillUpCharacters(settings.Number(Setting::AutoCFillUpMask),
                                   Commands::FilterFillUpPunctuation(settings.Text(Setting::AutoCFillUpPunctuation)));
    Tessera::Ecm::AutocSetFillUps(ViewCaller(), fillUps.c_str());
    Tessera::Ecm::SetSelectionEncloseMask(ViewCaller(), settings.Number(Setting::AutoInsertMask));
}

} // namespace

INT_PTR CALLBACK AutoCompletionSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        ShowCompletionSettings(dialog);
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    case WM_COMMAND:
        // StoreCompletionSettings is handed over as the action for OK; its false keeps the dialog
        // open so that the field can be corrected.
        return EndSettingsDialog(dialog, wParam, StoreCompletionSettings);
    default:
        return FALSE;
    }
}

// The edit view is renewed only after OK; a cancelled dialog has changed no setting, so there is
// nothing to pass on.
bool RunAutoCompletionSettingsDialog(HWND owner) {
    if (!RunDialogForOk(IDD_AUTO_COMPLETION_SETTINGS, owner, AutoCompletionSettingsDialogProc))
        return false;
    RenewCompletionCharacters();
    return true;
}

} // namespace Korvelin::App
