/*
 * Runs two modal settings dialogs that show shell integration and file associations as check boxes
 * and write them back on OK. The command functions open a dialog, whose procedure fills the
 * controls at WM_INITDIALOG and hands OK to an apply function. Registry access goes through
 * Registry() and the association notice through Notice(), both of which the setters at the end can
 * redirect. The integration dialog carries the bits it read at opening in DWLP_USER until OK,
 * while the associations dialog reads the registry again to find what differs.
 */
#include "app/win32/dialogs/system/IntegrationDialogs.h"

#include "app/core/integration/SystemIntegration.h"
#include "app/core/settings/Settings2Section.h"
#include "app/resources/IntegrationDialogIds.h"
#include "app/resources/PrintDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/DialogItemText.h"
#include "app/win32/dialogs/DialogSetup.h"
#include "app/win32/dialogs/system/ProgramAccess.h"
#include "app/win32/dialogs/system/WindowsRegistry.h"
#include "app/win32/settings/IniFile.h"
#include "common/IniDocument.h"

#include <shlobj.h>

#include <string>
#include <utility>

namespace Korvelin::App {

namespace {

// Returned by reference so that SetIntegrationRegistry can exchange the pointer in place; null
// means no replacement is set.
RegistryStore *&TestRegistry() {
    static RegistryStore *store = nullptr;
    return store;
}

void NotifyShell() {
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

AssociationNotice &Notice() {
    static AssociationNotice notice = NotifyShell;
    return notice;
}

// The choice is made anew on each call, so a replacement set while a dialog is open is used from
// the next access on. Callers should not keep the reference across a change of store.
RegistryStore &Registry() {
    static WindowsRegistry system;
    return TestRegistry() != nullptr ? *TestRegistry() : system;
}

IntegrationFacts CurrentFacts() {
    const AppProcess &process = Process();
    IntegrationFacts facts{.exe = ToU16(process.modulePath),
                           .appId = ToU16(process.appIdentity),
                           .elevated = process.elevated,
                           .machineWide = false};
    // The && skips the access list check for a process that is not elevated. An elevated one still
    // gets false when standard users could change the executable or its folder.
    facts.machineWide = facts.elevated && !StandardUsersCanChangeProgram(process.modulePath);
    return facts;
}

bool Checked(HWND dialog, int control) {
    return IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

// A disabled box counts as unchecked even if it shows a check mark. Without elevation the context
// menu and jump list choices therefore reach ApplyIntegration as false, whatever the registry held
// at opening.
bool EnabledAndChecked(HWND dialog, int control) {
    return IsWindowEnabled(GetDlgItem(dialog, control)) && Checked(dialog, control);
}

std::u16string TrimmedText(HWND dialog, int control) {
    // Blanks are trimmed before the length is cut, so leading ones do not use up the limit.
    std::u16string text(TrimBlanks(GetDialogItemUnits(dialog, control)));
    if (text.size() > IntegrationTextLimit)
        text.resize(IntegrationTextLimit);
    return text;
}

void InitIntegrationDialog(HWND dialog) {
    const IntegrationFacts facts = CurrentFacts();
    const IntegrationState state = ReadIntegrationState(Registry(), facts);
    // Kept for OK, where ApplyIntegration gets these bits as the state before the user's changes.
    SetWindowLongPtrW(dialog, DWLP_USER, static_cast<LONG_PTR>(state.bits));
    std::wstring menuText = ToWide(state.menuText);
    // The fallback is cut here because EM_LIMITTEXT restrains what the user types, not text set by
    // the program.
    if (menuText.empty())
        menuText = LoadText(IDS_EDIT_WITH).substr(0, IntegrationTextLimit);
    const std::wstring appName = state.appName.empty() ? ToWide(facts.appId) : ToWide(state.appName);
    SendDlgItemMessageW(dialog, IDC_INTEGRATION_MENU_TEXT, EM_LIMITTEXT, IntegrationTextLimit, 0);
    SendDlgItemMessageW(dialog, IDC_INTEGRATION_APP_NAME, EM_LIMITTEXT, IntegrationTextLimit, 0);
    SetDlgItemTextW(dialog, IDC_INTEGRATION_MENU_TEXT, menuText.c_str());
    SetDlgItemTextW(dialog, IDC_INTEGRATION_APP_NAME, appName.c_str());
    CheckDlgButton(dialog, IDC_INTEGRATION_CONTEXT_MENU,
                   (state.bits & IntegrationBit::ContextMenu) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_INTEGRATION_JUMP_LIST,
                   (state.bits & IntegrationBit::JumpList) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_INTEGRATION_NOTEPAD,
                   (state.bits & IntegrationBit::NotepadReplaced) != 0 ? BST_CHECKED : BST_UNCHECKED);
    if (!facts.elevated) {
        // The classes root takes writes only from an elevated process.
        EnableWindow(GetDlgItem(dialog, IDC_INTEGRATION_CONTEXT_MENU), FALSE);
        EnableWindow(GetDlgItem(dialog, IDC_INTEGRATION_JUMP_LIST), FALSE);
        // Read-only instead of disabled, so the texts can still be selected and copied.
        SendDlgItemMessageW(dialog, IDC_INTEGRATION_MENU_TEXT, EM_SETREADONLY, TRUE, 0);
        SendDlgItemMessageW(dialog, IDC_INTEGRATION_APP_NAME, EM_SETREADONLY, TRUE, 0);
    }
    PrepareDialog(dialog, DialogKind::Centred);
}

// A registered jump list needs the shell's recent list: [Settings2] goes back to its default.
void UseShellRecentList() {
    AppProcess &process = Process();
    if (process.settings2.Number(Setting2::ShellUseSystemMRU) == 1)
        return;
    // The value in memory is set along with the ini file, so the running program has the new
    // setting without reading the file again.
    process.settings2.SetNumber(Setting2::ShellUseSystemMRU, 1);
    IniFile(process.iniPath).DeleteKey(ToWide(Settings2SectionName), L"ShellUseSystemMRU");
}

// Must run before EndDialog, as it reads both the controls and the bits stored in the window. The
// facts are gathered afresh here and not carried over from opening.
void ApplyIntegrationDialog(HWND dialog) {
    const IntegrationChoice choice{.contextMenu = EnabledAndChecked(dialog, IDC_INTEGRATION_CONTEXT_MENU),
                                   .jumpList = EnabledAndChecked(dialog, IDC_INTEGRATION_JUMP_LIST),
                                   .replaceNotepad = Checked(dialog, IDC_INTEGRATION_NOTEPAD),
                                   .menuText = TrimmedText(dialog, IDC_INTEGRATION_MENU_TEXT),
                                   .appName = TrimmedText(dialog, IDC_INTEGRATION_APP_NAME)};
    const auto bitsBefore = static_cast<unsigned>(GetWindowLongPtrW(dialog, DWLP_USER));
    // The return value decides whether the recent list setting is touched; on false the ini file
    // stays as it is.
    if (ApplyIntegration(Registry(), CurrentFacts(), bitsBefore, choice))
        UseShellRecentList();
}

INT_PTR CALLBACK SystemIntegrationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        InitIntegrationDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            ApplyIntegrationDialog(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

constexpr int AssociationBox(std::size_t index) {
    return IDC_ASSOCIATION_FIRST + static_cast<int>(index);
}
// The boxes are addressed by adding an index to the first id, so their ids must be consecutive and
// in the order of AssociatedExtensions. This stops the build when an extension is added without a
// matching id.
static_assert(AssociationBox(AssociatedExtensions.size() - 1) == IDC_ASSOCIATION_LAST);

void CheckAllAssociations(HWND dialog, bool on) {
    for (std::size_t i = 0; i < AssociatedExtensions.size(); i++)
        CheckDlgButton(dialog, AssociationBox(i), on ? BST_CHECKED : BST_UNCHECKED);
}

// Compares each box with the registry as it is now, not as it was at opening, and skips those that
// already agree. With two boxes changed, two associations are set but the shell is told once,
// after the loop; with none changed it is not told at all.
void ApplyAssociations(HWND dialog) {
    const std::u16string exe = ToU16(Process().modulePath);
    bool changed = false;
    for (std::size_t i = 0; i < AssociatedExtensions.size(); i++) {
        const bool wanted = Checked(dialog, AssociationBox(i));
        if (wanted == IsExtensionAssociated(Registry(), AssociatedExtensions[i]))
            continue;
        SetExtensionAssociation(Registry(), AssociatedExtensions[i], exe, wanted);
        changed = true;
    }
    if (changed)
        Notice()();
}

INT_PTR CALLBACK FileAssociationsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        for (std::size_t i = 0; i < AssociatedExtensions.size(); i++) {
            if (IsExtensionAssociated(Registry(), AssociatedExtensions[i]))
                CheckDlgButton(dialog, AssociationBox(i), BST_CHECKED);
        }
        PrepareDialog(dialog, DialogKind::Centred);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ASSOCIATION_SELECT_ALL:
        case IDC_ASSOCIATION_CLEAR_ALL:
            // Both buttons change just the boxes; the registry is untouched until OK, so Cancel
            // still discards the result.
            CheckAllAssociations(dialog, LOWORD(wParam) == IDC_ASSOCIATION_SELECT_ALL);
            return TRUE;
        case IDOK:
            ApplyAssociations(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

void SystemIntegrationCommand(HWND window, int, LPARAM) {
    DialogBoxWithMessageFont(Process().resourceInstance, IDD_SYSTEM_INTEGRATION, window, SystemIntegrationDialogProc,
                             0);
}

void FileAssociationsCommand(HWND window, int, LPARAM) {
    DialogBoxWithMessageFont(Process().resourceInstance, IDD_FILE_ASSOCIATIONS, window, FileAssociationsDialogProc, 0);
}

// Returns the former replacement, or null if there was none, so a caller can put it back. The
// pointer is not owned: the store must outlive its use here.
RegistryStore *SetIntegrationRegistry(RegistryStore *store) {
    return std::exchange(TestRegistry(), store);
}

AssociationNotice SetAssociationNotice(AssociationNotice notice) {
    // Null is turned into NotifyShell before it is stored, which lets ApplyAssociations call the
    // notice without a test.
    return std::exchange(Notice(), notice != nullptr ? notice : NotifyShell);
}

} // namespace Korvelin::App
