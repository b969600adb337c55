// The messages built from the string table: the system's text for an error
// on a line of its own after the message, ended as a sentence; the style of
// the system's box; and the box itself, shown with that text and its buttons
// in the language of the program's texts.
#include "win32app/support/DialogTesting.h"
#include "win32app/support/ProgramFixture.h"

#include "app/resources/AppResourceIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MessageBoxes.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

using namespace Testing;

TEST(MessageBoxes, TheSystemsTextFollowsOnALineOfItsOwnEndedAsASentence) {
    struct Case {
        const wchar_t *system;
        const wchar_t *shown;
    };
    const Case cases[] = {
        {.system = L"Access is denied.\r\n", .shown = L"Access is denied."}, // its own full stop
        {.system = L"The device is not ready", .shown = L"The device is not ready."},
        {.system = L"Error 1392", .shown = L"Error 1392."},
        {.system = L"Cannot find \"a.txt\"", .shown = L"Cannot find \"a.txt\"."},
        {.system = L"Cannot find 'a.txt'", .shown = L"Cannot find 'a.txt'."},
        {.system = L"Acc\u00E8s refus\u00E9", .shown = L"Acc\u00E8s refus\u00E9."}, // a letter beyond ASCII
        {.system = L"\u62D2\u7EDD\u8BBF\u95EE\u3002", .shown = L"\u62D2\u7EDD\u8BBF\u95EE\u3002"}, // its script's stop
        {.system = L"The disk is full (112)", .shown = L"The disk is full (112)"},
        {.system = L"Not found:", .shown = L"Not found:"},
        {.system = L" \t\vNot enough memory\a\b\f\r\n", .shown = L"Not enough memory."}, // blanks at both ends
    };
    for (const Case &c : cases)
        EXPECT_EQ(MessageWithSystemText(L"Error saving \"a.txt\".", c.system),
                  std::wstring(L"Error saving \"a.txt\".\r\n") + c.shown);
}

TEST(MessageBoxes, TheBoxComesToTheForegroundAndReadsRightToLeftInThatLayout) {
    struct Case {
        UINT flags;
        bool rightToLeft;
        UINT style;
    };
    const Case cases[] = {
        {.flags = MB_YESNO | MB_ICONQUESTION,
         .rightToLeft = false,
         .style = MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND},
        {.flags = MB_OK | MB_ICONWARNING | MessageWithSystemError, // the program's own flag goes
         .rightToLeft = false,
         .style = MB_OK | MB_ICONWARNING | MB_SETFOREGROUND},
        {.flags = MB_OKCANCEL | MB_ICONINFORMATION,
         .rightToLeft = true,
         .style = MB_OKCANCEL | MB_ICONINFORMATION | MB_SETFOREGROUND | MB_RTLREADING},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MessageBoxStyle(c.flags, c.rightToLeft), c.style) << std::hex << c.flags;
}

// The system's own message box, with the program's texts.
class MessageBoxTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        if (IsSkipped())
            return;
        presenter = SetMessagePresenter({});
        language = Process().settings2.Number(Setting2::UILanguage);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            SetMessagePresenter(presenter);
            Process().settings2.SetNumber(Setting2::UILanguage, language);
        }
        ProgramFixture::TearDown();
    }

    MessagePresenter presenter;
    int language = 0;
};

TEST_F(MessageBoxTest, AnErrorsMessageShowsTheSystemsTextOnItsOwnLineWithButtonsInTheProgramsLanguage) {
    constexpr int MessageTextId = 0xFFFF;
    constexpr DWORD ErrorWithoutText = 0x20000001; // an application's own code: the system has no text for it
    struct Case {
        int language;
        const wchar_t *ok;
    };
    const Case cases[] = {
        {.language = UserDefaultLanguage, .ok = L"OK"},
        {.language = 0x0804, .ok = L"\u786E\u5B9A"}, // Simplified Chinese
    };
    const std::wstring message = FormatMessageText(LoadText(IDS_MSG_ERROR_SAVING), {L"a.txt"});
    ASSERT_EQ(message, L"Error saving \"a.txt\".");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        Process().settings2.SetNumber(Setting2::UILanguage, c.language);
        Process().lastError = ErrorWithoutText;
        std::wstring text;
        std::wstring ok;
        DialogDriver driver([&](HWND box) {
            text = ItemText(box, MessageTextId);
            ok = ItemText(box, IDOK);
            Press(box, IDOK);
        });
        EXPECT_EQ(ShowMessage(MB_OK | MB_ICONWARNING | MessageWithSystemError, IDS_MSG_ERROR_SAVING, {L"a.txt"}), IDOK);
        EXPECT_TRUE(DialogDriver::Done());
        EXPECT_EQ(text, message + L"\r\nError " + std::to_wstring(ErrorWithoutText) + L".");
        EXPECT_EQ(ok, c.ok);
    }
}

} // namespace
} // namespace Korvelin::App
