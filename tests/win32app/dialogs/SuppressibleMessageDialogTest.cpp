// The message box the user may turn off, run for real: the buttons its kind
// asks for, an answer given with "don't show again" checked is stored under
// the message's key and given at once at the next ask, an answer without it
// stores nothing, Escape and the close box answer Cancel, and a key set to
// "always show" (or no key) disables the box.
// The message texts are the program's own, from Korvelin.exe.
#include "win32app/support/DialogTesting.h"
#include "win32app/support/ProgramFixture.h"

#include "app/resources/AppResourceIds.h"
#include "app/resources/SuppressibleMessageDialogIds.h"
#include "app/resources/UiResourceIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/dialogs/messages/SuppressibleMessageDialog.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

using namespace Testing;

// What the dialog showed when it was up.
struct ShownDialog {
    bool shown = false;
    std::wstring text;
    bool yesNo = false;    // Yes and No are there
    bool okCancel = false; // OK and Cancel are there
    bool okAlone = false;  // only OK, in Cancel's place
    bool checkBoxEnabled = false;
};

class SuppressibleMessageDialogTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (IsSkipped())
            return;
        // The real dialog, not the scripted answers the other suites install.
        presenter = SetMessagePresenter({});
        ConnectSuppressibleMessageDialog(&RunSuppressibleMessageDialog);
    }
    void TearDown() override {
        if (!IsSkipped())
            SetMessagePresenter(presenter);
        ProgramFixture::TearDown();
    }

    // Asks, and when the dialog comes up notes what it shows, checks the box
    // when told to, and presses the button.
    static int Ask(UINT flags, const wchar_t *key, UINT id, bool check, int button, ShownDialog &seen) {
        DialogDriver driver([&](HWND dialog) {
            seen.shown = true;
            seen.text = ItemText(dialog, IDC_MESSAGE_TEXT);
            const auto has = [dialog](int item) { return GetDlgItem(dialog, item) != nullptr; };
            seen.yesNo = has(IDYES) && has(IDNO) && !has(IDOK) && !has(IDCANCEL);
            seen.okCancel = has(IDOK) && has(IDCANCEL) && !has(IDYES) && !has(IDNO);
            if (has(IDOK) && !has(IDCANCEL) && !has(IDYES) && !has(IDNO)) {
                // A lone OK stands at the right, where Cancel was.
                RECT ok = WindowRect(GetDlgItem(dialog, IDOK));
                MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&ok), 2);
                RECT client{};
                GetClientRect(dialog, &client);
                seen.okAlone = client.right - ok.right < (ok.right - ok.left) / 2;
            }
            HWND box = GetDlgItem(dialog, IDC_MESSAGE_DONT_SHOW_AGAIN);
            seen.checkBoxEnabled = IsWindowEnabled(box) != FALSE;
            if (check && seen.checkBoxEnabled)
                SendMessageW(box, BM_CLICK, 0, 0);
            Press(dialog, button);
        });
        const int answer = ShowSuppressibleMessage(flags, key, id);
        return answer;
    }

    static int Stored(const wchar_t *key) {
        return static_cast<int>(GetPrivateProfileIntW(SuppressedMessagesSection, key, -1, Process().iniPath.c_str()));
    }

    MessagePresenter presenter;
};

TEST_F(SuppressibleMessageDialogTest, ACheckedAnswerIsStoredAndGivenAtTheNextAsk) {
    struct Case {
        UINT flags;
        const wchar_t *key;
        UINT id;
        int button;
        const wchar_t *text;
        bool ShownDialog::*buttons;
    };
    const Case cases[] = {
        {.flags = MB_YESNO | MB_ICONWARNING,
         .key = L"MsgConv1",
         .id = 50012,
         .button = IDYES,
         .text = L"Switching the file encoding from ANSI to non-ANSI (and vice versa) may replace unsupported text "
                 L"with default characters, and the undo history will be cleared. Continue?",
         .buttons = &ShownDialog::yesNo},
        {.flags = MB_OKCANCEL | MB_ICONINFORMATION,
         .key = L"MsgFindWrap1",
         .id = IDS_MSG_FIND_WRAP_FORWARD,
         .button = IDOK,
         .text = L"Reached the end of the document, restarting search at the beginning.",
         .buttons = &ShownDialog::okCancel},
        {.flags = MB_ICONEXCLAMATION,
         .key = L"MsgNotFound",
         .id = IDS_MSG_NOT_FOUND,
         .button = IDOK,
         .text = L"The specified text was not found.",
         .buttons = &ShownDialog::okAlone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key, c.key + wcslen(c.key)));
        ShownDialog first;
        EXPECT_EQ(Ask(c.flags, c.key, c.id, true, c.button, first), c.button);
        ASSERT_TRUE(first.shown);
        EXPECT_EQ(first.text, c.text);
        EXPECT_TRUE(first.*c.buttons) << "the buttons of the message's kind";
        EXPECT_TRUE(first.checkBoxEnabled);
        EXPECT_EQ(Stored(c.key), SuppressedMessage);

        ShownDialog again;
        EXPECT_EQ(Ask(c.flags, c.key, c.id, false, IDCANCEL, again), c.button) << "the stored answer";
        EXPECT_FALSE(again.shown) << "skipped";
    }
}

// A refusal is never remembered as the answer a skipped ask gives (Yes or
// OK): the message is shown again.
TEST_F(SuppressibleMessageDialogTest, ACheckedRefusalIsNotRemembered) {
    const struct {
        UINT flags;
        const wchar_t *key;
        UINT id;
        int button;
    } cases[] = {
        {.flags = MB_YESNO | MB_ICONWARNING, .key = L"MsgConv1", .id = 50012, .button = IDNO},
        {.flags = MB_OKCANCEL | MB_ICONINFORMATION,
         .key = L"MsgFindWrap1",
         .id = IDS_MSG_FIND_WRAP_FORWARD,
         .button = IDCANCEL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key, c.key + wcslen(c.key)));
        ShownDialog first;
        EXPECT_EQ(Ask(c.flags, c.key, c.id, true, c.button, first), c.button);
        ASSERT_TRUE(first.shown);
        EXPECT_EQ(Stored(c.key), -1);
        ShownDialog again;
        EXPECT_EQ(Ask(c.flags, c.key, c.id, false, c.button, again), c.button);
        EXPECT_TRUE(again.shown);
    }
}

TEST_F(SuppressibleMessageDialogTest, AnAnswerWithoutTheBoxStoresNothing) {
    ShownDialog first;
    EXPECT_EQ(Ask(MB_YESNO | MB_ICONWARNING, L"MsgConv2", 50013, false, IDNO, first), IDNO);
    ASSERT_TRUE(first.shown);
    EXPECT_EQ(Stored(L"MsgConv2"), -1);
}

// Escape and the caption's close box end the dialog with IDCANCEL whatever
// its buttons, a refusal to every caller; with the box checked a refusal is
// not remembered, while a message with OK alone (which refuses nothing) is.
TEST_F(SuppressibleMessageDialogTest, EscapeAndTheCloseBoxAnswerCancel) {
    enum class Gesture {
        Escape,
        CloseBox
    };
    struct Case {
        const char *name;
        UINT flags;
        const wchar_t *key;
        UINT id;
        Gesture gesture;
        int stored;
    };
    const Case cases[] = {
        {.name = "a question, Escape",
         .flags = MB_YESNO | MB_ICONWARNING,
         .key = L"MsgConv1",
         .id = 50012,
         .gesture = Gesture::Escape,
         .stored = -1},
        {.name = "a question, the close box",
         .flags = MB_YESNO | MB_ICONWARNING,
         .key = L"MsgConv2",
         .id = 50013,
         .gesture = Gesture::CloseBox,
         .stored = -1},
        {.name = "OK and Cancel, Escape",
         .flags = MB_OKCANCEL | MB_ICONINFORMATION,
         .key = L"MsgFindWrap1",
         .id = IDS_MSG_FIND_WRAP_FORWARD,
         .gesture = Gesture::Escape,
         .stored = -1},
        {.name = "OK and Cancel, the close box",
         .flags = MB_OKCANCEL | MB_ICONEXCLAMATION,
         .key = L"MsgConv3",
         .id = IDS_MSG_LOSSY_SAVE,
         .gesture = Gesture::CloseBox,
         .stored = -1},
        {.name = "OK alone, Escape",
         .flags = MB_ICONEXCLAMATION,
         .key = L"MsgNotFound",
         .id = IDS_MSG_NOT_FOUND,
         .gesture = Gesture::Escape,
         .stored = SuppressedMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool closeEnabled = false;
        DialogDriver driver([&](HWND dialog) {
            SendDlgItemMessageW(dialog, IDC_MESSAGE_DONT_SHOW_AGAIN, BM_CLICK, 0, 0);
            closeEnabled = (GetMenuState(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) == 0;
            if (c.gesture == Gesture::Escape) {
                HWND focus = GetFocus();
                PostMessageW(focus != nullptr ? focus : dialog, WM_KEYDOWN, VK_ESCAPE, 0);
            } else {
                PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
        });
        // Where the gesture leaves the dialog up, an answer that is not the one expected.
        driver.Then([](HWND dialog) { Press(dialog, GetDlgItem(dialog, IDNO) != nullptr ? IDNO : IDOK); });
        EXPECT_EQ(ShowSuppressibleMessage(c.flags, c.key, c.id), IDCANCEL);
        EXPECT_TRUE(closeEnabled);
        EXPECT_EQ(Stored(c.key), c.stored);
    }
}

TEST_F(SuppressibleMessageDialogTest, AlwaysShownOrWithoutAKeyTheBoxIsDisabled) {
    WritePrivateProfileStringW(SuppressedMessagesSection, L"MsgConv3", L"2", Process().iniPath.c_str());
    struct Case {
        const wchar_t *key;
    };
    const Case cases[] = {{L"MsgConv3"}, {L""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key, c.key + wcslen(c.key)));
        ShownDialog seen;
        EXPECT_EQ(Ask(MB_OKCANCEL | MB_ICONEXCLAMATION, c.key, IDS_MSG_LOSSY_SAVE, true, IDCANCEL, seen), IDCANCEL);
        ASSERT_TRUE(seen.shown);
        EXPECT_FALSE(seen.checkBoxEnabled);
    }
    EXPECT_EQ(Stored(L"MsgConv3"), AlwaysShownMessage);
}

} // namespace
} // namespace Korvelin::App
