// The clipboard's text as the tests put and read it, from this process or
// beside another that is changing it.
#pragma once

#include "base/handles/ClipboardSession.h"

#include <windows.h>

#include <optional>
#include <string>

namespace Korvelin::App::Testing {

// The clipboard's text; nullopt when it holds none or stayed open elsewhere
// through the session's retries.
inline std::optional<std::wstring> ReadClipboardText(HWND owner = nullptr) {
    const Tessera::Win32::ClipboardSession session(owner);
    if (!session.IsOpen())
        return std::nullopt;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto *units = data ? static_cast<const wchar_t *>(GlobalLock(data)) : nullptr;
    if (!units)
        return std::nullopt;
    std::wstring text(units);
    GlobalUnlock(data);
    return text;
}

// Puts the text on the clipboard, owned by `owner` (none: this process);
// false when the clipboard could not be had.
inline bool PutClipboardText(const std::wstring &text, HWND owner = nullptr) {
    const Tessera::Win32::ClipboardSession session(owner);
    if (!session.IsOpen())
        return false;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto *units = block ? static_cast<wchar_t *>(GlobalLock(block)) : nullptr;
    if (!units) {
        if (block)
            GlobalFree(block);
        return false;
    }
    text.copy(units, text.size());
    units[text.size()] = L'\0';
    GlobalUnlock(block);
    if (!SetClipboardData(CF_UNICODETEXT, block)) {
        GlobalFree(block);
        return false;
    }
    return true;
}

// The text another process puts on the clipboard in place of `old`, after
// the clipboard's sequence number was `before`: once the number moved and a
// text other than `old` is there. Between the writer's emptying and its
// setting of the text the clipboard has changed but holds no text, and while
// the writer holds it open it cannot be read: neither is taken for the new
// text. nullopt when none came in time.
inline std::optional<std::wstring> WaitForNewClipboardText(DWORD before, const std::wstring &old, DWORD milliseconds) {
    constexpr DWORD Poll = 20;
    for (DWORD waited = 0;; waited += Poll) {
        if (GetClipboardSequenceNumber() != before) {
            if (std::optional<std::wstring> text = ReadClipboardText(); text && !text->empty() && *text != old)
                return text;
        }
        if (waited >= milliseconds)
            return std::nullopt;
        Sleep(Poll);
    }
}

} // namespace Korvelin::App::Testing
