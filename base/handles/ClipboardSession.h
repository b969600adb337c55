// The clipboard opened for one copy or paste, closed when the scope ends.
#pragma once

#include <windows.h>

namespace Tessera::Win32 {

class ClipboardSession {
public:
    // Another program may hold the clipboard for a moment: after a failed
    // open up to 7 more tries follow, waiting 1, 2, 4 ... 64 ms between them.
    static constexpr int retries = 7;

    explicit ClipboardSession(HWND owner) noexcept {
        open = ::OpenClipboard(owner) != FALSE;
        for (int attempt = 1; !open && attempt <= retries; attempt++) {
            ::Sleep(1u << (attempt - 1));
            open = ::OpenClipboard(owner) != FALSE;
        }
    }
    // One try only, for a query that must not wait (the state of a menu item):
    // a clipboard held by another program reads as closed.
    enum class Tries {
        Once
    };
    ClipboardSession(HWND owner, Tries) noexcept : open(::OpenClipboard(owner) != FALSE) {}
    ~ClipboardSession() {
        if (open)
            ::CloseClipboard();
    }
    ClipboardSession(const ClipboardSession &) = delete;
    ClipboardSession &operator=(const ClipboardSession &) = delete;

    bool IsOpen() const noexcept { return open; }

private:
    bool open = false;
};

} // namespace Tessera::Win32
