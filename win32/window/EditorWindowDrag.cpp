// Dragging the selection out of the window and dropping text or project
// items on it.
#include "document/TextDocument.h"
#include "editor/messages/EditorMessages.h"
#include "win32/host/HostTextConversion.h"
#include "win32/window/ClipboardGlobal.h"
#include "win32/window/EditorWindow.h"

#include <new>
#include <optional>

namespace Tessera::Win32 {

using namespace Tessera::Internal;

namespace {

constexpr int virtualSpaceForDrops = 0x2;

// Accepts only a request for the whole content in global memory, with no target device. tymed is a
// set of bits, so a request that allows several media passes as long as TYMED_HGLOBAL is among
// them.
bool IsPlainHGlobalRequest(const FORMATETC *format) noexcept {
    return format && !format->ptd && format->dwAspect == DVASPECT_CONTENT && format->lindex == -1 &&
           (format->tymed & TYMED_HGLOBAL);
}

// OnDragEnter, OnDragOver and OnDrop all derive the effect here, so the pointer feedback and the
// final drop agree: Ctrl with the left button held (0x8 | 0x1) copies, the left button alone
// moves.
DWORD EffectOfKeys(DWORD keyState) noexcept {
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// Exceptions never leave a COM method: they become error status 1 (2 when
// memory ran out) and a failure result.
template <typename Body>
HRESULT Guarded(int &errorStatus, Body body) noexcept {
    // The function is noexcept, so an exception that got past these handlers would end the
    // process. Memory exhaustion is caught first to keep its own status.
    try {
        return body();
    } catch (const std::bad_alloc &) {
        errorStatus = STATUS_OUT_OF_MEMORY;
    } catch (...) {
        errorStatus = STATUS_FAILURE;
    }
    return E_FAIL;
}

} // namespace

void EditorWindow::BeginDragOfSelection() {
    // Both members must be set before DoDragDrop, which runs its own message loop and returns only
    // when the drag ends. Meanwhile this window's drop handlers may run, and CursorKindAtPoint
    // reads dragState.
    deleteSourceAfterDrag = true;
    dragState = dragOwnSelection;
    DWORD effect = 0;
    const HRESULT result = ::DoDragDrop(&dataObject, &dropSource, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    // A drop into this same window has moved the text itself and cleared
    // the flag, so the source is never deleted twice.
    if (result == DRAGDROP_S_DROP && effect == DROPEFFECT_MOVE && deleteSourceAfterDrag)
        DeleteSelectedText(false);
    // Reset on every outcome, including a cancelled drag or a copy, so that no drag state or drop
    // caret is left behind.
    deleteSourceAfterDrag = false;
    dragState = 0;
    SetDropCaret(VirtualPosition(InvalidPosition));
}

bool EditorWindow::OffersDragFormat(const FORMATETC *format) const {
    if (!IsPlainHGlobalRequest(format))
        return false;
    // The column marker is offered only for a rectangular selection. It is answered as a query and
    // has no data: ProvideDragData refuses it, and OnDrop asks for it with QueryGetData alone.
    return format->cfFormat == CF_TEXT || format->cfFormat == CF_UNICODETEXT ||
           (format->cfFormat == formats.columnSelect && dragText.rectangular);
}

HRESULT EditorWindow::ProvideDragData(const FORMATETC *format, STGMEDIUM *medium) {
    if (!medium)
        return E_POINTER;
    // A format or medium that cannot be served gets DV_E_FORMATETC, which lets the target go on to
    // try another one.
    if (!IsPlainHGlobalRequest(format) || (format->cfFormat != CF_TEXT && format->cfFormat != CF_UNICODETEXT))
        return DV_E_FORMATETC;
    return Guarded(errorStatus, [&] {
        GlobalHandle block = MakeClipboardGlobal(dragText, format->cfFormat == CF_TEXT ? ClipboardBlockKind::ansi
                                                                                       : ClipboardBlockKind::unicode);
        // A null pUnkForRelease makes the receiver responsible for freeing the block through
        // ReleaseStgMedium, hence Release on the handle. If the allocation failed, the released
        // handle is null and the result is E_OUTOFMEMORY.
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block.Release();
        medium->pUnkForRelease = nullptr;
        return medium->hGlobal ? S_OK : E_OUTOFMEMORY;
    });
}

VirtualPosition EditorWindow::DropPositionAt(POINTL screenPoint) {
    // OLE passes screen coordinates while the editor works in client coordinates.
    POINT point{screenPoint.x, screenPoint.y};
    ::ScreenToClient(Handle(), &point);
    return VirtualPositionFromPoint(PointD{static_cast<double>(point.x), static_cast<double>(point.y)}, false, false,
                                    (virtualSpaceOptions & virtualSpaceForDrops) != 0);
}

// The answer to a drag entering or a drop that cannot go on: no place for
// the effect or no data (E_POINTER), or drops turned off (no effect, S_OK).
std::optional<HRESULT> EditorWindow::DropRefusal(const IDataObject *data, DWORD *effect) const {
    // The effect pointer is tested first because the next step writes through it. With drops
    // turned off, even a null data object gives S_OK and no effect.
    if (!effect)
        return E_POINTER;
    if (!options.dragDropEnabled) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    if (!data)
        return E_POINTER;
    // An empty result means the caller may go on, with both pointers known to be non-null.
    return std::nullopt;
}

HRESULT EditorWindow::OnDragEnter(IDataObject *data, DWORD keyState, DWORD *effect) {
    if (const std::optional<HRESULT> refusal = DropRefusal(data, effect))
        return *refusal;
    // Clears the verdict of an earlier drag; OnDragOver relies on this flag and does not ask the
    // data object again.
    dropAcceptable = false;
    try {
        for (const UINT format : dropFormats) {
            FORMATETC request = HGlobalFormat(static_cast<CLIPFORMAT>(format));
            // QueryGetData only asks whether the format is available, so nothing is transferred
            // while the pointer is still moving. One usable format is enough.
            if (data->QueryGetData(&request) == S_OK) {
                dropAcceptable = true;
                break;
            }
        }
    } catch (...) {
        // The flag is still false here, so a data object that throws is answered with
        // DROPEFFECT_NONE and S_OK.
        errorStatus = STATUS_FAILURE;
    }
    *effect = dropAcceptable ? EffectOfKeys(keyState) : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT EditorWindow::OnDragOver(DWORD keyState, POINTL point, DWORD *effect) {
    if (!effect)
        return E_POINTER;
    return Guarded(errorStatus, [&] {
        // The options and the read-only state are read again on each move, so a change during the
        // drag takes effect at once.
        if (!options.dragDropEnabled || !dropAcceptable || document->IsReadOnly()) {
            *effect = DROPEFFECT_NONE;
            return S_OK;
        }
        *effect = EffectOfKeys(keyState);
        SetDropCaret(DropPositionAt(point));
        return S_OK;
    });
}

HRESULT EditorWindow::OnDragLeave() {
    return Guarded(errorStatus, [&] {
        // An invalid position removes the drop caret. dropAcceptable needs no reset, since the
        // next OnDragEnter does that.
        SetDropCaret(VirtualPosition(InvalidPosition));
        return S_OK;
    });
}

HRESULT EditorWindow::OnDrop(IDataObject *data, DWORD keyState, POINTL point, DWORD *effect) {
    if (const std::optional<HRESULT> refusal = DropRefusal(data, effect))
        return *refusal;
    *effect = EffectOfKeys(keyState);
    return Guarded(errorStatus, [&] {
        // The drop caret goes first, so it is gone on every later path, including failures.
        SetDropCaret(VirtualPosition(InvalidPosition));
        HRESULT lastFailure = S_OK;
        bool haveText = false;
        std::string text;
        for (const UINT format : dropFormats) {
            FORMATETC request = HGlobalFormat(static_cast<CLIPFORMAT>(format));
            STGMEDIUM medium{};
            const HRESULT got = data->GetData(&request, &medium);
            if (FAILED(got)) {
                // A format that cannot be fetched does not end the drop. The last failure is kept
                // and returned only if no text is found; S_OK remains when no fetch failed.
                lastFailure = got;
                continue;
            }
            if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
                // Project items and files are not inserted but handed to the parent. SendMessage
                // waits for the answer, so the block is valid only while the parent handles the
                // message; it is released below.
                if (format == CF_HDROP || format == formats.storageProjectItems ||
                    format == formats.referenceProjectItems) {
                    ::SendMessageW(::GetParent(Handle()), APPM_DROP_FILES, reinterpret_cast<WPARAM>(medium.hGlobal), 0);
                } else if (format == CF_UNICODETEXT) {
                    text = Utf16ToDocumentText(WideTextOfGlobal(medium.hGlobal));
                    haveText = true;
                } else if (format == CF_TEXT) {
                    // The bytes of CF_TEXT are used as they are unless the document is UTF-8; then
                    // they are decoded with code page 0 to UTF-16 and encoded again.
                    text = BytesOfGlobal(medium.hGlobal);
                    if (document->CodePage() == Utf8CodePage)
                        text = Utf16ToDocumentText(WideFromCodePage(0, text));
                    haveText = true;
                }
            }
            ::ReleaseStgMedium(&medium);
            // The text has been copied into a string, so the medium could be released first. The
            // first text format that succeeds wins, by the order of dropFormats.
            if (haveText)
                break;
        }
        if (!haveText)
            return lastFailure;
        FORMATETC column = HGlobalFormat(static_cast<CLIPFORMAT>(formats.columnSelect));
        const bool rectangular = data->QueryGetData(&column) == S_OK;
        InsertDroppedText(DropPositionAt(point), static_cast<Position>(text.size()), text.data(),
                          *effect == DROPEFFECT_MOVE, rectangular);
        return S_OK;
    });
}

} // namespace Tessera::Win32
