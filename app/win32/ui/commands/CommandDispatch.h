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
// The settings dialogs' commands.
std::span<const CommandRoute> SettingsDialogCommandRoutes();
// The Edit and Search menus' own commands.
std::span<const CommandRoute> ClipboardCommandRoutes();
std::span<const CommandRoute> InsertTextCommandRoutes();
std::span<const CommandRoute> SearchCommandRoutes();
std::span<const CommandRoute> EditMenuCommandRoutes();
// The Tools menu's conversions and actions on the selection, the Help menu
// with the integration dialogs, and the default fonts.
std::span<const CommandRoute> ToolsTextCommandRoutes();
std::span<const CommandRoute> HelpCommandRoutes();
std::span<const CommandRoute> DefaultFontCommandRoutes();
// Calculate Expression and Evaluate JS Expression, and Copy as RTF with code
// compress and pretty-print.
std::span<const CommandRoute> ScriptCommandRoutes();
std::span<const CommandRoute> FormatCommandRoutes();

// Every list the table is made from; an id routed in two of them is a fault.
std::span<const std::span<const CommandRoute>> CommandRouteLists();

// Whether the dispatcher does something with the id: a route of the table,
// a scheme item or a recent-file entry.
bool HasCommandRoute(int command);

// Sends a command back to the main window as the dispatcher's own.
void SendCommand(HWND window, int command);

} // namespace Korvelin::App
