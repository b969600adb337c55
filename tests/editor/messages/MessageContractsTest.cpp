// Messages whose contracts callers rely on: buffer-writing getters, the
// error status, macro recording, caller-supplied selection indexes and text
// lengths.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "document/ChangeNotice.h"
#include "document/TextDocument.h"
#include "tests/document/TextDocumentTestObserver.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

// The size argument counts text bytes without the NUL, so a request for 5 writes 6 bytes and the
// caller has to provide one more than it asks for.
TEST(BufferGetterTest, GetTextWritesTheCountAndANul) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "hello world");
    EXPECT_EQ(editor.Call(ECM_GET_TEXT, 0, 0), 11) << "null buffer: the length";
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(editor.Call(ECM_GET_TEXT, 5, Address(buffer)), 5);
    EXPECT_EQ(std::string(buffer, 7), std::string("hello\0#", 7)) << "5 bytes, a NUL, nothing more";
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(editor.Call(ECM_GET_TEXT, 0, Address(buffer)), 0);
    EXPECT_EQ(buffer[0], '#') << "size 0 writes nothing";
    // The size may exceed the text: 100 is cut down to the 11 bytes there are, so 12 with the NUL
    // are written and the 16-byte buffer suffices.
    EXPECT_EQ(editor.Call(ECM_GET_TEXT, 100, Address(buffer)), 11);
    EXPECT_STREQ(buffer, "hello world");
}

// The same ranges as a text range and as the target: a range reaching
// outside the text copies nothing, and the target's size answer (asked with
// no buffer) is the count its copy writes.
TEST(BufferGetterTest, TextRangeAndTargetNeverWriteOutsideTheirPlace) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "0123456789");
    // The two expectations differ only for an end of -1. A text range takes it as the end of the
    // text, so 7 to -1 gives "789", while the target gives nothing.
    struct Case {
        std::intptr_t start;
        std::intptr_t end;
        const char *expected;
        const char *expectedTarget;
    };
    // A range partly outside the text is not clipped: 8 to 40 yields an empty string, not "89".
    // Reversed ranges and those with a negative start are empty too, and the last row tries a
    // length close to the integer limit.
    const Case cases[] = {
        {2, 5, "234", "234"}, {7, -1, "789", ""}, {0, 0, "", ""},   {5, 2, "", ""},
        {-3, 2, "", ""},      {8, 40, "", ""},    {11, 12, "", ""}, {-1, std::numeric_limits<int>::max() - 1, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        // The text is written from offset 8, leaving 8 guard bytes in front and 16 for the text. A
        // write that starts too early, as a negative start could cause, would damage the '#' bytes
        // in front.
        char guarded[24];
        std::memset(guarded, '#', sizeof guarded);
        TextRangeRecord range{c.start, c.end, guarded + 8};
        const MessageResult copied = editor.Call(ECM_GET_TEXT_RANGE, 0, Address(&range));
        EXPECT_EQ(copied, static_cast<MessageResult>(std::strlen(c.expected)));
        EXPECT_STREQ(guarded + 8, c.expected);
        EXPECT_EQ(std::string(guarded, 8), std::string(8, '#')) << "nothing before the buffer";

        editor.Call(ECM_SET_TARGET_RANGE, static_cast<std::uintptr_t>(c.start), c.end);
        const auto length = static_cast<MessageResult>(std::strlen(c.expectedTarget));
        // Without a buffer the message only answers the size, which callers use to allocate before
        // they ask for the copy.
        const MessageResult answered = editor.Call(ECM_COPY_TARGET_TEXT, 0, 0);
        EXPECT_EQ(answered, length) << "the size a caller allocates by";
        // The mismatch has already been recorded as a failure. Copying is skipped because a wrong
        // length could run past the end of the array and take the whole test program down.
        if (answered != length)
            continue;
        std::memset(guarded, '#', sizeof guarded);
        EXPECT_EQ(editor.Call(ECM_COPY_TARGET_TEXT, 0, Address(guarded + 8)), length);
        // An empty target writes not even a NUL, so all 16 bytes must still be '#'. Otherwise the
        // text and its NUL are expected. The text range above differs: it ends an empty result
        // with a NUL.
        const std::string written = length == 0 ? std::string(16, '#') : c.expectedTarget + std::string(1, '\0');
        EXPECT_EQ(std::string(guarded + 8, written.size()), written) << "an empty target leaves the buffer alone";
        EXPECT_EQ(std::string(guarded, 8), std::string(8, '#')) << "nothing before the buffer";
    }
    EXPECT_EQ(editor.Call(ECM_GET_TEXT_RANGE, 0, 0), 0);
}

TEST(BufferGetterTest, GetLineIsSizedByLineLength) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "first\nsecond\r\nthird");
    EXPECT_EQ(editor.Call(ECM_LINE_LENGTH, 1), 8);
    EXPECT_EQ(editor.Call(ECM_GET_LINE, 1, 0), 8);
    std::string buffer(9, '#');
    EXPECT_EQ(editor.Call(ECM_GET_LINE, 1, Address(buffer.data())), 8);
    EXPECT_EQ(buffer, std::string("second\r\n\0", 9));
    char beyond[2] = {'#', '#'};
    EXPECT_EQ(editor.Call(ECM_GET_LINE, 9, Address(beyond)), 0);
    EXPECT_EQ(beyond[0], '\0');
}

// Position 10 lies beyond the 3 bytes of text, so the insertion is refused and the text stays as
// it is. The status then holds until it is set explicitly, so a caller can check it after a series
// of messages.
TEST(ErrorStatusTest, InvalidPositionStaysUntilCleared) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "abc");
    EXPECT_EQ(editor.CallText(ECM_INSERT_TEXT, 10, "x"), 0);
    EXPECT_EQ(editor.Text(), "abc");
    EXPECT_EQ(editor.Call(ECM_GET_STATUS), STATUS_INVALID_POSITION);
    editor.CallText(ECM_INSERT_TEXT, 1, "y");
    EXPECT_EQ(editor.Call(ECM_GET_STATUS), STATUS_INVALID_POSITION) << "success does not clear it";
    editor.Call(ECM_SET_STATUS, STATUS_OK);
    EXPECT_EQ(editor.Call(ECM_GET_STATUS), STATUS_OK);
    // The setter takes numbers other than the named ones and stores them as given.
    editor.Call(ECM_SET_STATUS, 42);
    EXPECT_EQ(editor.Call(ECM_GET_STATUS), 42);
}

// The valid fill gives bytes 0 and 1 style 5 and moves the styled end to 2. The negative one must
// leave that end alone: byte 1 keeps 5 and byte 2 keeps 0, with no trace of style 9.
TEST(ErrorStatusTest, NegativeFillLengthFailsAndStylesNothing) {
    TestEditor editor;
    editor.UseDocumentWithStyles();
    editor.CallText(ECM_INSERT_TEXT, 0, "abcdef");
    editor.Call(ECM_START_STYLING, 0);
    editor.Call(ECM_FILL_STYLES, 2, 5);
    // Checked before the bad call, because a status stays once set and an earlier failure would
    // hide where it came from.
    EXPECT_EQ(editor.Call(ECM_GET_STATUS), STATUS_OK);
    EXPECT_EQ(editor.Call(ECM_GET_STYLED_TO), 2);
    editor.Call(ECM_FILL_STYLES, static_cast<std::uintptr_t>(-3), 9);
    EXPECT_EQ(editor.Call(ECM_GET_STATUS), STATUS_FAILURE);
    EXPECT_EQ(editor.Call(ECM_GET_STYLED_TO), 2);
    EXPECT_EQ(editor.Call(ECM_GET_STYLE_AT, 1), 5);
    EXPECT_EQ(editor.Call(ECM_GET_STYLE_AT, 2), 0);
}

TEST(ErrorStatusTest, StatusReportedThroughTheDocumentReachesEveryEditor) {
    TestEditor first;
    TestEditor second;
    // Makes the second editor show the first one's document, so one report through that document
    // has to arrive at both.
    second.Call(ECM_SET_DOC_POINTER, 0, first.Call(ECM_GET_DOC_POINTER));
    first.document->ReportErrorStatus(7);
    EXPECT_EQ(first.Call(ECM_GET_STATUS), 7);
    EXPECT_EQ(second.Call(ECM_GET_STATUS), 7);
}

// What a refused message must leave as it found it.
struct StateALengthLeaves {
    std::string text;
    MessageResult anchor;
    MessageResult caret;
    MessageResult targetStart;
    MessageResult targetEnd;
    std::string clipboard;
    MessageResult actions;
    std::string lastActionText;
    bool operator==(const StateALengthLeaves &) const = default;
};

// GoogleTest finds this function through the argument's namespace and uses it when a comparison
// fails. Without it the failure would show raw bytes instead of the values.
void PrintTo(const StateALengthLeaves &s, std::ostream *out) {
    *out << "text \"" << s.text << "\", selection " << s.anchor << "-" << s.caret << ", target " << s.targetStart << "-"
         << s.targetEnd << ", clipboard \"" << s.clipboard << "\", " << s.actions << " actions, last \""
         << s.lastActionText << "\"";
}

// A negative length given with a text describes no text: each message that
// takes one is refused. A search answers -1 as when nothing is found; the
// others change nothing and report the failure in the status. Text,
// selection, target, clipboard and undo history end as they would without
// the message.
TEST(TextLengthArgumentTest, ANegativeLengthIsRefusedAndChangesNothing) {
    // Reads the last action's text in two calls, first its length with no buffer and then the
    // bytes. It needs at least one undo action, since the index is the count minus 1; the
    // preparation's insertion provides it.
    const auto stateOf = [](TestEditor &e) {
        const MessageResult actions = e.Call(ECM_GET_UNDO_ACTION_COUNT);
        std::string last(static_cast<std::size_t>(e.Call(ECM_GET_ACTION_TEXT, actions - 1)), '\0');
        e.Call(ECM_GET_ACTION_TEXT, actions - 1, Address(last.data()));
        return StateALengthLeaves{e.Text(),
                                  e.Call(ECM_GET_ANCHOR),
                                  e.Call(ECM_GET_CURRENT_POS),
                                  e.Call(ECM_GET_TARGET_START),
                                  e.Call(ECM_GET_TARGET_END),
                                  e.clipboard.text,
                                  actions,
                                  last};
    };
    // Sends the message (through `send`) as its callers do.
    using Sending = std::function<void(TestEditor &, const std::function<void()> &send)>;
    const Sending atOnce = [](TestEditor &, const std::function<void()> &send) { send(); };
    // While an insertion is checked, the one moment the message has a use.
    const Sending duringInsertCheck = [](TestEditor &e, const std::function<void()> &send) {
        RecordingObserver observer;
        observer.onChanged = [&](TextDocument *, const ChangeNotice &n) {
            // The observer hears of the document's other changes too. The flag keeps the message
            // to the check that comes before the text goes in.
            if (n.flags & CHG_INSERT_CHECK)
                send();
        };
        e.document->AttachObserver(&observer, nullptr);
        e.CallText(ECM_INSERT_TEXT, 0, "new ");
        // The observer is a local object, so it must be detached before this function returns, or
        // the document would keep a pointer to something that is gone.
        e.document->DetachObserver(&observer, nullptr);
    };
    // The last member is a reference to one of the two functions above, which live as long as the
    // table does.
    struct Case {
        unsigned message;
        MessageResult result;
        int status;
        const Sending &sending;
    };
    // The search is the only row that answers -1. The caret insertions, the append and the style
    // write expect the status to stay OK, so for them it is the comparison of states that shows
    // nothing was done.
    const Case cases[] = {
        {ECM_FIND_IN_TARGET, -1, STATUS_OK, atOnce},
        {ECM_COPY_TEXT, 0, STATUS_FAILURE, atOnce},
        {ECM_REPLACE_WITH_RECTANGLE, 0, STATUS_FAILURE, atOnce},
        {ECM_REPLACE_LAST_ACTION_TEXT, 0, STATUS_FAILURE, atOnce},
        {ECM_REPLACE_PENDING_INSERTION, 0, STATUS_FAILURE, duringInsertCheck},
        {ECM_INSERT_TEXT_AT_CARET, 0, STATUS_OK, atOnce},
        {ECM_INSERT_STYLED_TEXT_AT_CARET, 0, STATUS_OK, atOnce},
        {ECM_APPEND_TEXT, 0, STATUS_OK, atOnce},
        {ECM_WRITE_STYLES, 0, STATUS_OK, atOnce},
    };
    // Gives every compared part a value that a mishandled message would disturb: a selection over
    // "hello", a target spanning the text, one undo action and a known clipboard. The text sent is
    // also "hello", which a search with a proper length would find at 4.
    const auto prepared = [](TestEditor &e) {
        e.UseDocumentWithStyles();
        e.Call(ECM_SET_PASTE_CONVERT_ENDINGS, 1);
        e.CallText(ECM_INSERT_TEXT, 0, "abc hello xyz");
        e.Call(ECM_SET_SEL, 4, 9);
        e.Call(ECM_TARGET_WHOLE_DOCUMENT);
        e.Call(ECM_START_STYLING, 0);
        e.clipboard.text = "clip";
    };
    // The last two lengths aim at conversions. The 32-bit minimum has no positive counterpart in
    // 32 bits, and -(2^40) has 32 zero low bits, so cutting it to 32 bits would turn it into an
    // acceptable length of 0.
    const std::intptr_t lengths[] = {-1, -5, std::numeric_limits<std::int32_t>::min(), -(std::intptr_t{1} << 40)};
    for (const Case &c : cases) {
        // The reference editor goes through the same preparation and the same sending path, only
        // without the message. This matters for the insertion check row, where "new " goes into
        // the text either way.
        TestEditor without;
        prepared(without);
        c.sending(without, [] {});
        const StateALengthLeaves wanted = stateOf(without);
        for (const std::intptr_t length : lengths) {
            SCOPED_TRACE(std::to_string(c.message) + " with length " + std::to_string(length));
            TestEditor editor;
            prepared(editor);
            // No row expects -2, so if the callback never ran, the result check would fail instead
            // of passing by accident.
            MessageResult result = -2;
            c.sending(editor,
                      [&] { result = editor.Call(c.message, static_cast<std::uintptr_t>(length), Address("hello")); });
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(editor.Call(ECM_GET_STATUS), c.status);
            EXPECT_EQ(stateOf(editor), wanted);
        }
    }
}

// While recording is on, replacing the selection and moving a line down are reported, but setting
// the tab width is not. The report comes before the message runs, so it is the first notification
// of the call.
TEST(MacroRecordingTest, RecordsOnlyRecordableMessagesBeforeTheyRun) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "abc");
    editor.Call(ECM_SET_SEL, 0, 3);
    editor.notifications.clear();
    editor.Call(ECM_START_MACRO_RECORDING);
    editor.Call(ECM_SET_TAB_WIDTH, 4);
    EXPECT_TRUE(editor.NotificationsOf(ECN_MACRO_RECORD).empty());
    // A named array, because its address is compared with the one in the notification. The
    // recorder must be given the caller's own pointer.
    const char replacement[] = "xyz!";
    editor.CallText(ECM_REPLACE_SEL, 0, replacement);
    ASSERT_FALSE(editor.notifications.empty());
    const RecordedNotification &first = editor.notifications.front();
    EXPECT_EQ(first.record.code, ECN_MACRO_RECORD) << "before any change";
    EXPECT_EQ(first.record.message, static_cast<int>(ECM_REPLACE_SEL));
    EXPECT_EQ(first.record.lParam, Address(replacement));
    EXPECT_EQ(first.text, "xyz!");
    EXPECT_EQ(editor.Text(), "xyz!");
    // Clears the list so that the count below belongs to the line move alone, a recordable message
    // sent here without any text.
    editor.notifications.clear();
    editor.Call(ECM_LINE_DOWN);
    EXPECT_EQ(editor.NotificationsOf(ECN_MACRO_RECORD).size(), 1u);
    editor.Call(ECM_STOP_MACRO_RECORDING);
    editor.notifications.clear();
    editor.CallText(ECM_REPLACE_SEL, 0, "q");
    EXPECT_TRUE(editor.NotificationsOf(ECN_MACRO_RECORD).empty());
}

// With two selections the valid indexes are 0 and 1. Index 2 tests the exact limit, and -1 becomes
// the largest unsigned number, so one upper bound check is enough to catch it.
TEST(SelectionIndexTest, OutOfRangeIndexesAreIgnoredOnSetAndDefaultOnGet) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "0123456789");
    editor.Call(ECM_SET_SELECTION, 2, 4);
    // The added selection becomes the main one, which is why the main index is expected to be 1
    // further down.
    editor.Call(ECM_ADD_SELECTION, 7, 8);
    ASSERT_EQ(editor.Call(ECM_GET_SELECTIONS), 2);
    const unsigned int setters[] = {
        ECM_SET_MAIN_SELECTION,
        ECM_SET_SELECTION_N_CARET,
        ECM_SET_SELECTION_N_ANCHOR,
        ECM_SET_SELECTION_N_CARET_VIRTUAL_SPACE,
        ECM_SET_SELECTION_N_ANCHOR_VIRTUAL_SPACE,
        ECM_SET_SELECTION_N_START,
        ECM_SET_SELECTION_N_END,
    };
    const std::uintptr_t badIndexes[] = {2, 1000, static_cast<std::uintptr_t>(-1)};
    // The text form captures the selections as a whole, so one comparison after all the bad calls
    // shows whether any setter changed something.
    const std::string before = editor.selection.ToText();
    for (const unsigned int message : setters) {
        for (const std::uintptr_t index : badIndexes)
            editor.Call(message, index, 5);
    }
    EXPECT_EQ(editor.selection.ToText(), before);
    EXPECT_EQ(editor.Call(ECM_GET_MAIN_SELECTION), 1);
    const unsigned int getters[] = {
        ECM_GET_SELECTION_N_CARET,
        ECM_GET_SELECTION_N_ANCHOR,
        ECM_GET_SELECTION_N_CARET_VIRTUAL_SPACE,
        ECM_GET_SELECTION_N_ANCHOR_VIRTUAL_SPACE,
        ECM_GET_SELECTION_N_START,
        ECM_GET_SELECTION_N_END,
        ECM_GET_SELECTION_N_START_VIRTUAL_SPACE,
        ECM_GET_SELECTION_N_END_VIRTUAL_SPACE,
    };
    for (const unsigned int message : getters) {
        for (const std::uintptr_t index : badIndexes)
            EXPECT_EQ(editor.Call(message, index), 0) << message;
    }
    // Valid indexes must still work after the refusals. Moving the end of selection 0 to 6 leaves
    // selection 1 starting at 7.
    editor.Call(ECM_SET_MAIN_SELECTION, 0);
    EXPECT_EQ(editor.Call(ECM_GET_MAIN_SELECTION), 0);
    editor.Call(ECM_SET_SELECTION_N_END, 0, 6);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_N_END, 0), 6);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_N_START, 1), 7);
}

TEST(SelectionIndexTest, PositionsFromTheCallerStayInsideTheText) {
    TestEditor editor;
    // The text is 4 bytes: 'a' at 0, the two-byte character at 1 and 2, and 'z' at 3. The caret,
    // given first, is therefore limited from 100 to 4, and the anchor from -5 to 0.
    editor.CallText(ECM_INSERT_TEXT, 0, "a\xC3\xA9z"); // "aéz": the é is two bytes
    editor.Call(ECM_SET_SELECTION, 100, static_cast<std::uintptr_t>(-5));
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_N_CARET, 0), 4);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_N_ANCHOR, 0), 0);
    // Position 2 is between the two bytes of the character, so the caret moves back to the
    // character's start at 1.
    editor.Call(ECM_SET_CURRENT_POS, 2);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 1) << "not inside a character";
    editor.CheckInvariants();
}

// A negative caret stands for the end of the text, and a negative anchor for the caret. So 3 and
// -1 select from 3 to 10, -1 and 4 collapse at 4, and two negatives leave an empty selection at
// 10.
TEST(SelectionMessageTest, SetSelNegativeArgumentsAndSelectAll) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "0123456789");
    struct Case {
        std::intptr_t anchor;
        std::intptr_t caret;
        MessageResult expectedAnchor;
        MessageResult expectedCaret;
    };
    const Case cases[] = {
        {2, 5, 2, 5}, {7, 3, 7, 3}, {-1, 4, 4, 4}, {3, -1, 3, 10}, {-1, -1, 10, 10},
    };
    for (const Case &c : cases) {
        editor.Call(ECM_SET_SEL, static_cast<std::uintptr_t>(c.anchor), c.caret);
        EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), c.expectedAnchor) << c.anchor << "," << c.caret;
        EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), c.expectedCaret) << c.anchor << "," << c.caret;
    }
    editor.Call(ECM_SELECT_ALL);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_START), 0);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_END), 10);
    editor.Call(ECM_GOTO_POS, 4);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_EMPTY), 1);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 4);
}

// An insertion at a position moves the caret only if it lies before it: two bytes at 2 take the
// caret from 5 to 7. Inserting at the caret by message is different, as it puts the caret behind
// the new text.
TEST(SelectionMessageTest, InsertTextKeepsTheCaretOnItsText) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "0123456789");
    editor.Call(ECM_GOTO_POS, 5);
    editor.CallText(ECM_INSERT_TEXT, 2, "ab");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 7) << "insertion before the caret";
    editor.CallText(ECM_INSERT_TEXT, 9, "cd");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 7) << "insertion after the caret";
    editor.CallText(ECM_INSERT_TEXT, static_cast<std::uintptr_t>(-1), "!");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 7) << "at the caret: the caret stays before it";
    EXPECT_EQ(editor.Text(), "01ab234!56cd789");
    const char bytes[] = "xyz";
    // Only the 2 bytes given by the length are inserted, not the whole "xyz", and the caret moves
    // from 7 to 9.
    editor.Call(ECM_INSERT_TEXT_AT_CARET, 2, reinterpret_cast<std::intptr_t>(bytes));
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 9);
    EXPECT_EQ(editor.Text(), "01ab234xy!56cd789");
    // Nothing to insert: the selection still collapses at the caret.
    editor.Call(ECM_SET_SEL, 2, 6);
    editor.Call(ECM_INSERT_TEXT_AT_CARET, 0, reinterpret_cast<std::intptr_t>(bytes));
    EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), 6);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 6);
    EXPECT_EQ(editor.Text(), "01ab234xy!56cd789");
}

TEST(IdleWorkTest, OvertypeQueuesAnUpdateThatTheIdleStepSends) {
    TestEditor editor;
    // Sends whatever the setup left pending, and the next line discards it. Otherwise the update
    // checked below could carry flags that have nothing to do with overtype.
    editor.NotifyUpdateUI();
    editor.notifications.clear();
    // Any nonzero argument turns the mode on and reads back as 1. The change only queues the
    // update and starts idle processing.
    editor.Call(ECM_SET_OVERTYPE, 5);
    EXPECT_EQ(editor.Call(ECM_GET_OVERTYPE), 1);
    EXPECT_TRUE(editor.idleProcessing);
    editor.ScheduleIdleWork(EditorCore::idleUpdateUI, 0);
    // Runs the idle step directly, so the test does not depend on a timer or a message loop.
    editor.RunIdleWork();
    const auto updates = editor.NotificationsOf(ECN_UPDATE_UI);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].record.listType, 1) << "the overtype mode";
    EXPECT_EQ(updates[0].record.updated, static_cast<int>(UPDATE_SELECTION));
    // Two requests for idle styling merge into the farther end: 40 followed by 10 stays 40, so a
    // later, smaller request cannot cut short work already asked for.
    editor.ScheduleIdleWork(EditorCore::idleStyling, 40);
    editor.ScheduleIdleWork(EditorCore::idleStyling, 10);
    EXPECT_EQ(editor.idleStylingEnd, 40);
}

} // namespace
} // namespace Tessera::Internal::Testing
