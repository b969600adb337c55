// What is known of a file through a handle open on it: its last-write time,
// size and identity, and the name the file system gives it. The reader and
// the writer take these from the handle they read or wrote through, so that
// what the document records is the file as they left it, not as it is by the
// time the rest of an open or a save is done.
#pragma once

#include "app/core/files/FileWatchState.h"

#include <windows.h>

#include <optional>
#include <string>

namespace Korvelin::App {

// The file's identity, 24 bytes: FILE_ID_INFO on Windows 8 and later, else
// (or when that fails) the volume serial number widened to 64 bits, the
// 64-bit file index and zeros. Nothing when it cannot be read (the handle
// needs FILE_READ_ATTRIBUTES).
std::optional<FileIdentityBytes> IdentityOfOpenFile(HANDLE file);

// The last-write time, size and identity; `readable` false when the time and
// size cannot be read.
WatchedFileFacts FactsOfOpenFile(HANDLE file);

// The same of the file the path names, opened for its attributes only, so
// that no other program's sharing refuses it; `readable` false when it
// cannot be opened or read (a file that is gone).
WatchedFileFacts FactsOfFileAt(const std::wstring &path);

// The name the file system reports for the open file, without the "\\?\"
// prefix; empty when unknown.
std::wstring FinalPathOf(HANDLE file);

} // namespace Korvelin::App
