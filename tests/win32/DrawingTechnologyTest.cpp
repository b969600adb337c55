// The drawing technology: a Direct2D technology is taken only when Direct2D
// and DirectWrite load, out-of-range values are ignored, GDI resets the
// bidirectional mode, and whatever the technology the window still draws
// its text (with GDI when no Direct2D target is made).
#include "PrintedWindow.h"
#include "TesseraWindowFixture.h"

#include "win32/direct2d/Direct2DLoader.h"

namespace Tessera::Win32::Testing {
namespace {

class DrawingTechnologyTest : public TesseraWindowTest {
protected:
    int Technology() const { return static_cast<int>(Call(ECM_GET_TECHNOLOGY)); }
    // Text pixels: those in the first line that are not the window colour.
    int InkInFirstLine() const {
        const PrintedWindow printed(editor);
        const int line = static_cast<int>(Call(ECM_TEXT_HEIGHT, 0));
        const COLORREF back = ::GetSysColor(COLOR_WINDOW);
        return printed.width * line - printed.CountInRows(back, 0, line, 0, printed.width);
    }
};

TEST_F(DrawingTechnologyTest, DirectTechnologiesNeedDirect2DAndTextIsStillDrawn) {
    SetText("Drawn whatever the technology");
    const int gdiInk = InkInFirstLine();
    ASSERT_GT(gdiInk, 20);
    const bool direct2d = LoadDirect2D();
    for (int wanted = 1; wanted <= 4; wanted++) {
        Send(ECM_SET_TECHNOLOGY, static_cast<WPARAM>(wanted));
        EXPECT_EQ(Technology(), direct2d ? wanted : 0) << "technology " << wanted;
        EXPECT_GT(InkInFirstLine(), 20) << "technology " << wanted;
    }
    for (const WPARAM ignored : {WPARAM{5}, WPARAM{7}, static_cast<WPARAM>(-1)}) {
        const int before = Technology();
        Send(ECM_SET_TECHNOLOGY, ignored);
        EXPECT_EQ(Technology(), before) << "value " << ignored;
    }
}

TEST_F(DrawingTechnologyTest, BidirectionalModeNeedsADirectTechnologyAndGdiResetsIt) {
    if (!LoadDirect2D())
        GTEST_SKIP() << "Direct2D cannot be loaded here";
    Send(ECM_SET_TECHNOLOGY, 1);
    Send(ECM_SET_BIDIRECTIONAL, 1);
    EXPECT_EQ(Call(ECM_GET_BIDIRECTIONAL), 1);
    // Another Direct2D technology keeps the mode; GDI drops it.
    Send(ECM_SET_TECHNOLOGY, 2);
    EXPECT_EQ(Call(ECM_GET_BIDIRECTIONAL), 1);
    Send(ECM_SET_TECHNOLOGY, 0);
    EXPECT_EQ(Technology(), 0);
    EXPECT_EQ(Call(ECM_GET_BIDIRECTIONAL), 0);
    Send(ECM_SET_BIDIRECTIONAL, 2);
    EXPECT_EQ(Call(ECM_GET_BIDIRECTIONAL), 0);
}

} // namespace
} // namespace Tessera::Win32::Testing
