// The command-line help box and the Help commands that open the project's
// web pages. The addresses are settings of the build; an empty address
// opens nothing.
#pragma once

#include <windows.h>

namespace Korvelin::App {

// The help text of the command line in a message box with the program's
// icon; themed and centred on the owner when there is one.
void ShowCommandLineHelp(HWND owner);

// Opens the web page of a Help command (40502-40507) or an About-box link
// (controls 101-106); other ids and empty addresses do nothing.
void OpenProjectLink(HWND window, int id);

// Whether the build gave the link or command an address.
bool ProjectLinkHasAddress(int id);

// The Help commands as dispatch handlers.
void CommandLineHelpCommand(HWND window, int command, LPARAM);
void ProjectLinkCommand(HWND window, int command, LPARAM);

} // namespace Korvelin::App
