// The completion list's popup ("ListBoxX") driven through the editor: it is
// made and sized to its rows, the editor's keys move its selection and
// scroll it, Enter and a double click insert the chosen word and tell the
// parent, rows are painted with the selection colours and their images, and
// one frame serves every list of the editor.
#include "PopupTargetStandIn.h"
#include "PrintedWindow.h"
#include "TesseraWindowFixture.h"
#include "support/WordListCases.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "base/handles/GdiHandles.h"
#include "editor/core/EditorFront.h"
#include "view/style/ViewSettings.h"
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

// Messages sent to this thread's windows while a hook counts them.
int sentWhileShowing = 0;

LRESULT CALLBACK CountSentMessage(int code, WPARAM wParam, LPARAM lParam) {
    sentWhileShowing++;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(ListBoxXTest, ListIsShownSizedToTheRowLimitAndFollowsTheKeys) {
    EXPECT_EQ(Call(ECM_AUTOC_GET_MAX_HEIGHT), ListBoxX::defaultRowLimit);
    Call(ECM_AUTOC_SET_MAX_HEIGHT, 5);
    ShowList(fruit);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(::IsWindowVisible(popup));
    EXPECT_EQ(Call(ECM_AUTOC_ACTIVE), 1);
    RECT client{};
    ::GetClientRect(popup, &client);
    // Five rows of the row limit, with a scroll bar for the other two.
    EXPECT_EQ(client.bottom, 5 * RowHeight());
    ASSERT_NE(List().ListHandle(), nullptr);
    EXPECT_EQ(::SendMessageW(List().ListHandle(), LB_GETCOUNT, 0, 0), fruitCount);
    EXPECT_TRUE(::GetWindowLongPtrW(List().ListHandle(), GWL_STYLE) & WS_VSCROLL);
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
    EXPECT_FALSE(::IsWindowVisible(popup));
    EXPECT_FALSE(List().IsOpen());
}

TEST_F(ListBoxXTest, NextListReusesTheHiddenFrameWithOnlyItsOwnItems) {
    Call(ECM_AUTOC_SET_MAX_HEIGHT, 3);
    ShowList(fruit);
    ASSERT_NE(popup, nullptr);
    const HWND first = popup;
    const HWND firstRows = List().ListHandle();
    Key(VK_END);
    ASSERT_EQ(Selected(), fruitCount - 1);
    ASSERT_GT(List().TopIndex(), 0);
    Call(ECM_AUTOC_CANCEL);
    EXPECT_EQ(Call(ECM_AUTOC_ACTIVE), 0);
    // Cancelled, the frame stays, hidden and empty.
    ASSERT_TRUE(::IsWindow(first));
    EXPECT_FALSE(::IsWindowVisible(first));
    EXPECT_EQ(::SendMessageW(firstRows, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(List().SelectedIndex(), -1);

    const int selectionChanges = Count(ECN_AUTOC_SELECTION_CHANGED);
    ShowList("kiwi\nlemon");
    EXPECT_EQ(popup, first);
    EXPECT_EQ(List().Handle(), first);
    EXPECT_EQ(List().ListHandle(), firstRows);
    EXPECT_TRUE(::IsWindowVisible(first));
    EXPECT_EQ(Call(ECM_AUTOC_ACTIVE), 1);
    EXPECT_EQ(::SendMessageW(firstRows, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(List().ItemCount(), 2);
    EXPECT_EQ(List().ItemText(1), "lemon");
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(List().TopIndex(), 0);
    EXPECT_EQ(Count(ECN_AUTOC_SELECTION_CHANGED), selectionChanges + 1);
    RECT client{};
    ::GetClientRect(first, &client);
    EXPECT_EQ(client.bottom, 2 * RowHeight());
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Text(), "lemon");

    // A list shown while one is open takes the same frame too.
    ShowList(fruit);
    ShowList("kiwi\nlemon\nmango");
    EXPECT_EQ(popup, first);
    EXPECT_EQ(List().ItemCount(), 3);
    EXPECT_EQ(::SendMessageW(firstRows, LB_GETCOUNT, 0, 0), 3);

    // The frame goes with the editor window.
    ::DestroyWindow(editor);
    editor = nullptr;
    EXPECT_FALSE(::IsWindow(first));
}

TEST_F(ListBoxXTest, DoubleClickOnARowInsertsItsWord) {
    ShowList(fruit);
    ASSERT_NE(popup, nullptr);
    HWND rows = List().ListHandle();
    ASSERT_NE(rows, nullptr);
    const int row = RowHeight();
    // A single click selects and reports the change without completing.
    const int changes = Count(ECN_AUTOC_SELECTION_CHANGED);
    ::SendMessageW(rows, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 2 * row + row / 2));
    ::SendMessageW(rows, WM_LBUTTONUP, 0, MAKELPARAM(10, 2 * row + row / 2));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Count(ECN_AUTOC_SELECTION_CHANGED), changes + 1);
    EXPECT_EQ(Text(), "");
    // The list never takes the focus from the editor.
    EXPECT_NE(::GetFocus(), rows);
    // A double click below the last row does nothing.
    ASSERT_TRUE(::SetWindowPos(popup, nullptr, 0, 0, 200, 12 * row, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    ::SendMessageW(rows, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10 * row));
    EXPECT_EQ(Call(ECM_AUTOC_ACTIVE), 1);
    EXPECT_EQ(Count(ECN_AUTOC_SELECTION), 0);

    ::SendMessageW(rows, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 1 * row + row / 2));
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

    const PrintedWindow printed(List().ListHandle());
    const int row = RowHeight();
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const auto rowCount = [&](COLORREF colour, int item, int left, int right) {
        return printed.CountInRows(colour, item * row, (item + 1) * row, left, right);
    };
    // Images are centred in a column one pixel in from the left.
    const int imageLeft = 1;
    const int imageRight = imageLeft + imageSize;
    EXPECT_EQ(List().ImageColumn(), imageSize + 2);
    EXPECT_EQ(rowCount(RGB(0xFF, 0, 0), 0, imageLeft, imageRight), imageSize * imageSize);
    EXPECT_EQ(rowCount(RGB(0xFF, 0, 0), 1, 0, printed.width), 0);
    // The selected row's background right of the image column; the column,
    // with its transparent image, keeps the list's background.
    EXPECT_GT(rowCount(highlight, 1, 0, printed.width), printed.width * row / 2);
    EXPECT_EQ(rowCount(highlight, 1, 0, List().ImageColumn()), 0);
    EXPECT_EQ(rowCount(window, 1, imageLeft, imageRight), imageSize * row);
    EXPECT_EQ(rowCount(highlight, 0, 0, printed.width), 0);
    EXPECT_GT(rowCount(window, 2, 0, printed.width), printed.width * row / 2);
}

TEST_F(ListBoxXTest, ItemsAreSplitAtSeparatorsWithTheirImageNumbers) {
    ListBoxX list;
    for (const Tessera::Internal::Testing::WordListCase &c : Tessera::Internal::Testing::WordListCases()) {
        list.FillFromText(c.text.c_str(), ' ', '?');
        ASSERT_EQ(list.ItemCount(), static_cast<int>(c.words.size())) << c.text;
        for (int i = 0; i < list.ItemCount(); i++) {
            EXPECT_EQ(list.ItemText(i), c.words[static_cast<std::size_t>(i)]) << c.text << " item " << i;
            EXPECT_EQ(list.ItemImage(i), c.images[static_cast<std::size_t>(i)]) << c.text << " item " << i;
        }
        EXPECT_EQ(list.ItemText(list.ItemCount()), "");
        EXPECT_EQ(list.ItemText(-1), "");
    }
    list.SetMeanCharWidth(8, 10.0);
    EXPECT_EQ(list.MinimumWidth(), 120);
}

TEST_F(ListBoxXTest, RowsAndFrameFollowTheListStyleFont) {
    struct Measured {
        int itemHeight;
        LONG width;
        double fontSize;
        int textWidth;
    };
    // Rows after the first (the selected one) are drawn in the window text colour.
    constexpr const char *words = "first\nconstant\ncontinue";
    const auto measure = [&]() {
        ShowList(words);
        EXPECT_NE(popup, nullptr);
        RECT placed{};
        ::GetWindowRect(popup, &placed);
        const PrintedWindow printed(List().ListHandle());
        const auto [left, right] = printed.Columns(::GetSysColor(COLOR_WINDOWTEXT));
        const Measured m{.itemHeight = List().ItemHeight(),
                         .width = placed.right - placed.left,
                         .fontSize = List().Font() ? List().Font()->Parameters().size : 0.0,
                         .textWidth = right - left};
        EXPECT_EQ(::SendMessageW(List().ListHandle(), LB_GETITEMHEIGHT, 0, 0), m.itemHeight);
        Call(ECM_AUTOC_CANCEL);
        return m;
    };
    // Every style takes style 0's font before the list style gets its own size.
    Call(ECM_STYLE_CLEAR_ALL);
    const Measured normal = measure();
    EXPECT_EQ(normal.itemHeight, RowHeight());
    EXPECT_GT(normal.textWidth, 10);
    constexpr int listStyle = 40;
    Call(ECM_STYLE_SET_SIZE, listStyle, 28);
    Call(ECM_AUTOC_SET_LIST_STYLE, listStyle);
    const Measured large = measure();
    EXPECT_GT(large.fontSize, normal.fontSize);
    EXPECT_GT(large.itemHeight, normal.itemHeight * 3 / 2);
    EXPECT_GT(large.width, normal.width * 3 / 2);
    EXPECT_GT(large.textWidth, normal.textWidth * 2);
}

TEST_F(ListBoxXTest, ImagesAreDrawnAtTheImageScale) {
    constexpr int side = 8;
    std::vector<unsigned char> green(side * side * 4);
    for (std::size_t i = 0; i < green.size(); i += 4) {
        green[i + 1] = 0xFF;
        green[i + 3] = 0xFF;
    }
    Call(ECM_SET_RGBA_IMAGE_WIDTH, side);
    Call(ECM_SET_RGBA_IMAGE_HEIGHT, side);
    Call(ECM_REGISTER_LIST_RGBA_IMAGE, 3, reinterpret_cast<std::intptr_t>(green.data()));
    struct Case {
        int percent;
        int shown;
    };
    const Case cases[] = {{.percent = 100, .shown = side}, {.percent = 300, .shown = 3 * side}};
    for (const Case &c : cases) {
        Call(ECM_AUTOC_SET_IMAGE_SCALE, c.percent);
        ShowList("leaf\t3\nstem");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(List().ImageColumn(), c.shown + 2) << c.percent;
        EXPECT_EQ(List().ItemHeight(), std::max(RowHeight(), c.shown)) << c.percent;
        const PrintedWindow printed(List().ListHandle());
        const int row = List().ItemHeight();
        EXPECT_EQ(printed.CountInRows(RGB(0, 0xFF, 0), 0, row, 0, printed.width), c.shown * c.shown) << c.percent;
        EXPECT_EQ(printed.CountInRows(RGB(0, 0xFF, 0), row, 2 * row, 0, printed.width), 0) << c.percent;
        Call(ECM_AUTOC_CANCEL);
    }
}

TEST_F(ListBoxXTest, ImageScalesOutsideTheSensibleRangeAreTamed) {
    constexpr int side = 8;
    const std::vector<unsigned char> pixels(side * side * 4, 0xFF);
    struct Case {
        float scale;
        int column;
    };
    const Case cases[] = {
        {.scale = 2.5f, .column = 20 + 2},
        // A huge scale is cut to the largest; one that is not a positive number draws images as they are.
        {.scale = 1.0e7f, .column = static_cast<int>(side * ListBoxX::largestImageScale) + 2},
        {.scale = 0.0f, .column = side + 2},
        {.scale = -3.0f, .column = side + 2},
        {.scale = std::numeric_limits<float>::quiet_NaN(), .column = side + 2},
    };
    for (const Case &c : cases) {
        ListBoxX list;
        list.AddRgbaImage(1, side, side, pixels.data());
        Internal::ListAppearance appearance;
        appearance.imageScale = c.scale;
        list.ApplyColourOptions(appearance);
        EXPECT_EQ(list.ImageColumn(), c.column) << c.scale;
        EXPECT_EQ(list.ItemHeight(), std::max(ListBoxX::defaultLineHeight, c.column - 2)) << c.scale;
    }
}

TEST_F(ListBoxXTest, SelectionIsCentredOnceItPassesTheMiddle) {
    std::string words;
    for (int i = 0; i < 100; i++)
        words += "word" + std::to_string(100 + i) + "\n";
    words.pop_back();
    ShowList(words.c_str());
    ASSERT_NE(popup, nullptr);
    RECT client{};
    ::GetClientRect(List().ListHandle(), &client);
    ASSERT_EQ(client.bottom / List().ItemHeight(), ListBoxX::defaultRowLimit);
    struct Step {
        int select;
        int top;
    };
    const Step steps[] = {
        {.select = 3, .top = 0}, {.select = 40, .top = 36}, {.select = 38, .top = 36}, {.select = 10, .top = 10}};
    for (const Step &step : steps) {
        List().SelectItem(step.select);
        EXPECT_EQ(Selected(), step.select);
        EXPECT_EQ(List().TopIndex(), step.top) << "select " << step.select;
    }
}

// A document's words can make a list of thousands: showing it must not cost
// the window system a message (and a scroll bar update) for each row.
TEST_F(ListBoxXTest, ShowingALongListSendsNoMoreMessagesThanAShortOne) {
    const auto messagesToShow = [&](int wordCount) {
        std::string words;
        for (int i = 0; i < wordCount; i++)
            words += "word" + std::to_string(10000 + i) + "\n";
        words.pop_back();
        sentWhileShowing = 0;
        {
            const HookHandle hook(
                ::SetWindowsHookExW(WH_CALLWNDPROC, CountSentMessage, nullptr, ::GetCurrentThreadId()));
            EXPECT_TRUE(hook);
            ShowList(words.c_str());
        }
        EXPECT_EQ(::SendMessageW(List().ListHandle(), LB_GETCOUNT, 0, 0), wordCount);
        Key(VK_END);
        EXPECT_EQ(Selected(), wordCount - 1);
        Call(ECM_AUTOC_CANCEL);
        return sentWhileShowing;
    };
    // Both lists pass the row limit, so both have a scroll bar; a row per
    // message would add thousands.
    constexpr int fewMore = 8;
    const int shortList = messagesToShow(2 * ListBoxX::defaultRowLimit);
    const int longList = messagesToShow(5000);
    EXPECT_LE(longList, shortList + fewMore);
}

// A message sent to this thread's windows while a hook records them, and whether its window was
// visible when it came.
struct SentMessage {
    HWND hwnd;
    UINT message;
    bool visible;
};
std::vector<SentMessage> sentWhileRecording;

LRESULT CALLBACK RecordSentMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto &sent = *reinterpret_cast<const CWPSTRUCT *>(lParam);
        sentWhileRecording.push_back(
            SentMessage{.hwnd = sent.hwnd, .message = sent.message, .visible = ::IsWindowVisible(sent.hwnd) != FALSE});
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// How many times the window got the message, only those while it was visible
// when asked.
std::ptrdiff_t CountSent(HWND window, UINT message, bool onlyVisible = false) {
    return std::count_if(sentWhileRecording.begin(), sentWhileRecording.end(), [&](const SentMessage &sent) {
        return sent.hwnd == window && sent.message == message && (sent.visible || !onlyVisible);
    });
}

// Under some window systems each move of the frame and each emptying of the
// rows costs a paint: a list is placed and shown by one window move and not
// emptied again once empty, and ends where it always did.
TEST_F(ListBoxXTest, AListIsPlacedAndShownByOneMoveWithoutEmptyingItAgain) {
    const auto count = [](HWND window, UINT message) { return CountSent(window, message); };
    RECT first{};
    for (const bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "the kept frame" : "a new frame");
        sentWhileRecording.clear();
        {
            const HookHandle hook(
                ::SetWindowsHookExW(WH_CALLWNDPROC, RecordSentMessage, nullptr, ::GetCurrentThreadId()));
            EXPECT_TRUE(hook);
            ShowList(fruit);
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(::IsWindowVisible(popup));
        EXPECT_EQ(count(popup, WM_WINDOWPOSCHANGED), 1) << "moved, sized and shown at once";
        EXPECT_EQ(count(List().ListHandle(), LB_RESETCONTENT), 0) << "the hidden frame was emptied when closed";
        EXPECT_EQ(::SendMessageW(List().ListHandle(), LB_GETCOUNT, 0, 0), fruitCount);
        EXPECT_EQ(Selected(), 0);
        RECT placed{};
        ::GetWindowRect(popup, &placed);
        RECT client{};
        ::GetClientRect(popup, &client);
        EXPECT_EQ(client.bottom, fruitCount * RowHeight());
        POINT wordTop{0, 0};
        ::ClientToScreen(editor, &wordTop);
        EXPECT_GE(placed.top, wordTop.y + RowHeight()) << "below the word";
        if (reused) {
            EXPECT_TRUE(::EqualRect(&placed, &first)) << "the same list at the same caret lies where it lay";
        }
        first = placed;
        Call(ECM_AUTOC_CANCEL);
        EXPECT_FALSE(::IsWindowVisible(popup));
    }
}

// A list with a scroll bar that comes back elsewhere at another size, as after
// a key typed far from the last, is laid out while its frame is hidden: a
// visible list lays its scroll bar out on the screen at once and paints it
// again with the frame. Each list shows at its own place with its own rows, a cancelled one
// is hidden, and the same list at the same caret comes back where it was.
TEST_F(ListBoxXTest, AListBackElsewhereAtAnotherSizeIsLaidOutWhileHidden) {
    constexpr int longCount = 40;
    std::string longWords;
    for (int i = 0; i < longCount; i++)
        longWords += "word" + std::to_string(10 + i) + "\n";
    longWords.pop_back();
    SetText("a\nb\nc\nd\ne\nf");
    struct Showing {
        const char *name;
        Internal::Position caret;
        const char *words;
        int count;
    };
    const auto end = static_cast<Internal::Position>(Call(ECM_GET_LENGTH));
    const Showing showings[] = {
        {.name = "a long list at the start", .caret = 0, .words = longWords.c_str(), .count = longCount},
        {.name = "a short list at the end", .caret = end, .words = fruit, .count = fruitCount},
        {.name = "the long list at the start again", .caret = 0, .words = longWords.c_str(), .count = longCount},
    };
    std::vector<RECT> places;
    for (const Showing &showing : showings) {
        SCOPED_TRACE(showing.name);
        Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(showing.caret));
        sentWhileRecording.clear();
        {
            const HookHandle hook(
                ::SetWindowsHookExW(WH_CALLWNDPROC, RecordSentMessage, nullptr, ::GetCurrentThreadId()));
            EXPECT_TRUE(hook);
            ShowList(showing.words);
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(::IsWindowVisible(popup));
        const HWND list = List().ListHandle();
        const bool scrolls = showing.count > ListBoxX::defaultRowLimit;
        if (scrolls) {
            EXPECT_EQ(CountSent(list, WM_SIZE, true), 0) << "the rows are laid out before the frame shows";
        }
        EXPECT_EQ(CountSent(popup, WM_WINDOWPOSCHANGED, true), 1) << "shown by one move";
        EXPECT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), showing.count);
        EXPECT_EQ(Selected(), 0);
        RECT client{};
        ::GetClientRect(popup, &client);
        EXPECT_EQ(client.bottom, std::min(showing.count, ListBoxX::defaultRowLimit) * RowHeight());
        EXPECT_EQ((::GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL) != 0, scrolls);
        RECT listArea{};
        ::GetClientRect(list, &listArea);
        EXPECT_EQ(listArea.bottom, client.bottom) << "the rows fill the frame";
        // Beside the caret's line: below it, or above it where it does not fit below.
        POINT line{0, static_cast<LONG>(Core().PointFromPosition(showing.caret, 0).y)};
        ::ClientToScreen(editor, &line);
        RECT placed{};
        ::GetWindowRect(popup, &placed);
        EXPECT_TRUE(placed.top >= line.y + RowHeight() || placed.bottom <= line.y);
        places.push_back(placed);
        Call(ECM_AUTOC_CANCEL);
        EXPECT_FALSE(::IsWindowVisible(popup)) << "a cancelled list is hidden";
    }
    EXPECT_FALSE(::EqualRect(&places[0], &places[1]));
    EXPECT_TRUE(::EqualRect(&places[0], &places[2]));
}

TEST_F(ListBoxXTest, WheelScrollsByUpToThreeRowsPerNotch) {
    std::string words;
    for (int i = 0; i < 60; i++)
        words += "entry" + std::to_string(i) + "\n";
    words.pop_back();
    struct Case {
        int rowLimit;
        std::vector<int> deltas;
        std::vector<int> tops;
    };
    const Case cases[] = {
        {.rowLimit = 9, .deltas = {-120, -120, -120, 120}, .tops = {3, 6, 9, 6}},
        {.rowLimit = 9, .deltas = {-60, -60}, .tops = {0, 3}},
        {.rowLimit = 3, .deltas = {-120, -240}, .tops = {2, 6}},
        {.rowLimit = 1, .deltas = {-120}, .tops = {1}},
    };
    // One list serves every case: the row limit sets the rows per notch
    // whatever the size the list was opened with.
    ShowList(words.c_str());
    ASSERT_NE(popup, nullptr);
    for (const Case &c : cases) {
        Call(ECM_AUTOC_SET_MAX_HEIGHT, c.rowLimit);
        ::SendMessageW(List().ListHandle(), LB_SETTOPINDEX, 0, 0);
        for (std::size_t i = 0; i < c.deltas.size(); i++) {
            ::SendMessageW(popup, WM_MOUSEWHEEL, MAKEWPARAM(0, c.deltas[i]), 0);
            EXPECT_EQ(List().TopIndex(), c.tops[i]) << "limit " << c.rowLimit << " step " << i;
        }
    }
}

TEST_F(ListBoxXTest, FrameIsResizableAwayFromTheCaretUnlessFixed) {
    ShowList(fruit);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(List().FrameStyle(), static_cast<DWORD>(WS_THICKFRAME));
    EXPECT_TRUE(::GetWindowLongPtrW(popup, GWL_STYLE) & WS_THICKFRAME);
    RECT r{};
    ::GetWindowRect(popup, &r);
    POINT caret{0, 0};
    ::ClientToScreen(editor, &caret);
    ASSERT_GT(r.top, caret.y) << "the list opens below the caret line";
    const auto hit = [&](LONG x, LONG y) { return ::SendMessageW(popup, WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
    const LONG middleX = (r.left + r.right) / 2;
    const LONG middleY = (r.top + r.bottom) / 2;
    struct Case {
        LONG x;
        LONG y;
        LRESULT expected;
    };
    const Case cases[] = {
        {.x = middleX, .y = r.top + 1, .expected = HTERROR},
        {.x = r.left + 1, .y = middleY, .expected = HTERROR},
        {.x = r.right - 1, .y = middleY, .expected = HTRIGHT},
        {.x = middleX, .y = r.bottom - 1, .expected = HTBOTTOM},
        {.x = r.right - 1, .y = r.bottom - 1, .expected = HTBOTTOMRIGHT},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hit(c.x, c.y), c.expected) << c.x - r.left << ", " << c.y - r.top;

    // Dragging the bottom-right corner far away stops at every row shown and
    // the widest word; dragging it in stops at one row.
    const int row = List().ItemHeight();
    const auto drag = [&](POINT to) {
        RECT from{};
        ::GetWindowRect(popup, &from);
        ASSERT_TRUE(::SetCursorPos(from.right - 1, from.bottom - 1));
        ::SendMessageW(popup, WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM(from.right - 1, from.bottom - 1));
        ASSERT_TRUE(List().Resizing());
        ASSERT_TRUE(::SetCursorPos(to.x, to.y));
        ::SendMessageW(popup, WM_MOUSEMOVE, 0, 0);
        ::SendMessageW(popup, WM_LBUTTONUP, 0, 0);
        EXPECT_FALSE(List().Resizing());
    };
    drag(POINT{r.right + 400, r.bottom + 600});
    RECT client{};
    ::GetClientRect(popup, &client);
    EXPECT_EQ(client.bottom, fruitCount * row);
    drag(POINT{r.left, r.top});
    ::GetClientRect(popup, &client);
    EXPECT_EQ(client.bottom, row);
    EXPECT_EQ(client.right, List().MinimumWidth());
    Call(ECM_AUTOC_CANCEL);

    constexpr int fixedFrame = 1;
    Call(ECM_AUTOC_SET_OPTIONS, fixedFrame);
    ShowList(fruit);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(List().FrameStyle(), static_cast<DWORD>(WS_BORDER));
    EXPECT_FALSE(::GetWindowLongPtrW(popup, GWL_STYLE) & WS_THICKFRAME);
}

// With a Direct2D technology the rows are measured by DirectWrite and drawn
// through a DC target bound to the row bitmap, in the list's own colours.
class ListBoxXDirect2DTest : public WithDirectWrite<ListBoxXTest> {
protected:
    static constexpr COLORREF listFore = RGB(0x00, 0x60, 0x00);
    static constexpr COLORREF listBack = RGB(0xF0, 0xF0, 0xFF);
    static constexpr COLORREF listSelectedFore = RGB(0xFF, 0xFF, 0x00);
    static constexpr COLORREF listSelectedBack = RGB(0x80, 0x00, 0x80);

    void ShowColouredList(const char *list) {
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
        constexpr std::intptr_t opaque = 0xFF000000;
        for (const Element &e : elements)
            Call(ECM_SET_ELEMENT_COLOUR, static_cast<std::uintptr_t>(e.element), opaque | e.colour);
        ShowList(list);
    }
};

TEST_F(ListBoxXDirect2DTest, RowsAreDrawnThroughADcTargetInTheirColoursAndFitTheirMeasure) {
    // The longest word is wide enough that its measure sets the list's width.
    ShowColouredList("alpha\nMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\nomega");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(List().ListHandle(), nullptr);
    EXPECT_GE(Requests().dc, 1);
    Key(VK_DOWN);
    ASSERT_EQ(Selected(), 1);

    const PrintedWindow printed(List().ListHandle());
    EXPECT_TRUE(PopupTargetStandIn::TextWasDrawnThroughLastTarget());
    const int row = List().ItemHeight();
    ASSERT_GE(printed.height, 3 * row);
    const auto rowCount = [&](COLORREF colour, int item) {
        return printed.CountInRows(colour, item * row, (item + 1) * row, 0, printed.width);
    };
    EXPECT_GT(rowCount(listFore, 0), 5);
    EXPECT_GT(rowCount(listBack, 0), printed.width * row / 2);
    EXPECT_EQ(rowCount(listSelectedFore, 0), 0);
    EXPECT_GT(rowCount(listSelectedFore, 1), 20);
    EXPECT_GT(rowCount(listSelectedBack, 1), printed.width * row / 2);
    EXPECT_GT(rowCount(listFore, 2), 5);

    // Measured and drawn alike, the long row ends a few pixels inside the
    // list: the rows start two pixels in and the list is four wider than the
    // measure.
    int first = printed.width;
    int last = -1;
    for (int x = 0; x < printed.width; x++)
        if (printed.CountInRows(listSelectedFore, row, 2 * row, x, x + 1) > 0) {
            first = std::min(first, x);
            last = x;
        }
    EXPECT_GE(first, 1);
    EXPECT_LE(last, printed.width - 2);
    EXPECT_GE(last, printed.width - row);
}

TEST_F(ListBoxXDirect2DTest, WithoutARenderTargetRowsAreDrawnWithGdi) {
    RefuseTargets();
    ShowColouredList("first\nsecond");
    ASSERT_NE(popup, nullptr);
    const PrintedWindow printed(List().ListHandle());
    EXPECT_GE(Requests().dc, 1);
    const int row = List().ItemHeight();
    EXPECT_GT(printed.CountInRows(listSelectedBack, 0, row, 0, printed.width), printed.width * row / 2);
    EXPECT_GT(printed.CountInRows(listSelectedFore, 0, row, 0, printed.width), 5);
    EXPECT_GT(printed.CountInRows(listFore, row, 2 * row, 0, printed.width), 5);
}

TEST_F(ListBoxXDirect2DTest, AFontRealisedForGdiIsDrawnThroughADirectWriteFormOfIt) {
    ShowColouredList("first\nsecond");
    ASSERT_NE(popup, nullptr);
    // A font without a DirectWrite format, which a Direct2D surface cannot draw.
    Internal::FontParameters parameters;
    parameters.name = family;
    parameters.size = 14.0;
    parameters.extraFlags = nonAntialiased;
    List().UseFont(Internal::Win32Font::Create(parameters));
    ASSERT_EQ(Internal::TextFormatOf(List().Font()), nullptr);
    const PrintedWindow printed(List().ListHandle());
    EXPECT_TRUE(PopupTargetStandIn::TextWasDrawnThroughLastTarget());
    const int row = List().ItemHeight();
    EXPECT_GT(printed.CountInRows(listSelectedFore, 0, row, 0, printed.width), 5);
    EXPECT_GT(printed.CountInRows(listFore, row, 2 * row, 0, printed.width), 5);
}

} // namespace
} // namespace Tessera::Win32::Testing
