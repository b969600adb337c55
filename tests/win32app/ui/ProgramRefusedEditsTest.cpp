// Edits the text cannot take at the longest length a document holds, made
// as the user makes them in the program's window: keys, a paste from the
// menu, Replace and Replace All in the dialog. Each is refused, and the
// program's message loop says so once for the action, naming the limit as
// the message for a file too large to open does; a held key's repeats add
// no message. The document takes a lower longest text than a real one, so
// that a few bytes reach it.
#include "win32app/support/ClipboardTexts.h"
#include "win32app/support/EditCommandFixture.h"

#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/resources/FindDialogIds.h"
#include "app/win32/base/GroupedNumberText.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/main/MessageLoop.h"
#include "app/win32/ui/commands/search/FindCommands.h"
#include "commands/find/FindDialogChoices.h"
#include "commands/find/FindState.h"
#include "commands/shell/CommandStringIds.h"
#include "document/TextDocument.h"
#include "document/storage/TextLengthLimit.h"
#include "editor/messages/EditorMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

// lParam of a key message: one press, or a repeat of a key held down (its
// previous state, bit 30, down).
constexpr LPARAM Pressed = 1;
constexpr LPARAM Repeated = 0x40000001;

class ProgramRefusedEditsTest : public EditCommandFixture {
protected:
    void SetUp() override {
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        InstallProgramInterface();
        OpenWindow(L"KorvelinRefusedEditsMain");
        Process().mainAccelerators = LoadAcceleratorsW(Process().resourceInstance, MAKEINTRESOURCEW(IDA_MAIN));
        previous = SetMessagePresenter([this](HWND, const MessageRequest &request) {
            shown.push_back(request);
            return IDOK;
        });
    }
    void TearDown() override {
        if (!IsSkipped()) {
            SetMessagePresenter(previous);
            if (Process().findDialog)
                DestroyWindow(Process().findDialog);
            DestroyAcceleratorTable(Process().mainAccelerators);
            Process().mainAccelerators = nullptr;
            Commands::GlobalFindState() = Commands::FindState();
        }
        EditCommandFixture::TearDown();
    }

    // The text in a document that takes no more than `room` bytes beyond it.
    static void LoadAtTheLimit(const std::string &text, std::size_t room = 0) {
        auto *document = new Internal::TextDocument(0, static_cast<Internal::Position>(text.size() + room));
        document->AddReference();
        const auto handle = reinterpret_cast<std::intptr_t>(static_cast<Internal::DocumentHandle *>(document));
        Edit().Call(ECM_SET_DOC_POINTER, 0, handle);
        Edit().Call(ECM_RELEASE_DOCUMENT, 0, handle);
        Load(text);
    }
    // The inputs go to their windows one after another, as the system
    // hands them over: the program's loop handles each and what it posts
    // (the characters a key makes) before the next.
    void Handle(const std::vector<MSG> &inputs) const {
        for (const MSG &input : inputs) {
            PostMessageW(input.hwnd, input.message, input.wParam, input.lParam);
            PostQuitMessage(0); // taken once the queue holds nothing else
            RunMessageLoop(window);
        }
    }
    static HWND View() { return Edit().Window(); }
    std::vector<UINT> ShownIds() const {
        std::vector<UINT> ids;
        for (const MessageRequest &request : shown)
            ids.push_back(request.id);
        return ids;
    }
    // The Replace dialog with "a" to be replaced by "bb".
    HWND OpenReplace() const {
        FindDialogCommand(window, CMD_SEARCH_REPLACE, 0);
        HWND dialog = Process().findDialog;
        if (dialog != nullptr) {
            SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"a");
            SetDlgItemTextW(dialog, IDC_REPLACE_TEXT, L"bb");
        }
        return dialog;
    }

    MessagePresenter previous;
    std::vector<MessageRequest> shown;
};

TEST_F(ProgramRefusedEditsTest, AnEditPastTheLimitIsToldOnceNamingTheLimit) {
    struct Case {
        const char *name;
        std::intptr_t anchor, caret;
        std::function<std::vector<MSG>(HWND window)> inputs;
        std::string text = "a a a a"; // afterwards
        std::size_t room = 0;
        std::vector<UINT> ids = {IDS_MSG_EDIT_TOO_LARGE};
    };
    const auto key = [](WPARAM key) {
        return [key](HWND) { return std::vector<MSG>{{View(), WM_KEYDOWN, key, Pressed}}; };
    };
    const auto dialogButton = [this](int button) {
        return [this, button](HWND) {
            HWND dialog = OpenReplace();
            return std::vector<MSG>{{dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0}};
        };
    };
    const Case cases[] = {
        {.name = "a key at the end", .anchor = 7, .caret = 7, .inputs = key('X')},
        {.name = "Enter at the end", .anchor = 7, .caret = 7, .inputs = key(VK_RETURN)},
        {.name = "a character of two bytes typed over one",
         .anchor = 2,
         .caret = 3,
         .inputs =
             [](HWND) {
                 return std::vector<MSG>{{View(), WM_KEYDOWN, VK_SHIFT, Pressed}, {View(), WM_CHAR, 0xE9, Pressed}};
             }},
        {.name = "a paste over a shorter selection",
         .anchor = 2,
         .caret = 3,
         .inputs =
             [](HWND window) {
                 return std::vector<MSG>{{window, WM_COMMAND, CMD_EDIT_PASTE, 0}};
             }},
        {.name = "Replace with a longer text", .anchor = 0, .caret = 1, .inputs = dialogButton(IDC_REPLACE_NEXT)},
        {.name = "Replace All with a longer text: what fits is replaced and counted",
         .anchor = 0,
         .caret = 0,
         .inputs = dialogButton(IDC_FIND_SELECT_ALL),
         .text = "bb bb a a",
         .room = 2,
         .ids = {IDS_MSG_REPLACE_COUNT, IDS_MSG_EDIT_TOO_LARGE}},
    };
    const std::wstring limitBytes = GroupedNumberText(static_cast<std::uint64_t>(Internal::MaxTextLength));
    const std::wstring limitSize = ByteSizeText(static_cast<std::uint64_t>(Internal::MaxTextLength));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PutClipboardText(L"pasted"));
        LoadAtTheLimit("a a a a", c.room);
        Edit().Call(ECM_SET_SEL, c.anchor, c.caret);
        shown.clear();
        Handle(c.inputs(window));
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(ShownIds(), c.ids);
        ASSERT_FALSE(shown.empty());
        const std::wstring &told = shown.back().text;
        EXPECT_NE(told.find(limitSize + L" (" + limitBytes), std::wstring::npos) << testing::PrintToString(told);
        EXPECT_NE(shown.back().flags & MB_ICONWARNING, 0u);
        if (Process().findDialog)
            DestroyWindow(Process().findDialog);
    }
}

// A key held down at the limit repeats the refused edit: one message for
// it, also when the mouse moves meanwhile; the next press is another
// action, told again. Replace Next's key (F4) held likewise.
TEST_F(ProgramRefusedEditsTest, AHeldKeyIsToldOnce) {
    LoadAtTheLimit("a a a a");
    Edit().Call(ECM_DOCUMENT_END);
    Handle({{View(), WM_KEYDOWN, 'X', Pressed},
            {View(), WM_KEYDOWN, 'X', Repeated},
            {View(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20)},
            {View(), WM_KEYDOWN, 'X', Repeated},
            {View(), WM_KEYDOWN, 'X', Repeated},
            {View(), WM_KEYUP, 'X', static_cast<LPARAM>(0xC0000001)}});
    EXPECT_EQ(ShownIds(), std::vector<UINT>{IDS_MSG_EDIT_TOO_LARGE});
    Handle({{View(), WM_KEYDOWN, 'X', Pressed}});
    EXPECT_EQ(ShownIds(), (std::vector<UINT>{IDS_MSG_EDIT_TOO_LARGE, IDS_MSG_EDIT_TOO_LARGE}));
    EXPECT_EQ(Text(), "a a a a");

    // Replace Next from its key, with the texts the dialog took.
    const Commands::FindDialogChoices choices{.replaceDialog = true, .findBox = u"a", .replaceBox = u"bb"};
    ASSERT_TRUE(Commands::TakeDialogChoices(Commands::GlobalFindState(), choices, true));
    Edit().Call(ECM_SET_SEL, 0, 1);
    shown.clear();
    Handle({{View(), WM_KEYDOWN, VK_F4, Pressed},
            {View(), WM_KEYDOWN, VK_F4, Repeated},
            {View(), WM_KEYDOWN, VK_F4, Repeated}});
    EXPECT_EQ(Text(), "a a a a");
    EXPECT_EQ(ShownIds(), std::vector<UINT>{IDS_MSG_EDIT_TOO_LARGE});
}

} // namespace
} // namespace Korvelin::App
