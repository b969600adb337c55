/*
 * Converts a document's text to the bytes of its encoding row and then writes them to the path, in
 * that order, so a refused or failed conversion returns before the writer is called.
 */
#include "app/win32/files/DocumentWriter.h"

#include "app/win32/files/SafeFileWriter.h"

namespace Korvelin::App {

DocumentWriteResult WriteDocumentText(FileSystem &files, const DocumentWriteRequest &request,
                                      const EncodingEnvironment &env, const LossyConsent &consent) {
    DocumentWriteResult result;
    // Every conversion, and the question about lost characters, before the file is opened.
    const SaveBytes bytes =
        request.parts.empty() ? PrepareSaveBytes(request.text, request.row, env, consent)
                              : PrepareSaveBytes(request.parts, request.row, env, consent);
    // Set before the outcome is looked at, so a refused or failed save carries the flag too.
    result.lossy = bytes.lossy;
    switch (bytes.outcome) {
    case SaveBytes::Outcome::Refused:
        result.outcome = DocumentWriteOutcome::Refused;
        return result;
    case SaveBytes::Outcome::Failed:
        result.outcome = DocumentWriteOutcome::ConversionFailed;
        result.error = ERROR_NO_UNICODE_TRANSLATION;
        return result;
    case SaveBytes::Outcome::Ready:
        break;
    }
    const FileWriteResult written =
        WriteFileSafely(files, request.path, bytes.pieces, FileWriteOptions{.keepTimes = request.keepTimes});
    result.outcome = written.written ? DocumentWriteOutcome::Written : DocumentWriteOutcome::WriteFailed;
    // Copied after a successful write as well, so callers must tell success by outcome, not by
    // error.
    result.error = written.error;
    return result;
}

} // namespace Korvelin::App
