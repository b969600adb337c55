// The view's side of the style, appearance, margin, marker and indicator
// messages: each reads or writes the view settings (and the text view,
// character representations and margin painter where they keep the value)
// and says how the editor must refresh afterwards.
#pragma once

#include "editor/services/ViewMessage.h"

namespace Tessera::Internal {

class ViewSettings;
class CharRepresentations;
class MarginPainter;
namespace Display {
class TextView;
}

// What a view message may reach; the parts other than the settings are
// optional, and messages about an absent part are not answered.
struct ViewMessageTarget {
    ViewSettings &settings;
    Display::TextView *textView = nullptr;
    CharRepresentations *representations = nullptr;
    MarginPainter *marginPainter = nullptr;
};

// Hands the message to the answer its catalogue row names; false when the
// message is none of the view's.
bool HandleViewMessage(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply);

// The one signature of the view's answers: true when the message was answered.
using ViewRowAnswer = bool(const ViewMessageTarget &target, const ViewMessage &message, ViewMessageReply &reply);

// The view's answers of the style family's rows (view/messages/StyleMessages.cpp),
// each named after its row's function column; the setters and getters of
// single style fields answer from their tables.
struct StyleAnswers {
    static ViewRowAnswer StyleGetFont, StyleGetInvisibleText, StyleClearAll, StyleResetDefault, CopyStyle,
        SetExtraAscent, GetExtraAscent, SetExtraDescent, GetExtraDescent, ReleaseAllExtendedStyles,
        AllocateExtendedStyles, SetFontQuality, GetFontQuality, SetFontLocale, GetFontLocale;
    // Every row of the setter table, and every row of the getter table.
    static ViewRowAnswer SetStyleField, ReadStyleField;
};

// The view's answers of the margin family's rows: margins, markers,
// indicators and the fold margin (view/messages/MarginMessages.cpp); the
// annotation options answer from their table.
struct MarginAnswers {
    static ViewRowAnswer SetMarginType, GetMarginType, SetMarginWidth, GetMarginWidth, SetMarginMask, GetMarginMask,
        SetMarginSensitive, GetMarginSensitive, SetMarginCursor, GetMarginCursor, SetMarginBack, GetMarginBack,
        SetMarginCount, GetMarginCount, MarkerDefine, MarkerDefinePixmap, MarkerDefineRgbaImage, MarkerSetFore,
        MarkerSetBack, MarkerSetBackSelected, MarkerSetStrokeWidth, MarkerSymbolDefined, MarkerGetLayer, MarkerSetLayer,
        SetRgbaImageWidth, SetRgbaImageHeight, SetRgbaImageScale, IndicatorSetStyle, IndicatorGetStyle,
        IndicatorSetFore, IndicatorGetFore, IndicatorSetHoverStyle, IndicatorGetHoverStyle, IndicatorSetHoverFore,
        IndicatorGetHoverFore, IndicatorSetUnder, IndicatorGetUnder, IndicatorSetAlpha, IndicatorGetAlpha,
        IndicatorSetOutlineAlpha, IndicatorGetOutlineAlpha, IndicatorSetFlags, IndicatorGetFlags,
        IndicatorSetStrokeWidth, IndicatorGetStrokeWidth, BraceHighlightIndicator, BraceBadLightIndicator,
        SetFoldMarginColour, SetFoldMarginHilightColour, SetFoldBlockHighlight;
    // Every other row of the family: the annotation option table's, or none.
    static ViewRowAnswer AnnotationOption;
};

// The view's answers of the appearance rows, and of the printing and
// caret-drawing options and zoom steps it keeps for the editor: character
// representations, the text view's settings and the view settings
// (view/messages/AppearanceMessages.cpp); the plain options answer from
// their tables.
struct AppearanceAnswers {
    static ViewRowAnswer SetRepresentation, GetRepresentation, ClearRepresentation, SetRepresentationAppearance,
        GetRepresentationAppearance, SetRepresentationColour, GetRepresentationColour, SetLayoutCache, GetLayoutCache,
        SetWidthCacheSize, GetWidthCacheSize, SetPhasesDraw, GetPhasesDraw, SetOffscreenDrawing, GetOffscreenDrawing,
        ClearTabStops, AddTabStop, GetNextTabStop, SetAdditionalCaretsBlink, GetAdditionalCaretsBlink,
        SetAdditionalCaretsVisible, GetAdditionalCaretsVisible, SetPrintMagnification, GetPrintMagnification,
        SetPrintColourMode, GetPrintColourMode, SetPrintWrap, GetPrintWrap, SetTabDrawMode, GetTabDrawMode,
        SetEdgeColour, GetEdgeColour, AddEdgeLine, ClearEdgeLines, GetEdgeLineColumn, SetCaretWidth, GetCaretWidth,
        SetCaretStyle, GetCaretStyle, SetSelectionSizePercent, HideSelection, GetSelectionHidden, SetElementColour,
        GetElementColour, ResetElementColour, GetElementHasColour, GetElementFlag, GetElementBaseColour, SetZoom,
        ZoomIn, ZoomOut, GetZoom;
    // Every other row of the families: the option tables', or none.
    static ViewRowAnswer TableOption;
};

} // namespace Tessera::Internal
