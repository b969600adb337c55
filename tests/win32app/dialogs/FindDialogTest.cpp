// The Find and Replace dialog opened through its command handler in the
// program's main window, driven through its controls.
#include "win32app/support/DialogTesting.h"
#include "win32app/support/TempFolder.h"

#include "app/resources/AppResourceIds.h"
#include "app/resources/CommandIds.h"
#include "app/resources/FindDialogIds.h"
#include "app/win32/base/AppProcess.h"
#include "app/win32/base/BackgroundWork.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/base/MessageBoxes.h"
#include "app/win32/editview/EditView.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/main/MessageLoop.h"
#include "app/win32/main/StartUp.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/search/FindCommands.h"
#include "app/win32/ui/commands/search/MarkingServices.h"
#include "commands/find/FindState.h"
#include "commands/marking/MarkState.h"
#include "editor/messages/EditorMessages.h"
#include "win32/Tessera.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;
using Commands::GlobalFindState;
namespace SearchFlag = Commands::SearchFlag;

constexpr wchar_t FindTestClassName[] = L"KorvelinFindDialogMain";

// Puts a text on the clipboard (owned by the given window).
bool PutClipboardText(HWND owner, const std::wstring &text) {
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    bool put = false;
    if (auto *units = memory ? static_cast<wchar_t *>(GlobalLock(memory)) : nullptr) {
        std::copy(text.begin(), text.end(), units);
        units[text.size()] = L'\0';
        GlobalUnlock(memory);
        put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!put && memory)
        GlobalFree(memory);
    CloseClipboard();
    return put;
}

// The edit control inside a combo box.
HWND ComboEdit(HWND dialog, int id) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    return GetComboBoxInfo(GetDlgItem(dialog, id), &info) ? info.hwndItem : nullptr;
}

class FindDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        PrepareProcess(GetModuleHandleW(nullptr));
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_LINK_CLASS};
        InitCommonControlsEx(&controls);
        Tessera::RegisterWindowClass(Process().resourceInstance);
        MainWindow::RegisterWindowClass(Process().resourceInstance, FindTestClassName);
        program =
            LoadLibraryExW(ProgramBeside().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    static void TearDownTestSuite() {
        if (program)
            FreeLibrary(program);
        program = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(program, nullptr);
        Process().iniPath = folder.File(L"Korvelin.ini");
        Process().settings = SettingsValues();
        Process().settings.SetFlag(Setting::ShowToolbar, false);
        Process().settings.SetFlag(Setting::ShowStatusbar, false);
        Process().window = WindowValues{WindowKeys, nullptr};
        window = TheMainWindow().Create(Process().resourceInstance, FindTestClassName, RECT{40, 40, 840, 640});
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(OpenFile(OpenFlag::InPlace | OpenFlag::NewDocument, nullptr));
        Process().resourceInstance = program;
        GlobalFindState() = Commands::FindState();
        previous = SetMessagePresenter([this](HWND, const MessageRequest &request) {
            shown.push_back(request.id);
            return IDOK;
        });
    }

    void TearDown() override {
        SetMessagePresenter(previous);
        if (Process().findDialog)
            DestroyWindow(Process().findDialog);
        Process().resourceInstance = GetModuleHandleW(nullptr);
        if (IsWindow(window)) {
            TheMainWindow().Edit().Call(ECM_SET_SAVE_POINT);
            DestroyWindow(window);
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    void SetText(const char *text) {
        TheMainWindow().Edit().Call(ECM_CLEAR_ALL);
        TheMainWindow().Edit().Call(ECM_APPEND_TEXT, std::strlen(text), reinterpret_cast<LPARAM>(text));
    }
    void Select(std::intptr_t anchor, std::intptr_t caret) {
        TheMainWindow().Edit().Call(ECM_SET_SEL, static_cast<WPARAM>(anchor), caret);
    }
    HWND Open(bool replace) {
        FindDialogCommand(window, replace ? CMD_SEARCH_REPLACE : CMD_SEARCH_FIND, 0);
        return Process().findDialog;
    }
    static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    static void ClickLink(HWND dialog, int id) {
        NMHDR click{GetDlgItem(dialog, id), static_cast<UINT_PTR>(id), static_cast<UINT>(NM_CLICK)};
        SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&click));
    }
    static int ListCount(HWND dialog, int id) {
        return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0));
    }
    std::string DocumentText() {
        std::string text(static_cast<std::size_t>(TheMainWindow().Edit().Call(ECM_GET_LENGTH)) + 1, '\0');
        TheMainWindow().Edit().Call(ECM_GET_TEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        text.pop_back();
        return text;
    }

    static inline HMODULE program = nullptr;
    TempFolder folder;
    HWND window = nullptr;
    MessagePresenter previous;
    std::vector<UINT> shown;
};

TEST_F(FindDialogTest, SelectionWithATabShowsEscapesAndTransformsBackslashes) {
    SetText("a\tb\nc d");
    Select(0, 5);
    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ItemText(dialog, IDC_FIND_TEXT), L"a\\tb\\nc");
    EXPECT_TRUE(Checked(dialog, IDC_FIND_TRANSFORM));
    DestroyWindow(dialog);

    GlobalFindState().searchFlags = SearchFlag::Regex;
    dialog = Open(false);
    EXPECT_FALSE(Checked(dialog, IDC_FIND_TRANSFORM)) << "not with regular expressions on";
    EXPECT_TRUE(Checked(dialog, IDC_FIND_REGEX));
}

TEST_F(FindDialogTest, SwitchingKeepsTextAndPlace) {
    SetText("one two one");
    Select(0, 3);
    HWND find = Open(false);
    ASSERT_NE(find, nullptr);
    SetWindowPos(find, nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT before{};
    GetWindowRect(find, &before);
    Select(4, 7); // the switch does not take the selection again
    HWND replace = Open(true);
    ASSERT_NE(replace, nullptr);
    EXPECT_FALSE(IsWindow(find));
    EXPECT_NE(GetDlgItem(replace, IDC_REPLACE_TEXT), nullptr);
    EXPECT_EQ(ItemText(replace, IDC_FIND_TEXT), L"one");
    RECT after{};
    GetWindowRect(replace, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(FindDialogTest, FindNextKeepsTheReplaceDialogReplaceClosesIt) {
    SetText("ab ab ab");
    Select(0, 0);
    HWND dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"ab");
    SetDlgItemTextW(dialog, IDC_REPLACE_TEXT, L"x");
    CheckDlgButton(dialog, IDC_FIND_CLOSE_AFTER, BST_CHECKED);
    Press(dialog, IDOK);
    EXPECT_TRUE(IsWindow(dialog)) << "Find Next never closes the Replace dialog";
    EXPECT_EQ(TheMainWindow().Edit().Call(ECM_GET_SELECTION_START), 0);
    Press(dialog, IDC_REPLACE_NEXT);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(Process().findDialog, nullptr);
    EXPECT_EQ(DocumentText(), "x ab ab");
}

// The dialog's keys as the main loop hands them over while the find box has
// the focus: F3 and Shift+F3 select the next and the previous match,
// Ctrl+Alt+F2 and Ctrl+Alt+Shift+F2 extend the selection to them.
TEST_F(FindDialogTest, TheDialogsKeysFindInTheirDirectionAndExtendOnlyWithTheirOwnKeys) {
    struct Case {
        const char *name;
        std::vector<BYTE> held;
        WPARAM key;
        std::intptr_t anchor; // the selection afterwards
        std::intptr_t caret;
    };
    // Matches at 0, 6, 12 and 18; each case starts with the third selected.
    const Case cases[] = {
        {.name = "F3", .held = {}, .key = VK_F3, .anchor = 18, .caret = 21},
        {.name = "Shift+F3", .held = {VK_SHIFT}, .key = VK_F3, .anchor = 6, .caret = 9},
        {.name = "Ctrl+Alt+F2", .held = {VK_CONTROL, VK_MENU}, .key = VK_F2, .anchor = 12, .caret = 21},
        {.name = "Ctrl+Alt+Shift+F2", .held = {VK_CONTROL, VK_MENU, VK_SHIFT}, .key = VK_F2, .anchor = 15, .caret = 6},
    };
    const HACCEL keys = LoadAcceleratorsW(program, MAKEINTRESOURCEW(IDA_FIND));
    ASSERT_NE(keys, nullptr);
    Process().findAccelerators = keys;
    SetText("one x one x one x one");
    Select(0, 0);
    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"one");
    Press(dialog, IDOK); // takes the text; the keys search with it
    HWND box = ComboEdit(dialog, IDC_FIND_TEXT);
    ASSERT_NE(box, nullptr);
    BYTE released[256]{};
    for (const Case &c : cases) {
        Select(12, 15);
        BYTE state[256]{};
        for (const BYTE held : c.held)
            state[held] = 0x80;
        ASSERT_TRUE(SetKeyboardState(state));
        // With Alt held the key arrives as a system key, its context bit set.
        const bool alt = state[VK_MENU] != 0;
        PostMessageW(box, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, c.key, alt ? 0x20000001 : 1);
        PostQuitMessage(0); // taken once the key and what it posts are handled
        RunMessageLoop(window);
        SetKeyboardState(released);
        EXPECT_EQ(TheMainWindow().Edit().Call(ECM_GET_ANCHOR), c.anchor) << c.name;
        EXPECT_EQ(TheMainWindow().Edit().Call(ECM_GET_CURRENT_POS), c.caret) << c.name;
    }
    Process().findAccelerators = nullptr;
    DestroyAcceleratorTable(keys);
    EXPECT_TRUE(shown.empty()) << "every key found a match";
}

TEST_F(FindDialogTest, LongTextSearchedButNotRemembered) {
    std::string text(2100, 'q');
    SetText(text.c_str());
    Select(0, 0);
    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    const int before = ListCount(dialog, IDC_FIND_TEXT);
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, std::wstring(2048, L'q').c_str());
    Press(dialog, IDOK);
    EXPECT_EQ(TheMainWindow().Edit().Call(ECM_GET_SELECTION_END), 2048);
    EXPECT_EQ(ListCount(dialog, IDC_FIND_TEXT), before);
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"qq");
    Press(dialog, IDOK);
    EXPECT_EQ(ListCount(dialog, IDC_FIND_TEXT), before + 1);
}

TEST_F(FindDialogTest, SaveAndResetPosition) {
    SetText("text");
    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    RECT main{};
    GetWindowRect(window, &main);
    SetWindowPos(dialog, nullptr, main.left + 30, main.top + 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ClickLink(dialog, IDC_FIND_SAVE_POSITION);
    EXPECT_EQ(Process().window.Number(WindowKey::FindReplaceDlgPosX), 30);
    EXPECT_EQ(Process().window.Number(WindowKey::FindReplaceDlgPosY), 50);
    DestroyWindow(dialog);
    dialog = Open(false);
    RECT placed{};
    GetWindowRect(dialog, &placed);
    EXPECT_EQ(placed.left - main.left, 30);
    EXPECT_EQ(placed.top - main.top, 50);
    ClickLink(dialog, IDC_FIND_RESET_POSITION);
    EXPECT_EQ(Process().window.Number(WindowKey::FindReplaceDlgPosX), 0);
    EXPECT_EQ(Process().window.Number(WindowKey::FindReplaceDlgPosY), 0);
    RECT centred{};
    GetWindowRect(dialog, &centred);
    EXPECT_NEAR((centred.left + centred.right) / 2, (main.left + main.right) / 2, 2);
    EXPECT_NEAR((centred.top + centred.bottom) / 2, (main.top + main.bottom) / 2, 2);
    // Without a saved position the next dialog is centred too.
    DestroyWindow(dialog);
    dialog = Open(false);
    RECT reopened{};
    GetWindowRect(dialog, &reopened);
    EXPECT_EQ(reopened.left, centred.left);
    EXPECT_EQ(reopened.top, centred.top);
}

} // namespace
} // namespace Korvelin::App

namespace Korvelin::App {
namespace {

TEST_F(FindDialogTest, ClipboardIsTheFirstFindTextOnlyWhenAskedAndAtOpening) {
    struct Case {
        const char *name;
        int selectOption;
        std::intptr_t selectionEnd; // the selection starts at 0
        const wchar_t *wanted;      // null: anything but the clipboard's text
        bool transform;
    };
    const Case cases[] = {
        {"no selection, 0x4: the clipboard, escaped", 0x4, 0, L"x\\ty", true},
        {"a selection comes first", 0x6, 3, L"one", false},
        {"without 0x4 the clipboard is not read", 0x2, 0, nullptr, false},
    };
    SetText("one two");
    for (const Case &c : cases) {
        ASSERT_TRUE(PutClipboardText(window, L"x\ty")) << c.name;
        Process().settings.SetNumber(Setting::SelectOption, c.selectOption);
        GlobalFindState() = Commands::FindState();
        Select(0, c.selectionEnd);
        HWND dialog = Open(false);
        ASSERT_NE(dialog, nullptr) << c.name;
        if (c.wanted)
            EXPECT_EQ(ItemText(dialog, IDC_FIND_TEXT), c.wanted) << c.name;
        else
            EXPECT_NE(ItemText(dialog, IDC_FIND_TEXT), L"x\\ty") << c.name;
        EXPECT_EQ(Checked(dialog, IDC_FIND_TRANSFORM), c.transform) << c.name;
        DestroyWindow(dialog);
    }

    // Find again while the dialog is open takes only the selection, never the clipboard.
    Process().settings.SetNumber(Setting::SelectOption, 0x6);
    Select(0, 0);
    HWND dialog = Open(false);
    ASSERT_EQ(ItemText(dialog, IDC_FIND_TEXT), L"x\\ty");
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"typed");
    EXPECT_EQ(Open(false), dialog);
    EXPECT_NE(ItemText(dialog, IDC_FIND_TEXT), L"x\\ty");
    Select(4, 7);
    Open(false);
    EXPECT_EQ(ItemText(dialog, IDC_FIND_TEXT), L"two");
}

TEST_F(FindDialogTest, PasteIntoTheBoxesShowsTheDocumentsLineEndsAsEscapesAndUndoes) {
    SetText("text");
    Select(0, 0);
    HWND dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const char *name;
        int eolMode;
        int box;
        const wchar_t *wanted;
    };
    const Case cases[] = {
        {"LF document, find box", 2, IDC_FIND_TEXT, L"find a\\nb\\tc\\n"},
        {"CR LF document, replace box", 0, IDC_REPLACE_TEXT, L"find a\\r\\nb\\tc\\r\\n"},
    };
    for (const Case &c : cases) {
        TheMainWindow().Edit().Call(ECM_SET_EOL_MODE, static_cast<WPARAM>(c.eolMode));
        HWND edit = ComboEdit(dialog, c.box);
        ASSERT_NE(edit, nullptr) << c.name;
        SetWindowTextW(edit, L"find ");
        SendMessageW(edit, EM_SETSEL, 5, 5);
        SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0);
        ASSERT_TRUE(PutClipboardText(window, L"a\r\nb\tc\r")) << c.name;
        SendMessageW(edit, WM_CHAR, 0x16, 0); // Ctrl+V as the edit control receives it
        EXPECT_EQ(ItemText(dialog, c.box), c.wanted) << c.name;
        SendMessageW(edit, EM_UNDO, 0, 0);
        EXPECT_EQ(ItemText(dialog, c.box), L"find ") << c.name << ": one undoable replacement";
    }

    // A clipboard without text pastes nothing.
    HWND edit = ComboEdit(dialog, IDC_FIND_TEXT);
    ASSERT_TRUE(OpenClipboard(window));
    EmptyClipboard();
    CloseClipboard();
    SetWindowTextW(edit, L"kept");
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(ItemText(dialog, IDC_FIND_TEXT), L"kept");
}

// Records when the edit view handles each typed character while marking is
// under way; enough of them end the main loop.
struct TypedKeys {
    std::vector<double> handledMs;
    std::atomic<bool> enough{false};
};

// Keys handled while marking before the loop ends: several seconds of typing.
constexpr std::size_t KeysWhileMarking = 100;

double MillisecondsNow() {
    LARGE_INTEGER counter{}, frequency{};
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

LRESULT CALLBACK RecordTypedKeys(HWND view, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (message == WM_CHAR) {
        auto &keys = *reinterpret_cast<TypedKeys *>(data);
        const bool marking = Commands::GlobalMarkState().unfinished;
        if (marking)
            keys.handledMs.push_back(MillisecondsNow());
        if ((!marking || keys.handledMs.size() == KeysWhileMarking) && !keys.enough.exchange(true))
            PostQuitMessage(0);
    }
    return DefSubclassProc(view, message, wParam, lParam);
}

TEST_F(FindDialogTest, TypingIsHandledWhileFiftyMegabytesAreMarked) {
    // Every line holds the word: the marking has 1.4 million ranges to draw.
    std::string text;
    text.reserve(52u * 1'048'576);
    while (text.size() < 50u * 1'048'576)
        text += "a line with the word in it, and more\n";
    TheMainWindow().Edit().Call(ECM_SET_UNDO_COLLECTION, 0);
    SetText(text.c_str());
    TheMainWindow().Edit().Call(ECM_SET_UNDO_COLLECTION, 1);
    // Typed at the end, behind what is still to be marked.
    const auto end = static_cast<std::intptr_t>(text.size());
    Select(end, end);
    HWND view = TheMainWindow().Edit().Window();
    TypedKeys keys;
    ASSERT_TRUE(SetWindowSubclass(view, RecordTypedKeys, 1, reinterpret_cast<DWORD_PTR>(&keys)));

    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"word");
    const double started = MillisecondsNow();
    Press(dialog, IDC_FIND_ALL); // the first slice runs here; the main loop runs the rest
    ASSERT_TRUE(Commands::GlobalMarkState().unfinished) << "50 MB are not marked in one slice";

    // Keys arrive from another thread at a fast typist's pace.
    constexpr DWORD KeyIntervalMs = 30;
    const DWORD loopThread = GetCurrentThreadId();
    std::thread typist([&] {
        for (int sent = 0; !keys.enough && sent < 2000; sent++) {
            PostMessageW(view, WM_CHAR, 'k', 1);
            Sleep(KeyIntervalMs);
        }
        if (!keys.enough)
            PostThreadMessageW(loopThread, WM_QUIT, 0, 0);
    });
    RunMessageLoop(window);
    typist.join();
    RemoveWindowSubclass(view, RecordTypedKeys, 1);
    const bool stillMarking = Commands::GlobalMarkState().unfinished;
    const double markedMegabytes = static_cast<double>(Commands::GlobalMarkState().doneUpTo) / 1'048'576;
    const double typedMs = MillisecondsNow() - started;
    MSG message;
    while (PeekMessageW(&message, view, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
    // Closing the window ends the marking under way with its document.
    TheMainWindow().Edit().Call(ECM_SET_SAVE_POINT);
    DestroyWindow(window);
    EXPECT_FALSE(Commands::GlobalMarkState().unfinished) << "the marking outlived its window";
    Commands::GlobalMarkState() = Commands::MarkState{};
    Process().backgroundWorkPending = false;

    ASSERT_FALSE(keys.handledMs.empty()) << "no key was handled while marking";
    double longestGapMs = keys.handledMs.front() - started;
    for (std::size_t i = 1; i < keys.handledMs.size(); i++)
        longestGapMs = std::max(longestGapMs, keys.handledMs[i] - keys.handledMs[i - 1]);
    RecordProperty("longest_key_gap_ms", static_cast<int>(longestGapMs));
    std::printf("%zu keys every %lu ms handled while marking (%.1f MB marked in %.0f ms); longest gap between "
                "handled keys %.0f ms\n",
                keys.handledMs.size(), KeyIntervalMs, markedMegabytes, typedMs, longestGapMs);
    // Not a speed target (the longest gap is reported, not bounded: a loaded
    // machine stretches it): a window that stops answering until the marking
    // is done fails these.
    EXPECT_GE(keys.handledMs.size(), KeysWhileMarking); // a few more may have been queued before the end
    EXPECT_TRUE(stillMarking) << "the keys were handled between the marking's slices";
}

// The dialog in a window with the program's user interface: the edit view's
// notifications take the program's ways, the automatic marking of the
// selected text among them ("MarkOccurrences" is on by default).
class FindDialogInProgramTest : public FindDialogTest {
protected:
    void SetUp() override {
        windowHooks = TheMainWindow().Hooks();
        fileHooks = FileHooks();
        InstallUserInterface(TheMainWindow());
        FindDialogTest::SetUp();
    }
    void TearDown() override {
        FindDialogTest::TearDown();
        Commands::GlobalMarkState() = Commands::MarkState{};
        Process().backgroundWorkPending = false;
        // The bars went with the window.
        Chrome &chrome = TheChrome();
        chrome.statusBar = nullptr;
        chrome.toolbar = nullptr;
        chrome.rebar = nullptr;
        TheMainWindow().Hooks() = windowHooks;
        FileHooks() = fileHooks;
    }
    // What the main loop does while marking is unfinished: whatever is
    // queued (paints among it, which tell the selection's changes), then a
    // slice, until no work is left.
    static void RunQueueAndSlices() {
        while (Process().backgroundWorkPending) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            if (!RunBackgroundSlice())
                break;
        }
    }

    MainWindowHooks windowHooks;
    DocumentFileHooks fileHooks;
};

// Select All with Match case turns every match into a selection, those past
// the first slice too: the selection changes it makes start no marking of
// the selected text (which would end it after its first slice and select
// nothing more). The text is three slices long; the other case's spelling
// on most lines is not matched.
TEST_F(FindDialogInProgramTest, SelectAllSelectsEveryMatchPastTheFirstSlice) {
    std::string block;
    for (int i = 0; i < 15; i++)
        block += "typedef Struct node *link; /* Struct */\r\n";
    block += "struct node { int key; };\r\n";
    std::string text;
    std::intptr_t matches = 0;
    for (; text.size() < 3u * 1'048'576; matches++)
        text += block;
    SetText(text.c_str());
    Select(0, 0);
    HWND dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"struct");
    CheckDlgButton(dialog, IDC_FIND_MATCH_CASE, BST_CHECKED);
    Press(dialog, IDC_FIND_SELECT_ALL); // the first slice runs here
    ASSERT_TRUE(Commands::GlobalMarkState().unfinished) << "3 MiB are more than one slice";
    RunQueueAndSlices();
    EditView &view = TheMainWindow().Edit();
    EXPECT_EQ(view.Call(ECM_GET_SELECTIONS), matches);
    EXPECT_EQ(Commands::GlobalMarkState().count, matches) << "the status bar's count";
    const std::intptr_t last = view.Call(ECM_GET_SELECTIONS) - 1;
    EXPECT_EQ(view.Call(ECM_GET_SELECTION_N_START, last), static_cast<std::intptr_t>(text.size() - 27))
        << "the last match is the main selection";
    EXPECT_EQ(view.Call(ECM_GET_MAIN_SELECTION), last);
    EXPECT_TRUE(shown.empty());
}

} // namespace
} // namespace Korvelin::App

namespace Korvelin::App {
namespace {

constexpr wchar_t RestartIniVariable[] = L"KORVELIN_FIND_RESTART_INI";

TEST_F(FindDialogTest, HistoriesSurviveARestartWithSaveFindReplace) {
    Process().settings.SetFlag(Setting::SaveFindReplace, true);
    SetText("alpha beta gamma");
    Select(0, 0);
    HWND dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextW(dialog, IDC_FIND_TEXT, L"beta");
    SetDlgItemTextW(dialog, IDC_REPLACE_TEXT, L"delta");
    Press(dialog, IDC_REPLACE_NEXT); // selects the match: both texts are remembered
    TheMainWindow().Edit().Call(ECM_SET_SAVE_POINT);
    DestroyWindow(window);                                  // the program's exit writes the histories
    const std::string bytes = FileBytes(Process().iniPath); // UTF-16 with its byte-order mark
    const std::wstring ini(reinterpret_cast<const wchar_t *>(bytes.data()), bytes.size() / sizeof(wchar_t));
    EXPECT_NE(ini.find(L"[Recent Find]\r\n01=\"beta\""), std::wstring::npos);
    EXPECT_NE(ini.find(L"[Recent Replace]\r\n01=\"delta\""), std::wstring::npos);

    // The restart: this test program again, in a process of its own, opens the dialog on the same ini.
    wchar_t self[MAX_PATH + 1]{};
    GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
    std::wstring commandLine = L"\"" + std::wstring(self) +
                               L"\" --gtest_also_run_disabled_tests --gtest_brief=1"
                               L" --gtest_filter=FindDialogTest.DISABLED_HistoriesAfterTheRestart";
    SetEnvironmentVariableW(RestartIniVariable, Process().iniPath.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    const bool ran =
        CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started);
    SetEnvironmentVariableW(RestartIniVariable, nullptr);
    ASSERT_TRUE(ran);
    const bool ended = WaitForSingleObject(started.hProcess, 120'000) == WAIT_OBJECT_0;
    DWORD exitCode = 1;
    if (!ended)
        TerminateProcess(started.hProcess, 1);
    GetExitCodeProcess(started.hProcess, &exitCode);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    EXPECT_TRUE(ended);
    EXPECT_EQ(exitCode, 0u) << "the restarted program's checks (its output is above)";
}

// Run only by the test above, as the restarted program.
TEST_F(FindDialogTest, DISABLED_HistoriesAfterTheRestart) {
    wchar_t ini[MAX_PATH + 1]{};
    if (GetEnvironmentVariableW(RestartIniVariable, ini, MAX_PATH + 1) == 0)
        GTEST_SKIP() << "run by HistoriesSurviveARestartWithSaveFindReplace";
    Process().iniPath = ini;
    Process().settings.SetFlag(Setting::SaveFindReplace, true);
    Process().settings.SetNumber(Setting::SelectOption, 0x2); // the clipboard stays out
    SetText("alpha beta gamma");
    Select(0, 0);
    HWND dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    const auto firstItem = [&](int id) {
        wchar_t text[256]{};
        if (SendDlgItemMessageW(dialog, id, CB_GETLBTEXTLEN, 0, 0) < 256)
            SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
        return std::wstring(text);
    };
    EXPECT_EQ(firstItem(IDC_FIND_TEXT), L"beta");
    EXPECT_EQ(firstItem(IDC_REPLACE_TEXT), L"delta");
    EXPECT_EQ(ItemText(dialog, IDC_FIND_TEXT), L"beta") << "an empty find box offers the newest entry";
    EXPECT_EQ(ItemText(dialog, IDC_REPLACE_TEXT), L"delta");
}

} // namespace
} // namespace Korvelin::App
