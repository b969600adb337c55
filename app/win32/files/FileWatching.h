// Watching the active document's file for changes made by other programs: a
// change notification on the file's folder and a check of the file's
// last-write time and size on a thread timer. A change is reported to the
// main window with APPM_FILE_CHANGED, at once or, in auto-reload mode, after
// a quiet time, so that a burst of writes gives one reload.
#pragma once

namespace Korvelin::App {

// Starts (or restarts) watching the current file, or stops when asked to,
// when "FileWatchingMode" is 0 or the document has no file.
void SetFileWatching(bool stop);
// Compares the file with the facts remembered at the start and acts on a change.
void CheckFileChanged();
// Watching is armed: a later change will still be reported.
bool FileWatchingActive();

} // namespace Korvelin::App
