// The question before a switch between the ANSI and a non-ANSI encoding, as
// the program shows it: its own text from Korvelin.exe (not the placeholder
// of a missing string), its buttons and icon, and its key; a refusal keeps
// the text and the history.
#include "win32app/support/EditCommandFixture.h"
#include "win32app/support/ScriptedMessages.h"

#include "app/core/encoding/EncodingTable.h"
#include "app/win32/files/EncodingSwitch.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

using namespace Testing;

class EncodingQuestionTest : public EditCommandFixture {
protected:
    void SetUp() override {
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        OpenWindow(L"KorvelinEncodingQuestionMain");
    }
};

TEST_F(EncodingQuestionTest, TheQuestionShowsTheProgramsTextAndARefusalChangesNothing) {
    struct Case {
        const char *what;
        std::string typed; // typed, so that the undo history holds it
        bool deleteTyped;  // then deleted again: an empty document with history
        EncodingRowIndex from;
        EncodingRowIndex to;
        const wchar_t *key;
        const wchar_t *text;
    };
    const Case cases[] = {
        {.what = "ANSI text to UTF-8",
         .typed = "caf\xE9",
         .deleteTyped = false,
         .from = EncodingRows::Ansi,
         .to = EncodingRows::Utf8,
         .key = L"MsgConv1",
         .text = L"Switching the file encoding from ANSI to non-ANSI (and vice versa) may replace unsupported text "
                 L"with default characters, and the undo history will be cleared. Continue?"},
        {.what = "UTF-8 text to ANSI",
         .typed = "abc",
         .deleteTyped = false,
         .from = EncodingRows::Utf8,
         .to = EncodingRows::Ansi,
         .key = L"MsgConv1",
         .text = L"Switching the file encoding from ANSI to non-ANSI (and vice versa) may replace unsupported text "
                 L"with default characters, and the undo history will be cleared. Continue?"},
        {.what = "an empty document with history",
         .typed = "x",
         .deleteTyped = true,
         .from = EncodingRows::Ansi,
         .to = EncodingRows::Utf8,
         .key = L"MsgConv2",
         .text = L"You are about to change the encoding of an empty file from ANSI to non-ANSI. Note that this will "
                 L"clear the undo history, as it can't be synchronized with the new encoding. Continue?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Edit().SetNewDocumentText("", 1, 0, false);
        Edit().Call(Tessera::ECM_INSERT_TEXT_AT_CARET, c.typed.size(),
                    reinterpret_cast<std::intptr_t>(c.typed.c_str()));
        if (c.deleteTyped)
            Edit().Call(Tessera::ECM_CLEAR_ALL);
        const std::string before = Text();
        ScriptedMessages messages{IDNO};
        EXPECT_FALSE(ChangeEncoding(Edit(), c.from, c.to, false, true));
        ASSERT_EQ(messages.asked.size(), 1u);
        const MessageRequest &asked = messages.asked[0];
        EXPECT_EQ(asked.text, c.text);
        EXPECT_EQ(asked.flags, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
        EXPECT_EQ(asked.suppressKey, c.key);
        EXPECT_EQ(Text(), before);
        EXPECT_NE(Edit().Call(Tessera::ECM_CAN_UNDO), 0) << "the history stays";
    }
}

} // namespace
} // namespace Korvelin::App
