// The input-method context of a window, released when the scope ends.
#pragma once

#include <imm.h>
#include <windows.h>

#include <string>

namespace Tessera::Win32 {

class InputContext {
public:
    explicit InputContext(HWND window_) noexcept : window(window_), context(::ImmGetContext(window_)) {}
    ~InputContext() {
        if (context)
            ::ImmReleaseContext(window, context);
    }
    InputContext(const InputContext &) = delete;
    InputContext &operator=(const InputContext &) = delete;

    HIMC Get() const noexcept { return context; }
    explicit operator bool() const noexcept { return context != nullptr; }

    // A composition string (GCS_RESULTSTR, GCS_COMPSTR) as UTF-16 units.
    std::wstring CompositionString(DWORD which) const {
        if (!context)
            return {};
        const LONG bytes = ::ImmGetCompositionStringW(context, which, nullptr, 0);
        if (bytes <= 0)
            return {};
        std::wstring units(static_cast<std::size_t>(bytes) / sizeof(wchar_t), L'\0');
        ::ImmGetCompositionStringW(context, which, units.data(), static_cast<DWORD>(bytes));
        return units;
    }

    // Ends an open composition, keeping what was composed.
    void CompleteComposition() const noexcept {
        if (context)
            ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    }

private:
    HWND window;
    HIMC context;
};

} // namespace Tessera::Win32
