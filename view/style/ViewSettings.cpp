/*
 * Keeps the settings a text view is drawn with and derives fonts, line metrics, margin masks and
 * colours from them. Changes that affect fonts clear fontsValid; the next Refresh then rebuilds
 * the font map, measures each distinct description once and copies the results into the styles.
 * Refresh goes on to compute line height, tab width and margin data from those measurements, so it
 * has to run before the derived fields are read. Colour, caret and line background queries work on
 * the stored state and change nothing.
 */
#include "view/style/ViewSettings.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Tessera::Internal {

namespace {

struct ElementDefault {
    int element;
    RgbaColour colour;
};

// Elements with a default colour; the list colours 0-3 follow the system and
// are given by the host.
constexpr ElementDefault elementDefaults[] = {
    {.element = elementSelectionBack, .colour = {0xFFC0C0C0u}},
    {.element = elementSelectionAdditionalBack, .colour = {0xFFD7D7D7u}},
    {.element = elementSelectionSecondaryBack, .colour = {0xFFB0B0B0u}},
    {.element = elementSelectionInactiveBack, .colour = {0x3F808080u}},
    {.element = elementCaret, .colour = {0xFF000000u}},
    {.element = elementCaretAdditional, .colour = {0xFF7F7F7Fu}},
};

struct MarkerDefault {
    int marker;
    int symbol;
    RgbaColour foreground;
    RgbaColour background; // alpha 0: the system button face
};

// The change-history markers: modified, saved, reverted to original, reverted to modified.
constexpr MarkerDefault markerDefaults[] = {
    {.marker = 21, .symbol = markBar, .foreground = {0xFFBFA040u}, .background = {0xFFBFA040u}},
    {.marker = 22, .symbol = markBar, .foreground = {0xFF00A000u}, .background = {0xFF00A000u}},
    {.marker = 23, .symbol = markBar, .foreground = {0xFF0080FFu}, .background = {0x00000000u}},
    {.marker = 24, .symbol = markBar, .foreground = {0xFF00C0A0u}, .background = {0xFF00C0A0u}},
};

struct IndicatorDefault {
    int indicator;
    int style;
    RgbaColour colour;
};

// Indicators without a row here keep the look they are constructed with.
constexpr IndicatorDefault indicatorDefaults[] = {
    {.indicator = 0, .style = indicatorSquiggle, .colour = {0xFF007F00u}},
    {.indicator = 1, .style = indicatorTT, .colour = {0xFFFF0000u}},
    {.indicator = 2, .style = indicatorPlain, .colour = {0xFF0000FFu}},
    {.indicator = 36, .style = indicatorCompositionThick, .colour = {0xFFBFA040u}},
    {.indicator = 37, .style = indicatorPoint, .colour = {0xFFBFA040u}},
    {.indicator = 38, .style = indicatorCompositionThick, .colour = {0xFF00A000u}},
    {.indicator = 39, .style = indicatorPoint, .colour = {0xFF00A000u}},
    {.indicator = 40, .style = indicatorCompositionThick, .colour = {0xFF0080FFu}},
    {.indicator = 41, .style = indicatorPointTop, .colour = {0xFF0080FFu}},
    {.indicator = 42, .style = indicatorCompositionThick, .colour = {0xFF00C0A0u}},
    {.indicator = 43, .style = indicatorPoint, .colour = {0xFF00C0A0u}},
};

struct MarginDefault {
    int type;
    int width;
    std::uint32_t mask;
};

// Margin 1 alone starts visible, and it takes the markers outside foldMarkerMask. The other
// margins have no width and an empty mask until they are configured.
constexpr MarginDefault marginDefaults[marginCount] = {
    {.type = marginNumbers, .width = 0, .mask = 0}, {.type = marginSymbols, .width = 16, .mask = ~foldMarkerMask},
    {.type = marginSymbols, .width = 0, .mask = 0}, {.type = marginSymbols, .width = 0, .mask = 0},
    {.type = marginSymbols, .width = 0, .mask = 0},
};

constexpr int zoomLowest = 10;
constexpr int zoomHighest = 500;
// Zoom moves in steps of 10 up to this value and in steps of 25 above it.
constexpr int zoomFineUpTo = 200;

} // namespace

// Only style 0 gets a font name here. The others start with a null name, so they add no font of
// their own and Refresh lends them the first font in the map, until ClearAllStyles or
// SetStyleFontName gives them a name.
ViewSettings::ViewSettings(int styleCount)
    : internedFontNames(std::make_shared<std::deque<std::string>>()), markers(markerCount), indicators(indicatorCount) {
    if (styleCount > 0xFFFFFF || styleCount < 0)
        throw std::length_error("too many styles");
    styles.resize(static_cast<std::size_t>(styleCount));
    styles[0].ResetToDefault(InternFontName(defaultFontName));
    foldMarginDefaultColour = system.buttonFace;
    foldMarginDefaultHighlight = system.buttonHighlight;
    if (styleCount > styleLineNumber) {
        styles[styleLineNumber].foreground = opaqueBlack;
        styles[styleLineNumber].background = system.buttonFace;
    }
    for (const MarkerDefault &d : markerDefaults) {
        MarkerSymbol &marker = markers[static_cast<std::size_t>(d.marker)];
        marker.symbol = d.symbol;
        marker.foreground = d.foreground;
        // The button face is known only at run time, so the constant table marks it with alpha 0;
        // marker 23 is the row that uses this.
        marker.background = d.background.Alpha() ? d.background : system.buttonFace;
    }
    for (const IndicatorDefault &d : indicatorDefaults) {
        IndicatorLook &look = indicators[static_cast<std::size_t>(d.indicator)];
        look.SetStyle(d.style);
        look.SetColour(d.colour);
    }
    for (const ElementDefault &d : elementDefaults)
        SetElementDefaultColour(d.element, d.colour);
    for (int m = 0; m < marginCount; m++) {
        margins[m].type = marginDefaults[m].type;
        margins[m].width = marginDefaults[m].width;
        margins[m].mask = marginDefaults[m].mask;
    }
    // Makes the margin masks and textStart agree with the defaults even before the first Refresh.
    CalculateMarginWidths();
}

// The font map owns its entries through unique pointers, so it is rebuilt entry by entry and a
// later Refresh of one object leaves the other's entries alone. The name store is shared instead:
// the copied styles and map keys hold pointers into it. The remaining fields are assigned by hand,
// so a new field must be added here or the copy silently keeps its default.
ViewSettings::ViewSettings(const ViewSettings &other)
    : internedFontNames(other.internedFontNames), styles(other.styles), markers(other.markers),
      indicators(other.indicators) {
    for (const auto &[spec, font] : other.fonts)
        fonts.emplace(spec, std::make_unique<RealisedFont>(*font));
    // Every plain field after the containers.
    nextExtendedStyle = other.nextExtendedStyle;
    largestMarkerHeight = other.largestMarkerHeight;
    anyIndicatorDynamic = other.anyIndicatorDynamic;
    anyIndicatorSetsTextColour = other.anyIndicatorSetsTextColour;
    // May be copied as it stands because the font map and the measurements in the styles are
    // copied with it.
    fontsValid = other.fontsValid;
    technology = other.technology;
    lineHeight = other.lineHeight;
    lineOverlap = other.lineOverlap;
    ascent = other.ascent;
    descent = other.descent;
    averageCharWidth = other.averageCharWidth;
    spaceWidth = other.spaceWidth;
    tabWidth = other.tabWidth;
    selectionLayer = other.selectionLayer;
    selectionVisible = other.selectionVisible;
    caretLineHighlighted = other.caretLineHighlighted;
    selectionEndOfLineFilled = other.selectionEndOfLineFilled;
    selectionSizePercent = other.selectionSizePercent;
    controlCharacterSymbol = other.controlCharacterSymbol;
    controlCharacterWidth = other.controlCharacterWidth;
    foldMarginDefaultColour = other.foldMarginDefaultColour;
    foldMarginDefaultHighlight = other.foldMarginDefaultHighlight;
    foldMarginColour = other.foldMarginColour;
    foldMarginColourSet = other.foldMarginColourSet;
    foldMarginHighlightColour = other.foldMarginHighlightColour;
    foldMarginHighlightColourSet = other.foldMarginHighlightColourSet;
    textDrawing = other.textDrawing;
    marginsInside = other.marginsInside;
    leftMarginWidth = other.leftMarginWidth;
    rightMarginWidth = other.rightMarginWidth;
    markersInNoMargin = other.markersInNoMargin;
    markersDrawnInText = other.markersDrawnInText;
    markersOnWrappedLines = other.markersOnWrappedLines;
    margins = other.margins;
    totalMarginWidth = other.totalMarginWidth;
    textStart = other.textStart;
    zoomPercent = other.zoomPercent;
    whitespaceMode = other.whitespaceMode;
    tabDrawMode = other.tabDrawMode;
    whitespaceSize = other.whitespaceSize;
    indentGuideMode = other.indentGuideMode;
    lineEndsShown = other.lineEndsShown;
    caretStyle = other.caretStyle;
    caretWidth = other.caretWidth;
    caretLineLayer = other.caretLineLayer;
    caretLineAlwaysShown = other.caretLineAlwaysShown;
    caretLineSubLineOnly = other.caretLineSubLineOnly;
    caretLineFrame = other.caretLineFrame;
    someStylesProtected = other.someStylesProtected;
    caseForcing = other.caseForcing;
    fontQuality = other.fontQuality;
    extraAscent = other.extraAscent;
    extraDescent = other.extraDescent;
    annotationVisibility = other.annotationVisibility;
    annotationStyleOffset = other.annotationStyleOffset;
    endOfLineAnnotationVisibility = other.endOfLineAnnotationVisibility;
    endOfLineAnnotationStyleOffset = other.endOfLineAnnotationStyleOffset;
    reservedSetting = other.reservedSetting;
    braceHighlightIndicatorUsed = other.braceHighlightIndicatorUsed;
    braceBadLightIndicatorUsed = other.braceBadLightIndicatorUsed;
    braceHighlightIndicator = other.braceHighlightIndicator;
    braceBadLightIndicator = other.braceBadLightIndicator;
    hotspotUnderline = other.hotspotUnderline;
    edgeMode = other.edgeMode;
    edgeColumn = other.edgeColumn;
    edgeColour = other.edgeColour;
    edgeLines = other.edgeLines;
    marginOption = other.marginOption;
    lineNumberExtraWidth = other.lineNumberExtraWidth;
    blobExtraWidth = other.blobExtraWidth;
    italicEndOffset = other.italicEndOffset;
    styleExcludedFromLineHeight = other.styleExcludedFromLineHeight;
    elementColoursSet = other.elementColoursSet;
    elementColoursDefaulted = other.elementColoursDefaulted;
    elementColours = other.elementColours;
    elementDefaultColours = other.elementDefaultColours;
    wrapMode = other.wrapMode;
    wrapMarkerFlags = other.wrapMarkerFlags;
    wrapMarkerLocation = other.wrapMarkerLocation;
    wrapStartIndent = other.wrapStartIndent;
    wrapIndentMode = other.wrapIndentMode;
    fontLocale = other.fontLocale;
    largestAscent = other.largestAscent;
    largestDescent = other.largestDescent;
    system = other.system;
}

ViewSettings::~ViewSettings() = default;

// Returns one address for each distinct text, which lets font descriptions compare names as
// pointers. The search is linear. A null name stays null and is not stored.
const char *ViewSettings::InternFontName(const char *name) {
    if (!name)
        return nullptr;
    for (const std::string &stored : *internedFontNames) {
        if (stored == name)
            return stored.c_str();
    }
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier
    // stay valid. In a vector, short strings kept inside the string object would move.
    internedFontNames->emplace_back(name);
    return internedFontNames->back().c_str();
}

// The style number is not checked here and must be valid. The new name takes effect in
// measurements at the next Refresh.
void ViewSettings::SetStyleFontName(int style, const char *name) {
    styles[static_cast<std::size_t>(style)].fontName = InternFontName(name);
    fontsValid = false;
}

void ViewSettings::ResetDefaultStyle() {
    fontsValid = false;
    styles[0].ResetToDefault(InternFontName(defaultFontName));
}

// Copies the realised font and measurements along with the description and colours, so fontsValid
// can stay as it is.
void ViewSettings::CopyStyle(int source, int target) {
    styles[static_cast<std::size_t>(target)] = styles[static_cast<std::size_t>(source)];
}

// Spreads style 0 over the rest, then gives the line number and call tip styles back their own
// colours.
void ViewSettings::ClearAllStyles() {
    fontsValid = false;
    for (std::size_t i = 1; i < styles.size(); i++)
        CopyStyle(0, static_cast<int>(i));
    // One test covers both styles, as the call tip number 38 is above the line number style 32.
    if (styles.size() > styleCallTip) {
        styles[styleLineNumber].background = system.buttonFace;
        styles[styleCallTip].foreground = {0xFF808080u};
        styles[styleCallTip].background = opaqueWhite;
    }
}

// The low byte of source is the style to copy and the bits above it a base added to each target.
// Targets packs up to four numbers, lowest byte first. With source 0x10005 and targets 0x0302,
// style 5 is copied to 258 and then 259.
void ViewSettings::CopyStyleToList(int source, std::uint32_t targets) {
    const int s = source & 0xFF;
    const int base = source >> 8;
    const auto copyTo = [&](int target) {
        // Copies onto itself and invalid numbers are skipped one by one, so the rest of the list
        // is still handled.
        if (target != s && IsValidStyle(static_cast<std::size_t>(target)) && IsValidStyle(static_cast<std::size_t>(s)))
            CopyStyle(s, target);
    };
    if (targets == 0) {
        copyTo(base);
        return;
    }
    for (;;) {
        copyTo(base + static_cast<int>(targets & 0xFF));
        // Nothing but zero bytes is left above this one, so the list ends. A zero byte below a
        // nonzero one still counts and names the base itself.
        if (targets < 256)
            break;
        targets >>= 8;
    }
}

// The locale is passed to Realise but is not part of the map key, so existing entries would not
// notice the change unless the fonts were rebuilt.
void ViewSettings::SetFontLocale(const char *text) {
    fontLocale = text ? text : "";
    fontsValid = false;
}

void ViewSettings::AddFontForStyle(int style) {
    const TextStyle &ts = styles[static_cast<std::size_t>(style)];
    if (!ts.fontName)
        return;
    // Slices the style down to its description, which is the map key; colours and flags do not
    // lead to separate fonts.
    const FontSpecification spec = ts;
    if (!fonts.count(spec))
        fonts.emplace(spec, std::make_unique<RealisedFont>());
}

// A style without a name borrows the first font in the map, or gets null if the map is empty. The
// map is ordered by name address first, so which font comes first is not tied to style numbers.
const RealisedFont *ViewSettings::FindRealisedFont(int style) const {
    const TextStyle &ts = styles[static_cast<std::size_t>(style)];
    if (!ts.fontName)
        return fonts.empty() ? nullptr : fonts.begin()->second.get();
    const auto it = fonts.find(static_cast<const FontSpecification &>(ts));
    return it == fonts.end() ? nullptr : it->second.get();
}

// Both maxima start at 1.0, so they are positive even when no style counts. An exclusion value of
// 0 means none, which is why style 0 cannot be excluded.
void ViewSettings::CalculateMaxAscentDescent() {
    largestAscent = 1.0;
    largestDescent = 1.0;
    for (std::size_t i = 0; i < styles.size(); i++) {
        if (i == styleCallTip ||
            (styleExcludedFromLineHeight != 0 && static_cast<int>(i) == styleExcludedFromLineHeight))
            continue;
        largestAscent = std::max(largestAscent, styles[i].ascent);
        largestDescent = std::max(largestDescent, styles[i].descent);
    }
}

// The font work is done only when fontsValid is false, while the rest is recomputed on each call.
// A change to extraAscent or a margin width therefore needs a Refresh but no new measuring.
void ViewSettings::Refresh(DrawSurface &surface, int tabSizeInCharacters) {
    if (!fontsValid) {
        fontsValid = true;
        fonts.clear();
        for (std::size_t i = 0; i < styles.size(); i++) {
            // Must precede AddFontForStyle: the quality is part of the key, and setting it
            // afterwards would make FindRealisedFont miss the entry.
            styles[i].extraFontFlags = fontQuality;
            AddFontForStyle(static_cast<int>(i));
        }
        // Runs after the map is complete, so a description shared by many styles is realised once.
        for (auto &[spec, font] : fonts)
            font->Realise(surface, zoomPercent, technology, spec, fontLocale.c_str());
        for (std::size_t i = 0; i < styles.size(); i++) {
            if (const RealisedFont *font = FindRealisedFont(static_cast<int>(i)))
                styles[i].TakeRealisedFont(*font);
        }
        CalculateMaxAscentDescent();
    }
    foldMarginDefaultColour = system.buttonFace;
    foldMarginDefaultHighlight = system.buttonHighlight;
    anyIndicatorDynamic = anyIndicatorSetsTextColour = false;
    for (IndicatorLook &look : indicators) {
        look.RefreshDerived();
        anyIndicatorDynamic = anyIndicatorDynamic || look.dynamic;
        anyIndicatorSetsTextColour = anyIndicatorSetsTextColour || look.setsTextColour;
    }
    // The limits hold even for large negative extras, so the line height is at least 1. For
    // example, 12.4 and 3.2 without extras add up to 15.6, which rounds to 16.
    ascent = std::max(1.0, extraAscent + largestAscent);
    descent = std::max(0.0, extraDescent + largestDescent);
    lineHeight = static_cast<int>(std::round(ascent + descent));
    // A height of 16 gives 2 and a height of 35 gives 3. The outer minimum matters for a height of
    // 1, where the overlap would otherwise exceed the line.
    lineOverlap = std::min(lineHeight < 20 ? 2 : lineHeight / 10, lineHeight);
    averageCharWidth = styles[0].averageCharWidth;
    spaceWidth = styles[0].spaceWidth;
    someStylesProtected =
        std::any_of(styles.begin(), styles.end(), [](const TextStyle &s) { return !s.changeable || !s.visible; });
    caseForcing = false;
    controlCharacterWidth = 0.0;
    // Codes below 32 mean that no substitute symbol is drawn, and the width stays 0. The width
    // comes from the control character style's font, so this has to follow the font work above.
    if (controlCharacterSymbol >= 32 && styles.size() > styleControlChar) {
        const char symbol = static_cast<char>(controlCharacterSymbol);
        controlCharacterWidth = surface.MeasureTextWidth(styles[styleControlChar].Font(), std::string_view(&symbol, 1));
    }
    // Tabs are measured in average characters of style 0: a size of 4 and an average width of 7
    // give 28.
    tabWidth = tabSizeInCharacters * averageCharWidth;
    CalculateMarginWidths();
}

// Hands out a run of consecutive numbers by moving a counter and returns the first. It does not
// resize the style list.
int ViewSettings::AllocateExtendedStyles(int count) noexcept {
    const int first = nextExtendedStyle;
    nextExtendedStyle += count;
    return first;
}

// Adds up the margin widths and sorts the markers by where they show. The masks depend on margin
// widths, margin masks and marker symbols, so they go stale when one of these changes until this
// runs again.
void ViewSettings::CalculateMarginWidths() {
    totalMarginWidth = marginsInside ? leftMarginWidth : 0;
    // Starts with all 32 markers and strikes out those that a margin with some width shows.
    // LineBackground colours the line for the ones that remain.
    markersInNoMargin = 0xFFFFFFFFu;
    std::uint32_t anyMask = 0;
    for (const MarginRecord &margin : margins) {
        totalMarginWidth += margin.width;
        if (margin.width > 0)
            markersInNoMargin &= ~margin.mask;
        // Margins of zero width count here too, so hiding a margin does not stop its background
        // and underline markers from being drawn in the text.
        anyMask |= margin.mask;
    }
    markersDrawnInText = 0;
    markersOnWrappedLines = 0;
    for (int i = 0; i < markerCount; i++) {
        const std::uint32_t bit = 1u << i;
        const int symbol = markers[static_cast<std::size_t>(i)].symbol;
        if (symbol == markEmpty)
            markersInNoMargin &= ~bit;
        if (symbol == markBackground || symbol == markUnderline) {
            markersInNoMargin &= ~bit;
            if (anyMask & bit)
                markersDrawnInText |= bit;
        }
        if (symbol == markBar)
            markersOnWrappedLines |= bit;
    }
    // With margins outside, text positions do not include the margin widths, so only the left
    // padding remains.
    textStart = marginsInside ? totalMarginWidth : leftMarginWidth;
}

// Uses lineHeight, so it should follow a Refresh when the fonts have changed. Image markers whose
// image is not loaded add nothing, and without image or bar markers the result is 0.
void ViewSettings::CalculateMarkerHeight() {
    largestMarkerHeight = 0;
    for (const MarkerSymbol &marker : markers) {
        if (marker.symbol == markRgbaImage && marker.image)
            largestMarkerHeight = std::max(largestMarkerHeight, marker.image->Height());
        else if (marker.symbol == markPixmap && marker.pixmap)
            largestMarkerHeight = std::max(largestMarkerHeight, marker.pixmap->Height());
        else if (marker.symbol == markBar)
            largestMarkerHeight = lineHeight + 2;
    }
}

// Margins outside the text lie at negative x, so the scan starts at minus their total. With widths
// 0 and 16, x = -10 falls in margin 1, which covers -16 up to but not including 0. Margins of zero
// width cannot match, and -1 means none.
int ViewSettings::MarginAtX(double x) const noexcept {
    double x0 = marginsInside ? 0.0 : -totalMarginWidth;
    for (std::size_t m = 0; m < margins.size(); m++) {
        if (x >= x0 && x < x0 + margins[m].width)
            return static_cast<int>(m);
        x0 += margins[m].width;
    }
    return -1;
}

// At exactly 200 this steps by 25 to 225, and ZoomOut steps from 225 back to 200. The different
// comparisons in the two methods make the steps mirror each other there.
bool ViewSettings::ZoomIn() {
    if (zoomPercent >= zoomHighest)
        return false;
    return SetZoom(std::min(zoomHighest, zoomPercent + (zoomPercent < zoomFineUpTo ? 10 : 25)));
}

bool ViewSettings::ZoomOut() {
    if (zoomPercent <= zoomLowest)
        return false;
    return SetZoom(std::max(zoomLowest, zoomPercent - (zoomPercent <= zoomFineUpTo ? 10 : 25)));
}

// Returns true only if the clamped value differs, so asking for 600 at 500 keeps the fonts. After
// true, a Refresh is needed for the new sizes.
bool ViewSettings::SetZoom(int percent) {
    percent = std::clamp(percent, zoomLowest, zoomHighest);
    if (percent == zoomPercent)
        return false;
    zoomPercent = percent;
    fontsValid = false;
    return true;
}

namespace {

// The wrap setters pass this result on, so a caller can tell a real change from a repeated value.
bool Store(int &field, int value) noexcept {
    const bool changed = field != value;
    field = value;
    return changed;
}

} // namespace

bool ViewSettings::SetWrapMode(int mode) {
    return Store(wrapMode, mode);
}

bool ViewSettings::SetWrapMarkerFlags(int flags) {
    return Store(wrapMarkerFlags, flags);
}

bool ViewSettings::SetWrapMarkerLocation(int location) {
    return Store(wrapMarkerLocation, location);
}

bool ViewSettings::SetWrapStartIndent(int indent) {
    return Store(wrapStartIndent, indent);
}

bool ViewSettings::SetWrapIndentMode(int mode) {
    return Store(wrapIndentMode, mode);
}

// Keeps edgeLines sorted by column. A second line at an equal column goes after the first, as
// upper_bound finds the first greater column.
void ViewSettings::AddEdgeLine(int column, RgbaColour colour) {
    const auto at = std::upper_bound(edgeLines.begin(), edgeLines.end(), column,
                                     [](int c, const EdgeLine &edge) { return c < edge.column; });
    edgeLines.insert(at, EdgeLine{column, colour});
}

// A colour set explicitly wins over a default, and an element with neither gives no value. The
// range check comes first because the element number is used as a shift count.
std::optional<RgbaColour> ViewSettings::ElementColour(int element) const noexcept {
    if (element < 0 || element >= elementCount)
        return std::nullopt;
    if (elementColoursSet & (1u << element))
        return elementColours[static_cast<std::size_t>(element)];
    if (elementColoursDefaulted & (1u << element))
        return elementDefaultColours[static_cast<std::size_t>(element)];
    return std::nullopt;
}

RgbaColour ViewSettings::ElementColourOrBlack(int element) const noexcept {
    return ElementColour(element).value_or(opaqueBlack);
}

bool ViewSettings::SetElementColour(int element, RgbaColour colour) noexcept {
    if (element < 0 || element >= elementCount)
        return false;
    // Worked out before the store overwrites the old colour. The first explicit setting counts as
    // a change even if it equals the default.
    const bool changed = !IsElementSet(element) || elementColours[static_cast<std::size_t>(element)] != colour;
    elementColours[static_cast<std::size_t>(element)] = colour;
    elementColoursSet |= 1u << element;
    return changed;
}

// Uncovers the default colour again, if there is one. Returns false when nothing was set.
bool ViewSettings::ResetElementColour(int element) noexcept {
    if (!IsElementSet(element))
        return false;
    elementColours[static_cast<std::size_t>(element)] = {0};
    elementColoursSet &= ~(1u << element);
    return true;
}

// The result tells whether the stored default changed; an explicit colour for the element still
// hides it.
bool ViewSettings::SetElementDefaultColour(int element, RgbaColour colour) noexcept {
    if (element < 0 || element >= elementCount)
        return false;
    const std::uint32_t bit = 1u << element;
    const bool changed =
        !(elementColoursDefaulted & bit) || elementDefaultColours[static_cast<std::size_t>(element)] != colour;
    elementDefaultColours[static_cast<std::size_t>(element)] = colour;
    elementColoursDefaulted |= bit;
    return changed;
}

bool ViewSettings::IsElementSet(int element) const noexcept {
    return element >= 0 && element < elementCount && (elementColoursSet & (1u << element)) != 0;
}

// Drops the defaults as well, so ElementColour yields nothing until colours are given again. The
// old values stay in the arrays but are masked by the cleared bits.
void ViewSettings::ClearElementColours() noexcept {
    elementColoursSet = 0;
    elementColoursDefaulted = 0;
}

// The low four bits of caretStyle hold the shape, 0x10 asks for shape 2 in overstrike mode and
// 0x20 asks for it on carets other than the main one. The answer covers what the style may lead
// to, not the current mode.
bool ViewSettings::CaretNeedsBlockSpace() const noexcept {
    return (caretStyle & 0xF) == 2 || (caretStyle & 0x30) != 0;
}

// Bit 0x100 overrules all the other conditions, including an input method's block caret.
bool ViewSettings::DrawsCaretInsideSelection(bool inOverstrike, bool imeBlock) const noexcept {
    if (caretStyle & 0x100)
        return false;
    return (caretStyle & 0xF) == 2 || (inOverstrike && (caretStyle & 0x10)) || imeBlock || (caretStyle & 0x20);
}

// The tests run in order of priority. With caretStyle 0x11 the result is 2 in overstrike and 1
// otherwise; without the 0x10 bit, overstrikeBar gives 3 in overstrike.
int ViewSettings::CaretShape(bool inOverstrike, bool mainCaret, bool forceLine, bool overstrikeBar,
                             bool imeBlock) const noexcept {
    if (forceLine)
        return 1;
    if (inOverstrike) {
        if (caretStyle & 0x10)
            return 2;
        if (overstrikeBar)
            return 3;
    }
    if (imeBlock)
        return 2;
    if ((caretStyle & 0x20) && !mainCaret)
        return 2;
    const int shape = caretStyle & 0xF;
    // Shape 0 passes through, and values above 2 fall back to 1.
    return shape <= 2 ? shape : 1;
}

// Shape 0 hides the caret, but bit 0x20 still shows the additional ones. Bit 0x10 alone does not
// make a caret visible.
bool ViewSettings::IsCaretVisible(bool mainCaret) const noexcept {
    return caretWidth > 0 && ((caretStyle & 0xF) != 0 || ((caretStyle & 0x20) && !mainCaret));
}

// The cap of a third leaves room between the upper and lower frame: a frame of 10 in a line of 18
// becomes 6. A frame of 0 is treated as 1 before the cap.
int ViewSettings::CaretLineFrameWidth() const noexcept {
    return std::min(std::max(caretLineFrame, 1), lineHeight / 3);
}

// The caret line comes first, then background markers, then markers that no margin shows. Only
// layer 0 is considered, and no value means that nothing here colours the line.
std::optional<RgbaColour> ViewSettings::LineBackground(std::uint32_t markersOfLine, bool focused,
                                                       bool lineHasCaret) const noexcept {
    // A caret line drawn as a frame does not fill the background, so the markers decide. The same
    // happens when no caret line colour is available.
    if (lineHasCaret && (focused || caretLineAlwaysShown) && caretLineFrame == 0 && caretLineLayer == 0) {
        if (const auto colour = ElementColour(elementCaretLineBack))
            return colour->Opaque();
    }
    std::optional<RgbaColour> result;
    if (!markersOfLine)
        return result;
    for (int i = 0; i < markerCount; i++) {
        const MarkerSymbol &marker = markers[static_cast<std::size_t>(i)];
        // The loop does not stop at a match, so the highest marker number wins: of markers 3 and
        // 7, marker 7 gives the colour.
        if ((markersOfLine & (1u << i)) && marker.symbol == markBackground && marker.layer == 0)
            result = marker.background.Opaque();
    }
    if (result)
        return result;
    // Relies on the mask from CalculateMarginWidths. An ordinary symbol that no visible margin
    // shows tints the line instead of being lost.
    const std::uint32_t inNoMargin = markersOfLine & markersInNoMargin;
    for (int i = 0; i < markerCount; i++) {
        const MarkerSymbol &marker = markers[static_cast<std::size_t>(i)];
        if ((inNoMargin & (1u << i)) && marker.layer == 0)
            result = marker.background.Opaque();
    }
    return result;
}

// Asks only about explicitly set colours; a default does not count.
bool ViewSettings::SelectionTextSet() const noexcept {
    for (int e : {4, 6, 8, 10, 12})
        if (IsElementSet(e))
            return true;
    return false;
}

bool ViewSettings::WhitespaceBackgroundSet() const noexcept {
    return whitespaceMode != 0 && IsElementSet(elementWhitespaceBack);
}

// Mode 1 shows whitespace everywhere, 2 only after the indentation and 3 only within it.
bool ViewSettings::WhitespaceVisible(bool inIndent) const noexcept {
    return inIndent ? (whitespaceMode == 1 || whitespaceMode == 3) : (whitespaceMode == 1 || whitespaceMode == 2);
}

// Other methods index markers up to markerCount without checking the size, so the vector must keep
// its length. The zoom range is what SetZoom maintains. With NDEBUG defined this does nothing.
void ViewSettings::CheckInvariants() const noexcept {
#ifndef NDEBUG
    assert(markers.size() == markerCount);
    assert(indicators.size() == indicatorCount);
    assert(zoomPercent >= zoomLowest && zoomPercent <= zoomHighest);
#endif
}

} // namespace Tessera::Internal
