// The status bar's update on the window: the model's parts measured in the
// bar's font and set with redraw switched off around them, and the window title.
#pragma once

namespace Korvelin::App {

// Callers call it only when the status bar is shown and the interface is ready.
void UpdateStatusBar();

// Callers skip it while a file is loading.
void UpdateWindowTitle();

} // namespace Korvelin::App
