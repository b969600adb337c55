// korvelin-bench paint FILE: loads a C++ file, styles it with the C++ lexer of
// the catalogue, then pages down from the top to the end of a 1280 x 1024
// window on the measuring surface, painting the margins and text of every
// screen; once without wrapping and once wrapped to the window. A floor run
// only copies each screen's bytes and styles, the least any painter does.
// Last, the first screen is painted again and again unchanged.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BenchLexedDocument.h"
#include "BenchRegistry.h"
#include "document/LexerHostBase.h"
#include "document/TextDocument.h"
#include "document/lexing/LexerInterface.h"
#include "document/text/TextEncoding.h"
#include "lexers/framework/catalogue/LexerCatalogue.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/TestViewModel.h"
#include "view/margins/MarginPainter.h"
#include "view/paint/TextView.h"
#include "view/style/ViewSettings.h"

namespace Korvelin::Bench {

namespace {

using namespace Tessera::Internal;
using Tessera::Internal::Testing::RecordingSurface;
using Tessera::Internal::Testing::TestViewModel;

constexpr int windowWidth = 1280;
constexpr int windowHeight = 1024;

// Colours like a light C++ scheme: comments green, keywords blue, strings red.
void SetCppLook(ViewSettings &vs) {
    const struct {
        int style;
        std::uint32_t colour;
    } looks[] = {{1, 0xFF008000u}, {2, 0xFF008000u}, {3, 0xFF008000u}, {4, 0xFF000080u},  {5, 0xFFFF0000u},
                 {6, 0xFF0000A0u}, {7, 0xFF0000A0u}, {9, 0xFF808000u}, {10, 0xFF800000u}, {16, 0xFF800080u}};
    for (const auto &look : looks)
        vs.styles[static_cast<std::size_t>(look.style)].foreground = {look.colour};
    vs.margins[0].width = 48;
    vs.margins[1].width = 0;
    vs.margins[2] = {.type = marginSymbols, .width = 16, .mask = foldMarkerMask};
    vs.markers[markerFolder].symbol = markBoxPlus;
    vs.markers[markerFolderOpen].symbol = markBoxMinus;
    vs.markers[markerFolderSub].symbol = markVerticalLine;
    vs.markers[markerFolderTail].symbol = markLCorner;
    vs.markers[markerFolderMidTail].symbol = markTCorner;
    vs.SetElementColour(elementCaretLineBack, {0xFFFFF0E0u});
}

struct PaintRun {
    long long screens = 0;
    long long bytes = 0;
    double seconds = 0.0;
};

// The window the runs paint: the test model, the C++ look, the measuring
// surface and the view with its line buffer and margins.
struct BenchWindow {
    explicit BenchWindow(TextDocument &document) : model(document) {
        SetCppLook(vs);
        window.SetCodePageMode(Utf8CodePage);
        vs.Refresh(window, 4);
        view.lineBuffer = window.CreatePixmap(windowWidth, vs.lineHeight);
        margins.highlight.enabled = true;
        model.visibleLines = windowHeight / vs.lineHeight;
    }
    // Paints the margins and the text of the screen from display line `top`.
    void Paint(Line top) {
        const RectangleD client{0, 0, windowWidth, windowHeight};
        margins.PaintMargins(window, top, client, {0, 0, static_cast<double>(vs.textStart), windowHeight}, model, vs);
        view.PaintTextArea(window, model, vs, client, client);
    }

    TestViewModel model;
    ViewSettings vs;
    RecordingSurface window{false, windowWidth, windowHeight};
    Display::TextView view;
    MarginPainter margins;
};

// Pages down through the whole document; `wrap` wraps each screen's lines
// first, as the editor's wrapping pass would have.
PaintRun PageThrough(TextDocument &document, bool wrap, bool floorOnly) {
    BenchWindow bench(document);
    auto &[model, vs, window, view, margins] = bench;
    view.layoutCache.SetCachingLevel(cachePage);
    const int visibleLines = model.visibleLines;
    vs.wrapMode = wrap ? 1 : 0;
    model.wrapWidth = wrap ? windowWidth - vs.textStart : noWrapWidth;
    std::vector<char> copy;
    PaintRun run;
    const double start = Now();
    Line wrappedUpTo = 0;
    for (Line top = 0; top < model.DisplayLineCount(); top += visibleLines) {
        if (wrap) {
            // Lines reaching one screen below the top get their sub-line counts.
            while (wrappedUpTo < document.LineCount() &&
                   model.FirstDisplayLineOf(wrappedUpTo) < top + 2 * visibleLines) {
                SharedLayout layout = view.CachedLayoutOfLine(wrappedUpTo, model);
                view.LayOutDocumentLine(model, &window, vs, *layout, model.wrapWidth, layoutWrapPass, 0);
                if (layout->subLineCount != 1)
                    model.SetHeight(wrappedUpTo, layout->subLineCount);
                wrappedUpTo++;
            }
        }
        model.topLine = top;
        const Line firstLine = model.DocumentLineAt(top);
        const Line lastLine = model.DocumentLineAt(std::min(top + visibleLines, model.DisplayLineCount()) - 1);
        const Position from = document.StartOfLine(firstLine);
        const Position to = document.StartOfLine(lastLine + 1);
        model.Select(from, from);
        if (floorOnly) {
            copy.resize(static_cast<std::size_t>(2 * (to - from)));
            document.Storage().CopyText(copy.data(), from, to - from);
            document.Storage().CopyStyles(copy.data() + (to - from), from, to - from);
        } else {
            bench.Paint(top);
        }
        run.screens++;
        run.bytes += to - from;
    }
    run.seconds = Now() - start;
    return run;
}

// Paints the first screen `repaints` times at the view's default caching
// level, as a window repainted without changes (focus, caret blinks, an
// overlapping window) is; `layOutAgain` lowers every kept layout first, so
// each paint lays out the screen's lines again as an edit of them would.
PaintRun RepaintFirstScreen(TextDocument &document, int repaints, bool layOutAgain) {
    BenchWindow bench(document);
    bench.model.Select(0, 0);
    const Position bytes = document.StartOfLine(std::min<Line>(bench.model.visibleLines, document.LineCount()));
    PaintRun run;
    const double start = Now();
    for (int paint = 0; paint < repaints; paint++) {
        if (layOutAgain)
            bench.view.layoutCache.Invalidate(validityInvalid);
        bench.Paint(0);
        run.screens++;
        run.bytes += bytes;
    }
    run.seconds = Now() - start;
    return run;
}

int RunPaint(const std::vector<std::string> &args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: korvelin-bench paint FILE\n");
        return 2;
    }
    const LexerRecord *record = FindLexerRecordByName("cpp");
    if (!record) {
        std::fprintf(stderr, "no lexer named cpp\n");
        return 2;
    }
    const std::string text = ReadWholeFile(args[0]);
    const LexedDocument loaded = LoadWithLexer(text, *record);
    TextDocument *document = loaded.document;
    loaded.lexer->StoreKeywords(0, 0, cppKeywords);
    AttachLexer(loaded);
    const double styleStart = Now();
    document->StyleUpTo(document->TextLength());
    const double styleSeconds = Now() - styleStart;
    std::printf("styled %lld bytes, %lld lines in %.2f s\n", static_cast<long long>(document->TextLength()),
                static_cast<long long>(document->LineCount()), styleSeconds);

    const auto report = [](const char *name, const PaintRun &run, const std::string &extra) {
        const double screensPerSecond = run.seconds > 0 ? static_cast<double>(run.screens) / run.seconds : 0.0;
        char figures[128];
        std::snprintf(figures, sizeof(figures), "screens=%lld screens_per_s=%.0f", run.screens, screensPerSecond);
        PrintResult(name, run.bytes, run.seconds, figures + (extra.empty() ? "" : " " + extra));
        return screensPerSecond;
    };
    const PaintRun floor = PageThrough(*document, false, true);
    report("paint-floor-copy", floor, "");
    const PaintRun plain = PageThrough(*document, false, false);
    const double plainRate = report("paint", plain, "");
    const PaintRun wrapped = PageThrough(*document, true, false);
    const double wrappedRate = wrapped.seconds > 0 ? static_cast<double>(wrapped.screens) / wrapped.seconds : 0.0;
    char ratio[64];
    std::snprintf(ratio, sizeof(ratio), "slowdown_vs_plain=%.2f", wrappedRate > 0 ? plainRate / wrappedRate : 0.0);
    report("paint-wrap", wrapped, ratio);
    constexpr int repaints = 20000;
    const PaintRun kept = RepaintFirstScreen(*document, repaints, false);
    const PaintRun again = RepaintFirstScreen(*document, repaints, true);
    std::snprintf(ratio, sizeof(ratio), "slowdown_laid_out_again=%.2f",
                  kept.seconds > 0 ? again.seconds / kept.seconds : 0.0);
    report("paint-repeat", kept, ratio);
    document->DropReference();
    return 0;
}

const BenchCommand paintCommand("paint", "FILE", RunPaint);

} // namespace

} // namespace Korvelin::Bench
