// The program's own reads and writes of whole blocks on the system clipboard:
// a text or a formatted copy put on it under one of the program's windows, and
// the UTF-16 text read back from it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Korvelin::App {

// Puts the bytes, ended by a NUL of either text width, on the clipboard in the
// format with the window as its owner. The block is had before the clipboard
// is emptied, so that a failure leaves what was on it; false on any failure.
bool PutClipboardBlock(HWND owner, UINT format, const void *bytes, std::size_t size);

// The clipboard's UTF-16 text, read no further than its block (another
// program's text need not end in a NUL); nothing when it holds none or cannot
// be opened.
std::optional<std::u16string> ClipboardUnicodeText(HWND owner);

// Puts the UTF-16 text on the clipboard (CF_UNICODETEXT).
bool PutClipboardUnicodeText(HWND owner, std::u16string_view text);

} // namespace Korvelin::App
