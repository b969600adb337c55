// The selection laid over or under the text as translucent rectangles, and the
// carets: main, additional and the drop position while text is dragged.
#include <algorithm>
#include <cmath>

#include "view/layout/ScreenLineText.h"
#include "view/paint/LinePaint.h"

namespace Tessera::Internal::Display {

// Paints the selection of one sub-line, and only when the layer asked for is the one the view
// settings name. Each selection range that meets the sub-line is clipped to it and then filled as
// one rectangle, or as several when bidirectional layout is active.
void TextView::PaintTranslucentSelection(LinePaint &p, int layer) {
    const ViewSettings &vs = p.vs;
    const LaidOutLine &layout = p.layout;
    if (vs.selectionLayer != layer)
        return;
    // Moves an x measured along the whole laid-out line to the surface. With xStart 50 and a
    // sub-line that begins at x 300, an offset at x 340 is painted at 90.
    const double shift = p.xStart - p.subLineStartX;
    // Virtual space exists only past the end of the line, so just the last sub-line widens its
    // span by it. Earlier sub-lines keep 0, or the selection would spill past their wrap point.
    Position virtualSpaces = 0;
    if (p.LastSubLine())
        virtualSpaces = std::max<Position>(0, p.model.VirtualSpaceAfterLineEnd(p.line));
    const ViewPosition spanStart{p.lineStart + p.lineRange.start, 0};
    const ViewPosition spanEnd{p.lineStart + p.lineRange.end, virtualSpaces};
    const double sw = vs.Style(layout.LastVisibleStyle()).spaceWidth;
    const SelectionIndexSpan meeting = p.model.SelectionsMeeting(spanStart.position, spanEnd.position);
    for (int r = meeting.first; r < meeting.last; r++) {
        const ViewSelectionRange range = p.model.SelectionRange(r);
        const ViewSelectionRange part = range.ClipTo(spanStart, spanEnd);
        // A range that merely touches the sub-line can clip to nothing, and has no rectangle to
        // fill.
        if (!part.caret.IsValid() || part.Empty())
            continue;
        const ViewPosition start = part.Start(), end = part.End();
        const int startOffset = static_cast<int>(start.position - p.lineStart);
        const int endOffset = static_cast<int>(end.position - p.lineStart);
        const RgbaColour colour = SelectionBackgroundColour(p.model, vs, p.model.RangeKind(r));
        const double startVirtual = static_cast<double>(start.virtualSpace) * sw;
        const double endVirtual = static_cast<double>(end.virtualSpace) * sw;
        if (p.model.BidiActive()) {
            // In bidirectional text one run of offsets may show as several separate stretches, so
            // the screen layout is asked for the intervals. The cells are filled before the screen
            // line is built from the same layout, and the cast is there because filling them
            // changes a layout this method holds as const.
            FillBidiCells(p.model, vs, const_cast<LaidOutLine &>(layout));
            const ScreenLineText screenLine(layout, p.subLine, vs, p.rcLine.right, minimumTabPixels);
            if (std::unique_ptr<ScreenLineLayout> screenLayout = p.surface.LayoutScreenLine(screenLine)) {
                // Offsets are passed relative to the sub-line: 130 to 140 in a sub-line that
                // starts at 120 become 10 to 20. The intervals come back relative to it too, which
                // is why xStart is added here and not shift.
                for (const IntervalD &interval : screenLayout->FindRangeIntervals(
                         static_cast<std::size_t>(std::min(startOffset, endOffset) - p.lineRange.start),
                         static_cast<std::size_t>(std::max(startOffset, endOffset) - p.lineRange.start)))
                    p.surface.FillAlignedRectangle(
                        {p.xStart + interval.left, p.rcLine.top, p.xStart + interval.right, p.rcLine.bottom}, colour);
            }
            // Virtual space holds no characters for the intervals to cover, so it gets its own
            // rectangle after the end of the sub-line. Virtual spaces 2 to 5 at a width of 8 fill
            // from x + 16 to x + 40.
            if (end.virtualSpace > 0) {
                const double x = shift + layout.XOfOffset(p.lineRange.end);
                p.surface.FillAlignedRectangle({x + startVirtual, p.rcLine.top, x + endVirtual, p.rcLine.bottom},
                                               colour);
            }
            continue;
        }
        double left = layout.XOfOffset(startOffset) + shift + startVirtual;
        const double right = layout.XOfOffset(endOffset) + shift + endVirtual;
        // On an indented continuation sub-line, a selection that also covers the character before
        // the wrap is stretched back over the indent, so that it reads as unbroken from the
        // sub-line above.
        if (p.subLine > 0 && layout.subLineIndent != 0 && startOffset == p.lineRange.start &&
            range.CoversCharacter(start.position - 1))
            left -= std::trunc(layout.subLineIndent);
        const RectangleD rc = ClipRectangleToInterval(p.rcLine, {left, right});
        // A rectangle that ends at or before the left edge of the line has nothing to show.
        if (rc.right > p.rcLine.left)
            p.surface.FillAlignedRectangle(rc, colour);
    }
}

// Draws the carets that fall on one sub-line. While text is dragged, the drop position replaces
// all of them: the loop then runs once, and every exit from it is a break.
void TextView::PaintCarets(DrawSurface &surface, ViewModel &model, const ViewSettings &vs, const LaidOutLine &layout,
                           Line line, double xStart, RectangleD rcLine, int subLine) {
    TextDocument &document = model.Document();
    const ViewPosition dragCaret = model.DragCaret();
    const bool drag = dragCaret.IsValid();
    bool selectionShown = vs.selectionVisible;
    // A lone selection has a single caret, so a line whose layout is not marked as the caret line
    // can leave early.
    if (selectionShown && model.SelectionCount() == 1 && !layout.caretLine)
        selectionShown = false;
    if (!selectionShown && !drag)
        return;
    const Position lineStart = document.StartOfLine(line);
    // A caret is drawn where the layout holds the sub-line, at its range's
    // caret or a character before it, which the range then holds: the
    // ranges that reach into that stretch hold every caret drawn on it.
    const int subLineEnd = subLine + 1 < layout.subLineCount ? layout.SubLineStart(subLine + 1) : layout.length;
    const LaidOutLine::Range held = layout.HeldRange({layout.SubLineStart(subLine), subLineEnd});
    const SelectionIndexSpan meeting =
        drag ? SelectionIndexSpan{0, 1} : model.SelectionsMeeting(lineStart + held.start, lineStart + held.end);
    const bool overtype = model.Overtype();
    for (int r = meeting.first; r < meeting.last; r++) {
        const bool main = r == model.MainSelectionIndex();
        ViewPosition caret = drag ? dragCaret : model.SelectionRange(r).caret;
        if (!drag) {
            const ViewSelectionRange range = model.SelectionRange(r);
            // When the caret is drawn inside the selection, a forward range shows it on its last
            // character, not after it: anchor 10 and caret 15 draw at 14 in single-byte text. In
            // virtual space it goes back one space instead.
            if (vs.DrawsCaretInsideSelection(overtype, imeCaretBlockOverride) && range.anchor < range.caret) {
                if (caret.virtualSpace > 0) {
                    caret.virtualSpace--;
                } else {
                    // One byte back may land inside a multi-byte character, so the position is
                    // snapped to its start. A result before the line start is ignored, which keeps
                    // the caret on this line.
                    const Position before = document.SnapOutsideCharacter(caret.position - 1, -1, true);
                    if (before >= lineStart)
                        caret = {before, 0};
                }
            }
        }
        const int offset = static_cast<int>(caret.position - lineStart);
        // These tests must come before layout.positions is indexed, as the offset can be negative
        // or past what the layout holds.
        if (caret.position < lineStart || !layout.SubLineHolds(offset, subLine) || offset > layout.visibleLength ||
            !layout.HoldsOffset(offset)) {
            if (drag)
                break;
            continue;
        }
        const int subStart = layout.SubLineStart(subLine);
        const double sw = vs.Style(layout.LastVisibleStyle()).spaceWidth;
        double x =
            layout.positions[offset] + static_cast<double>(caret.virtualSpace) * sw - layout.SubLineStartX(subLine);
        if (subStart != 0 && layout.subLineIndent != 0)
            x += layout.subLineIndent;
        // The main caret shows only while carets are active and in the lit phase. Additional
        // carets that do not blink stay lit in both phases. A drag caret ignores blinking
        // altogether.
        const bool blinkShown = (model.CaretActive() && model.CaretBlinkOn()) || (!additionalCaretsBlink && !main);
        const bool visibleShown = main || additionalCaretsVisible;
        if (x < 0 || !vs.IsCaretVisible(main) || !(drag || (blinkShown && visibleShown))) {
            if (drag)
                break;
            continue;
        }
        const int shape = vs.CaretShape(overtype, main, drag, overstrikeBar, imeCaretBlockOverride);
        const double X = x + xStart;
        const bool atEnd = caret.position >= document.Length() || offset >= layout.length;
        bool invalid = false;
        double w = vs.averageCharWidth;
        // At the end of the text or line there is no character to measure, so the average width
        // stands in for it.
        if (!atEnd) {
            const Position length = document.CharacterByteLengthAt(caret.position, &invalid);
            w = layout.XOfOffset(static_cast<int>(offset + length)) - layout.XOfOffset(offset);
        }
        const RgbaColour colour = vs.ElementColour(main ? elementCaret : elementCaretAdditional).value_or(opaqueBlack);
        if (shape == 1) {
            // Rounding after taking off 0.51 puts the bar just left of the character: X 100 gives
            // 99. At the start of the sub-line it is not moved, or it would leave the text area.
            const double left = x > 0 ? std::round(X - 0.51f) : std::round(X);
            surface.FillAlignedRectangle({left, rcLine.top, left + vs.caretWidth, rcLine.bottom}, colour);
        } else if (shape == 3) {
            // The minimum of 3 keeps the underline at least 2 wide below narrow or zero-width
            // characters.
            surface.FillAlignedRectangle({X + 1, rcLine.bottom - 2, X + std::max(w, 3.0), rcLine.bottom}, colour);
        } else if (shape == 2) {
            const unsigned char first = static_cast<unsigned char>(atEnd ? 0 : layout.text[offset]);
            if (atEnd || invalid || first < 0x20 || first == 0x7F) {
                surface.FillAlignedRectangle({X, rcLine.top, X + vs.averageCharWidth, rcLine.bottom}, colour);
            } else {
                int firstOffset = offset;
                int end = offset +
                          static_cast<int>(document.SnapOutsideCharacter(caret.position + 1, 1, true) - caret.position);
                Position position = caret.position;
                const int heldStart = layout.HeldRange({subStart, layout.length}).start;
                // A zero-width character, such as a combining mark, cannot carry a block alone, so
                // the start steps back until the block has width. For a one-byte letter and a
                // two-byte mark at offset 1, it goes from 1 to 0. The loop also stops at the
                // document start, and the clamp below brings back a start that went before the
                // held text.
                while (firstOffset >= heldStart && layout.XOfOffset(end) - layout.XOfOffset(firstOffset) == 0) {
                    const Position previous = document.SnapOutsideCharacter(position - 1, -1, false);
                    firstOffset = static_cast<int>(previous - lineStart);
                    position = previous;
                    if (previous == 0)
                        break;
                }
                firstOffset = std::max(firstOffset, heldStart);
                const int limit =
                    layout
                        .HeldRange({subStart, subLine + 1 < layout.subLineCount ? layout.SubLineStart(subLine + 1)
                                                                                : layout.length})
                        .end;
                // Takes in the zero-width characters that follow, so a letter and its marks are
                // redrawn together. The loop ends at the first character with width, or when
                // snapping makes no progress.
                while (end < limit && end <= layout.length) {
                    const int next =
                        static_cast<int>(document.SnapOutsideCharacter(lineStart + end + 1, 1, true) - lineStart);
                    if (next <= end || layout.XOfOffset(next) - layout.XOfOffset(end) > 0)
                        break;
                    end = next;
                }
                double d = xStart - layout.SubLineStartX(subLine);
                if (subStart != 0)
                    d += layout.subLineIndent;
                const RectangleD block{layout.XOfOffset(firstOffset) + d, rcLine.top, layout.XOfOffset(end) + d,
                                       rcLine.bottom};
                // The font comes from the first character in the block, so a mark is drawn in the
                // style of its base letter.
                const TextStyle &style = vs.Style(layout.styles[firstOffset]);
                surface.DrawTextClipped(
                    block, style.Font(), rcLine.top + vs.ascent,
                    std::string_view(layout.text + firstOffset, static_cast<std::size_t>(end - firstOffset)),
                    style.background, colour);
            }
        }
        if (drag)
            break;
    }
}

} // namespace Tessera::Internal::Display
