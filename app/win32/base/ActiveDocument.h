// The state of one open document that the commands read and write: its file,
// per-file settings, scheme, encoding rows, line-ending mode and modified and
// read-only flags. The active document's copy is the one commands use; every
// tab keeps its own copy while another tab is shown.
#pragma once

#include "app/core/encoding/EncodingTable.h"
#include "app/core/files/AutoSaveRecord.h"
#include "app/core/files/FileIOStatus.h"
#include "app/core/files/FileWatchState.h"
#include "schemes/csv/CsvOptions.h"
#include "schemes/filevars/FileVariables.h"
#include "schemes/table/SchemeRecord.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Korvelin::App {

struct DocumentState {
    std::wstring path; // empty: untitled
    Schemes::FileVariables settings;
    const Schemes::SchemeRecord *scheme = nullptr;
    // The scheme's variant for this document (a sub-scheme menu command, 0 none) and its CSV options.
    int subSchemeCommand = 0;
    std::uint32_t csvOptions = Schemes::CsvOption::Default;
    bool csvDelimiterKnown = false;
    EncodingRowIndex encoding = EncodingRows::Utf8;
    EncodingRowIndex originalEncoding = EncodingRows::Utf8; // at load or last save
    EolMode eolMode = EolMode::CrLf;
    bool modified = false;
    bool readOnlyMode = false;
    bool readOnlyAttribute = false;
    std::u16string titleExcerpt; // the selection the title shows instead of the name; empty: the name
    int columnWrapColumn = 0;    // the column Column Wrap last used since the load; 0: none yet
    // The file as watching last accepted it (loaded, saved or answered for);
    // nothing while it is not watched. A tab that becomes active compares its file with these.
    std::optional<WatchedFileFacts> watchedFile;
    // The file as the document last read or wrote it (an answer to watching
    // leaves it as it was); a save in place over a file that differs asks first.
    std::optional<WatchedFileFacts> acceptedFile;
    // Its changes since the last autosave copy and the copies recorded of it.
    DocumentAutoSave autoSave;

    // Modified, or re-encoded since it was loaded or saved.
    bool NeedsSave() const { return modified || encoding != originalEncoding; }
};

// The active document's state.
DocumentState &CurrentDocument();

} // namespace Korvelin::App
