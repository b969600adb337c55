// File > Browse: the external file browser started on a path. The program
// named in [Settings2] "filebrowser.exe" is used when set; otherwise the
// browser beside the editor, or the copy the editor carries. When nothing can
// be started the user is offered the browser's download page, or the path's
// folder is opened in the shell.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <string>

namespace Korvelin::App {

// The browser's download page, offered when no browser can be started.
inline constexpr wchar_t FileBrowserDownloadPage[] = L"https://brolvane.example.org/download";

// Starts a program or opens a document through the shell; tests stand in for
// it so that nothing is really started. Returns whether it started.
using ShellStarter = std::function<bool(SHELLEXECUTEINFOW &info)>;
// Installs a starter (empty: the shell's own); returns the previous one.
ShellStarter SetShellStarter(ShellStarter starter);
// Starts through the installed starter, or the shell's own.
bool StartThroughShell(SHELLEXECUTEINFOW &info);

// The program and the arguments a launch starts, before the path is added.
struct FileBrowserCommand {
    std::wstring program;
    std::wstring arguments;
};

// The configured browser (relative names looked up beside the editor), else
// the one beside the editor or the carried copy with the theme argument.
FileBrowserCommand FindFileBrowser();

// The launch; path may be empty (the browser then starts in its own place).
void LaunchFileBrowser(HWND owner, const std::wstring &path, bool offerDownload);

} // namespace Korvelin::App
