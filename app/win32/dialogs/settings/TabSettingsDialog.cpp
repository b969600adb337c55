/*
 * Edits tab width, indent width and tabs-as-spaces at three levels: global, scheme and document. A
 * lower group can inherit from the one above; its fields are then disabled and mirror that group
 * as it is edited, so changes flow from global to scheme to file. On OK the typed values are read
 * first, then stored in the settings, the engine and the document, and last the scheme's keys go
 * to the ini file. The dialog procedure reaches the engine through dialogEngine, which
 * RunTabSettingsDialog sets for the length of the run.
 */
#include "app/core/settings/TabSettingsChoice.h"
#include "app/resources/AppResourceIds.h"
#include "app/resources/SettingsDialogIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/DialogControls.h"
#include "app/win32/dialogs/DialogItemText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/SettingCheckBoxes.h"
#include "app/win32/dialogs/settings/SettingsDialogs.h"
#include "app/win32/settings/IniFile.h"
#include "base/paths/FilePaths.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/ini/StyleSets.h"

#include <utility>

namespace Korvelin::App {

namespace {

constexpr int TabNumberLimit = 15;

// One group's three controls.
struct TabGroupIds {
    int width;
    int indent;
    int spaces;
};
constexpr TabGroupIds GlobalTabIds{
    .width = IDC_TAB_GLOBAL_WIDTH, .indent = IDC_TAB_GLOBAL_INDENT, .spaces = IDC_TAB_GLOBAL_SPACES};
constexpr TabGroupIds SchemeTabIds{
    .width = IDC_TAB_SCHEME_WIDTH, .indent = IDC_TAB_SCHEME_INDENT, .spaces = IDC_TAB_SCHEME_SPACES};
constexpr TabGroupIds FileTabIds{
    .width = IDC_TAB_FILE_WIDTH, .indent = IDC_TAB_FILE_INDENT, .spaces = IDC_TAB_FILE_SPACES};

// The engine the dialog shows and stores into, while it is open.
Schemes::SchemeEngine *dialogEngine = nullptr;

// Valid only while RunTabSettingsDialog is running; outside it the pointer is null and must not be
// followed.
Schemes::SchemeEngine &TheSchemeEngine() {
    return *dialogEngine;
}

// Without a current scheme the default one stands in, so loading and writing the tab keys address
// the same scheme.
const Schemes::SchemeRecord &CurrentTabScheme() {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    return engine.current != nullptr ? *engine.current : engine.DefaultScheme();
}

void ShowTabGroup(HWND dialog, const TabGroupIds &ids, const Schemes::TabSettings &tabs) {
    ShowEditNumber(dialog, ids.width, tabs.tabWidth, TabNumberLimit);
    ShowEditNumber(dialog, ids.indent, tabs.indentWidth, TabNumberLimit);
    CheckBox(dialog, ids.spaces, tabs.tabsAsSpaces);
}

// The group takes the texts and the box of the group above it.
void CopyTabGroup(HWND dialog, const TabGroupIds &from, const TabGroupIds &to) {
    // Copies the raw text, not a parsed number, so a half-typed or empty field above is mirrored
    // as it is.
    for (const auto [source, target] : {std::pair{from.width, to.width}, std::pair{from.indent, to.indent}})
        SetDlgItemTextW(dialog, target, ToWide(GetDialogItemUnits(dialog, source)).c_str());
    CheckBox(dialog, to.spaces, IsBoxChecked(dialog, from.spaces));
}

void EnableTabGroup(HWND dialog, const TabGroupIds &ids, bool enable) {
    for (const int id : {ids.width, ids.indent, ids.spaces})
        EnableControl(dialog, id, enable);
}

// The document's numbers even when it has none of its own; the DocumentTabBits in found tell
// whether they count.
Schemes::TabSettings DocumentTabs() {
    const Schemes::FileVariables &document = CurrentDocument().settings;
    return {.tabWidth = document.tabWidth, .indentWidth = document.indentWidth, .tabsAsSpaces = document.tabsAsSpaces};
}

// refresh: a group that does not inherit shows its stored values again (when
// its inherit box was switched); an edit above it leaves its own values alone.
// A document without values of its own starts from the scheme's.
void UpdateFileTabFields(HWND dialog, bool refresh) {
    const bool useScheme = IsBoxChecked(dialog, IDC_TAB_FILE_USE_SCHEME);
    // When the box is cleared and the document has no values of its own, neither branch runs: the
    // fields keep the scheme's copied values, now open to editing.
    if (useScheme)
        CopyTabGroup(dialog, SchemeTabIds, FileTabIds);
    else if (refresh && (CurrentDocument().settings.found & DocumentTabBits) != 0)
        ShowTabGroup(dialog, FileTabIds, DocumentTabs());
    EnableTabGroup(dialog, FileTabIds, !useScheme);
}

void UpdateSchemeTabFields(HWND dialog, bool refresh) {
    const bool useGlobal = IsBoxChecked(dialog, IDC_TAB_SCHEME_USE_GLOBAL);
    if (useGlobal)
        CopyTabGroup(dialog, GlobalTabIds, SchemeTabIds);
    else if (refresh)
        ShowTabGroup(dialog, SchemeTabIds, TheSchemeEngine().schemeTabs);
    EnableTabGroup(dialog, SchemeTabIds, !useGlobal);
    // Goes on to the file group, which may mirror the scheme fields just changed; it must come
    // last to copy their new texts.
    UpdateFileTabFields(dialog, refresh);
}

// Returns TRUE when the dialog's default focus stays.
BOOL ShowTabSettings(HWND dialog) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    // Must come before the scheme group is shown, which reads engine.schemeTabs.
    const bool schemeUsesGlobal = Schemes::LoadSchemeTabSettings(engine, CurrentTabScheme());
    const SettingsValues &settings = Process().settings;
    ShowTabGroup(dialog, GlobalTabIds,
                 {.tabWidth = settings.Number(Setting::TabWidth),
                  .indentWidth = settings.Number(Setting::IndentWidth),
                  .tabsAsSpaces = settings.Flag(Setting::TabsAsSpaces)});
    SetDlgItemTextW(dialog, IDC_TAB_SCHEME_GROUP, ToWide(Schemes::GetSchemeDisplayName(engine)).c_str());
    const std::wstring &path = CurrentDocument().path;
    SetDlgItemTextW(dialog, IDC_TAB_FILE_GROUP,
                    path.empty() ? LoadText(IDS_UNTITLED).c_str() : std::wstring(FileNamePart(path)).c_str());
    ShowTabGroup(dialog, SchemeTabIds, engine.schemeTabs);
    ShowTabGroup(dialog, FileTabIds, DocumentTabs());
    CheckBox(dialog, IDC_TAB_SCHEME_USE_GLOBAL, schemeUsesGlobal);
    // No tab bit set means the document has no tab values of its own and so follows the scheme.
    const bool fileUsesScheme = (CurrentDocument().settings.found & DocumentTabBits) == 0;
    CheckBox(dialog, IDC_TAB_FILE_USE_SCHEME, fileUsesScheme);
    const int backspace = settings.Number(Setting::BackspaceUnindents);
    CheckBox(dialog, IDC_TAB_KEY_INDENTS, settings.Flag(Setting::TabIndents));
    // Two independent bits share this number: 1 unindents, 2 is the smart delete, so 3 ticks both
    // boxes.
    CheckBox(dialog, IDC_TAB_BACKSPACE_UNINDENTS, (backspace & 1) != 0);
    CheckBox(dialog, IDC_TAB_BACKSPACE_SMART_DELETE, (backspace & 2) != 0);
    CheckBox(dialog, IDC_TAB_DETECT_INDENTATION, settings.Flag(Setting::DetectIndentation));
    // Runs after both inherit boxes are set, since it reads them to decide which groups to copy
    // and disable.
    UpdateSchemeTabFields(dialog, true);
    if (fileUsesScheme && schemeUsesGlobal)
        return TRUE;
    // The focus goes to the lowest group with values of its own: the file's if it does not
    // inherit, else the scheme's. With both inheriting, their edits are disabled and the default
    // focus stays.
    HWND edit = GetDlgItem(dialog, fileUsesScheme ? IDC_TAB_SCHEME_WIDTH : IDC_TAB_FILE_WIDTH);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    // FALSE tells the system that the focus is already set; TRUE would let it move the focus to
    // its default control.
    return FALSE;
}

// A group's numbers; false (the focus on the edit) when one holds none.
bool ReadTabGroup(HWND dialog, const TabGroupIds &ids, TypedTabs &typed) {
    const auto width = ReadEditNumber(dialog, ids.width);
    if (!width)
        return false;
    const auto indent = ReadEditNumber(dialog, ids.indent);
    if (!indent)
        return false;
    // Assigned only once both numbers are read, so a failure leaves typed untouched.
    typed = {.tabWidth = *width, .indentWidth = *indent, .tabsAsSpaces = IsBoxChecked(dialog, ids.spaces)};
    return true;
}

void WriteSchemeTabKeys(const Schemes::SchemeEngine &engine, const Schemes::SchemeRecord &scheme) {
    const IniFile ini(ToWide(engine.mainIniPath));
    // If the ini file cannot be prepared, no key is written or deleted; the values already stored
    // in memory stay.
    if (!ini.Prepare())
        return;
    const std::wstring section = ToWide(scheme.name);
    // A key without a value is removed instead of written empty, so no stale entry remains in the
    // scheme's section.
    for (const SchemeTabKey &key : SchemeTabKeys(scheme, engine.schemeTabs, engine.useGlobalTabSettings)) {
        if (key.value)
            ini.WriteKey(section, ToWide(key.key), ToWide(*key.value));
        else
            ini.DeleteKey(section, ToWide(key.key));
    }
}

// False when a field holds no number (the dialog stays open).
bool StoreTabSettings(HWND dialog) {
    TabSettingsChoice choice{.schemeUsesGlobal = IsBoxChecked(dialog, IDC_TAB_SCHEME_USE_GLOBAL),
                             .fileUsesScheme = IsBoxChecked(dialog, IDC_TAB_FILE_USE_SCHEME),
                             .tabIndents = IsBoxChecked(dialog, IDC_TAB_KEY_INDENTS),
                             .backspaceUnindents = IsBoxChecked(dialog, IDC_TAB_BACKSPACE_UNINDENTS),
                             .backspaceSmartDelete = IsBoxChecked(dialog, IDC_TAB_BACKSPACE_SMART_DELETE),
                             .detectIndentation = IsBoxChecked(dialog, IDC_TAB_DETECT_INDENTATION)};
    // The short-circuit skips inheriting groups, so their mirrored fields are not checked on their
    // own account. Nothing has been stored yet when this returns false.
    if (!ReadTabGroup(dialog, GlobalTabIds, choice.global) ||
        (!choice.schemeUsesGlobal && !ReadTabGroup(dialog, SchemeTabIds, choice.scheme)) ||
        (!choice.fileUsesScheme && !ReadTabGroup(dialog, FileTabIds, choice.file)))
        return false;
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    Schemes::FileVariables &document = CurrentDocument().settings;
    StoreTabSettingsChoice(choice, {.settings = Process().settings,
                                    .schemeTabs = engine.schemeTabs,
                                    .schemeUsesGlobal = engine.useGlobalTabSettings,
                                    .document = document});
    // The scheme engine reads files and applies their tab settings from its own copies.
    engine.settings.fileVariables.tabIndents = choice.tabIndents;
    // Taken from the document after StoreTabSettingsChoice has run, so the engine's copy matches
    // what the document now holds.
    Schemes::FileVariables &applied = engine.fileVariables;
    applied.tabWidth = document.tabWidth;
    applied.indentWidth = document.indentWidth;
    applied.tabsAsSpaces = document.tabsAsSpaces;
    // Replaces just the tab bits and keeps the engine's other found bits. Were the mask 0x3, an
    // applied 0x9 and a document 0x6 would give 0x8 | 0x2 = 0xA.
    applied.found = (applied.found & ~DocumentTabBits) | (document.found & DocumentTabBits);
    // Comes after the choice is stored, because the keys are built from the engine's scheme tabs
    // and inherit flag.
    WriteSchemeTabKeys(engine, CurrentTabScheme());
    return true;
}

} // namespace

INT_PTR CALLBACK TabSettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        const BOOL defaultFocus = ShowTabSettings(dialog);
        PrepareDialog(dialog, DialogKind::Centred);
        return defaultFocus;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_TAB_SCHEME_USE_GLOBAL:
            // Switching the box asks for a refresh, so a scheme that stops inheriting shows its
            // stored values again.
            UpdateSchemeTabFields(dialog, true);
            return TRUE;
        case IDC_TAB_FILE_USE_SCHEME:
            UpdateFileTabFields(dialog, true);
            return TRUE;
        case IDC_TAB_GLOBAL_WIDTH:
        case IDC_TAB_GLOBAL_INDENT:
            // Edits send other notifications too, such as focus changes; only a new text needs
            // mirroring. Texts set by CopyTabGroup can raise EN_CHANGE as well, but copies run
            // only downward, so the chain ends at the file group.
            if (HIWORD(wParam) == EN_CHANGE)
                UpdateSchemeTabFields(dialog, false);
            return TRUE;
        case IDC_TAB_GLOBAL_SPACES:
            // No refresh here: it would overwrite what the user has typed in a group that does not
            // inherit.
            UpdateSchemeTabFields(dialog, false);
            return TRUE;
        case IDC_TAB_SCHEME_WIDTH:
        case IDC_TAB_SCHEME_INDENT:
            if (HIWORD(wParam) == EN_CHANGE)
                UpdateFileTabFields(dialog, false);
            return TRUE;
        case IDC_TAB_SCHEME_SPACES:
            UpdateFileTabFields(dialog, false);
            return TRUE;
        default:
            return EndSettingsDialog(dialog, wParam, StoreTabSettings);
        }
    default:
        return FALSE;
    }
}

bool RunTabSettingsDialog(HWND owner, Schemes::SchemeEngine &engine) {
    // Set before the dialog runs, because WM_INITDIALOG already needs the engine. The former
    // pointer is put back afterwards, so a nested run returns to the outer engine and the
    // outermost one to null.
    Schemes::SchemeEngine *const outer = std::exchange(dialogEngine, &engine);
    const bool ok = RunDialogForOk(IDD_TAB_SETTINGS, owner, TabSettingsDialogProc);
    dialogEngine = outer;
    return ok;
}

} // namespace Korvelin::App
