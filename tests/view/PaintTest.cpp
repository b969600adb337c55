/*
 * Paints and prints small documents onto recording surfaces and compares the recorded drawing
 * calls with what is expected. PaintScene builds a styled document, a model and refreshed
 * settings; its Paint draws the margins, then the text area, and returns the calls as text. One
 * print test passes the position that FormatRange returns into the next call, page by page, and
 * counts the words printed. The other looks for line numbers, colours and sub-lines in the records
 * of single pages.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "document/lexing/FoldLevel.h"
#include "support/DocumentOfText.h"
#include "support/RecordingSurface.h"
#include "support/TestViewModel.h"
#include "view/margins/MarginPainter.h"
#include "view/paint/TextView.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {
namespace {

using Display::TextView;
using Testing::RecordingSurface;
using Testing::TestViewModel;

constexpr int styleKeyword = 5;
constexpr int styleNumber = 4;
constexpr int styleComment = 1;
constexpr int styleOperator = 10;
constexpr int styleNote = 50;

// A short C++ text styled by hand, with a folded block, an indicator and an annotation.
struct PaintScene {
    PaintScene() : document(Testing::DocumentOf("int f() {\n  return 1;\n}\nif (x) {\n  y;\n}\n")), model(*document) {
        struct Run {
            int length;
            int style;
        };
        // The lengths add up to the 40 bytes of the text: 10, 12, 2, 9, 5 and 2 for its six lines,
        // newlines included. A change to the text needs the same change here, or later runs slide
        // onto the wrong characters.
        const Run runs[] = {{3, styleKeyword},
                            {2, 0},
                            {2, styleOperator},
                            {1, 0},
                            {1, styleOperator},
                            {1, 0}, // int f() {
                            {2, 0},
                            {6, styleKeyword},
                            {1, 0},
                            {1, styleNumber},
                            {1, styleOperator},
                            {1, 0}, //   return 1;
                            {1, styleOperator},
                            {1, 0}, // }
                            {2, styleKeyword},
                            {1, 0},
                            {1, styleOperator},
                            {1, 0},
                            {1, styleOperator},
                            {1, 0}, // if (x)
                            {1, styleOperator},
                            {1, 0}, //  {
                            {2, 0},
                            {1, 0},
                            {1, styleOperator},
                            {1, 0},
                            {1, styleOperator},
                            {1, 0}}; //   y; }
        document->BeginStylingAt(0);
        for (const Run &run : runs)
            document->FillStyle(run.length, run.style);
        const int levels[] = {
            0x400 | FoldLevelHeaderFlag, 0x401, 0x401, 0x400 | FoldLevelHeaderFlag, 0x401, 0x401, 0x400};
        for (Line line = 0; line < 7; line++)
            document->SetFoldLevelOfLine(line, levels[line]);
        document->SelectIndicator(0);
        document->FillIndicatorRange(12, 1, 6); // "return" gets a squiggle
        document->SetAnnotationForLine(1, "note");
        document->AssignAnnotationStyle(1, styleNote);
        model.annotationLines[1] = 1;
        model.SetHeight(1, 2);
        model.Fold(3, 5);
        model.foldText = "...";
        model.foldTextStyle = 2;
        model.Select(13, 16); // "tur" of return, caret after it
        document->SetTabWidth(4);

        settings.styles[styleKeyword].foreground = {0xFFFF0000u};
        settings.styles[styleNumber].foreground = {0xFF008080u};
        settings.styles[styleOperator].foreground = {0xFF000080u};
        settings.styles[styleNote].background = {0xFFE0E0E0u};
        settings.margins[0].width = 24; // line numbers
        settings.margins[1].width = 0;  // no symbol margin
        settings.margins[2] = {.type = marginSymbols, .width = 16, .mask = foldMarkerMask};
        settings.markers[markerFolder].symbol = markBoxPlus;
        settings.markers[markerFolderOpen].symbol = markBoxMinus;
        settings.markers[markerFolderSub].symbol = markVerticalLine;
        settings.markers[markerFolderTail].symbol = markLCorner;
        settings.markers[markerFolderEnd].symbol = markEmpty;
        settings.markers[markerFolderOpenMid].symbol = markEmpty;
        settings.annotationVisibility = 1;
        settings.SetElementColour(elementCaretLineBack, {0xFFFFF0E0u});
        settings.Refresh(surface, 4);
        view.bufferedDraw = false;
    }
    std::string Paint() {
        surface.calls.clear();
        margins.RefreshPixmaps(surface, settings);
        view.RefreshPixmaps(surface, settings);
        // Refreshing the pixmaps may draw as well; dropping those records leaves only the calls of
        // the two paint steps.
        surface.calls.clear();
        const RectangleD client{0, 0, 200, 75};
        margins.PaintMargins(surface, 0, client, {0, 0, static_cast<double>(settings.textStart), 75}, model, settings);
        view.PaintTextArea(surface, model, settings, client, client);
        return surface.Text();
    }
    // Declared before the model, which is constructed from *document, because members are
    // initialised in the order of their declaration.
    std::unique_ptr<TextDocument> document;
    TestViewModel model;
    RecordingSurface surface;
    ViewSettings settings;
    TextView view;
    MarginPainter margins;
};

TEST(Paint, StyledTextWithSelectionCaretMarginsIndicatorAndAnnotation) {
    PaintScene scene;
    const std::string painted = scene.Paint();
    // The included file supplies the string literal. A directive needs a line of its own, so the
    // closing semicolon stands alone after it.
    const char *expected =
#include "PaintExpected.inc"
        ;
    EXPECT_EQ(painted, expected);
}

TEST(Paint, UpdateInsideMarginsPaintsNoText) {
    PaintScene scene;
    // The update area is 20 pixels wide, while the margins take 24 + 16 = 40, so it doesn't reach
    // the text. The records aren't cleared first, so the setup must not have left any either.
    scene.view.PaintTextArea(scene.surface, scene.model, scene.settings, {0, 0, 20, 75}, {0, 0, 200, 75});
    EXPECT_TRUE(scene.surface.calls.empty());
}

// Each line of a range printed over pages appears exactly once.
TEST(Print, FormatRangeCoversEveryLineOnce) {
    std::string text;
    for (int i = 1; i <= 40; i++)
        text += "line" + std::to_string(i) + (i % 7 == 0 ? " with some longer words that wrap on paper" : "") + "\n";
    auto document = Testing::DocumentOf(text);
    TestViewModel model(*document);
    ViewSettings settings;
    settings.margins[0].width = 30;
    RecordingSurface measure(false);
    settings.Refresh(measure, 8);
    TextView view;
    for (int wrapMode : {0, 1}) {
        view.printWrapMode = wrapMode;
        settings.wrapMode = wrapMode ? 1 : 0;
        // A multiset keeps repeats, so a line printed on two pages counts twice and fails the
        // check, as a missing one does.
        std::multiset<std::string> printed;
        Position position = 0;
        int pages = 0;
        // Six rows of 15 pixels. Forty lines therefore need at least seven pages, the bound
        // checked after the loop.
        const PrintRectangle page{10, 10, 250, 10 + 15 * 6};
        while (position < document->Length() && pages < 100) {
            RecordingSurface paper;
            const Position next =
                view.FormatRange(true, position, document->Length(), page, paper, measure, model, settings);
            // Ends the test when a page makes no progress; the loop would otherwise print the same
            // page until the page limit.
            ASSERT_GT(next, position);
            for (const std::string &call : paper.calls) {
                const std::size_t quote = call.find(" \"line");
                // The prefix lets Text records through but not TextOpaque ones. The word runs from
                // the quote to the next space or quote, so "line7 with some" gives line7, and a
                // wrapped line counts once, by its first piece.
                if (call.rfind("Text ", 0) == 0 && quote != std::string::npos) {
                    const std::string word = call.substr(quote + 2, call.find_first_of(" \"", quote + 2) - quote - 2);
                    printed.insert(word);
                }
            }
            position = next;
            pages++;
        }
        EXPECT_GT(pages, 6);
        for (int i = 1; i <= 40; i++)
            EXPECT_EQ(printed.count("line" + std::to_string(i)), 1u) << "line " << i << " wrap " << wrapMode;
        // Measuring without drawing tells where the first page ends.
        RecordingSurface nothing;
        EXPECT_EQ(view.FormatRange(false, 0, document->Length(), page, nothing, measure, model, settings),
                  view.FormatRange(true, 0, document->Length(), page, nothing, measure, model, settings));
    }
}

TEST(Print, LineNumbersColourModesAndWrappedStarts) {
    auto document = Testing::DocumentOf("a\nb\nc\nd\ne\nf\nseven\nabcdefghijklmnopqrstuvwxyz\n");
    TestViewModel model(*document);
    ViewSettings settings;
    settings.margins[0].width = 30;
    settings.styles[0].foreground = {0xFF0000FFu};
    settings.styles[styleLineNumber].background = {0xFF808080u};
    RecordingSurface measure(false);
    settings.Refresh(measure, 8);
    TextView view;
    const PrintRectangle page{0, 0, 8 * 8 + 64, 15 * 10};
    RecordingSurface paper;
    view.FormatRange(true, 0, document->Length(), page, paper, measure, model, settings);
    // "99999   " measures 64 pixels: line 7 ends there, three spaces inside the margin.
    EXPECT_NE(paper.Text().find("TextOpaque (32,90,64,105) base=102 \"7   \" #FF000000 on #FFFFFFFF"),
              std::string::npos);
    view.printColourMode = 2;
    RecordingSurface blackOnWhite;
    view.FormatRange(true, 0, document->Length(), page, blackOnWhite, measure, model, settings);
    EXPECT_EQ(blackOnWhite.Text().find("#FF0000FF"), std::string::npos);
    // In this mode the line numbers keep the background of their own style, which the first print
    // above replaced with white.
    view.printColourMode = 5;
    RecordingSurface screenNumbers;
    view.FormatRange(true, 0, document->Length(), page, screenNumbers, measure, model, settings);
    EXPECT_NE(screenNumbers.Text().find("on #FF808080"), std::string::npos);
    // A page starting inside the wrapped line 8 (7 characters a sub-line: the 8th would end exactly at the
    // page's edge) starts with the sub-line holding that position.
    view.printColourMode = 0;
    settings.wrapMode = 2;
    const Position line8 = document->StartOfLine(7);
    RecordingSurface inside;
    // The height of 30 pixels holds two rows. Offset 10 lies in the sub-line of offsets 7 to 13,
    // so the page prints 7 to 13 and 14 to 20, and 21 comes next.
    const Position next = view.FormatRange(true, line8 + 10, document->Length(), {0, 0, 8 * 8 + 64, 30}, inside,
                                           measure, model, settings);
    EXPECT_NE(inside.Text().find("\"hijklmn\""), std::string::npos);
    EXPECT_EQ(inside.Text().find("\"abcdefg\""), std::string::npos);
    EXPECT_EQ(next, line8 + 21); // the start of the first sub-line not printed
}

} // namespace
} // namespace Tessera::Internal
