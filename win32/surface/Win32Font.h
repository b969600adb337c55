// The Windows realisation of a PlatformFont: its logical font and the GDI font
// made from it.
#pragma once

#include <windows.h>

#include "base/handles/GdiHandles.h"
#include "view/surface/PlatformFont.h"

namespace Tessera::Internal {

// The logical font of a request: height the size rounded half away from zero
// and negated (a character height), the quality from the low four bits of the
// extra flags, the face name cut to the field.
LOGFONTW LogicalFontOf(const FontParameters &parameters) noexcept;

// A realised font; its GDI font is null when the system could not make it,
// and the surfaces then draw with whatever font the device context holds.
class Win32Font : public PlatformFont {
public:
    explicit Win32Font(const FontParameters &parameters);

    HFONT GdiFont() const noexcept { return font.Get(); }
    const LOGFONTW &LogicalFont() const noexcept { return logicalFont; }
    int Quality() const noexcept { return quality; }

    // The creator PlatformFont::Create uses once the Windows layer is installed.
    static std::shared_ptr<PlatformFont> Create(const FontParameters &parameters);

private:
    LOGFONTW logicalFont;
    int quality;
    Win32::FontHandle font;
};

// The GDI font of any PlatformFont, null when it has none.
HFONT GdiFontOf(const PlatformFont *font) noexcept;

// A font a GDI surface draws as the given one: the font itself when it has a
// GDI font, else one made from its description; null for null.
std::shared_ptr<PlatformFont> GdiDrawableFont(const std::shared_ptr<PlatformFont> &font);

} // namespace Tessera::Internal
