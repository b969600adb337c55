// Modify Lines, Enclose Selection and Insert Tag opened through their command
// handler on the main window's edit view, driven through their controls and
// placeholder links; and typed characters, link clicks and code page changes
// reaching their routines through the edit view's notifications.
#include "win32app/support/ProgramFixture.h"

#include "app/resources/CommandIds.h"
#include "app/resources/TextDialogIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/files/FileBrowserLaunch.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/edit/EditingAids.h"
#include "editor/messages/EditorMessages.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

// Gives each test a main window with an empty new document, so a test sets its own text and
// selection. The hook tables are reached by reference and outlast the fixture, so SetUp copies
// them and TearDown writes the copies back.
class TextDialogsTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // A skip inside the base SetUp returns only from that function, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        // The whole user interface, so that the edit view's notifications reach the typing aids.
        windowHooks = TheMainWindow().Hooks();
        // Both copies are taken before InstallUserInterface, or TearDown would put back the
        // installed hooks instead of the earlier ones.
        fileHooks = FileHooks();
        InstallUserInterface(TheMainWindow());
        main.emplace(L"KorvelinTextDialogsMain");
        window = main->Handle();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
    }

    void TearDown() override {
        // Empty when SetUp stopped early. Otherwise the text is marked unmodified in the editor
        // and in the document's own flag before the window goes, so closing it finds nothing
        // unsaved.
        if (main) {
            Edit().Call(ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            main.reset();
        }
        TheChrome().statusBar = nullptr;
        TheMainWindow().Hooks() = windowHooks;
        FileHooks() = fileHooks;
        ProgramFixture::TearDown();
    }

    static EditView &Edit() { return TheMainWindow().Edit(); }
    static void SetText(const std::string &text) {
        Edit().Call(ECM_CLEAR_ALL);
        Edit().Call(ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
    }
    // Asks for one byte more than the length to leave room for the ending zero, then cuts it off:
    // two characters are read into three bytes and resized to two.
    static std::string Text() {
        const auto length = static_cast<std::size_t>(Edit().Call(ECM_GET_LENGTH));
        std::string text(length + 1, '\0');
        Edit().Call(ECM_GET_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
        text.resize(length);
        return text;
    }
    // Sends the dialog the notification a link control sends its parent when clicked. The header
    // can live on the stack because SendMessageW returns only after the dialog has handled it.
    static void ClickLink(HWND dialog, int id) {
        NMHDR header{GetDlgItem(dialog, id), static_cast<UINT_PTR>(id), static_cast<UINT>(NM_CLICK)};
        SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
    }

    // Optional so that a test can destroy the window and create it again; the handle below must
    // then be read anew.
    std::optional<Testing::TestMainWindow> main;
    HWND window = nullptr;
    MainWindowHooks windowHooks;
    DocumentFileHooks fileHooks;
};

// A link fills the edit that had the focus; OK numbers the selected lines;
// the texts are shown again the next time.
TEST_F(TextDialogsTest, ModifyLinesTakesItsPlaceholderFromALink) {
    // Positions 0 to 4 cover "a" and "b" with their line ends and stop at the start of "c", which
    // therefore stays unnumbered.
    SetText("a\nb\nc\n");
    Edit().Call(ECM_SET_SEL, 0, 4);
    // The driver has to exist before the command runs, since the dialog is open only during that
    // call; Done tells afterwards that it was really driven.
    DialogDriver driver([&](HWND dialog) {
        SetFocus(GetDlgItem(dialog, IDC_TEXT_FIRST));
        ClickLink(dialog, IDC_LINK_ZERO_NUMBER);
        // The placeholder "$(0N)" is five characters long, so 5 puts the caret behind it and the
        // colon is added rather than replacing it.
        SendDlgItemMessageW(dialog, IDC_TEXT_FIRST, EM_SETSEL, 5, 5);
        SendDlgItemMessageW(dialog, IDC_TEXT_FIRST, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L": "));
        SetFocus(GetDlgItem(dialog, IDC_TEXT_SECOND));
        ClickLink(dialog, IDC_LINK_LINE);
        Press(dialog, IDOK);
    });
    TextDialogCommand(window, CMD_EDIT_LINES_MODIFY_LINES, 0);
    EXPECT_TRUE(DialogDriver::Done());
    // Each selected line is wrapped in both texts: "a" gets "1: " in front and its number "1"
    // behind.
    EXPECT_EQ(Text(), "1: a1\n2: b2\nc\n");
    std::wstring prefixShown;
    DialogDriver again([&](HWND dialog) {
        prefixShown = ItemText(dialog, IDC_TEXT_FIRST);
        Press(dialog, IDCANCEL);
    });
    TextDialogCommand(window, CMD_EDIT_LINES_MODIFY_LINES, 0);
    // The prefix is remembered with its placeholder, not with a number it was expanded to.
    EXPECT_EQ(prefixShown, L"$(0N): ");
}

TEST_F(TextDialogsTest, InsertTagFillsTheClosingTagAndEncloses) {
    SetText("word");
    Edit().Call(ECM_SET_SEL, 0, 4);
    std::wstring openingShown;
    std::wstring closingForDiv;
    std::wstring closingForBreak;
    DialogDriver driver([&](HWND dialog) {
        // Read before anything is changed, so this is the text the dialog opens with.
        openingShown = ItemText(dialog, IDC_TEXT_FIRST);
        SetDlgItemTextW(dialog, IDC_TEXT_FIRST, L"<br>");
        // The closing tag is updated while the opening one is being set, so it can be read at
        // once. A "br" takes no closing tag and empties the field; the "div" after it shows that
        // the field is filled again, without the attribute.
        closingForBreak = ItemText(dialog, IDC_TEXT_SECOND);
        SetDlgItemTextW(dialog, IDC_TEXT_FIRST, L"<div class=\"x\">");
        closingForDiv = ItemText(dialog, IDC_TEXT_SECOND);
        Press(dialog, IDOK);
    });
    TextDialogCommand(window, CMD_EDIT_ENCLOSE_HTML_XML_TAG, 0);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_EQ(openingShown, L"<tag>");
    EXPECT_EQ(closingForBreak, L"");
    EXPECT_EQ(closingForDiv, L"</div>");
    EXPECT_EQ(Text(), "<div class=\"x\">word</div>");
}

TEST_F(TextDialogsTest, EncloseSelectionAndTripleBackticks) {
    SetText("code");
    Edit().Call(ECM_SET_SEL, 0, 4);
    EncloseTripleCommand(window, CMD_EDIT_ENCLOSE_TRIPLE_BACKTICKS, 0);
    EXPECT_EQ(Text(), "```code```");
    DialogDriver driver([&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_TEXT_FIRST, L"[");
        SetDlgItemTextW(dialog, IDC_TEXT_SECOND, L"]");
        Press(dialog, IDOK);
    });
    // No new selection is made here: the brackets land inside the backticks because the first
    // command leaves just "code" selected.
    TextDialogCommand(window, CMD_EDIT_ENCLOSE_WITH, 0);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_EQ(Text(), "```[code]```");
}

// Characters typed into the edit view reach the typing aids.
TEST_F(TextDialogsTest, TypedCharactersReachTheTypingAids) {
    Process().settings.SetNumber(Setting::AutoInsertMask, 0x1FF);
    Process().settings.SetFlag(Setting::AutoIndent, true);
    SetText("");
    HWND edit = Edit().Window();
    SetFocus(edit);
    // Five typed characters leave seven: the opening parenthesis brings its closing one, the comma
    // brings a space, and "b" still lands before the closing parenthesis.
    for (const wchar_t c : std::wstring(L"f(a,b"))
        SendMessageW(edit, WM_CHAR, c, 0);
    EXPECT_EQ(Text(), "f(a, b)");
    SetText("");
    SendMessageW(edit, WM_CHAR, L'{', 0);
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    // Three lines: the brace, the indented caret line and the closing brace.
    const std::string eol = Edit().Call(ECM_GET_EOL_MODE) == 2 ? "\n" : "\r\n";
    const std::string text = Text();
    // Stops the test on any other line count, because the slicing below relies on two line ends
    // and its unsigned lengths could wrap on a shorter text.
    ASSERT_EQ(Edit().Call(ECM_GET_LINE_COUNT), 3) << text;
    EXPECT_EQ(text.substr(0, 1 + eol.size()), "{" + eol);
    EXPECT_EQ(text.substr(text.size() - eol.size() - 1), eol + "}");
    // Takes off the brace and line end at both sides. With two-byte line ends and one tab, the
    // text has 7 bytes and this is the 7 - 4 - 2 = 1 byte from position 3.
    const std::string middle = text.substr(1 + eol.size(), text.size() - 2 * eol.size() - 2);
    EXPECT_FALSE(middle.empty());
    EXPECT_EQ(middle.find_first_not_of(" \t"), std::string::npos) << text;
}

// A Ctrl+click on a link reaches the opener, which starts the link through the
// shell; a click without Ctrl starts nothing.
TEST_F(TextDialogsTest, CtrlClickOnALinkStartsIt) {
    SetText("see https://example.org/page here");
    std::wstring file;
    int starts = 0;
    // Stands in for the shell, reporting success without starting anything. It refers to locals of
    // this test, so the previous starter must be put back before they go.
    const ShellStarter previous = SetShellStarter([&](SHELLEXECUTEINFOW &info) {
        file = info.lpFile ? info.lpFile : L"";
        ++starts;
        return true;
    });
    // The plain click goes first and both share one counter, so a start without Ctrl would make
    // the total 2.
    for (const int modifiers : {0, ECMOD_CTRL}) {
        ComponentNotification click{};
        click.window = Edit().Window();
        click.controlId = EditViewControlId;
        click.code = ECN_HOTSPOT_CLICK;
        click.position = 10; // inside the address
        click.modifiers = modifiers;
        SendMessageW(window, WM_NOTIFY, EditViewControlId, reinterpret_cast<LPARAM>(&click));
    }
    SetShellStarter(previous);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(file, L"https://example.org/page");
}

// With "ShowUnicodeControlCharacter" on, a new edit view draws the control
// characters by their abbreviations, and a change to UTF-8 draws them again.
TEST_F(TextDialogsTest, ControlCharactersDrawnAtCreationAndOnCodePageChange) {
    // The UTF-8 bytes of U+200E, an invisible character.
    const char *const leftToRightMark = "\xE2\x80\x8E";
    const auto representation = [leftToRightMark] {
        // Zeroed, so that the text reads as empty if the call writes nothing.
        char text[16] = {};
        Edit().Call(ECM_GET_REPRESENTATION, reinterpret_cast<std::uintptr_t>(leftToRightMark),
                    reinterpret_cast<std::intptr_t>(text));
        return std::string(text);
    };
    // The window from SetUp was created before the setting was on, so it is replaced by one
    // created afterwards.
    main.reset();
    Process().settings.SetFlag(Setting::ShowUnicodeControlCharacter, true);
    main.emplace(L"KorvelinTextDialogsMain");
    window = main->Handle();
    ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
    EXPECT_EQ(representation(), "LRM");

    // Leaves UTF-8 first, so that setting 65001 below is a real change. The cleared representation
    // is checked too, or the last expectation could pass on what was left from creation.
    Edit().Call(ECM_SET_CODE_PAGE, 0);
    Edit().Call(ECM_CLEAR_REPRESENTATION, reinterpret_cast<std::uintptr_t>(leftToRightMark));
    ASSERT_NE(representation(), "LRM");
    Edit().Call(ECM_SET_CODE_PAGE, 65001);
    EXPECT_EQ(representation(), "LRM");
}

} // namespace
} // namespace Korvelin::App
