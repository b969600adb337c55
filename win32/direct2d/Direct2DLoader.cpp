/*
 * Keeps one set of Direct2D and DirectWrite objects in a function-local static and hands out
 * borrowed pointers to it. LoadDirect2D has to succeed before the factory accessors can be relied
 * on to give anything but null. Both creation functions are looked up by name at run time, so a
 * missing library ends in a false result. Loading and releasing exclude each other through one
 * mutex, which the accessors do not take. The two creation helpers near the end fetch their
 * factory on each call and report its absence as a failure.
 */
#include "win32/direct2d/Direct2DLoader.h"

#include <dwrite_2.h>

#include <atomic>
#include <mutex>

#include "base/handles/ComReference.h"
#include "base/handles/GdiHandles.h"
#include "win32/platform/SystemServices.h"

namespace Tessera::Win32 {

namespace {

using CreateD2DFactory = HRESULT(WINAPI *)(D2D1_FACTORY_TYPE, REFIID, const D2D1_FACTORY_OPTIONS *, void **);
using CreateDWriteFactory = HRESULT(WINAPI *)(DWRITE_FACTORY_TYPE, REFIID, IUnknown **);

// Libraries are looked for in the system folder only where Windows offers
// that search flag.
constexpr DWORD systemFolderOnly = 0x00000800; // LOAD_LIBRARY_SEARCH_SYSTEM32

// The libraries are declared first because members are destroyed in reverse order: at process exit
// the factories then go before the modules whose code they run.
struct Direct2DState {
    ModuleHandle direct2dLibrary;
    ModuleHandle directWriteLibrary;
    ComReference<ID2D1Factory> direct2dFactory;
    ComReference<IDWriteFactory> directWriteFactory;
    ComReference<IDWriteGdiInterop> gdiInterop;
    D2D1_DRAW_TEXT_OPTIONS textOptions = D2D1_DRAW_TEXT_OPTIONS_NONE;
    bool tried = false;
};

std::mutex stateLock;

Direct2DState &State() {
    static Direct2DState state;
    return state;
}

// A system that exports AddDllDirectory also knows the search flags; elsewhere LoadLibraryExW
// would reject the flag, so 0 asks for the ordinary search.
HMODULE LoadSystemLibrary(const wchar_t *name) noexcept {
    const bool searchFlagsKnown = ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
    return ::LoadLibraryExW(name, nullptr, searchFlagsKnown ? systemFolderOnly : 0);
}

// Null both for a library that did not load and for a missing export, so callers need one test
// only.
template <typename Function>
Function ExportOf(const ModuleHandle &library, const char *name) noexcept {
    if (!library)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void *>(::GetProcAddress(library.Get(), name)));
}

void LoadOnce(Direct2DState &state) noexcept {
    // Set before anything can fail, so that a failed load also counts as tried.
    state.tried = true;
    state.direct2dLibrary.Reset(LoadSystemLibrary(L"d2d1.dll"));
    if (const auto create = ExportOf<CreateD2DFactory>(state.direct2dLibrary, "D2D1CreateFactory"))
        create(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
               reinterpret_cast<void **>(state.direct2dFactory.Put()));
    state.directWriteLibrary.Reset(LoadSystemLibrary(L"dwrite.dll"));
    // IDWriteFactory2 derives from IDWriteFactory, so its pointer can stand in the slot of the
    // older interface. Where it is not offered, the second call asks for the base interface and
    // the text options stay at none.
    if (const auto create = ExportOf<CreateDWriteFactory>(state.directWriteLibrary, "DWriteCreateFactory")) {
        // The newer factory is asked for only to learn that colour fonts can
        // be drawn; everything else goes through the first interface.
        if (SUCCEEDED(create(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory2),
                             reinterpret_cast<IUnknown **>(state.directWriteFactory.Put()))) &&
            state.directWriteFactory)
            state.textOptions = D2D1_DRAW_TEXT_OPTIONS_ENABLE_COLOR_FONT;
        else
            create(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                   reinterpret_cast<IUnknown **>(state.directWriteFactory.Put()));
        if (state.directWriteFactory)
            state.directWriteFactory->GetGdiInterop(state.gdiInterop.Put());
    }
}

} // namespace

bool LoadDirect2D() noexcept {
    const std::lock_guard<std::mutex> hold(stateLock);
    Direct2DState &state = State();
    if (!state.tried)
        LoadOnce(state);
    return state.direct2dFactory && state.directWriteFactory;
}

// Text formats, layouts, brushes and targets made from the factories must be gone by now, because
// their code is unloaded here.
void ReleaseDirect2D() noexcept {
    const std::lock_guard<std::mutex> hold(stateLock);
    Direct2DState &state = State();
    // Factories go before the libraries that hold their code.
    state.gdiInterop.Reset();
    state.directWriteFactory.Reset();
    state.direct2dFactory.Reset();
    state.directWriteLibrary.Reset();
    state.direct2dLibrary.Reset();
    state.textOptions = D2D1_DRAW_TEXT_OPTIONS_NONE;
    state.tried = false;
}

// A borrowed pointer: no reference is added, so the caller must not release it or keep it past
// ReleaseDirect2D.
ID2D1Factory *Direct2DFactory() noexcept {
    return State().direct2dFactory.Get();
}

IDWriteFactory *DirectWriteFactory() noexcept {
    return State().directWriteFactory.Get();
}

IDWriteGdiInterop *DirectWriteGdiInterop() noexcept {
    return State().gdiInterop.Get();
}

D2D1_DRAW_TEXT_OPTIONS TextDrawingOptions() noexcept {
    return State().textOptions;
}

HRESULT CreateDcRenderTarget(const D2D1_RENDER_TARGET_PROPERTIES &properties, ID2D1DCRenderTarget **target) noexcept {
    if (!target)
        return E_POINTER;
    // The slot must hold null or a reference the caller owns. It is cleared straight after the
    // release, so that a failure below does not leave a dangling pointer in it.
    if (*target) {
        (*target)->Release();
        *target = nullptr;
    }
    ID2D1Factory *factory = Direct2DFactory();
    if (!factory)
        return E_FAIL;
    return factory->CreateDCRenderTarget(&properties, target);
}

bool DirectWriteMeasuresOnSeveralThreads() noexcept {
    return !RunningUnderWine();
}

IDWriteTextLayout *CreateTextLayout(const wchar_t *text, UINT32 length, IDWriteTextFormat *format, float maximumWidth,
                                    float maximumHeight) noexcept {
    IDWriteFactory *factory = DirectWriteFactory();
    if (!factory || !format)
        return nullptr;
    IDWriteTextLayout *layout = nullptr;
    if (FAILED(factory->CreateTextLayout(text, length, format, maximumWidth, maximumHeight, &layout)))
        return nullptr;
    return layout;
}

} // namespace Tessera::Win32
