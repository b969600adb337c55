// The DirectWrite side of a realised font: the text format the Direct2D
// surface draws and measures with, and its vertical metrics.
#pragma once

#include <windows.h>

#include <dwrite.h>

#include "base/handles/ComReference.h"
#include "win32/surface/Win32Font.h"

namespace Tessera::Internal {

// The vertical metrics DirectWrite gives a font, before they are rounded for
// the view: the defaults stand until a measurement succeeds.
struct DirectWriteMetrics {
    float ascent = 2.0f;
    float descent = 1.0f;
    float internalLeading = 0.0f;
};

// A font for the Direct2D technologies. It keeps the GDI font of its base as
// well, so that a window whose render target cannot be made still paints its
// text with GDI.
class DirectWriteFont : public Win32Font {
public:
    explicit DirectWriteFont(const FontParameters &parameters);

    // Null when DirectWrite is not loaded or refused the font.
    IDWriteTextFormat *TextFormat() const noexcept { return format.Get(); }
    const DirectWriteMetrics &Metrics() const noexcept { return metrics; }
    // The DirectWrite family the font was made with.
    const std::wstring &FamilyName() const noexcept { return familyName; }

private:
    void MeasureVerticalMetrics() noexcept;

    Win32::ComReference<IDWriteTextFormat> format;
    DirectWriteMetrics metrics;
    std::wstring familyName;
};

// The text format of any PlatformFont, null when it has none.
IDWriteTextFormat *TextFormatOf(const PlatformFont *font) noexcept;
// The DirectWrite metrics of a font; the defaults for a font without a format.
DirectWriteMetrics DirectWriteMetricsOf(const PlatformFont *font) noexcept;

// The creator PlatformFont::Create uses: GDI fonts for technology 0, fonts
// with a DirectWrite text format for the others.
std::shared_ptr<PlatformFont> CreateFontForTechnology(const FontParameters &parameters);

} // namespace Tessera::Internal
