// The editing component as applying a scheme sees it: the style, keyword,
// property, marker, indicator and view setters it calls and the few values it
// reads back. The Win32 build implements it over the component's messages; the
// tests record the calls.
#pragma once

#include <cstdint>
#include <string_view>

namespace Korvelin::Schemes {

using Colour = std::uint32_t;      // 0x00BBGGRR
using AlphaColour = std::uint32_t; // 0xAABBGGRR

// The colour written "#RRGGBB" in style texts and ini files.
constexpr Colour ColourFromRgb(std::uint32_t rrggbb) noexcept {
    return ((rrggbb & 0xFF) << 16) | (rrggbb & 0xFF00) | ((rrggbb >> 16) & 0xFF);
}
constexpr std::uint32_t RgbFromColour(Colour colour) noexcept {
    return ColourFromRgb(colour);
}

// Element numbers of the component's colour elements.
namespace Element {
inline constexpr int ListText = 0;
inline constexpr int ListBackground = 1;
inline constexpr int ListSelectedBackground = 3;
inline constexpr int SelectionBackground = 5;
inline constexpr int AdditionalSelectionBackground = 7;
inline constexpr int SecondarySelectionBackground = 9;
inline constexpr int InactiveSelectionBackground = 11;
inline constexpr int Caret = 14;
inline constexpr int AdditionalCaret = 15;
inline constexpr int CaretLineBackground = 16;
inline constexpr int Whitespace = 17;
inline constexpr int WhitespaceBackground = 18;
} // namespace Element

// The component's caret style (SetCaretStyle): a shape in the low bits and
// the block-caret flags above it.
namespace CaretStyle {
inline constexpr int Line = 1;
inline constexpr int Block = 2;
// A block caret while typing over.
inline constexpr int BlockInOverstrike = 0x10;
// A block caret stands after a selection's end rather than on its last character.
inline constexpr int BlockAfterSelection = 0x100;
} // namespace CaretStyle

class EditorSink {
public:
    virtual ~EditorSink() = default;

    // Document and lexer.
    virtual std::intptr_t GetLength() = 0;
    virtual int GetUndoActionCount() = 0;
    virtual void SetLexer(int languageId) = 0;
    // The value's bytes are sent as they are, embedded NULs included.
    virtual void SetProperty(std::string_view key, std::string_view value) = 0;
    virtual void SetKeywords(int listAndFlags, std::string_view words) = 0;
    virtual void ClearDocumentStyle() = 0;
    virtual void StartStyling(std::intptr_t position) = 0;
    virtual void SetLayoutCache(int mode) = 0;
    virtual void SetEolMode(int mode) = 0;
    virtual void SetCodePage(int codePage) = 0;

    // Styles.
    virtual void SetFontQuality(int quality) = 0;
    virtual void StyleResetDefault() = 0;
    virtual void StyleClearAll() = 0;
    virtual void StyleSetFont(int style, std::string_view utf8Name) = 0;
    virtual void StyleSetSizeHundredths(int style, int size) = 0;
    virtual void StyleSetFore(int style, Colour colour) = 0;
    virtual void StyleSetBack(int style, Colour colour) = 0;
    virtual void StyleSetWeight(int style, int weight) = 0;
    virtual void StyleSetItalic(int style, bool on) = 0;
    virtual void StyleSetUnderline(int style, bool on) = 0;
    virtual void StyleSetStrike(int style, bool on) = 0;
    virtual void StyleSetOverline(int style, bool on) = 0;
    virtual void StyleSetEolFilled(int style, bool on) = 0;
    virtual void StyleSetCharset(int style, int charset) = 0;
    virtual void StyleSetHotspot(int style, bool on) = 0;
    virtual Colour StyleGetFore(int style) = 0;
    virtual Colour StyleGetBack(int style) = 0;
    // Copies style offset + source to offset + each non-zero byte of targets
    // (sourceAndOffset = offset * 256 + source).
    virtual void CopyStyle(int sourceAndOffset, std::uint32_t targets) = 0;
    virtual void SetFontLocale(std::string_view utf8Locale) = 0;

    // Colours of the view.
    virtual void SetElementColour(int element, AlphaColour colour) = 0;
    virtual void ResetElementColour(int element) = 0;
    virtual void SetSelectionLayer(int layer) = 0;
    virtual void SetSelectionEolFilled(bool on) = 0;
    virtual void SetSelectionSizePercent(int percent) = 0;
    virtual void SetCaretLineFrame(int width) = 0;
    virtual void SetCaretLineLayer(int layer) = 0;
    virtual void SetCaretStyle(int style) = 0;
    virtual void SetCaretWidth(int width) = 0;
    virtual void SetCaretPeriod(int milliseconds) = 0;
    virtual int GetEdgeMode() = 0;
    virtual void SetEdgeColour(Colour colour) = 0;
    virtual void SetWhitespaceSize(int size) = 0;
    virtual void SetExtraAscent(int pixels) = 0;
    virtual void SetExtraDescent(int pixels) = 0;
    virtual int GetIndentGuides() = 0;
    virtual void SetIndentGuides(int mode) = 0;

    // Indicators and markers.
    virtual void IndicatorSetStyle(int indicator, int style) = 0;
    virtual void IndicatorSetFore(int indicator, Colour colour) = 0;
    virtual void IndicatorSetAlpha(int indicator, int alpha) = 0;
    virtual void IndicatorSetOutlineAlpha(int indicator, int alpha) = 0;
    virtual void MarkerSetFore(int marker, AlphaColour colour) = 0;
    virtual void MarkerSetBack(int marker, AlphaColour colour) = 0;
    virtual void MarkerSetBackSelected(int marker, AlphaColour colour) = 0;
    virtual void MarkerSetStrokeWidth(int marker, int hundredths) = 0;
    virtual void MarkerSetLayer(int marker, int layer) = 0;
    virtual void MarkerDefine(int marker, int symbol) = 0;
    virtual int MarkerSymbolDefined(int marker) = 0;
    virtual void SetFoldMarginColour(bool use, Colour colour) = 0;
    virtual void SetFoldMarginHiColour(bool use, Colour colour) = 0;

    // Margins.
    virtual int TextWidth(int style, std::string_view text) = 0;
    virtual void SetMarginWidth(int margin, int pixels) = 0;

    // Tabs, indentation and wrapping.
    virtual void SetTabWidth(int width) = 0;
    virtual void SetIndent(int width) = 0;
    virtual void SetUseTabs(bool on) = 0;
    virtual void SetTabIndents(bool on) = 0;
    virtual void SetBackspaceUnindents(bool on) = 0;
    virtual void SetWrapMode(int mode) = 0;
    virtual void SetWrapStartIndent(int indent) = 0;
    virtual void SetWrapIndentMode(int mode) = 0;
    virtual void SetEdgeColumn(int column) = 0;
};

} // namespace Korvelin::Schemes
