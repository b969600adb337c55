// Backslash names before the caret replaced by their character on Tab, and
// the lookup of both name tables.
#include "TesseraWindowFixture.h"

#include <string>

#include "win32/shortnames/ShortNameTables.h"
#include "win32/shortnames/ShortNames.h"

namespace Tessera::Win32::Testing {
namespace {

// Checks how short names become characters, first through direct calls to LookupShortNameCharacter
// and then through ECM_TAB in a real editor window. The lookup tests compare packed results for
// chosen names, then walk the raw name tables and look up what they find there. The window tests
// put a name in the document, set the caret or selection, send the Tab message and read the text
// back. Their refusal cases expect the text to stay exactly as it was.
struct KnownName {
    const char *name;
    // The low 16 bits hold the first UTF-16 unit and the high 16 bits the second, or zero if there
    // is none. For mbfA the units 0xD835 and 0xDC00 are a surrogate pair for U+1D400, while neqsim
    // is two characters, 0x2242 followed by the combining 0x0338.
    std::uint32_t packed;
};

TEST(ShortNameLookup, KnownNamesGiveTheirCharacters) {
    const KnownName names[] = {
        {.name = "1/2", .packed = 0x00BD},
        {.name = "0/3", .packed = 0x2189},
        {.name = "alpha", .packed = 0x03B1},
        {.name = "Rightarrow", .packed = 0x21D2},
        {.name = "^2", .packed = 0x00B2},
        {.name = "_2", .packed = 0x2082},
        {.name = "checkmark", .packed = 0x2713},
        {.name = "euro", .packed = 0x20AC},
        {.name = "neqsim", .packed = 0x2242 | (0x0338u << 16)},
        {.name = "lvertneqq", .packed = 0x2268 | (0xFE00u << 16)},
        {.name = "varsubsetneqq", .packed = 0x228A | (0xFE00u << 16)},
        {.name = "nsupseteqq", .packed = 0x2AC6 | (0x0338u << 16)},
        {.name = "mbfA", .packed = 0xD835 | (0xDC00u << 16)},
        {.name = "mitalpha", .packed = 0xD835 | (0xDEFCu << 16)},
        {.name = "mscrA", .packed = 0xD835 | (0xDC9Cu << 16)},
        {.name = "msansA", .packed = 0xD835 | (0xDDA0u << 16)},
        {.name = "mfrakA", .packed = 0xD835 | (0xDD04u << 16)},
        {.name = "infty", .packed = 0x221E},
        {.name = "^+", .packed = 0x207A},
        {.name = "_x", .packed = 0x2093},
        {.name = "^V", .packed = 0x2C7D},
        {.name = ":+1", .packed = 0xD83D | (0xDC4Du << 16)},
        {.name = ":100:", .packed = 0xD83D | (0xDCAFu << 16)},
        {.name = ":smile", .packed = 0xD83D | (0xDE04u << 16)},
        {.name = ":heart:", .packed = 0x2764},
        {.name = ":white_check_mark:", .packed = 0x2705},
        {.name = ":harp:", .packed = 0xD83E | (0xDE89u << 16)},
    };
    for (const KnownName &known : names)
        EXPECT_EQ(LookupShortNameCharacter(known.name, std::strlen(known.name)), known.packed) << known.name;
}

TEST(ShortNameLookup, UnknownAndMisshapenNamesGiveNothing) {
    // These include near misses of real names, a name one letter too long, colons with nothing
    // between them, and a first byte above 'z', where neither table has a name.
    const char *const unknown[] = {"alphx", "Qqqq", "alphaa", "smilezz", ":", "::", ":no_such_emoji_name", "\x7F"};
    for (const char *name : unknown)
        EXPECT_EQ(LookupShortNameCharacter(name, std::strlen(name)), 0u) << name;
    // The colon and 56 letters make 57 bytes, one more than the longest emoji name (54) typed with
    // both its colons.
    const std::string longEmoji = ":" + std::string(56, 'a');
    EXPECT_EQ(LookupShortNameCharacter(longEmoji.data(), longEmoji.size()), 0u);
}

struct TableBounds {
    const char *title;
    // A reference, not a copy, because the test compares its address to tell the emoji table from
    // the other one.
    const ShortNameTable &table;
    std::size_t longestName;
    char lowestFirst;
    char highestFirst;
    // A lower limit, not an exact count, so names can be added without changing the test.
    std::size_t fewestNames;
};

// Every name of both tables lies within the bounds the lookup relies on, in
// its first character's bucket, sorted, with the entry that finds it.
TEST(ShortNameLookup, TablesKeepTheirBoundsAndFindEveryName) {
    const TableBounds tables[] = {
        {.title = "LaTeX",
         .table = latexShortNames,
         .longestName = 25,
         .lowestFirst = '0',
         .highestFirst = 'z',
         .fewestNames = 2500},
        {.title = "emoji",
         .table = emojiShortNames,
         .longestName = 54,
         .lowestFirst = '+',
         .highestFirst = 'z',
         .fewestNames = 1430},
    };
    for (const TableBounds &bounds : tables) {
        std::size_t count = 0;
        // Kept across buckets, so the order is checked over the whole table. It starts empty,
        // which sorts before any name, and the strict comparison also fails on a duplicate.
        std::string previous;
        for (int bucket = 0; bucket < bounds.table.bucketCount; bucket++) {
            // The low half is the bucket's first entry index and the high half is one past its
            // last: 0x00050002 would cover entries 2, 3 and 4. Equal halves mean an empty bucket,
            // and the loop below does not run.
            const std::uint32_t range = bounds.table.bucketRanges[bucket];
            // Only the bucket stores a position in the names text. Entries hold just their
            // lengths, so the position of a later name comes from adding up those before it.
            std::size_t offset = bounds.table.bucketOffsets[bucket];
            for (std::uint32_t index = range & 0xFFFF; index < (range >> 16); index++) {
                const std::uint32_t entry = bounds.table.entries[index];
                // The low six bits count the name and the space after it, so "alpha" is stored as
                // 6 and gives 5 here.
                const std::size_t length = (entry & 0x3F) - 1;
                const std::string name(bounds.table.names + offset, length);
                // This stops the test at once, because a missing space means the offset is out of
                // step and the names after it would be cut in the wrong places.
                ASSERT_EQ(bounds.table.names[offset + length], ' ') << bounds.title << " " << name;
                EXPECT_GE(length, 1u) << bounds.title;
                EXPECT_LE(length, bounds.longestName) << bounds.title << " " << name;
                EXPECT_EQ(name[0] - bounds.table.firstCharacter, bucket) << bounds.title << " " << name;
                EXPECT_GE(name[0], bounds.lowestFirst) << bounds.title << " " << name;
                EXPECT_LE(name[0], bounds.highestFirst) << bounds.title << " " << name;
                EXPECT_LT(previous, name) << bounds.title;
                // Emoji names are stored without colons but looked up with them, so they are put
                // back here.
                const std::string typed = &bounds.table == &emojiShortNames ? ":" + name + ":" : name;
                EXPECT_NE(LookupShortNameCharacter(typed.data(), typed.size()), 0u) << bounds.title << " " << name;
                previous = name;
                // Steps over the name and its space to the start of the next name.
                offset += entry & 0x3F;
                count++;
            }
        }
        EXPECT_GE(count, bounds.fewestNames) << bounds.title;
    }
}

class ShortNameTabTest : public TesseraWindowTest {
protected:
    // Bit 1 asks for a name to be replaced and bit 0 lets Tab do its normal action if none was.
    // Tests that send 0x2 alone therefore see no inserted tab when a replacement is refused.
    static constexpr WPARAM tryNameThenTab = 0x3;
};

struct TabCase {
    const char *name;
    const char *text;
    // The UTF-8 bytes of the result, whose count is also the expected caret position.
    const char *expected;
};

TEST_F(ShortNameTabTest, TabReplacesTheNameBeforeTheCaret) {
    const TabCase cases[] = {
        {.name = "at the start", .text = "\\alpha", .expected = "\xCE\xB1"},
        {.name = "after a letter", .text = "x\\alpha", .expected = "x\xCE\xB1"},
        {.name = "fraction", .text = "\\1/2", .expected = "\xC2\xBD"},
        {.name = "pair", .text = "\\neqsim", .expected = "\xE2\x89\x82\xCC\xB8"},
        {.name = "emoji with closing colon", .text = "\\:smile:", .expected = "\xF0\x9F\x98\x84"},
        {.name = "emoji without closing colon", .text = "\\:smile", .expected = "\xF0\x9F\x98\x84"},
    };
    for (const TabCase &c : cases) {
        // Code page 65001 is UTF-8, the encoding in which the expected bytes are written.
        Core().document->SetCodePage(65001);
        SetText(c.text);
        const auto length = static_cast<std::uintptr_t>(Call(ECM_GET_LENGTH));
        Call(ECM_SET_SEL, length, static_cast<std::intptr_t>(length));
        Send(ECM_TAB, tryNameThenTab);
        EXPECT_EQ(Text(), c.expected) << c.name;
        // The caret must end just after the replacement. For \neqsim it moves from 7 back to 5, as
        // three bytes and two bytes replace the seven typed.
        EXPECT_EQ(Call(ECM_GET_CURRENT_POS), static_cast<std::intptr_t>(std::strlen(c.expected))) << c.name;
    }
}

TEST_F(ShortNameTabTest, WithoutABackslashOrWithASelectionTabKeepsItsNormalAction) {
    Core().document->SetCodePage(65001);
    SetText("alpha");
    Call(ECM_SET_SEL, 5, 5);
    Send(ECM_TAB, tryNameThenTab);
    EXPECT_NE(Text().find("alpha"), std::string::npos);
    // Only growth is checked, so the test holds whether Tab inserts a tab character or spaces.
    EXPECT_GT(Text().size(), 5u) << "the tab was inserted";
    SetText("\\alpha");
    // Selects "alpha" without its backslash. The selection ends at 6, where an empty selection
    // would have the name replaced.
    Call(ECM_SET_SEL, 1, 6);
    Send(ECM_TAB, 0x2);
    EXPECT_EQ(Text(), "\\alpha") << "a selection is never replaced; without bit 0 nothing else happens";
}

TEST_F(ShortNameTabTest, NothingIsReplacedWhileTheCompletionListIsShown) {
    Core().document->SetCodePage(65001);
    SetText("\\alpha");
    Call(ECM_SET_SEL, 6, 6);
    Call(ECM_AUTOC_SHOW, 0, reinterpret_cast<std::intptr_t>("alpha alphabet"));
    // Without a list on show, the unchanged text below would prove nothing about it.
    ASSERT_NE(Call(ECM_AUTOC_ACTIVE), 0);
    Send(ECM_TAB, 0x2);
    EXPECT_EQ(Text(), "\\alpha") << "Tab belongs to the list";
    Call(ECM_AUTOC_CANCEL);
    // Text and caret are as before, so the replacement now shows that the list alone held it back.
    Send(ECM_TAB, 0x2);
    EXPECT_EQ(Text(), "\xCE\xB1");
}

struct RefusedCase {
    const char *name;
    const char *text;
    // A byte position, used for both ends of the selection so that nothing is selected.
    std::intptr_t caret;
};

TEST_F(ShortNameTabTest, NamesThatCannotBeReplacedStay) {
    // Must outlive the cases, which keep a pointer to its characters. The backslash and 57 letters
    // put the caret at 58.
    const std::string longName = "\\" + std::string(57, 'a');
    const RefusedCase cases[] = {
        {.name = "caret after one byte", .text = "\\", .caret = 1},
        {.name = "unknown name", .text = "\\alphq", .caret = 6},
        {.name = "character outside names", .text = "\\al.pha", .caret = 7},
        {.name = "no backslash before the start", .text = "alpha", .caret = 5},
        {.name = "57 characters", .text = longName.c_str(), .caret = 58},
    };
    for (const RefusedCase &c : cases) {
        Core().document->SetCodePage(65001);
        SetText(c.text);
        Call(ECM_SET_SEL, static_cast<std::uintptr_t>(c.caret), c.caret);
        Send(ECM_TAB, 0x2);
        EXPECT_EQ(Text(), c.text) << c.name;
    }
    // A name and caret that are replaced when the document is writable, so read-only is the one
    // reason left for a refusal. The text goes in first because SetText itself edits the document.
    SetText("\\alpha");
    Call(ECM_SET_SEL, 6, 6);
    Call(ECM_SET_READ_ONLY, 1);
    Send(ECM_TAB, 0x2);
    EXPECT_EQ(Text(), "\\alpha") << "read-only";
    Call(ECM_SET_READ_ONLY, 0);
}

} // namespace
} // namespace Tessera::Win32::Testing
