/*
 * Writes go through one byte-block function, which text writing reuses with its size in bytes;
 * reading copies the text out while the session is still alive, since the handle stays the
 * clipboard's.
 */
#include "app/win32/base/ClipboardBlocks.h"

#include "app/win32/base/WideText.h"
#include "base/handles/ClipboardSession.h"
#include "base/handles/GdiHandles.h"
#include "win32/window/ClipboardGlobal.h"

#include <cstring>

namespace Korvelin::App {

bool PutClipboardBlock(HWND owner, UINT format, const void *bytes, std::size_t size) {
    const Tessera::Win32::ClipboardSession session(owner);
    if (!session.IsOpen())
        return false;
    // The two extra bytes stay zero and end the text: three UTF-16 units take 6 bytes in a block
    // of at least 8.
    Tessera::Win32::GlobalHandle memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + sizeof(char16_t)));
    void *block = memory ? GlobalLock(memory.Get()) : nullptr;
    if (block == nullptr)
        return false;
    if (size != 0)
        std::memcpy(block, bytes, size);
    GlobalUnlock(memory.Get());
    EmptyClipboard();
    // Once this succeeds the system owns the memory, so it must not be freed here; on failure the
    // handle object keeps it.
    if (SetClipboardData(format, memory.Get()) == nullptr)
        return false;
    memory.Release(); // the clipboard owns it now
    return true;
}

std::optional<std::u16string> ClipboardUnicodeText(HWND owner) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT))
        return std::nullopt;
    const Tessera::Win32::ClipboardSession session(owner);
    if (!session.IsOpen())
        return std::nullopt;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return std::nullopt;
    return ToU16(Tessera::Win32::WideTextOfGlobal(data));
}

bool PutClipboardUnicodeText(HWND owner, std::u16string_view text) {
    return PutClipboardBlock(owner, CF_UNICODETEXT, text.data(), text.size() * sizeof(char16_t));
}

} // namespace Korvelin::App
