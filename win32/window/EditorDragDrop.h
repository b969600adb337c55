// The OLE objects through which text is dragged out of, into and within an
// editor window: the drop source and data object of a drag started here,
// the drop target of the window and the format enumerator of the data
// object. The three window objects live inside the window object and are
// never freed through their reference counts.
#pragma once

#include <ole2.h>
#include <windows.h>

namespace Tessera::Win32 {

class EditorWindow;

// IEnumFORMATETC over a fixed list of clipboard formats.
class EditorFormatEnumerator final : public IEnumFORMATETC {
public:
    EditorFormatEnumerator(const CLIPFORMAT *formats_, ULONG count_, ULONG position_) noexcept;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC *formats, ULONG *fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC **clone) override;

private:
    static constexpr ULONG capacity = 4;
    ULONG references = 1;
    ULONG position = 0;
    ULONG count = 0;
    CLIPFORMAT formats[capacity] = {};
};

// One rule for the three objects inside a window: IUnknown and
// IDropTarget give the drop target, IDropSource the drop source,
// IDataObject the data object.
HRESULT QueryEmbeddedInterface(EditorWindow &owner, REFIID riid, void **object) noexcept;

class EditorDropSource final : public IDropSource {
public:
    explicit EditorDropSource(EditorWindow &owner_) noexcept : owner(owner_) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

private:
    EditorWindow &owner;
};

class EditorDataObject final : public IDataObject {
public:
    explicit EditorDataObject(EditorWindow &owner_) noexcept : owner(owner_) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC *format, STGMEDIUM *medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC *format, STGMEDIUM *medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC *format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC *in, FORMATETC *out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC *format, STGMEDIUM *medium, BOOL release) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC **enumerator) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC *format, DWORD flags, IAdviseSink *sink, DWORD *connection) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA **enumerator) override;

private:
    EditorWindow &owner;
};

class EditorDropTarget final : public IDropTarget {
public:
    explicit EditorDropTarget(EditorWindow &owner_) noexcept : owner(owner_) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject *data, DWORD keyState, POINTL point, DWORD *effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD *effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject *data, DWORD keyState, POINTL point, DWORD *effect) override;

private:
    EditorWindow &owner;
};

// The format record every request of the objects uses.
FORMATETC HGlobalFormat(CLIPFORMAT format) noexcept;

} // namespace Tessera::Win32
