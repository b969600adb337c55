// Names of the autosave and backup copies of a document: the file's own path
// with a time stamp and the file's extension appended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvelin::App {

// The local time a copy is stamped with.
struct CopyTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

enum class CopyKind {
    AutoSave, // periodic, suspend, shutdown and crash copies: milliseconds and process id
    Backup,   // Save Backup: the stamp ends at the seconds
};

// The part of the path's file name from its first '.', or ".bak" when the
// file name has none (also for an untitled document's empty path).
std::u16string CopySuffix(std::u16string_view path);

// The copy's full name: the path (or "Untitled" when empty), the stamp, the
// suffix.
std::u16string MakeCopyName(std::u16string_view path, const CopyTime &time, std::uint32_t processId, CopyKind kind);

// The path of a copy placed in a folder (a separator added when missing).
std::u16string CopyPathInFolder(std::u16string_view folder, std::u16string_view copyName);

// The header line that opens a copy placed in the autosave folder, in the
// document's bytes (the path in UTF-8; the caller converts for ANSI documents).
std::string CopyHeaderLine(std::string_view documentPath, std::string_view lineEnd);

// The autosave folder under the local application-data folder, or beside the
// program when that folder is not known (empty).
std::u16string AutoSaveFolderPath(std::u16string_view localAppData, std::u16string_view programFolder);

} // namespace Korvelin::App
