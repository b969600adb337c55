// The typed calls pack their arguments into the words the raw call takes and
// read the result back as the row's type; rows that pass an address take the
// address route.
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "editor/messages/MessageCatalogue.h"
#include "editor/messages/TypedMessages.h"

namespace Tessera {
namespace {

// Records each call and answers with a set result.
struct RecordingCaller {
    struct Sent {
        unsigned message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    std::vector<Sent> sent;
    // Returned for every call until a test changes it, whatever the message.
    std::intptr_t answer = 0;

    // The defaults let a typed call leave out words its message does not use; they are then
    // recorded as zero.
    std::intptr_t Call(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
        sent.push_back({message, wParam, lParam});
        return answer;
    }
};

TEST(TypedMessagesTest, ArgumentsReachTheWordsUnchanged) {
    RecordingCaller caller;
    const char *text = "abc";
    FindTextRecord request{};
    // Stays null throughout: the call passes the address of this variable, and the recorder writes
    // nothing through it.
    const void *table = nullptr;
    Ecm::SetSel(caller, -1, 7);
    Ecm::ReplaceSel(caller, text);
    Ecm::FindTextRequest(caller, 4, &request);
    Ecm::SetReadOnly(caller, true);
    Ecm::SetReadOnly(caller, false);
    Ecm::GetCodePage(caller, &table);
    Ecm::StyleSetFore(caller, 3, 0xFFEEDDu);
    Ecm::GetLength(caller);
    struct Expected {
        unsigned message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    // Matched by index, so the rows must keep the order of the calls above. The position -1
    // becomes a word with all bits set, and true and false become 1 and 0.
    const Expected expected[] = {
        {.message = ECM_SET_SEL, .wParam = static_cast<std::uintptr_t>(-1), .lParam = 7},
        {.message = ECM_REPLACE_SEL, .wParam = 0, .lParam = reinterpret_cast<std::intptr_t>(text)},
        {.message = ECM_FIND_TEXT, .wParam = 4, .lParam = reinterpret_cast<std::intptr_t>(&request)},
        {.message = ECM_SET_READ_ONLY, .wParam = 1, .lParam = 0},
        {.message = ECM_SET_READ_ONLY, .wParam = 0, .lParam = 0},
        {.message = ECM_GET_CODE_PAGE, .wParam = reinterpret_cast<std::uintptr_t>(&table), .lParam = 0},
        {.message = ECM_STYLE_SET_FORE, .wParam = 3, .lParam = 0xFFEEDD},
        {.message = ECM_GET_LENGTH, .wParam = 0, .lParam = 0},
    };
    // Must hold before the loop, which indexes both lists by the same counter.
    ASSERT_EQ(caller.sent.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(caller.sent[i].message, expected[i].message);
        EXPECT_EQ(caller.sent[i].wParam, expected[i].wParam);
        EXPECT_EQ(caller.sent[i].lParam, expected[i].lParam);
    }
}

TEST(TypedMessagesTest, ResultsReadAsTheRowsType) {
    RecordingCaller caller;
    caller.answer = -2;
    EXPECT_EQ(Ecm::GetCurrentPos(caller), -2);
    // Any nonzero answer reads as true, here -2, not just 1.
    EXPECT_TRUE(Ecm::CanUndo(caller));
    caller.answer = 0;
    EXPECT_FALSE(Ecm::CanUndo(caller));
    // The top bit is set, so this shows that the colour comes back unsigned and with its highest
    // byte, not cut to 0xFFEEDD.
    caller.answer = 0x80FFEEDD;
    EXPECT_EQ(Ecm::StyleGetFore(caller, 0), 0x80FFEEDDu);
    // Only the address of this variable matters; it is compared and never read as a document.
    int document = 0;
    caller.answer = reinterpret_cast<std::intptr_t>(&document);
    EXPECT_EQ(Ecm::GetDocPointer(caller), &document);
    // The calls inside decltype are not evaluated, so these checks happen at compile time and send
    // nothing.
    static_assert(std::is_same_v<decltype(Ecm::GetCharAt(caller, 0)), int>);
    static_assert(std::is_same_v<decltype(Ecm::IsRangeWord(caller, 0, 1)), bool>);
}

// The address route keeps addresses from other threads away; a row whose
// typed call passes an address must take it.
struct RowKinds {
    unsigned number;
    bool passesAddress;
};

// The list is included with its row macros defined here: a message row becomes one element, and a
// host row expands to nothing and is left out. Only the two argument types are examined, not the
// result type.
constexpr RowKinds rowKinds[] = {
#define TESSERA_MESSAGE(NAME, NUMBER, FAMILY, ROUTES, FUNCTION, RESULT, WPARAM, LPARAM)                                \
    {.number = NUMBER,                                                                                                 \
     .passesAddress = std::is_pointer_v<MessageTypes::WPARAM> || std::is_pointer_v<MessageTypes::LPARAM>},
#define TESSERA_HOST_MESSAGE(NAME, NUMBER)
#include "editor/messages/MessageList.inc"
#undef TESSERA_MESSAGE
#undef TESSERA_HOST_MESSAGE
};

// Works in one direction: a row on the address route without a pointer argument type passes
// unremarked.
TEST(TypedMessagesTest, RowsPassingAnAddressTakeTheAddressRoute) {
    for (const RowKinds &row : rowKinds) {
        if (row.passesAddress)
            EXPECT_TRUE(Internal::TakesRoute(row.number, Internal::MessageRoute::address)) << row.number;
    }
}

} // namespace
} // namespace Tessera
