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
        {.flags = MB_OK | MB_ICONWARNING | MessageWithSystemError, // the program's own flags go
         .rightToLeft = false,
         .style = MB_OK | MB_ICONWARNING | MB_SETFOREGROUND},
        {.flags = MB_YESNO | MB_DEFBUTTON2 | MessageIgnoresTypeAhead,
         .rightToLeft = false,
         .style = MB_YESNO | MB_DEFBUTTON2 | MB_SETFOREGROUND},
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

// The system's own text for an error in one language, as it formats it; empty when it has none there.
std::wstring SystemTextIn(DWORD error, DWORD language) {
    wchar_t *text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, language, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring result = length > 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    const std::size_t last = result.find_last_not_of(L" \r\n");
    return result.substr(0, last == std::wstring::npos ? 0 : last + 1);
}

// The system's text of an error came in language 0 (the system's choice)
// whatever the language of the program's texts: it is in that language
// where the system has a text in it (Wine has German, French and Chinese),
// else in the system's choice.
TEST_F(MessageBoxTest, AnErrorsSystemTextIsInTheProgramsLanguageWhereTheSystemHasOne) {
    constexpr int NoTextLanguage = 0x0476; // Latin: no system has its texts
    const std::wstring chosenBySystem = SystemTextIn(ERROR_ACCESS_DENIED, 0);
    ASSERT_FALSE(chosenBySystem.empty());
    for (const int language : {0x0407, 0x040C, 0x0804, UserDefaultLanguage, NoTextLanguage}) {
        SCOPED_TRACE(language);
        Process().settings2.SetNumber(Setting2::UILanguage, language);
        std::wstring expected = SystemTextIn(ERROR_ACCESS_DENIED, static_cast<DWORD>(language));
        if (expected.empty())
            expected = chosenBySystem;
        std::wstring shown;
        SetMessagePresenter([&](HWND, const MessageRequest &request) {
            shown = request.text;
            return IDOK;
        });
        Process().lastError = ERROR_ACCESS_DENIED;
        ShowMessage(MB_OK | MB_ICONWARNING | MessageWithSystemError, IDS_MSG_ERROR_SAVING, {L"a.txt"});
        SetMessagePresenter({});
        EXPECT_EQ(shown,
                  MessageWithSystemText(FormatMessageText(LoadText(IDS_MSG_ERROR_SAVING), {L"a.txt"}), expected));
    }
}

} // namespace
} // namespace Korvelin::App
