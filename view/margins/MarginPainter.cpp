/*
 * Paints the margins as columns from left to right, filling the background of a column and then
 * walking its rows for numbers, text and markers. RefreshPixmaps has to make the checkerboard
 * patterns before PaintMargins runs, as a folding column is left unfilled without them. With
 * highlighting enabled, PaintMargins also updates highlight.lines, the fold block around the
 * caret, from which PaintOneMargin picks the part a marker is drawn as. PaintOneMargin works out
 * the fold markers of a row from the fold levels of its line and the next, and carries the closure
 * state from row to row.
 */
#include "view/margins/MarginPainter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "document/TextDocument.h"
#include "document/lexing/FoldLevel.h"
#include "view/paint/LineMarks.h"
#include "view/paint/StyledText.h"

namespace Tessera::Internal {

namespace {

// Lines above this level number lie inside a fold. It also stands in for the level of lines past
// the end of the document.
constexpr int foldLevelBase = 0x400;
constexpr int foldLevelNumberMask = 0xFFF;
constexpr int foldFlagLevelNumbers = 0x40;
constexpr int foldFlagLineState = 0x80;
// An even size lets the one-pixel checkerboard repeat without a seam.
constexpr int patternSize = 8;

int LevelNumber(int level) {
    return level & foldLevelNumberMask;
}

bool IsWhite(int level) {
    return (level & FoldLevelWhiteFlag) != 0;
}

bool IsHeader(int level) {
    return (level & FoldLevelHeaderFlag) != 0;
}

} // namespace

// RefreshPixmaps keeps patterns that already exist, so changed fold margin colours show only after
// they have been dropped here.
void MarginPainter::DropPixmaps() {
    marginBuffer.reset();
    pattern.reset();
    offsetPattern.reset();
}

void MarginPainter::RefreshPixmaps(DrawSurface &surface, const ViewSettings &vs) {
    if (pattern && offsetPattern)
        return;
    pattern = surface.CreatePixmap(patternSize, patternSize);
    offsetPattern = surface.CreatePixmap(patternSize, patternSize);
    const RgbaColour stripe =
        vs.foldMarginHighlightColourSet ? vs.foldMarginHighlightColour : vs.foldMarginDefaultHighlight;
    // With neither colour set and a default highlight other than opaque white, fill and stripe are
    // the same colour and the margin comes out flat.
    RgbaColour fill = vs.foldMarginDefaultHighlight;
    if (vs.foldMarginColourSet)
        fill = vs.foldMarginColour;
    else if (vs.foldMarginDefaultHighlight == opaqueWhite)
        fill = vs.foldMarginDefaultColour;
    const RectangleD whole{0, 0, patternSize, patternSize};
    pattern->FillRectangle(whole, fill);
    offsetPattern->FillRectangle(whole, stripe);
    // pattern gets the stripe where x + y is even and offsetPattern where it is odd, so either one
    // is the other moved by a pixel.
    for (int y = 0; y < patternSize; y++) {
        for (int x = y % 2; x < patternSize; x += 2) {
            const RectangleD pixel{static_cast<double>(x), static_cast<double>(y), x + 1.0, y + 1.0};
            pattern->FillRectangle(pixel, stripe);
            offsetPattern->FillRectangle(pixel, fill);
        }
    }
    pattern->FlushDrawing();
    offsetPattern->FlushDrawing();
}

void MarginPainter::PaintMargins(DrawSurface &surface, Line, RectangleD area, RectangleD marginRectangle,
                                 ViewModel &model, const ViewSettings &vs) {
    const PointD origin = model.VisibleOrigin();
    double x = marginRectangle.left;
    const double bottom = std::max(marginRectangle.bottom, area.bottom);
    for (const MarginRecord &margin : vs.margins) {
        if (margin.width <= 0)
            continue;
        const RectangleD rc{x, marginRectangle.top, x + margin.width, bottom};
        x += margin.width;
        if (margin.type == marginNumbers) {
            surface.FillRectangle(rc, vs.Style(styleLineNumber).background);
        } else if (margin.IsFolding()) {
            // Scrolling by one pixel changes the parity of origin.y and swaps the two patterns, so
            // the checkerboard moves along with the lines: an origin of 3 takes pattern, 4 takes
            // offsetPattern.
            DrawSurface *fill = static_cast<long long>(std::trunc(origin.y)) % 2 ? pattern.get() : offsetPattern.get();
            if (fill)
                surface.FillRectangleWithPattern(rc, *fill);
        } else {
            RgbaColour colour = vs.Style(styleLineNumber).background;
            if (margin.type == marginFore)
                colour = vs.Style(styleDefault).foreground;
            else if (margin.type == marginColour)
                colour = margin.background;
            else if (margin.type == marginBack)
                colour = vs.Style(styleDefault).background;
            surface.FillRectangle(rc, colour);
        }
        // The caret may have moved since the last painting, so the block is found again before the
        // markers that depend on it are drawn.
        if (margin.IsFolding() && highlight.enabled) {
            TextDocument &document = model.Document();
            const Line caretLine = document.LineOfPosition(model.MainCaret().position);
            const Line lastLine = model.DocumentLineAt(model.VisibleLineCount() + model.TopDisplayLine());
            document.FoldBlockAround(highlight.lines, caretLine, lastLine + 1);
        }
        PaintOneMargin(surface, area, rc, margin, model, vs);
    }
    // x is now the right edge of the last margin with a width; what remains of the rectangle gets
    // the default background.
    surface.FillRectangle({x, marginRectangle.top, marginRectangle.right, marginRectangle.bottom},
                          vs.Style(styleDefault).background);
}

void MarginPainter::PaintOneMargin(DrawSurface &surface, RectangleD area, RectangleD rc, const MarginRecord &margin,
                                   ViewModel &model, const ViewSettings &vs) {
    TextDocument &document = model.Document();
    const int h = vs.lineHeight;
    const PointD origin = model.VisibleOrigin();
    const Line q = static_cast<Line>(std::trunc(origin.y + rc.top)) / h;
    Line v = model.TopDisplayLine() + q;
    double y = static_cast<double>(q * h) - origin.y;
    const bool folding = margin.IsFolding();
    const Line lineCount = document.LineCount();
    // A line past the end counts as outermost, so a fold that reaches the end of the document
    // closes on its last line.
    const auto levelOf = [&](Line line) { return line < lineCount ? document.FoldLevelAt(line) : foldLevelBase; };
    // The marker shapes for nested headers are optional: where their symbol is empty, the plain
    // folder markers take their place.
    const int folderEnd = vs.markers[markerFolderEnd].symbol == markEmpty ? markerFolder : markerFolderEnd;
    const int folderOpenMid =
        vs.markers[markerFolderOpenMid].symbol == markEmpty ? markerFolderOpen : markerFolderOpenMid;
    // Set while a fold has ended but white lines follow it, which puts its tail off to the last of
    // them. Painting may start among such lines, so the state is recovered by looking back to the
    // nearest line that is not white. If that line is no header and has level number 0x401 while
    // the white line here has 0x400, a tail is still due.
    bool closure = false;
    if (folding && v < model.DisplayLineCount()) {
        const Line line = model.DocumentLineAt(v);
        const int level = levelOf(line);
        if (IsWhite(level)) {
            Line back = line - 1;
            while (back > 0 && IsWhite(levelOf(back)))
                back--;
            const int previous = line == 0 ? level : levelOf(std::max<Line>(back, 0));
            closure = !IsHeader(previous) && LevelNumber(previous) > LevelNumber(level);
        }
    }
    const TextStyle &marginStyle = vs.Style(styleLineNumber);
    const FoldBlockLines &block = highlight.lines;
    while (v < model.DisplayLineCount() && y < area.bottom) {
        const Line line = model.DocumentLineAt(v);
        const Line first = model.FirstDisplayLineOf(line);
        const Line last = model.LastDisplayLineOf(line);
        const bool firstSub = v == first, lastSub = v == last;
        std::uint32_t marks = model.LineMarkerMask(line);
        // Rows after the first keep just the markers allowed on wrapped lines. Fold markers are
        // added below, after this filter, and so are not subject to it.
        if (!firstSub)
            marks &= vs.markersOnWrappedLines;
        bool expanded = false;
        bool headWithTail = false;
        if (folding) {
            const int level = levelOf(line), next = levelOf(line + 1);
            const int ln = LevelNumber(level), nn = LevelNumber(next);
            expanded = model.IsExpanded(line);
            const auto mark = [&](int marker) { marks |= 1u << marker; };
            if (IsHeader(level)) {
                if (firstSub) {
                    // The next line is deeper, so this header has something to fold. An expanded
                    // one at 0x400 gets the open folder; at 0x401 it gets the nested shape, which
                    // also ties it to the fold around it. A nested header with nothing deeper
                    // after it gets just the connecting line.
                    if (ln < nn) {
                        if (ln == foldLevelBase)
                            mark(expanded ? markerFolderOpen : markerFolder);
                        else
                            mark(expanded ? folderOpenMid : folderEnd);
                    } else if (ln > foldLevelBase) {
                        mark(markerFolderSub);
                    }
                } else if (ln > foldLevelBase || (ln < nn && expanded)) {
                    mark(markerFolderSub);
                }
                if (expanded) {
                    closure = false;
                } else {
                    // The lines of a collapsed fold are not shown, so the test uses the document
                    // line displayed where the next line begins. If that one is white and the line
                    // after it is shallower than this header, the white lines must carry the tail.
                    const Line f = model.DocumentLineAt(model.FirstDisplayLineOf(line + 1));
                    closure = IsWhite(levelOf(f)) && LevelNumber(levelOf(f + 1)) < ln;
                    headWithTail = highlight.enabled && block.blockStart <= f && f <= block.blockEnd;
                }
            } else if (IsWhite(level) && closure) {
                // The tail waits for the last white line of the run; the lines before it continue
                // the connecting line. A fold ending at the base level gets the plain tail, one
                // still inside another fold the middle tail.
                if (IsWhite(next)) {
                    mark(markerFolderSub);
                } else {
                    mark(nn <= foldLevelBase ? markerFolderTail : markerFolderMidTail);
                    closure = false;
                }
            } else if (IsWhite(level)) {
                if (ln > foldLevelBase)
                    mark(ln <= nn ? markerFolderSub : (nn > foldLevelBase ? markerFolderMidTail : markerFolderTail));
            } else if (ln > foldLevelBase) {
                if (ln <= nn) {
                    mark(markerFolderSub);
                } else if (IsWhite(next) || !lastSub) {
                    // The fold ends with this line, but its tail belongs lower down: on the last
                    // wrapped row, or after the white lines that follow. For levels 0x401, white
                    // 0x400 and plain 0x400, the first line gets the connecting line and sets
                    // closure, and the white line then gets the tail.
                    mark(markerFolderSub);
                    closure = IsWhite(next);
                } else {
                    mark(nn > foldLevelBase ? markerFolderMidTail : markerFolderTail);
                    closure = false;
                }
            }
        }
        const RectangleD cell{rc.left, y, rc.right, y + h};
        if (margin.type == marginNumbers && firstSub) {
            // The level flag wins over the line state flag when both are set. With neither, the
            // number shown counts from 1, while line counts from 0.
            char text[40];
            const int flags = model.FoldFlags();
            const int level = levelOf(line);
            if (flags & foldFlagLevelNumbers)
                std::snprintf(text, sizeof(text), "%c%c %03X %03X", IsHeader(level) ? 'H' : '_',
                              IsWhite(level) ? 'W' : '_', level & 0xFFF, level >> 16);
            else if (flags & foldFlagLineState)
                std::snprintf(text, sizeof(text), "%0X", document.LineStateOfLine(line));
            else
                std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(line + 1));
            const std::string_view number(text);
            // Subtracting the measured width from the right edge aligns numbers of different
            // lengths on the right.
            const double width = surface.MeasureTextWidth(marginStyle.Font(), number);
            DrawTextInStyle(surface, vs, {rc.right - vs.lineNumberExtraWidth - width, y, rc.right, y + h},
                            styleLineNumber, y + vs.ascent, number, 0x1FF);
        } else if (margin.type == marginNumbers && (vs.wrapMarkerFlags & 4)) {
            // Rows after the first have no number, so the wrap marker can take its place.
            const RectangleD rcMarker{rc.right - wrapMarkerPadding - marginStyle.averageCharWidth, y,
                                      rc.right - wrapMarkerPadding, y + h};
            if (customWrapMarkerDrawer)
                customWrapMarkerDrawer(surface, rcMarker, false, marginStyle.foreground);
            else
                DrawWrapMarker(surface, rcMarker, false, marginStyle.foreground);
        }
        if (margin.type == marginText || margin.type == marginTextRight) {
            const LineTextWithStyles text = document.MarginTextOf(line);
            if (text.text && StyledTextValid(vs, 0, text)) {
                // The style of the first byte gives the background for the whole cell.
                const RgbaColour back = vs.Style(StyleOfStyledText(text, 0)).background;
                if (firstSub) {
                    surface.FillRectangle(cell, back);
                    RectangleD rcText = cell;
                    if (margin.type == marginTextRight)
                        rcText.left = rc.right - 3 - WidestStyledLineWidth(surface, vs, 0, text);
                    DrawStyledText(surface, vs, 0, rcText, text, 0, text.length, 0x1FF);
                } else {
                    // Annotation rows are the last ones of a line. For rows 10 to 14 with an
                    // annotation height of 2, v > 12 picks rows 13 and 14, which continue the
                    // background of the margin text.
                    const int a = document.AnnotationHeight(line);
                    if (a > 0 && v > last - a)
                        surface.FillRectangle(cell, back);
                }
            }
        }
        // Masking comes last, so fold markers worked out above show only in margins whose mask
        // includes them.
        marks &= margin.mask;
        if (marks) {
            // Bars are drawn in the first pass and the other markers in the second, so that
            // symbols lie on top of the bars.
            for (int pass = 0; pass < 2; pass++) {
                for (int k = 0; k < markerCount; k++) {
                    if (!(marks & (1u << k)))
                        continue;
                    const MarkerSymbol &marker = vs.markers[static_cast<std::size_t>(k)];
                    const bool bar = marker.symbol == markBar;
                    if ((pass == 0) != bar)
                        continue;
                    int part = foldPartNone;
                    if (bar) {
                        const std::uint32_t bit = 1u << k;
                        const bool previous = line > 0 && (model.LineMarkerMask(line - 1) & bit);
                        const bool nextHas = line + 1 < lineCount && (model.LineMarkerMask(line + 1) & bit);
                        if (firstSub && lastSub)
                            part = previous ? (nextHas ? foldPartBody : foldPartTail)
                                            : (nextHas ? foldPartHead : foldPartHeadWithTail);
                        else if (firstSub)
                            part = previous ? foldPartBody : foldPartHead;
                        else if (lastSub)
                            part = nextHas ? foldPartBody : foldPartTail;
                        else
                            part = foldPartBody;
                    } else if (folding && highlight.enabled && block.blockStart <= line && line <= block.blockEnd) {
                        // Lines below the block's start are its body, and its last line is the
                        // tail. The start line is a head only if the block has further lines; its
                        // wrapped rows count as body when the fold is expanded or headWithTail is
                        // set, and otherwise stay out of the highlight.
                        if (line > block.blockStart)
                            part = line >= block.blockEnd ? foldPartTail : foldPartBody;
                        else if (block.blockStart < block.blockEnd)
                            part = firstSub ? (headWithTail ? foldPartHeadWithTail : foldPartHead)
                                            : ((headWithTail || expanded) ? foldPartBody : foldPartNone);
                    }
                    marker.Draw(surface, cell, marginStyle.Font(), part, margin.type);
                }
            }
        }
        v++;
        y += h;
    }
}

} // namespace Tessera::Internal
