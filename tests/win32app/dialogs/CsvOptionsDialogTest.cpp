// The CSV Options dialog: the controls an option word opens with, the word
// OK stores, and an unchanged OK ending like Cancel so that the scheme menu's
// CSV item does not apply the scheme again.
#include "win32app/support/EditCommandFixture.h"

#include "app/resources/CommandIds.h"
#include "app/resources/CsvOptionsDialogIds.h"
#include "app/win32/dialogs/schemes/CsvOptionsDialog.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "schemes/csv/CsvOptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace Korvelin::App {
namespace {

using namespace Testing;

// The tests run the modal dialog over an option word they hold and compare the word and the result
// afterwards. Run is the path for this: a driver fills the controls and presses a button while the
// dialog is open. The scheme menu test goes another way and reads the word from the shared engine.
class CsvOptionsDialogTest : public EditCommandFixture {
protected:
    void SetUp() override {
        // The skip happens before a window is made, so the test body is not entered without the
        // program's resources.
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        OpenWindow(L"KorvelinCsvOptionsMain");
    }
    static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    static void Click(HWND dialog, int id) { SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0); }

    // Runs the dialog over `word`; returns its result.
    bool Run(std::uint32_t &word, const std::function<void(HWND)> &fill, int button) {
        // The driver has to exist before the dialog call, since that call comes back only after
        // the dialog has closed. The fill step runs first and the button ends the dialog.
        DialogDriver driver([&](HWND dialog) {
            fill(dialog);
            Press(dialog, button);
        });
        const bool changed = RunCsvOptionsDialog(window, word);
        // Without this check a dialog that did not appear would look like Cancel: result false and
        // the word untouched.
        EXPECT_TRUE(DialogDriver::Done());
        return changed;
    }
};

TEST_F(CsvOptionsDialogTest, TabSeparatedWordOpensWithTabAndDoubleQuote) {
    std::uint32_t word = Schemes::CsvOption::TabSeparated;
    // Each flag starts at the opposite of its expected value, so a step that did not run fails the
    // checks.
    bool tab = false, doubleQuote = false, escape = true, otherEnabled = true, otherEnabledLater = false;
    EXPECT_FALSE(Run(
        word,
        [&](HWND dialog) {
            tab = Checked(dialog, IDC_CSV_TAB) && !Checked(dialog, IDC_CSV_COMMA);
            doubleQuote = Checked(dialog, IDC_CSV_DOUBLE_QUOTE);
            escape = Checked(dialog, IDC_CSV_BACKSLASH_ESCAPE);
            otherEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_CSV_OTHER_TEXT)) != FALSE;
            // Choosing Other must enable its edit. Going back to Tab below restores the starting
            // choice, so OK finds the same word.
            Click(dialog, IDC_CSV_OTHER);
            otherEnabledLater = IsWindowEnabled(GetDlgItem(dialog, IDC_CSV_OTHER_TEXT)) != FALSE;
            Click(dialog, IDC_CSV_TAB);
        },
        IDOK));
    EXPECT_TRUE(tab);
    EXPECT_TRUE(doubleQuote);
    EXPECT_FALSE(escape);
    EXPECT_FALSE(otherEnabled);
    EXPECT_TRUE(otherEnabledLater);
    EXPECT_EQ(word, Schemes::CsvOption::TabSeparated); // OK without a change ends like Cancel
}

TEST_F(CsvOptionsDialogTest, OkStoresTheWordTheControlsGive) {
    struct Case {
        std::function<void(HWND)> fill;
        std::uint32_t stored;
    };
    // The low byte of a stored word is the delimiter and the next holds the quote character, 0x22
    // or 0x27. 0x8000 means no qualifier and 0x10000 merges delimiters. Tab without a qualifier is
    // 0x8000 + 9 = 0x8009.
    const Case cases[] = {
        {[](HWND dialog) { Click(dialog, IDC_CSV_NO_QUALIFIER); }, 0x8000 + '\t'},
        {[](HWND dialog) {
             Click(dialog, IDC_CSV_SEMICOLON);
             Click(dialog, IDC_CSV_NO_QUALIFIER);
             Click(dialog, IDC_CSV_BACKSLASH_ESCAPE); // None always escapes
         },
         0x8000 + ';'},
        {[](HWND dialog) {
             // Of two characters typed for Other only the first is stored, giving 0x2200 + 0x61 =
             // 0x2261.
             Click(dialog, IDC_CSV_OTHER);
             SetDlgItemTextW(dialog, IDC_CSV_OTHER_TEXT, L"ab");
         },
         0x2200 + 'a'},
        {[](HWND dialog) {
             // An empty Other falls back to the comma: 0x2700 + 0x2C = 0x272C.
             Click(dialog, IDC_CSV_OTHER);
             SetDlgItemTextW(dialog, IDC_CSV_OTHER_TEXT, L"");
             Click(dialog, IDC_CSV_SINGLE_QUOTE);
         },
         0x2700 + ','},
        {[](HWND dialog) {
             // A space is not accepted as Other and also becomes the comma, even after a detour
             // through Pipe. With merging the word is 0x1222C.
             Click(dialog, IDC_CSV_OTHER);
             SetDlgItemTextW(dialog, IDC_CSV_OTHER_TEXT, L" ");
             Click(dialog, IDC_CSV_PIPE);
             Click(dialog, IDC_CSV_OTHER);
             Click(dialog, IDC_CSV_MERGE_DELIMITERS);
         },
         0x10000 + 0x2200 + ','},
    };
    for (const Case &c : cases) {
        // The start is tab with double quotes, which no case stores, so OK must report a change.
        // The same steps ended by Cancel must leave the word alone.
        std::uint32_t word = 0x2209;
        EXPECT_TRUE(Run(word, c.fill, IDOK)) << (&c - cases);
        EXPECT_EQ(word, c.stored) << (&c - cases);
        std::uint32_t kept = 0x2209;
        EXPECT_FALSE(Run(kept, c.fill, IDCANCEL)) << (&c - cases);
        EXPECT_EQ(kept, 0x2209u);
    }

    // An Other character opens in its edit.
    std::uint32_t word = 0x2200 + 'a';
    std::wstring other;
    EXPECT_FALSE(Run(
        word, [&](HWND dialog) { other = ItemText(dialog, IDC_CSV_OTHER_TEXT); }, IDCANCEL));
    EXPECT_EQ(other, L"a");
}

// The scheme menu's CSV item shows the dialog before it applies the scheme.
TEST_F(CsvOptionsDialogTest, SchemeMenuItemShowsTheDialog) {
    // The engine outlives the test, so its option word is set before the run and put back at the
    // end.
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    engine.csvOptions = Schemes::CsvOption::Default;
    bool commaShown = false;
    DialogDriver driver([&](HWND dialog) {
        commaShown = Checked(dialog, IDC_CSV_COMMA);
        Click(dialog, IDC_CSV_SEMICOLON);
        Press(dialog, IDOK);
    });
    ApplySchemeMenuItem(CMD_SCHEME_ITEM_CSV_FILE);
    EXPECT_TRUE(DialogDriver::Done());
    EXPECT_TRUE(commaShown);
    EXPECT_EQ(engine.csvOptions, 0x2200u + ';');
    engine.csvOptions = Schemes::CsvOption::Default;
}

} // namespace
} // namespace Korvelin::App
