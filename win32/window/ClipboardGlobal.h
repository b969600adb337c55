// Global memory blocks holding clipboard or drag text in the shapes Windows
// programs read: UTF-16, ANSI, or the raw document bytes.
#pragma once

#include <windows.h>

#include "base/handles/GdiHandles.h"
#include "editor/ClipboardText.h"

namespace Tessera::Win32 {

enum class ClipboardBlockKind {
    unicode, // CF_UNICODETEXT: the text with its NUL, as UTF-16
    ansi,    // CF_TEXT: a UTF-8 text converted to the ANSI code page, other texts as they are
    raw,     // CF_TEXT of a binary copy: the bytes unchanged, NUL bytes included
};

// A zero-filled movable block with the text; null when it cannot be made.
GlobalHandle MakeClipboardGlobal(const Internal::ClipboardText &text, ClipboardBlockKind kind);

// A block holding the given bytes (a marker's data); null on failure.
GlobalHandle MakeByteGlobal(const void *bytes, SIZE_T size);

// The UTF-16 text of a block up to its first NUL or its end.
std::wstring WideTextOfGlobal(HGLOBAL block);
// The bytes of a block up to its first NUL or its end.
std::string BytesOfGlobal(HGLOBAL block);

} // namespace Tessera::Win32
