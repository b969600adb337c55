// The commands that open one of the settings dialogs and, after OK, bring the
// edit view and the timers in line with what the dialog changed. A command is
// routed only once its dialog has a runner.
#include "app/core/ui/EditViewSetup.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/dialogs/settings/SettingsDialogs.h"
#include "app/win32/files/AutoSave.h"
#include "app/win32/files/FileWatching.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "commands/completion/AutoCompletion.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"
#include "schemes/apply/ApplyScheme.h"
#include "schemes/filevars/FileVariables.h"

#include <vector>

namespace Korvelin::App {

using namespace Tessera;

namespace {

// Bit 1 of "AutoCompleteOption": the completion list opens by itself while typing.
constexpr int AutoCompleteWhileTyping = 0x2;
// Bit 0 of "AutoSaveOption": the periodic autosave.
constexpr int AutoSavePeriodic = 0x1;

SettingsValues &DialogSettings() {
    return Process().settings;
}

void AfterTabSettings() {
    ApplyViewSettingThroughScheme([](Schemes::SchemeEngine &engine) {
        Schemes::ApplyTabSettings(engine.sink, CurrentDocument().settings, engine.settings.edit,
                                  engine.useGlobalTabSettings, engine.schemeTabs);
    });
}

void AfterWordWrapSettings() {
    SettingsValues &s = DialogSettings();
    const Schemes::FileVariables &block = CurrentDocument().settings;
    EditViewCaller &view = ViewCaller();
    Ecm::SetWrapMode(view, block.wordWrap ? s.Number(Setting::WordWrapMode) : 0);
    Ecm::SetMarginOptions(view, s.Number(Setting::WordWrapSelectSubLine));
    // The widths in force, the document's own or the ones it fell back to.
    Schemes::ApplyWrapIndent(TheSchemeEngine().sink, s.Number(Setting::WordWrapIndent), Ecm::GetTabWidth(view),
                             Ecm::GetIndent(view));
    ApplyWrapVisualFlags(view, s);
    RefreshToolbar();
}

void AfterLongLineSettings() {
    SettingsValues &s = DialogSettings();
    s.SetFlag(Setting::MarkLongLines, true);
    EditViewCaller &view = ViewCaller();
    Ecm::SetEdgeMode(view, s.Number(Setting::LongLineMode) == 1 ? 1 : 2);
    ApplyViewSettingThroughScheme(Schemes::ApplyLongLineMarkerColor);
    Ecm::SetEdgeColumn(view, CurrentDocument().settings.longLineLimit);
}

void AfterAutoCompletionSettings() {
    if ((DialogSettings().Number(Setting::AutoCompleteOption) & AutoCompleteWhileTyping) == 0)
        Commands::CancelAutoCompletion(ViewCaller());
}

void AfterFileChangeSettings() {
    SetFileWatching(false);
}

void AfterAutoSaveSettings() {
    // The timer starts again from now, whether or not the period changed.
    if (DialogSettings().Number(Setting::AutoSaveOption) & AutoSavePeriodic) {
        SetAutoSaveTimer(true);
    } else {
        DeleteAutoSaveCopies(false);
    }
}

using DialogRunner = bool (*)(HWND owner);

// The tab settings of the main window's scheme engine.
bool RunTabSettingsOfWindow(HWND owner) {
    return RunTabSettingsDialog(owner, TheSchemeEngine());
}

// From the menu the zoom dialog opens beside its owner, not at the status bar.
bool RunZoomLevelFromMenu(HWND owner) {
    return RunZoomLevelDialog(owner, false);
}

struct SettingsDialogCommand {
    int command;
    DialogRunner run;
    void (*afterOk)(); // null when the dialog applies its choice itself
};

// The runners are the dialogs' own entries, named after them.
constexpr SettingsDialogCommand SettingsDialogCommands[] = {
    {.command = CMD_SETTINGS_TAB_SETTINGS, .run = RunTabSettingsOfWindow, .afterOk = AfterTabSettings},
    {.command = CMD_SETTINGS_WORD_WRAP_SETTINGS, .run = RunWordWrapSettingsDialog, .afterOk = AfterWordWrapSettings},
    {.command = CMD_SETTINGS_LONG_LINE_SETTINGS, .run = RunLongLineSettingsDialog, .afterOk = AfterLongLineSettings},
    {.command = CMD_SETTINGS_AUTO_COMPLETION_SETTINGS,
     .run = RunAutoCompletionSettingsDialog,
     .afterOk = AfterAutoCompletionSettings},
    {.command = CMD_SETTINGS_FILE_CHANGE_NOTIFICATION,
     .run = RunFileChangeNotificationDialog,
     .afterOk = AfterFileChangeSettings},
    {.command = CMD_SETTINGS_AUTOSAVE_SETTINGS, .run = RunAutoSaveSettingsDialog, .afterOk = AfterAutoSaveSettings},
    {.command = CMD_VIEW_ZOOM_LEVEL, .run = RunZoomLevelFromMenu, .afterOk = nullptr},
};

void SettingsDialogCommandHandler(HWND window, int command, LPARAM) {
    for (const SettingsDialogCommand &entry : SettingsDialogCommands) {
        if (entry.command == command && entry.run(window) && entry.afterOk != nullptr)
            entry.afterOk();
    }
}

} // namespace

std::span<const CommandRoute> SettingsDialogCommandRoutes() {
    static const std::vector<CommandRoute> routes = [] {
        std::vector<CommandRoute> built;
        for (const SettingsDialogCommand &entry : SettingsDialogCommands) {
            built.push_back({entry.command, SettingsDialogCommandHandler});
        }
        return built;
    }();
    return routes;
}

} // namespace Korvelin::App
