// The Customize Schemes dialog opened through its command handler on the main
// window with a C++ file: editing and previewing a style, Cancel and OK,
// extension lists, Reset in the dark theme, the missing-ini warning, export
// and import, and the system's font and colour dialogs it runs.
#include "win32app/support/DialogTesting.h"
#include "win32app/support/ProgramFixture.h"
#include "win32app/support/ScriptedMessages.h"

#include "app/resources/CustomizeSchemesDialogIds.h"
#include "app/win32/base/ActiveDocument.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/DialogKind.h"
#include "app/win32/base/DialogThemeHook.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/WideText.h"
#include "app/win32/dialogs/schemes/SchemeTree.h"
#include "app/win32/dialogs/schemes/StylePickers.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/schemes/CustomizeSchemesCommand.h"
#include "app/win32/ui/schemes/SystemTheme.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "editor/messages/EditorMessages.h"
#include "schemes/apply/StyleReload.h"
#include "schemes/ini/StyleSets.h"
#include "schemes/table/BuiltinSchemes.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shobjidl.h>

#include <functional>
#include <optional>
#include <string>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

// Position of the keyword entry in the C++ scheme's styleValues, also used to find its tree item.
// It is a different number from KeywordStyle, which asks the edit component for the colour it
// really uses.
constexpr std::size_t KeywordEntry = 4;
constexpr int KeywordStyle = 8; // the component's style of C/C++ keywords
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr int LightTheme = 0;
constexpr int DarkTheme = 1;

constexpr char CppSource[] = "int main() { return 0; }\n";

// Answers the system dialogs the hook catches while it lives: the file
// dialogs get a path and OK, the font and colour dialogs their own action.
class SystemDialogAnswers {
public:
    // The observer captures this object, so it must stay at one address while installed. That is
    // why copying is deleted. The former observer is kept for the destructor.
    SystemDialogAnswers() {
        previous = SetHookedDialogObserver([this](HWND dialog, HookedDialogKind kind) {
            seenKinds.push_back(kind);
            // A value above the last prepared kind is not a kind at all but the address of the
            // file dialog's interface, so it is cast back to IFileDialog.
            if (kind > LastPreparedDialogKind) {
                auto &files = *reinterpret_cast<IFileDialog *>(kind);
                FILEOPENDIALOGOPTIONS options = 0;
                files.GetOptions(&options);
                // The other options are kept. Clearing these two lets an existing or read-only
                // file be chosen without a prompt or refusal from the file dialog, so the export
                // code itself meets the read-only file.
                files.SetOptions(options & ~(FOS_OVERWRITEPROMPT | FOS_NOREADONLYRETURN));
                files.SetFileName(filePath.c_str());
                // OK is posted, not sent, so it is handled after this observer has returned and
                // the file name is set.
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            } else if (kind == static_cast<HookedDialogKind>(DialogKind::Font) && onFont) {
                onFont(dialog);
            } else if (kind == static_cast<HookedDialogKind>(DialogKind::Colour) && onColour) {
                onColour(dialog);
            }
        });
    }
    ~SystemDialogAnswers() { SetHookedDialogObserver(previous); }
    SystemDialogAnswers(const SystemDialogAnswers &) = delete;
    SystemDialogAnswers &operator=(const SystemDialogAnswers &) = delete;

    // Used for each file dialog that appears, so one path serves both an export and the import
    // after it. It must be set before the dialog opens.
    std::wstring filePath;
    // The callback must also close the dialog, usually by posting IDOK or IDCANCEL. If it is empty
    // the dialog is recorded and nothing here closes it.
    std::function<void(HWND)> onFont;
    std::function<void(HWND)> onColour;
    // Filled in order of appearance, before any answer is given, so tests can check which system
    // dialogs were caught and how many.
    std::vector<HookedDialogKind> seenKinds;

private:
    HookedDialogObserver previous;
};

// The font dialog's face, style and size boxes.
constexpr int FontFaceBox = 0x470;
constexpr int FontStyleBox = 0x471;
constexpr int FontSizeBox = 0x472;

// CB_SELECTSTRING searches the whole list from the top when given -1, but selecting by message
// does not notify the parent. CBN_SELCHANGE is therefore sent by hand, or the font dialog would
// not take up the choice.
void ChooseInFontBox(HWND font, int box, const wchar_t *text) {
    HWND combo = GetDlgItem(font, box);
    SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    SendMessageW(font, WM_COMMAND, MAKEWPARAM(box, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

class CustomizeSchemesDialogTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be tested here
        // before the rest runs.
        if (IsSkipped())
            return;
        // Saved before the next statement replaces it, so that TearDown can put it back.
        savedModule = Process().moduleInstance;
        // The icons and the swatch are the program's own images.
        Process().moduleInstance = Process().resourceInstance;
        // Dark mode counts as supported during the test, whatever the machine running it reports.
        previousSupport = SetDarkModeSupportQuery([] { return true; });
        previousChooser = FileHooks().chooseScheme;
        // This hook chooses the scheme when a file is opened. It must be in place before OpenFile
        // below, which the last assertion checks by expecting the C++ scheme.
        FileHooks().chooseScheme = ApplySchemeForFile;
        main.emplace(L"KorvelinCustomizeSchemesMain");
        window = main->Handle();
        ASSERT_NE(window, nullptr);
        // Done before the file is opened, so the scheme applied to it comes from this test's ini
        // paths and not from settings an earlier test left in the engine.
        PointEngineAtFolder();
        const std::wstring path = folder.File(L"sample.cpp");
        PutFile(path, CppSource);
        ASSERT_TRUE(OpenFile(0, path.c_str()));
        ASSERT_EQ(CurrentDocument().scheme, &Cpp());
    }

    void TearDown() override {
        // The window is absent when SetUp stopped early, and the steps inside need it.
        if (main) {
            // The theme belongs to the shared engine, so a test that went dark must switch back
            // while the window still exists.
            ApplyStyleTheme(LightTheme);
            // Both the component's save point and the document's flag are cleared, so the window
            // closes without an unsaved change.
            Edit().Call(ECM_SET_SAVE_POINT);
            CurrentDocument().modified = false;
            main.reset();
            // Later tests of the process start from the built-in values.
            Schemes::ResetAllSchemes(Engine(), true);
            // Cleared after the reset, so that marks left by the test or by the reset do not reach
            // a later test as settings waiting to be saved.
            Engine().dirtyFlags = 0;
            for (const Schemes::SchemeRecord *scheme : Schemes::BuiltinSchemes())
                Engine().table.State(*scheme).dirty = false;
        }
        SetDarkModeSupportQuery(previousSupport);
        FileHooks().chooseScheme = previousChooser;
        Process().moduleInstance = savedModule;
        ProgramFixture::TearDown();
    }

    // The engine lives as long as the process: each test gives it its own ini files.
    void PointEngineAtFolder() {
        // The paths are changed first, the pending marks dropped next and the styles read last, so
        // the reload sees the new paths and no earlier edit counts as unsaved. The dark ini is
        // only named here, not created.
        Schemes::SchemeEngine &engine = Engine();
        engine.mainIniPath = ToU16(Process().iniPath);
        engine.darkIniPath = ToU16(folder.File(L"Korvelin DarkTheme.ini"));
        engine.dirtyFlags = 0;
        for (const Schemes::SchemeRecord *scheme : Schemes::BuiltinSchemes())
            engine.table.State(*scheme).dirty = false;
        Schemes::ReloadStyles(engine, Schemes::Reload::Everything);
    }

    static Schemes::SchemeEngine &Engine() { return TheSchemeEngine(); }
    static const Schemes::SchemeRecord &Cpp() { return Engine().table.Builtin(Schemes::BuiltinCppSource); }
    // The record from Cpp holds the built-in definition, such as the default extensions. This
    // state holds the values in use, which the dialog edits.
    static Schemes::SchemeState &CppState() { return Engine().table.State(Cpp()); }
    static EditView &Edit() { return TheMainWindow().Edit(); }
    // Reads the colour from the edit component and not from the scheme's text. Comparing it with
    // styleValues tells an applied style from one that is merely stored.
    static COLORREF KeywordFore() { return static_cast<COLORREF>(Edit().Call(ECM_STYLE_GET_FORE, KeywordStyle)); }

    // Runs the dialog through its handler; the step acts on it and closes it.
    void RunDialog(DialogDriver::Step step) {
        // The driver comes first because the command returns only when the dialog is closed. A
        // step that forgets to press a closing button would keep the test waiting.
        DialogDriver driver(std::move(step));
        CustomizeSchemesCommand(window, 0, 0);
        EXPECT_TRUE(DialogDriver::Done()) << "the dialog was never shown";
    }

    // The tree item of the scheme, or of one of its styles.
    static HTREEITEM FindItem(HWND dialog, const Schemes::SchemeRecord &scheme, std::optional<std::size_t> style) {
        HWND tree = GetDlgItem(dialog, IDC_STYLE_TREE);
        // Depth-first search: each item is compared, then its children, then its next sibling. A
        // style of nullopt matches the scheme's own item. A leaf has a null child, which ends the
        // inner loop, and nullptr comes back when nothing matches.
        std::function<HTREEITEM(HTREEITEM)> walk = [&](HTREEITEM item) -> HTREEITEM {
            for (; item; item = TreeView_GetNextSibling(tree, item)) {
                const SchemeTreeItem found = SchemeTreeItemOf(tree, item);
                if (found.scheme == &scheme && found.style == style)
                    return item;
                if (HTREEITEM inner = walk(TreeView_GetChild(tree, item)))
                    return inner;
            }
            return nullptr;
        };
        return walk(TreeView_GetRoot(tree));
    }

    static void Select(HWND dialog, const Schemes::SchemeRecord &scheme, std::optional<std::size_t> style) {
        HTREEITEM item = FindItem(dialog, scheme, style);
        // A failed assertion leaves only this helper. The test has a failure recorded but its step
        // goes on.
        ASSERT_NE(item, nullptr);
        TreeView_SelectItem(GetDlgItem(dialog, IDC_STYLE_TREE), item);
    }

    // The text is only typed here. The caller decides what happens to it by pressing Preview, OK,
    // Cancel or Reset, or by moving to another item.
    static void EditKeyword(HWND dialog, const wchar_t *value) {
        Select(dialog, Cpp(), KeywordEntry);
        SetDlgItemTextW(dialog, IDC_STYLE_EDIT, value);
    }

    // Declared before the main window, so it is constructed earlier and destroyed later.
    ProgramControls controls;
    std::optional<TestMainWindow> main;
    HWND window = nullptr;
    HINSTANCE savedModule = nullptr;
    DarkModeSupportQuery previousSupport = nullptr;
    std::function<void(const std::wstring &)> previousChooser;
};

TEST_F(CustomizeSchemesDialogTest, APreviewedEditIsUndoneByCancelAndTheSchemeAppliedAgain) {
    // The preview can only be seen if the colour starts as something other than red, so a wrong
    // start ends the test here.
    ASSERT_EQ(KeywordFore(), Blue);
    std::wstring title, shown, builtin, label;
    bool foreEnabled = false, fontEnabled = false;
    COLORREF previewed = 0;
    // The step only collects what it sees, and the checks come after the dialog has gone. The
    // colour under preview must be read before Cancel, which puts the old one back.
    RunDialog([&](HWND dialog) {
        wchar_t caption[128]{};
        GetWindowTextW(dialog, caption, 128);
        title = caption;
        Select(dialog, Cpp(), KeywordEntry);
        shown = ItemText(dialog, IDC_STYLE_EDIT);
        builtin = ItemText(dialog, IDC_STYLE_DEFAULT);
        label = ItemText(dialog, IDC_STYLE_LABEL);
        foreEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_STYLE_FORE));
        fontEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_STYLE_FONT));
        SetDlgItemTextW(dialog, IDC_STYLE_EDIT, L"fore:#FF0000; bold");
        Press(dialog, IDC_STYLE_PREVIEW);
        previewed = KeywordFore();
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(title, L"Customize Schemes - Light Theme");
    EXPECT_EQ(shown, L"fore:#0000FF");
    EXPECT_EQ(builtin, L"fore:#0000FF");
    EXPECT_EQ(label, L"Style &settings:");
    EXPECT_TRUE(foreEnabled);
    EXPECT_TRUE(fontEnabled);
    EXPECT_EQ(previewed, Red) << "Preview applies the edit at once";
    EXPECT_EQ(CppState().styleValues[KeywordEntry], u"fore:#0000FF");
    EXPECT_EQ(KeywordFore(), Blue) << "Cancel applies the restored scheme";
    // Cancel must leave no trace: neither the engine's flags nor the scheme's own mark may ask for
    // a save.
    EXPECT_EQ(Engine().dirtyFlags, 0u);
    EXPECT_FALSE(CppState().dirty);
    EXPECT_FALSE(Engine().customizeDialogOpen);
}

TEST_F(CustomizeSchemesDialogTest, OkKeepsAnEditAppliesItAndMarksItForSaving) {
    RunDialog([&](HWND dialog) {
        EditKeyword(dialog, L"fore:#FF0000");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(CppState().styleValues[KeywordEntry], u"fore:#FF0000");
    EXPECT_EQ(KeywordFore(), Red);
    // Two marks are expected, one on the scheme that changed and one in the engine's flags that
    // says some scheme did.
    EXPECT_TRUE(CppState().dirty);
    EXPECT_TRUE(Engine().dirtyFlags & Schemes::StyleDirty::SomeSchemes);
}

TEST_F(CustomizeSchemesDialogTest, AnEmptiedExtensionListReturnsToTheDefaults) {
    // The list starts shorter than the defaults, so their return is a real change and not the
    // state the test began with.
    CppState().extensions = u"cpp";
    std::wstring label, shownAgain;
    bool foreEnabled = true;
    RunDialog([&](HWND dialog) {
        Select(dialog, Cpp(), std::nullopt);
        label = ItemText(dialog, IDC_STYLE_LABEL);
        foreEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_STYLE_FORE));
        SetDlgItemTextW(dialog, IDC_STYLE_EDIT, L"");
        // Going to the next item and back makes the dialog take the empty text and then show the
        // item afresh, so the defaults must already appear before OK.
        Press(dialog, IDC_STYLE_NEXT);
        Press(dialog, IDC_STYLE_PREVIOUS);
        shownAgain = ItemText(dialog, IDC_STYLE_EDIT);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(label, L"Associated file&name extensions:");
    EXPECT_FALSE(foreEnabled);
    EXPECT_EQ(CppState().extensions, Cpp().defaultExtensions);
    EXPECT_EQ(shownAgain, ToWide(Cpp().defaultExtensions));
    EXPECT_TRUE(Engine().dirtyFlags & Schemes::StyleDirty::FileExtensions);
}

TEST_F(CustomizeSchemesDialogTest, ResetInTheDarkThemeWithoutADarkIniGivesTheBuiltInDarkValue) {
    ApplyStyleTheme(DarkTheme);
    ASSERT_EQ(Engine().theme, Schemes::ThemeDark);
    // With a dark ini present Reset could take its value from there, so its absence is a condition
    // of the test.
    ASSERT_FALSE(Engine().ini.FileExists(Engine().darkIniPath));
    std::wstring title, reset, resetExtensions;
    RunDialog([&](HWND dialog) {
        wchar_t caption[128]{};
        GetWindowTextW(dialog, caption, 128);
        title = caption;
        // The typed text differs from the built-in dark value, which shows that Reset replaced it.
        // The extension list is then treated the same way with its own item selected.
        EditKeyword(dialog, L"bold");
        Press(dialog, IDC_STYLE_RESET);
        reset = ItemText(dialog, IDC_STYLE_EDIT);
        Select(dialog, Cpp(), std::nullopt);
        SetDlgItemTextW(dialog, IDC_STYLE_EDIT, L"x");
        Press(dialog, IDC_STYLE_RESET);
        resetExtensions = ItemText(dialog, IDC_STYLE_EDIT);
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(title, L"Customize Schemes - Dark Theme");
    EXPECT_EQ(reset, L"fore:#00B050");
    EXPECT_EQ(resetExtensions, ToWide(Cpp().defaultExtensions));
}

TEST_F(CustomizeSchemesDialogTest, WithoutAnIniFileTheWarningComesOncePerRun) {
    Engine().mainIniPath.clear();
    // Two answers are ready although one question is expected. A second warning would be answered
    // and then show up as a second id in the comparison below.
    ScriptedMessages messages{IDOK, IDOK};
    // The values differ, so the second OK also has a real change to keep. Otherwise it could pass
    // without reaching the warning.
    for (const wchar_t *value : {L"fore:#FF0000", L"fore:#00FF00"}) {
        RunDialog([&](HWND dialog) {
            EditKeyword(dialog, value);
            Press(dialog, IDOK);
        });
    }
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_NO_CONFIG_FILE});
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(messages.asked.empty());
    EXPECT_NE(messages.asked.front().text.find(L"Save Settings Now"), std::wstring::npos) << "the advice";
}

TEST_F(CustomizeSchemesDialogTest, ExportThenImportGivesTheSameSettings) {
    // Values unlike the defaults are needed here, since Reset All would otherwise leave nothing
    // for the import to restore.
    CppState().styleValues[KeywordEntry] = u"fore:#123456; italic";
    CppState().extensions = u"cpp; hpp";
    // A copy of the style values of each scheme, in the order of BuiltinSchemes. The loop at the
    // end walks the same order, so the index pairs each scheme with its own copy.
    std::vector<std::vector<std::u16string>> exported;
    for (const Schemes::SchemeRecord *scheme : Schemes::BuiltinSchemes())
        exported.push_back(Engine().table.State(*scheme).styleValues);
    SystemDialogAnswers answers;
    answers.filePath = folder.File(L"styles.ini");
    ScriptedMessages messages;
    RunDialog([&](HWND dialog) {
        Press(dialog, IDC_STYLE_EXPORT);
        // Without this reset an import that did nothing would pass, because the exported values
        // would still be in the engine.
        Press(dialog, IDC_STYLE_RESET_ALL);
        Press(dialog, IDC_STYLE_IMPORT);
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(GetFileAttributesW(answers.filePath.c_str()) != INVALID_FILE_ATTRIBUTES, true);
    std::size_t index = 0;
    for (const Schemes::SchemeRecord *scheme : Schemes::BuiltinSchemes()) {
        EXPECT_EQ(Engine().table.State(*scheme).styleValues, exported[index]) << "scheme " << index;
        index++;
    }
    EXPECT_EQ(CppState().extensions, u"cpp; hpp");
}

TEST_F(CustomizeSchemesDialogTest, ExportToAReadOnlyFileShowsTheErrorOnce) {
    SystemDialogAnswers answers;
    answers.filePath = folder.File(L"locked.ini");
    // The file must exist before it can be made read-only. The export then fails on writing, not
    // on choosing the name.
    PutFile(answers.filePath, "[Other]\r\nx=1\r\n");
    ASSERT_TRUE(SetFileAttributesW(answers.filePath.c_str(), FILE_ATTRIBUTE_READONLY));
    ScriptedMessages messages{IDOK};
    bool stillOpen = false;
    RunDialog([&](HWND dialog) {
        Press(dialog, IDC_STYLE_EXPORT);
        // Read before Cancel: a failed export must leave the dialog open with the user's edits.
        stillOpen = IsWindowVisible(dialog) != FALSE;
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(messages.AskedIds(), std::vector<UINT>{IDS_MSG_EXPORT_STYLES_FAILED});
    ASSERT_FALSE(messages.asked.empty());
    EXPECT_NE(messages.asked.front().text.find(answers.filePath), std::wstring::npos);
    EXPECT_TRUE(stillOpen);
}

// Drags one tree item onto another with the mouse.
void DragItem(HWND dialog, HTREEITEM from, HTREEITEM onto) {
    HWND tree = GetDlgItem(dialog, IDC_STYLE_TREE);
    // An item that is scrolled out of view or inside a closed branch has no rectangle, so it is
    // brought into view before its box is asked for.
    TreeView_EnsureVisible(tree, onto);
    RECT box{};
    TreeView_GetItemRect(tree, onto, &box, TRUE);
    // The middle of the item's text: with left 40 and right 100 the drop is at x = 70.
    POINT target{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    ClientToScreen(tree, &target);
    // The start of the drag is a notification built by hand. Only the header and the dragged item
    // are filled in.
    NMTREEVIEWW begin{};
    begin.hdr.hwndFrom = tree;
    begin.hdr.idFrom = IDC_STYLE_TREE;
    begin.hdr.code = TVN_BEGINDRAGW;
    begin.itemNew.hItem = from;
    SendMessageW(dialog, WM_NOTIFY, IDC_STYLE_TREE, reinterpret_cast<LPARAM>(&begin));
    // The real cursor is moved to the same point that the messages carry, so the position is the
    // same whether it is read from the cursor or from the message.
    SetCursorPos(target.x, target.y);
    POINT client = target;
    // The move and the button release go to the dialog, so the point is converted to its client
    // coordinates and not the tree's.
    ScreenToClient(dialog, &client);
    SendMessageW(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    SendMessageW(dialog, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

TEST_F(CustomizeSchemesDialogTest, AStyleDroppedOnAnotherStyleCopiesItsText) {
    constexpr std::size_t CommentEntry = 1;
    std::wstring shownAfterDrop;
    std::u16string commentAfterDrop;
    bool captured = true;
    bool commentSelected = false;
    bool stillComment = false;
    RunDialog([&](HWND dialog) {
        HWND tree = GetDlgItem(dialog, IDC_STYLE_TREE);
        // The new text is still only in the edit box when the drag begins, so the drop must copy
        // what was typed and not the stored value.
        EditKeyword(dialog, L"fore:#FF0000; italic");
        HTREEITEM comment = FindItem(dialog, Cpp(), CommentEntry);
        DragItem(dialog, FindItem(dialog, Cpp(), KeywordEntry), comment);
        shownAfterDrop = ItemText(dialog, IDC_STYLE_EDIT);
        // Read while the dialog is open: the drop writes to the scheme's state at once and does
        // not wait for OK.
        commentAfterDrop = CppState().styleValues[CommentEntry];
        commentSelected = TreeView_GetSelection(tree) == comment;
        // Must be read inside the step, because closing the dialog would end a capture anyway and
        // hide a drag that was still going on.
        captured = GetCapture() != nullptr;
        // Onto a scheme item nothing is copied and the selection stays.
        SetDlgItemTextW(dialog, IDC_STYLE_EDIT, L"bold");
        DragItem(dialog, comment, FindItem(dialog, Cpp(), std::nullopt));
        stillComment = TreeView_GetSelection(tree) == comment;
        Press(dialog, IDOK);
    });
    EXPECT_FALSE(captured) << "the drop ends the drag";
    EXPECT_TRUE(commentSelected) << "the target is selected";
    EXPECT_EQ(commentAfterDrop, u"fore:#FF0000; italic");
    EXPECT_EQ(shownAfterDrop, L"fore:#FF0000; italic");
    EXPECT_TRUE(stillComment);
    // The text typed after the first drop belongs to the comment entry and is kept by OK. The
    // keyword entry keeps the dragged text and the extension list is untouched.
    EXPECT_EQ(CppState().styleValues[CommentEntry], u"bold");
    EXPECT_EQ(CppState().styleValues[KeywordEntry], u"fore:#FF0000; italic");
    EXPECT_EQ(CppState().extensions, Cpp().defaultExtensions);
}

TEST_F(CustomizeSchemesDialogTest, ShiftListsOnlyFixedPitchFonts) {
    SystemDialogAnswers answers;
    struct Listed {
        bool mono = false;
        bool proportional = false;
    };
    Listed listed;
    // The same callback serves both runs and overwrites the result, so the first run must be
    // checked before the second begins.
    answers.onFont = [&listed](HWND font) {
        HWND faces = GetDlgItem(font, FontFaceBox);
        const auto has = [faces](const wchar_t *face) {
            // An exact match is needed: a prefix search for DejaVu Sans would also find DejaVu
            // Sans Mono.
            return SendMessageW(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(face)) !=
                   CB_ERR;
        };
        listed = {.mono = has(L"DejaVu Sans Mono"), .proportional = has(L"DejaVu Sans")};
        PostMessageW(font, WM_COMMAND, IDCANCEL, 0);
    };
    const std::wstring original = L"font:DejaVu Sans Mono; fore:#FF0000";
    std::wstring text = original;
    EXPECT_FALSE(PickStyleFont(window, text, 256, false, Engine())) << "cancelled";
    EXPECT_EQ(text, original);
    // Both fonts have to be installed and listed, or the missing proportional font in the second
    // run would prove nothing.
    ASSERT_TRUE(listed.mono);
    ASSERT_TRUE(listed.proportional) << "without Shift every font is listed";

    BYTE keys[256]{};
    GetKeyboardState(keys);
    const BYTE shift = keys[VK_SHIFT];
    // The high bit marks a key as down. This changes the calling thread's key table only, and the
    // former byte is put back after the dialog.
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    PickStyleFont(window, text, 256, false, Engine());
    keys[VK_SHIFT] = shift;
    SetKeyboardState(keys);
    EXPECT_TRUE(listed.mono);
    EXPECT_FALSE(listed.proportional) << "with Shift only fixed-pitch fonts";
}

TEST_F(CustomizeSchemesDialogTest, TheFontDialogRewritesTheStyleInCanonicalOrder) {
    SystemDialogAnswers answers;
    answers.onFont = [](HWND font) { PostMessageW(font, WM_COMMAND, IDOK, 0); };
    std::wstring picked;
    RunDialog([&](HWND dialog) {
        // The parts are deliberately out of order. OK without a change must keep each of them and
        // write font, size, weight, colour and then eolfilled.
        EditKeyword(dialog, L"fore:#FF0000; eolfilled; bold; font:DejaVu Sans Mono; size:12");
        Press(dialog, IDC_STYLE_FONT);
        picked = ItemText(dialog, IDC_STYLE_EDIT);
        Press(dialog, IDCANCEL);
    });
    ASSERT_EQ(answers.seenKinds, std::vector<HookedDialogKind>{static_cast<HookedDialogKind>(DialogKind::Font)});
    EXPECT_EQ(picked, L"font:DejaVu Sans Mono; size:12; bold; fore:#FF0000; eolfilled");
}

TEST_F(CustomizeSchemesDialogTest, AFontSetInTheDialogIsWrittenBack) {
    SystemDialogAnswers answers;
    answers.onFont = [](HWND font) {
        LOGFONTW chosen{};
        wcscpy_s(chosen.lfFaceName, L"DejaVu Sans Mono");
        // A negative height asks for the character height in pixels. For 12 points at 96 dpi it is
        // -(12 * 96 / 72) = -16.
        chosen.lfHeight = -MulDiv(12, TheMainWindow().Dpi(), 72);
        chosen.lfWeight = FW_BOLD;
        SendMessageW(font, WM_CHOOSEFONT_SETLOGFONT, 0, reinterpret_cast<LPARAM>(&chosen));
        // The same choice through the boxes, for systems that ignore the message.
        ChooseInFontBox(font, FontFaceBox, L"DejaVu Sans Mono");
        ChooseInFontBox(font, FontStyleBox, L"Bold");
        ChooseInFontBox(font, FontSizeBox, L"12");
        PostMessageW(font, WM_COMMAND, IDOK, 0);
    };
    // The text starts with a placeholder face and no size. The colour and eolfilled are not set by
    // this callback and must come through unchanged.
    std::wstring text = L"font:$(Code); fore:#FF0000; eolfilled";
    ASSERT_TRUE(PickStyleFont(window, text, 256, false, Engine()));
    EXPECT_EQ(text, L"font:DejaVu Sans Mono; size:12; bold; fore:#FF0000; eolfilled");
}

TEST_F(CustomizeSchemesDialogTest, TheColourDialogGivesBackTheColourAndKeepsCustomColours) {
    SystemDialogAnswers answers;
    // Kept to show that neither a cancelled nor an accepted dialog disturbs the engine's list of
    // custom colours.
    const COLORREF firstCustom = Engine().customColours[0];
    answers.onColour = [](HWND colour) { PostMessageW(colour, WM_COMMAND, IDCANCEL, 0); };
    EXPECT_EQ(PickColor(window, RGB(1, 2, 3), Engine()), RGB(1, 2, 3)) << "cancelled: the initial colour";
    answers.onColour = [](HWND colour) { PostMessageW(colour, WM_COMMAND, IDOK, 0); };
    // The initial colour is the one given back here too, so this checks that OK with no choice
    // made does not alter it.
    EXPECT_EQ(PickColor(window, RGB(10, 20, 30), Engine()), RGB(10, 20, 30));
    EXPECT_EQ(Engine().customColours[0], firstCustom);
    EXPECT_EQ(answers.seenKinds.size(), 2u);

    std::wstring unchanged, picked;
    bool swatch = false;
    RunDialog([&](HWND dialog) {
        // Only a background is given. That tests an existing colour with Back and a colour added
        // from nothing with Fore.
        EditKeyword(dialog, L"back:#FFFFFF; bold");
        BUTTON_IMAGELIST list{};
        SendDlgItemMessageW(dialog, IDC_STYLE_BACK, BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
        // A button without an image list reports null here, so the handle alone tells whether a
        // swatch was set.
        swatch = list.himl != nullptr;
        // OK without a change leaves the text as it is.
        answers.onColour = [](HWND colour) { PostMessageW(colour, WM_COMMAND, IDOK, 0); };
        Press(dialog, IDC_STYLE_BACK);
        unchanged = ItemText(dialog, IDC_STYLE_EDIT);
        // The dialog's red, green and blue fields set the colour.
        answers.onColour = [](HWND colour) {
            const std::pair<int, const wchar_t *> fields[] = {{706, L"255"}, {707, L"0"}, {708, L"0"}};
            for (const auto &[id, value] : fields) {
                SetDlgItemTextW(colour, id, value);
                // EN_UPDATE is the notification an edit gives as its text changes. It is sent
                // after each field so the colour dialog takes up the number before OK is handled.
                SendMessageW(colour, WM_COMMAND, MAKEWPARAM(id, EN_UPDATE),
                             reinterpret_cast<LPARAM>(GetDlgItem(colour, id)));
            }
            PostMessageW(colour, WM_COMMAND, IDOK, 0);
        };
        Press(dialog, IDC_STYLE_FORE);
        picked = ItemText(dialog, IDC_STYLE_EDIT);
        Press(dialog, IDCANCEL);
    });
    EXPECT_TRUE(swatch) << "the Back button shows the colour";
    EXPECT_EQ(unchanged, L"back:#FFFFFF; bold");
    // Fore was added last but is written before back. With the font tests this gives the full
    // order: font, size, bold, fore, back, eolfilled.
    EXPECT_EQ(picked, L"bold; fore:#FF0000; back:#FFFFFF") << "rewritten in canonical order";
}

} // namespace
} // namespace Korvelin::App
