// Text that is not part of the document: the fold display text after a folded
// line, the end-of-line annotation and the annotation lines below a line.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "view/paint/LinePaint.h"
#include "view/paint/StyledText.h"

namespace Tessera::Internal::Display {

namespace {

// Caps a width at the largest int, so that the casts to int below do not overflow.
double Clamped(double value) {
    return std::min(value, 2147483647.0);
}

} // namespace

// Works out one set of positions and colours, then draws only the layers named in phases. The
// positions do not depend on the phase, so separate calls for background, text and frame line up.
void TextView::PaintFoldDisplayText(LinePaint &p, int phases) {
    const ViewSettings &vs = p.vs;
    const LaidOutLine &layout = p.layout;
    if (!p.LastSubLine())
        return;
    // The flag is true when the layout has not been measured to the line's end; the text then
    // follows the measured part.
    const char *text = p.model.TextAfterFold(p.line, layout.measuredLength < layout.length);
    if (!text)
        return;
    const std::string_view foldText(text);
    const TextStyle &style = vs.Style(styleFoldDisplayText);
    const double width = p.surface.MeasureTextWidth(style.Font(), foldText);
    const int eolKind = vs.selectionVisible ? p.model.LineEndSelectionKind(p.line) : selectionNone;
    const bool overlay = eolKind != selectionNone && (phases & phaseSelectionTranslucent);
    // One average character separates the text from the line, after any virtual space. If the line
    // ends at 200 and that width is 8, left is 208; a text 40 wide then has right at 252 and its
    // box ends at 253.
    const double left =
        layout.XOfOffset(layout.measuredLength) + vs.averageCharWidth +
        static_cast<double>(p.model.VirtualSpaceAfterLineEnd(p.line)) * vs.Style(layout.LastVisibleStyle()).spaceWidth +
        p.Shift();
    const double right = left + width + 4;
    RgbaColour textFore = style.foreground;
    // The text takes part in the selection of the line end, but keeps its style's colour when the
    // selection sets no text colour.
    if (eolKind != selectionNone)
        if (const auto selected = SelectionTextColour(p.model, vs, eolKind))
            textFore = *selected;
    const RgbaColour textBack =
        TextBackgroundColour(p.model, vs, layout, p.background, eolKind, false, styleFoldDisplayText, -1);
    if (p.model.TrackLineWidth())
        widestLineSeen = std::max(widestLineSeen, static_cast<int>(Clamped(left + width + 5)));
    const RectangleD box{std::round(left), p.rcLine.top + vs.extraAscent / 2 + 1, std::round(right) + 1,
                         p.rcLine.bottom - vs.extraDescent / 2};
    if (phases & phaseBack) {
        // Must come before the box is filled, or the remainder, which starts at the same x, would
        // cover it.
        FillLineRemainder(p, left);
        const TextStyle &endStyle = vs.Style(layout.LineEndStyle());
        if (endStyle.endOfLineFilled) {
            const auto selection = vs.ElementColour(elementSelectionBack);
            // Where the line end's style fills the rest of the line, the box blends with that fill
            // by the alpha of the selection colour, or by 0 when none is set.
            const RgbaColour over = textBack.WithAlpha(selection ? selection->Alpha() : 0);
            p.surface.FillAlignedRectangle(box, BlendColour(over, endStyle.background));
        } else {
            p.surface.FillAlignedRectangle(box, textBack);
        }
    }
    if (phases & phaseText) {
        const RectangleD rcText{left + 2, p.rcLine.top, right, p.rcLine.bottom};
        // In mode 0 the text brings its own background; in the other modes it goes over the one
        // filled in the background phase.
        if (phasesMode == 0)
            p.surface.DrawTextOpaque(rcText, style.Font(), p.rcLine.top + vs.ascent, foldText, textFore, textBack);
        else
            p.surface.DrawTextTransparent(rcText, style.Font(), p.rcLine.top + vs.ascent, foldText, textFore);
    }
    if ((phases & phaseIndicatorsOver) && p.model.FoldDisplayTextStyle() == 2)
        p.surface.FrameRectangle(box, {textFore, 1.0});
    if ((phases & phaseSelectionTranslucent) && overlay && p.line < p.Document().LineCount() - 1 &&
        vs.selectionLayer != 0)
        p.surface.FillAlignedRectangle(box, SelectionBackgroundColour(p.model, vs, eolKind));
}

void TextView::PaintLineEndAnnotation(LinePaint &p, int phases) {
    const ViewSettings &vs = p.vs;
    const LaidOutLine &layout = p.layout;
    if (!p.LastSubLine() || vs.endOfLineAnnotationVisibility == 0)
        return;
    const LineTextWithStyles note = p.Document().LineEndNoteOf(p.line);
    // The check has to precede the style lookup below, which uses the offset and the note's style
    // unchecked.
    if (!note.text || !StyledTextValid(vs, vs.endOfLineAnnotationStyleOffset, note))
        return;
    // A line-end note is drawn in one style: with per-byte styles (style 256
    // asks for them), that of its first byte, not the marker value 256.
    const int styleNumber = vs.endOfLineAnnotationStyleOffset + StyleOfStyledText(note, 0);
    const TextStyle &style = vs.Style(styleNumber);
    const int visibility = vs.endOfLineAnnotationVisibility;
    const double h = p.rcLine.Height();
    // Space between the text and one end of a stadium shape, chosen by that end's four bits of the
    // visibility value.
    const auto sideSpace = [&](int end) {
        switch (end) {
        case 1:
            return 1.0;
        case 2:
            return h / 2;
        default:
            return h / 3;
        }
    };
    double leftSpace = 0, rightSpace = 0;
    const bool stadium = visibility > 2;
    if (visibility == 2) {
        leftSpace = rightSpace = 1;
    } else if (stadium) {
        leftSpace = sideSpace(visibility & 0xF);
        rightSpace = sideSpace((visibility >> 4) & 0xF);
    }
    const std::string_view text(note.text, static_cast<std::size_t>(note.length));
    const double widthTotal = std::trunc(p.surface.MeasureTextWidthUtf8(style.Font(), text) + leftSpace + rightSpace);
    double left =
        layout.XOfOffset(std::min(layout.length, layout.measuredLength)) + vs.averageCharWidth +
        static_cast<double>(p.model.VirtualSpaceAfterLineEnd(p.line)) * vs.Style(layout.LastVisibleStyle()).spaceWidth +
        p.Shift();
    // Moves the note past the fold text. With the fold text at 208 and 40 wide, and an average
    // character of 8, the note starts at 256, clear of the fold box's edge at 253.
    if (const char *foldText = p.model.TextAfterFold(p.line, layout.measuredLength < layout.length))
        left += vs.averageCharWidth + p.surface.MeasureTextWidth(vs.Style(styleFoldDisplayText).Font(), foldText);
    const double right = left + widthTotal;
    // selectionNone keeps the note in its own colours even when the line end is selected.
    const RgbaColour textBack =
        TextBackgroundColour(p.model, vs, layout, p.background, selectionNone, false, styleNumber, -1);
    const RgbaColour textFore = style.foreground;
    if (p.model.TrackLineWidth())
        widestLineSeen = std::max(widestLineSeen, static_cast<int>(Clamped(right + 1)));
    if (phases & phaseBack) {
        p.surface.FillAlignedRectangle({left, p.rcLine.top, right, p.rcLine.bottom}, textBack);
        FillLineRemainder(p, right);
    }
    const RectangleD rcText{left + leftSpace, p.rcLine.top, right - rightSpace, p.rcLine.bottom};
    const double baseline = p.rcLine.top + vs.ascent;
    // Mode 0 draws its text before the border, since opaque text would paint over a border drawn
    // earlier. The other modes fill the shape first and put transparent text on top at the end.
    if ((phases & phaseText) && phasesMode == 0)
        p.surface.DrawTextOpaqueUtf8(rcText, style.Font(), baseline, text, textFore, textBack);
    if (phases & phaseIndicatorsUnder) {
        const RectangleD box = PixelAlignRectangle({left, p.rcLine.top, right, p.rcLine.bottom}, 1);
        if (visibility == 2) {
            // In mode 0 the text is already there, so the shape is only an outline here; a filled
            // one would hide it.
            if (phasesMode == 0)
                p.surface.FrameRectangle(box, {textFore, 1.0});
            else
                p.surface.DrawRectangle(box, {textBack, {textFore, 1.0}});
        } else if (stadium) {
            p.surface.DrawStadium(box, {phasesMode == 0 ? textBack.WithAlpha(0) : textBack, {textFore, 1.0}},
                                  {visibility & 0xFF});
        } else if (phasesMode != 0) {
            p.surface.FillRectangle(box, textBack);
        }
    }
    if ((phases & phaseText) && phasesMode != 0)
        p.surface.DrawTextTransparentUtf8(rcText, style.Font(), baseline, text, textFore);
}

void TextView::PaintAnnotation(LinePaint &p, int phases) {
    const ViewSettings &vs = p.vs;
    TextDocument &document = p.Document();
    const LineTextWithStyles annotation = document.AnnotationOf(p.line);
    if (!annotation.text || !StyledTextValid(vs, vs.annotationStyleOffset, annotation))
        return;
    const RectangleD &rcLine = p.rcLine;
    // Clears the full row first, because an indented box or separate style runs need not cover it.
    if (phases & phaseBack)
        p.surface.FillAlignedRectangle(rcLine, vs.Style(styleDefault).background);
    double x = p.xStart;
    double right = rcLine.right;
    const bool indented = vs.annotationVisibility == 2 || vs.annotationVisibility == 3;
    // An indented box needs the width of the widest line, so that its edges are the same on each
    // row of the annotation.
    if (p.model.TrackLineWidth() || indented) {
        double width = WidestStyledLineWidth(p.surface, vs, vs.annotationStyleOffset, annotation);
        if (indented) {
            x = std::trunc(static_cast<double>(document.LineIndentationColumns(p.line)) * vs.spaceWidth) + p.xStart;
            // Adds one space on either side of the text. With 4 columns, spaces of 7.5 and text
            // 100 wide, x is 30 past xStart, the width 115 and the text begins at x + 7.5.
            width += std::trunc(2 * vs.spaceWidth);
            right = x + width;
        }
        widestLineSeen = std::max(widestLineSeen, static_cast<int>(Clamped(width)));
    }
    const int k = p.subLine - p.layout.subLineCount;
    int start = 0;
    for (int i = 0; i < k && start <= annotation.length; i++) {
        const void *newline =
            std::memchr(annotation.text + start, '\n', static_cast<std::size_t>(annotation.length - start));
        // One past the length marks that the rows have run out. For "ab\ncd", row 1 starts at 3
        // and has length 2, while row 2 gives 6, which ends the search.
        start = newline ? static_cast<int>(static_cast<const char *>(newline) - annotation.text) + 1
                        : annotation.length + 1;
    }
    int length = 0;
    if (start <= annotation.length) {
        const void *newline =
            std::memchr(annotation.text + start, '\n', static_cast<std::size_t>(annotation.length - start));
        length =
            (newline ? static_cast<int>(static_cast<const char *>(newline) - annotation.text) : annotation.length) -
            start;
    } else {
        // Brings start back into the text, so the row is drawn empty without pointing beyond the
        // bytes.
        start = annotation.length;
    }
    const RectangleD rcSegment{x, rcLine.top, right, rcLine.bottom};
    RectangleD rcText = rcSegment;
    if (indented)
        rcText.left += vs.spaceWidth;
    if ((phases & phaseBack) && indented) {
        // The box takes the style of the row's first byte, and an empty row that of the
        // annotation's first byte, as style runs fill only behind their own text.
        const int firstStyle = annotation.multipleStyles && length > 0 ? StyleOfStyledText(annotation, start)
                                                                       : StyleOfStyledText(annotation, 0);
        p.surface.FillAlignedRectangle(rcSegment, vs.Style(vs.annotationStyleOffset + firstStyle).background);
    }
    DrawStyledText(p.surface, vs, vs.annotationStyleOffset, rcText, annotation, start, length, phases);
    // The border follows DrawStyledText because backgrounds drawn there could otherwise cover it.
    // Its colour comes from the style at the offset itself, which StyledTextValid has checked.
    if ((phases & phaseBack) && vs.annotationVisibility == 2) {
        const RgbaColour border = vs.Style(vs.annotationStyleOffset).foreground;
        const RectangleD outside = PixelAlignOutside(rcSegment, 1);
        p.surface.FillRectangle(RectangleSideStrip(outside, edgeLeft, 1), border);
        p.surface.FillRectangle(RectangleSideStrip(outside, edgeRight, 1), border);
        if (k == 0)
            p.surface.FillRectangle(RectangleSideStrip(outside, edgeTop, 1), border);
        // Rows share one frame: the sides are drawn on each, the top on row 0 and the bottom on
        // the last, row 2 for a height of 3. A single row gets both.
        if (k == document.AnnotationHeight(p.line) - 1)
            p.surface.FillRectangle(RectangleSideStrip(outside, edgeBottom, 1), border);
    }
}

} // namespace Tessera::Internal::Display
