// The call tip and the completion list when the editor draws with Direct2D:
// both draw their text in its colours through render targets of that
// technology, are measured by the same kind of surface that draws them, and
// draw with GDI when no render target can be made.
#include "Direct2DCanvas.h"
#include "PrintedWindow.h"
#include "TesseraWindowFixture.h"

#include "editor/core/EditorFront.h"
#include "view/style/ViewSettings.h"
#include "win32/calltip/Win32CallTip.h"
#include "win32/popuplist/ListBoxX.h"
#include "win32/popuplist/PopupRenderTarget.h"
#include "win32/window/CallTipWindow.h"

namespace Tessera::Win32::Testing {
namespace {

constexpr int technologyDirectWrite = 1;
constexpr int nonAntialiased = 1;
constexpr COLORREF tipBack = RGB(0xFF, 0xFF, 0xC0);
constexpr COLORREF tipFore = RGB(0x00, 0x00, 0x80);
constexpr COLORREF tipHighlight = RGB(0xE0, 0x00, 0x00);
constexpr COLORREF listFore = RGB(0x00, 0x60, 0x00);
constexpr COLORREF listBack = RGB(0xF0, 0xF0, 0xFF);
constexpr COLORREF listSelectedFore = RGB(0xFF, 0xFF, 0x00);
constexpr COLORREF listSelectedBack = RGB(0x80, 0x00, 0x80);
constexpr std::intptr_t opaque = 0xFF000000;

// Render targets the popups asked for, made or refused.
struct TargetRequests {
    int window = 0;
    int dc = 0;
    int Total() const { return window + dc; }
};
TargetRequests requests;
// The last target made, kept to see what was drawn through it.
ComReference<ID2D1RenderTarget> lastTarget;

void KeepTarget(ID2D1RenderTarget *target) {
    lastTarget.Reset();
    if (target) {
        target->AddRef();
        *lastTarget.Put() = target;
    }
}

ComReference<ID2D1RenderTarget> CountedWindowTarget(int technology, HWND window, HDC dc, const RECT &client) {
    requests.window++;
    ComReference<ID2D1RenderTarget> made = StandardPopupTargetMaker().forWindow(technology, window, dc, client);
    KeepTarget(made.Get());
    return made;
}

ComReference<ID2D1DCRenderTarget> CountedDcTarget(const D2D1_RENDER_TARGET_PROPERTIES &properties) {
    requests.dc++;
    ComReference<ID2D1DCRenderTarget> made = StandardPopupTargetMaker().forDc(properties);
    KeepTarget(made.Get());
    return made;
}

// Text drawn through the target with the aliased font quality the tests set
// leaves the target in aliased mode: a fresh target is in the default mode,
// and a GDI surface never touches it.
bool TextWasDrawnThroughLastTarget() {
    return lastTarget && lastTarget->GetTextAntialiasMode() == D2D1_TEXT_ANTIALIAS_MODE_ALIASED;
}

// Stands in for a system that has Direct2D but cannot make a target.
ComReference<ID2D1RenderTarget> RefusedWindowTarget(int, HWND, HDC, const RECT &) {
    requests.window++;
    return {};
}

ComReference<ID2D1DCRenderTarget> RefusedDcTarget(const D2D1_RENDER_TARGET_PROPERTIES &) {
    requests.dc++;
    return {};
}

constexpr PopupTargetMaker countingMaker{.forWindow = CountedWindowTarget, .forDc = CountedDcTarget};
constexpr PopupTargetMaker refusingMaker{.forWindow = RefusedWindowTarget, .forDc = RefusedDcTarget};

// The leftmost and rightmost columns holding the colour, -1 for none.
std::pair<int, int> InkedColumns(const PrintedWindow &printed, COLORREF colour, int top, int bottom) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < printed.width; x++)
        if (printed.CountInRows(colour, top, bottom, x, x + 1) > 0) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

class PopupDirect2DTest : public TesseraWindowTest {
protected:
    void SetUp() override {
        TesseraWindowTest::SetUp();
        if (!LoadDirect2D())
            GTEST_SKIP() << "Direct2D and DirectWrite cannot be loaded here";
        // Wine's DirectWrite draws only the families it has found.
        family = Internal::DirectWriteFamilyForTests();
        Call(ECM_STYLE_SET_FONT, 0, reinterpret_cast<std::intptr_t>(family.c_str()));
        // Aliased text keeps the exact colours.
        Call(ECM_SET_FONT_QUALITY, nonAntialiased);
        Send(ECM_SET_TECHNOLOGY, technologyDirectWrite);
        ASSERT_EQ(Call(ECM_GET_TECHNOLOGY), technologyDirectWrite);
        requests = {};
        previous = ReplacePopupTargetMaker(countingMaker);
    }
    void TearDown() override {
        ReplacePopupTargetMaker(previous);
        lastTarget.Reset();
        TesseraWindowTest::TearDown();
    }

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

    void ShowList(const char *list) {
        struct Element {
            int element;
            COLORREF colour;
        };
        const Element elements[] = {
            {.element = Internal::elementListText, .colour = listFore},
            {.element = Internal::elementListBack, .colour = listBack},
            {.element = Internal::elementListSelectedText, .colour = listSelectedFore},
            {.element = Internal::elementListSelectedBack, .colour = listSelectedBack},
        };
        for (const Element &e : elements)
            Call(ECM_SET_ELEMENT_COLOUR, static_cast<std::uintptr_t>(e.element), opaque | e.colour);
        Call(ECM_AUTOC_SHOW, 0, reinterpret_cast<std::intptr_t>(list));
    }
    ListBoxX &List() const {
        return dynamic_cast<ListBoxX &>(static_cast<Internal::EditorFront &>(Core()).Completion().Popup());
    }

    std::string family;
    PopupTargetMaker previous{};
};

TEST_F(PopupDirect2DTest, CallTipIsDrawnThroughATargetInItsColoursAndFitsItsMeasure) {
    SetText("call(");
    ShowTip("function(int first, int second)MMM");
    HWND tip = TipWindow();
    ASSERT_NE(tip, nullptr);
    Call(ECM_CALL_TIP_SET_HIGHLIGHT, 20, 30);
    requests = {};
    const PrintedWindow printed(tip);
    // Printing reaches a DC target bound to the print context.
    EXPECT_GE(requests.dc, 1);
    EXPECT_TRUE(TextWasDrawnThroughLastTarget());
    EXPECT_GT(printed.Count(tipBack), printed.width * printed.height / 2);
    EXPECT_GT(printed.Count(tipFore), 20);
    EXPECT_GT(printed.Count(tipHighlight), 10);
    // "int second" lies in the right part of the text, after normal text.
    const auto [litLeft, litRight] = printed.Columns(tipHighlight);
    EXPECT_GT(litLeft, printed.width / 3);
    EXPECT_GT(litLeft, InkedColumns(printed, tipFore, 0, printed.height).first);

    // The window was sized by DirectWrite's measure of the text; drawn by the
    // same measure, the text ends where the right margin (inset and
    // horizontal spacing) starts, neither cut nor short.
    const int rightMargin = Win32CallTip::inset + Internal::CallTipBox::defaultHorizontalMargin;
    const int inkEnd = InkedColumns(printed, tipFore, 0, printed.height).second;
    EXPECT_LE(inkEnd, printed.width - rightMargin);
    EXPECT_GE(inkEnd, printed.width - rightMargin - Tip().LineHeight() / 2);

    // A paint of the window asks for a render target of the technology too.
    requests = {};
    ::RedrawWindow(tip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(requests.window, 1);
    EXPECT_TRUE(TextWasDrawnThroughLastTarget());
}

TEST_F(PopupDirect2DTest, ListRowsAreDrawnThroughADcTargetInTheirColoursAndFitTheirMeasure) {
    // The longest word is wide enough that its measure sets the list's width.
    constexpr const char *words = "alpha\nMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\nomega";
    ShowList(words);
    HWND popup = ::FindWindowW(ListBoxXClassName, nullptr);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(List().ListHandle(), nullptr);
    EXPECT_GE(requests.dc, 1);
    Send(WM_KEYDOWN, VK_DOWN, 1);
    Send(WM_KEYUP, VK_DOWN, 1);
    ASSERT_EQ(Call(ECM_AUTOC_GET_SELECTED_INDEX), 1);

    const PrintedWindow printed(List().ListHandle());
    EXPECT_TRUE(TextWasDrawnThroughLastTarget());
    const int rowHeight = List().ItemHeight();
    ASSERT_GE(printed.height, 3 * rowHeight);
    EXPECT_GT(printed.CountInRows(listFore, 0, rowHeight, 0, printed.width), 5);
    EXPECT_GT(printed.CountInRows(listBack, 0, rowHeight, 0, printed.width), printed.width * rowHeight / 2);
    EXPECT_GT(printed.CountInRows(listSelectedFore, rowHeight, 2 * rowHeight, 0, printed.width), 20);
    EXPECT_GT(printed.CountInRows(listSelectedBack, rowHeight, 2 * rowHeight, 0, printed.width),
              printed.width * rowHeight / 2);
    EXPECT_GT(printed.CountInRows(listFore, 2 * rowHeight, 3 * rowHeight, 0, printed.width), 5);
    EXPECT_EQ(printed.CountInRows(listSelectedFore, 0, rowHeight, 0, printed.width), 0);

    // Measured and drawn alike, the long row ends a few pixels inside the
    // list: the rows start two pixels in and the list is four wider than the
    // measure.
    const auto [first, last] = InkedColumns(printed, listSelectedFore, rowHeight, 2 * rowHeight);
    EXPECT_GE(first, 1);
    EXPECT_LE(last, printed.width - 2);
    EXPECT_GE(last, printed.width - rowHeight);
}

TEST_F(PopupDirect2DTest, WithoutARenderTargetBothPopupsDrawWithGdi) {
    ReplacePopupTargetMaker(refusingMaker);
    ShowTip("refused(int target)");
    HWND tip = TipWindow();
    ASSERT_NE(tip, nullptr);
    const PrintedWindow tipPrinted(tip);
    EXPECT_GE(requests.Total(), 1);
    EXPECT_GT(tipPrinted.Count(tipBack), tipPrinted.width * tipPrinted.height / 2);
    EXPECT_GT(tipPrinted.Count(tipFore), 20);
    Call(ECM_CALL_TIP_CANCEL);

    requests = {};
    ShowList("first\nsecond");
    ASSERT_NE(::FindWindowW(ListBoxXClassName, nullptr), nullptr);
    const PrintedWindow listPrinted(List().ListHandle());
    EXPECT_GE(requests.dc, 1);
    const int rowHeight = List().ItemHeight();
    EXPECT_GT(listPrinted.CountInRows(listSelectedBack, 0, rowHeight, 0, listPrinted.width),
              listPrinted.width * rowHeight / 2);
    EXPECT_GT(listPrinted.CountInRows(listSelectedFore, 0, rowHeight, 0, listPrinted.width), 5);
    EXPECT_GT(listPrinted.CountInRows(listFore, rowHeight, 2 * rowHeight, 0, listPrinted.width), 5);
}

} // namespace
} // namespace Tessera::Win32::Testing
