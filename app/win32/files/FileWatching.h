// Watching the active document's file for changes made by other programs: a
// change notification on the file's folder and a check of the file's
// last-write time, size and identity on a thread timer. A change is reported
// to the main window with APPM_FILE_CHANGED, at once or, in auto-reload mode,
// after a quiet time, so that a burst of writes gives one reload. Each
// document remembers the state of its file that watching last accepted, so
// that a tab that becomes active is compared with its own file, not with the
// one watched before; nothing is looked at while a question or another modal
// dialog is open over the main window, nor, when it would be asked about,
// while the user is typing. Apart from what watching has seen or
// been answered, each document also remembers its file as it last read or
// wrote it: a save in place compares the file with that first, and its
// writer once more just before it cuts the file.
#pragma once

#include "app/core/files/FileWatchState.h"

#include <cstdint>

namespace Korvelin::App {

// Starts (or restarts) watching the current file as it is now, or stops when
// asked to, when "FileWatchingMode" is 0 or the document has no file.
void SetFileWatching(bool stop);
// The document's file was just read or written, and the handle that did it
// left it as `asLeft` (taken before that handle closed, so that a write by
// another program since then is not taken for the document's own): that is
// the file the document holds (a save in place compares with it), and
// watching starts from it, comparing the file with it at the next tick so
// that a write made meanwhile is seen. Facts that could not be read stand for
// the file as it is now.
void AcceptFileState(const WatchedFileFacts &asLeft);
// The document's file is there and is not as the document last read or wrote
// it: another program changed or replaced it since. Writing over it needs the
// user's word.
bool FileChangedSinceAccepted();
// The active document changed tabs: its file is watched from the state the
// document last accepted, and looked at once at the next tick, so that a
// change made while the tab was inactive is reported.
void WatchActivatedDocument();
// Compares the file with the facts remembered at the start and acts on a change.
void CheckFileChanged();
// Watching is armed: a later change will still be reported.
bool FileWatchingActive();
// The program took a key the user typed. Until typing has paused for
// TypingPause, a change that would be asked about waits: its question would
// come up in the middle of a word and take the keys that follow.
void NoteTypedKey();
inline constexpr std::uint32_t TypingPause = 1000; // milliseconds

} // namespace Korvelin::App
