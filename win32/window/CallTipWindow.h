// The window of the call tip: a popup owned by an editor window that shows
// the editor's call tip and reports clicks on it.
#pragma once

#include <windows.h>

namespace Tessera::Win32 {

inline constexpr const wchar_t *CallTipClassName = L"CallTip";

LRESULT CALLBACK CallTipWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace Tessera::Win32
