// Sub-lines laid out by DirectWrite: tabs and representations become spacers
// of their widths, and positions, x coordinates and range intervals convert
// between the bytes of the UTF-8 text and the layout.
#include "Direct2DCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "view/layout/LaidOutLine.h"
#include "view/layout/ScreenLineText.h"
#include "view/style/ViewSettings.h"
#include "win32/direct2d/DirectWriteFont.h"
#include "win32/direct2d/DirectWriteLineLayout.h"

namespace Tessera::Internal {
namespace {

// Feeds made-up sub-lines to the DirectWrite layout code and checks the spacers and coordinates
// that come back. FakeScreenLine supplies the text, font, representation widths and tab stops, and
// the fixture's Layout turns one into a DirectWriteLineLayout for the tests to question. The font
// comes from the inherited SetUp, which skips a test where Direct2D cannot be loaded. Tests that
// need real x coordinates call HitTestingWorks first and skip without it, while those on spacer
// metrics and empty layouts run regardless.
constexpr double tabStop = 64.0;

// A sub-line of given bytes in one font, with representation widths by byte.
class FakeScreenLine : public ScreenLineText {
public:
    // The font is borrowed and must outlive the line. The base class gets a shared empty line and
    // settings, since the overrides below answer from the members instead.
    FakeScreenLine(std::string text_, const PlatformFont *font_, std::vector<double> representations_ = {})
        : ScreenLineText(EmptyLine(), 0, EmptySettings(), 500.0, 0), text(std::move(text_)), font(font_),
          representations(std::move(representations_)) {}

    std::string_view GetText() const override { return text; }
    int GetLength() const override { return static_cast<int>(text.size()); }
    // A width of 0 means the byte has no representation, so {0, 30, 0, 12} counts 2.
    int CountRepresentations() const override {
        return static_cast<int>(
            std::count_if(representations.begin(), representations.end(), [](double width) { return width > 0; }));
    }
    double GetWidth() const override { return 500.0; }
    double GetHeight() const override { return 20.0; }
    const PlatformFont *FontOfCharacter(int) const override { return font; }
    // Bytes beyond the vector have no representation, so plain text can leave the widths out.
    double WidthOfRepresentation(int i) const override {
        return static_cast<std::size_t>(i) < representations.size() ? representations[static_cast<std::size_t>(i)]
                                                                    : 0.0;
    }
    // The next stop is strictly to the right: x = 10 gives 64, and x = 64 gives 128, not 64 again.
    double NextTabPosition(double x) const override { return (std::floor(x / tabStop) + 1) * tabStop; }

private:
    // Base classes are constructed before members, so the base cannot be given a member of this
    // class; function statics exist in time and outlive each fake line.
    static const LaidOutLine &EmptyLine() {
        static const LaidOutLine line(0, 1);
        return line;
    }
    static const ViewSettings &EmptySettings() {
        static const ViewSettings settings;
        return settings;
    }

    std::string text;
    const PlatformFont *font;
    std::vector<double> representations;
};

class Direct2DLineLayout : public Direct2DFontTest {
protected:
    // Wine's DirectWrite leaves hit-testing unimplemented.
    bool HitTestingWorks() const {
        // Tries a real hit test on the second character of a small layout. A null layout also
        // counts as not working.
        Win32::ComReference<IDWriteTextLayout> probe;
        *probe.Put() = Win32::CreateTextLayout(L"ab", 2, TextFormatOf(font.get()), 100.0f, 20.0f);
        DWRITE_HIT_TEST_METRICS metrics{};
        FLOAT x = 0.0f;
        FLOAT y = 0.0f;
        return probe && SUCCEEDED(probe->HitTestTextPosition(1, FALSE, &x, &y, &metrics));
    }
    // The fake line is a temporary that is gone when this returns, so the layout has to answer
    // later calls without it. The font lives on in the fixture.
    std::unique_ptr<DirectWriteLineLayout> Layout(const std::string &text, std::vector<double> representations = {}) {
        return DirectWriteLineLayout::Create(FakeScreenLine(text, font.get(), std::move(representations)));
    }
};

TEST_F(Direct2DLineLayout, RepresentationsBecomeBlankSpacersOfTheirWidth) {
    // Control characters shown as 30- and 12-pixel representations.
    const auto represented = Layout("a\x01z\x02", {0.0, 30.0, 0.0, 12.0});
    ASSERT_EQ(represented->Spacers().size(), 2u);
    // A copy, so the interface pointers below are compared with this object's address and not with
    // the layout's own spacer.
    SpacerInlineObject spacer = represented->Spacers()[0];
    EXPECT_EQ(spacer.Width(), 30.0);
    EXPECT_EQ(represented->Spacers()[1].Width(), 12.0);
    DWRITE_INLINE_OBJECT_METRICS metrics{};
    ASSERT_EQ(spacer.GetMetrics(&metrics), S_OK);
    EXPECT_EQ(metrics.width, 30.0f);
    EXPECT_EQ(metrics.height, 2.0f);
    EXPECT_EQ(metrics.baseline, 1.0f);
    EXPECT_FALSE(metrics.supportsSideways);
    // Both start at a value other than the expected one, so NEUTRAL can only come from the call.
    DWRITE_BREAK_CONDITION before = DWRITE_BREAK_CONDITION_MUST_BREAK;
    DWRITE_BREAK_CONDITION after = DWRITE_BREAK_CONDITION_MUST_BREAK;
    ASSERT_EQ(spacer.GetBreakConditions(&before, &after), S_OK);
    EXPECT_EQ(before, DWRITE_BREAK_CONDITION_NEUTRAL);
    EXPECT_EQ(after, DWRITE_BREAK_CONDITION_NEUTRAL);
    // The layout owns its spacers: reference counting does nothing.
    EXPECT_EQ(spacer.AddRef(), 1u);
    EXPECT_EQ(spacer.Release(), 1u);
    void *object = nullptr;
    EXPECT_EQ(spacer.QueryInterface(__uuidof(IDWriteInlineObject), &object), S_OK);
    EXPECT_EQ(object, static_cast<IDWriteInlineObject *>(&spacer));
    EXPECT_EQ(spacer.QueryInterface(__uuidof(IUnknown), &object), S_OK);
    EXPECT_EQ(spacer.QueryInterface(__uuidof(IDWriteTextFormat), &object), E_NOINTERFACE);
    // The successful query before left a pointer here, so this shows that a refused query clears
    // it.
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(spacer.QueryInterface(__uuidof(IUnknown), nullptr), E_POINTER);
}

TEST_F(Direct2DLineLayout, TabsReachTheNextTabStop) {
    if (!HitTestingWorks())
        GTEST_SKIP() << "DirectWrite hit-testing is not implemented here";
    const auto tabbed = Layout("a\tb");
    ASSERT_EQ(tabbed->Spacers().size(), 1u);
    const double afterA = tabbed->XFromPosition(1);
    EXPECT_GT(afterA, 0.0);
    // The spacer fills only what is left up to the stop: were the letter 9 wide, it would be 64 -
    // 9 = 55.
    EXPECT_NEAR(tabbed->Spacers()[0].Width(), tabStop - afterA, 0.01);
    EXPECT_NEAR(tabbed->XFromPosition(2), tabStop, 0.01) << "b starts at the next tab stop";
    const auto represented = Layout("a\x01z", {0.0, 30.0, 0.0});
    // Byte 1 is the control character, so the distance from position 1 to 2 is its spacer alone.
    EXPECT_NEAR(represented->XFromPosition(2) - represented->XFromPosition(1), 30.0, 0.01);
}

TEST_F(Direct2DLineLayout, PositionsAndCoordinatesConvertThroughUtf8) {
    if (!HitTestingWorks())
        GTEST_SKIP() << "DirectWrite hit-testing is not implemented here";
    // U+00E9 takes two bytes, U+1F600 four bytes and two UTF-16 units.
    const std::string text = "\xC3\xA9x\xF0\x9F\x98\x80y";
    // The characters start at bytes 0, 2, 3 and 7, and the text ends at 8. In UTF-16 units they
    // start at 0, 1, 2 and 4, so an unconverted offset would give a wrong x.
    const auto layout = Layout(text);
    const double afterAccent = layout->XFromPosition(2);
    const double afterX = layout->XFromPosition(3);
    const double afterEmoji = layout->XFromPosition(7);
    EXPECT_EQ(layout->XFromPosition(0), 0.0);
    EXPECT_GT(afterAccent, 0.0);
    EXPECT_GT(afterX, afterAccent);
    EXPECT_GT(afterEmoji, afterX);
    // Past the end counts as the end.
    EXPECT_EQ(layout->XFromPosition(100), layout->XFromPosition(text.size()));

    // Just inside a character: by character its start, else the nearer edge.
    EXPECT_EQ(layout->PositionFromX(afterAccent + 1, true), 2u);
    EXPECT_EQ(layout->PositionFromX(afterX - 1, false), 3u);
    // One pixel before the emoji's right edge: by character gives its first byte, 3, while the
    // nearer edge is the one after its four bytes, 7.
    EXPECT_EQ(layout->PositionFromX(afterEmoji - 1, true), 3u);
    EXPECT_EQ(layout->PositionFromX(afterEmoji - 1, false), 7u);
    EXPECT_EQ(layout->PositionFromX(1000.0, false), text.size());

    // One run of left-to-right text gives one interval, whichever end comes first.
    const std::vector<IntervalD> forward = layout->FindRangeIntervals(2, 7);
    ASSERT_EQ(forward.size(), 1u);
    EXPECT_NEAR(forward[0].left, afterAccent, 0.01);
    EXPECT_NEAR(forward[0].right, afterEmoji, 0.01);
    EXPECT_EQ(layout->FindRangeIntervals(7, 2), forward);
    EXPECT_TRUE(layout->FindRangeIntervals(3, 3).empty());
}

TEST_F(Direct2DLineLayout, EmptyLinesAndFontsWithoutFormatsGiveEmptyLayouts) {
    const std::shared_ptr<PlatformFont> gdiFont = CreateFontForTechnology({.name = "Tahoma", .size = 16.0});
    // The list's unique_ptr elements cannot be copied, hence the reference. The second line has a
    // tab, yet without a text format it gets no spacer either.
    for (const auto &layout : {Layout(""), DirectWriteLineLayout::Create(FakeScreenLine("a\tb", gdiFont.get(), {}))}) {
        EXPECT_EQ(layout->PositionFromX(50.0, true), 0u);
        // Position 2 is past the end of the first text but inside the second; both give 0.
        EXPECT_EQ(layout->XFromPosition(2), 0.0);
        EXPECT_TRUE(layout->FindRangeIntervals(0, 2).empty());
        EXPECT_TRUE(layout->Spacers().empty());
    }
    // The surface hands out the same kind of layout.
    Direct2DSurface surface;
    // No device was attached to this surface, so laying out a line must not depend on one.
    const std::unique_ptr<ScreenLineLayout> fromSurface =
        surface.LayoutScreenLine(FakeScreenLine("ab", font.get(), {}));
    ASSERT_NE(dynamic_cast<DirectWriteLineLayout *>(fromSurface.get()), nullptr);
}

} // namespace
} // namespace Tessera::Internal
