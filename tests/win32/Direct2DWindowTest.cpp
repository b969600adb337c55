// An editor window drawing with Direct2D: every technology paints its text in
// its colour (printing through a DC target of its own where the window's
// target draws on the screen), switching technologies back and forth keeps
// painting, and the window's render targets follow resizing.
#include "Direct2DCanvas.h"
#include "PrintedWindow.h"
#include "TesseraWindowFixture.h"

namespace Tessera::Win32::Testing {
namespace {

constexpr COLORREF redText = RGB(0xFF, 0, 0);
constexpr int styleBase = 0;
constexpr int styleLineNumbers = 32;
constexpr int nonAntialiased = 1;

class Direct2DWindowTest : public TesseraWindowTest {
protected:
    void SetUp() override {
        TesseraWindowTest::SetUp();
        if (!LoadDirect2D())
            GTEST_SKIP() << "Direct2D and DirectWrite cannot be loaded here";
        family = Internal::DirectWriteFamilyForTests();
        for (const int style : {styleBase, styleLineNumbers})
            Call(ECM_STYLE_SET_FONT, style, reinterpret_cast<std::intptr_t>(family.c_str()));
        Call(ECM_STYLE_SET_FORE, 0, redText);
        // Aliased text keeps the exact colour.
        Call(ECM_SET_FONT_QUALITY, nonAntialiased);
        SetText("MMMM MMMM\r\n\r\nMMMM");
    }
    int RedIn(int firstLine, int lines) const {
        const PrintedWindow printed(editor);
        const int height = static_cast<int>(Call(ECM_TEXT_HEIGHT, 0));
        return printed.CountInRows(redText, firstLine * height, (firstLine + lines) * height, 0, printed.width);
    }

    std::string family;
};

TEST_F(Direct2DWindowTest, EveryTechnologyPrintsTheTextInItsColour) {
    for (const int technology : {1, 2, 3, 4, 0, 1, 3, 0}) {
        Send(ECM_SET_TECHNOLOGY, static_cast<WPARAM>(technology));
        ASSERT_EQ(Call(ECM_GET_TECHNOLOGY), technology);
        EXPECT_GT(RedIn(0, 1), 40) << "technology " << technology;
        EXPECT_EQ(RedIn(1, 1), 0) << "technology " << technology << ": the empty line";
        EXPECT_GT(RedIn(2, 1), 20) << "technology " << technology;
    }
}

TEST_F(Direct2DWindowTest, PaintingAndResizingOnEveryTechnologyKeepsPrinting) {
    for (const int technology : {1, 2, 3, 4}) {
        Send(ECM_SET_TECHNOLOGY, static_cast<WPARAM>(technology));
        // A paint of the (hidden) window through its own render target, a
        // resize, and another paint: none of them may leave the window unable
        // to print.
        Send(WM_PAINT);
        ::SetWindowPos(editor, nullptr, 0, 0, clientWidth - 40, clientHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        Send(WM_PAINT);
        ::SetWindowPos(editor, nullptr, 0, 0, clientWidth, clientHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_GT(RedIn(0, 1), 40) << "technology " << technology;
    }
}

TEST_F(Direct2DWindowTest, RenderTargetsAreMadeResizedAndDroppedWhenStale) {
    WindowRenderTargets targets;
    EXPECT_TRUE(targets.DropStale()) << "nothing made yet";
    if (!targets.Create(1, editor, clientWidth, clientHeight))
        GTEST_SKIP() << "no window render target here";
    EXPECT_TRUE(targets.HasWindowTarget());
    EXPECT_NE(targets.Target(), nullptr);
    EXPECT_TRUE(targets.Resize(clientWidth / 2, clientHeight / 2));
    // Resized during a paint: kept until the next paint drops it.
    targets.MarkSizeStale();
    EXPECT_TRUE(targets.HasTarget());
    EXPECT_TRUE(targets.DropStale());
    EXPECT_FALSE(targets.HasTarget());
    // Marked current again: a new target is kept.
    ASSERT_TRUE(targets.Create(1, editor, clientWidth, clientHeight));
    EXPECT_FALSE(targets.DropStale());
    EXPECT_TRUE(targets.HasWindowTarget());

    // The DC target of technology 3: bound to a context, dropped when binding fails.
    ASSERT_TRUE(targets.Create(3, editor, clientWidth, clientHeight));
    EXPECT_FALSE(targets.HasWindowTarget());
    EXPECT_FALSE(targets.Resize(10, 10)) << "only window targets resize";
    HDC dc = ::GetDC(editor);
    EXPECT_TRUE(targets.Bind(dc, RECT{0, 0, clientWidth, clientHeight}));
    ::ReleaseDC(editor, dc);
    EXPECT_FALSE(targets.Bind(nullptr, RECT{0, 0, clientWidth, clientHeight}));
    EXPECT_FALSE(targets.HasTarget());
}

TEST_F(Direct2DWindowTest, RenderingParametersFollowTheTechnology) {
    WindowRenderTargets targets;
    targets.UpdateRenderingParams(editor, 1, false);
    IDWriteRenderingParams *made = targets.DefaultParameters();
    if (!made)
        GTEST_SKIP() << "no monitor rendering parameters here";
    // Same monitor, parameters present: kept unless forced.
    targets.UpdateRenderingParams(editor, 1, false);
    EXPECT_EQ(targets.DefaultParameters(), made);
    targets.UpdateRenderingParams(editor, 0, true);
    EXPECT_EQ(targets.DefaultParameters(), nullptr);
    EXPECT_EQ(targets.CustomParameters(), nullptr);
}

} // namespace
} // namespace Tessera::Win32::Testing
