// The "Tessera" window driven with real window messages: host answers,
// typing and keys, edit-control messages, cross-thread refusal, scrolling,
// wheel and focus.
#include "TesseraWindowFixture.h"

#include <richedit.h>

#include <atomic>
#include <thread>

namespace Tessera::Win32::Testing {
namespace {

using Internal::DisplayLine;

// The name goes into the failure message, because one loop sends all the rows and the
// expectation's line alone would not tell which failed.
struct HostAnswer {
    const char *name;
    UINT message;
    LRESULT expected;
};

TEST_F(TesseraWindowTest, HostAnswersItsOwnMessages) {
    const HostAnswer answers[] = {
        {.name = "WM_GETDLGCODE wants all keys", .message = WM_GETDLGCODE, .expected = 0x0C},
        {.name = "WM_ERASEBKGND never erases", .message = WM_ERASEBKGND, .expected = 1},
        {.name = "2184 answers nothing", .message = 2184, .expected = 0},
        {.name = "2772 answers nothing", .message = 2772, .expected = 0},
    };
    for (const HostAnswer &answer : answers)
        EXPECT_EQ(Send(answer.message), answer.expected) << answer.name;
}

TEST_F(TesseraWindowTest, ComponentPointerServesTheDirectCallEntry) {
    Type(L"xyz");
    // The direct entry takes the component pointer as its first argument, so this call names no
    // window handle. The three typed characters give length 3.
    EXPECT_EQ(GetDirectFunction()(component, ECM_GET_LENGTH, 0, 0), 3);
    EXPECT_EQ(Send(ECM_GET_COMPONENT_POINTER), reinterpret_cast<LRESULT>(component));
}

TEST_F(TesseraWindowTest, TypedCharactersReachTheDocumentAndWindowText) {
    Type(L"ab");
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 2);
    wchar_t buffer[8] = {};
    // The 8 counts the terminating null, the answer does not: "ab" gives 2.
    EXPECT_EQ(Send(WM_GETTEXT, 8, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_STREQ(buffer, L"ab");
}

TEST_F(TesseraWindowTest, BoundKeyDropsTheControlCharacterThatFollowsIt) {
    Type(L"abc");
    // No message loop translates the key here, so the test sends the WM_CHAR itself. One deletion
    // turns "abc" into "ab"; a second would leave "a".
    Send(WM_KEYDOWN, VK_BACK, 1);
    // The system translates the same key into WM_CHAR 8: it must not delete again.
    Send(WM_CHAR, 8, 1);
    EXPECT_EQ(Text(), "ab");
}

TEST_F(TesseraWindowTest, CharacterOutsideBasicPlaneArrivesOnceFromTwoSurrogates) {
    // Code page 65001 is UTF-8, which the byte strings expected below are written in.
    Core().document->SetCodePage(65001);
    // A high surrogate is no character on its own, so the text stays empty until the low one
    // comes. 0xD83D and 0xDE00 combine to U+1F600, four bytes in UTF-8.
    Send(WM_CHAR, 0xD83D, 1);
    EXPECT_EQ(Text(), "");
    Send(WM_CHAR, 0xDE00, 1);
    EXPECT_EQ(Text(), "\xF0\x9F\x98\x80");
    // UNICODE_NOCHAR only asks whether WM_UNICHAR is supported: 1 says yes and no text is added.
    // The next message carries a whole code point, with no surrogates.
    EXPECT_EQ(Send(WM_UNICHAR, UNICODE_NOCHAR), 1);
    EXPECT_EQ(Send(WM_UNICHAR, 0x1F601), 0);
    EXPECT_EQ(Text(), "\xF0\x9F\x98\x80\xF0\x9F\x98\x81");
}

TEST_F(TesseraWindowTest, CtrlControlCharacterGoesToTheParentFirst) {
    // The state is kept so that it can be put back; otherwise Ctrl would still count as down in
    // later tests on this thread.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    BYTE withCtrl[256];
    std::copy(std::begin(keys), std::end(keys), std::begin(withCtrl));
    // The high bit of a key's byte marks it as down.
    withCtrl[VK_CONTROL] = 0x80;
    ::SetKeyboardState(withCtrl);
    // With answer 1 the parent takes 0x01 and the editor must not insert it. With answer 0 the
    // editor inserts 0x02. The parent is asked both times.
    record.controlCharacterAnswer = 1;
    Send(WM_CHAR, 0x01, 1);
    record.controlCharacterAnswer = 0;
    Send(WM_CHAR, 0x02, 1);
    ::SetKeyboardState(keys);
    EXPECT_EQ(record.controlCharacters, (std::vector<WPARAM>{0x01, 0x02}));
    EXPECT_EQ(Text(), "\x02");
}

TEST_F(TesseraWindowTest, NotificationsNameTheWindowAndItsControlId) {
    Type(L"a");
    ASSERT_FALSE(record.notifyCodes.empty());
    for (std::size_t i = 0; i < record.notifyCodes.size(); i++) {
        EXPECT_EQ(record.notifyWindows[i], editor);
        EXPECT_EQ(record.notifyIds[i], static_cast<UINT_PTR>(editorControlId));
    }
    EXPECT_NE(std::find(record.notifyCodes.begin(), record.notifyCodes.end(), ECN_CHAR_ADDED),
              record.notifyCodes.end());
    EXPECT_NE(std::find(record.commandCodes.begin(), record.commandCodes.end(), 0x300), record.commandCodes.end());
}

TEST_F(TesseraWindowTest, EditControlSelectionMessages) {
    SetText("hello world");
    // An end of -1 means the end of the text, here 11.
    Send(EM_SETSEL, 0, -1);
    EXPECT_EQ(Call(ECM_GET_SELECTION_START), 0);
    EXPECT_EQ(Call(ECM_GET_CURRENT_POS), 11);
    // The ends are given in reverse. EM_GETSEL still reports them in order, 2 and 6, and packs the
    // start into the low word of its answer and the end into the high word.
    Send(EM_SETSEL, 6, 2);
    DWORD start = 0;
    DWORD end = 0;
    EXPECT_EQ(Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)), (6 << 16) | 2);
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 6u);
    CHARRANGE range{1, -1};
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARRANGE got{};
    Send(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.cpMin, 1);
    EXPECT_EQ(got.cpMax, 11);
}

TEST_F(TesseraWindowTest, PositionPointCountsFromTheMarginsEnd) {
    SetText("ab\r\ncd");
    // Starting from -1 shows that the message wrote both coordinates, as 0 is an expected value.
    POINT first{-1, -1};
    Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first), 0);
    EXPECT_EQ(first.x, Core().View().LeftMarginsWidth());
    EXPECT_EQ(first.y, 0);
    POINT second{-1, -1};
    // Position 4 is the "c": "ab" and its line end take positions 0 to 3.
    Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&second), 4);
    EXPECT_EQ(second.x, first.x);
    EXPECT_EQ(second.y, Call(ECM_TEXT_HEIGHT, 0));
    EXPECT_EQ(Send(EM_POSFROMCHAR, 0, 1), 0) << "a null point is ignored";
}

TEST_F(TesseraWindowTest, ZoomMessagesRefuseShrinkingRatios) {
    EXPECT_EQ(Send(EM_SETZOOM, 1, 2), 0);
    EXPECT_EQ(Send(EM_GETZOOM, 0, 0), 0);
}

TEST_F(TesseraWindowTest, TechnologyAndBidirectionalModeStayWithinWhatTheHostCanDraw) {
    Send(ECM_SET_TECHNOLOGY, 7);
    EXPECT_EQ(Core().technology, 0);
    Send(ECM_SET_BIDIRECTIONAL, 1);
    EXPECT_EQ(Core().bidirectional, 0);
}

TEST_F(TesseraWindowTest, AddressMessageFromAnotherThreadIsRefused) {
    SetText("secret");
    // The buffer starts with known text so that a refused request can be seen to have written
    // nothing.
    char buffer[16] = "untouched";
    std::atomic<bool> done{false};
    LRESULT fromOtherThread = -1;
    LRESULT lengthFromOtherThread = -1;
    // SendMessageW to another thread's window blocks until that thread handles the message.
    // Joining right away would therefore deadlock: this thread has to keep pumping until done is
    // set, which happens after both answers are stored.
    std::thread sender([&] {
        fromOtherThread = ::SendMessageW(editor, ECM_GET_TEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer));
        lengthFromOtherThread = ::SendMessageW(editor, ECM_GET_LENGTH, 0, 0);
        done = true;
    });
    while (!done) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT | QS_SENDMESSAGE);
        // PeekMessageW also delivers messages sent from other threads, even when it finds none in
        // the queue. The 10 ms limit on the wait lets the loop notice done when nothing more
        // arrives.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    sender.join();
    EXPECT_EQ(fromOtherThread, 0);
    EXPECT_STREQ(buffer, "untouched");
    // The refusal shows in the status as well as in the answer 0. It is cleared before the same
    // request is made from the window's own thread.
    EXPECT_EQ(Call(ECM_GET_STATUS), 1);
    EXPECT_EQ(lengthFromOtherThread, 6) << "messages without addresses are served";
    Call(ECM_SET_STATUS, 0);
    EXPECT_EQ(Send(ECM_GET_TEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_STREQ(buffer, "secret");
}

// Every line ends in a newline, so the document has one more, empty line after the last numbered
// one.
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; i++)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST_F(TesseraWindowTest, ScrollBarRequestsMoveTheTopLineAndOffset) {
    SetText(Lines(50));
    Send(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(Core().topLine, DisplayLine(1));
    Send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(Core().topLine, Core().MaxTopLine());
    Send(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(Core().topLine, DisplayLine(0));
    Send(WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(Core().xOffset, 20);
    // The first step goes from 20 back to 0, and the second must stop there instead of going
    // negative.
    Send(WM_HSCROLL, SB_LINELEFT);
    Send(WM_HSCROLL, SB_LINELEFT);
    EXPECT_EQ(Core().xOffset, 0);
}

TEST_F(TesseraWindowTest, WheelScrollsByWholeNotches) {
    // The value 3 stands only if the system setting cannot be read.
    UINT wheelLines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &wheelLines, 0);
    ASSERT_GT(wheelLines, 0u);
    SetText(Lines(80));
    RECT frame{};
    ::GetWindowRect(editor, &frame);
    // Wheel messages carry screen coordinates, unlike the button messages, so the point comes from
    // the window rectangle.
    const LPARAM inside = MAKELPARAM(frame.left + 5, frame.top + 5);
    // A notch is 120, and a negative delta scrolls down. The parts must add up across messages:
    // -40 and -40 make -80, which moves nothing, and the third makes -120, one notch.
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-40)), inside);
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-40)), inside);
    EXPECT_EQ(Core().topLine, DisplayLine(0)) << "two thirds of a notch do not move";
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-40)), inside);
    EXPECT_EQ(Core().topLine, DisplayLine(static_cast<Internal::Line>(wheelLines)));
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), inside);
    EXPECT_EQ(Core().topLine, DisplayLine(0));
}

TEST_F(TesseraWindowTest, ClickPlacesTheCaretAndDragSelects) {
    SetText("abcdefgh\r\nsecond line\r\n");
    // Position 13 is the "o" of "second", as the second line starts at 10.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MouseAt(13));
    Send(WM_LBUTTONUP, 0, MouseAt(13));
    EXPECT_EQ(Call(ECM_GET_CURRENT_POS), 13);
    EXPECT_EQ(Call(ECM_GET_ANCHOR), 13);
    // The next press is a line above the first, outside the few pixels a
    // double click may move, so it is a new click however soon it comes (a
    // double click would select the whole word, 0 to 8).
    ASSERT_GT(ClientPointAt(13).y - ClientPointAt(1).y, ::GetSystemMetrics(SM_CYDOUBLECLK));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MouseAt(1));
    Send(WM_MOUSEMOVE, MK_LBUTTON, MouseAt(5));
    Send(WM_LBUTTONUP, 0, MouseAt(5));
    EXPECT_EQ(Call(ECM_GET_ANCHOR), 1);
    EXPECT_EQ(Call(ECM_GET_CURRENT_POS), 5);
}

TEST_F(TesseraWindowTest, RightClickOutsideTheSelectionMovesTheCaret) {
    SetText("abcdefgh");
    Call(ECM_SET_SEL, 0, 2);
    Send(WM_RBUTTONDOWN, MK_RBUTTON, MouseAt(1));
    EXPECT_EQ(Call(ECM_GET_SELECTION_START), 0) << "inside the selection it stays";
    EXPECT_EQ(Call(ECM_GET_SELECTION_END), 2);
    // Position 6 lies outside the selection from 0 to 2, so the selection collapses to a caret
    // there.
    Send(WM_RBUTTONDOWN, MK_RBUTTON, MouseAt(6));
    EXPECT_EQ(Call(ECM_GET_CURRENT_POS), 6);
    EXPECT_EQ(Call(ECM_GET_ANCHOR), 6);
}

TEST_F(TesseraWindowTest, FocusMovingToTheCallTipKeepsTheEditorFocused) {
    Send(WM_SETFOCUS);
    EXPECT_TRUE(Core().hasFocus);
    EXPECT_NE(std::find(record.notifyCodes.begin(), record.notifyCodes.end(), ECN_FOCUS_IN), record.notifyCodes.end());
    auto *window = static_cast<EditorWindow *>(&Core());
    ASSERT_NE(window->OpenCallTipWindow({}), nullptr);
    HWND tip = ::FindWindowExW(nullptr, nullptr, L"CallTip", nullptr);
    ASSERT_NE(tip, nullptr);
    // WM_KILLFOCUS names the window that gains the focus. That handle alone decides the outcome
    // here: the tip keeps the editor focused, the parent does not.
    Send(WM_KILLFOCUS, reinterpret_cast<WPARAM>(tip));
    EXPECT_TRUE(Core().hasFocus);
    Send(WM_KILLFOCUS, reinterpret_cast<WPARAM>(parent));
    EXPECT_FALSE(Core().hasFocus);
    EXPECT_NE(std::find(record.notifyCodes.begin(), record.notifyCodes.end(), ECN_FOCUS_OUT), record.notifyCodes.end());
}

} // namespace
} // namespace Tessera::Win32::Testing
