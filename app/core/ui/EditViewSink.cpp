#include "app/core/ui/EditViewSink.h"

#include "editor/messages/EditorMessages.h"

#include <string>

namespace Korvelin::App {

using namespace Tessera;

std::intptr_t EditViewSink::Send(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    return view.Call(message, static_cast<std::uintptr_t>(wParam), lParam);
}

std::intptr_t EditViewSink::SendText(unsigned message, std::intptr_t wParam, std::string_view text) {
    const std::string terminated(text);
    return Send(message, wParam, reinterpret_cast<std::intptr_t>(terminated.c_str()));
}

std::intptr_t EditViewSink::GetLength() {
    return Send(ECM_GET_LENGTH);
}

int EditViewSink::GetUndoActionCount() {
    return static_cast<int>(Send(ECM_GET_UNDO_ACTION_COUNT));
}

void EditViewSink::SetLexer(int languageId) {
    Send(ECM_SET_LEXER, languageId);
}

void EditViewSink::SetProperty(std::string_view key, std::string_view value) {
    const std::string k(key), v(value);
    Send(ECM_SET_PROPERTY, reinterpret_cast<std::intptr_t>(k.c_str()), reinterpret_cast<std::intptr_t>(v.c_str()));
}

void EditViewSink::SetKeywords(int listAndFlags, std::string_view words) {
    SendText(ECM_SET_KEYWORDS, listAndFlags, words);
}

void EditViewSink::ClearDocumentStyle() {
    Send(ECM_CLEAR_DOCUMENT_STYLE);
}

void EditViewSink::StartStyling(std::intptr_t position) {
    Send(ECM_START_STYLING, position);
}

void EditViewSink::SetLayoutCache(int mode) {
    Send(ECM_SET_LAYOUT_CACHE, mode);
}

void EditViewSink::SetEolMode(int mode) {
    Send(ECM_SET_EOL_MODE, mode);
}

void EditViewSink::SetCodePage(int codePage) {
    Send(ECM_SET_CODE_PAGE, codePage);
}

void EditViewSink::SetFontQuality(int quality) {
    Send(ECM_SET_FONT_QUALITY, quality);
}

void EditViewSink::StyleResetDefault() {
    Send(ECM_STYLE_RESET_DEFAULT);
}

void EditViewSink::StyleClearAll() {
    Send(ECM_STYLE_CLEAR_ALL);
}

void EditViewSink::StyleSetFont(int style, std::string_view utf8Name) {
    SendText(ECM_STYLE_SET_FONT, style, utf8Name);
}

void EditViewSink::StyleSetSizeHundredths(int style, int size) {
    Send(ECM_STYLE_SET_SIZE_HUNDREDTHS, style, size);
}

void EditViewSink::StyleSetFore(int style, Schemes::Colour colour) {
    Send(ECM_STYLE_SET_FORE, style, colour);
}

void EditViewSink::StyleSetBack(int style, Schemes::Colour colour) {
    Send(ECM_STYLE_SET_BACK, style, colour);
}

void EditViewSink::StyleSetWeight(int style, int weight) {
    Send(ECM_STYLE_SET_WEIGHT, style, weight);
}

void EditViewSink::StyleSetItalic(int style, bool on) {
    Send(ECM_STYLE_SET_ITALIC, style, on);
}

void EditViewSink::StyleSetUnderline(int style, bool on) {
    Send(ECM_STYLE_SET_UNDERLINE, style, on);
}

void EditViewSink::StyleSetStrike(int style, bool on) {
    Send(ECM_STYLE_SET_STRIKE, style, on);
}

void EditViewSink::StyleSetOverline(int style, bool on) {
    Send(ECM_STYLE_SET_OVERLINE, style, on);
}

void EditViewSink::StyleSetEolFilled(int style, bool on) {
    Send(ECM_STYLE_SET_EOL_FILLED, style, on);
}

void EditViewSink::StyleSetCharset(int style, int charset) {
    Send(ECM_STYLE_SET_CHARSET, style, charset);
}

void EditViewSink::StyleSetHotspot(int style, bool on) {
    Send(ECM_STYLE_SET_HOTSPOT, style, on);
}

Schemes::Colour EditViewSink::StyleGetFore(int style) {
    return static_cast<Schemes::Colour>(Send(ECM_STYLE_GET_FORE, style));
}

Schemes::Colour EditViewSink::StyleGetBack(int style) {
    return static_cast<Schemes::Colour>(Send(ECM_STYLE_GET_BACK, style));
}

void EditViewSink::CopyStyle(int sourceAndOffset, std::uint32_t targets) {
    Send(ECM_COPY_STYLE, sourceAndOffset, targets);
}

void EditViewSink::SetFontLocale(std::string_view utf8Locale) {
    SendText(ECM_SET_FONT_LOCALE, 0, utf8Locale);
}

void EditViewSink::SetElementColour(int element, Schemes::AlphaColour colour) {
    Send(ECM_SET_ELEMENT_COLOUR, element, colour);
}

void EditViewSink::ResetElementColour(int element) {
    Send(ECM_RESET_ELEMENT_COLOUR, element);
}

void EditViewSink::SetSelectionLayer(int layer) {
    Send(ECM_SET_SELECTION_LAYER, layer);
}

void EditViewSink::SetSelectionEolFilled(bool on) {
    Send(ECM_SET_SELECTION_EOL_FILLED, on);
}

void EditViewSink::SetSelectionSizePercent(int percent) {
    Send(ECM_SET_SELECTION_SIZE_PERCENT, percent);
}

void EditViewSink::SetCaretLineFrame(int width) {
    Send(ECM_SET_CARET_LINE_FRAME, width);
}

void EditViewSink::SetCaretLineLayer(int layer) {
    Send(ECM_SET_CARET_LINE_LAYER, layer);
}

void EditViewSink::SetCaretStyle(int style) {
    Send(ECM_SET_CARET_STYLE, style);
}

void EditViewSink::SetCaretWidth(int width) {
    Send(ECM_SET_CARET_WIDTH, width);
}

void EditViewSink::SetCaretPeriod(int milliseconds) {
    Send(ECM_SET_CARET_PERIOD, milliseconds);
}

int EditViewSink::GetEdgeMode() {
    return static_cast<int>(Send(ECM_GET_EDGE_MODE));
}

void EditViewSink::SetEdgeColour(Schemes::Colour colour) {
    Send(ECM_SET_EDGE_COLOUR, colour);
}

void EditViewSink::SetWhitespaceSize(int size) {
    Send(ECM_SET_WHITESPACE_SIZE, size);
}

void EditViewSink::SetExtraAscent(int pixels) {
    Send(ECM_SET_EXTRA_ASCENT, pixels);
}

void EditViewSink::SetExtraDescent(int pixels) {
    Send(ECM_SET_EXTRA_DESCENT, pixels);
}

int EditViewSink::GetIndentGuides() {
    return static_cast<int>(Send(ECM_GET_INDENT_GUIDES));
}

void EditViewSink::SetIndentGuides(int mode) {
    Send(ECM_SET_INDENT_GUIDES, mode);
}

void EditViewSink::IndicatorSetStyle(int indicator, int style) {
    Send(ECM_INDICATOR_SET_STYLE, indicator, style);
}

void EditViewSink::IndicatorSetFore(int indicator, Schemes::Colour colour) {
    Send(ECM_INDICATOR_SET_FORE, indicator, colour);
}

void EditViewSink::IndicatorSetAlpha(int indicator, int alpha) {
    Send(ECM_INDICATOR_SET_ALPHA, indicator, alpha);
}

void EditViewSink::IndicatorSetOutlineAlpha(int indicator, int alpha) {
    Send(ECM_INDICATOR_SET_OUTLINE_ALPHA, indicator, alpha);
}

void EditViewSink::MarkerSetFore(int marker, Schemes::AlphaColour colour) {
    Send(ECM_MARKER_SET_FORE, marker, colour);
}

void EditViewSink::MarkerSetBack(int marker, Schemes::AlphaColour colour) {
    Send(ECM_MARKER_SET_BACK, marker, colour);
}

void EditViewSink::MarkerSetBackSelected(int marker, Schemes::AlphaColour colour) {
    Send(ECM_MARKER_SET_BACK_SELECTED, marker, colour);
}

void EditViewSink::MarkerSetStrokeWidth(int marker, int hundredths) {
    Send(ECM_MARKER_SET_STROKE_WIDTH, marker, hundredths);
}

void EditViewSink::MarkerSetLayer(int marker, int layer) {
    Send(ECM_MARKER_SET_LAYER, marker, layer);
}

void EditViewSink::MarkerDefine(int marker, int symbol) {
    Send(ECM_MARKER_DEFINE, marker, symbol);
}

int EditViewSink::MarkerSymbolDefined(int marker) {
    return static_cast<int>(Send(ECM_MARKER_SYMBOL_DEFINED, marker));
}

void EditViewSink::SetFoldMarginColour(bool use, Schemes::Colour colour) {
    Send(ECM_SET_FOLD_MARGIN_COLOUR, use, colour);
}

void EditViewSink::SetFoldMarginHiColour(bool use, Schemes::Colour colour) {
    Send(ECM_SET_FOLD_MARGIN_HILIGHT_COLOUR, use, colour);
}

int EditViewSink::TextWidth(int style, std::string_view text) {
    return static_cast<int>(SendText(ECM_TEXT_WIDTH, style, text));
}

void EditViewSink::SetMarginWidth(int margin, int pixels) {
    Send(ECM_SET_MARGIN_WIDTH, margin, pixels);
}

void EditViewSink::SetTabWidth(int width) {
    Send(ECM_SET_TAB_WIDTH, width);
}

void EditViewSink::SetIndent(int width) {
    Send(ECM_SET_INDENT, width);
}

void EditViewSink::SetUseTabs(bool on) {
    Send(ECM_SET_USE_TABS, on);
}

void EditViewSink::SetTabIndents(bool on) {
    Send(ECM_SET_TAB_INDENTS, on);
}

void EditViewSink::SetBackspaceUnindents(bool on) {
    Send(ECM_SET_BACKSPACE_UNINDENTS, on);
}

void EditViewSink::SetWrapMode(int mode) {
    Send(ECM_SET_WRAP_MODE, mode);
}

void EditViewSink::SetWrapStartIndent(int indent) {
    Send(ECM_SET_WRAP_START_INDENT, indent);
}

void EditViewSink::SetWrapIndentMode(int mode) {
    Send(ECM_SET_WRAP_INDENT_MODE, mode);
}

void EditViewSink::SetEdgeColumn(int column) {
    Send(ECM_SET_EDGE_COLUMN, column);
}

} // namespace Korvelin::App
