// Auto-completion in the editor: showing lists, following typing and keys,
// completing at one or every caret and the notifications of each step.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "editor/TestHost.h"
#include "editor/ViewedEditor.h"
#include "editor/completion/HeadlessPopupList.h"

namespace Tessera::Internal {
namespace {

using Testing::RecordedNotification;
using Testing::TestEditor;

// An editor holding a text with the caret at a position.
struct CompletionFixture {
    // The text goes in at position 0 and the caret is placed afterwards, so a case can start in
    // the middle of a word, as "printer x" with caret 2 does.
    CompletionFixture(const char *text, Position caret) {
        editor.CallText(ECM_INSERT_TEXT, 0, text);
        editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(caret));
        // Inserting and moving the caret may notify too. Emptying the record here lets the counts
        // and sequences checked later begin with the list itself.
        editor.notifications.clear();
    }
    // The entered length says how much text before the caret belongs to the word being completed.
    // With "x pr", caret 4 and 2 entered, the word starts at 2, and completing replaces positions
    // 2 and 3. A negative length goes through the cast as a huge unsigned value, so the editor
    // itself has to deal with it.
    void Show(int entered, const char *words) {
        editor.CallText(ECM_AUTOC_SHOW, static_cast<std::uintptr_t>(entered), words);
    }
    void Type(const char *text) { editor.TypeCharacter(text, 1, 0); }
    // The cast is unchecked: it holds only while the test editor's completion works on a
    // HeadlessPopupList. Through it the tests read what a real window would show, such as the
    // placement, appearance and images.
    HeadlessPopupList &Popup() { return static_cast<HeadlessPopupList &>(editor.Completion().Popup()); }
    bool Active() { return editor.Call(ECM_AUTOC_ACTIVE) == 1; }
    // Codes come back in order of arrival, so a test can compare the whole sequence one action
    // causes. Selection-changed notifications are not among the codes let through, so moving
    // through the list does not disturb these comparisons.
    std::vector<unsigned int> ListCodes() const {
        std::vector<unsigned int> codes;
        for (const RecordedNotification &n : editor.notifications) {
            if (n.record.code == ECN_AUTOC_SELECTION || n.record.code == ECN_AUTOC_COMPLETED ||
                n.record.code == ECN_AUTOC_CANCELLED || n.record.code == ECN_AUTOC_CHAR_DELETED ||
                n.record.code == ECN_USER_LIST_SELECTION)
                codes.push_back(n.record.code);
        }
        return codes;
    }

    TestEditor editor;
};

// With choose-single on, one word is completed without a list ever staying open. The typed part is
// replaced rather than extended, which the second case shows: "PR" becomes "print" when case is
// ignored. In the third case the part from the tab on is not inserted.
TEST(CompletionTest, ChooseSingleInsertsTheOnlyWordAtOnce) {
    struct Case {
        const char *text;
        bool ignoreCase;
        const char *words;
        const char *expected;
    };
    const Case cases[] = {
        {"x pr", false, "print", "x print"},
        {"x PR", true, "print", "x print"},
        {"x pr", false, "print\tstatement", "x print"},
    };
    for (const Case &c : cases) {
        CompletionFixture f(c.text, 4);
        f.editor.Call(ECM_AUTOC_SET_CHOOSE_SINGLE, 1);
        f.editor.Call(ECM_AUTOC_SET_IGNORE_CASE, c.ignoreCase ? 1 : 0);
        f.Show(2, c.words);
        EXPECT_EQ(f.editor.Text(), c.expected) << c.words;
        EXPECT_FALSE(f.Active());
        // The word starts at 4 - 2 = 2 and "print" has five characters, so the caret ends at 2 + 5
        // = 7.
        EXPECT_EQ(f.editor.MainCaretPosition(), 7);
        const auto completed = f.editor.NotificationsOf(ECN_AUTOC_COMPLETED);
        ASSERT_EQ(completed.size(), 1u);
        EXPECT_EQ(completed[0].text, "print");
        // The method number tells the ways of completing apart: 6 for this immediate choice, while
        // other tests here expect 1 for a fill-up character, 2 for a double click, 3 for Tab and 4
        // for a new line.
        EXPECT_EQ(completed[0].record.completionMethod, 6);
        EXPECT_EQ(completed[0].record.position, 2);
        EXPECT_EQ(completed[0].record.lParam, 2);
    }
}

// Three ways to miss the shortcut: a separator after the only word already makes the list count as
// more than one, a user list is shown even with one word, and "print\npr" holds two words.
TEST(CompletionTest, ChooseSingleShowsAListWhenThereIsMoreThanOneWord) {
    struct Case {
        unsigned int message;
        const char *words;
    };
    const Case cases[] = {{ECM_AUTOC_SHOW, "print\n"}, {ECM_SHOW_USER_LIST, "print"}, {ECM_AUTOC_SHOW, "print\npr"}};
    for (const Case &c : cases) {
        CompletionFixture f("x pr", 4);
        f.editor.Call(ECM_AUTOC_SET_CHOOSE_SINGLE, 1);
        // The first argument differs by message: a user list takes its list type (1), a completion
        // list the entered length (2).
        f.editor.CallText(c.message, c.message == ECM_SHOW_USER_LIST ? 1 : 2, c.words);
        EXPECT_TRUE(f.Active()) << c.words;
        EXPECT_TRUE(f.Popup().Shown());
        EXPECT_EQ(f.editor.Text(), "x pr");
    }
}

// Seven characters are said to be entered but "print" has only five, so there is no rest of the
// word to insert. The call reports failure and neither changes the text nor sends a list
// notification.
TEST(CompletionTest, EnteredLengthLongerThanTheSingleWordFails) {
    CompletionFixture f("x printer", 9);
    f.editor.Call(ECM_AUTOC_SET_CHOOSE_SINGLE, 1);
    f.Show(7, "print");
    EXPECT_EQ(f.editor.Call(ECM_GET_STATUS), STATUS_FAILURE);
    EXPECT_EQ(f.editor.Text(), "x printer");
    EXPECT_TRUE(f.ListCodes().empty());
}

// An entered length reaching before the start of the text is cut to the
// text before the caret instead of addressing negative positions.
TEST(CompletionTest, EnteredLengthIsKeptWithinTheText) {
    // Only two characters stand before the caret, so 50 is cut to 2. The start position reported
    // is the caret at the time of showing (2), not the start of the word (0). Completing still
    // replaces from 0, which gives "print" and not "prprint".
    CompletionFixture f("pr", 2);
    f.Show(50, "print\nprintf");
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_START_POSITION), 2);
    f.editor.Call(ECM_AUTOC_COMPLETE);
    EXPECT_EQ(f.editor.Text(), "print");

    // A negative length counts as nothing entered: "pr" stays and the word is added after it.
    CompletionFixture negative("pr", 2);
    negative.Show(-3, "print\nprintf");
    negative.editor.Call(ECM_AUTOC_COMPLETE);
    EXPECT_EQ(negative.editor.Text(), "prprint");
}

// While the list is open, typed characters go into the text and the selection moves to the word
// that fits them. A fill-up character completes first and is typed afterwards.
TEST(CompletionTest, TypingReselectsByPrefixAndFillUpsComplete) {
    CompletionFixture f("", 0);
    f.editor.CallText(ECM_AUTOC_SET_FILL_UPS, 0, "(");
    f.Show(0, "apple\nbanana\nbandana");
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), 0);
    f.Type("b");
    f.Type("a");
    f.Type("n");
    f.Type("d");
    // "ban" begins both "banana" and "bandana"; only the "d" settles it on index 2.
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), 2);
    f.Type("(");
    // The four typed characters are replaced by the whole word, and then the "(" follows it.
    // Inserting the bracket first would put it inside the completed word.
    EXPECT_EQ(f.editor.Text(), "bandana(");
    EXPECT_FALSE(f.Active());
    const auto chosen = f.editor.NotificationsOf(ECN_AUTOC_SELECTION);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].text, "bandana");
    EXPECT_EQ(chosen[0].record.character, '(');
    EXPECT_EQ(chosen[0].record.completionMethod, 1);
    EXPECT_EQ(chosen[0].record.position, 0);
    // The selection is announced before the text changes and the completion after it. No cancel is
    // sent, although the list closes.
    EXPECT_EQ(f.ListCodes(), (std::vector<unsigned int>{ECN_AUTOC_SELECTION, ECN_AUTOC_COMPLETED}));
}

// Unlike a fill-up, a stop character leaves the selected "apple" out of the text: only ";" is
// inserted, and the container hears of a cancel and of no completion.
TEST(CompletionTest, StopCharacterIsTypedThenCancels) {
    CompletionFixture f("", 0);
    f.editor.CallText(ECM_AUTOC_SET_STOP_CHARACTERS, 0, " ;");
    f.Show(0, "apple\nbanana");
    f.Type(";");
    EXPECT_EQ(f.editor.Text(), ";");
    EXPECT_FALSE(f.Active());
    EXPECT_EQ(f.ListCodes(), (std::vector<unsigned int>{ECN_AUTOC_CANCELLED}));
}

// With three characters entered before caret 5, three backspaces bring the caret to the word start
// at 2 and the list can stay; the fourth moves it to 1 and closes it. Cancel-at-start closes it on
// the first backspace already, since the caret then lies before the 5 where the list opened. When
// a backspace cancels, the cancel comes before that backspace's deletion notification.
TEST(CompletionTest, BackspaceFollowsTheWordStart) {
    struct Case {
        bool cancelAtStart;
        int backspaces;
        bool active;
        std::vector<unsigned int> codes;
    };
    const Case cases[] = {
        {true, 1, false, {ECN_AUTOC_CANCELLED, ECN_AUTOC_CHAR_DELETED}},
        {false, 1, true, {ECN_AUTOC_CHAR_DELETED}},
        {false, 3, true, {ECN_AUTOC_CHAR_DELETED, ECN_AUTOC_CHAR_DELETED, ECN_AUTOC_CHAR_DELETED}},
        // Deleting before the word start always cancels.
        {false,
         4,
         false,
         {ECN_AUTOC_CHAR_DELETED, ECN_AUTOC_CHAR_DELETED, ECN_AUTOC_CHAR_DELETED, ECN_AUTOC_CANCELLED,
          ECN_AUTOC_CHAR_DELETED}},
    };
    for (const Case &c : cases) {
        // The list opened after "bam" was typed: the word starts at 2.
        CompletionFixture f("x bam", 5);
        f.editor.Call(ECM_AUTOC_SET_CANCEL_AT_START, c.cancelAtStart ? 1 : 0);
        // "bam" begins neither word, so the list is open without a match. Auto-hide is turned off
        // before showing so that only the backspaces decide whether it stays.
        f.editor.Call(ECM_AUTOC_SET_AUTO_HIDE, 0);
        f.editor.CallText(ECM_AUTOC_SHOW, 3, "banana\nbandana");
        f.editor.notifications.clear();
        for (int i = 0; i < c.backspaces; i++)
            f.editor.Call(ECM_DELETE_BACK);
        EXPECT_EQ(f.Active(), c.active) << c.backspaces;
        EXPECT_EQ(f.ListCodes(), c.codes) << c.backspaces;
    }
}

// Navigation messages reach the list instead of the text while it is open. The selection stops at
// both ends without wrapping, so moving up from index 0 stays at 0.
TEST(CompletionTest, KeysMoveTheSelectionAndCompleteOrCancel) {
    CompletionFixture f("", 0);
    f.Show(0, "a1\na2\na3");
    f.editor.Call(ECM_LINE_UP);
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), 0);
    f.editor.Call(ECM_LINE_DOWN);
    f.editor.Call(ECM_LINE_DOWN);
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), 2);
    f.editor.Call(ECM_HOME_SMART);
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), 0);
    f.editor.Call(ECM_LINE_END);
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), 2);
    // Page keys move by the row limit, even an absurd one.
    f.editor.Call(ECM_AUTOC_SET_MAX_HEIGHT, 2);
    // With a limit of 2 rows, a page up from index 2 lands on 0 and the page down brings it back
    // to 2.
    f.editor.Call(ECM_PAGE_UP);
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), 0);
    f.editor.Call(ECM_PAGE_DOWN);
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), 2);
    // A negative limit turns the page keys round: up from 2 aims at 2 - INT_MIN and is held at the
    // last index, 2; down aims at 2 + INT_MIN and is held at 0. The first sum does not fit a
    // 32-bit int, so the move must not be worked out in that type.
    f.editor.Call(ECM_AUTOC_SET_MAX_HEIGHT, static_cast<std::uintptr_t>(INT_MIN));
    f.editor.Call(ECM_PAGE_UP);
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), 2);
    f.editor.Call(ECM_PAGE_DOWN);
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), 0);
    f.editor.Call(ECM_LINE_END);
    // Tab completes the selected word and is used up by that: the text is "a3" with no tab behind
    // it.
    f.editor.Call(ECM_TAB);
    EXPECT_EQ(f.editor.Text(), "a3");
    const auto chosen = f.editor.NotificationsOf(ECN_AUTOC_COMPLETED);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].record.completionMethod, 3);

    // Another key cancels the list and then runs.
    f.Show(0, "b1\nb2");
    f.editor.notifications.clear();
    f.editor.Call(ECM_CHAR_LEFT);
    EXPECT_FALSE(f.Active());
    EXPECT_EQ(f.ListCodes(), (std::vector<unsigned int>{ECN_AUTOC_CANCELLED}));
    // The caret stood at 2 after "a3", so 1 shows that the key still did its own work once the
    // list was gone.
    EXPECT_EQ(f.editor.MainCaretPosition(), 1);
}

// Tab belongs to the open list even when there is nothing to choose. It closes the list and goes
// no further, so the text stays "x".
TEST(CompletionTest, TabWithNothingSelectedCancelsAndTypesNoTab) {
    CompletionFixture f("x", 1);
    // The prefix "zz" fits no word; auto-hide is off so that the list is still open when Tab
    // arrives.
    f.editor.Call(ECM_AUTOC_SET_AUTO_HIDE, 0);
    f.Show(0, "apple\nbanana");
    f.editor.CallText(ECM_AUTOC_SELECT_PREFIX, 0, "zz");
    ASSERT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), -1);
    f.editor.Call(ECM_TAB);
    EXPECT_EQ(f.editor.Text(), "x");
    EXPECT_FALSE(f.Active());
    EXPECT_EQ(f.ListCodes(), (std::vector<unsigned int>{ECN_AUTOC_CANCELLED}));
}

// The caret stands inside "printer" after "pr". The option removes "inter" behind the caret as
// well; replacing only the entered part would give "printinter x".
TEST(CompletionTest, DropRestOfWordReplacesTheWholeWord) {
    CompletionFixture f("printer x", 2);
    f.editor.Call(ECM_AUTOC_SET_DROP_REST_OF_WORD, 1);
    f.Show(2, "print");
    f.editor.Call(ECM_AUTOC_COMPLETE);
    EXPECT_EQ(f.editor.Text(), "print x");
    EXPECT_EQ(f.editor.MainCaretPosition(), 5);
}

// The carets stand at 2, 5 and 8, the ends of the three lines. Each replacement makes the text
// three characters longer, so the later carets have to move along: the third word starts at 6
// before and at 12 after.
TEST(CompletionTest, MultiCompletionReplacesBeforeEveryCaret) {
    CompletionFixture f("pr\npr\npr", 2);
    f.editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
    // Caret and anchor are equal, so this adds an empty selection, a plain second caret.
    f.editor.Call(ECM_ADD_SELECTION, 5, 5);
    f.editor.Call(ECM_ADD_SELECTION, 8, 8);
    f.editor.Call(ECM_AUTOC_SET_MULTI_COMPLETION, 1);
    f.Show(2, "print");
    f.editor.Call(ECM_AUTOC_COMPLETE);
    EXPECT_EQ(f.editor.Text(), "print\nprint\nprint");
    EXPECT_EQ(f.editor.Call(ECM_GET_SELECTIONS), 3);
}

// A user list only reports the choice. The type given when showing it (7) comes back with the
// notification, so a container with several lists can tell which one was used. The new line makes
// the choice and is not inserted.
TEST(CompletionTest, UserListSelectionIsLeftToTheContainer) {
    CompletionFixture f("x", 1);
    f.editor.CallText(ECM_SHOW_USER_LIST, 7, "one\ntwo");
    f.editor.Call(ECM_LINE_DOWN);
    f.editor.Call(ECM_NEW_LINE);
    EXPECT_EQ(f.editor.Text(), "x");
    const auto chosen = f.editor.NotificationsOf(ECN_USER_LIST_SELECTION);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].text, "two");
    EXPECT_EQ(chosen[0].record.listType, 7);
    EXPECT_EQ(chosen[0].record.completionMethod, 4);
    EXPECT_TRUE(f.editor.NotificationsOf(ECN_AUTOC_COMPLETED).empty());
}

// The selected text follows the usual pattern for text getters: a null buffer asks for the length,
// a real one receives the text with a terminator, and the returned length leaves the terminator
// out.
TEST(CompletionTest, PopupEventsAndSelectedText) {
    CompletionFixture f("", 0);
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_TEXT), 0);
    f.Show(0, "alpha\nbeta");
    f.editor.notifications.clear();
    f.editor.Call(ECM_LINE_DOWN);
    const auto changed = f.editor.NotificationsOf(ECN_AUTOC_SELECTION_CHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].text, "beta");
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_TEXT), 4);
    // Filled with x up to its own terminator, so the comparison with "beta" passes only if the
    // call writes a terminator after the fourth character.
    char buffer[16] = "xxxxxxxxxxxxxxx";
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_TEXT, 0, reinterpret_cast<std::intptr_t>(buffer)), 4);
    EXPECT_STREQ(buffer, "beta");

    // The event is handed over as a popup window would send it; a double click completes the word
    // selected before, at index 1.
    f.editor.HandleListEvent(ListEvent{ListEvent::doubleClicked});
    EXPECT_EQ(f.editor.Text(), "beta");
    const auto chosen = f.editor.NotificationsOf(ECN_AUTOC_SELECTION);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].record.completionMethod, 2);
    // The list is closed now. The buffer still holds "beta" from the earlier call, so an empty
    // string here means the getter clears it even without a list.
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_TEXT, 0, reinterpret_cast<std::intptr_t>(buffer)), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(CompletionTest, ContainerCancellingDuringSelectionPreventsInsertion) {
    // A container that cancels the list while it is told of the choice.
    class CancellingEditor : public TestEditor {
    public:
        // The base class records the notification first, so the test can still look it up. The
        // cancel then enters the editor again while it is still completing, which means the editor
        // has to check after notifying that the list is still there.
        void SendNotification(ComponentNotification &notification) override {
            TestEditor::SendNotification(notification);
            if (notification.code == ECN_AUTOC_SELECTION)
                Call(ECM_AUTOC_CANCEL);
        }
    };
    // The derived editor is used directly because the fixture holds a plain TestEditor by value.
    CancellingEditor editor;
    editor.CallText(ECM_AUTOC_SHOW, 0, "alpha\nbeta");
    editor.Call(ECM_AUTOC_COMPLETE);
    EXPECT_EQ(editor.Text(), "");
    EXPECT_TRUE(editor.NotificationsOf(ECN_AUTOC_COMPLETED).empty());
}

// Twenty lines, which fill the test editor's view from top to bottom.
std::string TwentyLines() {
    // Nineteen lines end with a line end and the last does not; one more line end would make a
    // twenty-first, empty line.
    std::string text;
    for (int line = 0; line < 19; line++)
        text += "line\n";
    return text + "last";
}

TEST(CompletionTest, ListOpensAboveTheLineNearTheBottom) {
    TestEditor editor;
    const std::string text = TwentyLines();
    editor.CallText(ECM_INSERT_TEXT, 0, text.c_str());
    editor.Call(ECM_GOTO_POS, 0);
    editor.CallText(ECM_AUTOC_SHOW, 0, "a\nb");
    auto &popup = static_cast<HeadlessPopupList &>(editor.Completion().Popup());
    EXPECT_EQ(popup.placedAt.top, 10.0) << "below the first line";

    editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(text.size()));
    editor.CallText(ECM_AUTOC_SHOW, 0, "a\nb");
    EXPECT_EQ(popup.placedAt.bottom, 190.0) << "above the last line";
    EXPECT_LT(popup.placedAt.top, 190.0);
}

// A row limit larger than the screen shows (a setting of any size) gives a
// list no taller than the room beside the line, below or above it.
TEST(CompletionTest, AListOfMoreRowsThanTheRoomIsCutToTheLargerRoomBesideTheLine) {
    TestEditor editor;
    const std::string text = TwentyLines();
    editor.CallText(ECM_INSERT_TEXT, 0, text.c_str());
    std::string words;
    for (int word = 0; word < 500; word++)
        words += "w" + std::to_string(1000 + word) + "\n";
    // INT_MAX rows times a row height of more than 1 is past int, so the wanted height has to be
    // limited before it becomes a position.
    editor.Call(ECM_AUTOC_SET_MAX_HEIGHT, INT_MAX);
    auto &popup = static_cast<HeadlessPopupList &>(editor.Completion().Popup());
    const RectangleD client = editor.ClientArea();
    struct Case {
        int line;
        bool below;
    };
    for (const Case c : {Case{0, true}, Case{3, true}, Case{15, false}, Case{19, false}}) {
        editor.Call(ECM_GOTO_LINE, c.line);
        editor.CallText(ECM_AUTOC_SHOW, 0, words.c_str());
        const double lineTop = 10.0 * c.line;
        EXPECT_GE(popup.placedAt.top, client.top) << "line " << c.line;
        EXPECT_LE(popup.placedAt.bottom, client.bottom) << "line " << c.line;
        if (c.below)
            EXPECT_EQ(popup.placedAt.top, lineTop + 10.0) << "line " << c.line;
        else
            EXPECT_EQ(popup.placedAt.bottom, lineTop) << "line " << c.line;
        // Being inside the room is not enough: a list cut to nothing would pass the checks above,
        // so it must also be taller than one text line.
        EXPECT_GT(popup.placedAt.bottom - popup.placedAt.top, 10.0) << "line " << c.line;
        editor.Call(ECM_AUTOC_CANCEL);
    }
}

TEST(CompletionTest, TextScrollsLeftForAListNearTheRightEdge) {
    CompletionFixture f(std::string(40, 'a').c_str(), 40);
    // The scrolling checked below must come from showing the list, so the view may not have
    // scrolled already when the caret was placed.
    ASSERT_EQ(f.editor.xOffset, 0);
    const RectangleD client = f.editor.ClientArea();
    f.Show(0, "alpha\nbeta");
    EXPECT_GT(f.editor.xOffset, 0);
    // The list now starts inside the client area, under the caret.
    EXPECT_LT(f.Popup().placedAt.left, client.right - CompletionList::defaultWidth);
    EXPECT_GE(f.Popup().placedAt.left, client.left);
}

// A caret further right than any scroll offset (after a tab of the widest
// width) scrolls the text as far as it goes instead of past int.
TEST(CompletionTest, TextScrollsAsFarAsItGoesForACaretPastAnyOffset) {
    // The tab puts the caret INT_MAX columns to the right, and in pixels that is more than an int
    // holds. The wanted offset is held at the largest allowed one, and the list still opens.
    Testing::ViewedEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "\tx");
    editor.Call(ECM_SET_TAB_WIDTH, INT_MAX);
    editor.Call(ECM_GOTO_POS, 2);
    editor.CallText(ECM_AUTOC_SHOW, 0, "alpha\nbeta");
    EXPECT_EQ(editor.Call(ECM_AUTOC_ACTIVE), 1);
    EXPECT_EQ(editor.xOffset, EditorCore::largestHorizontalOffset);
}

// Entries 1 and 3 arrive as the two backgrounds. The text colours have no value set and must be
// marked as unset, so that they are not taken for a real colour. The alpha byte 0x80 is passed on
// unchanged.
TEST(CompletionTest, ListTakesTheElementColoursOptionsAndScale) {
    CompletionFixture f("", 0);
    f.editor.Metrics().elementColours[1] = 0xFF102030;
    f.editor.Metrics().elementColours[3] = 0x80405060;
    f.editor.Call(ECM_AUTOC_SET_OPTIONS, CompletionList::optionFixedSize);
    // The scale is given in percent and handed to the popup as a factor: 200 becomes 2.0.
    f.editor.Call(ECM_AUTOC_SET_IMAGE_SCALE, 200);
    f.Show(0, "a\nb");
    const ListAppearance &appearance = f.Popup().appearance;
    EXPECT_FALSE(appearance.text.set);
    EXPECT_TRUE(appearance.background.set);
    EXPECT_EQ(appearance.background.colour, 0xFF102030u);
    EXPECT_FALSE(appearance.selectedText.set);
    EXPECT_EQ(appearance.selectedBackground.colour, 0x80405060u);
    EXPECT_EQ(appearance.options, CompletionList::optionFixedSize);
    EXPECT_EQ(appearance.imageScale, 2.0f);
}

// Some values come back changed. The separator is read as a signed char, so 0xE9 (233) gives 233 -
// 256 = -23, and switches come back as 0 or 1, so 5 reads as 1.
TEST(CompletionTest, ListOptionsAndSettingsRoundTrip) {
    TestEditor editor;
    struct Case {
        unsigned int set;
        unsigned int get;
        std::uintptr_t value;
        MessageResult expected;
    };
    const Case cases[] = {
        {ECM_AUTOC_SET_SEPARATOR, ECM_AUTOC_GET_SEPARATOR, 0xE9, -23},
        {ECM_AUTOC_SET_TYPE_SEPARATOR, ECM_AUTOC_GET_TYPE_SEPARATOR, '?', '?'},
        {ECM_AUTOC_SET_CANCEL_AT_START, ECM_AUTOC_GET_CANCEL_AT_START, 5, 1},
        {ECM_AUTOC_SET_CHOOSE_SINGLE, ECM_AUTOC_GET_CHOOSE_SINGLE, 2, 1},
        {ECM_AUTOC_SET_IGNORE_CASE, ECM_AUTOC_GET_IGNORE_CASE, 1, 1},
        {ECM_AUTOC_SET_AUTO_HIDE, ECM_AUTOC_GET_AUTO_HIDE, 0, 0},
        {ECM_AUTOC_SET_DROP_REST_OF_WORD, ECM_AUTOC_GET_DROP_REST_OF_WORD, 1, 1},
        {ECM_AUTOC_SET_MAX_WIDTH, ECM_AUTOC_GET_MAX_WIDTH, 30, 30},
        {ECM_AUTOC_SET_MAX_HEIGHT, ECM_AUTOC_GET_MAX_HEIGHT, 9, 9},
        {ECM_AUTOC_SET_CASE_INSENSITIVE_BEHAVIOUR, ECM_AUTOC_GET_CASE_INSENSITIVE_BEHAVIOUR, 1, 1},
        {ECM_AUTOC_SET_MULTI_COMPLETION, ECM_AUTOC_GET_MULTI_COMPLETION, 1, 1},
        {ECM_AUTOC_SET_OPTIONS, ECM_AUTOC_GET_OPTIONS, 3, 3},
        {ECM_AUTOC_SET_SORT_MODE, ECM_AUTOC_GET_SORT_MODE, 2, 2},
        {ECM_AUTOC_SET_IMAGE_SCALE, ECM_AUTOC_GET_IMAGE_SCALE, 150, 150},
        {ECM_AUTOC_SET_LIST_STYLE, ECM_AUTOC_GET_LIST_STYLE, 300, 300},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(editor.Call(c.set, c.value), 0) << c.set;
        EXPECT_EQ(editor.Call(c.get), c.expected) << c.get;
    }
}

// The list style is stored as given but drawn only from inside the style
// table.
TEST(CompletionTest, ListStyleOutsideTheStyleTableDrawsAsStyleZero) {
    // The table covers 0 to 255, so 256 is the first value drawn as 0. The negative style checks
    // the other side.
    TestEditor editor;
    const struct {
        std::uintptr_t style;
        int drawn;
    } cases[] = {{7, 7}, {255, 255}, {256, 0}, {300, 0}, {static_cast<std::uintptr_t>(-4), 0}};
    for (const auto &c : cases) {
        editor.Call(ECM_AUTOC_SET_LIST_STYLE, c.style);
        EXPECT_EQ(editor.ListStyleForDrawing(), c.drawn) << c.style;
    }
}

// The prefix is text in the caller's memory: another thread cannot pass it.
TEST(CompletionTest, PrefixFromAnotherThreadIsRefused) {
    CompletionFixture f("", 0);
    f.Show(0, "apple\nbanana");
    f.editor.SetMessageOrigin(MessageOrigin::otherThread);
    const char *prefix = "b";
    f.editor.HandleMessageGuarded(ECM_AUTOC_SELECT_PREFIX, 0, reinterpret_cast<std::intptr_t>(prefix));
    // The origin applies to later messages too, so it is set back before the editor is asked for
    // anything else.
    f.editor.SetMessageOrigin(MessageOrigin::ownThread);
    EXPECT_EQ(f.editor.errorStatus, STATUS_FAILURE);
    // The refused prefix would have moved the selection to "banana"; the same text from the
    // editor's own thread does so below.
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), 0);
    f.editor.CallText(ECM_AUTOC_SELECT_PREFIX, 0, prefix);
    EXPECT_EQ(f.editor.Call(ECM_AUTOC_GET_SELECTED_INDEX), 1);
}

// A list and a call tip are never open together here: showing one closes the other. The
// notifications are emptied just before the press, so the single cancel belongs to the mouse and
// not to the earlier steps.
TEST(CompletionTest, MousePressCancelsListAndCallTip) {
    CompletionFixture f("abc", 3);
    f.Show(0, "x\ny");
    f.editor.CallText(ECM_CALL_TIP_SHOW, 0, "tip");
    // Showing the call tip closed the list without notification.
    EXPECT_FALSE(f.Active());
    f.Show(0, "x\ny");
    EXPECT_EQ(f.editor.Call(ECM_CALL_TIP_ACTIVE), 0) << "showing a list closes the call tip";
    f.editor.CallText(ECM_CALL_TIP_SHOW, 0, "tip");
    f.Show(0, "x\ny");
    f.editor.notifications.clear();
    f.editor.HandleButtonDown(PointD{5, 5}, 0, 0);
    EXPECT_FALSE(f.Active());
    EXPECT_EQ(f.ListCodes(), (std::vector<unsigned int>{ECN_AUTOC_CANCELLED}));
}

// RGBA list images take the size the RGBA size messages set (the same size
// that marker images use); without a size nothing is registered.
TEST(CompletionTest, RgbaListImagesTakeTheSizeMessages) {
    CompletionFixture f("", 0);
    // Two pixels wide, three high and four bytes for each pixel: the buffer must match the size
    // messages, since the register message carries only an id and an address.
    const std::vector<unsigned char> pixels(2 * 3 * 4, 0xFF);
    f.editor.Call(ECM_REGISTER_LIST_RGBA_IMAGE, 1, reinterpret_cast<std::intptr_t>(pixels.data()));
    EXPECT_FALSE(f.Popup().images.count(1));
    f.editor.Call(ECM_SET_RGBA_IMAGE_WIDTH, 2);
    f.editor.Call(ECM_SET_RGBA_IMAGE_HEIGHT, 3);
    f.editor.Call(ECM_REGISTER_LIST_RGBA_IMAGE, 1, reinterpret_cast<std::intptr_t>(pixels.data()));
    EXPECT_TRUE(f.Popup().images.count(1));
}

} // namespace
} // namespace Tessera::Internal
