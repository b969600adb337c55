// The File menu's hand-overs to the system and other programs: page setup and
// printing, a backup copy, a desktop link and the external file browser.
#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/files/DesktopShortcut.h"
#include "app/win32/files/FileBrowserLaunch.h"
#include "app/win32/files/saving/BackupCopies.h"
#include "app/win32/print/PageSetup.h"
#include "app/win32/print/PrintDocument.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/CommandDispatch.h"

namespace Korvelin::App {

namespace {

// lParam of Print: bit 0 prints on the default printer without the dialog;
// above 1 the program ends after printing (the command line's print switches).
constexpr LPARAM PrintOnDefaultPrinter = 0x1;
constexpr LPARAM ExitAfterPrinting = 1;

std::wstring JobTitle() {
    const std::wstring &path = CurrentDocument().path;
    if (!path.empty()) {
        const std::u16string name = Chrome::ShellDisplayName(ToU16(path));
        if (!name.empty())
            return ToWide(name);
    }
    return LoadText(IDS_UNTITLED);
}

void FilePageSetup(HWND window, int, LPARAM) {
    RunPageSetup(window);
}

void FilePrint(HWND window, int command, LPARAM lParam) {
    const LPARAM request = command == CMD_TOOLBAR_PRINT ? 0 : lParam;
    const std::wstring title = JobTitle();
    if (!PrintDocument(window, title, (request & PrintOnDefaultPrinter) != 0))
        ShowMessage(MB_ICONWARNING, IDS_MSG_PRINT_ERROR, {title});
    // Started only to print, the program ends whether the job could start or not.
    if (request > ExitAfterPrinting)
        SendCommand(window, CMD_FILE_EXIT);
}

void FileSaveBackup(HWND, int, LPARAM) {
    // Failures are silent as for every autosave copy; the error is kept.
    SaveBackupCopy(SystemFileSystem());
}

void FileCreateDesktopLink(HWND, int, LPARAM) {
    const std::wstring &path = CurrentDocument().path;
    if (path.empty())
        return;
    if (!CreateDesktopShortcut(path))
        ShowMessage(MB_ICONWARNING, IDS_MSG_DESKTOP_LINK_ERROR);
}

void FileBrowse(HWND window, int, LPARAM) {
    LaunchFileBrowser(window, CurrentDocument().path, true);
}

constexpr CommandRoute PrintAndShellRoutes[] = {
    {CMD_FILE_PAGE_SETUP, FilePageSetup},
    {CMD_FILE_PRINT, FilePrint},
    {CMD_TOOLBAR_PRINT, FilePrint},
    {CMD_FILE_SAVE_BACKUP, FileSaveBackup},
    {CMD_FILE_CREATE_DESKTOP_LINK, FileCreateDesktopLink},
    {CMD_FILE_BROWSE, FileBrowse},
    {CMD_TOOLBAR_BROWSE, FileBrowse},
};

} // namespace

std::span<const CommandRoute> FilePrintCommandRoutes() {
    return PrintAndShellRoutes;
}

} // namespace Korvelin::App
