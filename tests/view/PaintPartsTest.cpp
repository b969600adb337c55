#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/lexing/FoldLevel.h"
#include "support/DocumentOfText.h"
#include "support/RecordingSurface.h"
#include "support/TestViewModel.h"
#include "view/margins/MarginPainter.h"
#include "view/paint/PaintColours.h"
#include "view/paint/TextView.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {
namespace {

using Display::TextView;
using Testing::RecordingSurface;
using Testing::TestViewModel;

struct Scene {
    explicit Scene(const std::string &text) : document(Testing::DocumentOf(text)), model(*document) {
        settings.margins[1].width = 0;
        settings.leftMarginWidth = 0;
        settings.Refresh(surface, 8);
        view.bufferedDraw = false;
    }
    std::vector<std::string> PaintText(double width = 200) {
        settings.Refresh(surface, 8);
        surface.calls.clear();
        const RectangleD client{0, 0, width, 15.0 * static_cast<double>(document->LineCount())};
        view.PaintTextArea(surface, model, settings, client, client);
        return surface.calls;
    }
    std::vector<std::string> PaintMargin(int type, int width, std::uint32_t mask = 0) {
        settings.margins[0] = {.type = type, .width = width, .mask = mask};
        settings.Refresh(surface, 8);
        surface.calls.clear();
        const RectangleD client{0, 0, 200, 15.0 * static_cast<double>(model.DisplayLineCount())};
        margins.PaintMargins(surface, 0, client, {0, 0, static_cast<double>(width), client.bottom}, model, settings);
        return surface.calls;
    }
    std::unique_ptr<TextDocument> document;
    TestViewModel model;
    RecordingSurface surface;
    ViewSettings settings;
    TextView view;
    MarginPainter margins;
};

// With DUMP_CALLS set in the environment every recorded call is printed, to read a failing case.
bool Has(const std::vector<std::string> &calls, const std::string &call) {
    if (std::getenv("DUMP_CALLS"))
        for (const std::string &c : calls)
            std::fprintf(stderr, "%s\n", c.c_str());
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

std::string Matching(const std::vector<std::string> &calls, const std::string &prefix) {
    Has(calls, "");
    std::string found;
    for (const std::string &call : calls)
        if (call.rfind(prefix, 0) == 0)
            found += call + "\n";
    return found;
}

TEST(PaintMargins, LineNumbersAndLevels) {
    Scene scene("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n");
    const auto calls = scene.PaintMargin(marginNumbers, 40);
    EXPECT_TRUE(Has(calls, "TextOpaque (21,135,40,150) base=147 \"10\" #FF000000 on #FFF0F0F0 font=Segoe UI"));
    scene.document->SetFoldLevelOfLine(9, 0x2401);
    struct FlagsModel : TestViewModel {
        using TestViewModel::TestViewModel;
        int FoldFlags() const override { return 0x40; }
    } flagged(*scene.document);
    scene.settings.margins[0] = {.type = marginNumbers, .width = 100};
    scene.settings.Refresh(scene.surface, 8);
    scene.surface.calls.clear();
    scene.margins.PaintMargins(scene.surface, 0, {0, 0, 200, 165}, {0, 0, 100, 165}, flagged, scene.settings);
    EXPECT_NE(scene.surface.Text().find("\"H_ 401 000\""), std::string::npos);
}

TEST(PaintMargins, EmptyMarginPaintsNothingAndKeepsPlace) {
    Scene scene("a\n");
    scene.settings.margins[1] = {.type = marginBack, .width = 10};
    const auto calls = scene.PaintMargin(marginNumbers, 0);
    // The zero-width margin is skipped; the next one starts at 0.
    EXPECT_EQ(calls.front(), "Fill (0,0,10,30) #FFFFFFFF");
}

TEST(PaintMargins, FoldMarkersForHeadersAndTails) {
    // 0 header, 1 nested header, 2 inside, 3 end of nested block, 4 end of outer block, 5 outside.
    Scene scene("h\n n\n  x\n  y\n z\nw\n");
    const int levels[] = {0x400 | FoldLevelHeaderFlag, 0x401 | FoldLevelHeaderFlag, 0x402, 0x402, 0x401, 0x400, 0x400};
    for (Line line = 0; line < 7; line++)
        scene.document->SetFoldLevelOfLine(line, levels[line]);
    const struct {
        int marker;
        int symbol;
    } looks[] = {{markerFolderOpen, markCharacter + 'O'}, {markerFolderOpenMid, markCharacter + 'M'},
                 {markerFolderSub, markCharacter + '|'},  {markerFolderMidTail, markCharacter + 't'},
                 {markerFolderTail, markCharacter + 'T'}, {markerFolder, markCharacter + 'F'},
                 {markerFolderEnd, markCharacter + 'E'}};
    for (const auto &look : looks)
        scene.settings.markers[static_cast<std::size_t>(look.marker)].symbol = look.symbol;
    const auto shown = [&] {
        std::string symbols;
        for (const std::string &call : scene.PaintMargin(marginSymbols, 16, foldMarkerMask))
            if (call.rfind("TextOpaque", 0) == 0)
                symbols += call.substr(call.find('"') + 1, 1);
        return symbols;
    };
    EXPECT_EQ(shown(), "OM|tT");
    // With marker 26 empty the expanded nested header uses 31.
    scene.settings.markers[markerFolderOpenMid].symbol = markEmpty;
    EXPECT_EQ(shown(), "OO|tT");
    // A collapsed nested header shows the folder-end marker.
    scene.model.Fold(1, 3);
    EXPECT_EQ(shown(), "OET");
}

TEST(PaintCarets, ShapesAndPlaces) {
    Scene scene("ab\tc\n");
    scene.settings.SetElementColour(elementCaret, {0xFF0000FFu});
    scene.model.Select(0, 0);
    EXPECT_TRUE(Has(scene.PaintText(), "Fill (0,0,1,15) #FF0000FF")); // x = 0 is not shifted left
    scene.model.Select(1, 1);
    EXPECT_TRUE(Has(scene.PaintText(), "Fill (7,0,8,15) #FF0000FF")); // round(8 - 0.51)
    struct OvertypeModel : TestViewModel {
        using TestViewModel::TestViewModel;
        bool Overtype() const override { return true; }
    } overtype(*scene.document);
    overtype.Select(1, 1);
    scene.settings.Refresh(scene.surface, 8);
    scene.surface.calls.clear();
    scene.view.PaintTextArea(scene.surface, overtype, scene.settings, {0, 0, 200, 30}, {0, 0, 200, 30});
    EXPECT_TRUE(Has(scene.surface.calls, "Fill (9,13,16,15) #FF0000FF")); // bar under "b"
    scene.settings.caretStyle = 2;
    scene.model.Select(4, 4);
    EXPECT_TRUE(Has(scene.PaintText(), "Fill (72,0,80,15) #FF0000FF")); // block at the line end
    scene.model.Select(1, 1);
    EXPECT_NE(Matching(scene.PaintText(), "TextClipped"), "");
    // One range, selection hidden: no caret at all.
    scene.settings.selectionVisible = false;
    EXPECT_EQ(Matching(scene.PaintText(), "Fill (8,0,16,15) #FF0000FF"), "");
}

TEST(PaintCarets, CursesModeLeavesTheCharacterUnderTheCaretUnselected) {
    Scene scene("abcdef\n");
    scene.settings.caretStyle = 0x22;
    scene.model.Select(0, 3); // made rightwards: the block sits on "c"
    EXPECT_EQ(PaintedSelectionKind(1, scene.model, scene.settings), selectionMain);
    EXPECT_EQ(PaintedSelectionKind(2, scene.model, scene.settings), selectionNone);
    const auto calls = scene.PaintText();
    EXPECT_TRUE(Has(calls, "Fill (0,0,16,15) #FFC0C0C0"));
    EXPECT_NE(Matching(calls, "TextClipped (16,0,24,15) base=12 \"c\""), "");
    scene.settings.caretStyle = 0x122; // the block after the selection instead
    EXPECT_NE(Matching(scene.PaintText(), "TextClipped (24,0,32,15) base=12 \"d\""), "");
}

TEST(PaintLineEnds, VisibleCrLfAndSelectedEnd) {
    Scene scene("ab\r\ncd\r\n");
    scene.settings.lineEndsShown = true;
    const auto calls = scene.PaintText();
    // Blobs of "CR" and "LF": two characters and the blob's extra width each, text inverted.
    EXPECT_TRUE(Has(calls, "TextClipped (18,2,34,13) base=12 \"CR\" #FFFFFFFF on #FF000000 font=Segoe UI"));
    EXPECT_TRUE(Has(calls, "TextClipped (37,2,53,13) base=12 \"LF\" #FFFFFFFF on #FF000000 font=Segoe UI"));
    scene.settings.lineEndsShown = false;
    scene.view.layoutCache.Invalidate(validityInvalid); // as the editor's restyle after the setting does
    scene.model.Select(0, 5);
    EXPECT_TRUE(Has(scene.PaintText(), "Fill (16,0,24,15) #FFC0C0C0")); // the selected end of line 0
    // Line 1 is followed by the empty last line, so its end is shown selected too.
    scene.model.Select(4, 8);
    EXPECT_TRUE(Has(scene.PaintText(), "Fill (16,15,24,30) #FFC0C0C0"));
}

TEST(PaintForeground, WhitespaceTabsAndDecorations) {
    Scene scene(" a\tb\n");
    scene.settings.whitespaceMode = 1;
    scene.settings.SetElementColour(elementWhitespace, {0xFF00FF00u});
    auto calls = scene.PaintText();
    EXPECT_TRUE(Has(calls, "Fill (4,7,5,8) #FF00FF00"));                          // the dot of the space
    EXPECT_NE(Matching(calls, "Line (19.5,7.5) (61.5,7.5) #FF00FF00"), "");       // the tab's shaft
    EXPECT_NE(Matching(calls, "Polyline (57.5,3.5)-(61.5,7.5)-(57.5,11.5)"), ""); // and head
    scene.settings.whitespaceMode = 2; // after the indentation only: the leading space has no dot
    calls = scene.PaintText();
    EXPECT_FALSE(Has(calls, "Fill (4,7,5,8) #FF00FF00"));
    scene.settings.whitespaceMode = 0;
    scene.settings.styles[0].underline = true;
    scene.settings.styles[0].strikeThrough = true;
    calls = scene.PaintText();
    // Underline wins over strike-through.
    EXPECT_NE(Matching(calls, "Fill (0,13,16,14)"), "");
    EXPECT_EQ(Matching(calls, "Fill (0,8,16,9)"), "");
}

TEST(PaintSelection, TranslucentLayersAndWrapIndent) {
    Scene scene("abcdefghij\n");
    scene.settings.selectionLayer = 2;
    scene.settings.SetElementColour(elementSelectionBack, {0x600000FFu});
    scene.settings.wrapMode = 2;
    scene.settings.wrapIndentMode = 0;
    scene.settings.wrapStartIndent = 1;
    scene.model.wrapWidth = 41;
    scene.model.SetHeight(0, 3);
    scene.model.Select(2, 7);
    const auto calls = scene.PaintText(200);
    EXPECT_TRUE(Has(calls, "Fill (16,0,40,15) #600000FF"));
    // Continued on the second sub-line from the left of its indent.
    EXPECT_TRUE(Has(calls, "Fill (0,15,24,30) #600000FF"));
}

// A window in the middle of 300 lines with 1,200 selections, painted by a
// model that knows which run of them reaches each stretch and by one that
// gives them all: the same calls, and the first reads only the selections
// near the window, where the second reads all of them for every line.
TEST(PaintSelection, ManyRangesPaintedReadOnlyTheNearOnes) {
    constexpr int lines = 300;
    std::string text;
    for (int line = 0; line < lines; line++)
        text += "line " + std::to_string(1000 + line) + " with word\n"; // 20 bytes a line
    struct Variant {
        const char *what;
        int selectionLayer;
        int caretStyle;
        int wrapWidth;
    };
    const Variant variants[] = {
        {"on the base, line carets", 0, 1, noWrapWidth},
        {"translucent, block carets inside the selection, wrapped", 2, 2, 41},
        {"curses carets", 0, 0x22, noWrapWidth},
    };
    for (const Variant &variant : variants) {
        std::vector<std::string> painted[2];
        long long reads[2] = {};
        std::size_t selectionCount = 0;
        for (const bool runsKnown : {false, true}) {
            Scene scene(text);
            TestViewModel &model = scene.model;
            model.selections.clear();
            for (Position line = 0; line < lines; line++) {
                const Position start = line * 20;
                model.selections.push_back({{start + 4, 0}, {start, 0}});       // "line", made rightwards
                model.selections.push_back({{start + 6, 0}, {start + 6, 0}});   // an empty caret
                model.selections.push_back({{start + 10, 0}, {start + 14, 0}}); // " wit", made leftwards
                if (line % 7 == 0)                                              // into virtual space
                    model.selections.push_back({{start + 19, 2}, {start + 19, 0}});
                else if (line % 5 == 0) // over the line end
                    model.selections.push_back({{start + 22, 0}, {start + 17, 0}});
                else
                    model.selections.push_back({{start + 16, 0}, {start + 16, 0}});
            }
            model.mainIndex = 4 * 110 + 2;
            model.topLine = 100;
            model.wrapWidth = variant.wrapWidth;
            scene.settings.wrapMode = variant.wrapWidth == noWrapWidth ? 0 : 2;
            scene.settings.selectionLayer = variant.selectionLayer;
            scene.settings.SetElementColour(elementSelectionBack, {0x600000FFu});
            scene.settings.caretStyle = variant.caretStyle;
            scene.settings.Refresh(scene.surface, 8);
            model.runsKnown = runsKnown;
            model.selectionReads = 0;
            const RectangleD client{0, 0, 200, 15.0 * 30};
            scene.view.PaintTextArea(scene.surface, model, scene.settings, client, client);
            painted[runsKnown] = scene.surface.calls;
            reads[runsKnown] = model.selectionReads;
            selectionCount = model.selections.size();
        }
        EXPECT_EQ(painted[true], painted[false]) << variant.what;
        EXPECT_LE(reads[true], static_cast<long long>(selectionCount)) << variant.what;
        EXPECT_GT(reads[false], 10 * static_cast<long long>(selectionCount)) << variant.what;
    }
}

TEST(PaintTextArea, KeepsThePaintedLinesLaidOutBetweenPaints) {
    Scene scene("one\ntwo\nthree\nfour\n");
    ASSERT_EQ(scene.view.layoutCache.CachingLevel(), cacheCaret);
    scene.PaintText();
    // Every painted line is still laid out afterwards, not only the caret line and one other.
    for (Line line = 0; line < 4; line++) {
        const SharedLayout layout = scene.view.CachedLayoutOfLine(line, scene.model);
        EXPECT_EQ(layout->validity, validityLines) << line;
    }
    // After an edit the kept layouts are compared with the text again: the
    // changed line shows its new text, the others keep their layouts.
    const LaidOutLine *const kept = scene.view.CachedLayoutOfLine(0, scene.model).get();
    scene.document->InsertBytes(4, "xy", 2);
    scene.view.layoutCache.Invalidate(validityCheckTextAndStyles);
    auto calls = scene.PaintText();
    EXPECT_NE(Matching(calls, "Text (0,15,40,30) base=27 \"xytwo\""), "");
    EXPECT_EQ(scene.view.CachedLayoutOfLine(0, scene.model).get(), kept);
    // Scrolled by one line, each row shows its own line.
    scene.model.topLine = 1;
    calls = scene.PaintText();
    EXPECT_NE(Matching(calls, "Text (0,0,40,15) base=12 \"xytwo\""), "");
    EXPECT_NE(Matching(calls, "Text (0,15,40,30) base=27 \"three\""), "");
}

TEST(PaintTextArea, EdgeCrossesLinesAndTheAreaBelow) {
    Scene scene("ab\n");
    scene.settings.edgeMode = 1;
    scene.settings.edgeColumn = 2;
    scene.settings.edgeColour = {0xFF123456u};
    scene.surface.calls.clear();
    scene.settings.Refresh(scene.surface, 8);
    scene.view.PaintTextArea(scene.surface, scene.model, scene.settings, {0, 0, 100, 60}, {0, 0, 100, 60});
    const auto &calls = scene.surface.calls;
    EXPECT_TRUE(Has(calls, "Fill (16,0,17,15) #FF123456"));
    // Lines past the end are one filled rectangle up to the right text margin, crossed by the edge.
    EXPECT_TRUE(Has(calls, "Fill (0,30,99,60) #FFFFFFFF"));
    EXPECT_TRUE(Has(calls, "Fill (16,30,17,60) #FF123456"));
}

TEST(PaintTextArea, BufferedLinesAndPhasePasses) {
    Scene scene("ab\ncd\n");
    scene.view.bufferedDraw = true;
    scene.view.lineBuffer = scene.surface.CreatePixmap(100, 15);
    auto calls = scene.PaintText(100);
    // Each line is composed in the buffer and copied to the window at its place.
    EXPECT_TRUE(Has(calls, "Copy (0,0,99,15) from (0,0)"));
    EXPECT_TRUE(Has(calls, "Copy (0,15,99,30) from (0,0)"));
    // Unbuffered with multiple phases: every line's background before any text.
    scene.view.bufferedDraw = false;
    scene.view.SetPhasesMode(2);
    calls = scene.PaintText(100);
    const auto firstText =
        std::find_if(calls.begin(), calls.end(), [](const std::string &c) { return c.rfind("Text ", 0) == 0; });
    const auto secondLineBack = std::find(calls.begin(), calls.end(), "Fill (0,15,16,30) #FFFFFFFF");
    ASSERT_NE(firstText, calls.end());
    ASSERT_NE(secondLineBack, calls.end());
    EXPECT_LT(secondLineBack - calls.begin(), firstText - calls.begin());
    EXPECT_EQ(Matching(calls, "PushClip (0,15,"), ""); // lines are not clipped, only the text area
}

} // namespace
} // namespace Tessera::Internal
