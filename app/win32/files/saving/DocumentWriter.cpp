/*
 * Plans the conversion of a document's text, then streams the converted bytes through the safe
 * writer and maps both results onto one outcome. The plan and the stream must be given the same
 * parts, row and environment, since the stream relies on what the plan has checked.
 */
#include "app/win32/files/saving/DocumentWriter.h"

#include "app/resources/AppResourceIds.h"

namespace Korvelin::App {

DocumentWriteResult WriteDocumentText(FileSystem &files, const DocumentWriteRequest &request,
                                      const EncodingEnvironment &env, const LossyConsent &consent) {
    DocumentWriteResult result;
    // A request without parts is treated as one part that points at its text, so the request must
    // stay alive until the write ends.
    const SaveTextParts parts = request.parts.empty() ? SaveTextParts(&request.text, 1) : request.parts;
    // Every character checked, and the question about lost characters asked, before the file is opened.
    const SavePlan plan = PlanSave(parts, request.row, env, consent);
    // Set before the outcome is looked at, so a refused save reports the loss too.
    result.lossy = plan.lossy;
    switch (plan.outcome) {
    case SavePlan::Outcome::Refused:
        result.outcome = DocumentWriteOutcome::Refused;
        return result;
    case SavePlan::Outcome::Failed:
        result.outcome = DocumentWriteOutcome::ConversionFailed;
        result.error = ERROR_NO_UNICODE_TRANSLATION;
        return result;
    case SavePlan::Outcome::Ready:
        break;
    }
    // Converted in bounded chunks on their way to the file: no second copy of the text.
    const ContentSource content = [&](const ContentWrite &write) {
        return StreamSaveBytes(parts, request.row, env, write);
    };
    const FileWriteResult written = WriteFileSafely(
        files, request.path, content, FileWriteOptions{.keepTimes = request.keepTimes, .expected = request.expected});
    // An outside change is told apart from a plain write failure here, because the writer reports
    // both as not written.
    result.outcome = written.written          ? DocumentWriteOutcome::Written
                     : written.changedOutside ? DocumentWriteOutcome::ChangedOutside
                                              : DocumentWriteOutcome::WriteFailed;
    result.error = written.error;
    result.failed = written.failed;
    result.facts = written.facts;
    result.keptCopy = written.keptCopy;
    return result;
}

// The safety copy message needs both conditions: the failed step has meaning only with
// WriteFailed.
UINT SaveFailureMessageId(const DocumentWriteResult &result) {
    return result.outcome == DocumentWriteOutcome::WriteFailed && result.failed == FileWriteStep::SafetyCopy
               ? IDS_MSG_ERROR_SAVING_SAFETY_COPY
               : IDS_MSG_ERROR_SAVING;
}

} // namespace Korvelin::App
