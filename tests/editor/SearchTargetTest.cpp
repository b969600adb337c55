// Finding text, the target and its replacement (plain, regular-expression
// groups, trimmed) and adding occurrences to the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "document/TextDocument.h"
#include "document/search/SearchFlags.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

using namespace Tessera;

// Patterns in these tests write groups as plain parentheses, as in "([a-z]+)=([a-z]+)", so the
// group flag has to go with the regex flag.
constexpr int regexFlags = Internal::SEARCH_REGEX | Internal::SEARCH_BARE_GROUPS;

// The order of start and end picks the direction: 0 to 11 finds the first "one" at 0, while 11 to
// 0 finds the last at 8.
TEST(SearchTargetTest, FindTextTable) {
    struct Case {
        const char *name;
        const char *text;
        Position start;
        Position end;
        const char *wanted;
        int flags;
        Position found;
        Position foundEnd;
    };
    // Offsets count bytes, not characters. Each accented letter takes two, so the three-letter
    // match runs from 2 to 7. In the last row the seven letters of "STRASSE" match six characters
    // in seven bytes, 3 to 10. That literal is split because a hex escape would otherwise swallow
    // the "e" after it. Extending to the word end moves the end of "ab" from 4 to 6, the end of
    // "abcd".
    const Case cases[] = {
        {"forwards", "one two one", 0, 11, "one", 0, 0, 3},
        {"backwards", "one two one", 11, 0, "one", 0, 8, 11},
        {"extended to the word end", "x abcd", 0, 6, "ab", SEARCH_EXTEND_TO_WORD_END, 2, 6},
        {"whole word", "onetwo one", 0, 10, "one", Internal::SEARCH_WHOLE_WORD, 7, 10},
        {"match case", "One one", 0, 7, "one", Internal::SEARCH_MATCH_CASE, 4, 7},
        {"regex", "a1 b22 c", 0, 8, "[a-z][0-9]+", regexFlags, 0, 2},
        {"missing", "abc", 0, 3, "x", 0, -1, -1},
        {"case folded beyond ASCII", "x \xC3\xA9t\xC3\xA9", 0, 7, "\xC3\x89T\xC3\x89", 0, 2, 7},
        {"a letter folding to two",
         "la stra\xC3\x9F"
         "e",
         0, 10, "STRASSE", 0, 3, 10},
    };
    for (const Case &c : cases) {
        TestEditor editor;
        editor.CallText(ECM_INSERT_TEXT, 0, c.text);
        // Both result fields start at -1, which is also what the row without a match expects in
        // them.
        FindTextRecord request{c.start, c.end, c.wanted, 0, -1, -1};
        // The match start comes back twice, as the message's result and in the record; the match
        // end comes back in the record.
        EXPECT_EQ(
            editor.Call(ECM_FIND_TEXT, static_cast<std::uintptr_t>(c.flags), reinterpret_cast<std::intptr_t>(&request)),
            c.found)
            << c.name;
        EXPECT_EQ(request.foundStart, c.found) << c.name;
        EXPECT_EQ(request.foundEnd, c.foundEnd) << c.name;
    }
}

// The target is first the range to search, then the match, then the text put in its place, so the
// calls below depend on their order.
TEST(SearchTargetTest, TargetSearchAndReplaceWithGroups) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "a key=value;");
    editor.Call(ECM_TARGET_WHOLE_DOCUMENT);
    editor.Call(ECM_SET_SEARCH_OPTIONS, regexFlags);
    // Before any regular-expression search a regex replacement does nothing.
    EXPECT_EQ(editor.CallText(ECM_REPLACE_TARGET_REGEX, static_cast<std::uintptr_t>(-1), "\\1"), 0);
    EXPECT_EQ(editor.Text(), "a key=value;");
    const char *pattern = "([a-z]+)=([a-z]+)";
    // The search narrows the target from the whole text, 0 to 12, to the match "key=value" at 2 to
    // 11. The later replacement works on that range with the groups captured here.
    EXPECT_EQ(editor.CallText(ECM_FIND_IN_TARGET, std::strlen(pattern), pattern), 2);
    EXPECT_EQ(editor.Call(ECM_GET_TARGET_START), 2);
    EXPECT_EQ(editor.Call(ECM_GET_TARGET_END), 11);
    char group[16] = "";
    EXPECT_EQ(editor.Call(ECM_GET_REGEX_GROUP_TEXT, 2, reinterpret_cast<std::intptr_t>(group)), 5);
    EXPECT_STREQ(group, "value");
    // The buffer still holds "value" from the call before, so the empty string expected next shows
    // that a group without text writes a terminator too.
    EXPECT_EQ(editor.Call(ECM_GET_REGEX_GROUP_TEXT, 10, reinterpret_cast<std::intptr_t>(group)), 0);
    EXPECT_STREQ(group, "");
    // A length of -1 has the text measured up to its terminator. The result counts the expanded
    // text, "value:key" with 5 + 1 + 3 = 9 bytes, not the five characters of the template. The
    // match was also nine bytes long, so the target stays at 2 to 11.
    EXPECT_EQ(editor.CallText(ECM_REPLACE_TARGET_REGEX, static_cast<std::uintptr_t>(-1), "\\2:\\1"), 9);
    EXPECT_EQ(editor.Text(), "a value:key;");
    EXPECT_EQ(editor.Call(ECM_GET_TARGET_START), 2);
    EXPECT_EQ(editor.Call(ECM_GET_TARGET_END), 11);
    // A miss leaves the target where it was.
    EXPECT_EQ(editor.CallText(ECM_FIND_IN_TARGET, 3, "zzz"), -1);
    EXPECT_EQ(editor.Call(ECM_GET_TARGET_START), 2);
    // The filler is as long as the expected text, so the length alone would not tell them apart;
    // the string comparison does.
    char copied[16] = "untouched";
    EXPECT_EQ(editor.Call(ECM_COPY_TARGET_TEXT, 0, reinterpret_cast<std::intptr_t>(copied)), 9);
    EXPECT_STREQ(copied, "value:key");
}

TEST(SearchTargetTest, ReplaceTargetPlainTrimmedAndInVirtualSpace) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "the cat sat");
    editor.Call(ECM_SET_TARGET_RANGE, 4, 7);
    // "cat" and "cut" share their first and last letters, so just the "a" at 5 to 6 is replaced.
    // Both the result and the target cover that one byte, not the whole word.
    EXPECT_EQ(editor.CallText(ECM_REPLACE_TARGET_TRIMMED, static_cast<std::uintptr_t>(-1), "cut"), 1);
    EXPECT_EQ(editor.Text(), "the cut sat");
    EXPECT_EQ(editor.Call(ECM_GET_TARGET_START), 5);
    EXPECT_EQ(editor.Call(ECM_GET_TARGET_END), 6);
    editor.Call(ECM_SET_TARGET_RANGE, 0, 3);
    EXPECT_EQ(editor.CallText(ECM_REPLACE_TARGET, 1, "a"), 1);
    EXPECT_EQ(editor.Text(), "a cut sat");
    // Virtual space past a line end becomes spaces before the text.
    editor.Call(ECM_SET_TARGET_RANGE, 9, 9);
    // The text is nine bytes long here, so the target start lies three columns past its end. The
    // replacement grows the text to 13 bytes, yet its result is 1: the three filling spaces are
    // not counted.
    editor.Call(ECM_SET_TARGET_START_VIRTUAL_SPACE, 3);
    EXPECT_EQ(editor.CallText(ECM_REPLACE_TARGET, static_cast<std::uintptr_t>(-1), "!"), 1);
    EXPECT_EQ(editor.Text(), "a cut sat   !");
    // A target start past the end fails before anything changes.
    editor.Call(ECM_SET_TARGET_RANGE, 40, 41);
    EXPECT_EQ(editor.CallText(ECM_REPLACE_TARGET, 1, "x"), 0);
    EXPECT_NE(editor.Call(ECM_GET_STATUS), 0);
    EXPECT_EQ(editor.Text(), "a cut sat   !");
}

// A refused replacement must not read as done: callers counting
// replacements see 0.
TEST(SearchTargetTest, ReplaceTargetReturnsTheLengthReallyInserted) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "abc");
    // This has to follow the insertion, which a read-only document would refuse as well.
    editor.document->SetReadOnly(true);
    for (const unsigned int message : {ECM_REPLACE_TARGET, ECM_REPLACE_TARGET_TRIMMED}) {
        // The range is set anew for each message because a refused replacement leaves the target
        // empty, as the last check of the loop shows.
        editor.Call(ECM_SET_TARGET_RANGE, 0, 1);
        EXPECT_EQ(editor.CallText(message, 3, "xyz"), 0) << message;
        EXPECT_EQ(editor.Text(), "abc");
        EXPECT_EQ(editor.Call(ECM_GET_TARGET_START), editor.Call(ECM_GET_TARGET_END));
    }
}

// The caller's rewrite reads the target and writes the new text into the
// room the message gives; the target then holds it, in one undo step. A
// rewrite answering -1 or more than the room, or a target outside the text,
// changes nothing and tells nothing.
TEST(SearchTargetTest, RewriteTargetWritesTheNewTextIntoItsRoom) {
    struct Case {
        const char *name;
        const char *text;
        Position start;
        Position end;
        std::intptr_t capacity;
        const char *written; // null: the rewrite answers -1
        const char *expected;
        std::intptr_t result;
    };
    // Room is independent of the target's length: an empty target at 1 can take five bytes. An
    // empty answer is a success with result 0, distinct from the refusal -1.
    const Case cases[] = {
        {"same length", "the cat sat", 4, 7, 3, "CAT", "the CAT sat", 3},
        {"shorter", "a \t b", 1, 4, 3, " ", "a b", 1},
        {"longer, within the room", "ab", 1, 1, 5, "12345", "a12345b", 5},
        {"everything removed", "abc", 0, 3, 3, "", "", 0},
        {"left as it is", "abc", 0, 3, 3, nullptr, "abc", -1},
        {"more than the room", "abc", 0, 3, 2, "xyz", "abc", -1},
        {"target outside the text", "abc", 2, 9, 9, "x", "abc", -1},
    };
    // The callback captures nothing, so the row it plays and the text it was shown travel through
    // the context pointer.
    struct Rewrite {
        const Case *c;
        std::string read;
    };
    for (const Case &c : cases) {
        TestEditor editor;
        editor.CallText(ECM_INSERT_TEXT, 0, c.text);
        // With the insertion gone from the history and, below, from the recorded notifications,
        // whatever is found later comes from the rewrite.
        editor.Call(ECM_EMPTY_UNDO_BUFFER);
        editor.Call(ECM_SET_TARGET_RANGE, static_cast<std::uintptr_t>(c.start), c.end);
        editor.notifications.clear();
        Rewrite rewrite{&c, "<not called>"};
        TargetRewriteRecord record{
            .rewrite = [](void *context, const char *text, std::intptr_t length, char *out) -> std::intptr_t {
                auto *r = static_cast<Rewrite *>(context);
                r->read.assign(text, static_cast<std::size_t>(length));
                if (!r->c->written)
                    return -1;
                // Never past the room, whatever it answers.
                const auto answer = static_cast<std::intptr_t>(std::strlen(r->c->written));
                std::memcpy(out, r->c->written, static_cast<std::size_t>(std::min(answer, r->c->capacity)));
                // For "xyz" with room for 2, two bytes are copied but 3 is answered, so the answer
                // itself is what gets refused.
                return answer;
            },
            .context = &rewrite};
        EXPECT_EQ(editor.Call(ECM_REWRITE_TARGET, static_cast<std::uintptr_t>(c.capacity), Address(&record)), c.result)
            << c.name;
        EXPECT_EQ(editor.Text(), c.expected) << c.name;
        // The row whose target ends at 9 in a three-byte text is left out. In the others the
        // callback must have seen exactly the target's bytes, even where its answer is then
        // refused.
        if (c.end <= static_cast<Position>(std::strlen(c.text)))
            EXPECT_EQ(rewrite.read, std::string(c.text).substr(static_cast<std::size_t>(c.start),
                                                               static_cast<std::size_t>(c.end - c.start)))
                << c.name;
        if (c.result < 0) {
            EXPECT_TRUE(editor.NotificationsOf(ECN_MODIFIED).empty()) << c.name;
            EXPECT_EQ(editor.Call(ECM_CAN_UNDO), 0) << c.name;
            continue;
        }
        EXPECT_EQ(editor.Call(ECM_GET_TARGET_START), c.start) << c.name;
        EXPECT_EQ(editor.Call(ECM_GET_TARGET_END), c.start + c.result) << c.name;
        // A single undo must bring back the old text and leave nothing more to undo, although a
        // rewrite both removes and inserts.
        editor.Call(ECM_UNDO);
        EXPECT_EQ(editor.Text(), c.text) << c.name;
        EXPECT_EQ(editor.Call(ECM_CAN_UNDO), 0) << c.name;
    }
}

// Room no text could take beside the bytes kept is refused as memory no
// allocation gives: the rewrite is not called, the text and its history stay
// as they were, and the status says why. The large text is one whose room
// the document would take as its storage.
TEST(SearchTargetTest, RewriteTargetRefusesRoomTheTextCannotHold) {
    constexpr std::intptr_t largest = std::numeric_limits<std::intptr_t>::max();
    const std::string large(std::size_t{2} << 20, 'w');
    struct Case {
        const char *name;
        const std::string *text; // null: "the cat sat"
        Position start;
        Position end;
        std::intptr_t capacity;
    };
    // "the cat sat" keeps 8 of its 11 bytes beside the target. The largest room plus 8 overflows,
    // while the largest less 9 plus 8 still fits the type and must be refused all the same. The
    // large text keeps 10 bytes, so its last row adds up to exactly the largest value.
    const Case cases[] = {
        {"largest", nullptr, 4, 7, largest},
        {"largest less a few", nullptr, 4, 7, largest - 9},
        {"past the storage", nullptr, 4, 7, std::intptr_t{0x7FFFFFFF}},
        {"largest, large text", &large, 10, 2 << 20, largest},
        {"largest less the kept bytes, large text", &large, 10, 2 << 20, largest - 10},
    };
    for (const Case &c : cases) {
        const std::string text = c.text ? *c.text : std::string("the cat sat");
        TestEditor editor;
        editor.CallText(ECM_INSERT_TEXT, 0, text.c_str());
        editor.Call(ECM_EMPTY_UNDO_BUFFER);
        editor.Call(ECM_SET_TARGET_RANGE, static_cast<std::uintptr_t>(c.start), c.end);
        editor.notifications.clear();
        bool called = false;
        TargetRewriteRecord record{
            .rewrite = [](void *context, const char *, std::intptr_t, char *out) -> std::intptr_t {
                *static_cast<bool *>(context) = true;
                // Were the callback run, it would leave its mark both in the flag and, with 99
                // bytes written, in the text.
                std::memset(out, 'x', 99);
                return 99;
            },
            .context = &called};
        // Failed memory gives 0 together with a status, unlike the -1 of a rewrite that is refused
        // for its answer.
        EXPECT_EQ(editor.Call(ECM_REWRITE_TARGET, static_cast<std::uintptr_t>(c.capacity), Address(&record)), 0)
            << c.name;
        EXPECT_EQ(editor.Call(ECM_GET_STATUS), STATUS_OUT_OF_MEMORY) << c.name;
        EXPECT_FALSE(called) << c.name;
        // Comparing inside EXPECT_TRUE keeps a failure from printing two megabytes of text.
        EXPECT_TRUE(editor.Text() == text) << c.name;
        EXPECT_TRUE(editor.NotificationsOf(ECN_MODIFIED).empty()) << c.name;
        EXPECT_EQ(editor.Call(ECM_CAN_UNDO), 0) << c.name;
    }
}

TEST(SearchTargetTest, FindFromTheSearchAnchor) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "ab ab ab");
    // The anchor at 4 falls inside the second "ab", at 3 to 5. Searching forwards therefore skips
    // to 6, and searching backwards skips to 0.
    editor.Call(ECM_SET_SEL, 4, 4);
    editor.Call(ECM_SET_SEARCH_ANCHOR_FROM_SELECTION);
    EXPECT_EQ(editor.CallText(ECM_FIND_NEXT_FROM_ANCHOR, 0, "ab"), 6);
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 6);
    EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), 8);
    // Asking again gives 6 once more: the search starts from the stored anchor, not from the
    // selection the first match left.
    EXPECT_EQ(editor.CallText(ECM_FIND_NEXT_FROM_ANCHOR, 0, "ab"), 6);
    // Backwards the match must end before the anchor.
    EXPECT_EQ(editor.CallText(ECM_FIND_PREVIOUS_FROM_ANCHOR, 0, "ab"), 0);
    EXPECT_EQ(editor.CallText(ECM_FIND_NEXT_FROM_ANCHOR, 0, "zz"), -1);
    // The failed search leaves the caret at 0, on the match found backwards.
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 0);
}

TEST(SearchTargetTest, SelectOccurrences) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "foo x foo y foo");
    editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
    // Nothing selected: the word at the caret.
    editor.Call(ECM_SET_SEL, 7, 7);
    // With an empty selection the first call just selects the word around the caret, 6 to 9;
    // adding further ranges starts with the next call.
    editor.Call(ECM_SELECT_NEXT_OCCURRENCE);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_START), 6);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_END), 9);
    // Occurrences are looked for within the target, so it is set to the whole text before any are
    // added.
    editor.Call(ECM_TARGET_WHOLE_DOCUMENT);
    editor.Call(ECM_SELECT_NEXT_OCCURRENCE);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 2);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_N_START, 1), 12);
    // After the match at 12 the search wraps round to 0. Ranges are numbered in the order they
    // were added, so the one at 0 has index 2.
    editor.Call(ECM_SELECT_NEXT_OCCURRENCE);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 3);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_N_START, 2), 0);

    editor.Call(ECM_SET_SEL, 6, 9);
    editor.Call(ECM_SELECT_EVERY_OCCURRENCE);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 3);
    // The range added last, the wrapped one at 0, becomes the main selection.
    EXPECT_EQ(editor.Call(ECM_GET_MAIN_SELECTION), 2);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_N_START, 2), 0);
}

// An empty match would be found again at the same place for ever: selecting
// every occurrence stops after it.
TEST(SearchTargetTest, SelectEveryOccurrenceStopsAfterAnEmptyMatch) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "b*xyz");
    editor.Call(ECM_SET_MULTIPLE_SELECTION, 1);
    editor.Call(ECM_SET_SEARCH_OPTIONS, regexFlags);
    editor.Call(ECM_TARGET_WHOLE_DOCUMENT);
    // The selected "b*" is itself taken as the pattern, because the search options ask for regular
    // expressions. From 2 onwards it matches nothing but the empty text before "x", which adds one
    // range, 2 to 2, beside the original.
    editor.Call(ECM_SET_SEL, 0, 2);
    editor.Call(ECM_SELECT_EVERY_OCCURRENCE);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTIONS), 2);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_N_START, 1), 2);
    EXPECT_EQ(editor.Call(ECM_GET_SELECTION_N_END, 1), 2);
    editor.CheckInvariants();
}

} // namespace
} // namespace Tessera::Internal::Testing
