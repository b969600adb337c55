// The document and text messages: insertion status, getters with null and
// short buffers, styled ranges, line counts, per-line texts with caller
// lines, line-end types, character classes and indentation settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentLoader.h"
#include "document/TextDocument.h"
#include "editor/messages/MessageCatalogue.h"
#include "editor/messages/MessageRoutes.h"
#include "tests/editor/TestHost.h"

namespace Tessera::Internal::Testing {
namespace {

// A position may be anything from 0 to the length, or -1 for the caret. Text put in before the
// caret pushes it along (10 + 4 = 14), while text put in at the caret lands behind it.
TEST(DocumentTextMessagesTest, InsertTextChecksThePositionAndPlacesTheCaret) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "0123456789");
    editor.Call(ECM_GOTO_POS, 10);
    // Past the end: status 3 and nothing inserted.
    EXPECT_EQ(editor.CallText(ECM_INSERT_TEXT, 11, "x"), 0);
    EXPECT_EQ(editor.Call(ECM_GET_STATUS), 3);
    EXPECT_EQ(editor.Text(), "0123456789");
    // The status is put back so that the 0 checked at the end speaks for the later inserts alone.
    editor.Call(ECM_SET_STATUS, 0);
    // Before the caret: the caret moves with the text.
    editor.CallText(ECM_INSERT_TEXT, 3, "abcd");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 14);
    EXPECT_EQ(editor.Call(ECM_GET_ANCHOR), 14);
    // At the caret (-1): the caret stays.
    editor.CallText(ECM_INSERT_TEXT, static_cast<std::uintptr_t>(-1), "zz");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 14);
    EXPECT_EQ(editor.Text(), "012abcd3456789zz");
    // At the length itself is still inside.
    editor.CallText(ECM_INSERT_TEXT, 16, "!");
    EXPECT_EQ(editor.Call(ECM_GET_STATUS), 0);
    EXPECT_EQ(editor.Text(), "012abcd3456789zz!");
}

// Removing the old text and inserting the new one form a single undo step; otherwise one undo
// would leave the document empty instead of bringing back "old text".
TEST(DocumentTextMessagesTest, ReplaceAllTextReturnsOneAndPutsTheCaretAtTheStart) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "old text");
    editor.Call(ECM_GOTO_POS, 5);
    EXPECT_EQ(editor.CallText(ECM_REPLACE_ALL_TEXT, 0, "new"), 1);
    EXPECT_EQ(editor.Text(), "new");
    EXPECT_EQ(editor.Call(ECM_GET_CURRENT_POS), 0);
    EXPECT_EQ(editor.Call(ECM_REPLACE_ALL_TEXT, 0, 0), 0) << "null text: nothing";
    EXPECT_EQ(editor.Text(), "new");
    // One undo step restores the old text.
    editor.Call(ECM_UNDO);
    EXPECT_EQ(editor.Text(), "old text");
}

// The caret's line starts at 6, so caret 9 is at offset 3. With a buffer the message returns this
// offset, and without one the length needed: eleven characters and the line end make 12.
TEST(DocumentTextMessagesTest, CaretLineTextWithNullAndShortBuffers) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "first\nsecond line\nthird");
    editor.Call(ECM_GOTO_POS, 9);
    EXPECT_EQ(editor.Call(ECM_GET_CARET_LINE_TEXT, 0, 0), 12) << "null buffer: the line with its line end";
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    // The size counts characters without the terminator: size 4 writes "seco" and a fifth byte for
    // the 0. A caller therefore needs one byte more than the size it passes.
    EXPECT_EQ(editor.Call(ECM_GET_CARET_LINE_TEXT, 4, Address(buffer)), 3) << "offset of the caret in its line";
    EXPECT_EQ(std::string(buffer, 6), std::string("seco\0#", 6));
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(editor.Call(ECM_GET_CARET_LINE_TEXT, 0, Address(buffer)), 0);
    EXPECT_EQ(buffer[0], '#') << "size 0 writes nothing";
    EXPECT_EQ(editor.Call(ECM_GET_CARET_LINE_TEXT, sizeof buffer, Address(buffer)), 3);
    EXPECT_STREQ(buffer, "second line\n");
}

// The result is the style bytes, a 0, the characters and another 0, so n characters need 2n + 2
// bytes: 8 for the three from 1 to 4. An end of -1 stands for the end of the text. The returned
// count is n, not the number of bytes written.
TEST(DocumentTextMessagesTest, StyledTextRangeGivesStylesThenText) {
    TestEditor editor;
    editor.UseDocumentWithStyles();
    editor.CallText(ECM_INSERT_TEXT, 0, "abcdef");
    editor.Call(ECM_START_STYLING, 0);
    const unsigned char styles[] = {1, 2, 3, 4, 5, 6};
    editor.Call(ECM_WRITE_STYLES, 6, Address(styles));
    struct Case {
        std::intptr_t start;
        std::intptr_t end;
        std::intptr_t count;
        std::string expected;
    };
    const Case cases[] = {
        {.start = 1, .end = 4, .count = 3, .expected = std::string("\2\3\4\0bcd\0", 8)},
        {.start = 4, .end = -1, .count = 2, .expected = std::string("\5\6\0ef\0", 6)},
        {.start = 2, .end = 2, .count = 0, .expected = std::string("\0\0", 2)},
        // Reversed and outside the text: two empty strings, nothing before the buffer.
        {.start = 4, .end = 1, .count = 0, .expected = std::string("\0\0", 2)},
        {.start = -3, .end = 2, .count = 0, .expected = std::string("\0\0", 2)},
        {.start = 2, .end = 99, .count = 0, .expected = std::string("\0\0", 2)},
    };
    for (const Case &c : cases) {
        // The text pointer is set 4 bytes into the storage, which leaves filler on both sides to
        // show a write outside the result. The longest result takes 8 of the remaining 20 bytes.
        std::vector<char> storage(24, '#');
        TextRangeRecord range{};
        range.start = static_cast<decltype(range.start)>(c.start);
        range.end = static_cast<decltype(range.end)>(c.end);
        range.text = storage.data() + 4;
        EXPECT_EQ(editor.Call(ECM_GET_STYLED_TEXT_RANGE, 0, Address(&range)), c.count) << c.start << ".." << c.end;
        EXPECT_EQ(std::string(storage.data() + 4, c.expected.size()), c.expected) << c.start << ".." << c.end;
        EXPECT_EQ(std::string(storage.data(), 4), "####") << "nothing before the buffer";
        EXPECT_EQ(storage[4 + c.expected.size()], '#') << "nothing after the result";
    }
    EXPECT_EQ(editor.Call(ECM_GET_STYLED_TEXT_RANGE, 0, 0), 0);
}

// The styling start is held between 0 and the length, 6. A start kept at -5 would let the next
// styles be written before the store.
TEST(DocumentTextMessagesTest, StartStylingStaysInsideTheText) {
    TestEditor editor;
    editor.UseDocumentWithStyles();
    editor.CallText(ECM_INSERT_TEXT, 0, "abcdef");
    const struct {
        std::intptr_t asked;
        std::intptr_t styledTo;
    } cases[] = {{-5, 0}, {3, 3}, {6, 6}, {60, 6}};
    for (const auto &c : cases) {
        editor.Call(ECM_START_STYLING, static_cast<std::uintptr_t>(c.asked));
        EXPECT_EQ(editor.Call(ECM_GET_STYLED_TO), c.styledTo) << c.asked;
    }
    // Styling from the clamped start writes inside the text only.
    editor.Call(ECM_START_STYLING, static_cast<std::uintptr_t>(-5));
    // The fill covers positions 0 and 1, so position 2 must still have style 0.
    editor.Call(ECM_FILL_STYLES, 2, 9);
    EXPECT_EQ(editor.Call(ECM_GET_STYLE_AT, 0), 9);
    EXPECT_EQ(editor.Call(ECM_GET_STYLE_AT, 2), 0);
}

TEST(DocumentTextMessagesTest, LineCountsAndCharactersAtTheEdges) {
    TestEditor editor;
    EXPECT_EQ(editor.Call(ECM_GET_LINE_COUNT), 1) << "empty document";
    editor.CallText(ECM_INSERT_TEXT, 0, "a\r\nb\nc");
    EXPECT_EQ(editor.Call(ECM_GET_LINE_COUNT), 3);
    EXPECT_EQ(editor.Call(ECM_LINE_LENGTH, 0), 3);
    EXPECT_EQ(editor.Call(ECM_GET_CHAR_AT, 0), 'a');
    EXPECT_EQ(editor.Call(ECM_GET_CHAR_AT, static_cast<std::uintptr_t>(-1)), 0);
    EXPECT_EQ(editor.Call(ECM_GET_CHAR_AT, 6), 0);
    EXPECT_EQ(editor.Call(ECM_POSITION_AFTER, 1), 3) << "CR LF is one step";
    EXPECT_EQ(editor.Call(ECM_POSITION_BEFORE, 3), 1);
    // Position 5 starts the last line, so its column is 0 whatever line the second argument names;
    // position 6 is one column further.
    EXPECT_EQ(editor.Call(ECM_GET_COLUMN, 5, -1), 0);
    EXPECT_EQ(editor.Call(ECM_GET_COLUMN, 5), 0) << "the line is the position's, not lParam's";
    EXPECT_EQ(editor.Call(ECM_GET_COLUMN, 6, 0), 1);
    EXPECT_EQ(editor.Call(ECM_FIND_COLUMN, 2, 5), 6) << "past the line end: the line end";
}

// The message adds to what the counter holds, so a caller can count a text in several ranges. The
// first two fields give the range and the last two receive characters and columns.
TEST(DocumentTextMessagesTest, CountingCharactersAndColumnsAddsToTheCounter) {
    TestEditor editor;
    // In code page 65001, UTF-8, the bytes C3 A9 are one character. The five bytes of the text are
    // thus four characters, counting the line end.
    editor.Call(ECM_SET_CODE_PAGE, 65001);
    editor.CallText(ECM_INSERT_TEXT, 0, "\t\xC3\xA9x\n");
    // The column starts at 20, so the tab moves it to 24, and the three characters after it make
    // 27. A tab counted from 0 would give a different sum.
    std::int32_t counter[6] = {0, 5, 77, 88, 10, 20};
    editor.Call(ECM_COUNT_CHARACTERS_AND_COLUMNS, 0, Address(counter));
    EXPECT_EQ(counter[2], 77) << "fields the editor does not touch";
    EXPECT_EQ(counter[3], 88);
    EXPECT_EQ(counter[4], 10 + 4) << "the two-byte character counts once";
    EXPECT_EQ(counter[5], 24 + 3) << "the tab goes to the next multiple of 8";
    // A range that ends before it starts adds nothing: both totals keep the 1 they had.
    std::int32_t reversed[6] = {5, 0, 0, 0, 1, 1};
    editor.Call(ECM_COUNT_CHARACTERS_AND_COLUMNS, 0, Address(reversed));
    EXPECT_EQ(reversed[4], 1);
    EXPECT_EQ(reversed[5], 1);
}

// Searches take a mask with a bit for each marker number, so marker 3 is 1 << 3. The backward
// search starts at the last line when asked from beyond it, but finds nothing from a negative
// line.
TEST(DocumentTextMessagesTest, MarkersPreviousLooksOnlyAtRealLines) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "a\nb\nc\nd");
    const MessageResult handle = editor.Call(ECM_MARKER_ADD, 1, 3);
    EXPECT_GE(handle, 0);
    EXPECT_EQ(editor.Call(ECM_MARKER_ADD, 40, 3), -1) << "past the last line";
    EXPECT_EQ(editor.Call(ECM_MARKER_GET, 1), 1 << 3);
    // The handle belongs to this one marker: it gives the line back and later removes the marker
    // without naming line or number.
    EXPECT_EQ(editor.Call(ECM_LINE_OF_MARKER_HANDLE, static_cast<std::uintptr_t>(handle)), 1);
    EXPECT_EQ(editor.Call(ECM_MARKER_NEXT, 2, 1 << 3), -1);
    EXPECT_EQ(editor.Call(ECM_MARKER_PREVIOUS, 3, 1 << 3), 1);
    EXPECT_EQ(editor.Call(ECM_MARKER_PREVIOUS, 1000, 1 << 3), 1) << "from past the end";
    EXPECT_EQ(editor.Call(ECM_MARKER_PREVIOUS, static_cast<std::uintptr_t>(-1), 1 << 3), -1);
    editor.Call(ECM_DELETE_MARKER_BY_HANDLE, static_cast<std::uintptr_t>(handle));
    EXPECT_EQ(editor.Call(ECM_MARKER_GET, 1), 0);
}

// Every per-line text kind, with lines the caller may get wrong.
TEST(DocumentTextMessagesTest, PerLineTextsIgnoreLinesOutsideTheirStores) {
    // One row binds the four messages of a text kind, so the same steps run on all three and a
    // difference between their stores shows up under the kind's name.
    struct Kind {
        const char *name;
        unsigned int set;
        unsigned int get;
        unsigned int setStyle;
        unsigned int getStyle;
    };
    const Kind kinds[] = {
        {"margin", ECM_SET_LINE_MARGIN_TEXT, ECM_GET_LINE_MARGIN_TEXT, ECM_SET_LINE_MARGIN_STYLE,
         ECM_GET_LINE_MARGIN_STYLE},
        {"annotation", ECM_SET_ANNOTATION_TEXT, ECM_GET_ANNOTATION_TEXT, ECM_SET_ANNOTATION_STYLE,
         ECM_GET_ANNOTATION_STYLE},
        {"line end", ECM_SET_LINE_END_NOTE, ECM_GET_LINE_END_NOTE, ECM_SET_LINE_END_NOTE_STYLE,
         ECM_GET_LINE_END_NOTE_STYLE},
    };
    // The last value is past 32 bits. Cut down to 32 bits it would be 0, a real line, so a store
    // that narrows the line would put the text there instead of ignoring it.
    const std::intptr_t badLines[] = {-1, -1000, std::intptr_t{1} << 40};
    for (const Kind &kind : kinds) {
        // A new editor for each kind keeps the texts and the status of one kind from reaching the
        // next.
        TestEditor editor;
        editor.CallText(ECM_INSERT_TEXT, 0, "one\ntwo");
        for (const std::intptr_t line : badLines) {
            editor.CallText(kind.set, static_cast<std::uintptr_t>(line), "text");
            editor.Call(kind.setStyle, static_cast<std::uintptr_t>(line), 5);
            EXPECT_EQ(editor.Call(kind.get, static_cast<std::uintptr_t>(line), 0), 0) << kind.name << " " << line;
            EXPECT_EQ(editor.Call(kind.getStyle, static_cast<std::uintptr_t>(line)), 0) << kind.name << " " << line;
        }
        // A line outside the store is ignored quietly, unlike an insert position past the end,
        // which sets a status.
        EXPECT_EQ(editor.Call(ECM_GET_STATUS), 0) << kind.name;
        editor.CallText(kind.set, 1, "note");
        editor.Call(kind.setStyle, 1, 7);
        char buffer[8];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(editor.Call(kind.get, 1, 0), 4) << kind.name;
        EXPECT_EQ(editor.Call(kind.get, 1, Address(buffer)), 4) << kind.name;
        // The fifth byte keeps its filler, so the caller has to go by the returned length and must
        // not treat the buffer as a terminated string.
        EXPECT_EQ(std::string(buffer, 5), "note#") << kind.name << ": counted copy without terminator";
        EXPECT_EQ(editor.Call(kind.getStyle, 1), 7) << kind.name;
        // The address argument 0 is a null text, which removes the note instead of storing an
        // empty pointer.
        editor.Call(kind.set, 1, 0);
        EXPECT_EQ(editor.Call(kind.get, 1, 0), 0) << kind.name << ": null clears";
    }
}

// A margin text has either one style for all of it or a style for each character, and 256 stands
// for the second form. The styles getter tells them apart by its result: 0 for a single style,
// otherwise the number of characters.
TEST(DocumentTextMessagesTest, MarginStylesOfSingleAndPerCharacterTexts) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "one\ntwo");
    editor.CallText(ECM_SET_LINE_MARGIN_TEXT, 0, "abc");
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // A single style: one 0 byte and 0.
    EXPECT_EQ(editor.Call(ECM_GET_LINE_MARGIN_STYLES, 0, 0), 0);
    EXPECT_EQ(editor.Call(ECM_GET_LINE_MARGIN_STYLES, 0, Address(buffer)), 0);
    EXPECT_EQ(std::string(buffer, 2), std::string("\0#", 2));
    // Style 256 asks for per-character styles the block does not have yet:
    // they start as 0 rather than being read from nowhere.
    editor.Call(ECM_SET_LINE_MARGIN_STYLE, 0, 256);
    EXPECT_EQ(editor.Call(ECM_GET_LINE_MARGIN_STYLE, 0), 256);
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(editor.Call(ECM_GET_LINE_MARGIN_STYLES, 0, Address(buffer)), 3);
    EXPECT_EQ(std::string(buffer, 4), std::string("\0\0\0#", 4));
    const unsigned char styles[] = {4, 5, 6};
    // The message carries no length; it reads as many style bytes as the text has characters,
    // three for "abc", so the text has to be set first and the array has to cover it.
    editor.Call(ECM_SET_LINE_MARGIN_STYLES, 0, Address(styles));
    EXPECT_EQ(editor.Call(ECM_GET_LINE_MARGIN_STYLES, 0, 0), 3);
    EXPECT_EQ(editor.Call(ECM_GET_LINE_MARGIN_STYLES, 0, Address(buffer)), 3);
    EXPECT_EQ(std::string(buffer, 3), "\4\5\6");
    // The same for an annotation.
    editor.CallText(ECM_SET_ANNOTATION_TEXT, 1, "xy");
    editor.Call(ECM_SET_ANNOTATION_STYLE, 1, 256);
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(editor.Call(ECM_GET_ANNOTATION_STYLES, 1, Address(buffer)), 2);
    EXPECT_EQ(std::string(buffer, 3), std::string("\0\0#", 3));
    // The text "xy" has no line end, so the annotation takes up one line.
    EXPECT_EQ(editor.Call(ECM_GET_ANNOTATION_LINE_COUNT, 1), 1);
}

// Allowing a line-end type only records the container's wish. Which types are in use is worked out
// separately, so the two getters may differ, here 1 and 0.
TEST(DocumentTextMessagesTest, AllowedAndActiveLineEndTypesAreReadSeparately) {
    TestEditor editor;
    editor.Call(ECM_SET_CODE_PAGE, 65001);
    EXPECT_EQ(editor.Call(ECM_GET_ALLOWED_LINE_END_TYPES), 0);
    editor.Call(ECM_SET_ALLOWED_LINE_END_TYPES, 1);
    EXPECT_EQ(editor.Call(ECM_GET_ALLOWED_LINE_END_TYPES), 1) << "what the container allowed";
    EXPECT_EQ(editor.Call(ECM_GET_ACTIVE_LINE_END_TYPES), 0) << "no lexer supports Unicode line ends";
}

// The tests below show the numbers: 0 is whitespace, 2 punctuation and 3 word. A character has one
// class at a time, so giving "a" to whitespace takes it away from the word characters.
TEST(DocumentTextMessagesTest, CharacterClassesRoundTrip) {
    TestEditor editor;
    editor.CallText(ECM_SET_WORD_CHARACTERS, 0, "ab");
    EXPECT_EQ(editor.Call(ECM_GET_CHARACTER_CLASS, 'a'), 3);
    // Setting the word characters replaces the whole set: "c" is not listed and falls back to
    // punctuation.
    EXPECT_EQ(editor.Call(ECM_GET_CHARACTER_CLASS, 'c'), 2);
    std::vector<unsigned char> words(256);
    EXPECT_EQ(editor.Call(ECM_GET_WORD_CHARACTERS, 0, 0), 2);
    EXPECT_EQ(editor.Call(ECM_GET_WORD_CHARACTERS, 0, Address(words.data())), 2);
    std::string listed(words.begin(), words.begin() + 2);
    // The bytes are sorted first so that the check does not depend on the order in which the
    // getter lists them.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, "ab");
    editor.CallText(ECM_SET_WHITESPACE_CHARACTERS, 0, "a");
    EXPECT_EQ(editor.Call(ECM_GET_CHARACTER_CLASS, 'a'), 0);
    editor.CallText(ECM_SET_PUNCTUATION_CHARACTERS, 0, "b");
    EXPECT_EQ(editor.Call(ECM_GET_CHARACTER_CLASS, 'b'), 2);
    editor.Call(ECM_RESET_CHARACTER_CLASSES);
    EXPECT_EQ(editor.Call(ECM_GET_CHARACTER_CLASS, 'b'), 3);
    EXPECT_EQ(editor.Call(ECM_GET_CHARACTER_CLASS, '.'), 2);
    // Values from the caller that are no characters still have a class.
    for (const int codePage : {65001, 932, 0}) {
        // The three code pages take different ways to a class: 65001 is UTF-8, 932 has two-byte
        // characters and 0 has single bytes.
        editor.Call(ECM_SET_CODE_PAGE, static_cast<std::uintptr_t>(codePage));
        // 0x110000 is the first value after the last Unicode code point, 0x10FFFF. Used unchecked
        // as an index into a class table, it or the other two would reach outside.
        for (const std::intptr_t value : {std::intptr_t{-1}, std::intptr_t{0x110000}, std::intptr_t{0x7FFFFFFF}}) {
            const MessageResult found = editor.Call(ECM_GET_CHARACTER_CLASS, static_cast<std::uintptr_t>(value));
            EXPECT_GE(found, 0) << codePage << " " << value;
            EXPECT_LE(found, 4) << codePage << " " << value;
        }
    }
}

// Two bits hold the class of one high byte, so a packed byte covers four: 0xAA is 10 10 10 10 in
// binary, class 2 for 0x80 to 0x83.
TEST(DocumentTextMessagesTest, PackedHighByteClassesReadOnlyWhatTheCallerGave) {
    TestEditor editor;
    // One byte: bytes 0x80-0x83 become punctuation (class 2 in each 2-bit field);
    // the rest keep being word characters instead of being read past the array.
    const auto packed = std::make_unique<unsigned char[]>(1);
    packed[0] = 0xAA;
    editor.Call(ECM_SET_CHAR_CLASSES_PACKED, 1, Address(packed.get()));
    std::vector<unsigned char> punctuation(256);
    const MessageResult count = editor.Call(ECM_GET_PUNCTUATION_CHARACTERS, 0, Address(punctuation.data()));
    const std::string listed(punctuation.begin(), punctuation.begin() + count);
    EXPECT_NE(listed.find('\x80'), std::string::npos);
    EXPECT_NE(listed.find('\x83'), std::string::npos);
    // 0x84 is the first byte the array no longer describes, so it must not be listed as
    // punctuation.
    EXPECT_EQ(listed.find('\x84'), std::string::npos);
    // A negative count gives nothing to read: every high byte is a word
    // character again.
    editor.Call(ECM_SET_CHAR_CLASSES_PACKED, static_cast<std::uintptr_t>(-1), Address(packed.get()));
    // The four bytes from the first call are word characters again, so the list of punctuation is
    // shorter by exactly four.
    EXPECT_EQ(editor.Call(ECM_GET_PUNCTUATION_CHARACTERS, 0, Address(punctuation.data())), count - 4);
}

// A width that cannot be used leaves the last good one in place. A tab width of 0 is refused as
// well, which keeps it from ever being a divisor in the column sums.
TEST(DocumentTextMessagesTest, TabAndIndentWidthsRefuseNegativeValues) {
    TestEditor editor;
    editor.Call(ECM_SET_TAB_WIDTH, 4);
    editor.Call(ECM_SET_TAB_WIDTH, static_cast<std::uintptr_t>(-3));
    EXPECT_EQ(editor.Call(ECM_GET_TAB_WIDTH), 4);
    editor.Call(ECM_SET_TAB_WIDTH, 0);
    EXPECT_EQ(editor.Call(ECM_GET_TAB_WIDTH), 4) << "0 keeps the width";
    editor.Call(ECM_SET_INDENT, 2);
    editor.Call(ECM_SET_INDENT, static_cast<std::uintptr_t>(-2));
    EXPECT_EQ(editor.Call(ECM_GET_INDENT), 2);
    editor.CallText(ECM_INSERT_TEXT, 0, "x\n");
    // The indentation is given in columns: 8 columns at a tab width of 4 become two tab
    // characters, so the text of the line begins at position 2.
    editor.Call(ECM_SET_LINE_INDENTATION, 0, 8);
    EXPECT_EQ(editor.Call(ECM_GET_LINE_INDENTATION, 0), 8);
    EXPECT_EQ(editor.Call(ECM_GET_LINE_INDENT_POSITION, 0), 2) << "two tabs of four";
    // 0x1FF is cut to its low byte, 0xFF, and reads back like that; a caller must test the result
    // for nonzero and not compare it with 1.
    editor.Call(ECM_SET_BACKSPACE_UNINDENTS, 0x1FF);
    EXPECT_EQ(editor.Call(ECM_GET_BACKSPACE_UNINDENTS), 0xFF) << "the low byte, not normalised";
}

// Fills use the current indicator and fill value, so both are set first. The range is a start and
// a length: 2 and 4 cover positions 2 to 5, and the end reported, 6, is the first position after
// them.
TEST(DocumentTextMessagesTest, IndicatorFillAndQueries) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "0123456789");
    editor.Call(ECM_SET_INDICATOR_CURRENT, 3);
    editor.Call(ECM_SET_INDICATOR_FILL_VALUE, 0);
    EXPECT_EQ(editor.Call(ECM_GET_INDICATOR_FILL_VALUE), 1) << "0 becomes 1";
    editor.Call(ECM_INDICATOR_FILL_RANGE, 2, 4);
    // The answer is a mask of all indicators at the position, with bit 3 for indicator 3, while
    // the value message asks for one indicator and gives its fill value.
    EXPECT_EQ(editor.Call(ECM_INDICATORS_AT, 3), 1 << 3);
    EXPECT_EQ(editor.Call(ECM_INDICATOR_VALUE_AT, 3, 5), 1);
    EXPECT_EQ(editor.Call(ECM_INDICATOR_START, 3, 4), 2);
    EXPECT_EQ(editor.Call(ECM_INDICATOR_END, 3, 4), 6);
    editor.Call(ECM_INDICATOR_CLEAR_RANGE, 0, 10);
    EXPECT_EQ(editor.Call(ECM_INDICATORS_AT, 3), 0);
}

// Creating a document or a loader hands the caller a reference and does not touch the document
// being shown. The caller gives that reference back itself: by message for the document, through
// the loader's own method for the loader.
TEST(DocumentTextMessagesTest, CreatedDocumentsLeaveTheEditorsDocumentAlone) {
    TestEditor editor;
    const MessageResult own = editor.Call(ECM_GET_DOC_POINTER);
    const MessageResult created = editor.Call(ECM_CREATE_DOCUMENT, 100, 0x1);
    EXPECT_EQ(editor.Call(ECM_GET_DOC_POINTER), own);
    // The number is turned back into the handle type first and only then cast down with a check.
    // Going straight to TextDocument would skip any pointer adjustment between the two classes.
    auto *document = dynamic_cast<TextDocument *>(reinterpret_cast<DocumentHandle *>(created));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->CreationOptions() & 0x1, 0x1);
    editor.Call(ECM_RELEASE_DOCUMENT, 0, created);
    auto *loader = reinterpret_cast<DocumentLoader *>(editor.Call(ECM_CREATE_DOCUMENT_LOADER, 10, 0));
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->AppendLoadedData("abc", 3), 0);
    // The loaded text is attached as the editor's document without being copied in by an edit, so
    // there is nothing to undo afterwards.
    editor.Call(ECM_SET_DOC_POINTER, 0, reinterpret_cast<std::intptr_t>(loader->LoadedDocumentHandle()));
    EXPECT_EQ(editor.Text(), "abc");
    EXPECT_EQ(editor.Call(ECM_CAN_UNDO), 0) << "loading is not undoable";
    // This gives up the reference that came with creating the loader; the pointer must not be used
    // after it.
    loader->DropReference();
}

// 1 << 40 cut to 32 bits would be 0, a position the message accepts further down. It therefore has
// to be refused before it is narrowed, with the action count left as it was.
TEST(DocumentTextMessagesTest, UndoHistoryMessagesRefusePositionsBeyondThirtyTwoBits) {
    TestEditor editor;
    editor.Call(ECM_SET_UNDO_COLLECTION, 1);
    const MessageResult before = editor.Call(ECM_GET_UNDO_ACTION_COUNT);
    editor.Call(ECM_APPEND_UNDO_ACTION, 1, std::intptr_t{1} << 40);
    EXPECT_EQ(editor.Call(ECM_GET_STATUS), 1);
    EXPECT_EQ(editor.Call(ECM_GET_UNDO_ACTION_COUNT), before);
    // The refusal left status 1, so it is put back before checking that the valid action sets
    // none.
    editor.Call(ECM_SET_STATUS, 0);
    editor.Call(ECM_APPEND_UNDO_ACTION, 1, 0);
    EXPECT_EQ(editor.Call(ECM_GET_STATUS), 0);
    EXPECT_EQ(editor.Call(ECM_GET_UNDO_ACTION_COUNT), before + 1);
    // Here the large number is the length of the text. The string has one character, so going by
    // this length would read far past it.
    editor.Call(ECM_REPLACE_LAST_ACTION_TEXT, std::uintptr_t{1} << 40, reinterpret_cast<std::intptr_t>("x"));
    EXPECT_EQ(editor.Call(ECM_GET_STATUS), 1);
}

// Every message of these families with numbers for arguments, given values
// no caller should send: nothing may be read or written outside its store.
TEST(DocumentTextMessagesTest, ExtremeArgumentsStayInsideTheStores) {
    // Messages whose argument is a size to reserve or allocate.
    const unsigned int allocating[] = {ECM_RESERVE_TEXT, ECM_ALLOCATE_LINES, ECM_CREATE_DOCUMENT,
                                       ECM_CREATE_DOCUMENT_LOADER};
    // The smallest 32-bit value is written as a subtraction because 0x80000000 is an unsigned
    // constant: negated it stays positive and would arrive as 2147483648.
    const std::intptr_t values[] = {-1, 0x7FFFFFFF, -0x7FFFFFFF - 1, std::intptr_t{1} << 40, -(std::intptr_t{1} << 40)};
    // Going through the catalogue means that a message added to either family is tested without a
    // change here. Messages that take an address are skipped, since these numbers would be used as
    // pointers, and so are those that would try to reserve such sizes.
    for (const MessageEntry &entry : MessageCatalogue()) {
        const bool family = entry.family == MessageFamily::documentText || entry.family == MessageFamily::options;
        if (!family || TakesAddressArgument(entry.number) ||
            std::find(std::begin(allocating), std::end(allocating), entry.number) != std::end(allocating))
            continue;
        for (const std::intptr_t w : values) {
            // The second argument is 0, -1 or the same extreme as the first, so a message that
            // adds the two also meets sums out of range.
            for (const std::intptr_t l : {std::intptr_t{0}, std::intptr_t{-1}, w}) {
                // A new editor for every combination keeps an option changed by one message from
                // hiding or causing a failure in the next.
                TestEditor editor;
                editor.UseDocumentWithStyles();
                editor.CallText(ECM_INSERT_TEXT, 0, "one\ntwo\n\tthree");
                editor.Call(entry.number, static_cast<std::uintptr_t>(w), l);
                // The results are not compared, because any answer will do for such arguments;
                // what counts is that the editor's own state still holds together.
                editor.CheckInvariants();
            }
        }
    }
}

} // namespace
} // namespace Tessera::Internal::Testing
