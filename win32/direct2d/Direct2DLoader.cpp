#include "win32/direct2d/Direct2DLoader.h"

#include <d2d1.h>
#include <dwrite.h>

#include <mutex>

#include "win32/handles/ComReference.h"
#include "win32/handles/GdiHandles.h"

namespace Tessera::Win32 {

namespace {

using CreateD2DFactory = HRESULT(WINAPI *)(D2D1_FACTORY_TYPE, REFIID, const D2D1_FACTORY_OPTIONS *, void **);
using CreateDWriteFactory = HRESULT(WINAPI *)(DWRITE_FACTORY_TYPE, REFIID, IUnknown **);

// Libraries are looked for in the system folder only where Windows offers
// that search flag.
constexpr DWORD systemFolderOnly = 0x00000800; // LOAD_LIBRARY_SEARCH_SYSTEM32

struct Direct2DState {
    ModuleHandle direct2dLibrary;
    ModuleHandle directWriteLibrary;
    ComReference<ID2D1Factory> direct2dFactory;
    ComReference<IDWriteFactory> directWriteFactory;
    bool tried = false;
};

std::mutex stateLock;

Direct2DState &State() {
    static Direct2DState state;
    return state;
}

HMODULE LoadSystemLibrary(const wchar_t *name) noexcept {
    const bool searchFlagsKnown = ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
    return ::LoadLibraryExW(name, nullptr, searchFlagsKnown ? systemFolderOnly : 0);
}

void LoadOnce(Direct2DState &state) noexcept {
    state.tried = true;
    state.direct2dLibrary.Reset(LoadSystemLibrary(L"d2d1.dll"));
    if (state.direct2dLibrary) {
        const auto create = reinterpret_cast<CreateD2DFactory>(
            reinterpret_cast<void *>(::GetProcAddress(state.direct2dLibrary.Get(), "D2D1CreateFactory")));
        if (create)
            create(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                   reinterpret_cast<void **>(state.direct2dFactory.Put()));
    }
    state.directWriteLibrary.Reset(LoadSystemLibrary(L"dwrite.dll"));
    if (state.directWriteLibrary) {
        const auto create = reinterpret_cast<CreateDWriteFactory>(
            reinterpret_cast<void *>(::GetProcAddress(state.directWriteLibrary.Get(), "DWriteCreateFactory")));
        if (create)
            create(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                   reinterpret_cast<IUnknown **>(state.directWriteFactory.Put()));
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

void ReleaseDirect2D() noexcept {
    const std::lock_guard<std::mutex> hold(stateLock);
    Direct2DState &state = State();
    // Factories go before the libraries that hold their code.
    state.direct2dFactory.Reset();
    state.directWriteFactory.Reset();
    state.direct2dLibrary.Reset();
    state.directWriteLibrary.Reset();
    state.tried = false;
}

} // namespace Tessera::Win32
