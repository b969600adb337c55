// How the editor follows changes of its document: the exact ECN_MODIFIED
// sequences, the modification-event mask, save-point notices, the selection
// and brace highlights moving with the text, the top line staying on the
// same text and selections restored after undo and redo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/ChangeNotice.h"
#include "document/TextDocument.h"
#include "editor/model/UndoSelectionHistory.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

// Checks how an editor reacts when its document changes, by editing through messages and reading
// the notifications and the editor's own state. Modified is the comparable extract of an
// ECN_MODIFIED record, and TakeModified collects the extracts and empties the recorder, so that
// each comparison covers one command. Later tests look at repaints, the top line, brace positions
// and remembered selections. StyledEditor is a fixture for style and annotation changes, scrolled
// halfway down a longer text and with its records emptied.
struct Modified {
    int flags;
    Position position;
    Position length;
    Line linesAdded;
    std::string text;
    bool operator==(const Modified &) const = default;
};

// Lets a failed comparison print its records readably. The flags are in hex, and std::dec has to
// follow them because std::hex stays set on the stream and would turn the positions into hex too.
std::ostream &operator<<(std::ostream &out, const Modified &m) {
    return out << "{0x" << std::hex << m.flags << std::dec << ", " << m.position << ", " << m.length << ", "
               << m.linesAdded << ", \"" << m.text << "\"}";
}

std::vector<Modified> TakeModified(TestEditor &editor) {
    std::vector<Modified> found;
    for (const RecordedNotification &n : editor.NotificationsOf(ECN_MODIFIED)) {
        found.push_back(
            Modified{n.record.modificationType, n.record.position, n.record.length, n.record.linesAdded, n.text});
    }
    // Empties the record of every kind of notification, not just the ones returned, so notices of
    // other kinds have to be read before this call.
    editor.notifications.clear();
    return found;
}

// The insert check carries no origin flag, while the two notices below name the user as the
// source.
constexpr int insertCheck = CHG_INSERT_CHECK;
constexpr int beforeInsert = CHG_BEFORE_INSERT | CHG_BY_USER;
constexpr int beforeDelete = CHG_BEFORE_DELETE | CHG_BY_USER;

TEST(DocumentChangeTest, ModifiedSequencesOfInsertDeleteUndoRedo) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "ab\ncd");
    // An insertion reports three times: as a check, before the change and after it. Lines are
    // counted in the last record only, once the text is in.
    EXPECT_EQ(TakeModified(editor), (std::vector<Modified>{
                                        {insertCheck, 0, 5, 0, "ab\ncd"},
                                        {beforeInsert, 0, 5, 0, "ab\ncd"},
                                        {CHG_GROUP_START | CHG_BY_USER | CHG_TEXT_INSERTED, 0, 5, 1, "ab\ncd"},
                                    }));
    editor.Call(ECM_DELETE_RANGE, 1, 2);
    // The notice before a deletion by the user has no text; the one after it carries what was
    // removed and a line count of -1.
    EXPECT_EQ(TakeModified(editor), (std::vector<Modified>{
                                        {beforeDelete, 1, 2, 0, ""},
                                        {CHG_GROUP_START | CHG_BY_USER | CHG_TEXT_DELETED, 1, 2, -1, "b\n"},
                                    }));
    editor.Call(ECM_UNDO);
    // Undo puts the text back without an insert check, and its notice before the change already
    // has the text. The flags for a multi-line change and for the last step come with the second
    // record.
    EXPECT_EQ(TakeModified(editor),
              (std::vector<Modified>{
                  {CHG_BEFORE_INSERT | CHG_BY_UNDO, 1, 2, 0, "b\n"},
                  {CHG_MULTI_LINE | CHG_LAST_STEP | CHG_BY_UNDO | CHG_TEXT_INSERTED, 1, 2, 1, "b\n"},
              }));
    editor.Call(ECM_REDO);
    EXPECT_EQ(TakeModified(editor),
              (std::vector<Modified>{
                  {CHG_BEFORE_DELETE | CHG_BY_REDO, 1, 2, 0, "b\n"},
                  {CHG_MULTI_LINE | CHG_LAST_STEP | CHG_BY_REDO | CHG_TEXT_DELETED, 1, 2, -1, "b\n"},
              }));
    EXPECT_EQ(editor.Text(), "acd");
}

TEST(DocumentChangeTest, UndoOfAGroupReportsEveryStep) {
    TestEditor editor;
    editor.Call(ECM_BEGIN_UNDO_GROUP);
    editor.CallText(ECM_INSERT_TEXT, 0, "x");
    editor.CallText(ECM_INSERT_TEXT, 0, "y\n");
    editor.Call(ECM_END_UNDO_GROUP);
    // Drops the records of the two insertions, leaving those of the undo.
    editor.notifications.clear();
    editor.Call(ECM_UNDO);
    // Steps are undone in reverse order, so "y\n" goes first. The last record alone carries
    // CHG_LAST_STEP and CHG_MULTI_LINE; the latter speaks for the whole group, since "x" itself
    // has no line end.
    EXPECT_EQ(TakeModified(editor),
              (std::vector<Modified>{
                  {CHG_BEFORE_DELETE | CHG_BY_UNDO, 0, 2, 0, "y\n"},
                  {CHG_MULTI_STEP | CHG_BY_UNDO | CHG_TEXT_DELETED, 0, 2, -1, "y\n"},
                  {CHG_BEFORE_DELETE | CHG_BY_UNDO, 0, 1, 0, "x"},
                  {CHG_MULTI_LINE | CHG_LAST_STEP | CHG_MULTI_STEP | CHG_BY_UNDO | CHG_TEXT_DELETED, 0, 1, 0, "x"},
              }));
    EXPECT_EQ(editor.Text(), "");
    editor.CheckInvariants();
}

TEST(DocumentChangeTest, MaskFiltersNotificationsButNotTheReaction) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "one\ntwo\nthree");
    editor.Call(ECM_SET_SEL, 10, 12);
    // From here on deletions are filtered out of the notifications.
    editor.Call(ECM_SET_MOD_EVENT_MASK, CHG_TEXT_INSERTED);
    EXPECT_EQ(editor.Call(ECM_GET_MOD_EVENT_MASK), CHG_TEXT_INSERTED);
    editor.notifications.clear();
    editor.Call(ECM_DELETE_RANGE, 0, 4);
    EXPECT_TRUE(editor.NotificationsOf(ECN_MODIFIED).empty());
    // The four deleted characters lie before the selection, which moves from 10 and 12 to 6 and 8
    // although no notification was sent.
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_START), 6);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_END), 8);
    EXPECT_EQ(editor.displayLines->DocumentLineCount(), 2);
    editor.CallText(ECM_INSERT_TEXT, 0, "z");
    ASSERT_EQ(editor.NotificationsOf(ECN_MODIFIED).size(), 1u) << "only the insertion passes the mask";
    // Other flags come along with the insertion, so only the one bit is compared.
    EXPECT_EQ(editor.NotificationsOf(ECN_MODIFIED)[0].record.modificationType & CHG_TEXT_INSERTED, CHG_TEXT_INSERTED);
    editor.Call(ECM_SET_MOD_EVENT_MASK, 0);
    editor.notifications.clear();
    editor.CallText(ECM_INSERT_TEXT, 0, "z");
    EXPECT_TRUE(editor.NotificationsOf(ECN_MODIFIED).empty());
}

TEST(DocumentChangeTest, ChangeCommandPrecedesTextChangesOnlyWhenOn) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "abc");
    // One insertion brings three change commands, as many as the ECN_MODIFIED records it sends.
    EXPECT_EQ(editor.changeCommands.size(), 3u);
    editor.Call(ECM_SET_COMMAND_EVENTS, 0);
    EXPECT_EQ(editor.Call(ECM_GET_COMMAND_EVENTS), 0);
    editor.CallText(ECM_INSERT_TEXT, 0, "d");
    // The list was not cleared, so the same count means that the second insertion added nothing.
    EXPECT_EQ(editor.changeCommands.size(), 3u);
}

TEST(DocumentChangeTest, SavePointNotices) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "abc");
    EXPECT_EQ(editor.NotificationsOf(ECN_SAVE_POINT_LEFT).size(), 1u);
    EXPECT_EQ(editor.Call(ECM_IS_MODIFIED), 1);
    // Cleared between the steps, so that each count of 1 belongs to one action.
    editor.notifications.clear();
    editor.Call(ECM_SET_SAVE_POINT);
    EXPECT_EQ(editor.NotificationsOf(ECN_SAVE_POINT_REACHED).size(), 1u);
    EXPECT_EQ(editor.Call(ECM_IS_MODIFIED), 0);
    editor.notifications.clear();
    editor.CallText(ECM_INSERT_TEXT, 3, "d");
    EXPECT_EQ(editor.NotificationsOf(ECN_SAVE_POINT_LEFT).size(), 1u);
    editor.notifications.clear();
    // Undoing the only change since the save point returns to the saved state, which counts as
    // reaching it again.
    editor.Call(ECM_UNDO);
    EXPECT_EQ(editor.NotificationsOf(ECN_SAVE_POINT_REACHED).size(), 1u);
    EXPECT_EQ(editor.Call(ECM_IS_MODIFIED), 0);
}

TEST(DocumentChangeTest, SavePointWithChangeHistoryRepaintsFirst) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "abc");
    editor.changeHistoryOption = 1;
    // Reset after the insertion, whose own repaint would otherwise satisfy the checks below.
    editor.wholeWindowInvalidated = false;
    editor.window.invalidations.clear();
    editor.Call(ECM_SET_SAVE_POINT);
    EXPECT_FALSE(editor.window.invalidations.empty());
    EXPECT_TRUE(editor.wholeWindowInvalidated);
}

TEST(DocumentChangeTest, BraceHighlightsMoveWithTheText) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "0123456789abcdef");
    editor.bracePositions[0] = 5;
    editor.bracePositions[1] = 12;
    // Removes positions 4 to 7. The brace at 5 falls back to 4, and the one at 12 moves by the
    // full length to 8.
    editor.Call(ECM_DELETE_RANGE, 4, 4);
    EXPECT_EQ(editor.bracePositions[0], 4) << "inside the deletion: its start";
    EXPECT_EQ(editor.bracePositions[1], 8);
    // Three characters before both braces move them from 4 and 8 to 7 and 11.
    editor.CallText(ECM_INSERT_TEXT, 2, "xyz");
    EXPECT_EQ(editor.bracePositions[0], 7);
    EXPECT_EQ(editor.bracePositions[1], 11);
}

TEST(DocumentChangeTest, LinesInsertedAboveTheViewKeepTheTopText) {
    TestEditor editor;
    std::string text;
    for (int i = 0; i < 100; i++)
        text += "line " + std::to_string(i) + "\n";
    editor.CallText(ECM_INSERT_TEXT, 0, text.c_str());
    editor.ScrollToTopLine(DisplayLine(50), true);
    ASSERT_EQ(editor.topLine, DisplayLine(50));
    editor.CallText(ECM_INSERT_TEXT, 0, "new\nlines\n");
    // Two lines were added above the view, so the top moves from 50 to 52 and the same text stays
    // in place.
    EXPECT_EQ(editor.topLine, DisplayLine(52));
    EXPECT_EQ(editor.topLinePosition, editor.Call(ECM_POSITION_FROM_LINE, 52));
    // The ten bytes are exactly the inserted "new\nlines\n", so the top line returns to where it
    // was.
    editor.Call(ECM_DELETE_RANGE, 0, 10);
    EXPECT_EQ(editor.topLine, DisplayLine(50));
    editor.CheckInvariants();
}

TEST(DocumentChangeTest, UpdateUiCollectsTheEarliestPosition) {
    TestEditor editor;
    // Sends whatever a new editor has pending; the call after the insertion does the same for the
    // text. The notice checked below then covers the two later insertions.
    editor.NotifyUpdateUI();
    editor.notifications.clear();
    editor.CallText(ECM_INSERT_TEXT, 0, "0123456789");
    editor.NotifyUpdateUI();
    editor.notifications.clear();
    editor.CallText(ECM_INSERT_TEXT, 5, "a");
    editor.CallText(ECM_INSERT_TEXT, 3, "b\n");
    ASSERT_TRUE(editor.NotifyUpdateUI());
    const auto updates = editor.NotificationsOf(ECN_UPDATE_UI);
    ASSERT_EQ(updates.size(), 1u);
    // The lower of the two insertion positions, 5 and 3, is reported in a single notice.
    EXPECT_EQ(updates[0].record.position, 3);
    // Compared with the mask itself, since both bits must be set and a nonzero result would accept
    // one of them.
    EXPECT_EQ(updates[0].record.updated & 0x30, 0x30);
    EXPECT_FALSE(editor.NotifyUpdateUI()) << "nothing pending";
}

TEST(DocumentChangeTest, UndoRestoresRememberedSelections) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "hello world");
    // Switched on before the selection and the deletion, so that the undo step has a selection to
    // go back to.
    editor.Call(ECM_SET_UNDO_SELECTION_HISTORY, 1);
    editor.Call(ECM_SET_SEL, 6, 11);
    editor.Call(ECM_BEGIN_UNDO_GROUP);
    editor.Call(ECM_DELETE_RANGE, 6, 5);
    editor.CallText(ECM_INSERT_TEXT, 6, "there");
    editor.Call(ECM_END_UNDO_GROUP);
    // Moves the selection away, so that finding it at 6 and 11 afterwards proves it was restored
    // and not simply left alone.
    editor.Call(ECM_SET_SEL, 0, 0);
    editor.Call(ECM_UNDO);
    EXPECT_EQ(editor.Text(), "hello world");
    EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), 6);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 11);

    // Without the option the caret goes where the undo step leaves it.
    TestEditor plain;
    plain.CallText(ECM_INSERT_TEXT, 0, "hello world");
    plain.Call(ECM_SET_SEL, 6, 11);
    plain.Call(ECM_DELETE_RANGE, 6, 5);
    plain.Call(ECM_SET_SEL, 0, 0);
    plain.Call(ECM_UNDO);
    EXPECT_EQ(plain.Call(ECM_GET_SELECTION_EMPTY), 1);
    // The caret ends up behind the reinserted "world", 6 + 5 = 11, with nothing selected.
    EXPECT_EQ(plain.Call(ECM_GET_CURRENT_POS), 11);
}

TEST(DocumentChangeTest, TwoEditorsShareTheUndoSelections) {
    TestEditor first;
    TestEditor second;
    first.Call(ECM_SET_UNDO_SELECTION_HISTORY, 1);
    const MessageResult handle = first.Call(ECM_GET_DOC_POINTER);
    // The handle makes the second editor show the document of the first, so changes and undo steps
    // are common to both.
    second.Call(ECM_SET_DOC_POINTER, 0, handle);
    first.CallText(ECM_INSERT_TEXT, 0, "shared text");
    first.Call(ECM_SET_SEL, 0, 6);
    first.Call(ECM_DELETE_RANGE, 0, 6);
    // The second editor takes up the option only now, so the history holds
    // what the first one remembered; it adopts the document's history.
    second.Call(ECM_SET_UNDO_SELECTION_HISTORY, 1);
    second.EnsureUndoSelectionHistory();
    // Compares the histories themselves, not their contents: both editors must hold the same one.
    EXPECT_EQ(first.undoSelectionHistory, second.undoSelectionHistory);
    second.Call(ECM_UNDO);
    EXPECT_EQ(second.Text(), "shared text");
    // The selection 0 to 6 was made in the first editor only, so the second can have it only from
    // the shared history.
    EXPECT_EQ(second.Call(ECM_GET_SELECTION_START), 0);
    EXPECT_EQ(second.Call(ECM_GET_SELECTION_END), 6);
    first.CheckInvariants();
    second.CheckInvariants();
}

// An entry of a discarded step can outlive its text; restoring it must not
// put the caret outside the text or inside a character.
TEST(DocumentChangeTest, StaleRememberedSelectionIsBroughtOntoCharacters) {
    TestEditor editor;
    editor.Call(ECM_SET_UNDO_SELECTION_HISTORY, 1);
    // One character of two bytes, which makes position 1 a place inside a character.
    editor.CallText(ECM_INSERT_TEXT, 0, "\xC3\xA9");
    // Stands between the two insertions; the undo below has to take back the "x" and leave this
    // character.
    editor.Call(ECM_SET_SAVE_POINT);
    editor.CallText(ECM_INSERT_TEXT, 0, "x");
    editor.EnsureUndoSelectionHistory();
    SelectionSet stale;
    // Neither end fits the text after the undo. The caret at 1 is inside the character and goes
    // back to 0, and the anchor at 40 is past the end and stops at 2.
    stale.SetSingleRange(CaretRange(1, 40));
    // File it under every step the undo may look up.
    for (int step = 1; step <= editor.document->CurrentAction() + 1; step++) {
        editor.undoSelectionHistory->SetPending(step - 1, stale);
        editor.undoSelectionHistory->CommitPending(step, 0);
    }
    editor.Call(ECM_UNDO);
    EXPECT_EQ(editor.Text(), "\xC3\xA9");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 0);
    EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), 2);
}

class StyledEditor : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, because the text has to go into the document that holds styles.
        editor.UseDocumentWithStyles();
        std::string text;
        for (int i = 0; i < 60; i++)
            text += "line " + std::to_string(i) + "\n";
        editor.CallText(ECM_INSERT_TEXT, 0, text.c_str());
        // Leaves text above the view as well as in it, which the style tests depend on.
        editor.ScrollToTopLine(DisplayLine(30), true);
        // The insertion and the scrolling leave repaints and notices behind; clearing them lets a
        // test count what it causes itself.
        editor.wholeWindowInvalidated = false;
        editor.window.invalidations.clear();
        editor.changeCommands.clear();
        editor.notifications.clear();
    }
    void Style(Position start, Position length) {
        // The fill starts where this message puts the styling position, so the order of the two
        // calls matters.
        editor.Call(ECM_START_STYLING, static_cast<std::uintptr_t>(start));
        editor.Call(ECM_FILL_STYLES, static_cast<std::uintptr_t>(length), 3);
    }
    TestEditor editor;
};

TEST_F(StyledEditor, StyleChangeAboveTheTopLineRepaintsEverything) {
    Style(0, 20);
    EXPECT_TRUE(editor.wholeWindowInvalidated);
    ASSERT_EQ(editor.NotificationsOf(ECN_MODIFIED).size(), 1u);
    EXPECT_NE(editor.NotificationsOf(ECN_MODIFIED)[0].record.modificationType & CHG_STYLE, 0);
    EXPECT_TRUE(editor.changeCommands.empty()) << "no change command for styles";
}

TEST_F(StyledEditor, StyleChangeInsideTheViewRedrawsItsRange) {
    const Position start = editor.Call(ECM_POSITION_FROM_LINE, 35);
    editor.Call(ECM_START_STYLING, 0);
    editor.Call(ECM_FILL_STYLES, static_cast<std::uintptr_t>(start), 0);
    editor.wholeWindowInvalidated = false;
    editor.window.invalidations.clear();
    Style(start, 4);
    EXPECT_FALSE(editor.wholeWindowInvalidated);
    ASSERT_EQ(editor.window.invalidations.size(), 1u);
    EXPECT_EQ(editor.window.invalidations[0].top, 50.0) << "line 35 is the sixth line shown";
    EXPECT_EQ(editor.window.invalidations[0].bottom, 60.0);
}

TEST_F(StyledEditor, AnnotationLinesChangeTheDisplayLines) {
    editor.Metrics().annotationsVisible = true;
    const DisplayLine before = editor.displayLines->DisplayLineCount();
    editor.document->SetAnnotationForLine(40, "two\nlines");
    EXPECT_EQ(editor.displayLines->DisplayLineCount(), before + 2);
    EXPECT_EQ(editor.displayLines->LineHeight(40), 3);
    EXPECT_TRUE(editor.wholeWindowInvalidated);
    // A null text removes the annotation, and its two rows go with it.
    editor.document->SetAnnotationForLine(40, nullptr);
    EXPECT_EQ(editor.displayLines->DisplayLineCount(), before);
}

TEST_F(StyledEditor, ErrorStatusSurvivesADocumentSwitch) {
    editor.Call(ECM_SET_STATUS, STATUS_INVALID_POSITION);
    editor.Call(ECM_SET_DOC_POINTER, 0, 0);
    // The status is kept by the editor and not by the document, so it is still there once the
    // document has been replaced.
    EXPECT_EQ(editor.Call(ECM_GET_STATUS), STATUS_INVALID_POSITION);
}

} // namespace
} // namespace Tessera::Internal::Testing
