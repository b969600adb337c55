// What the window paints, read back from a bitmap the window printed its
// client area into (WM_PRINTCLIENT): text in its style's colour, the
// selection background, the caret and the line-number margin.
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

// The window's client area as printed into a bitmap compatible with it.
class PrintedClient {
public:
    explicit PrintedClient(HWND window) {
        RECT rc{};
        ::GetClientRect(window, &rc);
        width = rc.right;
        height = rc.bottom;
        HDC windowDc = ::GetDC(window);
        HDC memory = ::CreateCompatibleDC(windowDc);
        HBITMAP bitmap = ::CreateCompatibleBitmap(windowDc, width, height);
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        printed = ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT) == 0;
        ::SelectObject(memory, old);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        ::GetDIBits(windowDc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::ReleaseDC(window, windowDc);
    }

    // Pixels of a colour (0xAABBGGRR, alpha ignored) inside [left, right) x [top, bottom).
    int Count(RgbaColour colour, int left, int top, int right, int bottom) const {
        const std::uint32_t rgb = colour.value & 0xFFFFFF;
        const std::uint32_t bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, height); y++)
            for (int x = std::max(left, 0); x < std::min(right, width); x++)
                count += (pixels[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF) == bgr;
        return count;
    }

    bool printed = false;
    int width = 0;
    int height = 0;

private:
    std::vector<std::uint32_t> pixels;
};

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
    const PrintedClient client(editor);
    ASSERT_TRUE(client.printed);
    EXPECT_GT(client.Count(red, marginWidth, 0, client.width, LineHeight()), 20);
    EXPECT_EQ(client.Count(red, marginWidth, 3 * LineHeight(), client.width, client.height), 0)
        << "no text below the last line";
}

TEST_F(PaintTest, SelectionHasItsBackground) {
    Send(WM_SETFOCUS);
    const PrintedClient before(editor);
    EXPECT_EQ(before.Count(green, 0, 0, before.width, before.height), 0);
    Call(ECM_SET_SEL, 0, 4);
    const PrintedClient after(editor);
    EXPECT_GT(after.Count(green, marginWidth, 0, after.width, LineHeight()), 4 * LineHeight());
    EXPECT_EQ(after.Count(green, marginWidth, LineHeight(), after.width, after.height), 0);
}

TEST_F(PaintTest, CaretIsDrawnAtItsPositionWhileFocused) {
    Send(WM_SETFOCUS);
    Call(ECM_SET_SEL, 5, 5);
    Core().caretShown = true;
    const POINT at = ClientPointAt(5);
    const PrintedClient client(editor);
    // The caret is a vertical bar in the caret colour (black) left of the
    // character at the position, where the text has a space before it.
    const int blackInColumn =
        client.Count(RgbaColour{0xFF000000u}, at.x - 3, at.y - LineHeight() / 2, at.x + 1, at.y + LineHeight() / 2);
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
    const PrintedClient first(editor);
    const int secondLineInk = first.Count(red, marginWidth, line, first.width, 2 * line);
    ASSERT_GT(secondLineInk, 20);
    const PrintedClient again(editor);
    EXPECT_EQ(again.Count(red, 0, 0, again.width, again.height), first.Count(red, 0, 0, first.width, first.height));
    // The caret stays on the first line while the second one grows.
    Call(ECM_INSERT_TEXT, 15, reinterpret_cast<std::intptr_t>(" MMMM MMMM"));
    const PrintedClient longer(editor);
    EXPECT_GT(longer.Count(red, marginWidth, line, longer.width, 2 * line), secondLineInk * 3 / 2);
    // The second line styled in a style of its own takes that style's colour.
    constexpr RgbaColour purple{0xFF800080u};
    Call(ECM_STYLE_SET_FORE, 7, static_cast<std::intptr_t>(purple.value & 0xFFFFFF));
    Call(ECM_START_STYLING, 11);
    Call(ECM_FILL_STYLES, 14, 7);
    const PrintedClient styled(editor);
    EXPECT_GT(styled.Count(purple, marginWidth, line, styled.width, 2 * line), 20);
    EXPECT_EQ(styled.Count(red, marginWidth, line, styled.width, 2 * line), 0);
    EXPECT_GT(styled.Count(red, marginWidth, 0, styled.width, line), 20);
}

TEST_F(PaintTest, LineNumberMarginShowsNumbersOnItsBackground) {
    const PrintedClient client(editor);
    EXPECT_GT(client.Count(sand, 0, 0, marginWidth, client.height), marginWidth * LineHeight());
    EXPECT_GT(client.Count(blue, 0, 0, marginWidth, LineHeight()), 3) << "the digit 1";
    const int textStart = Core().View().TextStart();
    EXPECT_EQ(client.Count(sand, textStart, 0, client.width, client.height), 0) << "only the margin";
}

} // namespace
} // namespace Tessera::Win32::Testing
