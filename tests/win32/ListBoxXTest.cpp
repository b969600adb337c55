// The completion list's popup ("ListBoxX") driven through the editor: it is
// made and sized to its rows, the editor's keys move its selection and
// scroll it, Enter and a double click insert the chosen word and tell the
// parent, and rows are painted with the selection colours and their images.
#include "PrintedWindow.h"
#include "TesseraWindowFixture.h"

#include "editor/core/EditorFront.h"
#include "win32/popuplist/ListBoxX.h"

namespace Tessera::Win32::Testing {
namespace {

constexpr const char *fruit = "apple\nbanana\ncherry\ndate\nelder\nfig\ngrape";
constexpr int fruitCount = 7;

class ListBoxXTest : public TesseraWindowTest {
protected:
    void ShowList(const char *list) {
        Call(ECM_AUTOC_SHOW, 0, reinterpret_cast<std::intptr_t>(list));
        popup = ::FindWindowW(ListBoxXClassName, nullptr);
    }
    ListBoxX &List() const {
        return dynamic_cast<ListBoxX &>(static_cast<Internal::EditorFront &>(Core()).Completion().Popup());
    }
    int Selected() const { return static_cast<int>(Call(ECM_AUTOC_GET_SELECTED_INDEX)); }
    void Key(WPARAM key) const {
        Send(WM_KEYDOWN, key, 1);
        Send(WM_KEYUP, key, 1);
    }
    int Count(unsigned int code) const {
        return static_cast<int>(std::count(record.notifyCodes.begin(), record.notifyCodes.end(), code));
    }
    int RowHeight() const { return static_cast<int>(Call(ECM_TEXT_HEIGHT, 0)); }

    HWND popup = nullptr;
};

TEST_F(ListBoxXTest, ListIsShownSizedToTheRowLimitAndFollowsTheKeys) {
    ShowList(fruit);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(::IsWindowVisible(popup));
    EXPECT_EQ(Call(ECM_AUTOC_ACTIVE), 1);
    RECT client{};
    ::GetClientRect(popup, &client);
    // Five rows of the default row limit, with a scroll bar for the other two.
    EXPECT_EQ(client.bottom, 5 * RowHeight());
    EXPECT_TRUE(::GetWindowLongPtrW(popup, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(Selected(), 0);

    struct Step {
        WPARAM key;
        int selected;
        int top;
    };
    const Step steps[] = {
        {.key = VK_DOWN, .selected = 1, .top = 0}, {.key = VK_DOWN, .selected = 2, .top = 0},
        {.key = VK_NEXT, .selected = 6, .top = 2}, {.key = VK_DOWN, .selected = 6, .top = 2},
        {.key = VK_HOME, .selected = 0, .top = 0}, {.key = VK_END, .selected = fruitCount - 1, .top = 2},
        {.key = VK_UP, .selected = 5, .top = 2},
    };
    for (const Step &step : steps) {
        Key(step.key);
        EXPECT_EQ(Selected(), step.selected) << "key " << step.key;
        EXPECT_EQ(List().TopIndex(), step.top) << "key " << step.key;
    }

    Key(VK_RETURN);
    EXPECT_EQ(Text(), "fig");
    EXPECT_EQ(Count(ECN_AUTOC_SELECTION), 1);
    EXPECT_EQ(Call(ECM_AUTOC_ACTIVE), 0);
    EXPECT_EQ(::FindWindowW(ListBoxXClassName, nullptr), nullptr);
}

TEST_F(ListBoxXTest, DoubleClickOnARowInsertsItsWord) {
    ShowList(fruit);
    ASSERT_NE(popup, nullptr);
    const int row = RowHeight();
    // A single click selects and reports the change without completing.
    ::SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 2 * row + row / 2));
    ::SendMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(10, 2 * row + row / 2));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Text(), "");
    // A double click below the last row does nothing.
    ASSERT_TRUE(::SetWindowPos(popup, nullptr, 0, 0, 200, 12 * row, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    ::SendMessageW(popup, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10 * row));
    EXPECT_EQ(Call(ECM_AUTOC_ACTIVE), 1);
    EXPECT_EQ(Count(ECN_AUTOC_SELECTION), 0);

    ::SendMessageW(popup, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 1 * row + row / 2));
    EXPECT_EQ(Text(), "banana");
    EXPECT_EQ(Count(ECN_AUTOC_SELECTION), 1);
    EXPECT_EQ(Call(ECM_AUTOC_ACTIVE), 0);
}

TEST_F(ListBoxXTest, ListGoesAboveTheWordWhenTheMonitorEndsBelowIt) {
    RECT work{};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    struct Case {
        int editorTop;
        bool above;
    };
    const Case cases[] = {
        {.editorTop = static_cast<int>(work.top), .above = false},
        {.editorTop = static_cast<int>(work.bottom) - 2 * RowHeight(), .above = true},
    };
    for (const Case &place : cases) {
        ASSERT_TRUE(::SetWindowPos(parent, nullptr, 0, place.editorTop, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE));
        POINT wordTop{0, 0};
        ::ClientToScreen(editor, &wordTop);
        ShowList(fruit);
        ASSERT_NE(popup, nullptr);
        RECT placed{};
        ::GetWindowRect(popup, &placed);
        if (place.above)
            EXPECT_LE(placed.bottom, wordTop.y) << "top " << place.editorTop;
        else
            EXPECT_GE(placed.top, wordTop.y + RowHeight()) << "top " << place.editorTop;
        // Kept inside the work area either way.
        EXPECT_GE(placed.top, work.top);
        EXPECT_LE(placed.bottom, work.bottom);
        Call(ECM_AUTOC_CANCEL);
    }
}

TEST_F(ListBoxXTest, RowsArePaintedInTheSelectionColoursWithTheirImages) {
    constexpr int imageSize = 6;
    // An opaque pure red image, and one left fully transparent.
    constexpr const char *red = "/* XPM */\n"
                                "static const char *red[] = {\n"
                                "\"6 6 1 1\",\n"
                                "\"r c #FF0000\",\n"
                                "\"rrrrrr\",\n\"rrrrrr\",\n\"rrrrrr\",\n\"rrrrrr\",\n\"rrrrrr\",\n\"rrrrrr\"};\n";
    constexpr const char *clear = "/* XPM */\n"
                                  "static const char *clear[] = {\n"
                                  "\"6 6 1 1\",\n"
                                  "\". c None\",\n"
                                  "\"......\",\n\"......\",\n\"......\",\n\"......\",\n\"......\",\n\"......\"};\n";
    Call(ECM_REGISTER_LIST_IMAGE, 1, reinterpret_cast<std::intptr_t>(red));
    Call(ECM_REGISTER_LIST_IMAGE, 2, reinterpret_cast<std::intptr_t>(clear));
    ShowList("alpha\t1\nbeta\t2\ngamma");
    ASSERT_NE(popup, nullptr);
    Key(VK_DOWN);
    ASSERT_EQ(Selected(), 1);

    const PrintedWindow printed(popup);
    const int row = RowHeight();
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const auto rowCount = [&](COLORREF colour, int item, int left, int right) {
        return printed.CountInRows(colour, item * row, (item + 1) * row, left, right);
    };
    const int imageLeft = ListBoxX::textInset;
    const int imageRight = imageLeft + imageSize;
    EXPECT_EQ(rowCount(RGB(0xFF, 0, 0), 0, imageLeft, imageRight), imageSize * imageSize);
    EXPECT_EQ(rowCount(RGB(0xFF, 0, 0), 1, 0, printed.width), 0);
    // The selected row's background, its transparent image included.
    EXPECT_GT(rowCount(highlight, 1, 0, printed.width), printed.width * row / 2);
    EXPECT_EQ(rowCount(highlight, 1, imageLeft, imageRight), imageSize * row);
    EXPECT_EQ(rowCount(highlight, 0, 0, printed.width), 0);
    EXPECT_GT(rowCount(window, 2, 0, printed.width), printed.width * row / 2);
}

} // namespace
} // namespace Tessera::Win32::Testing
