// The process-wide Direct2D and DirectWrite state: the two libraries and
// their factories, loaded once on first need, and the few calls every user of
// the factories shares (DC render targets, text layouts). A drawing
// technology other than GDI is only accepted when this loading succeeds.
#pragma once

#include <windows.h>

#include <d2d1.h>
#include <dwrite.h>

namespace Tessera::Win32 {

// Loads the libraries and makes both factories the first time; true when
// both factories exist. A failed first load is not retried.
bool LoadDirect2D() noexcept;
// Releases the factories and the GDI interop and unloads the libraries (at
// platform finalisation); a later LoadDirect2D loads them afresh.
void ReleaseDirect2D() noexcept;

// The factories once loaded, null before or when loading failed. They are
// only written while loading and releasing on the UI thread, so the layout
// workers read them without a lock.
ID2D1Factory *Direct2DFactory() noexcept;
IDWriteFactory *DirectWriteFactory() noexcept;
IDWriteGdiInterop *DirectWriteGdiInterop() noexcept;
// D2D1_DRAW_TEXT_OPTIONS_ENABLE_COLOR_FONT where the DirectWrite factory can
// draw colour fonts, else none.
D2D1_DRAW_TEXT_OPTIONS TextDrawingOptions() noexcept;

// Whether text may be measured with DirectWrite from several threads. True on
// Windows; false under Wine, whose DirectWrite breaks a later drawing call in
// the process (a read through an invalid pointer) once a layout has been
// measured on a thread other than the one that drew.
bool DirectWriteMeasuresOnSeveralThreads() noexcept;

// Releases whatever the slot holds, then makes a DC render target into it.
HRESULT CreateDcRenderTarget(const D2D1_RENDER_TARGET_PROPERTIES &properties, ID2D1DCRenderTarget **target) noexcept;
// A text layout of UTF-16 text, null on failure; the caller owns the reference.
IDWriteTextLayout *CreateTextLayout(const wchar_t *text, UINT32 length, IDWriteTextFormat *format, float maximumWidth,
                                    float maximumHeight) noexcept;

} // namespace Tessera::Win32
