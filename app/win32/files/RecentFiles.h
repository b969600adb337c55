// The process's list of recent files: created empty from the settings on first
// use, read from the ini file when it is first shown, merged back at the exit,
// and the opening of one of its entries.
#pragma once

#include "app/core/shell/RecentList.h"

#include <windows.h>

#include <string>

namespace Korvelin::App {

// The list, initialised from "SaveRecentFiles", "RelativeFileMRU" and "PortableMyDocs" on first use.
RecentList &RecentFiles();

// Creates the list again from the current settings, empty and not read.
void ResetRecentFiles();

// Reads the ini section once, when the list is remembered.
void LoadRecentFilesWhenRemembered();

// A file was opened or saved under its name.
void RecordRecentFile(const std::wstring &path);

// The exit's write: merged with what the file holds, when the list is remembered.
void SaveRecentFilesOnExit();

// The ini file itself was saved in the editor: the list is read again from it.
void ReloadRecentFilesFromIni();

// Clear History: the list emptied, and its section too when asked.
void ClearRecentFiles(bool emptySection);

// Removes the path from the ini section (every spelling) and entry index from the list.
void DeleteRecentFile(const std::wstring &path, int index);

// True when the path names an existing file (not a folder).
bool RecentFileExists(const std::wstring &path);

// Opens entry index of the list; a file that is gone offers its removal.
void OpenRecentFileEntry(int index);

} // namespace Korvelin::App
