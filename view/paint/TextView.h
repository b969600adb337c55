// The view half of an editor: it owns the layout and width caches, the
// per-line tab stops, the pattern pixmaps and the print settings; it lays out
// document lines (the single place text is measured), answers position and
// display-line queries, paints the text area and prints ranges.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "document/LongLines.h"
#include "view/ViewModel.h"
#include "view/layout/LayoutCache.h"
#include "view/layout/SegmentSplitter.h"
#include "view/layout/WidthCache.h"
#include "view/surface/DrawSurface.h"

namespace Tessera::Internal {

class TabStopData;
class TextDocument;
class ViewSettings;
struct TextStyle;

// Why a line is laid out.
enum LayoutMode : int {
    layoutQuery = 0,
    layoutSingleLine = 1,
    layoutWrapPass = 2,
    layoutPaint = 3,
    layoutPrint = 4,
    layoutWrapWorker = 8,
};

// Drawing phases of a line.
enum DrawPhase : int {
    phaseBack = 0x1,
    phaseIndicatorsUnder = 0x2,
    phaseText = 0x4,
    phaseIndentGuides = 0x8,
    phaseIndicatorsOver = 0x10,
    phaseSelectionTranslucent = 0x20,
    phaseLineTranslucent = 0x40,
    phaseFoldLines = 0x80,
    phaseCarets = 0x100,
    phasesAll = 0x1FF,
};

// What a caller needs of a layout: x positions up to an offset, and for a
// long line, which of its characters the window must hold and how far its
// index may be measured in this call.
struct LayoutNeed {
    // An offset alone is the common need.
    LayoutNeed(int offset_ = 0) noexcept : offset(offset_) {} // NOLINT(google-explicit-constructor)
    int offset = 0;
    // A long line's window holds these sub-lines (wrapping) ...
    int firstSubLine = -1;
    int lastSubLine = -1;
    // ... or this span of x from the line's start (not wrapping).
    double xLeft = 0.0;
    double xRight = -1.0;
    // A long line's index is measured no further than this offset (-1: its end).
    int stopAt = -1;
    // A long line's index is measured on past what is needed until the layout timer expires.
    bool slice = false;
};

// The sizes a view lays long lines out by: the shared ones in the program;
// tests make them small to reach what a long line does with little text.
struct LongLineLayoutSizes {
    // Lines of more bytes than this, the line end included, are laid out a
    // window at a time.
    Position windowedFrom = longLineBytes;
    // Such a line is measured in pieces of about this many bytes.
    Position pieceBytes = longLineLayoutPieceBytes;
};

// The page rectangle of a print call, in device units.
struct PrintRectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The document's TextView (a view of bytes) already holds the plain name in
// Tessera::Internal, so the view class lives one namespace further in.
namespace Display {

class TextView {
public:
    // A wrap width below this is taken as this.
    static constexpr int minimumWrapWidth = 20;

    using TabArrowDrawer =
        std::function<void(DrawSurface &, RectangleD rcTab, int yMid, const ViewSettings &, StrokeStyle)>;
    using WrapMarkerDrawer = std::function<void(DrawSurface &, RectangleD, bool endFlag, RgbaColour)>;

    explicit TextView(LongLineLayoutSizes longLineSizes_ = {});
    ~TextView();
    TextView(const TextView &) = delete;
    TextView &operator=(const TextView &) = delete;

    // Layout.
    SharedLayout CachedLayoutOfLine(Line line, ViewModel &model);
    int LayOutDocumentLine(ViewModel &model, DrawSurface *surface, const ViewSettings &viewSettings,
                           LaidOutLine &layout, int width, int mode, const LayoutNeed &need);
    // Lines of more bytes than this (the line end included) are laid out in
    // pieces, a window at a time (unless bidirectional display is on).
    Position WindowedFrom(ViewModel &model) const noexcept;
    const LongLineLayoutSizes &LongLineSizes() const noexcept { return longLineSizes; }
    // What editing did to the long lines' layouts the cache keeps.
    void NoteTextChange(ViewModel &model, Position position, Position removed, Position inserted, Line linesAdded);
    bool NoteRestyle(ViewModel &model, Position position, Position length);
    void FillBidiCells(ViewModel &model, const ViewSettings &viewSettings, LaidOutLine &layout);

    // Queries.
    struct Bounds {
        Position start = 0;
        Position end = 0;
    };
    Bounds DisplayLineBounds(DrawSurface *surface, ViewModel &model, Line displayLine,
                             const ViewSettings &viewSettings);
    Line DisplayLineFromPosition(DrawSurface *surface, ViewModel &model, Position position,
                                 const ViewSettings &viewSettings);
    Position DisplayLineStartOrEnd(DrawSurface *surface, ViewModel &model, Position position, bool start,
                                   const ViewSettings &viewSettings);
    ViewPosition PositionFromLineX(DrawSurface *surface, ViewModel &model, Line line, double x,
                                   const ViewSettings &viewSettings);
    PointD PointOfPosition(DrawSurface *surface, ViewModel &model, ViewPosition position, Line topLine,
                           const ViewSettings &viewSettings, int endFlags, RectangleD rcClient);
    ViewPosition PositionFromPoint(DrawSurface *surface, ViewModel &model, PointD pt, bool canReturnInvalid,
                                   bool byCharacter, bool allowVirtual, const ViewSettings &viewSettings,
                                   RectangleD rcClient);

    // Tab stops.
    double NextTabstopPosition(Line line, double x, double tabWidth) const;
    bool AddTabStop(Line line, int x);
    bool ClearTabStops(Line line);
    int GetNextTabStop(Line line, int x) const;
    void ClearAllTabStops();
    void LinesInsertedOrRemoved(Line line, Line count);

    bool SetPhasesMode(int mode);
    bool DrawsInMultiplePhases() const noexcept { return phasesMode == 2; }
    void NoteLineWidth(double x) noexcept;
    void RefreshPixmaps(DrawSurface &surface, const ViewSettings &viewSettings);
    void DropPixmaps();

    // Painting.
    void PaintTextArea(DrawSurface &windowSurface, ViewModel &model, const ViewSettings &viewSettings,
                       RectangleD rcArea, RectangleD rcClient);
    void PaintLine(DrawSurface &surface, ViewModel &model, const ViewSettings &viewSettings, const LaidOutLine &layout,
                   Line line, Line visibleLine, double xStart, RectangleD rcLine, int subLine, int phases);
    int FormatRange(bool draw, Position cpMin, Position cpMax, PrintRectangle rc, DrawSurface &surface,
                    DrawSurface &measureSurface, ViewModel &model, const ViewSettings &viewSettings);

    std::unique_ptr<TabStopData> tabStops;
    int minimumTabPixels = 2;
    bool overstrikeBar = true;
    bool bufferedDraw = true;
    int phasesMode = 1;
    int widestLineSeen = 0;
    // Whether the last paint drew a line whose layout is not measured to its end.
    bool paintedPartialLine = false;
    bool additionalCaretsBlink = true;
    bool additionalCaretsVisible = true;
    bool imeCaretBlockOverride = false;
    std::unique_ptr<DrawSurface> lineBuffer;
    std::unique_ptr<DrawSurface> guidePixmap;
    std::unique_ptr<DrawSurface> highlightedGuidePixmap;
    LayoutCache layoutCache;
    WidthCache widthCache;
    int printMagnification = 100;
    int printColourMode = 0;
    int printWrapMode = 1;
    int tabArrowHeight = 4;
    TabArrowDrawer customTabArrowDrawer;
    WrapMarkerDrawer customWrapMarkerDrawer;

private:
    const LongLineLayoutSizes longLineSizes;

    struct LayoutWorkContext;
    static void LayoutWorker(void *context, int index);
    void MeasureSegment(LayoutWorkContext &context, const LineSegment &segment);
    // Measures the segments of [from, rangeEnd) of the layout into its x
    // positions, from the x at from, collecting up to collectTo (the timer
    // may stop measuring past it); in parallel when there is enough of it.
    struct MeasuredRange {
        int end = 0; // measured up to here
        int threads = 1;
        bool hasTab = false;
    };
    MeasuredRange MeasureRange(ViewModel &model, DrawSurface &surface, const ViewSettings &vs, LaidOutLine &layout,
                               int from, int rangeEnd, int collectTo, int mode);

    // How a line wraps: the x of its first character that is not a blank
    // (0 when the first measuredEnd characters are all blanks) and the rules
    // of its sub-lines at wrap width w.
    static double LineIndentX(const LaidOutLine &layout, int measuredEnd) noexcept;
    static SubLineBreakRules SubLineRules(const ViewSettings &vs, TextDocument &document, int w, double lineIndentX);

    // A long line, in pieces (TextViewLongLine.cpp).
    struct LongLineRun;
    int LayOutLongLine(ViewModel &model, DrawSurface &surface, const ViewSettings &vs, LaidOutLine &layout, int width,
                       int mode, const LayoutNeed &need);
    int MeasureNextPiece(LongLineRun &run, bool extend);
    void FillWindow(LongLineRun &run, int from, int to);
    void CopyIntoWindow(LongLineRun &run, int from, int to);
    static int CharacterEnd(LongLineRun &run, int offset);

    // Painting a line, in the order of its layers.
    struct LinePaint;
    void PaintLineBackground(LinePaint &p);
    void PaintLineEnd(LinePaint &p, Position lineEnd);
    void FillLineRemainder(LinePaint &p, double xLeft);
    void PaintCaretLineFrame(LinePaint &p);
    void PaintEdgeLine(LinePaint &p);
    void PaintMarkUnderline(LinePaint &p);
    void PaintTranslucentLineState(LinePaint &p, int layer);
    void PaintTranslucentSelection(LinePaint &p, int layer);
    void PaintForeground(LinePaint &p);
    void PaintIndentGuidesOverEmpty(LinePaint &p);
    void PaintFoldDisplayText(LinePaint &p, int phases);
    void PaintLineEndAnnotation(LinePaint &p, int phases);
    void PaintAnnotation(LinePaint &p, int phases);
    void DrawLineIndicators(LinePaint &p, bool under);
    void DrawIndentGuide(DrawSurface &surface, Line visibleLine, int lineHeight, double x, RectangleD rcSegment,
                         bool highlight);
    void DrawWrapMarkerOrCustom(DrawSurface &surface, RectangleD rc, bool endFlag, RgbaColour colour);
    void PaintCarets(DrawSurface &surface, ViewModel &model, const ViewSettings &viewSettings,
                     const LaidOutLine &layout, Line line, double xStart, RectangleD rcLine, int subLine);
};

} // namespace Display

} // namespace Tessera::Internal
