// The input-method context of a window, released when the scope ends, and
// the input-method calls made through it.
#pragma once

#include <imm.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "win32/ime/HanjaDictionary.h"

namespace Tessera::Win32 {

// The system calls the editor makes to its input method and keyboard layout.
// Tests put a stand-in input method here: a system without one (Wine) can
// neither compose nor convert.
struct InputMethodCalls {
    decltype(&::ImmGetContext) getContext = ::ImmGetContext;
    decltype(&::ImmReleaseContext) releaseContext = ::ImmReleaseContext;
    decltype(&::ImmGetCompositionStringW) getCompositionString = ::ImmGetCompositionStringW;
    decltype(&::ImmSetCompositionStringW) setCompositionString = ::ImmSetCompositionStringW;
    decltype(&::ImmNotifyIME) notify = ::ImmNotifyIME;
    decltype(&::ImmSetCompositionWindow) setCompositionWindow = ::ImmSetCompositionWindow;
    decltype(&::ImmSetCandidateWindow) setCandidateWindow = ::ImmSetCandidateWindow;
    decltype(&::ImmSetCompositionFontW) setCompositionFont = ::ImmSetCompositionFontW;
    decltype(&::ImmEscapeW) escape = ::ImmEscapeW;
    decltype(&::GetKeyboardLayoutNameW) keyboardLayoutName = ::GetKeyboardLayoutNameW;
    decltype(&OpenSystemHanjaDictionary) openHanjaDictionary = OpenSystemHanjaDictionary;
};

// The calls in use: the system's unless a test replaced them.
inline InputMethodCalls &ActiveInputMethod() noexcept {
    static InputMethodCalls calls;
    return calls;
}

class InputContext {
public:
    explicit InputContext(HWND window_) noexcept
        : window(window_), calls(ActiveInputMethod()), context(calls.getContext(window_)) {}
    ~InputContext() {
        if (context)
            calls.releaseContext(window, context);
    }
    InputContext(const InputContext &) = delete;
    InputContext &operator=(const InputContext &) = delete;

    HIMC Get() const noexcept { return context; }
    explicit operator bool() const noexcept { return context != nullptr; }

    // A composition string (GCS_RESULTSTR, GCS_COMPSTR) as UTF-16 units.
    std::wstring CompositionString(DWORD which) const {
        const std::vector<std::uint8_t> bytes = CompositionBytes(which);
        std::wstring units(bytes.size() / sizeof(wchar_t), L'\0');
        if (!units.empty())
            std::memcpy(units.data(), bytes.data(), units.size() * sizeof(wchar_t));
        return units;
    }

    // The attribute byte of each unit of the composition string (GCS_COMPATTR).
    std::vector<std::uint8_t> CompositionAttributes() const { return CompositionBytes(GCS_COMPATTR); }

    // Where the input method's cursor lies in the composition, in units;
    // 0 without a context.
    LONG CursorPosition() const noexcept {
        if (!context)
            return 0;
        const LONG position = calls.getCompositionString(context, GCS_CURSORPOS, nullptr, 0);
        return position < 0 ? 0 : position;
    }

    // Ends an open composition, keeping what was composed.
    void CompleteComposition() const noexcept {
        if (context)
            calls.notify(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    }

    // Ends an open composition, dropping what was composed.
    void CancelComposition() const noexcept {
        if (context)
            calls.notify(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    }

    void SetCompositionWindow(COMPOSITIONFORM form) const noexcept {
        if (context)
            calls.setCompositionWindow(context, &form);
    }

    void SetCandidateWindow(CANDIDATEFORM form) const noexcept {
        if (context)
            calls.setCandidateWindow(context, &form);
    }

    void SetCompositionFont(LOGFONTW font) const noexcept {
        if (context)
            calls.setCompositionFont(context, &font);
    }

    // Asks the input method whether it would reconvert the record, and
    // lets it adjust the record's composition range; false when it refuses.
    bool QueryReconversion(RECONVERTSTRING *record, DWORD size) const noexcept {
        return context && calls.setCompositionString(context, SCS_QUERYRECONVERTSTRING, record, size, nullptr, 0);
    }

    // An escape to the input method of a keyboard layout.
    LRESULT Escape(HKL layout, UINT code, void *data) const noexcept {
        return context ? calls.escape(layout, context, code, data) : 0;
    }

private:
    std::vector<std::uint8_t> CompositionBytes(DWORD which) const {
        if (!context)
            return {};
        const LONG size = calls.getCompositionString(context, which, nullptr, 0);
        if (size <= 0)
            return {};
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        const LONG got = calls.getCompositionString(context, which, bytes.data(), static_cast<DWORD>(size));
        bytes.resize(got <= 0 ? 0 : std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(got)));
        return bytes;
    }

    HWND window;
    const InputMethodCalls &calls;
    HIMC context;
};

} // namespace Tessera::Win32
