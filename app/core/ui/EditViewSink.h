// The scheme engine's view of the editing component, answered with the edit
// view's messages.
#pragma once

#include "commands/ComponentCaller.h"
#include "schemes/sink/EditorSink.h"

namespace Korvelin::App {

// Holds nothing but a reference to the caller, so the state stays in the view: two sinks made for
// one view are interchangeable, and either sees what the other has set. A new method of the base
// interface needs an override here and a matching message wrapper.
class EditViewSink : public Schemes::EditorSink {
public:
    // In the initialiser the outer name is the member and the inner one the parameter. The
    // constructor sends no message, so a sink can be made before the view is configured; explicit
    // stops a caller object from turning into a sink unasked.
    explicit EditViewSink(Commands::ComponentCaller &view) : view(view) {}

    std::intptr_t GetLength() override;
    int GetUndoActionCount() override;
    void SetLexer(int languageId) override;
    // Text arrives as string_view and need not end in a null character, so callers may pass slices
    // of longer strings.
    void SetProperty(std::string_view key, std::string_view value) override;
    void SetKeywords(int listAndFlags, std::string_view words) override;
    void ClearDocumentStyle() override;
    void StartStyling(std::intptr_t position) override;
    void SetLayoutCache(int mode) override;
    void SetEolMode(int mode) override;
    void SetCodePage(int codePage) override;

    void SetFontQuality(int quality) override;
    void StyleResetDefault() override;
    void StyleClearAll() override;
    void StyleSetFont(int style, std::string_view utf8Name) override;
    // The size is a whole number of hundredths, which leaves room for fractions: 1050 means 10.5.
    void StyleSetSizeHundredths(int style, int size) override;
    void StyleSetFore(int style, Schemes::Colour colour) override;
    void StyleSetBack(int style, Schemes::Colour colour) override;
    void StyleSetWeight(int style, int weight) override;
    void StyleSetItalic(int style, bool on) override;
    void StyleSetUnderline(int style, bool on) override;
    void StyleSetStrike(int style, bool on) override;
    void StyleSetOverline(int style, bool on) override;
    void StyleSetEolFilled(int style, bool on) override;
    void StyleSetCharset(int style, int charset) override;
    void StyleSetHotspot(int style, bool on) override;
    Schemes::Colour StyleGetFore(int style) override;
    Schemes::Colour StyleGetBack(int style) override;
    void CopyStyle(int sourceAndOffset, std::uint32_t targets) override;
    void SetFontLocale(std::string_view utf8Locale) override;

    // Elements and markers take an AlphaColour, while styles, indicators, the edge and the fold
    // margin take a plain Colour; the two types should not be swapped when a method is added.
    void SetElementColour(int element, Schemes::AlphaColour colour) override;
    void ResetElementColour(int element) override;
    void SetSelectionLayer(int layer) override;
    void SetSelectionEolFilled(bool on) override;
    void SetSelectionSizePercent(int percent) override;
    void SetCaretLineFrame(int width) override;
    void SetCaretLineLayer(int layer) override;
    void SetCaretStyle(int style) override;
    void SetCaretWidth(int width) override;
    void SetCaretPeriod(int milliseconds) override;
    int GetEdgeMode() override;
    void SetEdgeColour(Schemes::Colour colour) override;
    void SetWhitespaceSize(int size) override;
    void SetExtraAscent(int pixels) override;
    void SetExtraDescent(int pixels) override;
    int GetIndentGuides() override;
    void SetIndentGuides(int mode) override;

    void IndicatorSetStyle(int indicator, int style) override;
    void IndicatorSetFore(int indicator, Schemes::Colour colour) override;
    void IndicatorSetAlpha(int indicator, int alpha) override;
    void IndicatorSetOutlineAlpha(int indicator, int alpha) override;
    void MarkerSetFore(int marker, Schemes::AlphaColour colour) override;
    void MarkerSetBack(int marker, Schemes::AlphaColour colour) override;
    void MarkerSetBackSelected(int marker, Schemes::AlphaColour colour) override;
    void MarkerSetStrokeWidth(int marker, int hundredths) override;
    void MarkerSetLayer(int marker, int layer) override;
    void MarkerDefine(int marker, int symbol) override;
    int MarkerSymbolDefined(int marker) override;
    void SetFoldMarginColour(bool use, Schemes::Colour colour) override;
    void SetFoldMarginHiColour(bool use, Schemes::Colour colour) override;

    // The result is in the unit SetMarginWidth takes, so a measured text can be passed straight on
    // as a margin's width, as UpdateLineNumberMarginWidth does with the same two messages.
    int TextWidth(int style, std::string_view text) override;
    void SetMarginWidth(int margin, int pixels) override;

    // Most of these options were first sent by ConfigureEditView from the settings; the last value
    // sent holds, and nothing is written back to the settings here.
    void SetTabWidth(int width) override;
    void SetIndent(int width) override;
    void SetUseTabs(bool on) override;
    void SetTabIndents(bool on) override;
    void SetBackspaceUnindents(bool on) override;
    void SetWrapMode(int mode) override;
    void SetWrapStartIndent(int indent) override;
    void SetWrapIndentMode(int mode) override;
    void SetEdgeColumn(int column) override;

private:
    // Not owned: the caller object has to outlive the sink. A reference cannot be bound anew, so
    // serving another caller object takes another sink.
    Commands::ComponentCaller &view;
};

} // namespace Korvelin::App
