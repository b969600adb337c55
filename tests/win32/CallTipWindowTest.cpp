// The call tip's window, driven through the editor's messages: it is made,
// placed and painted with the tip's colours and highlight, clicks on its
// arrows reach the parent, and it comes back after being cancelled.
#include "PrintedWindow.h"
#include "TesseraWindowFixture.h"

#include "editor/core/EditorFront.h"
#include "win32/handles/GdiHandles.h"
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
    Internal::CallTipBox &Tip() const { return static_cast<Internal::EditorFront &>(Core()).CallTip(); }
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
    // The arrows are laid out when the tip is painted.
    const PrintedWindow painted(tip);
    EXPECT_GT(painted.Count(tipFore, 0, Internal::CallTipBox::defaultHorizontalMargin + 30), 10);
    const int lineMiddle = Internal::CallTipBox::defaultVerticalMargin + 5;
    struct Click {
        int x;
        int expected;
    };
    // The arrows are square and about as wide as three quarters of a line.
    const Click clicks[] = {
        {.x = Internal::CallTipBox::defaultHorizontalMargin + 2, .expected = Internal::CallTipBox::clickUpArrow},
        {.x = Internal::CallTipBox::defaultHorizontalMargin + 12, .expected = Internal::CallTipBox::clickDownArrow},
        {.x = painted.width - 5, .expected = Internal::CallTipBox::clickElsewhere},
    };
    int sent = 0;
    for (const Click &click : clicks) {
        ::SendMessageW(tip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, lineMiddle));
        ::SendMessageW(tip, WM_LBUTTONUP, 0, MAKELPARAM(click.x, lineMiddle));
        EXPECT_EQ(Tip().clickResult, click.expected) << "x " << click.x;
        EXPECT_EQ(ClickCount(), ++sent);
    }
}

} // namespace
} // namespace Tessera::Win32::Testing
