// The call tip's window, driven through the editor's messages: it is made,
// placed and painted with the tip's colours and highlight, clicks on its
// arrows reach the parent, and it comes back after being cancelled.
#include "PopupTargetStandIn.h"
#include "PrintedWindow.h"
#include "TesseraWindowFixture.h"

#include "base/handles/GdiHandles.h"
#include "editor/core/EditorFront.h"
#include "win32/calltip/Win32CallTip.h"
#include "win32/window/CallTipWindow.h"

namespace Tessera::Win32::Testing {
namespace {

constexpr COLORREF tipBack = RGB(0xFF, 0xFF, 0xC0);
constexpr COLORREF tipFore = RGB(0x00, 0x00, 0x80);
constexpr COLORREF tipHighlight = RGB(0xE0, 0x00, 0x00);

class CallTipWindowTest : public TesseraWindowTest {
protected:
    void ShowTip(const char *text) {
        Call(ECM_CALL_TIP_SET_BACK, tipBack);
        Call(ECM_CALL_TIP_SET_FORE, tipFore);
        Call(ECM_CALL_TIP_SET_HIGHLIGHT_FORE, tipHighlight);
        Call(ECM_CALL_TIP_SHOW, 0, reinterpret_cast<std::intptr_t>(text));
    }
    HWND TipWindow() const { return ::FindWindowW(CallTipClassName, nullptr); }
    Win32CallTip &Tip() const {
        return static_cast<Win32CallTip &>(static_cast<Internal::EditorFront &>(Core()).CallTip());
    }
    Internal::RectangleD Area() const { return static_cast<Internal::EditorFront &>(Core()).callTipArea; }
    int ClickCount() const {
        return static_cast<int>(std::count(record.notifyCodes.begin(), record.notifyCodes.end(), ECN_CALL_TIP_CLICK));
    }
};

TEST_F(CallTipWindowTest, TipIsShownSizedAndPaintedInItsColours) {
    SetText("call(");
    ShowTip("function(int first, int second)");
    HWND tip = TipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(::IsWindowVisible(tip));
    // A popup owned by a child window belongs to the child's top-level window.
    EXPECT_EQ(::GetWindow(tip, GW_OWNER), parent);
    RECT placed{};
    ::GetWindowRect(tip, &placed);
    const Internal::RectangleD area = static_cast<Internal::EditorFront &>(Core()).callTipArea;
    EXPECT_EQ(placed.right - placed.left, static_cast<LONG>(area.right) - static_cast<LONG>(area.left));
    EXPECT_EQ(placed.bottom - placed.top, static_cast<LONG>(area.bottom) - static_cast<LONG>(area.top));
    // The measured text fits: wider than a few characters, taller than the margins.
    EXPECT_GT(placed.right - placed.left, 2 * Internal::CallTipBox::defaultHorizontalMargin + 60);
    EXPECT_GT(placed.bottom - placed.top, 2 * Internal::CallTipBox::defaultVerticalMargin + 4);

    const PrintedWindow plain(tip);
    EXPECT_GT(plain.Count(tipBack), plain.width * plain.height / 2);
    EXPECT_GT(plain.Count(tipFore, Internal::CallTipBox::defaultHorizontalMargin, plain.width - 1), 20);
    EXPECT_EQ(plain.Count(tipHighlight), 0);

    // Highlighting "int second": its pixels lie in the right part of the text only.
    Call(ECM_CALL_TIP_SET_HIGHLIGHT, 20, 30);
    const PrintedWindow lit(tip);
    EXPECT_GT(lit.Count(tipHighlight), 10);
    const auto [litLeft, litRight] = lit.Columns(tipHighlight);
    EXPECT_GT(litLeft, lit.width / 2);
    EXPECT_LT(litRight, lit.width);
    EXPECT_LT(lit.Count(tipFore, litLeft, litRight), lit.Count(tipFore) / 2 + 5);
}

TEST_F(CallTipWindowTest, WithTheCallTipStyleItsColoursAndTabStopsAreUsed) {
    constexpr COLORREF styleBack = RGB(0x20, 0x40, 0x60);
    constexpr COLORREF styleFore = RGB(0xF0, 0xF0, 0x10);
    Call(ECM_STYLE_SET_BACK, Internal::EditorFront::callTipStyle, styleBack);
    Call(ECM_STYLE_SET_FORE, Internal::EditorFront::callTipStyle, styleFore);
    // Setting tab stops switches the tip to the call-tip style.
    Call(ECM_CALL_TIP_SET_TAB_SIZE, 8);
    Call(ECM_CALL_TIP_SHOW, 0, reinterpret_cast<std::intptr_t>("a\tb"));
    HWND tip = TipWindow();
    ASSERT_NE(tip, nullptr);
    const PrintedWindow printed(tip);
    EXPECT_GT(printed.Count(styleBack), printed.width * printed.height / 2);
    EXPECT_GT(printed.Count(styleFore), 5);
    // "a", a tab of eight spaces and "b": wider than the three characters alone.
    const int spaceWidth = static_cast<int>(Call(ECM_TEXT_WIDTH, 0, reinterpret_cast<std::intptr_t>(" ")));
    EXPECT_GE(printed.width, 2 * Internal::CallTipBox::defaultHorizontalMargin + 8 * spaceWidth);
}

TEST_F(CallTipWindowTest, CancelDestroysTheWindowAndShowingMakesItAgain) {
    ShowTip("first()");
    ASSERT_NE(TipWindow(), nullptr);
    Call(ECM_CALL_TIP_CANCEL);
    EXPECT_EQ(TipWindow(), nullptr);
    EXPECT_EQ(Call(ECM_CALL_TIP_ACTIVE), 0);
    ShowTip("second()");
    HWND again = TipWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(::IsWindowVisible(again));
    EXPECT_EQ(Call(ECM_CALL_TIP_ACTIVE), 1);
}

TEST_F(CallTipWindowTest, ClicksReportWhichArrowWasHit) {
    ShowTip("\001\002 overload 1 of 2\nvoid f(int)");
    HWND tip = TipWindow();
    ASSERT_NE(tip, nullptr);
    const Internal::RectangleD up = Tip().UpArrow();
    const Internal::RectangleD down = Tip().DownArrow();
    // Two boxes side by side on the first line, as wide as nine tenths of a line.
    ASSERT_GT(up.Width(), 0);
    EXPECT_EQ(down.left, up.right);
    EXPECT_EQ(up.Width(), Tip().LineHeight() * 9 / 10);
    const PrintedWindow painted(tip);
    // Each box is filled with the text colour around its arrow.
    EXPECT_GT(painted.Count(tipFore, static_cast<int>(up.left), static_cast<int>(down.right)), 20);
    const int lineMiddle = static_cast<int>((up.top + up.bottom) / 2);
    struct Click {
        int x;
        bool nonClient;
        int expected;
    };
    const int upMiddle = static_cast<int>((up.left + up.right) / 2);
    const int downMiddle = static_cast<int>((down.left + down.right) / 2);
    const Click clicks[] = {
        {.x = upMiddle, .nonClient = false, .expected = Internal::CallTipBox::clickUpArrow},
        {.x = downMiddle, .nonClient = false, .expected = Internal::CallTipBox::clickDownArrow},
        {.x = painted.width - 5, .nonClient = false, .expected = Internal::CallTipBox::clickElsewhere},
        // Clicks on the tip arrive as non-client clicks at screen points.
        {.x = downMiddle, .nonClient = true, .expected = Internal::CallTipBox::clickDownArrow},
        {.x = 1, .nonClient = true, .expected = Internal::CallTipBox::clickElsewhere},
    };
    EXPECT_EQ(::SendMessageW(tip, WM_NCHITTEST, 0, 0), HTCAPTION);
    int sent = 0;
    for (const Click &click : clicks) {
        if (click.nonClient) {
            POINT screen{click.x, lineMiddle};
            ::ClientToScreen(tip, &screen);
            ::SendMessageW(tip, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
        } else {
            ::SendMessageW(tip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, lineMiddle));
            ::SendMessageW(tip, WM_LBUTTONUP, 0, MAKELPARAM(click.x, lineMiddle));
        }
        EXPECT_EQ(Tip().clickResult, click.expected) << "x " << click.x << " non-client " << click.nonClient;
        EXPECT_EQ(ClickCount(), ++sent);
    }
}

TEST_F(CallTipWindowTest, ArrowsMoveTheWindowSoTheTextAfterThemStartsAtThePoint) {
    SetText("call(");
    ShowTip("plain(int)");
    const Internal::RectangleD plain = Area();
    ASSERT_EQ(Tip().TextStart(), Win32CallTip::inset);
    Call(ECM_CALL_TIP_CANCEL);
    ShowTip("\001arrow(int)");
    const Internal::RectangleD arrowed = Area();
    // Without arrows the text starts a tab origin (inset and margin) right of
    // the window's edge; after an arrow it starts at the point itself.
    const int arrowWidth = Tip().ArrowWidth();
    EXPECT_EQ(Tip().TextStart(), Win32CallTip::inset + Internal::CallTipBox::defaultHorizontalMargin + arrowWidth);
    EXPECT_EQ(plain.left - arrowed.left, Tip().TextStart() - Win32CallTip::inset);
}

TEST_F(CallTipWindowTest, TipIsMeasuredAndDrawnWithTheFontOfItsStyle) {
    constexpr char text[] = "measure(int width)";
    struct Case {
        bool callTipStyle;
        int styleSize;
    };
    // Style 0 serves until tab stops switch the tip to the call-tip style.
    const Case cases[] = {
        {.callTipStyle = false, .styleSize = 0},
        {.callTipStyle = true, .styleSize = 24},
        {.callTipStyle = true, .styleSize = 6},
    };
    // Every style takes style 0's font before the call-tip style gets its own size.
    Call(ECM_STYLE_CLEAR_ALL);
    Internal::RectangleD sizes[std::size(cases)]{};
    double fontSizes[std::size(cases)]{};
    for (std::size_t i = 0; i < std::size(cases); i++) {
        if (cases[i].callTipStyle) {
            Call(ECM_STYLE_SET_SIZE, Internal::EditorFront::callTipStyle, cases[i].styleSize);
            Call(ECM_CALL_TIP_SET_TAB_SIZE, 4);
        }
        ShowTip(text);
        ASSERT_NE(TipWindow(), nullptr);
        ASSERT_NE(Tip().Font(), nullptr);
        sizes[i] = Area();
        fontSizes[i] = Tip().Font()->Parameters().size;
        // The window shows what was measured: the text's pixels reach its right part.
        const PrintedWindow printed(TipWindow());
        EXPECT_GT(printed.Count(tipFore, printed.width * 2 / 3, printed.width), 0) << "case " << i;
        Call(ECM_CALL_TIP_CANCEL);
    }
    EXPECT_GT(fontSizes[1], fontSizes[0]);
    EXPECT_LT(fontSizes[2], fontSizes[0]);
    EXPECT_GT(sizes[1].Width(), sizes[0].Width() * 3 / 2);
    EXPECT_GT(sizes[1].Height(), sizes[0].Height());
    EXPECT_LT(sizes[2].Width(), sizes[0].Width());
    EXPECT_LT(sizes[2].Height(), sizes[0].Height());
}

TEST_F(CallTipWindowTest, TabStopsAndAHighlightAcrossLinesFollowTheLayout) {
    // A tab at the start of a line moves the text a whole tab stop right of
    // the tab origin.
    Call(ECM_CALL_TIP_SET_TAB_SIZE, 6);
    ShowTip("\tb");
    ASSERT_NE(TipWindow(), nullptr);
    const int tabOrigin = Win32CallTip::inset + Internal::CallTipBox::defaultHorizontalMargin;
    const int stop = tabOrigin + Tip().tabWidth;
    ASSERT_GT(Tip().tabWidth, 0);
    // Tab stops count average characters, which are wider than spaces in a
    // proportional font.
    const auto spaceWidth = static_cast<int>(Call(ECM_TEXT_WIDTH, 0, reinterpret_cast<std::intptr_t>(" ")));
    EXPECT_GT(Tip().tabWidth, 6 * spaceWidth);
    {
        const PrintedWindow printed(TipWindow());
        // The first column inside the border where the glyph leaves the background.
        int inked = printed.width;
        for (int x = 1; x < printed.width - 1 && inked == printed.width; x++)
            if (printed.CountInRows(tipBack, 1, printed.height - 1, x, x + 1) < printed.height - 2)
                inked = x;
        EXPECT_GE(inked, stop);
        EXPECT_LT(inked, stop + Tip().LineHeight() / 2);
    }
    Call(ECM_CALL_TIP_CANCEL);

    // Bytes 2 to 6 hold "c", the line end and "de": both lines show some of
    // the highlight, and each keeps text in the normal colour.
    ShowTip("abc\ndef");
    Call(ECM_CALL_TIP_SET_HIGHLIGHT, 2, 6);
    const PrintedWindow printed(TipWindow());
    // The middle halves of the two lines, where the short letters lie; each
    // line's box starts one pixel above its text's top.
    const int lineHeight = Tip().LineHeight();
    const int firstTop = Internal::CallTipBox::defaultVerticalMargin + 1;
    struct Band {
        int top;
        int bottom;
    };
    const Band lines[] = {{firstTop + lineHeight / 4, firstTop + lineHeight * 3 / 4},
                          {firstTop + lineHeight + lineHeight / 4, firstTop + lineHeight + lineHeight * 3 / 4}};
    const auto columns = [&](const Band &band, COLORREF colour) {
        int first = printed.width;
        int last = -1;
        for (int x = 0; x < printed.width; x++)
            if (printed.CountInRows(colour, band.top, band.bottom, x, x + 1) > 0) {
                first = std::min(first, x);
                last = x;
            }
        return std::pair<int, int>{first, last};
    };
    for (const Band &band : lines) {
        EXPECT_GE(columns(band, tipHighlight).second, 0) << "line at " << band.top;
        EXPECT_GE(columns(band, tipFore).second, 0) << "line at " << band.top;
    }
    // On the first line the highlight lies right of the normal text, on the second left of it.
    EXPECT_GT(columns(lines[0], tipHighlight).first, columns(lines[0], tipFore).second);
    EXPECT_LT(columns(lines[1], tipHighlight).second, columns(lines[1], tipFore).first);
}

TEST_F(CallTipWindowTest, TipSitsOnePixelBelowOrAboveTheLineAndGrowsByWholeLines) {
    // The caret line lies where a three-line tip fits above it and a one-line tip below.
    SetText("one\ntwo\nthree\nfour\nfive\nsix(");
    const auto caret = static_cast<Internal::Position>(Call(ECM_GET_LENGTH));
    Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(caret));
    const double lineTop = Core().PointFromPosition(caret, 0).y;
    const auto textHeight = static_cast<double>(Call(ECM_TEXT_HEIGHT, 0));
    // The tip is placed at the position the message names.
    const auto showAtCaret = [&](const char *text) {
        Call(ECM_CALL_TIP_SHOW, static_cast<std::uintptr_t>(caret), reinterpret_cast<std::intptr_t>(text));
    };
    showAtCaret("f(int a)");
    const Internal::RectangleD below = Area();
    EXPECT_EQ(below.top, lineTop + textHeight + Win32CallTip::verticalOffset);
    Call(ECM_CALL_TIP_CANCEL);

    Call(ECM_CALL_TIP_SET_PLACE_ABOVE, 1);
    showAtCaret("f(int a)\nf(int a, int b)\nf()");
    const Internal::RectangleD above = Area();
    EXPECT_EQ(above.bottom, lineTop - Win32CallTip::verticalOffset);
    // Two more lines make the tip two line heights taller.
    EXPECT_EQ(above.Height() - below.Height(), 2 * Tip().LineHeight());
}

// With a Direct2D technology the tip is measured by DirectWrite when it opens
// and drawn through a render target of that technology.
using CallTipDirect2DTest = WithDirectWrite<CallTipWindowTest>;

TEST_F(CallTipDirect2DTest, TipIsDrawnThroughATargetInItsColoursAndFitsItsMeasure) {
    SetText("call(");
    ShowTip("function(int first, int second)MMM");
    HWND tip = TipWindow();
    ASSERT_NE(tip, nullptr);
    Call(ECM_CALL_TIP_SET_HIGHLIGHT, 20, 30);
    Requests() = {};
    const PrintedWindow printed(tip);
    // Printing reaches a DC target bound to the print context.
    EXPECT_GE(Requests().dc, 1);
    EXPECT_TRUE(PopupTargetStandIn::TextWasDrawnThroughLastTarget());
    EXPECT_GT(printed.Count(tipBack), printed.width * printed.height / 2);
    EXPECT_GT(printed.Count(tipFore), 20);
    EXPECT_GT(printed.Count(tipHighlight), 10);
    // "int second" lies in the right part of the text, after normal text.
    const auto [foreLeft, foreEnd] = printed.Columns(tipFore);
    const auto [litLeft, litEnd] = printed.Columns(tipHighlight);
    EXPECT_GT(litLeft, printed.width / 3);
    EXPECT_GT(litLeft, foreLeft);

    // The window was sized by DirectWrite's measure of the text; drawn by the
    // same measure, the text ends where the right margin (inset and
    // horizontal spacing) starts, neither cut nor short.
    const int rightMargin = Win32CallTip::inset + Internal::CallTipBox::defaultHorizontalMargin;
    EXPECT_LE(foreEnd, printed.width - rightMargin + 1);
    EXPECT_GE(foreEnd, printed.width - rightMargin - Tip().LineHeight() / 2);

    // A paint of the window draws through a window target of its own.
    Requests() = {};
    ::RedrawWindow(tip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(Requests().window, 1);
    EXPECT_TRUE(PopupTargetStandIn::TextWasDrawnThroughLastTarget());
}

TEST_F(CallTipDirect2DTest, WithoutARenderTargetTheTipIsDrawnWithGdi) {
    RefuseTargets();
    ShowTip("refused(int target)");
    HWND tip = TipWindow();
    ASSERT_NE(tip, nullptr);
    const PrintedWindow printed(tip);
    EXPECT_GE(Requests().Total(), 1);
    EXPECT_GT(printed.Count(tipBack), printed.width * printed.height / 2);
    EXPECT_GT(printed.Count(tipFore), 20);
    ::RedrawWindow(tip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GE(Requests().window, 1);
}

} // namespace
} // namespace Tessera::Win32::Testing
