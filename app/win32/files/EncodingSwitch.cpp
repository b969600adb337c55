#include "app/win32/files/EncodingSwitch.h"

#include "app/core/encoding/EncodingChange.h"
#include "app/resources/AppResourceIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "editor/messages/TypedMessages.h"

#include <windows.h>

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Korvelin::App {

using namespace Tessera;

namespace {

EncodingSwitchLimits &Limits() {
    static EncodingSwitchLimits limits;
    return limits;
}

void Before(EncodingSwitchStep step) {
    if (Limits().beforeStep)
        Limits().beforeStep(step);
}

// Why a conversion left the document as it was, or that it could not.
enum class SwitchOutcome {
    Switched,
    TooLarge, // the text, or the text it would become, is longer than allowed
    Failed,   // the text could not be converted
    NoMemory, // making the new text or placing it ran out of memory; the old text stands
    TextLost, // the old text could not be put back either: the document is empty
};

// The document as it stood, for putting it back when the new text cannot stand.
struct ViewState {
    bool modified = false;
    bool readOnly = false;
    std::intptr_t anchor = 0;
    std::intptr_t caret = 0;
    std::intptr_t firstVisible = 0;
};

ViewState RememberViewState(EditView &view) {
    return ViewState{.modified = view.IsModified(),
                     .readOnly = Ecm::GetReadOnly(view),
                     .anchor = Ecm::GetAnchor(view),
                     .caret = Ecm::GetCurrentPos(view),
                     .firstVisible = Ecm::GetFirstVisibleLine(view)};
}

void RestoreViewState(EditView &view, const ViewState &state) {
    // A save point no undo reaches: the text still differs from the file's.
    if (state.modified)
        Ecm::SetSavePointAction(view, -1);
    Ecm::SetSel(view, state.anchor, state.caret);
    Ecm::SetFirstVisibleLine(view, state.firstVisible);
    Ecm::SetReadOnly(view, state.readOnly);
}

// The text as the document's whole new content, with no history; false, with
// the document left empty, when the document could not take it whole.
bool PutText(EditView &view, std::string_view text, EncodingSwitchStep step, bool atSavePoint) {
    const AppProcess &process = Process();
    return view.SetNewDocumentText(
        text.size(),
        [text, step](const EditView::TextPieceTaker &take) {
            Before(step);
            return take(text);
        },
        0, process.settings.Number(Setting::ChangeHistoryMarker), process.settings.UndoRemembersSelection(),
        atSavePoint);
}

SwitchOutcome ConvertDocument(EditView &view, unsigned fromCodePage, unsigned toCodePage, bool atSavePoint) {
    const EncodingSwitchLimits &limits = Limits();
    // The new text is made first; the document is reset only once it exists.
    std::string before;
    DocumentConversion conversion;
    try {
        Before(EncodingSwitchStep::CopyText);
        before = view.Text();
        Before(EncodingSwitchStep::Convert);
        conversion = ConvertDocumentText(before, fromCodePage, toCodePage, Process().encodings, limits.conversion);
    } catch (const std::bad_alloc &) {
        return SwitchOutcome::NoMemory;
    } catch (const std::length_error &) {
        return SwitchOutcome::NoMemory;
    }
    if (conversion.status == DocumentConversion::Status::TooLarge ||
        (conversion.status == DocumentConversion::Status::Converted && conversion.text.size() > limits.document))
        return SwitchOutcome::TooLarge;
    if (conversion.status != DocumentConversion::Status::Converted)
        return SwitchOutcome::Failed;

    const ViewState state = RememberViewState(view);
    Ecm::SetCodePage(view, toCodePage);
    if (PutText(view, conversion.text, EncodingSwitchStep::HandOver, atSavePoint))
        return SwitchOutcome::Switched;
    // The document is empty: its own text goes back in its own code page,
    // with the memory the new text held given back first.
    conversion.text = std::string();
    Ecm::SetCodePage(view, fromCodePage);
    if (!PutText(view, before, EncodingSwitchStep::Restore, !state.modified))
        return SwitchOutcome::TextLost;
    RestoreViewState(view, state);
    return SwitchOutcome::NoMemory;
}

// Message 50000 with the system's text, as a load that runs out of memory shows.
void ShowOutOfMemory(const std::wstring &name) {
    Process().lastError = ERROR_NOT_ENOUGH_MEMORY;
    ShowMessage(MB_OK | MB_ICONWARNING | MessageWithSystemError, IDS_MSG_ERROR_LOADING, {name});
}

} // namespace

EncodingSwitchLimits SetEncodingSwitchLimits(EncodingSwitchLimits limits) {
    return std::exchange(Limits(), std::move(limits));
}

bool ChangeEncoding(EditView &view, EncodingRowIndex from, EncodingRowIndex to, bool quiet, bool untitled) {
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

    Ecm::SetCursor(view, ECCURSOR_WAIT);
    // Only an empty untitled document starts clean; any other keeps counting as changed.
    const SwitchOutcome outcome = ConvertDocument(view, plan.fromCodePage, plan.toCodePage, length == 0 && untitled);
    Ecm::SetCursor(view, ECCURSOR_NORMAL);
    if (outcome == SwitchOutcome::Switched)
        return true;
    const std::wstring name = untitled ? UntitledName() : CurrentDocument().path;
    // An emptied document must not stand for the file: a save would write the emptiness over it.
    if (outcome == SwitchOutcome::TextLost)
        OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr);
    if (quiet)
        return false;
    switch (outcome) {
    case SwitchOutcome::TooLarge:
        ShowMessage(MB_OK | MB_ICONWARNING, IDS_MSG_SAVE_TOO_LARGE);
        break;
    case SwitchOutcome::Failed:
        ShowMessage(MB_OK | MB_ICONWARNING, IDS_MSG_ENCODING_CHANGE_FAILED);
        break;
    default:
        ShowOutOfMemory(name);
        break;
    }
    return false;
}

} // namespace Korvelin::App
