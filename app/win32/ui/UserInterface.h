// Plugs the menus, bars, status bar, title, command dispatch and the edit
// view's notifications into the main window.
#pragma once

namespace Korvelin::App {

class MainWindow;

// Called once before the main window is created.
void InstallUserInterface(MainWindow &window);

} // namespace Korvelin::App
