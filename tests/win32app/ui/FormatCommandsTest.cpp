// Copy as RTF, compress and pretty-print through the main window's commands,
// and the colour tip over a colour literal on a dwell and its click: what
// reaches the clipboard, what replaces the selection, and what the colour
// dialog's answer writes back.
#include "win32app/support/RecentDialogDriving.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/DialogKind.h"
#include "app/win32/base/DialogThemeHook.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/tools/FormatCommands.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "editor/messages/EditorMessages.h"
#include "schemes/table/BuiltinSchemes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Korvelin::App {
namespace {

using namespace Tessera;

// Gives each test a fresh main window with default settings, an ini path in a temporary folder and
// one new document. Tests set the text, send commands or hand-made notifications to the window,
// and read the view or the clipboard back.
class FormatCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // An empty module folder marks a process not yet prepared, so a suite that runs after
        // another one does not prepare it again.
        if (Process().moduleFolder.empty())
            PrepareProcess(GetModuleHandleW(nullptr));
    }

    void SetUp() override {
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        savedIni = Process().iniPath;
        // Set before the window exists, so that whatever goes to the ini path from here on lands
        // in the temporary folder.
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        Process().settings.SetFlag(Setting::ShowToolbar, false);
        Process().settings.SetFlag(Setting::ShowStatusbar, false);
        // The whole user interface, so that commands and notifications take the program's ways.
        windowHooks = TheMainWindow().Hooks();
        // Both sets of hooks are copied before the user interface is installed; copied later,
        // TearDown would put the installed ones back.
        fileHooks = FileHooks();
        InstallUserInterface(TheMainWindow());
        main.emplace(L"KorvelinFormatCommandsMain");
        window = main->Handle();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        // The expected texts have bare \n line ends, so the view must insert the same for its new
        // lines.
        Edit().Call(ECM_SET_EOL_MODE, 2);
    }

    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp, when there may be no window to
        // close.
        if (main) {
            // The view and the document record each keep their own changed state; both are reset
            // so that the window closes on a document that counts as unchanged.
            Edit().Call(ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            main.reset();
        }
        TheChrome().statusBar = nullptr;
        TheMainWindow().Hooks() = windowHooks;
        FileHooks() = fileHooks;
        Process().iniPath = savedIni;
        Process().settings = SettingsValues();
    }

    static EditView &Edit() { return TheMainWindow().Edit(); }
    // Emptying the undo buffer last makes this text the earliest state: an undo in a test can take
    // back the command's change but not the loading.
    static void SetText(const std::string &text, Schemes::BuiltinScheme scheme) {
        ApplySchemeByStringId(Schemes::BuiltinSchemes()[scheme]->stringId);
        Edit().Call(ECM_CLEAR_ALL);
        Edit().Call(ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
        Edit().Call(ECM_EMPTY_UNDO_BUFFER);
    }
    static std::string Text() {
        const auto length = static_cast<std::size_t>(Edit().Call(ECM_GET_LENGTH));
        // One byte more than the text, for the terminating NUL the view writes; the resize below
        // cuts it off again.
        std::string text(length + 1, '\0');
        Edit().Call(ECM_GET_TEXT, length + 1, reinterpret_cast<std::intptr_t>(text.data()));
        text.resize(length);
        return text;
    }
    void Command(int command) const { SendMessageW(window, WM_COMMAND, MAKEWPARAM(command, 0), 0); }
    // Sends the view's notification by hand, so a dwell needs neither a mouse nor waiting time.
    // SendMessageW returns once the window has handled it, and the result can be checked at once.
    void Notify(unsigned code, std::intptr_t position) const {
        ComponentNotification notification{};
        notification.window = Edit().Window();
        notification.controlId = EditViewControlId;
        notification.code = code;
        notification.position = position;
        SendMessageW(window, WM_NOTIFY, EditViewControlId, reinterpret_cast<LPARAM>(&notification));
    }

    Testing::ProgramResources resources;
    Testing::TempFolder folder;
    // Optional so that SetUp can create it after the hooks are in place and TearDown can destroy
    // it before they are put back.
    std::optional<Testing::TestMainWindow> main;
    HWND window = nullptr;
    std::wstring savedIni;
    MainWindowHooks windowHooks;
    DocumentFileHooks fileHooks;
};

// The clipboard's formats and the bytes of one of them.
struct ClipboardContents {
    std::vector<UINT> formats;
    std::string bytes;
};

// Contents stay empty if the clipboard cannot be opened, and the bytes stay empty if it lacks the
// format. The bytes are the whole memory block, which may be longer than what was written.
ClipboardContents ReadClipboard(HWND owner, UINT format) {
    ClipboardContents contents;
    if (!OpenClipboard(owner))
        return contents;
    // The enumeration also lists formats the system converts to, so a list of one format means
    // nothing else can be pasted.
    for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f))
        contents.formats.push_back(f);
    // The handle still belongs to the clipboard: it is locked and unlocked here, but must not be
    // freed.
    if (HANDLE data = GetClipboardData(format)) {
        if (const char *bytes = static_cast<const char *>(GlobalLock(data))) {
            contents.bytes.assign(bytes, GlobalSize(data));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return contents;
}

TEST_F(FormatCommandsTest, CopyAsRtfPutsOnlyTheWritersRichTextOnTheClipboard) {
    SetText("int main() {\n\treturn 0; // done\n}\n", Schemes::BuiltinCppSource);
    const UINT rtfFormat = RegisterClipboardFormatW(L"Rich Text Format");
    for (const bool selection : {false, true}) {
        SCOPED_TRACE(selection);
        // 4 to 20 selects "main() {\n\treturn"; 0 to 0 is an empty selection, for which the writer
        // must still give a text.
        Edit().Call(ECM_SET_SEL, selection ? 4 : 0, selection ? 20 : 0);
        // Taken before the command, from the same selection and settings, so the clipboard is
        // compared with the writer's own output and not with a fixed RTF text.
        const std::string expected = Commands::SelectionAsRtf(ViewCaller(), CurrentRtfSettings());
        ASSERT_FALSE(expected.empty());
        Command(CMD_EDIT_COPY_AS_RTF);
        const ClipboardContents contents = ReadClipboard(window, rtfFormat);
        EXPECT_EQ(contents.formats, std::vector<UINT>{rtfFormat});
        // The text and its NUL; the block may be rounded up with zeros.
        ASSERT_GE(contents.bytes.size(), expected.size() + 1);
        EXPECT_EQ(contents.bytes.substr(0, expected.size() + 1), expected + '\0');
        EXPECT_EQ(Text(), "int main() {\n\treturn 0; // done\n}\n");
    }
    // An empty document leaves the clipboard as it was.
    SetText("", Schemes::BuiltinCppSource);
    Command(CMD_EDIT_COPY_AS_RTF);
    // The one format is still there from the last round of the loop.
    EXPECT_EQ(ReadClipboard(window, rtfFormat).formats, std::vector<UINT>{rtfFormat});
}

TEST_F(FormatCommandsTest, CompressAndPrettyPrintReplaceTheSelectionAndSelectItInOneUndoStep) {
    struct Case {
        int command;
        Schemes::BuiltinScheme scheme;
        const char *text;
        // Byte offsets, the end not included. In the first case "x = 1 ;\n" is 8 bytes long, so 8
        // to 15 is "y = 2 ;" without its line end. Equal offsets select nothing, and the command
        // takes the whole document.
        std::intptr_t start, end;
        const char *result;
        const char *selected; // null: the whole document was taken
    };
    // Each level is the document's indentation: two spaces with the fresh settings.
    const Case cases[] = {
        {CMD_TOOLS_WEB_CSS_JS_JSON_COMPRESS, Schemes::BuiltinJavaScript, "x = 1 ;\ny = 2 ;\nz = 3 ;\n", 8, 15,
         "x = 1 ;\ny=2;\nz = 3 ;\n", "y=2;"},
        {CMD_TOOLS_WEB_CSS_JS_JSON_PRETTY, Schemes::BuiltinJavaScript, "a;\nif(a){b()}\nc;\n", 3, 13,
         "a;\nif (a) {\n  b()\n}\n\nc;\n", "if (a) {\n  b()\n}\n"},
        {CMD_TOOLS_WEB_CSS_JS_JSON_PRETTY, Schemes::BuiltinJsonDocument, "[1,{\"a\":2}]", 0, 0,
         "[\n  1,\n  {\n    \"a\": 2\n  }\n]\n", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SetText(c.text, c.scheme);
        Edit().Call(ECM_SET_SEL, static_cast<std::uintptr_t>(c.start), c.end);
        Command(c.command);
        EXPECT_EQ(Text(), c.result);
        const std::intptr_t start = Edit().Call(ECM_GET_SELECTION_START);
        const std::intptr_t end = Edit().Call(ECM_GET_SELECTION_END);
        if (c.selected) {
            // In the second case the printed text ends with its own line end and the selection
            // left the old one in place, hence the blank line before "c;" in the result but not in
            // the selected text.
            EXPECT_EQ(Text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)),
                      c.selected);
        }
        Edit().Call(ECM_UNDO);
        EXPECT_EQ(Text(), c.text);
        // Nothing left to undo shows that replacing the text was a single step, since SetText
        // emptied the buffer.
        EXPECT_FALSE(Edit().Call(ECM_CAN_UNDO));
    }
    // TypeScript shares the lexer but not the commands.
    SetText("a = 1 ;", Schemes::BuiltinTypeScript);
    Command(CMD_TOOLS_WEB_CSS_JS_JSON_COMPRESS);
    EXPECT_EQ(Text(), "a = 1 ;");
}

// The colour dialog's red, green and blue fields (the system's colour dialog template).
constexpr int ColourDialogRed = 706;
constexpr int ColourDialogGreen = 707;
constexpr int ColourDialogBlue = 708;

// Answers the next colour dialog with a colour typed into its red, green and blue fields.
class ColourDialogDriver {
public:
    explicit ColourDialogDriver(COLORREF answer, int button = IDOK) {
        // The observer captures this, so the driver must live until the dialog has closed. Dialogs
        // of other kinds pass through unanswered and uncounted.
        previous = SetHookedDialogObserver([this, answer, button](HWND dialog, HookedDialogKind kind) {
            if (kind != static_cast<HookedDialogKind>(DialogKind::Colour))
                return;
            shown++;
            SetDlgItemInt(dialog, ColourDialogRed, GetRValue(answer), FALSE);
            SetDlgItemInt(dialog, ColourDialogGreen, GetGValue(answer), FALSE);
            SetDlgItemInt(dialog, ColourDialogBlue, GetBValue(answer), FALSE);
            // Posted, not sent: the button is handled by the dialog's own message loop after the
            // observer has returned and the fields are filled.
            PostMessageW(dialog, WM_COMMAND, button, 0);
        });
    }
    // Puts back the observer found at construction, so drivers that overlap must end in the
    // reverse order of their creation.
    ~ColourDialogDriver() { SetHookedDialogObserver(previous); }
    ColourDialogDriver(const ColourDialogDriver &) = delete;
    ColourDialogDriver &operator=(const ColourDialogDriver &) = delete;
    int shown = 0;

private:
    HookedDialogObserver previous;
};

TEST_F(FormatCommandsTest, AColourTipOnADwellAndItsClickEditTheLiteral) {
    Process().settings.SetNumber(Setting::ShowCallTip, 2); // ARGB
    SetText("c = 0x80FF8000;\n", Schemes::BuiltinCppSource);
    // The literal covers positions 4 to 13, so 7 lies inside it, on the 0 of its alpha digits.
    Notify(ECN_DWELL_START, 7);
    ASSERT_TRUE(Edit().Call(ECM_CALL_TIP_ACTIVE));
    {
        ColourDialogDriver dialog(RGB(0x12, 0x34, 0x56));
        // The dialog is modal and runs inside this call, so the count and the text are final when
        // it returns.
        Notify(ECN_CALL_TIP_CLICK, 0);
        EXPECT_EQ(dialog.shown, 1);
    }
    EXPECT_FALSE(Edit().Call(ECM_CALL_TIP_ACTIVE));
    // The dialog gives only red, green and blue: the alpha 80 stays and FF8000 becomes 123456.
    EXPECT_EQ(Text(), "c = 0x80123456;\n");
    Edit().Call(ECM_UNDO);
    EXPECT_EQ(Text(), "c = 0x80FF8000;\n");

    // Cancelled: nothing written. Tips off: no tip.
    Notify(ECN_DWELL_START, 7);
    {
        // The fields are filled in here too, so an unchanged text shows that the button decides
        // and not the typed colour.
        ColourDialogDriver dialog(RGB(1, 2, 3), IDCANCEL);
        Notify(ECN_CALL_TIP_CLICK, 0);
        EXPECT_EQ(dialog.shown, 1);
    }
    EXPECT_EQ(Text(), "c = 0x80FF8000;\n");
    Process().settings.SetNumber(Setting::ShowCallTip, 0);
    Notify(ECN_DWELL_START, 7);
    EXPECT_FALSE(Edit().Call(ECM_CALL_TIP_ACTIVE));
    // A click on a tip that is not a colour tip opens no dialog.
    ColourDialogDriver none(RGB(1, 2, 3));
    // Should a dialog open after all, the driver answers it, and the test fails on the count
    // instead of hanging.
    Notify(ECN_CALL_TIP_CLICK, 0);
    EXPECT_EQ(none.shown, 0);
}

} // namespace
} // namespace Korvelin::App
