// The Edit and Search menu rows the shell handles itself, through WM_COMMAND
// on the real main window: the clipboard commands, the inserted texts, word
// deletion, brace matching and the selection commands; the status bar's
// clicks and the follow-up of a Ctrl+click on a link.
#include "win32app/support/ClipboardTexts.h"
#include "win32app/support/EditCommandFixture.h"
#include "win32app/support/MessageLoop.h"

#include "support/EventWaitBound.h"

#include "app/core/shell/PasteBoardState.h"
#include "app/core/shell/StatusBarText.h"
#include "app/resources/CommandIds.h"
#include "app/win32/base/MainWindow.h"
#include "app/win32/files/DocumentFiles.h"
#include "app/win32/ui/UserInterface.h"
#include "app/win32/ui/bars/Chrome.h"
#include "app/win32/ui/commands/CommandDispatch.h"
#include "app/win32/ui/commands/CommandShellServices.h"
#include "app/win32/ui/schemes/WindowSchemes.h"
#include "app/win32/ui/system/PasteBoard.h"
#include "base/handles/ClipboardSession.h"
#include "editor/messages/EditorMessages.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace Korvelin::App {
namespace {

using namespace Tessera;
using namespace Testing;

// The longest an awaited reaction may take: a bound that fails the test, not a time it waits for.
constexpr DWORD FailureBound = Korvelin::Testing::EventWaitBoundMilliseconds;

class EditCommandsTest : public EditCommandFixture {
protected:
    void SetUp() override {
        if (!resources.Loaded())
            GTEST_SKIP() << "Korvelin.exe is not beside the tests";
        InstallProgramInterface();
        OpenWindow(L"KorvelinEditCommandsMain");
    }

    void Command(int id) { SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    static void Select(std::intptr_t anchor, std::intptr_t caret) { Edit().Call(ECM_SET_SEL, anchor, caret); }
    static std::intptr_t Anchor() { return Edit().Call(ECM_GET_ANCHOR); }
    static std::intptr_t Caret() { return Edit().Call(ECM_GET_CURRENT_POS); }
    void StatusClick(int part, bool doubleClick) {
        NMMOUSE mouse{};
        mouse.hdr.idFrom = static_cast<UINT_PTR>(StatusBarControlId);
        mouse.hdr.code = doubleClick ? NM_DBLCLK : NM_CLICK;
        mouse.dwItemSpec = static_cast<DWORD_PTR>(part);
        SendMessageW(window, WM_NOTIFY, static_cast<WPARAM>(StatusBarControlId), reinterpret_cast<LPARAM>(&mouse));
    }
};

TEST_F(EditCommandsTest, SwapExchangesSelectionAndClipboardKeepingTheDirection) {
    struct Case {
        std::intptr_t anchor, caret;
        std::intptr_t newAnchor, newCaret;
    } const cases[] = {
        {.anchor = 2, .caret = 5, .newAnchor = 2, .newCaret = 6}, // forwards
        {.anchor = 5, .caret = 2, .newAnchor = 6, .newCaret = 2}, // backwards
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(PutClipboardText(L"WXYZ"));
        Load("ab123cd");
        Select(c.anchor, c.caret);
        Command(CMD_EDIT_SWAP);
        EXPECT_EQ(Text(), "abWXYZcd");
        EXPECT_EQ(Anchor(), c.newAnchor);
        EXPECT_EQ(Caret(), c.newCaret);
        EXPECT_EQ(ReadClipboardText(), L"123");
        // One undo step puts the old text back.
        Edit().Call(ECM_UNDO);
        EXPECT_EQ(Text(), "ab123cd");
    }
    // Nothing selected: the clipboard is pasted, selected and emptied.
    EXPECT_TRUE(PutClipboardText(L"new"));
    Load("abcd");
    Select(2, 2);
    Command(CMD_EDIT_SWAP);
    EXPECT_EQ(Text(), "abnewcd");
    EXPECT_EQ(Anchor(), 2);
    EXPECT_EQ(Caret(), 5);
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST_F(EditCommandsTest, CutAndCopyOfAnEmptySelectionFollowTheLineMode) {
    // Visual Studio mode: the line goes, and the caret keeps its column on the line that moved up.
    Process().settings.SetNumber(Setting::LineSelection, 1);
    Load("first\nsecond line\nthird line\n");
    Edit().Call(ECM_GOTO_POS, 9); // "second", column 3
    Command(CMD_EDIT_CUT);
    EXPECT_EQ(Text(), "first\nthird line\n");
    EXPECT_EQ(ReadClipboardText(), L"second line\n");
    EXPECT_EQ(Caret(), 9);
    // Copy takes the caret's line.
    EXPECT_TRUE(PutClipboardText(L"old"));
    Command(CMD_EDIT_COPY);
    EXPECT_EQ(ReadClipboardText(), L"third line\n");
    // Without a line mode an empty selection copies and cuts nothing.
    Process().settings.SetNumber(Setting::LineSelection, 0);
    EXPECT_TRUE(PutClipboardText(L"kept"));
    Command(CMD_EDIT_COPY);
    Command(CMD_EDIT_CUT);
    EXPECT_EQ(ReadClipboardText(), L"kept");
    EXPECT_EQ(Text(), "first\nthird line\n");
}

// Another program may put text on the clipboard without its terminating
// NUL: the commands read no further than the block it sits in (the system
// may end a block's text at its last unit, but a block of one byte has no
// unit to end). Blocks of the sizes the reader gets are dirtied first, so
// that bytes past a block's end are not zero by chance.
TEST_F(EditCommandsTest, ClipboardTextWithoutItsEndIsReadWithinItsBlock) {
    for (const SIZE_T bytes : {SIZE_T{1}, SIZE_T{10}, SIZE_T{27}, SIZE_T{2000}}) {
        {
            const Tessera::Win32::ClipboardSession session(nullptr);
            ASSERT_TRUE(session.IsOpen());
            EmptyClipboard();
            HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
            ASSERT_NE(memory, nullptr);
            auto *text = static_cast<char *>(GlobalLock(memory));
            std::memset(text, 'x', bytes);
            GlobalUnlock(memory);
            ASSERT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
        }
        std::vector<HGLOBAL> dirty;
        for (SIZE_T size = 1; size <= bytes + 64; size += size < 64 ? 1 : 61) {
            HGLOBAL block = GlobalAlloc(GMEM_FIXED, size);
            std::memset(reinterpret_cast<void *>(block), 'y', size);
            dirty.push_back(block);
        }
        for (HGLOBAL block : dirty)
            GlobalFree(block);
        const std::optional<std::u16string> read = MainCommandShell().clipboard.Text();
        ASSERT_TRUE(read.has_value()) << bytes;
        const std::u16string whole(bytes / sizeof(char16_t), u'\x7878');
        EXPECT_LE(read->size(), whole.size()) << bytes;
        EXPECT_EQ(*read, whole.substr(0, read->size())) << bytes;
    }
    const Tessera::Win32::ClipboardSession session(nullptr);
    EmptyClipboard();
}

TEST_F(EditCommandsTest, ClipboardTextsOfTheFileAndTheWindow) {
    Command(CMD_EDIT_COPY_FILE_NAME_AND_EXT);
    EXPECT_EQ(ReadClipboardText(), L"Untitled");
    Command(CMD_EDIT_COPY_FULL_PATH_NAME);
    EXPECT_EQ(ReadClipboardText(), L"Untitled");
    Load("abc");
    Select(1, 1);
    Command(CMD_EDIT_COPY_ALL);
    EXPECT_EQ(ReadClipboardText(), L"abc");
    Command(CMD_EDIT_COPY_WINDOW_POSITION);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    const RECT &r = placement.rcNormalPosition;
    EXPECT_EQ(ReadClipboardText(), L"/pos " + std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
                                       std::to_wstring(r.right - r.left) + L"," + std::to_wstring(r.bottom - r.top) +
                                       L",0");
    // Copy as RTF: a Rich Text Format document of the selection and no other format.
    Select(0, 2);
    Command(CMD_EDIT_COPY_AS_RTF);
    {
        const UINT rtfFormat = RegisterClipboardFormatW(L"Rich Text Format");
        const Tessera::Win32::ClipboardSession session(nullptr);
        ASSERT_TRUE(session.IsOpen());
        EXPECT_EQ(IsClipboardFormatAvailable(CF_UNICODETEXT), FALSE);
        HANDLE data = GetClipboardData(rtfFormat);
        const auto *bytes = data ? static_cast<const char *>(GlobalLock(data)) : nullptr;
        ASSERT_NE(bytes, nullptr);
        const std::string rtf(bytes);
        GlobalUnlock(data);
        EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
        EXPECT_NE(rtf.find("ab"), std::string::npos) << rtf;
        EXPECT_EQ(rtf.find("abc"), std::string::npos) << rtf;
    }
    Command(CMD_EDIT_CLEAR_CLIPBOARD);
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST_F(EditCommandsTest, InsertedTexts) {
    Load("");
    Command(CMD_EDIT_INSERT_NEW_GUID);
    EXPECT_TRUE(std::regex_match(Text(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << Text();
    Load("");
    const auto before = static_cast<long long>(time(nullptr));
    Command(CMD_EDIT_INSERT_UNIX_TIMESTAMP);
    const long long seconds = std::stoll(Text());
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, before + 5);
    Load("");
    Command(CMD_EDIT_INSERT_TIMESTAMP_MS);
    EXPECT_EQ(Text().size(), std::to_string(seconds).size() + 3);
    Load("");
    Command(CMD_EDIT_INSERT_FILE_NAME);
    EXPECT_EQ(Text(), "Untitled");

    // In an ANSI document a character of several UTF-8 bytes is refused, a one-byte one goes in.
    CurrentDocument().encoding = EncodingRows::Ansi;
    Load("");
    Command(CMD_EDIT_INSERT_ZWJ);
    EXPECT_EQ(Text(), "");
    Command(CMD_EDIT_INSERT_RS);
    EXPECT_EQ(Text(), "\x1E");
    CurrentDocument().encoding = EncodingRows::Utf8;
    Load("");
    Command(CMD_EDIT_INSERT_ZWJ);
    EXPECT_EQ(Text(), "\xE2\x80\x8D");
}

// Rows that change the text as one step, each through WM_COMMAND.
TEST_F(EditCommandsTest, SimpleRowsThroughTheDispatcher) {
    struct Case {
        int command;
        const char *text;
        std::intptr_t anchor, caret;
        const char *expected; // a regular expression for the whole text afterwards
    } const cases[] = {
        {CMD_EDIT_PASTE, "ab", 1, 1, "aPb"},
        {CMD_TOOLBAR_PASTE, "ab", 0, 2, "P"},
        {CMD_EDIT_DELETE, "abc", 0, 1, "bc"},
        {CMD_EDIT_CLEAR_DOCUMENT, "abc", 1, 1, ""},
        {CMD_EDIT_INSERT_CURRENT_DATE, "", 0, 0, "[0-9]{4}-[0-9]{2}-[0-9]{2}"},
        {CMD_EDIT_INSERT_CURRENT_DATE_TIME, "", 0, 0, "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"},
        {CMD_EDIT_INSERT_UTC_DATE_TIME, "", 0, 0, "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z"},
        {CMD_EDIT_INSERT_TIMESTAMP_NS, "", 0, 0, "[1-9][0-9]{18}"},
        {CMD_EDIT_INSERT_FULL_PATH_NAME, "x", 0, 1, "Untitled"},
        {CMD_NUMBER_INCREASE, "a 9 b", 2, 3, "a 10 b"},
        {CMD_NUMBER_DECREASE, "a 10 b", 2, 4, "a 09 b"}, // the width stays
        {CMD_TAB_KEY, "ab", 0, 0, "\\tab"},
        {CMD_EDIT_CONVERT_UNTABIFY_SELECTION, "\tx", 0, 2, " +x"},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(PutClipboardText(L"P"));
        Load(c.text);
        Select(c.anchor, c.caret);
        Command(c.command);
        EXPECT_TRUE(std::regex_match(Text(), std::regex(c.expected))) << c.command << ": " << Text();
    }
    // Copy Add appends the selection to the clipboard's text on a line of its own.
    EXPECT_TRUE(PutClipboardText(L"first"));
    Load("second");
    Select(0, 6);
    Command(CMD_EDIT_COPY_ADD);
    EXPECT_EQ(ReadClipboardText(), L"first\r\n\r\nsecond");
}

TEST_F(EditCommandsTest, EncodingIdentifierIsACodingLineOnlyAtTheTopOfAScript) {
    ApplySchemeByName(L"Python Script");
    ASSERT_NE(CurrentDocument().scheme, nullptr);
    CurrentDocument().encoding = EncodingRows::Utf8;
    Load("\n\n\n");
    Edit().Call(ECM_GOTO_POS, 0);
    Command(CMD_EDIT_INSERT_ENCODING_IDENTIFIER);
    EXPECT_EQ(Text(), "#-*- coding: UTF-8 -*-\n\n\n");
    Load("\n\n\n");
    Edit().Call(ECM_GOTO_POS, 2); // line 2
    Command(CMD_EDIT_INSERT_ENCODING_IDENTIFIER);
    EXPECT_EQ(Text(), "\n\nUTF-8\n");
}

TEST_F(EditCommandsTest, WordDeletionAtLineStartsIndentationAndEmptyLines) {
    struct Case {
        int command;
        const char *text;
        std::intptr_t caret;
        const char *after;
    } const cases[] = {
        {CMD_EDIT_SPECIAL_DELETE_WORD_LEFT, "one\ntwo", 4, "onetwo"},         // at a line start: joined
        {CMD_EDIT_SPECIAL_DELETE_WORD_LEFT, "one\n    two", 6, "one\n  two"}, // in the indentation: to the line start
        {CMD_EDIT_SPECIAL_DELETE_WORD_LEFT, "one two", 7, "one "},            // after a word: the word
        {CMD_EDIT_SPECIAL_DELETE_WORD_RIGHT, "one\n\ntwo", 4, "one\ntwo"},    // an empty line goes
        {CMD_EDIT_SPECIAL_DELETE_WORD_RIGHT, "one two", 0, "two"},            // else the word
    };
    for (const Case &c : cases) {
        Load(c.text);
        Edit().Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(c.caret));
        Command(c.command);
        EXPECT_EQ(Text(), c.after) << c.text << " at " << c.caret;
    }
}

TEST_F(EditCommandsTest, BraceAndSelectionCommands) {
    Load("a(b c)d");
    Edit().Call(ECM_GOTO_POS, 1);
    Command(CMD_SEARCH_FIND_MATCHING_BRACE);
    EXPECT_EQ(Caret(), 5);
    Edit().Call(ECM_GOTO_POS, 1);
    Command(CMD_SEARCH_SELECT_TO_MATCHING_BRACE);
    EXPECT_EQ(Anchor(), 1);
    EXPECT_EQ(Caret(), 6);
    // The ends swap: Goto Selection Start puts the caret at the start.
    Command(CMD_SEARCH_GOTO_SELECTION_START);
    EXPECT_EQ(Anchor(), 6);
    EXPECT_EQ(Caret(), 1);
    Command(CMD_SEARCH_GOTO_SELECTION_START); // already there
    EXPECT_EQ(Caret(), 1);
    Command(CMD_SEARCH_GOTO_SELECTION_END);
    EXPECT_EQ(Anchor(), 1);
    EXPECT_EQ(Caret(), 6);
    Select(3, 3);
    Command(CMD_SEARCH_SELECT_TO_DOCUMENT_END);
    EXPECT_EQ(Edit().Call(ECM_GET_SELECTION_START), 3);
    EXPECT_EQ(Edit().Call(ECM_GET_SELECTION_END), 7);
    Select(3, 3);
    Command(CMD_SEARCH_SELECT_TO_DOCUMENT_START);
    EXPECT_EQ(Edit().Call(ECM_GET_SELECTION_START), 0);
    EXPECT_EQ(Edit().Call(ECM_GET_SELECTION_END), 3);
}

TEST_F(EditCommandsTest, BookmarksWrapAroundAndClear) {
    Load("0\n1\n2\n3\n4\n");
    Edit().Call(ECM_GOTO_LINE, 1);
    Command(CMD_SEARCH_BOOKMARK_TOGGLE);
    Edit().Call(ECM_GOTO_LINE, 3);
    Command(CMD_SEARCH_BOOKMARK_TOGGLE);
    const auto caretLine = [] { return Edit().Call(ECM_LINE_FROM_POSITION, static_cast<std::uintptr_t>(Caret())); };
    Command(CMD_SEARCH_BOOKMARK_GOTO_NEXT); // past the last: the first
    EXPECT_EQ(caretLine(), 1);
    Command(CMD_SEARCH_BOOKMARK_GOTO_NEXT);
    EXPECT_EQ(caretLine(), 3);
    Command(CMD_SEARCH_BOOKMARK_GOTO_PREVIOUS);
    EXPECT_EQ(caretLine(), 1);
    Command(CMD_SEARCH_BOOKMARK_GOTO_PREVIOUS); // before the first: the last
    EXPECT_EQ(caretLine(), 3);
    Command(CMD_SEARCH_BOOKMARK_CLEAR_ALL);
    Edit().Call(ECM_GOTO_LINE, 0);
    Command(CMD_SEARCH_BOOKMARK_GOTO_NEXT); // no bookmark: nothing moves
    EXPECT_EQ(caretLine(), 0);
}

// The component keeps a completion list and a call tip from showing together
// (each closes the other), so Esc meets them one at a time here: each Esc
// closes what is open and nothing more, and only then does the Esc setting act.
TEST_F(EditCommandsTest, EscapeClosesTheCompletionListOrTheCallTipFirst) {
    Process().settings.SetNumber(Setting::EscFunction, 1); // minimise
    ShowWindow(window, SW_SHOWNORMAL);
    Load("alpha al");
    Edit().Call(ECM_GOTO_POS, 8);
    Edit().Call(ECM_AUTOC_SHOW, 2, reinterpret_cast<std::intptr_t>("alpha"));
    ASSERT_NE(Edit().Call(ECM_AUTOC_ACTIVE), 0);
    Command(CMD_ESCAPE);
    EXPECT_EQ(Edit().Call(ECM_AUTOC_ACTIVE), 0);
    EXPECT_FALSE(IsIconic(window));
    Edit().Call(ECM_CALL_TIP_SHOW, 0, reinterpret_cast<std::intptr_t>("tip"));
    ASSERT_NE(Edit().Call(ECM_CALL_TIP_ACTIVE), 0);
    Command(CMD_ESCAPE);
    EXPECT_EQ(Edit().Call(ECM_CALL_TIP_ACTIVE), 0);
    EXPECT_FALSE(IsIconic(window));
    Command(CMD_ESCAPE);
    EXPECT_TRUE(IsIconic(window));
    ShowWindow(window, SW_RESTORE);
}

// Ctrl+Shift+Enter: a new line with automatic indentation the other way round,
// the setting itself unchanged afterwards.
TEST_F(EditCommandsTest, NewLineInvertsAutomaticIndentationForOneLine) {
    CurrentDocument().eolMode = EolMode::Lf; // as the view's
    for (const bool autoIndent : {true, false}) {
        Process().settings.SetFlag(Setting::AutoIndent, autoIndent);
        Load("    abc");
        Edit().Call(ECM_GOTO_POS, 7);
        Command(CMD_NEW_LINE_INVERT_AUTO_INDENT);
        EXPECT_EQ(Text(), autoIndent ? "    abc\n" : "    abc\n    ") << autoIndent;
        EXPECT_EQ(Process().settings.Flag(Setting::AutoIndent), autoIndent);
    }
}

// Keys of the main accelerator table, with the modifiers held in the
// thread's key state, reach the same rows.
TEST_F(EditCommandsTest, RealKeysOfTheAcceleratorTable) {
    HACCEL table = LoadAcceleratorsW(Process().resourceInstance, MAKEINTRESOURCEW(100));
    ASSERT_NE(table, nullptr);
    const auto press = [&](WORD key, bool control, bool shift) {
        BYTE state[256]{};
        GetKeyboardState(state);
        const BYTE saved[3] = {state[VK_CONTROL], state[VK_SHIFT], state[VK_MENU]};
        state[VK_CONTROL] = control ? 0x80 : 0;
        state[VK_SHIFT] = shift ? 0x80 : 0;
        state[VK_MENU] = 0;
        SetKeyboardState(state);
        MSG message{};
        message.hwnd = Edit().Window();
        message.message = WM_KEYDOWN;
        message.wParam = key;
        const int translated = TranslateAcceleratorW(window, table, &message);
        state[VK_CONTROL] = saved[0];
        state[VK_SHIFT] = saved[1];
        state[VK_MENU] = saved[2];
        SetKeyboardState(state);
        return translated != 0;
    };
    Load("x(yz)w");
    Edit().Call(ECM_GOTO_POS, 1);
    ASSERT_TRUE(press('B', true, true)); // Ctrl+Shift+B: select to the matching brace
    EXPECT_EQ(Anchor(), 1);
    EXPECT_EQ(Caret(), 5);
    EXPECT_TRUE(PutClipboardText(L"Q"));
    ASSERT_TRUE(press('K', true, false)); // Ctrl+K: swap
    EXPECT_EQ(Text(), "xQw");
    EXPECT_EQ(ReadClipboardText(), L"(yz)");
    Edit().Call(ECM_GOTO_POS, 0);
    ASSERT_TRUE(press(VK_DELETE, true, false)); // Ctrl+Del: the word to the right
    EXPECT_EQ(Text(), "");
    DestroyAcceleratorTable(table);
}

TEST_F(EditCommandsTest, ThePasteBoardLeavesTheProgramsOwnCopiesAlone) {
    Load("abc");
    StartPasteBoard(window);
    Select(0, 3);
    // An own copy would be taken only once the quiet time is over: that time
    // is the behaviour, so it is let pass in full.
    Command(CMD_EDIT_COPY);
    PumpUntil(nullptr, 3 * PasteBoardState::QuietTime);
    EXPECT_EQ(Text(), "abc");
    Command(CMD_EDIT_COPY_FULL_PATH_NAME);
    PumpUntil(nullptr, 3 * PasteBoardState::QuietTime);
    EXPECT_EQ(Text(), "abc");
    // A copy by another program is collected.
    EXPECT_TRUE(PutClipboardText(L"outside"));
    EXPECT_TRUE(PumpUntil([&] { return Text() != "abc"; }, FailureBound)) << "the outside copy was not collected";
    StopPasteBoard(window);
    EXPECT_EQ(Text(), "abc\noutside\n");
}

// A copy of the program's that could not be written (another program held
// the clipboard all the while) does not make the paste board pass over the
// next copy of another program.
TEST_F(EditCommandsTest, ThePasteBoardCollectsAfterAFailedCopyOfTheProgramsOwn) {
    Load("abc");
    EXPECT_TRUE(PutClipboardText(L"before"));
    StartPasteBoard(window);
    std::promise<void> opened;
    std::promise<void> release;
    std::thread holder([&opened, done = release.get_future()] {
        const Tessera::Win32::ClipboardSession session(nullptr);
        opened.set_value();
        done.wait();
    });
    opened.get_future().wait();
    Select(0, 3);
    Command(CMD_EDIT_COPY);
    Command(CMD_EDIT_COPY_FULL_PATH_NAME);
    release.set_value();
    holder.join();
    EXPECT_EQ(ReadClipboardText(), L"before") << "the copies were not written";
    EXPECT_TRUE(PutClipboardText(L"outside"));
    EXPECT_TRUE(PumpUntil([&] { return Text() != "abc"; }, FailureBound)) << "the outside copy was not collected";
    StopPasteBoard(window);
    EXPECT_EQ(Text(), "abc\noutside\n");
}

TEST_F(EditCommandsTest, StatusBarClicks) {
    // Double click on OVR toggles overtype.
    ASSERT_EQ(Edit().Call(ECM_GET_OVERTYPE), 0);
    StatusClick(StatusOvertypePart, true);
    EXPECT_NE(Edit().Call(ECM_GET_OVERTYPE), 0);
    StatusClick(StatusOvertypePart, false); // a single click does nothing there
    EXPECT_NE(Edit().Call(ECM_GET_OVERTYPE), 0);
    StatusClick(StatusOvertypePart, true);
    // The line ending: a click converts every line to the mode, a double click takes the next mode.
    CurrentDocument().eolMode = EolMode::CrLf;
    Edit().Call(ECM_SET_EOL_MODE, 0);
    Load("a\nb\rc\r\n");
    StatusClick(StatusLineEndingPart, false);
    EXPECT_EQ(Text(), "a\r\nb\r\nc\r\n");
    const EolMode cycle[] = {EolMode::Lf, EolMode::Cr, EolMode::CrLf};
    const char *texts[] = {"a\nb\nc\n", "a\rb\rc\r", "a\r\nb\r\nc\r\n"};
    for (std::size_t i = 0; i < std::size(cycle); i++) {
        StatusClick(StatusLineEndingPart, true);
        EXPECT_EQ(CurrentDocument().eolMode, cycle[i]);
        EXPECT_EQ(Text(), texts[i]);
    }
    // Double click on the line: Go To; on the encoding: the encoding list.
    for (const int part : {0, StatusEncodingPart}) {
        bool shown = false;
        DialogDriver driver([&](HWND dialog) {
            shown = true;
            Press(dialog, IDCANCEL);
        });
        StatusClick(part, true);
        EXPECT_TRUE(shown) << part;
    }
    // Double click on the found occurrences: the Find dialog.
    StatusClick(StatusFoundPart, true);
    EXPECT_NE(Process().findDialog, nullptr);
    if (Process().findDialog != nullptr)
        DestroyWindow(Process().findDialog);
    Process().findDialog = nullptr;
    // Parts without an action answer 0.
    NMMOUSE mouse{};
    mouse.hdr.idFrom = static_cast<UINT_PTR>(StatusBarControlId);
    mouse.hdr.code = NM_DBLCLK;
    mouse.dwItemSpec = 3;
    EXPECT_EQ(SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&mouse)), 0);
    mouse.dwItemSpec = StatusOvertypePart;
    EXPECT_EQ(SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&mouse)), 1);
    mouse.hdr.code = NM_CLICK;
    mouse.dwItemSpec = StatusOvertypePart;
    EXPECT_EQ(SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&mouse)), 0);
    // A click on the zoom: the Zoom Level dialog.
    bool zoomShown = false;
    DialogDriver zoom([&](HWND dialog) {
        zoomShown = true;
        Press(dialog, IDCANCEL);
    });
    mouse.dwItemSpec = StatusZoomPart;
    EXPECT_EQ(SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&mouse)), 1);
    EXPECT_TRUE(zoomShown);
}

TEST_F(EditCommandsTest, CtrlClickFollowUpSelectsAnchorToCaret) {
    Load("one two three");
    Process().settings.SetNumber(Setting::SelectOption, 1);
    Edit().Call(ECM_SET_MULTIPLE_SELECTION, 0);
    PostMessageW(window, APPM_RESTORE_SELECTION, 4, 7);
    EXPECT_TRUE(PumpUntil([&] { return Anchor() == 4 && Caret() == 7; }, FailureBound));
    EXPECT_EQ(Anchor(), 4);
    EXPECT_EQ(Caret(), 7);
    EXPECT_NE(Edit().Call(ECM_GET_MULTIPLE_SELECTION), 0);
}

} // namespace
} // namespace Korvelin::App
