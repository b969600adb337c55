/*
 * Forwards each call the scheme engine makes on its sink to the edit view, at once and in the
 * order made: nothing is queued, cached or checked here. Numbers and colours pass as given, while
 * string arguments are first copied, because the message wrappers take null-terminated text.
 * Getters ask the view every time, so they also reflect what ConfigureEditView or other code has
 * sent to it. Any order the calls need among themselves is up to the caller.
 */
#include "app/core/ui/EditViewSink.h"

#include "editor/messages/EditorMessages.h"
#include "editor/messages/TypedMessages.h"

#include <string>

namespace Korvelin::App {

using namespace Tessera;

// The Ecm:: qualifier is needed throughout these definitions: the members bear the names of the
// wrappers, and an unqualified GetLength would find the member itself.
std::intptr_t EditViewSink::GetLength() {
    return Ecm::GetLength(view);
}

int EditViewSink::GetUndoActionCount() {
    return Ecm::GetUndoActionCount(view);
}

void EditViewSink::SetLexer(int languageId) {
    Ecm::SetLexer(view, languageId);
}

void EditViewSink::SetProperty(std::string_view key, std::string_view value) {
    // Named copies keep both buffers alive until the call has returned. A null character inside a
    // key or value would end it early.
    const std::string k(key), v(value);
    Ecm::SetProperty(view, k.c_str(), v.c_str());
}

void EditViewSink::SetKeywords(int listAndFlags, std::string_view words) {
    // The temporary string lives to the end of the full expression, so its pointer is good for the
    // whole call but not beyond it. listAndFlags stays packed as the caller built it.
    Ecm::SetKeywords(view, listAndFlags, std::string(words).c_str());
}

void EditViewSink::ClearDocumentStyle() {
    Ecm::ClearDocumentStyle(view);
}

void EditViewSink::StartStyling(std::intptr_t position) {
    Ecm::StartStyling(view, position);
}

void EditViewSink::SetLayoutCache(int mode) {
    Ecm::SetLayoutCache(view, mode);
}

// Sets the mode alone; unlike SetLineEndingMode, it does not convert the line ends already in the
// document.
void EditViewSink::SetEolMode(int mode) {
    Ecm::SetEolMode(view, mode);
}

void EditViewSink::SetCodePage(int codePage) {
    Ecm::SetCodePage(view, codePage);
}

void EditViewSink::SetFontQuality(int quality) {
    Ecm::SetFontQuality(view, quality);
}

void EditViewSink::StyleResetDefault() {
    Ecm::StyleResetDefault(view);
}

void EditViewSink::StyleClearAll() {
    Ecm::StyleClearAll(view);
}

void EditViewSink::StyleSetFont(int style, std::string_view utf8Name) {
    Ecm::StyleSetFont(view, style, std::string(utf8Name).c_str());
}

void EditViewSink::StyleSetSizeHundredths(int style, int size) {
    Ecm::StyleSetSizeHundredths(view, style, size);
}

void EditViewSink::StyleSetFore(int style, Schemes::Colour colour) {
    Ecm::StyleSetFore(view, style, colour);
}

void EditViewSink::StyleSetBack(int style, Schemes::Colour colour) {
    Ecm::StyleSetBack(view, style, colour);
}

void EditViewSink::StyleSetWeight(int style, int weight) {
    Ecm::StyleSetWeight(view, style, weight);
}

void EditViewSink::StyleSetItalic(int style, bool on) {
    Ecm::StyleSetItalic(view, style, on);
}

void EditViewSink::StyleSetUnderline(int style, bool on) {
    Ecm::StyleSetUnderline(view, style, on);
}

void EditViewSink::StyleSetStrike(int style, bool on) {
    Ecm::StyleSetStrike(view, style, on);
}

void EditViewSink::StyleSetOverline(int style, bool on) {
    Ecm::StyleSetOverline(view, style, on);
}

void EditViewSink::StyleSetEolFilled(int style, bool on) {
    Ecm::StyleSetEolFilled(view, style, on);
}

void EditViewSink::StyleSetCharset(int style, int charset) {
    Ecm::StyleSetCharset(view, style, charset);
}

void EditViewSink::StyleSetHotspot(int style, bool on) {
    Ecm::StyleSetHotspot(view, style, on);
}

Schemes::Colour EditViewSink::StyleGetFore(int style) {
    return Ecm::StyleGetFore(view, style);
}

Schemes::Colour EditViewSink::StyleGetBack(int style) {
    return Ecm::StyleGetBack(view, style);
}

// Both values go through as the caller packed them, so a change of the packing has to be made in
// the caller and the component together.
void EditViewSink::CopyStyle(int sourceAndOffset, std::uint32_t targets) {
    Ecm::CopyStyle(view, sourceAndOffset, targets);
}

void EditViewSink::SetFontLocale(std::string_view utf8Locale) {
    Ecm::SetFontLocale(view, std::string(utf8Locale).c_str());
}

void EditViewSink::SetElementColour(int element, Schemes::AlphaColour colour) {
    Ecm::SetElementColour(view, element, colour);
}

void EditViewSink::ResetElementColour(int element) {
    Ecm::ResetElementColour(view, element);
}

void EditViewSink::SetSelectionLayer(int layer) {
    Ecm::SetSelectionLayer(view, layer);
}

void EditViewSink::SetSelectionEolFilled(bool on) {
    Ecm::SetSelectionEolFilled(view, on);
}

void EditViewSink::SetSelectionSizePercent(int percent) {
    Ecm::SetSelectionSizePercent(view, percent);
}

void EditViewSink::SetCaretLineFrame(int width) {
    Ecm::SetCaretLineFrame(view, width);
}

void EditViewSink::SetCaretLineLayer(int layer) {
    Ecm::SetCaretLineLayer(view, layer);
}

void EditViewSink::SetCaretStyle(int style) {
    Ecm::SetCaretStyle(view, style);
}

void EditViewSink::SetCaretWidth(int width) {
    Ecm::SetCaretWidth(view, width);
}

void EditViewSink::SetCaretPeriod(int milliseconds) {
    Ecm::SetCaretPeriod(view, milliseconds);
}

int EditViewSink::GetEdgeMode() {
    return Ecm::GetEdgeMode(view);
}

void EditViewSink::SetEdgeColour(Schemes::Colour colour) {
    Ecm::SetEdgeColour(view, colour);
}

void EditViewSink::SetWhitespaceSize(int size) {
    Ecm::SetWhitespaceSize(view, size);
}

void EditViewSink::SetExtraAscent(int pixels) {
    Ecm::SetExtraAscent(view, pixels);
}

void EditViewSink::SetExtraDescent(int pixels) {
    Ecm::SetExtraDescent(view, pixels);
}

int EditViewSink::GetIndentGuides() {
    return Ecm::GetIndentGuides(view);
}

// Overwrites the mode that ConfigureEditView took from IndentGuideMode; the settings are not
// consulted here, so the caller has to pass the final value.
void EditViewSink::SetIndentGuides(int mode) {
    Ecm::SetIndentGuides(view, mode);
}

void EditViewSink::IndicatorSetStyle(int indicator, int style) {
    Ecm::IndicatorSetStyle(view, indicator, style);
}

void EditViewSink::IndicatorSetFore(int indicator, Schemes::Colour colour) {
    Ecm::IndicatorSetFore(view, indicator, colour);
}

// The indicator's colour is sent without alpha, so the opacity of fill and outline takes two
// further calls.
void EditViewSink::IndicatorSetAlpha(int indicator, int alpha) {
    Ecm::IndicatorSetAlpha(view, indicator, alpha);
}

void EditViewSink::IndicatorSetOutlineAlpha(int indicator, int alpha) {
    Ecm::IndicatorSetOutlineAlpha(view, indicator, alpha);
}

void EditViewSink::MarkerSetFore(int marker, Schemes::AlphaColour colour) {
    Ecm::MarkerSetFore(view, marker, colour);
}

void EditViewSink::MarkerSetBack(int marker, Schemes::AlphaColour colour) {
    Ecm::MarkerSetBack(view, marker, colour);
}

void EditViewSink::MarkerSetBackSelected(int marker, Schemes::AlphaColour colour) {
    Ecm::MarkerSetBackSelected(view, marker, colour);
}

void EditViewSink::MarkerSetStrokeWidth(int marker, int hundredths) {
    Ecm::MarkerSetStrokeWidth(view, marker, hundredths);
}

void EditViewSink::MarkerSetLayer(int marker, int layer) {
    Ecm::MarkerSetLayer(view, marker, layer);
}

// Marker numbers 25 to 31 are the folding markers defined at start-up; giving one of them another
// symbol here changes the folding margin.
void EditViewSink::MarkerDefine(int marker, int symbol) {
    Ecm::MarkerDefine(view, marker, symbol);
}

int EditViewSink::MarkerSymbolDefined(int marker) {
    return Ecm::MarkerSymbolDefined(view, marker);
}

void EditViewSink::SetFoldMarginColour(bool use, Schemes::Colour colour) {
    Ecm::SetFoldMarginColour(view, use, colour);
}

void EditViewSink::SetFoldMarginHiColour(bool use, Schemes::Colour colour) {
    Ecm::SetFoldMarginHilightColour(view, use, colour);
}

// Measures with the style as it is at the moment, so its font has to be set first; a width taken
// earlier is stale after a font change.
int EditViewSink::TextWidth(int style, std::string_view text) {
    return Ecm::TextWidth(view, style, std::string(text).c_str());
}

// Margins 0, 1 and 2 are line numbers, symbols and folding, as numbered in EditViewSetup.cpp. A
// width set here for 0 or 1 is replaced the next time the Update routine for that margin runs.
void EditViewSink::SetMarginWidth(int margin, int pixels) {
    Ecm::SetMarginWidth(view, margin, pixels);
}

void EditViewSink::SetTabWidth(int width) {
    Ecm::SetTabWidth(view, width);
}

void EditViewSink::SetIndent(int width) {
    Ecm::SetIndent(view, width);
}

// A true value means tab characters. The TabsAsSpaces setting has the opposite sense and
// ConfigureEditView negates it; a caller that starts from that setting has to do the same.
void EditViewSink::SetUseTabs(bool on) {
    Ecm::SetUseTabs(view, on);
}

void EditViewSink::SetTabIndents(bool on) {
    Ecm::SetTabIndents(view, on);
}

void EditViewSink::SetBackspaceUnindents(bool on) {
    Ecm::SetBackspaceUnindents(view, on);
}

// Takes the component's own mode, where 0 is no wrapping; the WordWrap flag is not looked at here.
void EditViewSink::SetWrapMode(int mode) {
    Ecm::SetWrapMode(view, mode);
}

void EditViewSink::SetWrapStartIndent(int indent) {
    Ecm::SetWrapStartIndent(view, indent);
}

void EditViewSink::SetWrapIndentMode(int mode) {
    Ecm::SetWrapIndentMode(view, mode);
}

void EditViewSink::SetEdgeColumn(int column) {
    Ecm::SetEdgeColumn(view, column);
}

} // namespace Korvelin::App
