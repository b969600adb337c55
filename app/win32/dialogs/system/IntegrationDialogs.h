// The System Integration dialog (105) and the File Type Associations dialog
// (134): they read the registry's state when they open and write only what
// changed on OK.
#pragma once

#include "app/core/integration/RegistryStore.h"

#include <windows.h>

namespace Korvelin::App {

// The two Settings commands as dispatch handlers.
void SystemIntegrationCommand(HWND window, int command, LPARAM);
void FileAssociationsCommand(HWND window, int command, LPARAM);

// Tests give the dialogs another registry; null restores the system's.
RegistryStore *SetIntegrationRegistry(RegistryStore *store);

// What tells the shell that associations changed; tests count the calls.
using AssociationNotice = void (*)();
AssociationNotice SetAssociationNotice(AssociationNotice notice);

} // namespace Korvelin::App
