// Word completion and closing partners while typing, on the real main
// window: characters typed into the edit view reach the completion through
// the component's notifications, a blank typed while the list is shown takes
// its word, and a closing character typed at its inserted partner goes over it.
#include "win32app/support/EditCommandFixture.h"

#include "app/win32/base/MainWindow.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "editor/messages/EditorMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

class CompletionTypingTest : public EditCommandFixture {
protected:
    void SetUp() override {
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        // The typed characters' notifications take the program's ways.
        InstallProgramInterface();
        OpenWindow(L"KorvelinCompletionTypingMain");
        ShowWindow(window, SW_SHOWNORMAL);
    }

    // The text with "|" at the caret, the keys typed one by one: what the view holds then.
    static std::string TypedInto(const char *shown, const char *keys) {
        std::string text = shown;
        const std::size_t caret = text.find('|');
        text.erase(caret, 1);
        Load(text);
        Edit().Call(ECM_GOTO_POS, caret);
        for (const char *key = keys; *key != 0; key++)
            SendMessageW(Edit().Window(), WM_CHAR, static_cast<WPARAM>(*key), 0);
        std::string typed = Text();
        Edit().Call(ECM_AUTOC_CANCEL);
        return typed;
    }
};

// With the default settings (complete while typing, document words, a blank
// among the keys that take the list's word). "|" marks the caret.
TEST_F(CompletionTypingTest, ABlankTakesOnlyAWordTheDocumentHolds) {
    struct Case {
        const char *text;
        const char *typed;
        const char *expected;
    } const cases[] = {
        // A word typed in front of another is not offered joined to it.
        {"|line 1 of the file\nline 2 of the file\n", "NEW ", "NEW line 1 of the file\nline 2 of the file\n"},
        {"foo|bar\n", "x ", "foox bar\n"},
        // A word the document holds is offered, wherever the caret is.
        {"|line 1\nNEWline 2\n", "NEW ", "NEWline line 1\nNEWline 2\n"},
        {"zebra\n|", "ze ", "zebra\nzebra "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TypedInto(c.text, c.typed), c.expected) << c.text << " / " << c.typed;
}

// A closing character typed at the partner that typing inserted goes over
// it, after a shown list took its word when the character is one that takes
// it (a call with its own brackets, before the partner); a partner the user
// typed is not gone over.
TEST_F(CompletionTypingTest, AClosingCharacterGoesOverTheInsertedPartner) {
    struct Case {
        const char *text;
        const char *typed;
        const char *expected;
    } const cases[] = {
        {"|\n", "(1)", "(1)\n"},
        {"|\n", "[\"a\"]", "[\"a\"]\n"},
        {"zebra\n|", "(ze)", "zebra\n(zebra)"},
        {"print_summary(x)\n|", "[print_su]", "print_summary(x)\n[print_summary()]"},
        {"|)\n", "1)", "1))\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TypedInto(c.text, c.typed), c.expected) << c.text << " / " << c.typed;
}

} // namespace
} // namespace Korvelin::App
