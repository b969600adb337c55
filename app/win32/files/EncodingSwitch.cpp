#include "app/win32/files/EncodingSwitch.h"

#include "app/core/encoding/EncodingChange.h"
#include "app/resources/AppResourceIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/editview/EditView.h"
#include "editor/messages/TypedMessages.h"

namespace Korvelin::App {

using namespace Tessera;

bool ChangeEncoding(EditView &view, EncodingRowIndex from, EncodingRowIndex to, bool quiet, bool untitled,
                    std::uint64_t conversionLimit) {
    AppProcess &process = Process();
    const std::intptr_t length = view.Length();
    const EncodingChangePlan plan =
        PlanEncodingChange(from, to, static_cast<std::uint64_t>(length),
                           static_cast<int>(Ecm::GetUndoActionCount(view)), quiet, process.encodings);
    if (plan.step == EncodingChangePlan::Step::Nothing)
        return false;
    if (plan.questionId != 0) {
        const std::wstring key(plan.questionKey.begin(), plan.questionKey.end());
        if (ShowSuppressibleMessage(MB_YESNO | MB_ICONWARNING, key, static_cast<UINT>(plan.questionId)) != IDYES)
            return false;
    }
    if (!plan.ConvertsText())
        return true;

    // The new text is made first; the document is reset only once it exists.
    Ecm::SetCursor(view, ECCURSOR_WAIT);
    const std::string text = view.Text();
    const DocumentConversion conversion =
        ConvertDocumentText(text, plan.fromCodePage, plan.toCodePage, process.encodings, conversionLimit);
    if (conversion.status != DocumentConversion::Status::Converted) {
        Ecm::SetCursor(view, ECCURSOR_NORMAL);
        if (!quiet)
            ShowMessage(MB_OK | MB_ICONWARNING, conversion.status == DocumentConversion::Status::TooLarge
                                                    ? IDS_MSG_SAVE_TOO_LARGE
                                                    : IDS_MSG_ENCODING_CHANGE_FAILED);
        return false;
    }
    Ecm::SetCodePage(view, plan.toCodePage);
    // Only an empty untitled document starts clean; any other keeps counting as changed.
    const bool atSavePoint = length == 0 && untitled;
    view.SetNewDocumentText(conversion.text, 0, process.settings.Number(Setting::ChangeHistoryMarker),
                            process.settings.UndoRemembersSelection(), atSavePoint);
    Ecm::SetCursor(view, ECCURSOR_NORMAL);
    return true;
}

} // namespace Korvelin::App
