// The complete message list: every number reaches a handler, unknown
// numbers reach the default slot, the fixed routes and sets have their
// sizes, and addresses are refused from other threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <type_traits>

#include "document/DocumentLoader.h"
#include "editor/messages/EditorMessages.h"
#include "editor/messages/MessageCatalogue.h"
#include "editor/messages/MessageRoutes.h"
#include "tests/editor/ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

// Checks the message table, then the editor that serves it. The catalogue tests hold the table's
// rows against lookups by number and the sizes of the fixed sets. The dispatch tests send numbers
// to editors and read what those record: the default-slot list, the notifications and the error
// status. A guarded call goes by the stored message origin while a plain call serves addresses
// regardless, so the thread test sets the origin before its guarded calls.
TEST(MessageCatalogueTest, HoldsEveryNumberOnceInItsRanges) {
    const auto catalogue = MessageCatalogue();
    ASSERT_EQ(catalogue.size(), 775u);
    // Repeats collapse in a set, so a number or name used twice makes the size checks below fall
    // short of 775. Names are held as strings to compare their text, not their addresses.
    std::set<unsigned int> numbers;
    std::set<std::string> names;
    for (const MessageEntry &entry : catalogue) {
        numbers.insert(entry.number);
        names.insert(entry.name);
        // The ranges offer 820 + 2 + 33 = 855 numbers for 775 rows, so 80 of them are gaps.
        const bool inRange = (entry.number >= 2001 && entry.number <= 2820) ||
                             (entry.number >= 3001 && entry.number <= 3002) ||
                             (entry.number >= 4001 && entry.number <= 4033);
        EXPECT_TRUE(inRange) << entry.number;
        EXPECT_EQ(std::strncmp(entry.name, "ECM_", 4), 0) << entry.name;
    }
    EXPECT_EQ(numbers.size(), 775u);
    EXPECT_EQ(names.size(), 775u);
    // The numbers inside 2001-3002 without a case in the core: those the
    // component does not answer and those the front layer answers itself.
    unsigned int withoutCase = 0;
    // The numbers 2821 to 3000 have no row and give 180 of the 311; the other 131 are gaps or
    // front-layer numbers inside the two ranges.
    for (unsigned int number = 2001; number <= 3002; number++)
        withoutCase += FindMessage(number) == nullptr || IsFrontLayerMessage(number) ? 1 : 0;
    EXPECT_EQ(withoutCase, 311u);
}

// Each message finds its own row, and a number between or beyond them none.
TEST(MessageCatalogueTest, EveryNumberFindsItsRowAndNoOther) {
    const auto catalogue = MessageCatalogue();
    std::size_t found = 0;
    for (unsigned int number = 0; number <= 5000; number++) {
        const MessageEntry *row = FindMessage(number);
        const auto listed = std::find_if(catalogue.begin(), catalogue.end(),
                                         [number](const MessageEntry &entry) { return entry.number == number; });
        // Compares addresses, not contents: the lookup must return the very row in the table, and
        // an equal copy would fail.
        ASSERT_EQ(row, listed == catalogue.end() ? nullptr : &*listed) << number;
        found += row ? 1 : 0;
    }
    // Falls short if a row is numbered above 5000 or if two rows share a number.
    EXPECT_EQ(found, catalogue.size());
    EXPECT_EQ(FindMessage(0xFFFFFFFFu), nullptr);
}

TEST(MessageCatalogueTest, FixedSetsHaveTheirSizesAndNameListedMessages) {
    struct Case {
        const char *name;
        std::span<const MessageRange> ranges;
        unsigned int count;
    };
    const Case cases[] = {
        {"recordable", RecordableMessages(), 111},
        {"key commands", KeyCommandMessages(), 91},
        {"style setting", StyleSettingMessages(), 19},
        {"style reading", StyleReadingMessages(), 18},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CountInRanges(c.ranges), c.count) << c.name;
        for (const MessageRange &range : c.ranges) {
            // Both ends of a range belong to it, so a single message is a range whose first and
            // last are equal.
            for (unsigned int number = range.first; number <= range.last; number++)
                EXPECT_NE(FindMessage(number), nullptr) << c.name << " " << number;
        }
    }
    for (const MessageRange &range : AddressArgumentMessages()) {
        for (unsigned int number = range.first; number <= range.last; number++)
            EXPECT_NE(FindMessage(number), nullptr) << "address " << number;
    }
    EXPECT_FALSE(IsRecordable(ECM_SET_TAB_WIDTH));
    EXPECT_TRUE(IsRecordable(ECM_SET_SELECTION_MODE));
    EXPECT_FALSE(IsRecordable(ECM_START_MACRO_RECORDING));
}

// Every number reaches its handler with null arguments: none goes to the
// default slot. On the real view the window is painted afterwards, so a
// message that leaves the view's or the editor's state inconsistent shows.
template <typename Editor>
void SendEveryListedNumber(const char *view) {
    for (const MessageEntry &entry : MessageCatalogue()) {
        // A new editor for each message keeps one message's settings from changing how the next is
        // served.
        Editor editor;
        editor.CallText(ECM_INSERT_TEXT, 0, "some text\nand a second line");
        const MessageResult result = editor.Call(entry.number, 0, 0);
        // The two creating messages hand their result to the caller, who has to give it back: the
        // document through its release message, the loader through its own reference count.
        if (entry.number == ECM_CREATE_DOCUMENT)
            editor.Call(ECM_RELEASE_DOCUMENT, 0, result);
        if (entry.number == ECM_CREATE_DOCUMENT_LOADER)
            reinterpret_cast<DocumentLoader *>(result)->DropReference();
        // The list is not cleared after the insertion, so this covers the setup and release calls
        // too.
        EXPECT_TRUE(editor.defaultMessages.empty()) << view << ": " << entry.name;
        editor.CheckInvariants();
        if constexpr (std::is_same_v<Editor, ViewedEditor>)
            editor.Paint();
    }
}

TEST(MessageDispatchTest, EveryListedNumberReachesAHandler) {
    SendEveryListedNumber<TestEditor>("stand-in view");
    SendEveryListedNumber<ViewedEditor>("real view");
}

TEST(MessageDispatchTest, UnknownNumbersReachTheDefaultSlotAndReturnZero) {
    // 2000, 2821, 3000, 3003, 4000 and 4034 lie just outside the ranges, while 2010, 2015 and 4006
    // are gaps within them.
    const unsigned int unknown[] = {0, 15, 2000, 2010, 2015, 2821, 2999, 3000, 3003, 4000, 4006, 4034, 0xFFFFFFFFu};
    TestEditor editor;
    for (const unsigned int number : unknown) {
        editor.defaultMessages.clear();
        EXPECT_EQ(editor.Call(number, 1, 2), 0) << number;
        // Stops the test here on a wrong count, since the next line reads the first element.
        ASSERT_EQ(editor.defaultMessages.size(), 1u) << number;
        EXPECT_EQ(editor.defaultMessages[0], number);
    }
}

TEST(MessageDispatchTest, NoOperationReturnsZeroAndChangesNothing) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "abc");
    editor.notifications.clear();
    EXPECT_EQ(editor.Call(ECM_NO_OPERATION, 7, 9), 0);
    EXPECT_TRUE(editor.notifications.empty());
    EXPECT_EQ(editor.Text(), "abc");
}

TEST(MessageDispatchTest, AddressArgumentsAreRefusedFromOtherThreads) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "hello");
    char buffer[8] = "xxxxxxx";
    editor.SetMessageOrigin(MessageOrigin::otherThread);
    // The refusal shows in three ways: a zero result, an untouched buffer and a failure status.
    EXPECT_EQ(editor.HandleMessageGuarded(ECM_GET_TEXT, sizeof buffer, reinterpret_cast<std::intptr_t>(buffer)), 0);
    EXPECT_STREQ(buffer, "xxxxxxx");
    EXPECT_EQ(editor.errorStatus, STATUS_FAILURE);
    const unsigned int addressMessages[] = {ECM_SET_DOC_POINTER,    ECM_ADD_REF_DOCUMENT,   ECM_RELEASE_DOCUMENT,
                                            ECM_LEXER_PRIVATE_CALL, ECM_SET_LEXER_INSTANCE, ECM_GET_TEXT_RANGE,
                                            ECM_GET_LINE,           ECM_REPLACE_SEL};
    for (const unsigned int message : addressMessages) {
        // Reset each time, or the failure left by the previous message would satisfy the check.
        editor.errorStatus = STATUS_OK;
        // 0x10 is no usable address, so the refusal has to come before a handler reads through it.
        EXPECT_EQ(editor.HandleMessageGuarded(message, 1, 0x10), 0) << message;
        EXPECT_EQ(editor.errorStatus, STATUS_FAILURE) << message;
    }
    editor.errorStatus = STATUS_OK;
    // Plain numbers are still served from there.
    EXPECT_EQ(editor.HandleMessageGuarded(ECM_GET_LENGTH, 0, 0), 5);
    EXPECT_EQ(editor.errorStatus, STATUS_OK);
    // The direct-call entry is trusted whatever the origin was before.
    EXPECT_EQ(editor.Call(ECM_GET_TEXT, sizeof buffer, reinterpret_cast<std::intptr_t>(buffer)), 5);
    EXPECT_STREQ(buffer, "hello");
    // The direct call leaves the stored origin as it was, so it does not open the guarded entry to
    // later addresses.
    EXPECT_EQ(editor.CurrentMessageOrigin(), MessageOrigin::otherThread);
}

} // namespace
} // namespace Tessera::Internal::Testing
