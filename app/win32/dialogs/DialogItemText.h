// The text of a dialog's control in a block of the process heap, for texts
// whose length the caller does not know in advance (search texts, paths).
#pragma once

#include "base/handles/HeapMemory.h"

#include <windows.h>

#include <string>

namespace Korvelin::App {

using HeapText = Tessera::Win32::HeapMemory<wchar_t *>;

// The control's text, zero-filled up to ((length + 8) rounded down to a
// multiple of 8) characters; empty for an empty text or a missing control.
HeapText GetDialogItemTextAlloc(HWND dialog, int controlId);

// The control's text as UTF-16 units; empty for an empty text or a missing control.
std::u16string GetDialogItemUnits(HWND dialog, int controlId);

} // namespace Korvelin::App
