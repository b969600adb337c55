// The settings dialogs on the program's main window: each opened, filled
// through its controls and closed with OK (the settings, the document and the
// scheme's ini keys take the values) and with Cancel (nothing changes).
#include "win32app/support/EditCommandFixture.h"

#include "app/resources/SettingsDialogIds.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/settings/SettingsDialogs.h"
#include "app/win32/editview/EditViewCaller.h"
#include "app/win32/ui/schemes/WindowSchemes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

// Runs modal settings dialogs against a live main window and checks what they leave behind. A test
// wraps a Run...Dialog call in a lambda and hands it to RunWith, whose driver fills the controls
// while that call blocks, then presses a button. Each test first goes through ExpectCancelKeeps
// and only then presses OK, so the cancelled run starts from settings that no earlier OK in the
// test has altered. Results are read from Process().settings, CurrentDocument(), the scheme engine
// and the ini file, which the tests share and change in place, so the order of the runs inside a
// test matters.
class SettingsDialogsTest : public EditCommandFixture {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so neither the window nor the saved ini path
        // exists after it; TearDown still runs.
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        OpenWindow(L"KorvelinSettingsDialogsMain");
        // The path is saved before it is replaced, because the engine is reached through a global
        // accessor and the change would otherwise outlast the test.
        savedSchemeIni = TheSchemeEngine().mainIniPath;
        // Scheme keys that a dialog writes through the engine then land in the same ini file that
        // SchemeKey and PutSchemeKey use.
        TheSchemeEngine().mainIniPath = ToU16(Process().iniPath);
    }
    void TearDown() override {
        // After a skipped SetUp savedSchemeIni is still empty, and restoring it without this
        // condition would wipe the engine's path.
        if (main)
            TheSchemeEngine().mainIniPath = savedSchemeIni;
        EditCommandFixture::TearDown();
    }

    static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
    // BM_CLICK acts like a user's click: the button changes state and the dialog is notified
    // before the call returns. On a check box it toggles, so the result depends on the state the
    // dialog opened with.
    static void Click(HWND dialog, int id) { SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0); }
    // The item is a zero-based index. CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so a choice
    // made here is seen only when the dialog reads the box itself.
    static void Choose(HWND dialog, int id, int item) {
        SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    }
    // Gives CB_ERR, which is -1, when nothing is selected.
    static int Chosen(HWND dialog, int id) {
        return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
    }

    // OK with `text` in the edit: true when the dialog stayed open with the focus on the edit.
    static bool OkIsRefused(HWND dialog, int edit, const wchar_t *text) {
        // The refused text stays in the edit, so a caller that wants a later OK to succeed must
        // put a valid value there first.
        SetDlgItemTextW(dialog, edit, text);
        Press(dialog, IDOK);
        // Visibility alone would not show which field was refused; the focus has to have moved to
        // this edit. Had the dialog closed, its handle would no longer name a visible window.
        return IsWindowVisible(dialog) != FALSE && GetFocus() == GetDlgItem(dialog, edit);
    }

    // Everything a settings dialog may change: the [Settings] lines and the document's block.
    static std::string Snapshot() {
        // The text is only compared with another snapshot, never parsed. Scheme keys in the ini
        // file and the editor's zoom are not part of it, so tests that touch those check them
        // separately.
        std::string text;
        // Each UTF-16 unit is narrowed to one char, which keeps ASCII lines exact.
        for (const std::u16string &line : WriteSettings(Process().settings, false))
            text += std::string(line.begin(), line.end()) + "\n";
        const Schemes::FileVariables &document = CurrentDocument().settings;
        text += std::to_string(document.found) + " " + std::to_string(document.tabWidth) + " " +
                std::to_string(document.indentWidth) + " " + std::to_string(document.tabsAsSpaces) + " " +
                std::to_string(document.wordWrap) + " " + std::to_string(document.longLineLimit);
        return text;
    }

    // Runs the dialog with `fill` and then the button; true when it ran to its end.
    static bool RunWith(const std::function<bool()> &run, const std::function<void(HWND)> &fill, int button,
                        bool *result = nullptr) {
        // The driver must exist before run() is called, because run() does not return until the
        // dialog is closed and the callback has to act in the meantime.
        DialogDriver driver([&](HWND dialog) {
            fill(dialog);
            Press(dialog, button);
        });
        const bool ok = run();
        // The dialog's own answer goes out through the pointer, apart from the return value, which
        // tells whether the driver finished. A dialog that ran properly and was cancelled thus
        // gives true here and false in *result.
        if (result)
            *result = ok;
        return DialogDriver::Done();
    }

    // Cancel after filling changes nothing, and the dialog reports it.
    static void ExpectCancelKeeps(const std::function<bool()> &run, const std::function<void(HWND)> &fill) {
        const std::string before = Snapshot();
        // Starts as true so that the check below passes only if the dialog really returned false.
        bool result = true;
        EXPECT_TRUE(RunWith(run, fill, IDCANCEL, &result));
        EXPECT_FALSE(result);
        EXPECT_EQ(Snapshot(), before);
    }

    std::wstring SchemeKey(const wchar_t *key) const {
        const Schemes::SchemeEngine &engine = TheSchemeEngine();
        const Schemes::SchemeRecord &scheme = engine.current ? *engine.current : engine.DefaultScheme();
        wchar_t value[64]{};
        GetPrivateProfileStringW(ToWide(scheme.name).c_str(), key, L"<none>", value, 64, Process().iniPath.c_str());
        return value;
    }
    // Picks the section the same way as SchemeKey, so a key written here is the one read back
    // there.
    void PutSchemeKey(const wchar_t *key, const wchar_t *value) const {
        const Schemes::SchemeEngine &engine = TheSchemeEngine();
        const Schemes::SchemeRecord &scheme = engine.current ? *engine.current : engine.DefaultScheme();
        WritePrivateProfileStringW(ToWide(scheme.name).c_str(), key, value, Process().iniPath.c_str());
    }

    std::u16string savedSchemeIni;
};

TEST_F(SettingsDialogsTest, FileChangeNotificationStoresModeAndOptions) {
    const auto run = [this] { return RunFileChangeNotificationDialog(window); };
    const auto fill = [](HWND dialog) {
        Click(dialog, IDC_FILE_CHANGE_MESSAGE);
        Click(dialog, IDC_FILE_CHANGE_KEEP_AT_END);
        Click(dialog, IDC_FILE_CHANGE_RESET);
    };
    // The same fill serves both runs: its clicks toggle, but the cancelled run stores nothing, so
    // the second dialog opens in the same state as the first.
    ExpectCancelKeeps(run, fill);
    bool reloadShown = false;
    bool ok = false;
    EXPECT_TRUE(RunWith(
        run,
        [&](HWND dialog) {
            // Must be read before fill, whose first click moves the choice to the message option.
            reloadShown = Checked(dialog, IDC_FILE_CHANGE_RELOAD) && !Checked(dialog, IDC_FILE_CHANGE_NONE);
            fill(dialog);
        },
        IDOK, &ok));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(reloadShown);
    const SettingsValues &s = Process().settings;
    EXPECT_EQ(s.Number(Setting::FileWatchingMode), 1);
    EXPECT_EQ(s.Number(Setting::FileWatchingOption), 2);
    EXPECT_TRUE(s.Flag(Setting::ResetFileWatching));
}

TEST_F(SettingsDialogsTest, WordWrapNoWrapKeepsTheModeAndOtherChoicesTurnWrappingOn) {
    SettingsValues &s = Process().settings;
    // Starts from mode 3 with wrapping on in both the setting and the document, so that a change
    // to any of the three shows.
    s.SetNumber(Setting::WordWrapMode, 3);
    s.SetFlag(Setting::WordWrap, true);
    CurrentDocument().settings.wordWrap = true;
    const auto run = [this] { return RunWordWrapSettingsDialog(window); };
    ExpectCancelKeeps(run, [](HWND dialog) { Choose(dialog, IDC_WRAP_MODE, 0); });

    int shownMode = -1, items = 0;
    EXPECT_TRUE(RunWith(
        run,
        [&](HWND dialog) {
            shownMode = Chosen(dialog, IDC_WRAP_MODE);
            items = static_cast<int>(SendDlgItemMessageW(dialog, IDC_WRAP_INDENT, CB_GETCOUNT, 0, 0));
            // Item 0 is "no wrap". It clears the flag in the settings and in the document but is
            // not stored as a mode, so mode 3 survives for the next opening.
            Choose(dialog, IDC_WRAP_MODE, 0);
        },
        IDOK));
    EXPECT_EQ(shownMode, 3);
    EXPECT_EQ(items, 8);
    EXPECT_FALSE(s.Flag(Setting::WordWrap));
    EXPECT_FALSE(CurrentDocument().settings.wordWrap);
    EXPECT_EQ(s.Number(Setting::WordWrapMode), 3);

    // The box still shows the mode while wrapping is off; OK with another one wraps.
    EXPECT_TRUE(RunWith(
        run,
        [&](HWND dialog) {
            // Wrapping is off by now, so a 3 here comes from the kept mode and not from the flag.
            shownMode = Chosen(dialog, IDC_WRAP_MODE);
            Choose(dialog, IDC_WRAP_MODE, 2);
            Choose(dialog, IDC_WRAP_INDENT, 5);
            Choose(dialog, IDC_WRAP_SYMBOLS_AFTER, 3);
            Click(dialog, IDC_WRAP_SELECT_SUBLINE);
        },
        IDOK));
    EXPECT_EQ(shownMode, 3);
    EXPECT_TRUE(s.Flag(Setting::WordWrap));
    EXPECT_TRUE(CurrentDocument().settings.wordWrap);
    EXPECT_EQ(s.Number(Setting::WordWrapMode), 2);
    EXPECT_EQ(s.Number(Setting::WordWrapIndent), 5);
    EXPECT_TRUE(s.Flag(Setting::ShowWordWrapSymbols));
    // The stored number is not the list index: item 3 of the box is kept as 30, and choosing it
    // also turns the symbols on.
    EXPECT_EQ(s.Number(Setting::WordWrapSymbols), 30);
    EXPECT_TRUE(s.Flag(Setting::WordWrapSelectSubLine));
}

TEST_F(SettingsDialogsTest, LongLinesClampsIntoDocumentAndSetting) {
    // A limit set on the document itself shows that the dialog opens with the document's value,
    // checked below as "72".
    CurrentDocument().settings.longLineLimit = 72;
    const auto run = [this] { return RunLongLineSettingsDialog(window); };
    ExpectCancelKeeps(run, [](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_LONG_LINE_LIMIT, L"100");
        Click(dialog, IDC_LONG_LINE_BACKGROUND);
    });
    std::wstring shown;
    bool openWithoutNumber = false;
    EXPECT_TRUE(RunWith(
        run,
        [&](HWND dialog) {
            shown = ItemText(dialog, IDC_LONG_LINE_LIMIT);
            openWithoutNumber = OkIsRefused(dialog, IDC_LONG_LINE_LIMIT, L"");
            // Replaces the empty text just refused, or the final OK would be refused too. A number
            // above the range is accepted and clamped: 5000 becomes 4096 in both the document and
            // the setting.
            SetDlgItemTextW(dialog, IDC_LONG_LINE_LIMIT, L"5000");
            Click(dialog, IDC_LONG_LINE_BACKGROUND);
        },
        IDOK));
    EXPECT_EQ(shown, L"72");
    EXPECT_TRUE(openWithoutNumber);
    EXPECT_EQ(CurrentDocument().settings.longLineLimit, 4096);
    EXPECT_EQ(Process().settings.Number(Setting::LongLinesLimit), 4096);
    EXPECT_EQ(Process().settings.Number(Setting::LongLineMode), 2);
}

TEST_F(SettingsDialogsTest, TabSettingsFillGroupsDownwardsAndWriteTheSchemeKeys) {
    Schemes::SchemeEngine &engine = TheSchemeEngine();
    const Schemes::SchemeRecord &scheme = engine.current ? *engine.current : engine.DefaultScheme();
    // Decides what the last key must look like: a scheme that owns its tab settings by default
    // needs no key to say so.
    const bool ownByDefault = scheme.Has(Schemes::SchemeAttribute::OwnTabSettings);
    // The scheme uses the global settings, with stale keys that the defaults replace.
    PutSchemeKey(L"TabWidth", L"7");
    PutSchemeKey(L"IndentWidth", L"7");
    // Writes the opposite of the scheme's default, so the key is stale whichever default the
    // scheme has.
    PutSchemeKey(L"TabsAsSpaces", scheme.Has(Schemes::SchemeAttribute::TabsAsSpaces) ? L"0" : L"1");
    PutSchemeKey(L"UseGlobalTabSettings", L"1");
    // With no values of its own the document follows the scheme, which in turn follows the global
    // group, so one global edit can reach all three groups.
    CurrentDocument().settings.found = 0;
    const auto run = [this] { return RunTabSettingsDialog(window, TheSchemeEngine()); };
    ExpectCancelKeeps(run, [](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_TAB_GLOBAL_WIDTH, L"9");
        Click(dialog, IDC_TAB_SCHEME_USE_GLOBAL);
    });
    // The snapshot does not cover ini keys, so the stale 7 is checked here to show that Cancel
    // left the file alone.
    EXPECT_EQ(SchemeKey(L"TabWidth"), L"7");

    const std::wstring defaultWidth = std::to_wstring(scheme.tabWidth);
    const std::wstring defaultIndent = std::to_wstring(scheme.indentWidth);
    bool copiedDown = false, schemeDisabled = false, fileDisabled = false, schemeEnabledAfter = false;
    bool openWithoutNumber = false;
    EXPECT_TRUE(RunWith(
        run,
        [&](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_TAB_GLOBAL_WIDTH, L"6");
            // Read straight after the edit: the copy into the lower groups happens while typing,
            // not on OK.
            copiedDown = ItemText(dialog, IDC_TAB_SCHEME_WIDTH) == L"6" && ItemText(dialog, IDC_TAB_FILE_WIDTH) == L"6";
            schemeDisabled = !Enabled(dialog, IDC_TAB_SCHEME_WIDTH);
            fileDisabled = !Enabled(dialog, IDC_TAB_FILE_WIDTH);
            // "Use global settings" unchecked, the scheme's fields at its defaults.
            Click(dialog, IDC_TAB_SCHEME_USE_GLOBAL);
            schemeEnabledAfter = Enabled(dialog, IDC_TAB_SCHEME_WIDTH);
            SetDlgItemTextW(dialog, IDC_TAB_SCHEME_WIDTH, defaultWidth.c_str());
            SetDlgItemTextW(dialog, IDC_TAB_SCHEME_INDENT, defaultIndent.c_str());
            CheckDlgButton(dialog, IDC_TAB_SCHEME_SPACES,
                           scheme.Has(Schemes::SchemeAttribute::TabsAsSpaces) ? BST_CHECKED : BST_UNCHECKED);
            openWithoutNumber = OkIsRefused(dialog, IDC_TAB_GLOBAL_INDENT, L"");
            // Fills the field that was just refused as empty; 300 is above the range and is stored
            // as 256.
            SetDlgItemTextW(dialog, IDC_TAB_GLOBAL_INDENT, L"300");
        },
        IDOK));
    EXPECT_TRUE(copiedDown);
    EXPECT_TRUE(schemeDisabled);
    EXPECT_TRUE(fileDisabled);
    EXPECT_TRUE(schemeEnabledAfter);
    EXPECT_TRUE(openWithoutNumber);
    EXPECT_EQ(Process().settings.Number(Setting::TabWidth), 6);
    EXPECT_EQ(Process().settings.Number(Setting::IndentWidth), 256);
    EXPECT_FALSE(engine.useGlobalTabSettings);
    // Values equal to the scheme's defaults are not written; their keys are removed, which is how
    // the stale 7 disappears.
    EXPECT_EQ(SchemeKey(L"TabWidth"), L"<none>");
    EXPECT_EQ(SchemeKey(L"IndentWidth"), L"<none>");
    EXPECT_EQ(SchemeKey(L"TabsAsSpaces"), L"<none>");
    // Turning the global settings off is written as "0" only where it differs from the scheme's
    // default; otherwise the key goes as well.
    EXPECT_EQ(SchemeKey(L"UseGlobalTabSettings"), ownByDefault ? L"<none>" : L"0");
    // The document took the scheme's values.
    EXPECT_EQ(CurrentDocument().settings.tabWidth, scheme.tabWidth);
    // The widths came from the scheme, so they must not count as values found in the document.
    EXPECT_EQ(CurrentDocument().settings.found, 0u);

    // The document's own values, clamped; the scheme's group shows its stored values.
    std::wstring schemeShown;
    bool fileFocused = false;
    EXPECT_TRUE(RunWith(
        run,
        [&](HWND dialog) {
            schemeShown = ItemText(dialog, IDC_TAB_SCHEME_WIDTH);
            Click(dialog, IDC_TAB_FILE_USE_SCHEME);
            fileFocused = Enabled(dialog, IDC_TAB_FILE_WIDTH);
            // Zero is a number, so OK accepts it and raises it to the least width, 1, unlike the
            // empty text refused above.
            SetDlgItemTextW(dialog, IDC_TAB_FILE_WIDTH, L"0");
            SetDlgItemTextW(dialog, IDC_TAB_FILE_INDENT, L"3");
            Click(dialog, IDC_TAB_BACKSPACE_SMART_DELETE);
            Click(dialog, IDC_TAB_KEY_INDENTS);
        },
        IDOK));
    EXPECT_EQ(schemeShown, defaultWidth);
    EXPECT_TRUE(fileFocused);
    EXPECT_EQ(CurrentDocument().settings.tabWidth, 1);
    EXPECT_EQ(CurrentDocument().settings.indentWidth, 3);
    EXPECT_EQ(CurrentDocument().settings.found, 7u);
    EXPECT_EQ(engine.fileVariables.tabWidth, 1);
    EXPECT_FALSE(Process().settings.Flag(Setting::TabIndents));
    EXPECT_FALSE(engine.settings.fileVariables.tabIndents);
    EXPECT_EQ(Process().settings.Number(Setting::BackspaceUnindents), 0);
    // Put back by hand, since this class's TearDown restores only the engine's ini path and the
    // flag lives in the shared engine.
    engine.settings.fileVariables.tabIndents = true;
}

TEST_F(SettingsDialogsTest, AutoCompletionKeepsCountsAndScanTimeAtTheirLeast) {
    const auto run = [this] { return RunAutoCompletionSettingsDialog(window); };
    const auto fill = [](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_COMPLETION_VISIBLE_COUNT, L"3");
        // The unit is typed along with the number, as the box shows it. 20 is below the least scan
        // time and is stored as 50, just as a count of 3 becomes 8.
        SetDlgItemTextW(dialog, IDC_COMPLETION_SCAN_TIME, L"20 ms");
        Click(dialog, IDC_COMPLETION_FILL_ENTER);
        Click(dialog, IDC_COMPLETION_IN_STRING);
        Click(dialog, IDC_INSERT_BACKTICKS);
        Click(dialog, IDC_ASM_COMMENT_SLASHES);
        SetDlgItemTextW(dialog, IDC_COMPLETION_PUNCTUATION, L";.");
    };
    ExpectCancelKeeps(run, fill);
    std::wstring scanShown;
    EXPECT_TRUE(RunWith(
        run,
        [&](HWND dialog) {
            // Taken before fill overwrites the box, so it shows the value the dialog opened with.
            scanShown = ItemText(dialog, IDC_COMPLETION_SCAN_TIME);
            fill(dialog);
        },
        IDOK));
    const SettingsValues &s = Process().settings;
    EXPECT_EQ(scanShown, L"500 ms");
    EXPECT_EQ(s.Number(Setting::AutoCVisibleItemCount), 8);
    EXPECT_EQ(s.Number(Setting::AutoCScanWordsTimeout), 50);
    EXPECT_EQ(s.Number(Setting::AutoCFillUpMask), 14);
    EXPECT_EQ(s.Number(Setting::AutoCompleteScope), 0xFD);
    // One click on the backtick box clears just its bit, 0x40, and leaves the rest of the mask:
    // 511 becomes 447.
    EXPECT_EQ(s.Number(Setting::AutoInsertMask), 511 & ~0x40);
    EXPECT_EQ(s.Number(Setting::AsmLineCommentChar), 2);
    EXPECT_EQ(s.Text(Setting::AutoCFillUpPunctuation), u";.");
    // The component encloses a selection in a typed bracket by the new mask.
    const auto typeOverSelection = [] {
        // Reloads the text for each call, so the second check does not start from the "(ab)" left
        // by the first.
        Load("ab");
        SendMessageW(Edit().Window(), WM_CHAR, L'(', 0);
        return Text();
    };
    EXPECT_EQ(typeOverSelection(), "(ab)");

    // A scan time that does not start with a number leaves it.
    EXPECT_TRUE(RunWith(
        run,
        [](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_COMPLETION_SCAN_TIME, L"ms");
            Click(dialog, IDC_INSERT_PARENTHESES);
        },
        IDOK));
    EXPECT_EQ(s.Number(Setting::AutoCScanWordsTimeout), 50);
    // With parentheses turned off the typed bracket replaces the selection instead of enclosing
    // it, which shows that the new mask reached the editor and not only the settings.
    EXPECT_EQ(typeOverSelection(), "(");
}

TEST_F(SettingsDialogsTest, AutoSavePeriodIsReadAsDecimalSeconds) {
    const auto run = [this] { return RunAutoSaveSettingsDialog(window); };
    ExpectCancelKeeps(run, [](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_AUTOSAVE_PERIOD, L"2.5");
        Click(dialog, IDC_AUTOSAVE_ENABLE);
    });
    struct Case {
        const wchar_t *typed;
        int stored;
        const wchar_t *shownNext;
    };
    // Seconds are typed and milliseconds stored, so 2.5 gives 2500. Whole seconds are shown again
    // with one decimal and others with three. 8.19 has no exact binary form and must still give
    // 8190, not 8189. 1e30 is cut to 86,400,000 ms, one day, before it could overflow an int.
    const Case cases[] = {
        {.typed = L"2.5", .stored = 2500, .shownNext = L"2.500"},
        {.typed = L"90", .stored = 90'000, .shownNext = L"90.0"},
        {.typed = L"8.19", .stored = 8190, .shownNext = L"8.190"},
        {.typed = L"1e30", .stored = 86'400'000, .shownNext = L"86400.0"},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(RunWith(
            run, [&](HWND dialog) { SetDlgItemTextW(dialog, IDC_AUTOSAVE_PERIOD, c.typed); }, IDOK));
        EXPECT_EQ(Process().settings.Number(Setting::AutoSavePeriod), c.stored) << c.typed;
        std::wstring shown;
        // A second opening, closed with Cancel, only reads how the stored period is shown and
        // leaves it for the next case.
        EXPECT_TRUE(RunWith(
            run, [&](HWND dialog) { shown = ItemText(dialog, IDC_AUTOSAVE_PERIOD); }, IDCANCEL));
        EXPECT_EQ(shown, c.shownNext) << c.typed;
    }

    // No number: the dialog stays open with the focus on the period.
    bool openWithoutNumber = false;
    EXPECT_TRUE(RunWith(
        run,
        [&](HWND dialog) {
            Click(dialog, IDC_AUTOSAVE_OVERWRITE);
            openWithoutNumber = OkIsRefused(dialog, IDC_AUTOSAVE_PERIOD, L"soon");
            // Needed after the refused "soon", so that the OK pressed by RunWith can close the
            // dialog.
            SetDlgItemTextW(dialog, IDC_AUTOSAVE_PERIOD, L"3");
        },
        IDOK));
    EXPECT_TRUE(openWithoutNumber);
    EXPECT_EQ(Process().settings.Number(Setting::AutoSavePeriod), 3000);
    EXPECT_EQ(Process().settings.Number(Setting::AutoSaveOption), 6 | 0x10);
}

TEST_F(SettingsDialogsTest, ZoomLevelAppliesTypedLevelsWithinTheRange) {
    Edit().Call(ECM_SET_ZOOM, 100);
    const auto zoom = [] { return static_cast<int>(Edit().Call(ECM_GET_ZOOM)); };
    const auto run = [this] { return RunZoomLevelDialog(window, false); };
    ExpectCancelKeeps(run, [](HWND dialog) { SetDlgItemTextW(dialog, IDC_ZOOM_LEVEL, L"200%"); });
    // Snapshot does not ask the editor for its zoom, so Cancel's effect on it is checked here.
    EXPECT_EQ(zoom(), 100);

    int selected = -1, afterApply = 0;
    bool openAfterApply = false;
    EXPECT_TRUE(RunWith(
        run,
        [&](HWND dialog) {
            selected = Chosen(dialog, IDC_ZOOM_LEVEL);
            SetDlgItemTextW(dialog, IDC_ZOOM_LEVEL, L"55%");
            Press(dialog, IDC_ZOOM_APPLY);
            // Read while the dialog is still up, to show that Apply works at once and without
            // closing it.
            afterApply = zoom();
            openAfterApply = IsWindowVisible(dialog) != FALSE;
            SetDlgItemTextW(dialog, IDC_ZOOM_LEVEL, L"5");
        },
        IDOK));
    EXPECT_EQ(selected, 10); // 100% in the list
    EXPECT_EQ(afterApply, 55);
    EXPECT_TRUE(openAfterApply);
    // The 5 typed before OK is out of range. It is ignored rather than clamped, so the 55 from
    // Apply stays, and the dialog still closes.
    EXPECT_EQ(zoom(), 55);

    // From the status bar the dialog sits at the main window's bottom-right.
    RECT placed{};
    std::wstring typedIn;
    EXPECT_TRUE(RunWith([this] { return RunZoomLevelDialog(window, true); },
                        [&](HWND dialog) {
                            // The rectangle has to be taken inside the callback, as the dialog's
                            // window is gone once the run returns.
                            placed = WindowRect(dialog);
                            typedIn = ItemText(dialog, IDC_ZOOM_LEVEL);
                        },
                        IDCANCEL));
    EXPECT_EQ(typedIn, L"55%");
    const RECT owner = WindowRect(window);
    EXPECT_GT(placed.left, (owner.left + owner.right) / 2 - (placed.right - placed.left));
}

} // namespace
} // namespace Korvelin::App
