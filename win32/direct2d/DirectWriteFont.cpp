/*
 * Turns a font request into a DirectWrite text format that measures and draws in agreement with
 * GDI's choice of face. The constructor lets the GDI base build its logical font, asks the GDI
 * interop which DirectWrite font that maps to, makes the format from the answer and then measures
 * one sample line. That measurement fills the vertical metrics and fixes the line spacing of the
 * format. The free functions at the end let callers holding a plain PlatformFont reach these
 * results, with null or default values for other fonts.
 */
#include "win32/direct2d/DirectWriteFont.h"

#include <string>

#include "win32/direct2d/Direct2DLoader.h"
#include "win32/host/HostTextConversion.h"

namespace Tessera::Internal {

namespace {

using Win32::ComReference;

constexpr wchar_t fallbackLocale[] = L"en-us";

// The face ChooseFont settles on; both attempts at making the format use it unchanged.
struct FontChoice {
    std::wstring family;
    DWRITE_FONT_WEIGHT weight = DWRITE_FONT_WEIGHT_NORMAL;
    DWRITE_FONT_STYLE style = DWRITE_FONT_STYLE_NORMAL;
    DWRITE_FONT_STRETCH stretch = DWRITE_FONT_STRETCH_NORMAL;
};

// The English name of the family GDI maps the logical font to, empty when
// DirectWrite does not tell it.
std::wstring MappedFamilyName(IDWriteFont *font) {
    ComReference<IDWriteFontFamily> family;
    if (FAILED(font->GetFontFamily(family.Put())) || !family)
        return {};
    ComReference<IDWriteLocalizedStrings> names;
    if (FAILED(family->GetFamilyNames(names.Put())) || !names)
        return {};
    UINT32 index = 0;
    BOOL exists = FALSE;
    if (FAILED(names->FindLocaleName(fallbackLocale, &index, &exists)))
        return {};
    // A family without a name in the fallback locale gives its first listed name instead.
    if (!exists)
        index = 0;
    UINT32 length = 0;
    if (FAILED(names->GetStringLength(index, &length)))
        return {};
    // GetStringLength leaves out the terminator but GetString writes it: a name of 5 characters
    // needs a buffer of 6, cut back to 5 afterwards.
    std::wstring name(length + 1, L'\0');
    if (FAILED(names->GetString(index, name.data(), length + 1)))
        return {};
    name.resize(length);
    return name;
}

// A face name that GDI substitutes takes the family DirectWrite reports for
// the font GDI would use; without the interop the request is taken as it is.
FontChoice ChooseFont(const FontParameters &parameters, const LOGFONTW &logicalFont) {
    ComReference<IDWriteFont> mapped;
    if (IDWriteGdiInterop *interop = Win32::DirectWriteGdiInterop();
        interop && SUCCEEDED(interop->CreateFontFromLOGFONT(&logicalFont, mapped.Put())) && mapped) {
        FontChoice choice{.family = MappedFamilyName(mapped.Get()),
                          .weight = mapped->GetWeight(),
                          .style = mapped->GetStyle(),
                          .stretch = mapped->GetStretch()};
        // Only the family falls back to the requested name; weight, style and stretch stay those
        // of the mapped font.
        if (choice.family.empty())
            choice.family = Win32::WideFromUtf8(parameters.name);
        return choice;
    }
    return {.family = Win32::WideFromUtf8(parameters.name),
            .weight = static_cast<DWRITE_FONT_WEIGHT>(parameters.weight),
            .style = parameters.italic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL,
            .stretch = static_cast<DWRITE_FONT_STRETCH>(parameters.stretch)};
}

} // namespace

// Any early return leaves the format null, which callers see through TextFormat; the GDI font of
// the base exists regardless.
DirectWriteFont::DirectWriteFont(const FontParameters &parameters) : Win32Font(parameters) {
    IDWriteFactory *factory = Win32::DirectWriteFactory();
    if (!factory)
        return;
    const FontChoice choice = ChooseFont(parameters, LogicalFont());
    familyName = choice.family;
    const std::wstring locale = Win32::WideFromUtf8(parameters.locale);
    const auto size = static_cast<float>(parameters.size);
    HRESULT made = factory->CreateTextFormat(familyName.c_str(), nullptr, choice.weight, choice.style, choice.stretch,
                                             size, locale.c_str(), format.Put());
    if (made == E_INVALIDARG) {
        // A locale DirectWrite does not know still gives a font.
        made = factory->CreateTextFormat(familyName.c_str(), nullptr, choice.weight, choice.style, choice.stretch, size,
                                         fallbackLocale, format.Put());
    }
    // Reached with the result of the retry as well, so a second refusal also ends with a null
    // format.
    if (FAILED(made)) {
        format.Reset();
        return;
    }
    if (format) {
        // Set before measuring, because a layout takes its wrapping from the format at the moment
        // it is created.
        format->SetWordWrapping(DWRITE_WORD_WRAPPING_NO_WRAP);
        MeasureVerticalMetrics();
    }
}

// Lays out a single "X" and reads its line. A height of 20 with the baseline at 16 gives ascent 16
// and descent 4, and a font size of 15 then gives an internal leading of 5. If no line can be
// measured, the default metrics and the default line spacing stay.
void DirectWriteFont::MeasureVerticalMetrics() noexcept {
    ComReference<IDWriteTextLayout> layout;
    *layout.Put() = Win32::CreateTextLayout(L"X", 1, format.Get(), 10000.0f, 1000.0f);
    if (!layout)
        return;
    DWRITE_LINE_METRICS lines[2]{};
    UINT32 lineCount = 0;
    if (FAILED(layout->GetLineMetrics(lines, 2, &lineCount)) || lineCount == 0)
        return;
    metrics.ascent = lines[0].baseline;
    metrics.descent = lines[0].height - lines[0].baseline;
    FLOAT fontSize = 0.0f;
    if (SUCCEEDED(layout->GetFontSize(0, &fontSize, nullptr)))
        metrics.internalLeading = lines[0].height - fontSize;
    // Every line of text is as tall as this one, whatever fallback fonts its
    // characters need.
    format->SetLineSpacing(DWRITE_LINE_SPACING_METHOD_UNIFORM, lines[0].height, lines[0].baseline);
}

// The cast yields null both for a null font and for one that is not a DirectWriteFont, so neither
// needs a check by the caller.
IDWriteTextFormat *TextFormatOf(const PlatformFont *font) noexcept {
    const auto *directWriteFont = dynamic_cast<const DirectWriteFont *>(font);
    return directWriteFont ? directWriteFont->TextFormat() : nullptr;
}

DirectWriteMetrics DirectWriteMetricsOf(const PlatformFont *font) noexcept {
    const auto *directWriteFont = dynamic_cast<const DirectWriteFont *>(font);
    return directWriteFont ? directWriteFont->Metrics() : DirectWriteMetrics{};
}

std::shared_ptr<PlatformFont> CreateFontForTechnology(const FontParameters &parameters) {
    if (parameters.technology == 0)
        return Win32Font::Create(parameters);
    return std::make_shared<DirectWriteFont>(parameters);
}

} // namespace Tessera::Internal
