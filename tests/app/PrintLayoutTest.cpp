// Page geometry, header and footer choices and the page loop of printing.
#include "app/core/print/PrintLayout.h"
#include "app/core/print/PageLoop.h"
#include "app/core/print/PrintChoices.h"

#include "tests/app/NarrowText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

// A US letter page at 600 dpi with a quarter inch unprintable on the left and
// top and a little less on the right and bottom.
constexpr PrinterPage Letter{.dpiX = 600,
                             .dpiY = 600,
                             .physicalWidth = 5100,
                             .physicalHeight = 6600,
                             .offsetX = 150,
                             .offsetY = 150,
                             .printableWidth = 4830,
                             .printableHeight = 6330};

TEST(PrintMargins, UnsetMarginsTakeTheLocaleDefaultAllTogether) {
    const PrintMargins fresh;
    const PrintMargins us = WithDefaultPrintMargins(fresh, MeasureSystem::Us);
    EXPECT_EQ(us.left, 1000);
    EXPECT_EQ(us.bottom, 1000);
    EXPECT_EQ(WithDefaultPrintMargins(fresh, MeasureSystem::Metric).top, 2000);
    // One unset side resets all four: a half-kept set would mix units.
    const PrintMargins partly{.left = 500, .top = 0, .right = -1, .bottom = 700};
    const PrintMargins reset = WithDefaultPrintMargins(partly, MeasureSystem::Metric);
    EXPECT_EQ(reset.left, 2000);
    EXPECT_EQ(reset.right, 2000);
    const PrintMargins set{.left = 0, .top = 0, .right = 0, .bottom = 0};
    EXPECT_EQ(WithDefaultPrintMargins(set, MeasureSystem::Us).left, 0) << "zero is a chosen margin";
}

TEST(PrintMargins, ConvertedToPrinterPixelsButNeverInsideTheUnprintableEdge) {
    EXPECT_EQ(Letter.UnprintableRight(), 120);
    EXPECT_EQ(Letter.UnprintableBottom(), 120);
    struct Case {
        const char *what;
        PrintMargins margins;
        MeasureSystem system;
        PixelBox pixels;
    };
    const Case cases[] = {
        {"one inch, US", {1000, 1000, 1000, 1000}, MeasureSystem::Us, {600, 600, 600, 600}},
        {"20 mm, metric", {2000, 2000, 2000, 2000}, MeasureSystem::Metric, {472, 472, 472, 472}},
        {"all zero: the printable edge", {0, 0, 0, 0}, MeasureSystem::Us, {150, 150, 120, 120}},
        {"too small sides are raised", {100, 0, 2000, 10}, MeasureSystem::Us, {150, 150, 1200, 120}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MarginsInPixels(c.margins, Letter, c.system), c.pixels) << c.what;
    // Different resolutions across and down.
    PrinterPage wide = Letter;
    wide.dpiX = 1200;
    const PixelBox m = MarginsInPixels({1000, 1000, 1000, 1000}, wide, MeasureSystem::Us);
    EXPECT_EQ(m.left, 1200);
    EXPECT_EQ(m.top, 600);
}

TEST(PageGeometry, TextRectangleWithHeaderAndFooterBands) {
    const PixelBox margins{600, 600, 600, 600};
    const PageGeometry g = LayOutPage(Letter, margins, 100, 60);
    EXPECT_EQ(g.text, (PixelBox{450, 600, 4350, 5760})) << "top = 600 - 150 + 100 + 50; bottom = 6600-600-150-90";
    EXPECT_EQ(g.page, (PixelBox{0, 0, 4829, 6329}));
    EXPECT_EQ(g.headerBand, (PixelBox{450, 450, 4350, 550}));
    EXPECT_EQ(g.footerBand, (PixelBox{450, 5790, 4350, 5850}));
    EXPECT_EQ(g.headerRuleY, 575);
    EXPECT_EQ(g.footerRuleY, 5775);

    // Without header and footer the text reaches the margins.
    const PageGeometry bare = LayOutPage(Letter, margins, 0, 0);
    EXPECT_EQ(bare.text, (PixelBox{450, 450, 4350, 5850}));
    // All-zero margins: text starts at the printable area's origin.
    const PageGeometry edge = LayOutPage(Letter, MarginsInPixels({0, 0, 0, 0}, Letter, MeasureSystem::Us), 0, 0);
    EXPECT_EQ(edge.text.left, 0);
    EXPECT_EQ(edge.text.top, 0);
    EXPECT_EQ(edge.text.right, Letter.printableWidth);
    EXPECT_EQ(edge.text.bottom, Letter.printableHeight);
}

TEST(PageGeometry, HeaderAndFooterFontsAreSmallerThanTheText) {
    // 10 pt text at 600 dpi: header 9.5 pt, footer 8 pt.
    EXPECT_EQ(HeaderFontHeight(1000, 600), 79);
    EXPECT_EQ(FooterFontHeight(1000, 600), 66);
    EXPECT_EQ(HeaderFontHeight(1000, 96), 12);
}

TEST(PrintChoices, HeaderAndFooterKinds) {
    struct Case {
        int header;
        int footer;
        HeaderFooterParts parts;
    };
    const Case cases[] = {
        {0, 0, {.header = true, .date = true, .time = true, .footer = true}},
        {1, 0, {.header = true, .date = true, .time = false, .footer = true}},
        {2, 1, {.header = true, .date = false, .time = false, .footer = false}},
        {3, 1, {.header = false, .date = false, .time = false, .footer = false}},
    };
    for (const Case &c : cases) {
        const HeaderFooterParts parts = PartsToPrint(c.header, c.footer);
        EXPECT_EQ(parts.header, c.parts.header) << c.header;
        EXPECT_EQ(parts.date, c.parts.date) << c.header;
        EXPECT_EQ(parts.time, c.parts.time) << c.header;
        EXPECT_EQ(parts.footer, c.parts.footer) << c.footer;
    }
}

TEST(PrintChoices, ZoomTypedIntoTheDialog) {
    struct Case {
        std::u16string_view text;
        int zoom;
    };
    const Case cases[] = {
        {u"150%", 150}, {u"10", 10},   {u"500", 500}, {u" 75 %", 75}, {u"9", 100},
        {u"501", 100},  {u"abc", 100}, {u"", 100},    {u"%50", 100},  {u"99999999999999999999", 100},
        {u"+50", 100},  {u"-50", 100},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParsePrintZoom(c.text), c.zoom) << Narrow(c.text);
}

TEST(PrintChoices, ChoiceListsAndPageNumbers) {
    const std::vector<std::u16string> items = SplitChoiceList(u"Page Number||Leave blank|");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Narrow(items[1]), "Leave blank");
    EXPECT_TRUE(SplitChoiceList(u"").empty());
    EXPECT_EQ(Narrow(PageNumberText(u"Page %s", 7, u",")), "Page 7");
    EXPECT_EQ(Narrow(PageNumberText(u"Page %s", 1000, u".")), "Page 1.000");
    EXPECT_EQ(Narrow(PageNumberText(u"Seite %s von", 12, u",")), "Seite 12 von");
}

// Lays out pages of a fixed size and records what it was asked.
class FixedPages : public PageSink {
public:
    explicit FixedPages(std::intptr_t perPage) : perPage(perPage) {}
    std::intptr_t Measure(std::intptr_t start, std::intptr_t end) override {
        measured++;
        return Next(start, end);
    }
    std::intptr_t Print(int page, std::intptr_t start, std::intptr_t end) override {
        printed.push_back(page);
        starts.push_back(start);
        return Next(start, end);
    }
    std::intptr_t perPage;
    int measured = 0;
    std::vector<int> printed;
    std::vector<std::intptr_t> starts;

private:
    std::intptr_t Next(std::intptr_t start, std::intptr_t end) const { return std::min(start + perPage, end); }
};

TEST(PageLoop, PrintsEveryPageOrOnlyTheChosenRange) {
    FixedPages all(100);
    EXPECT_EQ(RunPageLoop(0, 550, {}, all), 6);
    EXPECT_EQ(all.printed, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(all.measured, 0);

    // Pages 3 and 4 of 6: the first two are laid out only to find where page 3 begins.
    FixedPages range(100);
    EXPECT_EQ(RunPageLoop(0, 550, {.chosen = true, .from = 3, .to = 4}, range), 2);
    EXPECT_EQ(range.printed, (std::vector<int>{3, 4}));
    EXPECT_EQ(range.starts, (std::vector<std::intptr_t>{200, 300}));
    EXPECT_EQ(range.measured, 2);

    // A range past the document's end prints nothing.
    FixedPages beyond(100);
    EXPECT_EQ(RunPageLoop(0, 150, {.chosen = true, .from = 5, .to = 9}, beyond), 0);

    // A selection starts printing on page 1 from its own start.
    FixedPages selection(100);
    EXPECT_EQ(RunPageLoop(420, 480, {}, selection), 1);
    EXPECT_EQ(selection.starts, (std::vector<std::intptr_t>{420}));
}

TEST(PageLoop, AnEmptyDocumentGetsOnePageAndAStuckLayoutEnds) {
    FixedPages empty(100);
    EXPECT_EQ(RunPageLoop(0, 0, {}, empty), 1);
    // A text area too small for any line: the same position would come back for ever.
    FixedPages stuck(0);
    EXPECT_EQ(RunPageLoop(0, 500, {}, stuck), 1);
    FixedPages stuckMeasuring(0);
    EXPECT_EQ(RunPageLoop(0, 500, {.chosen = true, .from = 2, .to = 3}, stuckMeasuring), 0);
    EXPECT_EQ(stuckMeasuring.measured, 1);
}

} // namespace
} // namespace Korvelin::App
