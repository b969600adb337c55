/*
 * Wraps the editor component's window: creates it, sends it messages, loads a new text and hands
 * out its contents. Messages pass through Call, which prefers a direct function obtained after
 * creation and otherwise sends to the window. Loading switches off undo, change history and
 * notifications, appends the text in pieces, and then sets them up again. RedrawHold stops
 * painting during such work and can be nested.
 */
#include "app/win32/editview/EditView.h"

#include "app/win32/base/AppProcess.h"
#include "editor/messages/TypedMessages.h"
#include "win32/Tessera.h"

#include <uxtheme.h>

#include <new>
#include <stdexcept>

namespace Korvelin::App {

using namespace Tessera;

HWND EditView::Create(HWND parent, int controlId, HINSTANCE instance) {
    const AppProcess &process = Process();
    const DWORD edge = IsAppThemed() ? 0 : WS_EX_CLIENTEDGE;
    HWND created =
        CreateWindowExW(edge, WindowClassName, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                        0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), instance, nullptr);
    // Done before the null test, so a failed creation also drops the former window and its direct
    // call.
    Attach(created);
    if (created == nullptr)
        return nullptr;
    // Messages then reach the component without the window's message dispatch.
    SetDirectCall(GetDirectFunction(),
                  reinterpret_cast<void *>(SendMessageW(created, ECM_GET_COMPONENT_POINTER, 0, 0)));
    if (process.DarkModeActive())
        SetWindowTheme(created, L"DarkMode_Explorer", nullptr);
    if (process.settings.Flag(Setting::EditLayoutRTL)) {
        SetWindowLongPtrW(created, GWL_EXSTYLE, GetWindowLongPtrW(created, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
        // The layout style is changed on an existing window, so what is already painted must be
        // redrawn.
        InvalidateRect(created, nullptr, TRUE);
    }
    return created;
}

// The direct function and component pointer belong to the former window and are cleared with it;
// SetDirectCall has to follow for the new one.
void EditView::Attach(HWND window_) {
    window = window_;
    direct = nullptr;
    component = nullptr;
}

void EditView::SetDirectCall(DirectFunction function, void *component_) {
    // Without a component pointer the window's own message handling serves.
    direct = component_ != nullptr ? function : nullptr;
    component = component_;
}

// Without a window the result is 0, so a query such as Length gives an empty document instead of
// failing.
std::intptr_t EditView::Call(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) const {
    if (direct != nullptr)
        return direct(component, message, wParam, lParam);
    if (window == nullptr)
        return 0;
    return SendMessageW(window, message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

std::string EditView::Text() const {
    const std::intptr_t length = Length();
    if (length <= 0)
        return {};
    // The component writes the terminator as well.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    // For a text of 5 bytes the buffer has 6 and the call gets 6; the resize then cuts the
    // terminator off again.
    Ecm::GetText(*this, length + 1, text.data());
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool EditView::SetNewDocumentText(std::string_view text, std::intptr_t lineCount, int changeHistory,
                                  bool undoSelections, bool atSavePoint) {
    // Hands the whole text over as a single piece, so both forms share one loading path.
    return SetNewDocumentText(
        text.size(), [text](const TextPieceTaker &take) { return take(text); }, lineCount, changeHistory,
        undoSelections, atSavePoint);
}

bool EditView::SetNewDocumentText(std::size_t length, const TextHandOver &handOver, std::intptr_t lineCount,
                                  int changeHistory, bool undoSelections, bool atSavePoint) {
    AppProcess &process = Process();
    // Stays set until the end of the function, so code that looks at it can tell loading from
    // editing.
    process.loadingFile = true;
    // A read-only document would refuse the clearing and appending below. The flag is not put back
    // here; that is left to the caller.
    Ecm::SetReadOnly(*this, false);
    Ecm::Cancel(*this);
    Ecm::SetChangeHistory(*this, 0);
    Ecm::SetUndoSelectionHistory(*this, ECUNDOSEL_NONE);
    // Collection stops before the old text is cleared, so neither the clearing nor the loading is
    // recorded for undo.
    Ecm::SetUndoCollection(*this, false);
    Ecm::EmptyUndoBuffer(*this);
    Ecm::ClearAll(*this);
    Ecm::MarkerDeleteAll(*this, -1);
    Ecm::SetXOffset(*this, 0);
    bool whole = true;
    if (length > 0) {
        const RedrawHold hold(*this);
        Ecm::SetModEventMask(*this, 0);
        // Clears an earlier error, which would otherwise be taken for a failure of this load.
        Ecm::SetStatus(*this, STATUS_OK);
        Ecm::AllocateLines(*this, lineCount);
        Ecm::ReserveText(*this, length);
        // The component reports a text it cannot take (no memory, or longer
        // than a document holds) in its status; a piece that cannot be made
        // (no memory to convert it) ends the hand-over.
        whole = Ecm::GetStatus(*this) == STATUS_OK;
        try {
            if (whole)
                whole = handOver([this](std::string_view piece) {
                    // Appends one piece and answers whether to go on; false tells the supplier
                    // that the component has failed.
                    if (!piece.empty())
                        Ecm::AppendText(*this, piece.size(), piece.data());
                    return Ecm::GetStatus(*this) == STATUS_OK;
                });
        } catch (const std::bad_alloc &) {
            whole = false;
        } catch (const std::length_error &) {
            whole = false;
        }
        // Pieces that were accepted may still add up to another length than announced, for
        // instance 90 of 100 bytes; that counts as a failure too.
        whole = whole && static_cast<std::size_t>(Length()) == length;
        // Never a part of the text: nothing, for the caller to replace.
        if (!whole) {
            Ecm::ClearAll(*this);
            Ecm::SetStatus(*this, STATUS_OK);
        }
        Ecm::SetModEventMask(*this, 3);
    }
    Ecm::SetUndoCollection(*this, true);
    // Emptied again after loading, so undo cannot go back past the new text. The save point and
    // change history then start from this state.
    Ecm::EmptyUndoBuffer(*this);
    if (atSavePoint)
        Ecm::SetSavePoint(*this);
    Ecm::SetChangeHistory(*this, changeHistory);
    Ecm::SetUndoSelectionHistory(*this, undoSelections ? ECUNDOSEL_BOTH : ECUNDOSEL_NONE);
    process.loadingFile = false;
    return whole;
}

// The counter lets holds nest: going from 0 to 1 stops painting, 1 to 2 and back sends nothing,
// and the return to 0 starts it again and repaints the window.
EditView::RedrawHold::RedrawHold(EditView &view_) : view(view_) {
    if (view.redrawHolds++ == 0 && view.window != nullptr)
        SendMessageW(view.window, WM_SETREDRAW, FALSE, 0);
}

EditView::RedrawHold::~RedrawHold() {
    if (--view.redrawHolds == 0 && view.window != nullptr) {
        SendMessageW(view.window, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(view.window, nullptr, TRUE);
    }
}

// Returns the text as the pieces before and after the component's gap, without copying. The views
// point into its memory, so use them before the text changes.
std::array<std::string_view, 2> EditView::TextParts() const {
    const std::intptr_t length = Length();
    if (length <= 0)
        return {};
    std::intptr_t gap = Ecm::GetGapPosition(*this);
    // A gap inside a character would split it between the parts. With length 10, gap 4 and a
    // character on bytes 3 and 4, the position after 3 is 5, not 4; the gap is then set to 10,
    // giving one full part and one empty one.
    if (gap > 0 && gap < length && Ecm::PositionAfter(*this, gap - 1) != gap)
        gap = length;
    const auto range = [this](std::intptr_t start, std::intptr_t count) {
        if (count <= 0)
            return std::string_view();
        const auto *data = Ecm::GetRangePointer(*this, start, count);
        return std::string_view(data, static_cast<std::size_t>(count));
    };
    return {range(0, gap), range(gap, length - gap)};
}

} // namespace Korvelin::App
