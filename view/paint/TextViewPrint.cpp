// Printing one page of a range: a private copy of the view settings made for
// paper, the line numbers, and the sub-lines that fit on the page.
#include <algorithm>
#include <cmath>
#include <string>

#include "view/paint/LinePaint.h"

namespace Tessera::Internal::Display {

namespace {

constexpr std::uint32_t changeHistoryMarkers = 0x01E00000u; // markers 21-24
constexpr const char *lineNumberSample = "99999   ";

void ApplyPrintColourMode(ViewSettings &print, int mode) {
    for (std::size_t i = 0; i < print.styles.size(); i++) {
        TextStyle &style = print.styles[i];
        switch (mode) {
        case 1:
            style.foreground = InvertLightColour(style.foreground);
            style.background = InvertLightColour(style.background);
            break;
        case 2:
            style.foreground = opaqueBlack;
            style.background = opaqueWhite;
            break;
        case 3:
            style.background = opaqueWhite;
            break;
        case 4:
            if (i < styleLineNumber)
                style.background = opaqueWhite;
            break;
        default:
            break;
        }
    }
    if (mode != 5 && print.styles.size() > styleLineNumber)
        print.styles[styleLineNumber].background = opaqueWhite;
}

} // namespace

int TextView::FormatRange(bool draw, Position cpMin, Position cpMax, PrintRectangle rc, DrawSurface &surface,
                          DrawSurface &measureSurface, ViewModel &model, const ViewSettings &viewSettings) {
    TextDocument &document = model.Document();
    widthCache.Clear();
    ViewSettings print(viewSettings);
    int lineNumberMargin = -1;
    for (int m = 0; m < static_cast<int>(print.margins.size()); m++) {
        MarginRecord &margin = print.margins[static_cast<std::size_t>(m)];
        if (margin.type == marginNumbers && margin.width > 0)
            lineNumberMargin = m;
        else
            margin.width = 0;
    }
    for (int m = 0; m < static_cast<int>(print.margins.size()); m++)
        if (m != lineNumberMargin)
            print.margins[static_cast<std::size_t>(m)].width = 0;
    print.zoomPercent = std::clamp(printMagnification, 10, 500);
    print.fontsValid = false;
    print.indentGuideMode = 0;
    print.selectionVisible = false;
    print.ClearElementColours();
    print.caretLineAlwaysShown = false;
    print.braceHighlightIndicatorUsed = false;
    print.braceBadLightIndicatorUsed = false;
    print.leftMarginWidth = 0;
    print.rightMarginWidth = 0;
    print.technology = 0;
    print.markersInNoMargin &= ~changeHistoryMarkers;
    ApplyPrintColourMode(print, printColourMode);
    const int tabSize = model.TabWidthInCharacters();
    print.Refresh(measureSurface, tabSize);
    int lineNumberWidth = 0;
    if (lineNumberMargin >= 0) {
        lineNumberWidth = static_cast<int>(
            std::round(measureSurface.MeasureTextWidth(print.Style(styleLineNumber).Font(), lineNumberSample)));
        print.margins[static_cast<std::size_t>(lineNumberMargin)].width = lineNumberWidth;
        print.Refresh(measureSurface, tabSize);
    }
    print.markersInNoMargin &= ~changeHistoryMarkers;
    const int lineHeight = print.lineHeight;
    const Line linesPerPage = (rc.bottom - rc.top) / std::max(lineHeight, 1);
    const Line firstLine = document.LineOfPosition(cpMin);
    Line lastLine = std::max(firstLine + linesPerPage - 1, firstLine);
    lastLine = std::min(lastLine, document.LineOfPosition(cpMax));
    if (lastLine >= document.LineCount() - 1)
        document.StyleUpToUnlessStyling(document.Length());
    else
        document.StyleUpToUnlessStyling(document.StartOfLine(lastLine + 1));
    const int fixedColumnWidth = print.totalMarginWidth;
    const double xStart = rc.left + fixedColumnWidth;
    const int widthPrint = printWrapMode == 0 ? noWrapWidth : rc.right - rc.left - fixedColumnWidth;
    int ypos = rc.top;
    Position printPos = cpMin;
    LaidOutLine layout(-1, 1);
    if (rc.bottom > rc.top && firstLine <= lastLine) {
        bool firstPrinted = true;
        for (Line line = firstLine; line <= lastLine && ypos < rc.bottom; line++) {
            measureSurface.ForgetCachedObjects();
            const Position lineStart = document.StartOfLine(line);
            layout.ResetForLine(line, static_cast<int>(document.StartOfLine(line + 1) - lineStart));
            LayOutDocumentLine(model, &measureSurface, print, layout, widthPrint, layoutPrint, 0);
            layout.caretLine = false;
            Line visibleLine = 0;
            if (firstPrinted && layout.subLineCount > 1) {
                const Position off = printPos - lineStart;
                for (int k = 0; k < layout.subLineCount; k++)
                    if (layout.SubLineStart(k) <= off && layout.SubLineStart(k + 1) >= off)
                        visibleLine = -k;
                if (off >= layout.SubLineStart(layout.subLineCount - 1))
                    visibleLine = -(layout.subLineCount - 1);
            }
            firstPrinted = false;
            if (draw && lineNumberWidth != 0 && ypos + lineHeight <= rc.bottom && visibleLine >= 0) {
                const std::string number = std::to_string(line + 1) + "   ";
                const TextStyle &style = print.Style(styleLineNumber);
                const double right = rc.left + lineNumberWidth;
                const double width = measureSurface.MeasureTextWidth(style.Font(), number);
                surface.ForgetCachedObjects();
                surface.DrawTextOpaque(
                    {right - width, static_cast<double>(ypos), right, static_cast<double>(ypos + lineHeight)},
                    style.Font(), ypos + print.ascent, number, style.foreground, style.background);
            }
            surface.ForgetCachedObjects();
            for (int iwl = 0; iwl < layout.subLineCount; iwl++) {
                if (ypos + lineHeight > rc.bottom)
                    break;
                if (visibleLine >= 0) {
                    if (draw)
                        PaintLine(surface, model, print, layout, line, visibleLine, xStart,
                                  {static_cast<double>(rc.left), static_cast<double>(ypos),
                                   static_cast<double>(rc.right - 1), static_cast<double>(ypos + lineHeight)},
                                  iwl, phasesAll);
                    ypos += lineHeight;
                }
                visibleLine++;
                if (iwl == layout.subLineCount - 1)
                    printPos = document.StartOfLine(line + 1);
                else if (visibleLine > 0)
                    printPos = lineStart + layout.SubLineStart(iwl + 1);
            }
        }
    }
    widthCache.Clear();
    return static_cast<int>(printPos);
}

} // namespace Tessera::Internal::Display
