/*
 * Implements an editor window's side of OLE drag and drop. The drop source, data object and drop
 * target answer interface queries through one shared function, so each can lead to the other two.
 * Fetching data, checking formats and handling drops are passed to the owning EditorWindow, while
 * fixed replies, such as when a drag ends, are given here. The format enumerator stands apart: it
 * holds its own copy of the format list, counts its own references and deletes itself at the last
 * release.
 */
#include "win32/window/EditorDragDrop.h"

#include <algorithm>
#include <new>

#include "editor/messages/EditorMessages.h"
#include "win32/window/EditorWindow.h"

namespace Tessera::Win32 {

// Index -1 asks for the whole content, and global memory is the one medium named.
FORMATETC HGlobalFormat(CLIPFORMAT format) noexcept {
    return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// ---- Format enumerator. ----

EditorFormatEnumerator::EditorFormatEnumerator(const CLIPFORMAT *formats_, ULONG count_, ULONG position_) noexcept
    : position(position_), count(std::min(count_, capacity)) {
    // The count is already cut to the capacity here, so the copy cannot run past the array;
    // formats beyond it are dropped.
    std::copy(formats_, formats_ + count, formats);
}

HRESULT EditorFormatEnumerator::QueryInterface(REFIID riid, void **object) {
    if (!object)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IEnumFORMATETC) {
        *object = static_cast<IEnumFORMATETC *>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG EditorFormatEnumerator::AddRef() {
    return ++references;
}

ULONG EditorFormatEnumerator::Release() {
    // The count is kept in a local because the object, and its member with it, may be gone by the
    // return.
    const ULONG left = --references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT EditorFormatEnumerator::Next(ULONG wanted, FORMATETC *out, ULONG *fetched) {
    if (!out)
        return E_POINTER;
    ULONG copied = 0;
    // The position lives in the object, so a later call goes on where this one stopped: with two
    // formats, asking for one at a time yields the first, then the second, then S_FALSE.
    while (copied < wanted && position < count)
        out[copied++] = HGlobalFormat(formats[position++]);
    if (fetched)
        *fetched = copied;
    return copied > 0 ? S_OK : S_FALSE;
}

HRESULT EditorFormatEnumerator::Skip(ULONG skipped) {
    position += skipped;
    return S_OK;
}

HRESULT EditorFormatEnumerator::Reset() {
    position = 0;
    return S_OK;
}

// The copy starts at the current position, not at the beginning, and moves independently from then
// on.
HRESULT EditorFormatEnumerator::Clone(IEnumFORMATETC **clone) {
    if (!clone)
        return E_POINTER;
    *clone = new (std::nothrow) EditorFormatEnumerator(formats, count, position);
    return *clone ? S_OK : E_OUTOFMEMORY;
}

// ---- The window's three objects. ----

HRESULT QueryEmbeddedInterface(EditorWindow &owner, REFIID riid, void **object) noexcept {
    if (!object)
        return E_POINTER;
    // IUnknown leads to the drop target whichever of the three objects is asked. COM compares
    // IUnknown pointers to tell objects apart, so this answer must stay the same for all three.
    if (riid == IID_IUnknown || riid == IID_IDropTarget)
        *object = static_cast<IDropTarget *>(&owner.DropTarget());
    else if (riid == IID_IDropSource)
        *object = static_cast<IDropSource *>(&owner.DropSource());
    else if (riid == IID_IDataObject)
        *object = static_cast<IDataObject *>(&owner.DataObject());
    else
        *object = nullptr;
    return *object ? S_OK : E_NOINTERFACE;
}

HRESULT EditorDropSource::QueryInterface(REFIID riid, void **object) {
    return QueryEmbeddedInterface(owner, riid, object);
}

HRESULT EditorDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    // Escape is tested before the button, so pressing it as the button is released cancels the
    // drag instead of dropping.
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    if (!(keyState & MK_LBUTTON))
        return DRAGDROP_S_DROP;
    return S_OK;
}

HRESULT EditorDropSource::GiveFeedback(DWORD) {
    // Leaves the cursors to OLE, which shows its standard ones for the current effect.
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

HRESULT EditorDataObject::QueryInterface(REFIID riid, void **object) {
    return QueryEmbeddedInterface(owner, riid, object);
}

HRESULT EditorDataObject::GetData(FORMATETC *format, STGMEDIUM *medium) {
    return owner.ProvideDragData(format, medium);
}

HRESULT EditorDataObject::GetDataHere(FORMATETC *, STGMEDIUM *) {
    return E_NOTIMPL;
}

HRESULT EditorDataObject::QueryGetData(FORMATETC *format) {
    return owner.OffersDragFormat(format) ? S_OK : S_FALSE;
}

HRESULT EditorDataObject::GetCanonicalFormatEtc(FORMATETC *, FORMATETC *out) {
    // The requested format is not looked at: the answer is UTF-16 text in global memory for any
    // request.
    if (!out)
        return E_POINTER;
    *out = HGlobalFormat(CF_UNICODETEXT);
    return S_OK;
}

HRESULT EditorDataObject::SetData(FORMATETC *, STGMEDIUM *, BOOL) {
    return E_FAIL;
}

HRESULT EditorDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC **enumerator) {
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    // Only formats that can be fetched are listed, as SetData accepts none. The result was nulled
    // first, so a caller never sees a stale pointer after this failure.
    if (direction != DATADIR_GET)
        return E_FAIL;
    static constexpr CLIPFORMAT textFormats[] = {CF_UNICODETEXT, CF_TEXT};
    *enumerator = new (std::nothrow) EditorFormatEnumerator(textFormats, 2, 0);
    if (!*enumerator) {
        // The failure is also recorded in the editor's status, since the HRESULT goes only to
        // whoever asked for the enumerator.
        owner.errorStatus = STATUS_OUT_OF_MEMORY;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT EditorDataObject::DAdvise(FORMATETC *, DWORD, IAdviseSink *, DWORD *) {
    return E_FAIL;
}

HRESULT EditorDataObject::DUnadvise(DWORD) {
    return E_FAIL;
}

HRESULT EditorDataObject::EnumDAdvise(IEnumSTATDATA **) {
    return E_FAIL;
}

HRESULT EditorDropTarget::QueryInterface(REFIID riid, void **object) {
    return QueryEmbeddedInterface(owner, riid, object);
}

// The entry point is not passed on; the window gets a position with DragOver and Drop.
HRESULT EditorDropTarget::DragEnter(IDataObject *data, DWORD keyState, POINTL, DWORD *effect) {
    return owner.OnDragEnter(data, keyState, effect);
}

HRESULT EditorDropTarget::DragOver(DWORD keyState, POINTL point, DWORD *effect) {
    return owner.OnDragOver(keyState, point, effect);
}

HRESULT EditorDropTarget::DragLeave() {
    return owner.OnDragLeave();
}

HRESULT EditorDropTarget::Drop(IDataObject *data, DWORD keyState, POINTL point, DWORD *effect) {
    return owner.OnDrop(data, keyState, point, effect);
}

} // namespace Tessera::Win32
