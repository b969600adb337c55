// The characters of a sub-line over its backgrounds: text runs in their
// colours, representations as blobs or symbols, tab arrows, whitespace dots,
// indentation guides and the style decorations.
#include <algorithm>
#include <cmath>

#include "document/lexing/FoldLevel.h"
#include "document/storage/Decoration.h"
#include "document/storage/DecorationSet.h"
#include "view/paint/LineMarks.h"
#include "view/paint/LinePaint.h"

namespace Tessera::Internal::Display {

// Draws a guide as a copy of a one-pixel column from a prepared pixmap, placed one pixel to the
// right of x and as tall as rcSegment. The caller decides on highlighting by comparing x with the
// layout's guideX. If the chosen pixmap is null, nothing is drawn.
void TextView::DrawIndentGuide(DrawSurface &surface, Line visibleLine, int lineHeight, double x, RectangleD rcSegment,
                               bool highlight) {
    DrawSurface *pattern = highlight ? highlightedGuidePixmap.get() : guidePixmap.get();
    if (!pattern)
        return;
    const PointD from{0, (visibleLine % 2 != 0 && lineHeight % 2 != 0) ? 1.0 : 0.0};
    surface.CopyFromSurface({x + 1, rcSegment.top, x + 2, rcSegment.bottom}, from, *pattern);
}

// Takes the sub-line one segment at a time and settles a text colour in rising priority: style,
// hotspot, indicator, selection. The segment is then drawn as a tab, another representation or
// plain text. When phasesMode is 0 the background is painted together with the characters. In
// other modes the drawing is transparent, so that what already lies beneath stays visible.
void TextView::PaintForeground(LinePaint &p) {
    const ViewSettings &vs = p.vs;
    const LaidOutLine &layout = p.layout;
    DrawSurface &surface = p.surface;
    TextDocument &document = p.Document();
    const RectangleD &rcLine = p.rcLine;
    // A background that applies to the line, p.background, takes precedence over the whitespace
    // background.
    const bool whitespaceBack = vs.WhitespaceBackgroundSet() && !p.background;
    const RgbaColour whitespaceBackColour = vs.ElementColourOrBlack(elementWhitespaceBack).Opaque();
    // Indentation can only be followed from the first byte of the line. Later sub-lines, and
    // ranges that start further in, therefore begin outside it.
    bool inIndentation = p.subLine == 0 && p.lineRange.start == 0;
    const double indentWidth = document.IndentSize() * vs.spaceWidth;
    const double shift = p.Shift();
    int purpose = splitIndicators;
    // Segments must break at selection edges when the selection changes the text colour, or when
    // phasesMode 0 paints the selection background along with the text. Otherwise a segment may
    // run across an edge, which spares some drawing calls.
    if ((phasesMode == 0 && vs.selectionLayer == 0) || vs.SelectionTextSet())
        purpose |= splitSelection;
    SegmentSplitter splitter(layout, p.lineRange.start, p.lineRange.end, p.lineStart, p.subLineStartX - p.xStart,
                             purpose, p.model, &vs, p.lineRange.end);
    const Position hotStart = p.model.HotspotStart(), hotEnd = p.model.HotspotEnd();
    const double baseline = rcLine.top + vs.ascent;
    // Draws the guides that fall within a stretch of indentation, given in line coordinates. The
    // 0.0001 tolerance assigns a guide on a shared border to the cell on its right. With
    // indentWidth 32, the cell 0 to 32 yields just k = 0, which is skipped, and the cell 32 to 64
    // yields k = 1 and draws at x = 32. It adds xStart without the sub-line shift, as
    // inIndentation can hold on the first sub-line alone.
    const auto guidesOver = [&](double left, double right) {
        if (indentWidth <= 0)
            return;
        for (int k = static_cast<int>((left + 0.0001) / indentWidth); k <= (right - 0.0001) / indentWidth; k++) {
            if (k <= 0)
                continue;
            const double x = std::floor(k * indentWidth);
            DrawIndentGuide(surface, p.visibleLine, vs.lineHeight, p.xStart + x, rcLine, x == layout.guideX);
        }
    };
    for (LineSegment segment = splitter.Next(); segment.length > 0; segment = splitter.Next()) {
        // i is the last byte of the segment. Hotspot and selection are tested at that byte, while
        // style and indicators are read at the first byte s.
        const int s = segment.start, e = segment.End(), i = e - 1;
        const Position position = p.lineStart + i;
        const RectangleD rcSegment{layout.positions[s] + shift, rcLine.top, layout.positions[e] + shift, rcLine.bottom};
        // Segments come in order from left to right, so the loop can end once one starts beyond
        // the right edge.
        if (rcSegment.left >= rcLine.right) {
            if (rcSegment.left > rcLine.right)
                break;
            continue;
        }
        if (rcSegment.right <= rcLine.left)
            continue;
        const int styleNumber = layout.styles[s];
        const TextStyle &style = vs.Style(styleNumber);
        RgbaColour textColour = style.foreground;
        bool underline = style.underline;
        const bool hotspot = position >= hotStart && position < hotEnd;
        if (hotspot)
            if (const auto hot = vs.ElementColour(elementHotspotText))
                textColour = *hot;
        // Decorations are read at the segment's first byte, which speaks for the whole segment
        // because splitIndicators is part of every purpose. When several of them set a colour, the
        // later one in the draw list wins.
        if (vs.anyIndicatorSetsTextColour) {
            for (const Decoration *decoration : document.Decorations().DrawList()) {
                const int indicator = decoration->IndicatorNumber();
                const int value = decoration->ValueAtPosition(p.lineStart + s);
                if (indicator < 0 || indicator >= indicatorCount || value == 0)
                    continue;
                const IndicatorLook &look = vs.indicators[static_cast<std::size_t>(indicator)];
                const Position hover = p.model.HoverIndicatorPosition();
                // While the mouse is over a dynamic indicator's run, hoverStyle replaces style. An
                // indicator whose normal look colours the text thus stops doing so if its hover
                // look does not.
                if (look.dynamic && hover >= decoration->RunStartAt(p.lineStart + s) &&
                    hover < decoration->RunEndAt(p.lineStart + s)) {
                    if (look.hoverStyle == indicatorTextColour) {
                        textColour = look.hoverColour;
                        underline = false;
                    }
                } else if (look.style == indicatorTextColour) {
                    // The decoration's value can itself carry the colour. The OR forces full
                    // alpha, so a value of 0x0000FF becomes 0xFF0000FF.
                    textColour = (look.flags & indicatorValueGivesColour)
                                     ? RgbaColour{static_cast<std::uint32_t>(value) | 0xFF000000u}
                                     : look.colour;
                }
            }
        }
        const int kind = PaintedSelectionKind(position, p.model, vs);
        // This comes after the hotspot and indicator colours so that selected text shows the
        // selection's colour, if one is set.
        if (kind != selectionNone)
            if (const auto selected = SelectionTextColour(p.model, vs, kind))
                textColour = *selected;
        const RgbaColour back = TextBackgroundColour(p.model, vs, layout, p.background, kind, hotspot, styleNumber, i);
        if (segment.representation) {
            const CharRepresentation &rep = *segment.representation;
            // With tabDrawMode 2 a tab falls through to the code below and is shown like other
            // control characters. MeasureSegment makes the same test, and the two must agree or
            // the drawing will not fit the measured width.
            if (layout.text[s] == '\t' && vs.tabDrawMode != 2) {
                const bool visible = vs.WhitespaceVisible(inIndentation);
                if (phasesMode == 0)
                    surface.FillRectangle(rcSegment, whitespaceBack && visible ? whitespaceBackColour : back);
                // Mode 1 draws guides over real indentation here. Modes 2 and 3 are left to
                // PaintIndentGuidesOverEmpty.
                if (inIndentation && vs.indentGuideMode == 1)
                    guidesOver(layout.positions[s], layout.positions[e]);
                if (vs.whitespaceMode != 0 && visible) {
                    const RectangleD rcTab{rcSegment.left + 1, rcLine.top + tabArrowHeight, rcSegment.right - 1,
                                           rcLine.bottom - vs.descent};
                    const int yMid = static_cast<int>(rcLine.top) + vs.lineHeight / 2;
                    const StrokeStyle stroke{vs.ElementColour(elementWhitespace).value_or(textColour), 1.0};
                    if (customTabArrowDrawer) {
                        customTabArrowDrawer(surface, rcTab, yMid, vs, stroke);
                    } else {
                        // The half-pixel offsets centre a one-pixel stroke on a pixel. A segment
                        // from 10 to 42 gives rcTab 11 to 41, so the shaft runs from 13.5 to 39.5.
                        // A segment from 10 to 14 gives a = b = 12.5, and the shaft is left out.
                        const double a = std::round(std::min(rcTab.left + 2, rcTab.right - 1)) + 0.5;
                        const double b = std::max(a, std::round(rcTab.right) - 1.5);
                        const double y = yMid + 0.5;
                        if (a < b)
                            surface.DrawLine({a, y}, {b, y}, stroke);
                        if (vs.tabDrawMode == 0) {
                            double d = std::floor(rcTab.Height() / 2);
                            double xh = b - d;
                            // In a narrow tab the head would stick out on the left. Shrinking d by
                            // the same amount keeps its strokes at 45 degrees: with b = 12.5 and
                            // rcTab.left = 11, d becomes 1.5.
                            if (xh <= rcTab.left) {
                                d = b - rcTab.left;
                                xh = rcTab.left;
                            }
                            const PointD head[] = {{xh, y - d}, {b, y}, {xh, y + d}};
                            surface.DrawPolyline(head, 3, stroke);
                        }
                    }
                }
                // A tab leaves inIndentation unchanged, so guides and whitespace marks go on after
                // it. It also bypasses the underline and other style decorations below.
                continue;
            }
            // Any representation other than an arrow-drawn tab counts as text and ends the
            // indentation.
            inIndentation = false;
            const TextStyle &control = vs.Style(styleControlChar);
            if (vs.controlCharacterSymbol >= 32) {
                const char symbol = static_cast<char>(vs.controlCharacterSymbol);
                surface.DrawTextOpaque(rcSegment, control.Font(), baseline, std::string_view(&symbol, 1), back,
                                       textColour);
            } else {
                // The representation's own colour applies only when its appearance flag says so.
                // Otherwise the background colour of the control character style is used.
                const RgbaColour repColour = (rep.appearance & appearanceColour) ? rep.colour : control.background;
                const std::string_view text(rep.text, static_cast<std::size_t>(rep.length));
                if (rep.appearance & appearanceBlob)
                    DrawTextBlob(surface, vs, rcSegment, text, back, repColour, phasesMode == 0);
                else
                    surface.DrawTextTransparentUtf8(rcSegment, control.Font(), baseline, text, repColour);
            }
            continue;
        }
        const std::string_view bytes(layout.text + s, static_cast<std::size_t>(segment.length));
        if (style.visible) {
            // Turning textDrawing off suppresses the glyphs alone. Whitespace marks, guides and
            // underlines are still drawn.
            if (vs.textDrawing) {
                if (phasesMode == 0)
                    surface.DrawTextOpaque(rcSegment, style.Font(), baseline, bytes, textColour, back);
                else
                    surface.DrawTextTransparent(rcSegment, style.Font(), baseline, bytes, textColour);
            }
        } else if (style.invisibleRepresentationLength > 0) {
            const std::string_view rep(style.invisibleRepresentation,
                                       static_cast<std::size_t>(style.invisibleRepresentationLength));
            if (phasesMode == 0)
                surface.DrawTextOpaqueUtf8(rcSegment, style.Font(), baseline, rep, textColour, back);
            else
                surface.DrawTextTransparentUtf8(rcSegment, style.Font(), baseline, rep, textColour);
        }
        // The byte loop is also needed when whitespace is hidden but guides may show, because it
        // finds where the indentation ends.
        if (vs.whitespaceMode != 0 || (inIndentation && vs.indentGuideMode != 0)) {
            for (int k = s; k < e; k++) {
                if (layout.text[k] != ' ') {
                    inIndentation = false;
                    continue;
                }
                const double left = layout.positions[k] + shift, right = layout.positions[k + 1] + shift;
                if (vs.whitespaceMode != 0 && vs.WhitespaceVisible(inIndentation)) {
                    if (phasesMode == 0 && whitespaceBack)
                        surface.FillRectangle({left, rcLine.top, right, rcLine.bottom}, whitespaceBackColour);
                    const int size = vs.whitespaceSize;
                    // Both the middle and half the size are truncated so that the dot lies on
                    // whole pixels. A space from 10 to 18 with size 2 gets a dot from 13 to 15.
                    const double xm = std::trunc((left + right) / 2) - size / 2;
                    const double y = rcLine.top + vs.lineHeight / 2;
                    surface.FillAlignedRectangle({xm, y, xm + size, y + size},
                                                 vs.ElementColour(elementWhitespace).value_or(textColour));
                }
                if (inIndentation && vs.indentGuideMode == 1)
                    guidesOver(layout.positions[k], layout.positions[k + 1]);
            }
        }
        const bool hotUnderline = hotspot && vs.hotspotUnderline;
        // At most one decoration is drawn: underline comes before strike-through, and
        // strike-through before overline. A hotspot's underline uses the hotspot colour even where
        // the text itself has taken another colour.
        if (underline || hotUnderline) {
            const RgbaColour colour =
                hotUnderline ? vs.ElementColour(elementHotspotText).value_or(textColour) : textColour;
            surface.FillAlignedRectangle({rcSegment.left, baseline + 1, rcSegment.right, baseline + 2}, colour);
        } else if (style.strikeThrough) {
            const double y = rcLine.top + std::ceil(rcLine.Height() / 2);
            surface.FillAlignedRectangle({rcSegment.left, y, rcSegment.right, y + 1}, textColour);
        } else if (style.overline) {
            surface.FillAlignedRectangle({rcSegment.left, rcLine.top + 1, rcSegment.right, rcLine.top + 2}, textColour);
        }
    }
}

// Draws guides from computed indentation instead of drawn characters, which lets them cross blank
// lines. Indentation is counted in columns, and the guides go on the first sub-line only.
void TextView::PaintIndentGuidesOverEmpty(LinePaint &p) {
    const ViewSettings &vs = p.vs;
    if ((vs.indentGuideMode != 2 && vs.indentGuideMode != 3) || p.subLine != 0)
        return;
    TextDocument &document = p.Document();
    const Line line = p.line;
    const int indentSize = document.IndentSize();
    Column indentSpace = document.LineIndentationColumns(line);
    const Position indentEnd = document.LineIndentEnd(line) - p.lineStart;
    // The x where the line's text begins. Guides at or beyond it are dropped so they do not run
    // through the text.
    double textX = std::trunc(p.layout.XOfOffset(static_cast<int>(indentEnd)));
    // Blank lines continue the guides of the nearest non-blank lines around them.
    Line k = line;
    while (k > std::max<Line>(line - 20, 0) && document.IsBlankLine(k))
        k--;
    if (k < line) {
        // A blank line has no text to protect, so the limit is moved far to the right.
        textX = 100000;
        // Lines below a fold header belong one level deeper, hence the extra indentSize. Mode 2
        // looks back only to a header, whereas mode 3 accepts any earlier line.
        const bool header = (document.FoldLevelAt(k) & FoldLevelHeaderFlag) != 0;
        const Column lastIndent = document.LineIndentationColumns(k) + (header ? indentSize : 0);
        if (vs.indentGuideMode == 3 || header)
            indentSpace = std::max(indentSpace, lastIndent);
    }
    k = line;
    while (k < std::min<Line>(line + 20, document.LineCount()) && document.IsBlankLine(k))
        k++;
    // k equal to LineCount means that the search ran off the end of the document and there is no
    // line to read.
    if (k > line && k < document.LineCount()) {
        textX = 100000;
        indentSpace = std::max(indentSpace, document.LineIndentationColumns(k));
    }
    // A step of zero or less would keep the loop below from ending.
    if (indentSize <= 0)
        return;
    // There is no guide at column 0 or at the indentation itself. With indentSize 4 and
    // indentSpace 12, guides appear at columns 4 and 8.
    for (Column pos = indentSize; pos < indentSpace; pos += indentSize) {
        const double x = std::floor(static_cast<double>(pos) * vs.averageCharWidth);
        if (x < textX)
            DrawIndentGuide(p.surface, p.visibleLine, vs.lineHeight, p.xStart + x, p.rcLine, x == p.layout.guideX);
    }
}

} // namespace Tessera::Internal::Display
