#include <gtest/gtest.h>

#include <string>

#include "support/DocumentOfText.h"
#include "support/RecordingSurface.h"
#include "support/TestViewModel.h"
#include "view/paint/TextView.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Internal {
namespace {

using Display::TextView;
using Testing::RecordingSurface;
using Testing::TestViewModel;

// A document, a model, settings refreshed on the 8-pixel recording surface.
struct ViewFixture {
    explicit ViewFixture(const std::string &text, int tabSize = 8, LongLineLayoutSizes longLineSizes = {})
        : document(Testing::DocumentOf(text)), model(*document), view(longLineSizes) {
        document->SetTabWidth(tabSize);
        settings.Refresh(surface, tabSize);
    }
    std::shared_ptr<LaidOutLine> LayOut(Line line, int width = noWrapWidth, int mode = layoutQuery, int offset = 0) {
        auto layout = view.CachedLayoutOfLine(line, model);
        view.LayOutDocumentLine(model, &surface, settings, *layout, width, mode, offset);
        return layout;
    }
    // Wraps every line at the model's wrap width, as the editor's wrapping pass would.
    void WrapAll() {
        for (Line line = 0; line < document->LineCount(); line++) {
            auto layout = LayOut(line, model.wrapWidth);
            model.SetHeight(line, layout->subLineCount + model.annotationLines[line]);
        }
    }
    std::unique_ptr<TextDocument> document;
    TestViewModel model;
    RecordingSurface surface{false};
    ViewSettings settings;
    TextView view;
};

TEST(TextViewLayout, TabStops) {
    struct Case {
        const char *text;
        double tabEnd;
    };
    // Tab width 64 (8 characters of 8 pixels), minimum 2 pixels.
    const Case cases[] = {{"ab\tx", 64}, {"abcdefgh\tx", 128}, {"abcdef\tx", 64}, {"\tx", 64}};
    for (const Case &c : cases) {
        ViewFixture f(c.text);
        auto layout = f.LayOut(0);
        const int tab = static_cast<int>(std::string(c.text).find('\t'));
        EXPECT_EQ(layout->positions[tab + 1], c.tabEnd) << c.text;
    }
    TextView view;
    EXPECT_TRUE(view.AddTabStop(0, 100));
    EXPECT_FALSE(view.AddTabStop(0, 100));
    EXPECT_EQ(view.NextTabstopPosition(0, 97, 64), 100);
    EXPECT_EQ(view.NextTabstopPosition(0, 98, 64), 128);
    EXPECT_EQ(view.GetNextTabStop(0, 50), 100);
    EXPECT_TRUE(view.ClearTabStops(0));
    EXPECT_EQ(view.GetNextTabStop(0, 50), 0);
}

TEST(TextViewLayout, LinesRepresentationsAndTabDrawMode) {
    ViewFixture f("a\x01"
                  "b\n\nlast");
    auto layout = f.LayOut(0);
    // The control character is a blob of "SOH": 3 characters and the blob's extra 3 pixels.
    EXPECT_EQ(layout->positions[2], 8 + 27);
    EXPECT_EQ(layout->length, 3);
    EXPECT_EQ(layout->validity, validityLines);
    auto empty = f.LayOut(1, 100);
    EXPECT_EQ(empty->length, 0);
    EXPECT_EQ(empty->wrapWidth, 100);
    ViewFixture g("a\tb");
    g.settings.tabDrawMode = 2;
    auto drawnTab = g.LayOut(0);
    EXPECT_EQ(drawnTab->positions[2], 8 + 2 * 8 + 3); // "HT" as a blob
}

TEST(TextViewLayout, InvisibleAndItalicStyles) {
    ViewFixture f("abcdef");
    f.document->BeginStylingAt(0);
    f.document->FillStyle(2, 0);
    f.document->FillStyle(2, 3);
    f.document->FillStyle(2, 4);
    f.settings.styles[3].visible = false;
    f.settings.styles[3].SetInvisibleRepresentation("...");
    f.settings.styles[4].italic = 1;
    f.settings.InvalidateFonts();
    f.settings.Refresh(f.surface, 8);
    auto layout = f.LayOut(0);
    // The hidden "cd" takes the width of its representation; the italic end adds 2 pixels.
    EXPECT_EQ(layout->positions[4], 16 + 24);
    EXPECT_EQ(layout->positions[6], 16 + 24 + 16 + 2);
}

TEST(TextViewLayout, LongLineMeasuredInSteps) {
    // Below the length from which lines are laid out a window at a time.
    ViewFixture f(std::string(1 << 20, 'a'), 8, LongLineLayoutSizes{.windowedFrom = 2 << 20});
    f.model.budgetExpired = true; // the paint's time is up as soon as it is polled
    auto layout = f.LayOut(0, noWrapWidth, layoutPaint);
    EXPECT_GT(layout->measuredLength, 4096);
    EXPECT_LT(layout->measuredLength, 1 << 20);
    // Painting never measures a kept partial layout further; queries do, step by step.
    const int afterPaint = layout->measuredLength;
    f.view.LayOutDocumentLine(f.model, &f.surface, f.settings, *layout, noWrapWidth, layoutPaint, 0);
    EXPECT_EQ(layout->measuredLength, afterPaint);
    f.view.LayOutDocumentLine(f.model, &f.surface, f.settings, *layout, noWrapWidth, layoutQuery, 500000);
    EXPECT_LT(layout->measuredLength, 500000 + 2 * 4096);
    EXPECT_GE(layout->measuredLength, 500000);
    // With several processors the rest is measured in parallel and ends as one line.
    f.model.processors = 4;
    while (layout->measuredLength < layout->length)
        f.view.LayOutDocumentLine(f.model, &f.surface, f.settings, *layout, noWrapWidth, layoutQuery, 1 << 20);
    EXPECT_EQ(layout->positions[layout->length], 8.0 * (1 << 20));
}

// A long line is laid out in pieces: a query
// measures the line up to what it asks about, and the layout holds the
// characters of a window around it, not of the whole line.
TEST(TextViewLayout, LongLineHeldInAWindow) {
    ViewFixture f(std::string(1 << 20, 'a'));
    auto layout = f.LayOut(0, noWrapWidth, layoutQuery, 900000);
    ASSERT_TRUE(layout->Windowed());
    EXPECT_TRUE(layout->HoldsOffset(900000));
    EXPECT_LT(layout->windowEnd - layout->windowStart, 1 << 17);
    EXPECT_EQ(layout->XOfOffset(900000), 8.0 * 900000);
    EXPECT_GE(layout->measuredLength, 900000);
    EXPECT_LT(layout->measuredLength, 1 << 20);
    // Measured on to its end, the line's width is its whole width.
    auto whole = f.LayOut(0, noWrapWidth, layoutQuery, 1 << 20);
    EXPECT_EQ(whole->LineWidth(), 8.0 * (1 << 20));
}

TEST(TextViewLayout, WrapIndentAndMarkers) {
    ViewFixture f("    abcdefghij klmnopqrstuvwxyz");
    f.settings.wrapMode = 1;
    f.settings.wrapIndentMode = 1;
    auto layout = f.LayOut(0, 15 * 8 + 4 * 8 + 40);
    EXPECT_EQ(layout->subLineCount, 2);
    EXPECT_EQ(layout->subLineIndent, 32); // the line's own indentation
    // Too narrow for 15 characters after the indentation: only the added part.
    auto narrow = f.LayOut(0, 100);
    EXPECT_EQ(narrow->subLineIndent, 0);
    f.settings.wrapMarkerFlags = 2;
    f.view.layoutCache.Invalidate(validityPositions); // as the editor does when wrap settings change
    auto marked = f.LayOut(0, 100);
    EXPECT_EQ(marked->subLineIndent, 8);
}

TEST(TextViewQueries, PointPositionRoundTripsOnWrappedLines) {
    const std::string lines[] = {"\tint x = 1;  \xC3\xA9t\xC3\xA9 \xE4\xB8\x80\xE4\xB8\x80 words that wrap around",
                                 "second\tline with \xF0\x9F\x98\x80 emoji and more words", "", "end"};
    std::string text;
    for (const std::string &line : lines)
        text += line + "\n";
    ViewFixture f(text, 4);
    f.settings.wrapMode = 1;
    f.model.wrapWidth = 120;
    f.WrapAll();
    EXPECT_GT(f.model.DisplayLineCount(), 5);
    const RectangleD client{0, 0, 400, 400};
    TextDocument &document = *f.document;
    for (Position p = 0; p <= document.Length(); p = document.SnapOutsideCharacter(p + 1, 1, true)) {
        const PointD pt = f.view.PointOfPosition(&f.surface, f.model, {p, 0}, 0, f.settings, 0, client);
        // Positions convert to points and back; the point is taken inside the display line.
        const ViewPosition back =
            f.view.PositionFromPoint(&f.surface, f.model, {pt.x, pt.y + 1}, false, false, false, f.settings, client);
        EXPECT_EQ(back.position, p) << "at " << p << " x " << pt.x << " y " << pt.y;
        if (p == document.Length())
            break;
    }
}

TEST(TextViewQueries, DisplayLinesAndVirtualSpace) {
    ViewFixture f("abcdefghij\nxy\n");
    f.settings.wrapMode = 2;
    f.model.wrapWidth = 41;
    f.WrapAll();
    ASSERT_EQ(f.model.Height(0), 2);
    EXPECT_EQ(f.view.DisplayLineFromPosition(&f.surface, f.model, 5, f.settings), 1);
    EXPECT_EQ(f.view.DisplayLineFromPosition(&f.surface, f.model, 4, f.settings), 0);
    const TextView::Bounds second = f.view.DisplayLineBounds(&f.surface, f.model, 1, f.settings);
    EXPECT_EQ(second.start, 5);
    EXPECT_EQ(second.end, 11);
    EXPECT_EQ(f.view.DisplayLineStartOrEnd(&f.surface, f.model, 7, true, f.settings), 5);
    EXPECT_EQ(f.view.DisplayLineStartOrEnd(&f.surface, f.model, 2, false, f.settings), 4);
    const RectangleD client{0, 0, 400, 400};
    const double end = f.settings.textStart + 16; // line "xy" ends 16 pixels in
    struct Case {
        double dx;
        Position space;
    };
    for (const Case c : {Case{3, 0}, Case{5, 1}, Case{1.4 * 8, 1}, Case{1.6 * 8, 2}, Case{-20, 0}}) {
        const ViewPosition hit = f.view.PositionFromPoint(&f.surface, f.model, {end + c.dx, 2 * 15 + 2}, false, false,
                                                          true, f.settings, client);
        if (c.dx > 0) {
            EXPECT_EQ(hit.position, 13) << c.dx;
            EXPECT_EQ(hit.virtualSpace, c.space) << c.dx;
        } else {
            EXPECT_EQ(hit.virtualSpace, 0);
        }
    }
    // Below the last line: the document's end, or nothing when invalid answers are allowed.
    EXPECT_EQ(
        f.view.PositionFromPoint(&f.surface, f.model, {20, 1000}, false, false, false, f.settings, client).position,
        f.document->Length());
    EXPECT_EQ(
        f.view.PositionFromPoint(&f.surface, f.model, {20, 1000}, true, false, false, f.settings, client).position, -1);
    // A line start asked with the line-end flag stands for the end of the previous line.
    const PointD atEnd = f.view.PointOfPosition(&f.surface, f.model, {11, 0}, 0, f.settings, pointLineEnd, client);
    EXPECT_EQ(atEnd.y, 15);
    EXPECT_EQ(atEnd.x, f.settings.textStart + 5 * 8);
    // A click in the wrap indent of a later sub-line maps to its first character.
    EXPECT_EQ(f.view.PositionFromLineX(&f.surface, f.model, 1, 100, f.settings).virtualSpace, 11);
}

} // namespace
} // namespace Tessera::Internal
