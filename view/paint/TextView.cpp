/*
 * Keeps what a view holds from one paint to the next: cached line layouts, explicit tab stops, the
 * widest line seen and the pixmaps for indent guides. Edits reach the layout cache through the
 * Note functions and LinesInsertedOrRemoved, which turn document positions and line counts into
 * changes of the kept state. The tab stop table exists only once a stop has been added, so its
 * users handle a missing table.
 */
#include "view/paint/TextView.h"

#include <algorithm>
#include <cmath>

#include "document/TextDocument.h"
#include "document/lines/TabStopData.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal::Display {

TextView::TextView(LongLineLayoutSizes longLineSizes_)
    : longLineSizes{.windowedFrom = longLineSizes_.windowedFrom,
                    // A piece holds a character at least, and no more than a long line.
                    .pieceBytes = std::clamp(longLineSizes_.pieceBytes, Position{1}, longLineBytes)} {
    layoutCache.SetCachingLevel(cacheCaret);
}

// Defined here because TabStopData is only declared in the header, and the unique_ptr needs the
// complete type to delete it.
TextView::~TextView() = default;

SharedLayout TextView::CachedLayoutOfLine(Line line, ViewModel &model) {
    TextDocument &document = model.Document();
    const Position lineStart = document.StartOfLine(line);
    const int maxCharacters = static_cast<int>(document.StartOfLine(line + 1) - lineStart);
    const Position caret = model.SelectionCount() > 0 ? model.MainCaret().position : 0;
    const Line caretLine = document.LineOfPosition(caret);
    SharedLayout layout =
        layoutCache.Retrieve(line, caretLine, maxCharacters, document.StyleClock(), model.VisibleLineCount() + 1,
                             document.LineCount(), model.DocumentLineAt(model.TopDisplayLine()), WindowedFrom(model));
    // Set on each call, since a cached layout may date from before the caret moved. With the line
    // at 100 and the caret at 107 it is 7.
    layout->caretOffset = caretLine == line ? static_cast<int>(caret - lineStart) : 0;
    return layout;
}

void TextView::NoteTextChange(ViewModel &model, Position position, Position removed, Position inserted,
                              Line linesAdded) {
    if (layoutCache.LongLines().empty())
        return;
    TextDocument &document = model.Document();
    const Line line = document.LineOfPosition(position);
    layoutCache.NoteTextChange(line, static_cast<int>(position - document.StartOfLine(line)), static_cast<int>(removed),
                               static_cast<int>(inserted), linesAdded);
}

bool TextView::NoteRestyle(ViewModel &model, Position position, Position length) {
    TextDocument &document = model.Document();
    bool noted = false;
    for (const SharedLayout &layout : layoutCache.LongLines()) {
        const Position lineStart = document.StartOfLine(layout->line);
        const Position lineEnd = document.StartOfLine(layout->line + 1);
        const Position start = std::max(position, lineStart);
        const Position end = std::min(position + length, lineEnd);
        // Only the part inside the line is noted, as an offset from its start: restyling 150 to
        // 250 over a line at 100 to 200 gives offset 50, length 50.
        if (start < end) {
            layout->NoteRestyle(static_cast<int>(start - lineStart), static_cast<int>(end - start));
            noted = true;
        }
    }
    return noted;
}

double TextView::NextTabstopPosition(Line line, double x, double tabWidth) const {
    const double reach = x + minimumTabPixels;
    if (tabStops) {
        const int stop = tabStops->StopAfter(line, static_cast<int>(std::floor(reach)));
        // A stop that is not beyond reach, such as 0, falls through to the regular tabs.
        if (stop > reach)
            return stop;
    }
    // The result lies more than minimumTabPixels past x. With tabs of 32 and a minimum of 2, x 29
    // gives 32 but x 30 gives 64. tabWidth must not be 0.
    return (std::trunc(reach / tabWidth) + 1) * tabWidth;
}

bool TextView::AddTabStop(Line line, int x) {
    if (!tabStops)
        tabStops = std::make_unique<TabStopData>();
    return tabStops->InsertStop(line, x);
}

bool TextView::ClearTabStops(Line line) {
    return tabStops ? tabStops->EmptyLine(line) : false;
}

int TextView::GetNextTabStop(Line line, int x) const {
    return tabStops ? tabStops->StopAfter(line, x) : 0;
}

void TextView::ClearAllTabStops() {
    tabStops.reset();
}

void TextView::LinesInsertedOrRemoved(Line line, Line count) {
    layoutCache.LinesInsertedOrRemoved(line, count);
    if (!tabStops)
        return;
    if (count > 0) {
        for (Line i = 0; i < count; i++)
            tabStops->LineInserted(line + i);
    } else {
        for (Line i = line - count - 1; i >= line; i--)
            tabStops->LineRemoved(i);
    }
}

bool TextView::SetPhasesMode(int mode) {
    const bool changed = phasesMode != mode;
    phasesMode = mode;
    return changed;
}

void TextView::NoteLineWidth(double x) noexcept {
    // Capped first, because converting a double too large for int is undefined.
    const int width = x > 2147483647.0 ? 2147483647 : static_cast<int>(x);
    widestLineSeen = std::max(widestLineSeen, width);
}

void TextView::RefreshPixmaps(DrawSurface &surface, const ViewSettings &viewSettings) {
    // Existing pixmaps are kept as they are, so a change of line height or guide styles shows only
    // after DropPixmaps.
    if (guidePixmap && highlightedGuidePixmap)
        return;
    const int lineHeight = viewSettings.lineHeight;
    const auto make = [&](const TextStyle &style) {
        std::unique_ptr<DrawSurface> pixmap = surface.CreatePixmap(1, lineHeight + 1);
        pixmap->FillRectangle({0, 0, 1, static_cast<double>(lineHeight)}, style.background);
        // Colours every second row from row 1. A line height of 5 gives rows 1, 3 and 5, the last
        // in the extra row of the pixmap.
        for (int y = 1; y <= lineHeight; y += 2)
            pixmap->FillRectangle({0, static_cast<double>(y), 1, static_cast<double>(y + 1)}, style.foreground);
        pixmap->FlushDrawing();
        return pixmap;
    };
    guidePixmap = make(viewSettings.Style(styleIndentGuide));
    highlightedGuidePixmap = make(viewSettings.Style(styleDefault));
}

void TextView::DropPixmaps() {
    lineBuffer.reset();
    guidePixmap.reset();
    highlightedGuidePixmap.reset();
}

} // namespace Tessera::Internal::Display
