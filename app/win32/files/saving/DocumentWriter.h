// Writing a document's text to a file in its encoding row: the conversion and
// the lossy-conversion question come first, and only then is the file touched,
// through the one safe writer.
#pragma once

#include "app/core/encoding/EncodingLookup.h"
#include "app/core/files/SaveEncoding.h"
#include "app/win32/files/saving/FileSystem.h"
#include "app/win32/files/saving/SafeFileWriter.h"

#include <span>
#include <string>
#include <string_view>

namespace Korvelin::App {

enum class DocumentWriteOutcome {
    Written,
    Refused,          // the user declined the lossy conversion: the file was not touched
    ConversionFailed, // the text could not be put in the row's form: the file was not touched
    WriteFailed,      // the file is as it was before; error holds the reason
    ChangedOutside,   // another program changed or replaced the file: its change kept; facts tell it as found
};

struct DocumentWriteResult {
    DocumentWriteOutcome outcome = DocumentWriteOutcome::WriteFailed;
    DWORD error = ERROR_SUCCESS;
    FileWriteStep failed = FileWriteStep::File; // with WriteFailed: the file, or the copy of its old content
    bool lossy = false;
    WatchedFileFacts facts; // with Written: the file as the write left it; with ChangedOutside: as found
    // Not written: the copy of the file's old content the writer kept, the
    // file holding some of what it wrote (empty: none).
    std::wstring keptCopy;
    bool Written() const { return outcome == DocumentWriteOutcome::Written; }
};

struct DocumentWriteRequest {
    std::wstring path;
    std::string_view text; // the component's text: UTF-8, or ANSI bytes for an ANSI row
    // The same text in parts (the document's storage around its gap), each cut
    // at a character boundary; when given, text is not read.
    std::span<const std::string_view> parts{};
    EncodingRowIndex row = EncodingRows::Utf8;
    bool keepTimes = false;
    // The state the file is expected in (null: none): an existing file found otherwise is left as it is.
    const WatchedFileFacts *expected = nullptr;
};

DocumentWriteResult WriteDocumentText(FileSystem &files, const DocumentWriteRequest &request,
                                      const EncodingEnvironment &env, const LossyConsent &consent);

// The string id of the message that tells of a failed save "%s": the file
// could not be written, or the copy of its old content that comes first.
UINT SaveFailureMessageId(const DocumentWriteResult &result);

} // namespace Korvelin::App
