// Timestamped copies of a document written beside its file, or in the
// autosave folder when that is not possible or the document is untitled. A
// copy is always a new file: an existing file is never overwritten.
#pragma once

#include "app/core/files/CopyNames.h"
#include "app/core/files/FileIOStatus.h"
#include "app/win32/files/saving/FileSystem.h"
#include "app/win32/files/saving/SafeFileWriter.h"

#include <windows.h>

#include <string>

namespace Korvelin::App {

class EditView;

// What a copy is made of: the document's bytes as the edit view holds them.
struct DocumentCopy {
    std::wstring documentPath; // empty: untitled
    ContentSource text;
    EolMode eolMode = EolMode::CrLf;
    bool ansi = false; // the document is in the ANSI code page: so is the header line
};

struct CopyWritten {
    std::wstring path; // empty when no copy was written
    DWORD error = ERROR_SUCCESS;
};

// Writes one copy named for `time` and `processId`. A file-backed document's
// copy goes beside the file; when that fails it goes into autoSaveFolder and
// starts with a line naming the document. An untitled document's copy goes
// straight into autoSaveFolder.
CopyWritten WriteDocumentCopy(FileSystem &files, const DocumentCopy &copy, CopyKind kind, const CopyTime &time,
                              DWORD processId, const std::wstring &autoSaveFolder);

// The edit view's text in ranges of about a mebibyte, read straight from the
// component into one buffer kept for the process: a copy of a large document
// never holds the text twice.
ContentSource EditViewText(const EditView &view);
// Makes the range buffer now, so that a copy written later (the crash copy
// above all) need not allocate it; false when there is no memory for it.
bool PrepareCopyBuffer();

// The autosave folder (created with its parents when missing).
std::wstring GetAutoSaveFolder();

// The local time as copies are stamped.
CopyTime LocalCopyTime();

// File > Save Backup: a copy of the active document, not recorded, so never
// deleted automatically. Nothing for an empty document.
CopyWritten SaveBackupCopy(FileSystem &files);

} // namespace Korvelin::App
