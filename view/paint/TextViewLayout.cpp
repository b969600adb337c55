// Laying out a document line: copying its bytes and styles, measuring its
// segments (in parallel on the thread pool for long parts, bounded by the
// editor's time budget) and breaking it into sub-lines.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <string_view>

#include "document/TextDocument.h"
#include "document/text/TextEncoding.h"
#include "document/text/UnicodeText.h"
#include "view/paint/TextView.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal::Display {

namespace {

// Bytes measured beyond the offset that is needed, so that small moves forward do not cause
// another measuring step.
constexpr int stepMargin = 4096;
// More unmeasured bytes than this, and a line may be measured in part.
constexpr Position partialThreshold = wholeLayoutBytes;
// The timer is checked after more than this many bytes rather than after every segment. The same
// number is the smallest remainder worth leaving unmeasured.
constexpr int pollEveryBytes = 4095;
constexpr int bytesPerThread = 11; // threads = collected >> 11
constexpr int layoutTimerMilliseconds = 250;

} // namespace

// The state that the workers of one MeasureRange call share. The segments are collected before the
// workers start and are not changed while they run. Workers write to separate parts of
// layout.positions, and coordinate through the two atomics. The object lives on the stack of
// MeasureRange, so the thread pool call must not return before its workers are done.
struct TextView::LayoutWorkContext {
    LayoutWorkContext(LaidOutLine &layout_, const ViewSettings &viewSettings_, DrawSurface &surface_,
                      WidthCache &widthCache_, ViewModel &model_)
        : layout(layout_), viewSettings(viewSettings_), surface(surface_), widthCache(widthCache_), model(model_) {}
    LaidOutLine &layout;
    const ViewSettings &viewSettings;
    DrawSurface &surface;
    WidthCache &widthCache;
    ViewModel &model;
    std::vector<LineSegment> segments;
    int segmentCount = 0;
    int stopCheckOffset = 0;
    std::atomic<unsigned> nextSegment{0};
    // The number of leading segments that are measured, not a running count of finished work.
    std::atomic<unsigned> completed{0};
    int utf8Flag = 0;
    TextView *view = nullptr;
};

// Writes the right edge of each byte, relative to the start of the segment. Nothing here depends
// on earlier segments, which is what allows parallel calls. MeasureRange later adds the running x
// to make line positions.
void TextView::MeasureSegment(LayoutWorkContext &context, const LineSegment &segment) {
    LaidOutLine &layout = context.layout;
    const ViewSettings &vs = context.viewSettings;
    const int styleNumber = layout.styles[segment.start];
    const TextStyle &style = vs.Style(styleNumber);
    // positions[i] is the left edge of byte i, so the results for a segment begin one entry after
    // its start.
    double *out = layout.positions + segment.start + 1;
    // Gives all bytes the same right edge. The segment then acts as one unit, with its full width
    // on the first byte.
    const auto fill = [&](double width) { std::fill(out, out + segment.length, width); };
    if (!style.visible) {
        if (style.invisibleRepresentationLength > 0) {
            double widths[16];
            const std::string_view text(style.invisibleRepresentation,
                                        static_cast<std::size_t>(style.invisibleRepresentationLength));
            context.widthCache.MeasureWidths(context.surface, style, styleNumber | WidthCache::utf8Flag, text, widths);
            fill(widths[text.size() - 1]);
        } else {
            fill(0.0);
        }
    } else if (segment.representation) {
        // The width of a tab depends on where it starts, which is not known yet. The zero is a
        // placeholder until MeasureRange finds the tab stop.
        if (layout.text[segment.start] == '\t' && vs.tabDrawMode != 2) {
            fill(0.0);
        } else {
            const CharRepresentation &r = *segment.representation;
            const TextStyle &control = vs.Style(styleControlChar);
            double width = 0.0;
            // The sources are tried from cheapest to dearest: a fixed width from the settings,
            // character count times width for a monospaced font, and real measuring last.
            if (vs.controlCharacterWidth > 0) {
                width = vs.controlCharacterWidth;
            } else if (control.monospaceAscii) {
                width = r.length * control.averageCharWidth;
            } else if (r.length > 0) {
                double widths[8];
                context.widthCache.MeasureWidths(context.surface, control, styleControlChar | WidthCache::utf8Flag,
                                                 std::string_view(r.text, static_cast<std::size_t>(r.length)), widths);
                width = widths[r.length - 1];
            }
            if (r.appearance & appearanceBlob)
                width += vs.blobExtraWidth;
            fill(width);
        }
    } else if (segment.length == 1 && layout.text[segment.start] == ' ') {
        out[0] = style.spaceWidth;
    } else {
        context.widthCache.MeasureWidths(
            context.surface, style, styleNumber | context.utf8Flag,
            std::string_view(layout.text + segment.start, static_cast<std::size_t>(segment.length)), out);
    }
}

// Runs on several threads at once. Each worker claims the next segment index, measures that
// segment, and repeats until none are left or the time is up.
void TextView::LayoutWorker(void *contextPointer, int) {
    LayoutWorkContext &context = *static_cast<LayoutWorkContext *>(contextPointer);
    int sum = 0;
    unsigned last = 0;
    bool any = false;
    for (;;) {
        // The atomic increment hands every index to exactly one worker, in rising order.
        const unsigned i = context.nextSegment.fetch_add(1);
        if (i >= static_cast<unsigned>(context.segmentCount))
            break;
        const LineSegment &segment = context.segments[i];
        context.view->MeasureSegment(context, segment);
        last = i;
        any = true;
        sum += segment.length;
        if (sum > pollEveryBytes) {
            sum = 0;
            // Stopping is allowed only beyond stopCheckOffset, because the part before it was
            // asked for and must be measured however long it takes.
            if (segment.End() > context.stopCheckOffset && context.model.IdleTimerExpired())
                break;
        }
    }
    // A worker measures each segment it claims before it stops, and indexes are claimed without
    // gaps. Once all workers are done, the highest index reached therefore shows that everything
    // below it is measured. If one worker did 0, 2 and 5 and another 1, 3 and 4, completed is 6.
    const unsigned reached = any ? last + 1 : 0;
    unsigned seen = context.completed.load();
    // Raises completed to this worker's value unless another has already gone higher. A failed
    // exchange reloads seen, so the loop body can be empty.
    while (reached > seen && !context.completed.compare_exchange_weak(seen, reached)) {
    }
}

// Works in three steps: collect the segments, measure them in parallel or in turn, then add up the
// widths in order. The last step stays on one thread since each position depends on the one
// before. The result tells how far measuring got, which may be short of rangeEnd.
TextView::MeasuredRange TextView::MeasureRange(ViewModel &model, DrawSurface &surface, const ViewSettings &vs,
                                               LaidOutLine &layout, int from, int rangeEnd, int collectTo, int mode) {
    TextDocument &document = model.Document();
    const Position lineStart = document.StartOfLine(layout.line);
    LayoutWorkContext context(layout, vs, surface, widthCache, model);
    context.view = this;
    context.utf8Flag = document.CodePage() == Utf8CodePage ? WidthCache::utf8Flag : 0;
    context.stopCheckOffset = collectTo;
    SegmentSplitter splitter(layout, from, rangeEnd, lineStart, 0, splitLayout, model, &vs, collectTo);
    const int collectLimit = splitter.CollectionLimit();
    while (splitter.LastEnd() < collectLimit) {
        const LineSegment segment = splitter.Next();
        if (segment.length <= 0)
            break;
        context.segments.push_back(segment);
    }
    context.segmentCount = static_cast<int>(context.segments.size());
    const int collected = context.segments.empty() ? 0 : context.segments.back().End() - from;
    MeasuredRange result{.end = from};
    // The thread pool is used only from LayoutStepBudget bytes upwards, and not when
    // layoutWrapWorker is set in the mode.
    if (!(mode & layoutWrapWorker) && collected >= model.LayoutStepBudget() && model.Processors() > 1) {
        // One thread for each full 2048 bytes, limited by the processors: 10000 bytes give 4
        // threads. Smaller amounts still get one.
        result.threads = std::max(1, std::min(collected >> bytesPerThread, model.Processors()));
        Platform::RunOnThreadPool(result.threads, &TextView::LayoutWorker, &context);
    } else {
        int sum = 0;
        unsigned done = 0;
        for (const LineSegment &segment : context.segments) {
            MeasureSegment(context, segment);
            done++;
            sum += segment.length;
            if (sum > pollEveryBytes) {
                sum = 0;
                // The same stopping rule as in LayoutWorker, so both paths leave an unbroken run
                // of measured segments.
                if (segment.End() > collectTo && model.IdleTimerExpired())
                    break;
            }
        }
        context.completed = done;
    }
    const unsigned completed = context.completed.load();
    // Starting from the stored position lets a line that was measured in part carry on where it
    // stopped.
    double x = layout.positions[from];
    const double tabWidth = vs.tabWidth;
    for (unsigned i = 0; i < completed; i++) {
        const LineSegment &segment = context.segments[i];
        const TextStyle &style = vs.Style(layout.styles[segment.start]);
        // The tests mirror those in MeasureSegment. A tab in an invisible style keeps the width it
        // got there and does not jump to a tab stop.
        if (segment.representation && layout.text[segment.start] == '\t' && vs.tabDrawMode != 2 && style.visible) {
            x = NextTabstopPosition(layout.line, x, tabWidth);
            result.hasTab = true;
        }
        double *positions = layout.positions + segment.start + 1;
        // Turns relative edges into line positions. With x = 50, the widths 8 and 16 become 58 and
        // 66, and the next segment starts at 66.
        for (int k = 0; k < segment.length; k++)
            positions[k] += x;
        x = positions[segment.length - 1];
        result.end = segment.End();
    }
    // Slanted glyphs can reach beyond their advance width, so a line that ends in italic text gets
    // some extra room. This is done only once the end of the line has been measured.
    if (completed > 0 && result.end >= layout.length) {
        const LineSegment &last = context.segments[completed - 1];
        const TextStyle &style = vs.Style(layout.styles[last.start]);
        if (!last.representation && layout.text[last.End() - 1] != ' ' && style.italic)
            layout.positions[layout.length] += vs.italicEndOffset;
    }
    return result;
}

// Returns the x of the first character that is neither space nor tab, looking no further than the
// measured part. A line of blanks alone gives 0.
double TextView::LineIndentX(const LaidOutLine &layout, int measuredEnd) noexcept {
    for (int i = layout.windowStart; i < measuredEnd; i++) {
        if (layout.text[i] != ' ' && layout.text[i] != '\t')
            return layout.positions[i];
    }
    return 0.0;
}

// Works out the width and the indentation used for breaking. Bit 1 of wrapMarkerFlags takes one
// average character off the width, and bit 2 makes the indentation at least that wide.
SubLineBreakRules TextView::SubLineRules(const ViewSettings &vs, TextDocument &document, int w, double lineIndentX) {
    const double average = vs.averageCharWidth;
    const int a = static_cast<int>(average);
    double wrapWidth = w;
    if (vs.wrapMarkerFlags & 1)
        wrapWidth -= a;
    double indent = 0.0;
    if (vs.wrapIndentMode == 0) {
        indent = vs.wrapStartIndent * average;
    } else {
        // Mode 1 aligns with the line's own indentation, and each higher mode adds one more indent
        // level.
        const double added = (vs.wrapIndentMode - 1) * document.IndentSize() * average;
        indent = lineIndentX + added;
        // If fewer than 15 average characters would be left, the line's own indentation is
        // dropped. With a width of 392 and an average of 8 the limit is 272, so an indentation of
        // 300 falls back to the added part.
        if (wrapWidth - 15 * a < indent)
            indent = added;
    }
    if (vs.wrapMarkerFlags & 2)
        indent = std::max(indent, average);
    return SubLineBreakRules{.wrapMode = vs.wrapMode, .width = wrapWidth, .indent = indent};
}

// Returning the largest position while bidirectional text is active puts the threshold out of
// reach of any real line.
Position TextView::WindowedFrom(ViewModel &model) const noexcept {
    return model.BidiActive() ? std::numeric_limits<Position>::max() : longLineSizes.windowedFrom;
}

// Brings a line's layout up to date with as little work as its validity allows: nothing, breaking
// again, measuring further, or a full refill. The return value is the number of bytes newly
// measured divided by the threads used, so it is 0 when nothing was measured.
int TextView::LayOutDocumentLine(ViewModel &model, DrawSurface *surface, const ViewSettings &vs, LaidOutLine &layout,
                                 int width, int mode, const LayoutNeed &need) {
    if (!surface)
        return 0;
    if (layout.Windowed())
        return LayOutLongLine(model, *surface, vs, layout, width, mode, need);
    TextDocument &document = model.Document();
    const int w = std::max(width, minimumWrapWidth);
    const Line line = layout.line;
    const Position lineStart = document.StartOfLine(line);
    const Position nextStart = document.StartOfLine(line + 1);
    const Position lineEnd = document.EndOfLine(line);
    const int lineLength = static_cast<int>((vs.lineEndsShown ? nextStart : lineEnd) - lineStart);
    const int finalStyle = nextStart > lineStart ? document.StyleAtPosition(nextStart - 1) : 0;
    const int validityBefore = layout.validity;
    bool refill = validityBefore == validityInvalid;
    if (validityBefore == validityCheckTextAndStyles) {
        // The length is compared first, because the byte comparison reads lineLength bytes from
        // the layout's buffers.
        refill = !(lineLength == layout.length &&
                   document.Storage().RangeDiffers(layout.text + 0, reinterpret_cast<const char *>(layout.styles + 0),
                                                   lineStart, lineLength) == 0 &&
                   finalStyle == layout.LineEndStyle());
    }
    if (refill) {
        // The line end is copied even if it is not shown, but length then leaves it out. When it
        // is shown, the zeros written below lie beyond the copied bytes, so Resize has to leave
        // room for them.
        const int copied = static_cast<int>(nextStart - lineStart);
        layout.Resize(copied);
        document.Storage().CopyText(layout.text + 0, lineStart, copied);
        document.Storage().CopyStyles(reinterpret_cast<char *>(layout.styles + 0), lineStart, copied);
        layout.length = lineLength;
        layout.visibleLength = static_cast<int>(lineEnd - lineStart);
        layout.windowEnd = lineLength;
        std::memset(layout.text + lineLength, 0, 4);
        std::memset(layout.styles + lineLength, 0, 4);
        // This must follow the memset, which clears the same entry. The style of the line's last
        // byte is kept here for the comparison on a later call.
        layout.styles[lineLength] = static_cast<unsigned char>(finalStyle);
        layout.measuredLength = 0;
        layout.guideX = 0;
        layout.edgeOffset = -1;
        layout.wrapWidth = noWrapWidth;
        layout.subLineCount = 1;
        layout.ZeroPositions();
        // An empty line has nothing to measure and is complete as one sub-line.
        if (lineLength == 0) {
            layout.subLineIndent = 0;
            layout.wrapWidth = w;
            layout.validity = validityLines;
            return 0;
        }
        if (vs.edgeMode == 2)
            layout.edgeOffset = static_cast<int>(document.PositionAtColumn(line, vs.edgeColumn, -1, 0) - lineStart);
    }
    // The existing breaks can be kept only if they were valid before and were made for the same
    // width.
    const bool wrapKept =
        (validityBefore == validityCheckTextAndStyles || validityBefore == validityLines) && layout.wrapWidth == w;
    const bool partialBefore = layout.measuredLength < layout.length;
    bool measure = true;
    bool continueFlag = false;
    if (!refill) {
        // Painting makes do with what is already measured and does not extend a partial line that
        // was not refilled.
        if (!partialBefore || mode == layoutPaint) {
            if (wrapKept) {
                layout.validity = validityLines;
                return 0;
            }
            measure = false;
        } else {
            // With valid breaks, the new part can be broken from where the earlier breaking
            // stopped, without starting over.
            continueFlag = wrapKept;
        }
    }
    const int subLinesBefore = layout.subLineCount;
    int result = 0;
    if (measure) {
        int to = layout.length;
        if (mode <= layoutPaint && !model.BidiActive() && layout.length - layout.measuredLength > partialThreshold) {
            // The farthest of the measured end, the caret and the requested offset. A negative
            // request turns into a huge unsigned number, which leads to the whole line being
            // measured.
            const unsigned needed =
                std::max<unsigned>(static_cast<unsigned>(std::max(layout.measuredLength, layout.caretOffset)),
                                   static_cast<unsigned>(need.offset));
            const long long n = static_cast<long long>(needed) + stepMargin;
            // With a length of 100000 and needed at 10000, to becomes 14096. If only a few bytes
            // would remain, to stays at the end of the line.
            if (layout.length - n > pollEveryBytes) {
                to = static_cast<int>(n);
                if (mode == layoutQuery || mode == layoutSingleLine)
                    model.ArmIdleTimer(layoutTimerMilliseconds);
            }
        }
        const int oldMeasured = layout.measuredLength;
        const MeasuredRange measured = MeasureRange(model, *surface, vs, layout, oldMeasured, layout.length, to, mode);
        layout.measuredLength = measured.end;
        result = (layout.measuredLength - oldMeasured) / measured.threads;
    }
    // Sub-lines.
    layout.wrapWidth = w;
    // If the measured text is narrower than the width there is nothing to break.
    if (width == noWrapWidth || w > layout.positions[layout.measuredLength]) {
        layout.subLineCount = 1;
    } else {
        const SubLineBreakRules rules = SubLineRules(vs, document, w, LineIndentX(layout, layout.measuredLength));
        layout.BreakIntoSubLines(document, lineStart, rules.wrapMode, rules.width, rules.indent, continueFlag);
    }
    const bool partialNow = layout.measuredLength < layout.length;
    // Reports a changed sub-line count to the model in the two cases where a partial line is
    // involved: a query that carried on from earlier breaks, and a paint that leaves the line
    // unfinished.
    if (layout.subLineCount != subLinesBefore &&
        ((mode == layoutQuery && continueFlag) || (mode == layoutPaint && partialNow)))
        model.SetWrappedLineCount(line, layout.subLineCount, mode);
    layout.validity = validityLines;
    return result;
}

// Fills a font and a width for each byte of the line for bidirectional layout, with one closing
// entry after the last byte. When bidirectional text is off the cells are freed.
void TextView::FillBidiCells(ViewModel &model, const ViewSettings &vs, LaidOutLine &layout) {
    if (!model.BidiActive() || layout.length < 0) {
        layout.bidiCells.reset();
        return;
    }
    layout.EnsureBidiCells();
    BidiCells &cells = *layout.bidiCells;
    for (int i = 0; i < layout.length; i++)
        cells.fonts[static_cast<std::size_t>(i)] = vs.Style(layout.styles[i]).font;
    cells.fonts[static_cast<std::size_t>(layout.length)].reset();
    const CharRepresentations &representations = model.Representations();
    for (int i = 0; i < layout.length;) {
        const unsigned char c = static_cast<unsigned char>(layout.text[i]);
        int bytes = 1;
        // Bytes up to 0xC1 cannot start a valid multi-byte UTF-8 sequence, so they are taken
        // singly. An invalid sequence also advances by one byte, which keeps the loop moving.
        if (c > 0xC1) {
            const int kind =
                ClassifyUtf8Sequence(std::string_view(layout.text + i, static_cast<std::size_t>(layout.length - i)));
            bytes = (kind & Utf8ClassInvalidFlag) ? 1 : (kind & Utf8ClassLengthMask);
        }
        double width = 0.0;
        // Only text shown as a representation gets a width here. A tab is left at 0 unless it is
        // drawn like a control character.
        if (representations.Find(bytes, layout.text + i) && (c != '\t' || vs.tabDrawMode == 2))
            width = layout.positions[i + bytes] - layout.positions[i];
        cells.widths[static_cast<std::size_t>(i)] = width;
        // The width stands on the first byte of the character, and its other bytes get 0 so that
        // it is not counted twice.
        for (int k = 1; k < bytes; k++)
            cells.widths[static_cast<std::size_t>(i + k)] = 0.0;
        i += bytes;
    }
    cells.widths[static_cast<std::size_t>(layout.length)] = 0.0;
}

} // namespace Tessera::Internal::Display
