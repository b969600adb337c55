// Rows routed to handlers of other menus' code, through WM_COMMAND on the
// real main window: the Tools menu's conversions of the selection, each as
// one undo step, and the default fonts over the Global Styles.
#include "win32app/support/EditCommandFixture.h"

#include "app/resources/CommandIds.h"
#include "app/win32/base/DialogKind.h"
#include "app/win32/base/DialogThemeHook.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "editor/messages/EditorMessages.h"
#include "schemes/ini/StyleSets.h"
#include "schemes/table/SchemeTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

// Sends menu commands to the real main window and checks what their handlers leave behind. One
// test runs a table of conversions, each on a freshly loaded and wholly selected text, followed by
// one undo. The other changes the default fonts: the command opens a modal font dialog, which a
// hook observer answers with Cancel or OK, and the scheme engine's shared style values are
// compared before and after.
class ToolsTextRoutesTest : public EditCommandFixture {
protected:
    void SetUp() override {
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        InstallProgramInterface();
        OpenWindow(L"KorvelinToolsTextRoutesMain");
    }
};

TEST_F(ToolsTextRoutesTest, ConversionRowsChangeTheSelectionInOneStep) {
    // Three tildes give the six-bit values 31, 39, 57 and 62. The value 62 is the plus sign in the
    // standard alphabet and the minus sign in the URL-safe one, so the first two rows tell the
    // alphabets apart.
    struct Case {
        int command;
        const char *text; // all of it selected
        const char *expected;
    } const cases[] = {
        {CMD_TOOLS_BASE64_STANDARD_ENCODE, "~~~", "fn5+"},
        {CMD_TOOLS_BASE64_URL_SAFE_ENCODE, "~~~", "fn5-"},
        {CMD_TOOLS_BASE64_DECODE, "YWJj", "abc"},
        {CMD_TOOLS_WEB_URL_ENCODE, "a b", "a%20b"},
        {CMD_TOOLS_WEB_URL_DECODE, "a%20b", "a b"},
        {CMD_TOOLS_WEB_ESCAPE_HTML_XML_CHARS, "<a&b>", "&lt;a&amp;b&gt;"},
        {CMD_TOOLS_WEB_UNESCAPE_HTML_XML_CHARS, "&lt;a&amp;b&gt;", "<a&b>"},
        {CMD_TOOLS_TRANSLITERATE_HALFWIDTH_FORM_TO_FULLWIDTH, "Ab", "\xEF\xBC\xA1\xEF\xBD\x82"},
        {CMD_TOOLS_TRANSLITERATE_FULLWIDTH_FORM_TO_HALFWIDTH, "\xEF\xBC\xA1\xEF\xBD\x82", "Ab"},
        {CMD_TOOLS_TRANSLITERATE_JAPANESE_KATAKANA_TO_HIRAGANA, "\xE3\x82\xAB", "\xE3\x81\x8B"},
        {CMD_TOOLS_TRANSLITERATE_JAPANESE_HIRAGANA_TO_KATAKANA, "\xE3\x81\x8B", "\xE3\x82\xAB"},
    };
    for (const Case &c : cases) {
        Load(c.text);
        // With the history emptied after loading, the undo below can take back nothing but the
        // command.
        Edit().Call(ECM_EMPTY_UNDO_BUFFER);
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        EXPECT_EQ(Text(), c.expected) << c.command;
        Edit().Call(ECM_UNDO);
        EXPECT_EQ(Text(), c.text) << c.command << ": one undo step puts the text back";
    }
}

// Cancel leaves the entry as it was; OK writes the dialog's font (its face
// and size) into the entry the command names, keeps the entry's colour and
// marks the Global Styles changed.
TEST_F(ToolsTextRoutesTest, DefaultFontRowsEditTheirGlobalStylesEntry) {
    struct Case {
        int command;
        std::size_t entry, other;
    } const cases[] = {
        {CMD_VIEW_DEFAULT_CODE_FONT, Schemes::GlobalDefaultCodeStyle, Schemes::GlobalDefaultTextStyle},
        {CMD_VIEW_DEFAULT_TEXT_FONT, Schemes::GlobalDefaultTextStyle, Schemes::GlobalDefaultCodeStyle},
    };
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    const Schemes::SchemeRecord &global = engine.table.Builtin(Schemes::BuiltinGlobalStyles);
    // The style values have to be filled before the test copies them and reaches into them by
    // index.
    Schemes::EnsureSchemeStyles(engine, global);
    Schemes::SchemeState &state = engine.table.State(global);
    ASSERT_GT(state.styleValues.size(), std::size_t{1});
    UINT answer = IDCANCEL;
    std::vector<HookedDialogKind> seen;
    // The lambda holds answer and seen by reference, so one observer serves both the Cancel and
    // the OK rounds.
    const HookedDialogObserver previous = SetHookedDialogObserver([&](HWND dialog, HookedDialogKind kind) {
        seen.push_back(kind);
        if (kind != static_cast<HookedDialogKind>(DialogKind::Font))
            return;
        // Posted, not sent: the dialog takes the answer from its own message loop, which ends the
        // modal call inside the SendMessageW below.
        PostMessageW(dialog, WM_COMMAND, answer, 0);
    });
    const std::vector<std::u16string> original = state.styleValues;
    for (const Case &c : cases) {
        // The entry starts with a colour and no font, so a font found after OK was written by the
        // command, and the colour can be seen to survive.
        state.styleValues[c.entry] = u"fore:#112233";
        const std::vector<std::u16string> before = state.styleValues;
        state.dirty = false;
        answer = IDCANCEL;
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        EXPECT_EQ(state.styleValues, before) << c.command;
        EXPECT_FALSE(state.dirty) << c.command;
        answer = IDOK;
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        const std::u16string &written = state.styleValues[c.entry];
        EXPECT_EQ(written.rfind(u"font:", 0), 0u) << c.command;
        EXPECT_NE(written.find(u"; size:"), std::u16string::npos) << c.command;
        EXPECT_NE(written.find(u"fore:#112233"), std::u16string::npos) << c.command;
        EXPECT_EQ(state.styleValues[c.other], before[c.other]) << c.command;
        EXPECT_TRUE(state.dirty) << c.command;
        EXPECT_FALSE(engine.customizeDialogOpen) << c.command;
    }
    // The observer refers to local variables and has to go before they do; the shared styles are
    // put back for later tests.
    SetHookedDialogObserver(previous);
    state.styleValues = original;
    state.dirty = false;
    // Two commands, each answered with Cancel and then OK, make four dialogs; another hooked
    // dialog would raise the count.
    EXPECT_EQ(seen.size(), 4u);
}

} // namespace
} // namespace Korvelin::App
