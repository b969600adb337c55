// Autosave of the active document: periodic copies on the main window's timer,
// copies when the session ends or the program crashes, and the record of the
// periodic copies, which each document keeps for itself and which are deleted
// once that document is saved, its changes discarded or the file reloaded.
// With "AutoSaveOption" 0x10 the periodic autosave writes the document's own
// file instead.
#pragma once

#include "app/core/files/AutoSaveRecord.h"
#include "app/win32/files/saving/FileSystem.h"

namespace Korvelin::App {

// Writes a copy (or, periodically with option 0x10, the file itself) when the
// mode asks for one; true when something was written.
bool AutoSaveDocument(AutoSaveMode mode);

// Starts the periodic timer when the settings ask for it and it is not
// running (or restart is true); stops it when they do not.
void SetAutoSaveTimer(bool restart);
bool AutoSaveTimerRunning();

// Each modification of the document: counted, and the timer started.
void NoteAutoSaveChange();

// Forgets the active document's recorded copies, deleting their files unless
// keepFiles is true or "AutoSaveOption" keeps them; stops the timer.
void DeleteAutoSaveCopies(bool keepFiles);
const RecordedCopies &AutoSaveRecordedCopies();

// The file functions autosave writes through; tests replace them. Returns the previous ones.
FileSystem *SetAutoSaveFileSystem(FileSystem *files);

} // namespace Korvelin::App
