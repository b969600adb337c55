// The Tools menu's commands that start programs or this program again: the
// save before tools, Run as Administrator, Restart, Open in New Window,
// Execute Document, and the Hanja conversion the edit view runs.
#include "app/core/shell/InstanceCommandLine.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/FileBrowserLaunch.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/system/NewInstances.h"

#include <shlwapi.h>

#include <string>

namespace Korvelin::App {

namespace {

void InvertToolsFlag(HWND, int command, LPARAM) {
    SettingsValues &s = Process().settings;
    const Setting setting = command == CMD_TOOLS_SAVE_BEFORE_RUNNING_TOOLS ? Setting::SaveBeforeRunningTools
                                                                           : Setting::OpenFolderWithBrolvane;
    s.SetFlag(setting, !s.Flag(setting));
}

void RunAsAdministratorCommand(HWND window, int, LPARAM) {
    if (RelaunchElevated(ElevateOption::Command, {}))
        DestroyWindow(window);
}

// The current document opened by a new instance of the program.
bool StartWithCurrentDocument() {
    return SavedBeforeTools() &&
           StartNewInstance(BuildInstanceCommandLine(CurrentDocument().path, InstanceLineFlag::NewWindow), false);
}

void OpenInNewWindowCommand(HWND, int, LPARAM) {
    StartWithCurrentDocument();
}

// The old window closes through the save prompts of every modified tab: a
// restart never drops unsaved text, and a cancelled prompt leaves it open.
void RestartCommand(HWND, int, LPARAM) {
    if (StartWithCurrentDocument())
        TheMainWindow().CloseAllDocuments();
}

void ExecuteDocumentCommand(HWND, int, LPARAM) {
    const std::wstring path = CurrentDocument().path;
    if (path.empty() || !SavedBeforeTools())
        return;
    std::wstring folder = path;
    PathRemoveFileSpecW(folder.data());
    folder.resize(wcslen(folder.c_str()));
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = TheMainWindow().Handle();
    info.lpFile = path.c_str();
    info.lpDirectory = folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    StartThroughShell(info);
}

// The edit view's input-method code converts the Hanja at the caret as the Hanja key does.
void HanjaToHangulCommand(HWND, int, LPARAM) {
    SendMessageW(TheMainWindow().Edit().Window(), WM_IME_KEYDOWN, VK_HANJA, 0);
}

constexpr CommandRoute ToolsRoutes[] = {
    {CMD_TOOLS_SAVE_BEFORE_RUNNING_TOOLS, InvertToolsFlag},
    {CMD_TOOLS_USE_BROLVANE_TO_OPEN_FOLDER, InvertToolsFlag},
    {CMD_TOOLS_RUN_AS_ADMINISTRATOR, RunAsAdministratorCommand},
    {CMD_TOOLS_RESTART, RestartCommand},
    {CMD_TOOLS_OPEN_IN_NEW_WINDOW, OpenInNewWindowCommand},
    {CMD_TOOLS_EXECUTE_DOCUMENT, ExecuteDocumentCommand},
    {CMD_TOOLBAR_EXECUTE_DOCUMENT, ExecuteDocumentCommand},
    {CMD_TOOLS_TRANSLITERATE_KOREAN_HANJA_TO_HANGUL, HanjaToHangulCommand},
};

} // namespace

std::span<const CommandRoute> ToolsCommandRoutes() {
    return ToolsRoutes;
}

} // namespace Korvelin::App
