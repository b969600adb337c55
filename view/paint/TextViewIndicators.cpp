// The indicators of one sub-line: the document's decorations in their looks,
// and the brace highlights when they are shown by indicators.
#include <algorithm>

#include "document/storage/Decoration.h"
#include "document/storage/DecorationSet.h"
#include "view/layout/ScreenLineText.h"
#include "view/paint/LinePaint.h"

namespace Tessera::Internal::Display {

namespace {

constexpr int changeHistoryIndicators = 4;   // change-history option bit: marks drawn as indicators
// Insertion and deletion looks alternate, so insertion edition 1 uses 36 and deletion bit 0 uses
// 37. Editions count from 1 and bits from 0, which is why the two bases differ by 3 and not by 1.
constexpr int changeInsertionIndicator = 34; // + 2 x edition: 36, 38, 40, 42
constexpr int changeDeletionIndicator = 37;  // + 2 x edition bit: 37, 39, 41, 43

} // namespace

// Draws decorations first, then brace highlights, then change history marks, all through drawRun.
// Decorations and brace highlights are drawn only if their look's under flag equals the argument,
// so showing both kinds takes one call for each value.
void TextView::DrawLineIndicators(LinePaint &p, bool under) {
    const ViewSettings &vs = p.vs;
    const LaidOutLine &layout = p.layout;
    TextDocument &document = p.Document();
    const Position posLineStart = p.lineStart;
    // The sub-line's start, or where a long line's window starts in it.
    const int subStart = p.lineRange.start;
    // Document positions and offsets in the line are both in use here: subtracting posLineStart
    // turns a position into an offset for the layout.
    const Position posLineEnd = posLineStart + p.wholeLineEnd;
    const double shift = p.xStart - p.subLineStartX;
    const double top = p.rcLine.top + vs.ascent;
    // Turns a range of document positions into rectangles and hands them to the look. The caller
    // must clip the range to the sub-line. second is the position after the run's first character,
    // or -1 if that character is not on this sub-line.
    const auto drawRun = [&](const IndicatorLook &look, Position start, Position end, Position second, int state,
                             int value) {
        const int s = static_cast<int>(start - posLineStart), e = static_cast<int>(end - posLineStart);
        // The rectangle starts at the baseline and reaches the bottom of the line, but is at least
        // 3 pixels high so that a small descent still leaves room for a mark.
        const RectangleD rc{layout.XOfOffset(s) + shift, top, layout.XOfOffset(e) + shift,
                            std::max(top + 3, p.rcLine.bottom)};
        const auto drawIn = [&](RectangleD rcRun) {
            RectangleD rcCharacter = rcRun;
            rcCharacter.bottom = p.rcLine.top + vs.ascent + vs.descent;
            // Looks that mark the first character get its rectangle here. It collapses to zero
            // width when the run began on an earlier sub-line, so such a mark is not repeated.
            rcCharacter.right =
                second < 0 ? rcRun.left : layout.XOfOffset(static_cast<int>(second - posLineStart)) + shift;
            look.Draw(p.surface, rcRun, p.rcLine, rcCharacter, state, value);
        };
        if (!p.model.BidiActive()) {
            drawIn(rc);
            return;
        }
        // Bidirectional text: the run may fall into several intervals of the sub-line.
        const ScreenLineText screenLine(layout, p.subLine, vs, p.rcLine.right, minimumTabPixels);
        // The intervals are asked for by offsets within the sub-line, hence the subtraction of
        // subStart. If the surface returns no layout, nothing is drawn.
        if (std::unique_ptr<ScreenLineLayout> screenLayout = p.surface.LayoutScreenLine(screenLine)) {
            for (const IntervalD &interval : screenLayout->FindRangeIntervals(static_cast<std::size_t>(s - subStart),
                                                                              static_cast<std::size_t>(e - subStart)))
                drawIn({interval.left + p.xStart, rc.top, interval.right + p.xStart, rc.bottom});
        }
    };
    const Position hover = p.model.HoverIndicatorPosition();
    for (const Decoration *decoration : document.Decorations().DrawList()) {
        const int indicator = decoration->IndicatorNumber();
        if (indicator < 0 || indicator >= indicatorCount)
            continue;
        const IndicatorLook &look = vs.indicators[static_cast<std::size_t>(indicator)];
        if (look.under != under)
            continue;
        Position position = posLineStart + subStart;
        // Steps from run to run of equal value, so stretches without the indicator, where the
        // value is 0, are passed over in one step.
        while (position < posLineEnd) {
            const Position runStart = decoration->RunStartAt(position);
            const Position runEnd = decoration->RunEndAt(position);
            const Position end = std::min(runEnd, posLineEnd);
            const int value = decoration->ValueAtPosition(position);
            if (value != 0) {
                // The hover test uses the full run and not the part on this sub-line, so a wrapped
                // run changes its look on all its sub-lines together.
                const int state = look.dynamic && runStart <= hover && hover < runEnd ? IndicatorLook::stateHover
                                                                                      : IndicatorLook::stateNormal;
                // Adding 1 may land inside a multi-byte character, and the snap moves the position
                // forward to the character's end.
                const Position second =
                    runStart < posLineStart + subStart ? -1 : document.SnapOutsideCharacter(runStart + 1, 1, false);
                // The first run may have begun before the sub-line, so its start is clipped to
                // position.
                drawRun(look, std::max(position, runStart), end, second, state, value);
            }
            // Ends the loop if a run makes no progress, which would otherwise repeat it forever.
            if (end <= position)
                break;
            position = end;
        }
    }
    const int braceStyle = p.model.BraceMatchStyle();
    // Braces are drawn here only if the current match style is set to use an indicator.
    const bool braceIndicator = (vs.braceHighlightIndicatorUsed && braceStyle == styleBraceLight) ||
                                (vs.braceBadLightIndicatorUsed && braceStyle == styleBraceBad);
    if (braceIndicator) {
        const int indicator = braceStyle == styleBraceLight ? vs.braceHighlightIndicator : vs.braceBadLightIndicator;
        const IndicatorLook &look = vs.indicators[static_cast<std::size_t>(indicator)];
        if (look.under == under) {
            for (int b = 0; b < 2; b++) {
                const Position brace = p.model.BracePosition(b);
                const Position offset = brace - posLineStart;
                // A negative position means there is no brace to mark. The other tests keep to
                // braces within this sub-line and within the laid-out text.
                if (brace < 0 || offset < subStart || offset >= p.wholeLineEnd || offset >= layout.length)
                    continue;
                const Position next = document.SnapOutsideCharacter(brace + 1, 1, false);
                drawRun(look, brace, next, next, IndicatorLook::stateNormal, 1);
            }
        }
    }
    if (p.model.ChangeHistoryOption() & changeHistoryIndicators) {
        const CellBuffer &storage = document.Storage();
        // Walks runs of equal edition in the same way as the decoration loop. Editions outside 1
        // to 4 have no look and are skipped.
        for (Position position = posLineStart + subStart; position < posLineEnd;) {
            const Position end = std::min(storage.EditionRunEnd(position), posLineEnd);
            const int edition = storage.ChangeEditionAt(position);
            if (edition > 0 && edition <= 4) {
                const IndicatorLook &look =
                    vs.indicators[static_cast<std::size_t>(changeInsertionIndicator + 2 * edition)];
                drawRun(look, position, end, document.SnapOutsideCharacter(position + 1, 1, false),
                        IndicatorLook::stateNormal, 1);
            }
            if (end <= position)
                break;
            position = end;
        }
        // A deletion mark sits at a position between characters and has no length, so the end of
        // the range is included, unlike in the loop above.
        for (Position position = posLineStart + subStart; position >= 0 && position <= posLineEnd;) {
            const int marks = storage.DeletionMarksAt(position);
            // Several deletion marks can share a position, and each set bit is drawn with its own
            // look. Marks with the value 5 have bits 0 and 2 set and use indicators 37 and 41.
            for (int bit = 0; bit < 4; bit++) {
                if (!(marks & (1 << bit)))
                    continue;
                const IndicatorLook &look = vs.indicators[static_cast<std::size_t>(changeDeletionIndicator + 2 * bit)];
                const Position next = document.SnapOutsideCharacter(position + 1, 1, false);
                drawRun(look, position, next, next, IndicatorLook::stateNormal, 1);
            }
            const Position next = storage.NextDeletionMark(position);
            // A result that is not further on means there are no more marks to visit.
            if (next <= position)
                break;
            position = next;
        }
    }
}

} // namespace Tessera::Internal::Display
