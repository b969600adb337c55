/*
 * Finds an external file browser, starts it on a path and falls back when that fails.
 * FindFileBrowser settles the program and its first arguments, and LaunchFileBrowser adds the path
 * and starts it. Each start passes through one replaceable starter, so a test that installs its
 * own sees the fallbacks as well.
 */
#include "app/win32/files/FileBrowserLaunch.h"

#include "app/core/commandline/FirstArgument.h"
#include "app/core/commandline/QuotedArgument.h"
#include "app/resources/PrintDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/LongPaths.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/base/WideText.h"
#include "app/win32/files/CarriedFiles.h"

#include <shlwapi.h>

namespace Korvelin::App {

namespace {

constexpr wchar_t BrowserFileName[] = L"Brolvane.exe";
constexpr DWORD ProgramSettingCapacity = 265; // 264 characters and the terminator
constexpr UINT DownloadQuestionFlags = MB_YESNO | MB_ICONWARNING;

ShellStarter &Starter() {
    static ShellStarter starter;
    return starter;
}

bool Start(SHELLEXECUTEINFOW &info) {
    if (Starter())
        return Starter()(info);
    // The shell must report success twice: hInstApp values of 32 and below are error codes.
    return ShellExecuteExW(&info) != FALSE && reinterpret_cast<INT_PTR>(info.hInstApp) > 32;
}

bool IsFile(const std::wstring &path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring ConfiguredBrowser() {
    const std::wstring &ini = Process().iniPath;
    if (ini.empty())
        return {};
    wchar_t text[ProgramSettingCapacity]{};
    // A missing key yields an empty text, which FindFileBrowser takes as not configured; a value
    // longer than 264 characters is cut.
    GetPrivateProfileStringW(L"Settings2", L"filebrowser.exe", L"", text, ProgramSettingCapacity, ini.c_str());
    return text;
}

void OpenFolderOf(HWND owner, const std::wstring &path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // An existing folder opens itself; anything else, a missing path included, opens the folder
    // part of its text.
    const std::wstring folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                                    ? path
                                    : std::wstring(FolderPart(path));
    if (folder.empty())
        return;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = owner;
    info.lpVerb = L"open";
    info.lpFile = folder.c_str();
    info.nShow = SW_SHOW;
    Start(info);
}

} // namespace

bool StartThroughShell(SHELLEXECUTEINFOW &info) {
    return Start(info);
}

ShellStarter SetShellStarter(ShellStarter starter) {
    // A moved-from std::function holds an unspecified value, so the slot must be assigned again
    // right away.
    ShellStarter previous = std::move(Starter());
    Starter() = std::move(starter);
    return previous;
}

FileBrowserCommand FindFileBrowser() {
    const std::wstring configured = ConfiguredBrowser();
    if (!configured.empty()) {
        std::u16string first;
        std::u16string rest;
        SplitFirstArgument(ToU16(configured), first, &rest);
        std::wstring program = ToWide(first);
        // A relative name not found beside the editor stays as given, which leaves the shell to
        // search for it.
        if (PathIsRelativeW(program.c_str())) {
            const std::wstring beside = JoinPath(Process().moduleFolder, program);
            if (IsFile(beside))
                program = beside;
        }
        // Returned without checking that the program exists, so a wrong setting shows only when
        // the start fails; no theme argument is added.
        return FileBrowserCommand{.program = program, .arguments = ToWide(rest)};
    }
    std::wstring program = JoinPath(Process().moduleFolder, BrowserFileName);
    if (!IsFile(program)) {
        const std::wstring data = GetVersionDataFolder();
        const std::wstring carried = JoinPath(data, BrowserFileName);
        // The empty folder is ruled out before anything is written. A failed write leaves the
        // program empty, which LaunchFileBrowser treats as not started.
        program = !data.empty() && WriteResourceToFile(IDR_RCDATA_FILE_BROWSER, carried) ? carried : std::wstring();
    }
    return FileBrowserCommand{.program = program, .arguments = Process().DarkModeActive() ? L"-T dark" : L"-T light"};
}

void LaunchFileBrowser(HWND owner, const std::wstring &path, bool offerDownload) {
    const FileBrowserCommand command = FindFileBrowser();
    std::wstring arguments = command.arguments;
    if (!path.empty()) {
        if (!arguments.empty())
            arguments += L' ';
        // Always quoted: a path must stay one argument, whatever it holds.
        const std::u16string quoted = QuotedArgument(ToU16(path));
        // With arguments "-T dark" and the path C:\a b, the line becomes -T dark "C:\a b".
        arguments.append(quoted.begin(), quoted.end());
    }
    bool started = false;
    if (!command.program.empty()) {
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof(info);
        // The shell shows no error box of its own, because a failed start is answered by the
        // fallbacks below.
        info.fMask = SEE_MASK_NOZONECHECKS | SEE_MASK_FLAG_NO_UI;
        info.hwnd = owner;
        info.lpFile = command.program.c_str();
        info.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
        info.nShow = SW_SHOWNORMAL;
        started = Start(info);
    }
    if (started)
        return;
    // The two fallbacks exclude each other: answering No here does not open the folder, and
    // without the offer an empty path ends the launch silently.
    if (offerDownload) {
        if (ShowMessage(DownloadQuestionFlags, IDS_MSG_NO_FILE_BROWSER, {FileBrowserDownloadPage}) == IDYES) {
            SHELLEXECUTEINFOW info{};
            info.cbSize = sizeof(info);
            info.hwnd = owner;
            info.lpVerb = L"open";
            info.lpFile = FileBrowserDownloadPage;
            info.nShow = SW_SHOWNORMAL;
            Start(info);
        }
    } else if (!path.empty()) {
        OpenFolderOf(owner, path);
    }
}

} // namespace Korvelin::App
