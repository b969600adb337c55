#include "win32/surface/Win32Font.h"

#include "document/text/UnicodeText.h"

#include <cmath>
#include <cstdlib>

namespace Tessera::Internal {

namespace {

constexpr int QualityMask = 0xF;

// lfQuality of each font quality: 0 default, 1 not antialiased, 2 antialiased,
// 3 ClearType; the rest default.
constexpr BYTE LogicalFontQuality(int quality) noexcept {
    constexpr unsigned packedQualities =
        (CLEARTYPE_QUALITY << 12) | (ANTIALIASED_QUALITY << 8) | (NONANTIALIASED_QUALITY << 4) | DEFAULT_QUALITY;
    return static_cast<BYTE>((packedQualities >> (4 * (quality & QualityMask))) & 0xF);
}

} // namespace

LOGFONTW LogicalFontOf(const FontParameters &parameters) noexcept {
    LOGFONTW lf{};
    lf.lfHeight = -static_cast<LONG>(std::abs(std::round(parameters.size)));
    lf.lfWeight = parameters.weight;
    lf.lfItalic = parameters.italic ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(parameters.characterSet);
    lf.lfQuality = LogicalFontQuality(parameters.extraFlags);
    // The face name field always keeps a terminator: a longer name is cut to
    // the 31 units before it.
    constexpr std::size_t faceUnits = LF_FACESIZE - 1;
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    const std::size_t written =
        DecodeUtf8ToUtf16(parameters.name, reinterpret_cast<char16_t *>(lf.lfFaceName), faceUnits);
    lf.lfFaceName[written] = L'\0';
    return lf;
}

Win32Font::Win32Font(const FontParameters &parameters)
    : PlatformFont(parameters), logicalFont(LogicalFontOf(parameters)), quality(parameters.extraFlags & QualityMask) {
    // Until the DirectWrite surface exists every technology draws with GDI, so
    // every font gets its GDI form.
    font.Reset(::CreateFontIndirectW(&logicalFont));
}

std::shared_ptr<PlatformFont> Win32Font::Create(const FontParameters &parameters) {
    return std::make_shared<Win32Font>(parameters);
}

HFONT GdiFontOf(const PlatformFont *font) noexcept {
    const auto *win32Font = dynamic_cast<const Win32Font *>(font);
    return win32Font ? win32Font->GdiFont() : nullptr;
}

std::shared_ptr<PlatformFont> GdiDrawableFont(const std::shared_ptr<PlatformFont> &font) {
    if (!font || GdiFontOf(font.get()))
        return font;
    FontParameters parameters = font->Parameters();
    parameters.technology = 0;
    return Win32Font::Create(parameters);
}

} // namespace Tessera::Internal
