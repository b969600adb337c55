// The text conversion commands on the main window's edit view: the component
// hands each range of a rectangular or multiple selection to the program's
// conversion (the system's locale mapping and case functions behind it), in
// one undo step; Show Character Info without the system's ICU library.
#include "win32app/support/ProgramFixture.h"

#include "app/resources/CommandIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/text/WindowsTextMapping.h"
#include "app/win32/ui/commands/edit/CommandTextConverter.h"
#include "app/win32/ui/commands/edit/TextCommands.h"
#include "editor/messages/EditorMessages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

// Runs the conversion handlers directly on a real edit view and reads back the text, the undo
// state and the clipboard. SetUp opens an empty document in the test's own main window and then
// installs the converter for the commands. SetText gives a test its text with an empty undo
// history, so a later undo can concern nothing but the command. Some checks bypass the view and
// call the converter or the system mapping themselves.
class TextCommandsTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // A skip in the base SetUp returns to here and does not stop this function, so it has to
        // leave by itself.
        if (IsSkipped())
            return;
        main.emplace(L"KorvelinTextCommandsMain");
        window = main->Handle();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        InstallCommandTextConverter();
    }

    void TearDown() override {
        // There is no window after a skipped SetUp; otherwise it is closed before the base
        // fixture's own TearDown.
        if (main) {
            Edit().Call(ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            main.reset();
        }
        ProgramFixture::TearDown();
    }

    static EditView &Edit() { return TheMainWindow().Edit(); }
    void SetText(const std::string &text) {
        Edit().Call(ECM_CLEAR_ALL);
        Edit().Call(ECM_APPEND_TEXT, text.size(), reinterpret_cast<std::intptr_t>(text.data()));
        Edit().Call(ECM_EMPTY_UNDO_BUFFER);
    }

    std::optional<Testing::TestMainWindow> main;
    HWND window = nullptr;
};

TEST_F(TextCommandsTest, RectangularSelectionConvertedRangeByRangeInOneUndoStep) {
    SetText("abc def\nghi jkl\n");
    Edit().Call(ECM_GOTO_POS, 1);
    Edit().Call(ECM_LINE_DOWN_RECT_EXTEND);
    // The caret goes from column 1 to column 4 of the second line, so the block holds "bc " and
    // "hi "; the blanks have no case.
    for (int column = 0; column < 3; column++)
        Edit().Call(ECM_CHAR_RIGHT_RECT_EXTEND);
    ASSERT_TRUE(Edit().Call(ECM_IS_RECTANGULAR_SELECTION));
    ConvertTextCommand(window, CMD_EDIT_CONVERT_INVERT_CASE, 0);
    EXPECT_EQ(Edit().Text(), "aBC def\ngHI jkl\n") << "columns 1-3 of each line";
    Edit().Call(ECM_UNDO);
    EXPECT_EQ(Edit().Text(), "abc def\nghi jkl\n");
    EXPECT_FALSE(Edit().Call(ECM_CAN_UNDO));
}

TEST_F(TextCommandsTest, MultipleSelectionWithTheSystemMappings) {
    SetText("ab hello world 12");
    Edit().Call(ECM_SET_MULTIPLE_SELECTION, 1);
    // The ranges are 0-2 ("ab") and 3-14 ("hello world"); the blank between them and the number
    // stay outside.
    Edit().Call(ECM_SET_SELECTION, 2, 0);
    Edit().Call(ECM_ADD_SELECTION, 14, 3);
    ConvertTextCommand(window, CMD_EDIT_CONVERT_TITLE_CASE, 0);
    EXPECT_EQ(Edit().Text(), "Ab Hello World 12");

    Edit().Call(ECM_SET_SEL, 0, 2);
    ConvertTextCommand(window, CMD_TOOLS_TRANSLITERATE_HALFWIDTH_FORM_TO_FULLWIDTH, 0);
    EXPECT_EQ(Edit().Text(), "\xEF\xBC\xA1\xEF\xBD\x82 Hello World 12");

    Edit().Call(ECM_EMPTY_UNDO_BUFFER);
    // Positions count bytes: the two fullwidth letters now take three each, and with the 13 bytes
    // of " Hello World " the digits lie at 19-21.
    Edit().Call(ECM_SET_SEL, 19, 21);
    ConvertTextCommand(window, CMD_EDIT_CONVERT_INVERT_CASE, 0);
    EXPECT_EQ(Edit().Text(), "\xEF\xBC\xA1\xEF\xBD\x82 Hello World 12");
    EXPECT_FALSE(Edit().Call(ECM_CAN_UNDO)) << "no change, no undo step";
}

TEST_F(TextCommandsTest, ServicesAndLocaleFallbacks) {
    // Without the transliteration services a conversion to Latin changes
    // nothing; the Chinese kinds still have the locale mapping.
    SetText("\xD0\xBC\xD0\xB8\xD1\x80");
    Edit().Call(ECM_SET_SEL, 0, 6);
    ConvertTextCommand(window, CMD_TOOLS_TRANSLITERATE_CYRILLIC_TO_LATIN, 0);
    const std::string cyrillic = Edit().Text();
    // Both outcomes pass: the text unchanged where the service is missing, or a result with a
    // Latin m where the system has it.
    EXPECT_TRUE(cyrillic == "\xD0\xBC\xD0\xB8\xD1\x80" || cyrillic.find('m') != std::string::npos) << cyrillic;
    const std::u16string hiragana = TheTextMapping().MapWideString(u"\u30AB", 0x00100000);
    EXPECT_EQ(hiragana, u"\u304B");
    EXPECT_TRUE(TheTextMapping().IsUpper(u'\u00C4'));
    EXPECT_EQ(TheTextMapping().ToLower(u'\u00C4'), u'\u00E4');
}

TEST_F(TextCommandsTest, ConverterGivesHeapBuffersOrNothing) {
    // The length goes in as the source's 3 bytes and comes back as the result's 12, four
    // characters for each source byte.
    std::size_t length = 3;
    char *converted = ConvertTextForCommand(CMD_EDIT_SPECIAL_CHARACTER_TO_HEX, "A\tb", &length, 65001);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(std::string(converted, length), "\\x41\\x09\\x62");
    // The buffer comes from the process heap and belongs to the caller, who frees it there.
    HeapFree(GetProcessHeap(), 0, converted);
    length = 3;
    // Digits have no case, so there is no buffer to free and the length keeps its value.
    EXPECT_EQ(ConvertTextForCommand(CMD_EDIT_CONVERT_INVERT_CASE, "123", &length, 65001), nullptr);
    EXPECT_EQ(length, 3u);
}

TEST_F(TextCommandsTest, CharacterInfoWithoutTheIcuLibrary) {
    SetText("A");
    Edit().Call(ECM_SET_SEL, 0, 1);
    ShowCharacterInfoCommand(window, CMD_EDIT_SPECIAL_SHOW_CHARACTER_INFO, 0);
    EXPECT_TRUE(Edit().Call(ECM_CALL_TIP_ACTIVE));
    ASSERT_TRUE(OpenClipboard(window));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto *units = data ? static_cast<const wchar_t *>(GlobalLock(data)) : nullptr;
    // The handle belongs to the clipboard, so the text is copied out before the unlock and
    // CloseClipboard.
    const std::wstring text = units ? units : L"";
    if (units)
        GlobalUnlock(data);
    CloseClipboard();
    // A search with rfind from position 0 is a prefix test, so further lines after the HTML one do
    // not fail it.
    EXPECT_EQ(text.rfind(L"Unicode: U+0041\nUTF-16: 0041\nUTF-8: 41\nHTML: &#65;", 0), 0u) << text.size();
    EXPECT_EQ(Edit().Text(), "A");
}

TEST_F(TextCommandsTest, EncodingHandlers) {
    SetText(" a b ");
    Edit().Call(ECM_SET_SEL, 0, 5);
    // Encoding drops the outer blanks. From here to the last decoding each command works on the
    // result of the one before, which therefore has to stay selected.
    UrlCommand(window, CMD_TOOLS_WEB_URL_ENCODE, 0);
    EXPECT_EQ(Edit().Text(), "a%20b");
    Base64Command(window, CMD_TOOLS_BASE64_STANDARD_ENCODE, 0);
    EXPECT_EQ(Edit().Text(), "YSUyMGI=");
    Base64Command(window, CMD_TOOLS_BASE64_DECODE, 0);
    EXPECT_EQ(Edit().Text(), "a%20b");
    UrlCommand(window, CMD_TOOLS_WEB_URL_DECODE, 0);
    EXPECT_EQ(Edit().Text(), "a b");
    SetText("255");
    Edit().Call(ECM_SET_SEL, 0, 3);
    NumberBaseCommand(window, CMD_EDIT_CONVERT_TO_HEXADECIMAL, 0);
    EXPECT_EQ(Edit().Text(), "0xff");
    // The step keeps the base and the prefix: 0xff plus one becomes 0x100, not 256.
    StepNumberCommand(window, CMD_NUMBER_INCREASE, 0);
    EXPECT_EQ(Edit().Text(), "0x100");
    ShowHexCodeCommand(window, CMD_EDIT_SPECIAL_SHOW_HEX_CODE, 0);
    EXPECT_EQ(Edit().Text(), "0x100[30 78 31 30 30]");
}

} // namespace
} // namespace Korvelin::App
