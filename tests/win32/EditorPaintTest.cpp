// What the window paints, read back from a bitmap the window printed its
// client area into (WM_PRINTCLIENT): text in its style's colour, the
// selection background, the caret and the line-number margin.
#include "PrintedWindow.h"
#include "TesseraWindowFixture.h"

#include "view/editorview/EditorViewServices.h"
#include "view/style/ViewSettings.h"

namespace Tessera::Win32::Testing {
namespace {

using Internal::RgbaColour;

constexpr RgbaColour red{0xFF0000FFu}; // 0xAABBGGRR
constexpr RgbaColour green{0xFF00C000u};
constexpr RgbaColour blue{0xFFFF0000u};
constexpr RgbaColour sand{0xFF80C0E0u};
constexpr int marginWidth = 40;

// Pixels of a colour inside [left, right) x [top, bottom). RgbaColour is
// 0xAABBGGRR, so without its alpha it is a COLORREF.
int Count(const PrintedWindow &client, RgbaColour colour, int left, int top, int right, int bottom) {
    return client.CountInRows(static_cast<COLORREF>(colour.value & 0xFFFFFF), top, bottom, left, right);
}

class PaintTest : public TesseraWindowTest {
protected:
    void SetUp() override {
        TesseraWindowTest::SetUp();
        Internal::ViewSettings &settings = static_cast<Internal::EditorViewServices &>(Core().View()).Settings();
        settings.styles[Internal::styleDefault].foreground = red;
        settings.styles[Internal::styleLineNumber].foreground = blue;
        settings.styles[Internal::styleLineNumber].background = sand;
        settings.margins[0].type = Internal::marginNumbers;
        settings.margins[0].width = marginWidth;
        settings.SetElementColour(Internal::elementSelectionBack, green);
        settings.caretLineHighlighted = false;
        Core().RestyleAndRedraw();
        SetText("MMMM MMMM\r\nMMMM\r\n");
    }

    int LineHeight() const { return static_cast<int>(Call(ECM_TEXT_HEIGHT, 0)); }
};

TEST_F(PaintTest, TextIsDrawnInItsStyleColour) {
    const PrintedWindow client(editor);
    ASSERT_TRUE(client.printed);
    EXPECT_GT(Count(client, red, marginWidth, 0, client.width, LineHeight()), 20);
    EXPECT_EQ(Count(client, red, marginWidth, 3 * LineHeight(), client.width, client.height), 0)
        << "no text below the last line";
}

TEST_F(PaintTest, SelectionHasItsBackground) {
    Send(WM_SETFOCUS);
    const PrintedWindow before(editor);
    EXPECT_EQ(Count(before, green, 0, 0, before.width, before.height), 0);
    Call(ECM_SET_SEL, 0, 4);
    const PrintedWindow after(editor);
    EXPECT_GT(Count(after, green, marginWidth, 0, after.width, LineHeight()), 4 * LineHeight());
    EXPECT_EQ(Count(after, green, marginWidth, LineHeight(), after.width, after.height), 0);
}

TEST_F(PaintTest, CaretIsDrawnAtItsPositionWhileFocused) {
    Send(WM_SETFOCUS);
    Call(ECM_SET_SEL, 5, 5);
    Core().caretShown = true;
    const POINT at = ClientPointAt(5);
    const PrintedWindow client(editor);
    // The caret is a vertical bar in the caret colour (black) left of the
    // character at the position, where the text has a space before it.
    const int blackInColumn =
        Count(client, RgbaColour{0xFF000000u}, at.x - 3, at.y - LineHeight() / 2, at.x + 1, at.y + LineHeight() / 2);
    EXPECT_GE(blackInColumn, LineHeight() - 2);
}

// Painting keeps the lines on screen laid out between paints; what changes in
// them must still show at the next paint.
TEST_F(PaintTest, RepaintsShowEditsAndNewStylesOfLinesKeptLaidOut) {
    // A document with style bytes, so that the second line can be styled.
    const std::intptr_t document = Call(ECM_CREATE_DOCUMENT, 0, 0);
    Call(ECM_SET_DOC_POINTER, 0, document);
    Call(ECM_RELEASE_DOCUMENT, 0, document);
    SetText("MMMM MMMM\r\nMMMM\r\n");
    const int line = LineHeight();
    const PrintedWindow first(editor);
    const int secondLineInk = Count(first, red, marginWidth, line, first.width, 2 * line);
    ASSERT_GT(secondLineInk, 20);
    const PrintedWindow again(editor);
    EXPECT_EQ(Count(again, red, 0, 0, again.width, again.height), Count(first, red, 0, 0, first.width, first.height));
    // The caret stays on the first line while the second one grows.
    Call(ECM_INSERT_TEXT, 15, reinterpret_cast<std::intptr_t>(" MMMM MMMM"));
    const PrintedWindow longer(editor);
    EXPECT_GT(Count(longer, red, marginWidth, line, longer.width, 2 * line), secondLineInk * 3 / 2);
    // The second line styled in a style of its own takes that style's colour.
    constexpr RgbaColour purple{0xFF800080u};
    Call(ECM_STYLE_SET_FORE, 7, static_cast<std::intptr_t>(purple.value & 0xFFFFFF));
    Call(ECM_START_STYLING, 11);
    Call(ECM_FILL_STYLES, 14, 7);
    const PrintedWindow styled(editor);
    EXPECT_GT(Count(styled, purple, marginWidth, line, styled.width, 2 * line), 20);
    EXPECT_EQ(Count(styled, red, marginWidth, line, styled.width, 2 * line), 0);
    EXPECT_GT(Count(styled, red, marginWidth, 0, styled.width, line), 20);
}

TEST_F(PaintTest, LineNumberMarginShowsNumbersOnItsBackground) {
    const PrintedWindow client(editor);
    EXPECT_GT(Count(client, sand, 0, 0, marginWidth, client.height), marginWidth * LineHeight());
    EXPECT_GT(Count(client, blue, 0, 0, marginWidth, LineHeight()), 3) << "the digit 1";
    const int textStart = Core().View().TextStart();
    EXPECT_EQ(Count(client, sand, textStart, 0, client.width, client.height), 0) << "only the margin";
}

} // namespace
} // namespace Tessera::Win32::Testing
