// Watching the active document's file for changes made by other programs: a
// change notification on the file's folder and a check of the file's
// last-write time, size and identity on a thread timer. A change is reported
// to the main window with APPM_FILE_CHANGED, at once or, in auto-reload mode,
// after a quiet time, so that a burst of writes gives one reload. Each
// document remembers the state of its file that watching last accepted, so
// that a tab that becomes active is compared with its own file, not with the
// one watched before; nothing is looked at while a question or another modal
// dialog is open over the main window.
#pragma once

namespace Korvelin::App {

// Starts (or restarts) watching the current file as it is now, or stops when
// asked to, when "FileWatchingMode" is 0 or the document has no file.
void SetFileWatching(bool stop);
// The active document changed tabs: its file is watched from the state the
// document last accepted, and looked at once at the next tick, so that a
// change made while the tab was inactive is reported.
void WatchActivatedDocument();
// Compares the file with the facts remembered at the start and acts on a change.
void CheckFileChanged();
// Watching is armed: a later change will still be reported.
bool FileWatchingActive();

} // namespace Korvelin::App
