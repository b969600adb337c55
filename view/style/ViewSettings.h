// Everything that decides how an editor looks: the style table and its fonts,
// the margin markers, the indicator looks, the margins, caret, caret line,
// selection and whitespace appearance, element colours, long-line edges,
// wrapping, zoom, and the metrics derived from the fonts.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "view/surface/RgbaColour.h"

#include "view/style/IndicatorLook.h"
#include "view/style/MarkerSymbol.h"
#include "view/style/TextStyle.h"

namespace Tessera::Internal {

// Matches the 32 bits of a marker mask such as MarginRecord::mask, where marker n is bit n; more
// markers than this would need wider masks.
inline constexpr int markerCount = 32;
inline constexpr int marginCount = 5;
// Two more than VisualElement names: its numbers end at 20, so slots 21 and 22 of the colour
// arrays have no name here.
inline constexpr int elementCount = 23;
// Also the starting value of nextExtendedStyle, so styles 0 to 255 are the ordinary ones and
// extended styles lie above them.
inline constexpr int defaultStyleCount = 256;

// Visual elements whose colours painting reads.
enum VisualElement : int {
    // A new element's number has to stay below elementCount, the size of the colour arrays in
    // ViewSettings.
    elementListText = 0,
    elementListBack = 1,
    elementListSelectedText = 2,
    elementListSelectedBack = 3,
    elementSelectionText = 4,
    elementSelectionBack = 5,
    elementSelectionAdditionalText = 6,
    elementSelectionAdditionalBack = 7,
    elementSelectionSecondaryText = 8,
    elementSelectionSecondaryBack = 9,
    elementSelectionInactiveText = 10,
    elementSelectionInactiveBack = 11,
    elementSelectionInactiveAdditionalText = 12,
    elementSelectionInactiveAdditionalBack = 13,
    // Up to 13 an even number is a text colour and the odd one after it the matching background.
    // From here on that pairing no longer holds, so don't compute one from the other.
    elementCaret = 14,
    elementCaretAdditional = 15,
    elementCaretLineBack = 16,
    elementWhitespace = 17,
    elementWhitespaceBack = 18,
    elementHotspotText = 19,
    elementHotspotBack = 20,
};

// Margin types.
enum MarginType : int {
    marginSymbols = 0,
    marginNumbers = 1,
    marginBack = 2,
    marginFore = 3,
    marginText = 4,
    marginTextRight = 5,
    marginColour = 6,
};

// Marker numbers the painter adds in folding margins.
enum FoldMarker : int {
    // These seven numbers are the top of the 0 to 31 marker range. Renumbering one means changing
    // foldMarkerMask as well, or IsFolding gives the wrong answer.
    markerFolderEnd = 25,
    markerFolderOpenMid = 26,
    markerFolderMidTail = 27,
    markerFolderTail = 28,
    markerFolderSub = 29,
    markerFolder = 30,
    markerFolderOpen = 31,
};
// Bits 25 to 31, one for each FoldMarker: 1 << 25 is 0x02000000, 1 << 31 is 0x80000000, and the
// seven together give 0xFE000000.
inline constexpr std::uint32_t foldMarkerMask = 0xFE000000u;

// Margin and text-margin widths are held to 0 up to this many pixels, so
// that sums of them with the text and the scroll offset stay in an int.
inline constexpr int largestMarginPixels = 100000;

// One margin column left of the text.
struct MarginRecord {
    int type = marginSymbols;
    RgbaColour background = opaqueBlack;
    int width = 0;
    std::uint32_t mask = 0;
    bool sensitive = false;
    int cursor = 7;
    // One fold marker in the mask is enough: 0x02000000 (marker 25 alone) counts as folding, while
    // 0x01FFFFFF, with markers 0 to 24, does not.
    bool IsFolding() const noexcept { return (mask & foldMarkerMask) != 0; }
};

// One long-line edge of edge mode 3.
struct EdgeLine {
    int column = 0;
    RgbaColour colour;
};

// The colours the host takes from the system.
struct SystemColours {
    RgbaColour buttonFace{0xFFF0F0F0u};
    RgbaColour buttonHighlight{0xFFFFFFFFu};
};

class ViewSettings {
public:
    explicit ViewSettings(int styleCount = defaultStyleCount);
    // Needs code of its own because fonts holds unique_ptr values, which a memberwise copy can't
    // duplicate. Assignment is deleted, so existing settings can't be overwritten from another
    // object.
    ViewSettings(const ViewSettings &other);
    ViewSettings &operator=(const ViewSettings &) = delete;
    ~ViewSettings();

    // Styles and fonts.
    const char *InternFontName(const char *name);
    void SetStyleFontName(int style, const char *name);
    void ResetDefaultStyle();
    void ClearAllStyles();
    void CopyStyleToList(int source, std::uint32_t targets);
    void SetFontLocale(const char *text);
    void AddFontForStyle(int style);
    const RealisedFont *FindRealisedFont(int style) const;
    void Refresh(DrawSurface &surface, int tabSizeInCharacters);
    // Just clears the flag. No font is freed or measured here, so line height, widths and ascent
    // keep their old values until they are calculated again.
    void InvalidateFonts() noexcept { fontsValid = false; }
    // The unsigned parameter also rejects negative numbers: -1 converts to the largest size_t,
    // which is not below styles.size().
    bool IsValidStyle(std::size_t style) const noexcept { return style < styles.size(); }
    int AllocateExtendedStyles(int count) noexcept;
    // Moves the counter back to 256 and leaves the styles vector as it is, so the extended entries
    // keep their contents and the table its size.
    void ReleaseAllExtendedStyles() noexcept { nextExtendedStyle = defaultStyleCount; }
    // There is no range check, so the style must already satisfy IsValidStyle. The reference
    // points into the styles vector and dangles once that vector reallocates.
    const TextStyle &Style(int style) const noexcept { return styles[static_cast<std::size_t>(style)]; }

    // Margins and markers.
    void CalculateMarginWidths();
    void CalculateMarkerHeight();
    int MarginAtX(double x) const noexcept;

    bool ZoomIn();
    bool ZoomOut();
    bool SetZoom(int percent);
    bool SetWrapMode(int mode);
    bool SetWrapMarkerFlags(int flags);
    bool SetWrapMarkerLocation(int location);
    bool SetWrapStartIndent(int indent);
    bool SetWrapIndentMode(int mode);
    void AddEdgeLine(int column, RgbaColour colour);

    // Element colours.
    std::optional<RgbaColour> ElementColour(int element) const noexcept;
    RgbaColour ElementColourOrBlack(int element) const noexcept;
    bool SetElementColour(int element, RgbaColour colour) noexcept;
    bool ResetElementColour(int element) noexcept;
    bool SetElementDefaultColour(int element, RgbaColour colour) noexcept;
    bool IsElementSet(int element) const noexcept;
    void ClearElementColours() noexcept;

    // Caret and selection queries of painting.
    bool CaretNeedsBlockSpace() const noexcept;
    bool DrawsCaretInsideSelection(bool inOverstrike, bool imeBlock) const noexcept;
    int CaretShape(bool inOverstrike, bool mainCaret, bool forceLine, bool overstrikeBar, bool imeBlock) const noexcept;
    bool IsCaretVisible(bool mainCaret) const noexcept;
    int CaretLineFrameWidth() const noexcept;
    // Optional because every 32-bit value is a possible colour, which leaves none to stand for a
    // line without a background of its own.
    std::optional<RgbaColour> LineBackground(std::uint32_t markersOfLine, bool focused,
                                             bool lineHasCaret) const noexcept;
    // Layer 0 is the base layer and the initial value, so this is true until selectionLayer is
    // changed.
    bool SelectionOnBase() const noexcept { return selectionLayer == 0; }
    bool SelectionTextSet() const noexcept;
    bool WhitespaceBackgroundSet() const noexcept;
    bool WhitespaceVisible(bool inIndent) const noexcept;
    // Answers from the stored flag and does not look through styles, so a style's changed
    // protection shows here once someStylesProtected has been updated.
    bool HasProtectedStyles() const noexcept { return someStylesProtected; }

    void CheckInvariants() const noexcept;

    // Adding at either end of a deque leaves the existing strings where they are, so const char
    // pointers to their text stay valid. A growing vector would move them. The shared_ptr lets
    // several settings objects hold one list, which lives until the last of them lets go.
    std::shared_ptr<std::deque<std::string>> internedFontNames;
    // Keyed by specification, so styles that ask for the same font can share one entry. The map
    // owns the fonts: erasing an entry destroys its font, and adding one does not move the others.
    std::map<FontSpecification, std::unique_ptr<RealisedFont>> fonts;
    std::vector<TextStyle> styles;
    std::vector<MarkerSymbol> markers;
    std::vector<IndicatorLook> indicators;
    int nextExtendedStyle = defaultStyleCount;
    int largestMarkerHeight = 0;
    bool anyIndicatorDynamic = false;
    bool anyIndicatorSetsTextColour = false;
    // Starts false, as no font has been realised for a new object.
    bool fontsValid = false;
    int technology = 0;
    int lineHeight = 1;
    int lineOverlap = 0;
    double ascent = 1.0;
    double descent = 1.0;
    double averageCharWidth = 8.0;
    double spaceWidth = 8.0;
    // Agrees with the other initial metrics: eight characters at a spaceWidth of 8.0 make 64.0.
    double tabWidth = 64.0;
    int selectionLayer = 0;
    bool selectionVisible = true;
    bool caretLineHighlighted = true;
    bool selectionEndOfLineFilled = false;
    int selectionSizePercent = 100;
    int controlCharacterSymbol = 0;
    double controlCharacterWidth = 0.0;
    RgbaColour foldMarginDefaultColour;
    RgbaColour foldMarginDefaultHighlight;
    RgbaColour foldMarginColour{0};
    // Tells a chosen colour from none. The value 0 can't do that, because it is itself a valid
    // colour, fully transparent black.
    bool foldMarginColourSet = false;
    RgbaColour foldMarginHighlightColour{0};
    bool foldMarginHighlightColourSet = false;
    bool textDrawing = true;
    bool marginsInside = true;
    int leftMarginWidth = 1;
    int rightMarginWidth = 1;
    std::uint32_t markersInNoMargin = 0;
    std::uint32_t markersDrawnInText = 0;
    std::uint32_t markersOnWrappedLines = 0;
    // Five at the start; the container may ask for fewer or more.
    std::vector<MarginRecord> margins = std::vector<MarginRecord>(marginCount);
    // Five margins at largestMarginPixels add up to 500000. An int would overflow from 21475
    // margins of that width, which is why the limit on a single width matters.
    int totalMarginWidth = 0;
    int textStart = 0;
    int zoomPercent = 100;
    int whitespaceMode = 0;
    int tabDrawMode = 0;
    int whitespaceSize = 1;
    int indentGuideMode = 0;
    bool lineEndsShown = false;
    int caretStyle = 1;
    int caretWidth = 1;
    int caretLineLayer = 0;
    bool caretLineAlwaysShown = false;
    bool caretLineSubLineOnly = false;
    int caretLineFrame = 0;
    bool someStylesProtected = false;
    bool caseForcing = false;
    int fontQuality = 0;
    int extraAscent = 0;
    int extraDescent = 0;
    int annotationVisibility = 0;
    int annotationStyleOffset = 0;
    int endOfLineAnnotationVisibility = 0;
    int endOfLineAnnotationStyleOffset = 0;
    int reservedSetting = 0;
    bool braceHighlightIndicatorUsed = false;
    bool braceBadLightIndicatorUsed = false;
    int braceHighlightIndicator = 0;
    int braceBadLightIndicator = 0;
    bool hotspotUnderline = true;
    int edgeMode = 0;
    int edgeColumn = 0;
    RgbaColour edgeColour{0xFFC0C0C0u};
    std::vector<EdgeLine> edgeLines;
    int marginOption = 0;
    int lineNumberExtraWidth = 3;
    int blobExtraWidth = 3;
    int italicEndOffset = 2;
    int styleExcludedFromLineHeight = 0;
    // The colour arrays start with opaque black in every slot, which is also a colour someone may
    // choose. A slot's value therefore can't show whether it was set, and the masks are kept
    // beside the arrays for that.
    std::uint32_t elementColoursSet = 0;
    std::uint32_t elementColoursDefaulted = 0;
    std::array<RgbaColour, elementCount> elementColours{};
    std::array<RgbaColour, elementCount> elementDefaultColours{};
    int wrapMode = 0;
    int wrapMarkerFlags = 0;
    int wrapMarkerLocation = 0;
    int wrapStartIndent = 0;
    int wrapIndentMode = 0;
    std::string fontLocale;
    double largestAscent = 1.0;
    double largestDescent = 1.0;
    SystemColours system;
    int marginStyleOffset = 0;
    // Size of the next RGBA marker image.
    double rgbaImageWidth = 0.0;
    double rgbaImageHeight = 0.0;
    float rgbaImageScale = 100.0f;
    // The colours the host derives each element's default from.
    std::array<RgbaColour, elementCount> elementBaseColours{};

private:
    void CopyStyle(int source, int target);
    void CalculateMaxAscentDescent();
};

} // namespace Tessera::Internal
