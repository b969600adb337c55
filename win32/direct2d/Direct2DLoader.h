// The process-wide Direct2D and DirectWrite state: the two libraries and
// their factories, loaded once on first need. A drawing technology other
// than GDI is only accepted when this loading succeeds; the window, the call
// tip and the list still draw with GDI surfaces whenever no Direct2D render
// target and surface can be made for them.
#pragma once

#include <windows.h>

namespace Tessera::Win32 {

// Loads the libraries and makes both factories the first time; true when
// both factories exist.
bool LoadDirect2D() noexcept;
// Releases the factories and unloads the libraries (at process detach).
void ReleaseDirect2D() noexcept;

} // namespace Tessera::Win32
