// The one entry of every menu item, toolbar button and accelerator: a table
// of handlers indexed by command id, with the scheme items and the recent-file
// entries routed by range.
#pragma once

#include <windows.h>

#include <span>

namespace Korvelin::App {

using CommandHandler = void (*)(HWND window, int command, LPARAM lParam);

struct CommandRoute {
    int command;
    CommandHandler handler;
};

// Always 0. The command is the low word of wParam; lParam reaches the handler.
LRESULT DispatchCommand(HWND window, WPARAM wParam, LPARAM lParam);

// The routes of the File menu and of the commands that already work.
std::span<const CommandRoute> FileCommandRoutes();
std::span<const CommandRoute> BasicCommandRoutes();
std::span<const CommandRoute> FilePrintCommandRoutes();
// The View, Scheme, Settings and Tools menus' own commands and the window commands.
std::span<const CommandRoute> ViewCommandRoutes();
std::span<const CommandRoute> SchemeCommandRoutes();
std::span<const CommandRoute> SettingsCommandRoutes();
std::span<const CommandRoute> WindowCommandRoutes();
std::span<const CommandRoute> ToolsCommandRoutes();
// The settings dialogs' commands, each once its dialog is built.
std::span<const CommandRoute> SettingsDialogCommandRoutes();

// Sends a command back to the main window as the dispatcher's own.
void SendCommand(HWND window, int command);

} // namespace Korvelin::App
