// Painting one display line phase by phase, and the layers behind its text:
// backgrounds, whitespace backgrounds, wrap indents and markers, the line end,
// the caret-line frame, long-line edges, marker underlines and translucent
// line states.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "view/paint/LineMarks.h"
#include "view/paint/LinePaint.h"

namespace Tessera::Internal::Display {

namespace {

// The name drawn for a line-end byte without a representation.
std::string ControlName(unsigned char byte) {
    // Three cases: a byte below 32 has a control name, one from 32 to 127 shows as BAD, and a
    // higher one as its hex value, so 0x85 becomes x85. That is three characters and the ending
    // null, which just fill the buffer.
    if (byte < 32)
        return ControlCharacterName(byte);
    if (byte < 0x80)
        return "BAD";
    char text[4];
    std::snprintf(text, sizeof(text), "x%02X", byte);
    return text;
}

} // namespace

// endFlag is true for the marker where a sub-line breaks off and false for the one where the next
// sub-line begins.
void TextView::DrawWrapMarkerOrCustom(DrawSurface &surface, RectangleD rc, bool endFlag, RgbaColour colour) {
    if (customWrapMarkerDrawer)
        customWrapMarkerDrawer(surface, rc, endFlag, colour);
    else
        DrawWrapMarker(surface, rc, endFlag, colour);
}

// Draws the layers named in phases, which may be all of them or a single one per call, so whatever
// later layers rely on, such as the shifted xStart, is set up anew on each call. With phasesMode 0
// the line end, caret frame, edges and underlines come after the text; in the other modes they go
// beneath it.
void TextView::PaintLine(DrawSurface &surface, ViewModel &model, const ViewSettings &vs, const LaidOutLine &layout,
                         Line line, Line visibleLine, double xStart, RectangleD rcLine, int subLine, int phases) {
    LinePaint p(surface, model, vs, layout, line, visibleLine, xStart, rcLine, subLine);
    p.lineStart = model.Document().StartOfLine(line);
    // Sub-lines numbered past the text's own belong to the annotation below it. This leaves before
    // the clip is pushed, so there is nothing to pop.
    if (subLine >= layout.subLineCount) {
        PaintAnnotation(p, phases);
        return;
    }
    // The line buffer is a surface of its own and needs no clip. With phasesMode 2 there is none
    // on purpose: glyphs may reach over the row's edges because the backgrounds of the
    // neighbouring rows are already painted.
    const bool clip = !bufferedDraw && phasesMode != 2;
    if (clip)
        surface.PushClip(rcLine);
    p.background = vs.LineBackground(model.LineMarkerMask(line), model.CaretActive(), layout.caretLine);
    // A long line holds only a window of its characters, so the range is cut to what is held
    // before positions, styles and text are indexed with it.
    p.lineRange = layout.HeldRange(layout.SubLineRange(subLine, false));
    p.wholeLineEnd = std::min(layout.SubLineVisibleEnd(subLine, true), layout.HeldRange({0, layout.length}).end);
    p.subLineStartX = layout.SubLineStartX(subLine);
    const bool frameOpaque = CaretLineFrameOpaque(model, vs, layout);
    if (subLine > 0 && layout.subLineIndent != 0) {
        if (phases & phaseBack) {
            // Text backgrounds of a continued sub-line begin only at the indent, so the whole row
            // is filled first or the strip to its left would keep old pixels.
            surface.FillRectangle(rcLine, p.background.value_or(vs.Style(styleDefault).background));
            if (frameOpaque)
                surface.FillRectangle(RectangleSideStrip(rcLine, edgeLeft, vs.CaretLineFrameWidth()),
                                      vs.ElementColourOrBlack(elementCaretLineBack).Opaque());
            if (vs.wrapMarkerFlags & 2) {
                const double indent = layout.subLineIndent;
                const RectangleD rcMarker =
                    (vs.wrapMarkerLocation & 2)
                        ? RectangleD{xStart + indent - vs.averageCharWidth, rcLine.top, xStart + indent, rcLine.bottom}
                        : RectangleD{xStart, rcLine.top, xStart + vs.averageCharWidth, rcLine.bottom};
                DrawWrapMarkerOrCustom(surface, rcMarker, false, WrapColour(vs));
            }
        }
        // Done in every phase and not just the background one; otherwise the text of a later pass
        // would be drawn without the indent its background has.
        p.xStart += std::trunc(layout.subLineIndent);
    }
    if (phasesMode != 0) {
        if (phases & phaseBack) {
            PaintLineBackground(p);
            PaintFoldDisplayText(p, phaseBack);
            PaintLineEndAnnotation(p, phaseBack);
            // The fold text and line-end annotation are called again further down with the
            // remaining phases. With the background bit still set they would paint their
            // backgrounds a second time, over what has been drawn since.
            phases &= ~phaseBack;
            PaintLineEnd(p, p.lineRange.end);
            if (frameOpaque)
                PaintCaretLineFrame(p);
        }
        if (phases & phaseIndicatorsUnder) {
            DrawLineIndicators(p, true);
            PaintEdgeLine(p);
            PaintMarkUnderline(p);
        }
    }
    if (phases & phaseText) {
        // Layer 1 selection and line state go over the background but under the glyphs; layer 2 is
        // drawn after the text, near the end.
        if (vs.selectionVisible)
            PaintTranslucentSelection(p, 1);
        PaintTranslucentLineState(p, 1);
        PaintForeground(p);
    }
    if (phases & phaseIndentGuides)
        PaintIndentGuidesOverEmpty(p);
    if (phases & phaseIndicatorsOver)
        DrawLineIndicators(p, false);
    PaintFoldDisplayText(p, phases);
    PaintLineEndAnnotation(p, phases);
    // In this mode a line is painted in one call, so these steps need no check of the phase bits.
    if (phasesMode == 0) {
        PaintLineEnd(p, p.lineRange.end);
        if (frameOpaque)
            PaintCaretLineFrame(p);
        PaintEdgeLine(p);
        PaintMarkUnderline(p);
    }
    if ((phases & phaseSelectionTranslucent) && vs.selectionVisible)
        PaintTranslucentSelection(p, 2);
    if (phases & phaseLineTranslucent)
        PaintTranslucentLineState(p, 2);
    if (clip)
        surface.PopClip();
}

// Splits the held range into segments that share one look and fills each from the x positions
// measured by the layout. Those count from the start of the document line, not of the sub-line,
// and shift turns them into places on the surface.
void TextView::PaintLineBackground(LinePaint &p) {
    const ViewSettings &vs = p.vs;
    const LaidOutLine &layout = p.layout;
    // The selection splits segments only when it is drawn as part of the base layer. A translucent
    // one is laid over the finished background by its own step.
    SegmentSplitter splitter(layout, p.lineRange.start, p.lineRange.end, p.lineStart, p.subLineStartX - p.xStart,
                             vs.SelectionOnBase() ? splitSelection : 0, p.model, &vs, p.lineRange.end);
    bool inIndentation = p.subLine == 0 && p.lineRange.start == 0;
    const bool whitespaceBack = vs.WhitespaceBackgroundSet() && !p.background;
    const RgbaColour whitespaceColour = vs.ElementColourOrBlack(elementWhitespaceBack).Opaque();
    const double shift = p.Shift();
    const Position hotStart = p.model.HotspotStart(), hotEnd = p.model.HotspotEnd();
    for (LineSegment segment = splitter.Next(); segment.length > 0; segment = splitter.Next()) {
        // The last byte stands for the whole segment: its style and selection give the one colour
        // the segment is filled with.
        const int i = segment.End() - 1;
        const Position position = p.lineStart + i;
        const IntervalD span{layout.positions[segment.start] + shift, layout.positions[segment.End()] + shift};
        // Segments come from left to right, so the first one starting past the row's right edge
        // ends the work. One that lies left of the row, or has no width, is merely skipped.
        if (span.left > p.rcLine.right)
            break;
        if (span.right - span.left <= 0 || span.left >= p.rcLine.right || span.right <= p.rcLine.left)
            continue;
        const RectangleD rc = ClipRectangleToInterval(p.rcLine, span);
        const int kind = PaintedSelectionKind(position, p.model, vs);
        const bool hotspot = position >= hotStart && position < hotEnd;
        RgbaColour colour = TextBackgroundColour(p.model, vs, layout, p.background, kind, hotspot, layout.styles[i], i);
        if (segment.representation) {
            // A tab counts as whitespace and may take the whitespace colour, except with
            // tabDrawMode 2, where it is treated like any other representation. Those end the
            // indentation.
            if (layout.text[segment.start] == '\t' && vs.tabDrawMode != 2) {
                if (whitespaceBack && vs.WhitespaceVisible(inIndentation))
                    colour = whitespaceColour;
            } else {
                inIndentation = false;
            }
            p.surface.FillRectangle(rc, colour);
            continue;
        }
        p.surface.FillRectangle(rc, colour);
        if (vs.whitespaceMode == 0)
            continue;
        // Spaces are painted one cell at a time over the fill just made, so text between them
        // keeps the segment's colour.
        for (int k = segment.start; k < segment.End(); k++) {
            if (layout.text[k] != ' ') {
                inIndentation = false;
                continue;
            }
            if (whitespaceBack && vs.WhitespaceVisible(inIndentation)) {
                const IntervalD space{layout.positions[k] + shift, layout.positions[k + 1] + shift};
                p.surface.FillRectangle(ClipRectangleToInterval(p.rcLine, space), whitespaceColour);
            }
        }
    }
}

// Works rightwards from the end of the text: virtual space, then the line-end characters if the
// layout includes them, then one end-of-line cell, then the rest of the row. Each part starts
// where the widths before it add up to, so a change to one moves all that follow.
void TextView::PaintLineEnd(LinePaint &p, Position lineEndOffset) {
    const ViewSettings &vs = p.vs;
    const LaidOutLine &layout = p.layout;
    DrawSurface &surface = p.surface;
    TextDocument &document = p.Document();
    const bool last = p.LastSubLine();
    const int lineEnd = static_cast<int>(lineEndOffset);
    const double xEol = layout.XOfOffset(lineEnd) - p.subLineStartX;
    if (!layout.HoldsOffset(layout.SubLineVisibleEnd(p.subLine, false))) {
        // A long line's window ends before the sub-line does, past what is drawn.
        FillLineRemainder(p, xEol + p.xStart);
        return;
    }
    // Columns past the line's end count only on its last sub-line. Three of them with a space
    // width of 7 make v 21, and everything after the text moves right by that much.
    const Position virtualSpaces = last ? p.model.VirtualSpaceAfterLineEnd(p.line) : 0;
    const double v = static_cast<double>(virtualSpaces) * vs.Style(layout.LastVisibleStyle()).spaceWidth;
    const RectangleD &rcLine = p.rcLine;
    if (last && v > 0) {
        surface.FillRectangle({xEol + p.xStart, rcLine.top, xEol + p.xStart + v, rcLine.bottom},
                              p.background.value_or(vs.Style(layout.LineEndStyle()).background));
        if (vs.selectionVisible && vs.selectionLayer == 0) {
            const Position endPosition = p.lineStart + lineEnd;
            // Asks for selections at the single position of the line end, then cuts each to the
            // virtual columns there. A part from column 1 to 3 with space width 7 covers 7 to 21
            // past the text; a bare caret is empty and skipped.
            const SelectionIndexSpan meeting = p.model.SelectionsMeeting(endPosition, endPosition);
            for (int r = meeting.first; r < meeting.last; r++) {
                const ViewSelectionRange part =
                    p.model.SelectionRange(r).ClipTo({endPosition, 0}, {endPosition, virtualSpaces});
                if (!part.caret.IsValid() || part.Empty())
                    continue;
                const double sw = vs.Style(layout.LastVisibleStyle()).spaceWidth;
                const double left = xEol + p.xStart + static_cast<double>(part.Start().virtualSpace) * sw;
                const double right = xEol + p.xStart + static_cast<double>(part.End().virtualSpace) * sw;
                surface.FillRectangle(ClipRectangleToInterval(rcLine, {left, right}),
                                      SelectionBackgroundColour(p.model, vs, p.model.RangeKind(r)).Opaque());
            }
        }
    }
    const int eolKind = vs.selectionVisible && last ? p.model.LineEndSelectionKind(p.line) : selectionNone;
    // The last line of the document has no line end after it, so there is nothing to show as
    // selected.
    const bool drawSelectedEol = eolKind != selectionNone && p.line < document.LineCount() - 1;
    const RgbaColour selBack = SelectionBackgroundColour(p.model, vs, eolKind);
    double blobsWidth = 0.0;
    if (last) {
        const CharRepresentations &representations = p.model.Representations();
        const TextStyle &control = vs.Style(styleControlChar);
        // Runs over the line-end characters in the layout; when length equals visibleLength there
        // are none and nothing is drawn.
        for (int i = layout.visibleLength; i < layout.length;) {
            const int remaining = layout.length - i;
            int n = remaining;
            // Everything left is tried as one sequence before single bytes. For a CR LF pair with
            // a representation of its own n stays 2 and one mark is drawn; without one, CR and LF
            // are looked up and drawn in turn.
            const CharRepresentation *rep = remaining <= 4 ? representations.Find(remaining, layout.text + i) : nullptr;
            if (!rep) {
                n = 1;
                rep = representations.Find(1, layout.text + i);
            }
            RgbaColour textColour = control.foreground;
            if (const auto selText = eolKind ? SelectionTextColour(p.model, vs, eolKind) : std::nullopt)
                textColour = *selText;
            else if (i != layout.visibleLength && layout.styles[i] != layout.styles[i - 1])
                textColour = p.StyleAt(i).foreground;
            // Comes last so that a representation's own colour wins over both the selected text
            // colour and the style's.
            if (rep && (rep->appearance & appearanceColour))
                textColour = rep->colour;
            const std::string text =
                rep ? std::string(rep->text) : ControlName(static_cast<unsigned char>(layout.text[i]));
            const bool blob = !rep || (rep->appearance & appearanceBlob);
            const RectangleD rc{layout.XOfOffset(i) + v + p.Shift(), rcLine.top,
                                layout.XOfOffset(i + n) + v + p.Shift(), rcLine.bottom};
            blobsWidth += rc.Width();
            RgbaColour back =
                TextBackgroundColour(p.model, vs, layout, p.background, eolKind, false, layout.styles[i], i);
            if (drawSelectedEol) {
                if (vs.selectionLayer == 0) {
                    surface.FillRectangle(rc, selBack.Opaque());
                } else if (vs.selectionLayer == 1) {
                    surface.FillRectangle(rc, back);
                    surface.FillRectangle(rc, selBack);
                    // The glyphs are drawn against back, so it has to be the colour now on the
                    // surface, the selection mixed in, and not the plain background.
                    back = BlendColour(selBack, back);
                } else {
                    surface.FillRectangle(rc, back);
                }
            } else {
                surface.FillRectangle(rc, back);
            }
            if (blob)
                DrawTextBlob(surface, vs, rc, text, back, textColour, phasesMode == 0);
            else
                surface.DrawTextTransparentUtf8(rc, control.Font(), rcLine.top + vs.ascent, text, textColour);
            // In layer 2 the selection covers the mark as well, so it must wait until the text is
            // drawn.
            if (drawSelectedEol && vs.selectionLayer == 2)
                surface.FillRectangle(rc, selBack);
            i += n;
        }
    }
    const double eolLeft = xEol + p.xStart + v + blobsWidth;
    const RectangleD rcEol{eolLeft, rcLine.top, eolLeft + vs.averageCharWidth, rcLine.bottom};
    // This cell holds no text, so layers 1 and 2 need no telling apart: both put the translucent
    // colour over the background.
    if (drawSelectedEol && vs.selectionLayer == 0) {
        surface.FillRectangle(rcEol, selBack.Opaque());
    } else {
        const TextStyle &endStyle = vs.Style(layout.LineEndStyle());
        // The line's own background comes first, then that of the line-end style if it fills to
        // the edge, then the default style's.
        surface.FillRectangle(rcEol, p.background.value_or(endStyle.endOfLineFilled
                                                               ? endStyle.background.Opaque()
                                                               : vs.Style(styleDefault).background.Opaque()));
        if (drawSelectedEol)
            surface.FillRectangle(rcEol, selBack);
    }
    const bool partial = layout.measuredLength < layout.length;
    const bool foldText = p.model.TextAfterFold(p.line, partial) != nullptr;
    const bool lineEndNote = vs.endOfLineAnnotationVisibility != 0 && document.LineEndNoteOf(p.line).text != nullptr;
    // Fold text and a line-end note have painted their backgrounds by now, in the same space to
    // the right of the text. Filling the remainder here would wipe them out.
    if (!(last && (foldText || lineEndNote))) {
        const int percent = std::clamp(vs.selectionSizePercent, 0, 100);
        // The remainder may start inside the end-of-line cell and so narrows its selected part:
        // with a width of 8 and 25 percent it starts 6 before the cell's right edge, leaving 2
        // selected. At 100 percent the cell is kept whole.
        FillLineRemainder(p, rcEol.right - (100 - percent) / 100.0 * vs.averageCharWidth);
    }
    if (!last) {
        if (CaretLineFrameOpaque(p.model, vs, layout))
            surface.FillRectangle(RectangleSideStrip(rcLine, edgeRight, vs.CaretLineFrameWidth()),
                                  vs.ElementColourOrBlack(elementCaretLineBack).Opaque());
        if ((vs.wrapMarkerFlags & 1) && layout.SubLineStart(p.subLine + 1) > 0) {
            // Next to the text the marker is held back from the right edge by its own width, so
            // that it stays visible when the text fills the row.
            const double left = (vs.wrapMarkerLocation & 1)
                                    ? std::min(xEol + p.xStart + v, rcLine.right - vs.averageCharWidth)
                                    : rcLine.right - vs.averageCharWidth;
            DrawWrapMarkerOrCustom(surface, {left, rcLine.top, left + vs.averageCharWidth, rcLine.bottom}, true,
                                   WrapColour(vs));
        }
    }
}

// Uses the same choice of background as the end-of-line cell, but shows the selection only when
// selectionEndOfLineFilled is set. PaintLineEnd also ends with this alone when a long line's
// window stops before its sub-line does.
void TextView::FillLineRemainder(LinePaint &p, double xLeft) {
    const ViewSettings &vs = p.vs;
    if (p.rcLine.Empty())
        return;
    const RectangleD rc = ClampRectangleEdge(p.rcLine, edgeLeft, xLeft);
    const int eolKind = vs.selectionVisible && p.LastSubLine() ? p.model.LineEndSelectionKind(p.line) : selectionNone;
    const bool selected =
        eolKind != selectionNone && vs.selectionEndOfLineFilled && p.line < p.Document().LineCount() - 1;
    const RgbaColour selBack = SelectionBackgroundColour(p.model, vs, eolKind);
    // An opaque selection replaces the background, so there is no need to paint that first; a
    // translucent one is laid over it below.
    if (selected && vs.selectionLayer == 0) {
        p.surface.FillRectangle(rc, selBack.Opaque());
        return;
    }
    const TextStyle &endStyle = vs.Style(p.layout.LineEndStyle());
    p.surface.FillRectangle(rc, p.background.value_or(endStyle.endOfLineFilled
                                                          ? endStyle.background.Opaque()
                                                          : vs.Style(styleDefault).background.Opaque()));
    if (selected)
        p.surface.FillRectangle(rc, selBack);
}

// Gives a wrapped line one box around all its sub-lines: the top edge on the first, the bottom
// edge on the last. With caretLineSubLineOnly each call draws a closed box instead.
void TextView::PaintCaretLineFrame(LinePaint &p) {
    const ViewSettings &vs = p.vs;
    const auto element = vs.ElementColour(elementCaretLineBack);
    if (!element)
        return;
    const RgbaColour colour = vs.caretLineLayer == 0 ? element->Opaque() : *element;
    const double w = vs.CaretLineFrameWidth();
    // Top and bottom strips stop short of the side strips. If they met in the corners, a
    // translucent colour would be laid on twice there and look darker.
    const RectangleD inner{p.rcLine.left + w, p.rcLine.top, p.rcLine.right - w, p.rcLine.bottom};
    const bool perSubLine = vs.caretLineSubLineOnly;
    const bool first = p.subLine == 0;
    const bool last = p.LastSubLine();
    // For an opaque frame, PaintLine has already drawn the left strip of an indented continued
    // sub-line at the row's edge, and PaintLineEnd draws the right one on sub-lines before the
    // last. Only the remaining sides are needed here.
    if (first || p.layout.subLineIndent == 0 || vs.caretLineLayer != 0 || perSubLine)
        p.surface.FillAlignedRectangle(RectangleSideStrip(p.rcLine, edgeLeft, w), colour);
    if (first || perSubLine)
        p.surface.FillAlignedRectangle(RectangleSideStrip(inner, edgeTop, w), colour);
    if (last || vs.caretLineLayer != 0 || perSubLine)
        p.surface.FillAlignedRectangle(RectangleSideStrip(p.rcLine, edgeRight, w), colour);
    if (last || perSubLine)
        p.surface.FillAlignedRectangle(RectangleSideStrip(inner, edgeBottom, w), colour);
}

void TextView::PaintEdgeLine(LinePaint &p) {
    // PaintLine has moved xStart right by the indent on continued sub-lines. Taking it off again
    // keeps the edge columns in line from one sub-line to the next.
    const double indent = (p.lineRange.start != 0 && p.layout.subLineIndent != 0) ? p.layout.subLineIndent : 0.0;
    DrawEdgeColumns(p.surface, p.vs, p.xStart - indent, p.rcLine.top, p.rcLine.bottom);
}

// Handles layer 0 only, as a strip 2 high along the bottom of the row. Underline markers of the
// other layers are drawn by PaintTranslucentLineState, so a marker is not underlined by both.
void TextView::PaintMarkUnderline(LinePaint &p) {
    const std::uint32_t marks = p.model.LineMarkerMask(p.line);
    for (int m = 0; m < markerCount; m++) {
        const MarkerSymbol &marker = p.vs.markers[static_cast<std::size_t>(m)];
        if ((marks & (1u << m)) && marker.symbol == markUnderline && marker.layer == 0)
            p.surface.FillRectangle({p.rcLine.left, p.rcLine.bottom - 2, p.rcLine.right, p.rcLine.bottom},
                                    marker.background);
    }
}

// Called with layer 1 before the text and layer 2 after it; anything set to another layer is
// passed over. The caret line goes first, so markers of the same layer lie on top of it.
void TextView::PaintTranslucentLineState(LinePaint &p, int layer) {
    const ViewSettings &vs = p.vs;
    if (p.layout.caretLine && vs.caretLineLayer == layer && (p.model.CaretActive() || vs.caretLineAlwaysShown) &&
        vs.IsElementSet(elementCaretLineBack)) {
        if (vs.caretLineFrame == 0)
            p.surface.FillRectangle(p.rcLine, vs.ElementColourOrBlack(elementCaretLineBack));
        else
            PaintCaretLineFrame(p);
    }
    const std::uint32_t marks = p.model.LineMarkerMask(p.line);
    if (!marks)
        return;
    for (int m = 0; m < markerCount; m++) {
        const std::uint32_t bit = 1u << m;
        const MarkerSymbol &marker = vs.markers[static_cast<std::size_t>(m)];
        if (!(marks & bit) || marker.layer != layer)
            continue;
        // Here the symbol decides: a background marker fills the row, an underline takes its
        // bottom 2, and other symbols draw nothing.
        if (vs.markersDrawnInText & bit) {
            if (marker.symbol == markBackground)
                p.surface.FillRectangle(p.rcLine, marker.background);
            else if (marker.symbol == markUnderline)
                p.surface.FillRectangle({p.rcLine.left, p.rcLine.bottom - 2, p.rcLine.right, p.rcLine.bottom},
                                        marker.background);
        }
        // A marker that no margin shows fills the row whatever its symbol, so that the line is
        // still seen to carry it.
        if (vs.markersInNoMargin & bit)
            p.surface.FillRectangle(p.rcLine, marker.background);
    }
}

} // namespace Tessera::Internal::Display
