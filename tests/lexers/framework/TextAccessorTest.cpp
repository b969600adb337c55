/*
 * Tests how a lexer reads text and writes styles through an accessor over a document. Each test
 * loads a short text, builds the accessor on it and compares its answers with written-out values
 * or with a plain reference computed in the test. Styles given to the accessor gather as pending
 * bytes and reach the document when a run cannot join them, when styling restarts elsewhere, or on
 * a flush, so the tests flush before they read styles back. Where the pattern of writes or the way
 * line starts are read matters, a recording document stands between the accessor and the real one.
 */
#include "lexers/framework/TextAccessor.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/LexerTestSupport.h"
#include "lexers/framework/PropertySet.h"
#include "lexers/framework/ScanContext.h"

namespace Tessera::Internal::TextAccessorTests {
namespace {

// Passes every call on to a document and records the style writes it passes,
// as (fill, length): FillStyle (true) or WriteStyles (false).
class StyleWriteRecorder final : public LexerDocument {
public:
    // Only a reference is kept, so the document must outlive the recorder; the tests declare its
    // owner first.
    explicit StyleWriteRecorder(TextDocument &document_) : document(document_) {}
    // In call order. An entry is added before the call is passed on, so a write is listed whatever
    // the document answers to it.
    std::vector<std::pair<bool, Position>> writes;

    int InterfaceVersion() override { return Inner().InterfaceVersion(); }
    void ReportErrorStatus(int status) override { Inner().ReportErrorStatus(status); }
    Position TextLength() override { return Inner().TextLength(); }
    // The pointers go on untouched, so the accessor reads the real document's storage and a null
    // view stays null.
    void GetTextAndStyleViews(SplitTextView *textView, SplitTextView *styleView) override {
        Inner().GetTextAndStyleViews(textView, styleView);
    }
    int StyleAtPosition(Position position) override { return Inner().StyleAtPosition(position); }
    Line LineOfPosition(Position position) override { return Inner().LineOfPosition(position); }
    Position StartOfLine(Line line) override { return Inner().StartOfLine(line); }
    int FoldLevelOfLine(Line line) override { return Inner().FoldLevelOfLine(line); }
    int SetFoldLevelOfLine(Line line, int level) override { return Inner().SetFoldLevelOfLine(line, level); }
    int LineStateOfLine(Line line) override { return Inner().LineStateOfLine(line); }
    int SetLineStateOfLine(Line line, int state) override { return Inner().SetLineStateOfLine(line, state); }
    void SetLineReadsAhead(Line line, bool readsAhead) override { Inner().SetLineReadsAhead(line, readsAhead); }
    void BeginStylingAt(Position position) override { Inner().BeginStylingAt(position); }
    bool FillStyle(Position length, int style) override {
        writes.emplace_back(true, length);
        return Inner().FillStyle(length, style);
    }
    bool WriteStyles(Position length, const unsigned char *styles) override {
        writes.emplace_back(false, length);
        return Inner().WriteStyles(length, styles);
    }
    void SelectIndicator(int indicator) override { Inner().SelectIndicator(indicator); }
    void FillIndicatorRange(Position position, int value, Position length) override {
        Inner().FillIndicatorRange(position, value, length);
    }
    void NotifyLexerStateChanged(Position start, Position end) override { Inner().NotifyLexerStateChanged(start, end); }
    int DocumentCodePage() override { return Inner().DocumentCodePage(); }
    bool IsLeadByte(unsigned char byte) override { return Inner().IsLeadByte(byte); }
    const char *ContiguousText() override { return Inner().ContiguousText(); }
    Column LineIndentationColumns(Line line) override { return Inner().LineIndentationColumns(line); }
    Position EndOfLine(Line line) override { return Inner().EndOfLine(line); }
    Position MoveByCharacters(Position position, Position count) override {
        return Inner().MoveByCharacters(position, count);
    }
    int DecodeCharacterAt(Position position, int *width) override { return Inner().DecodeCharacterAt(position, width); }
    int CharacterClassOf(int character) override { return Inner().CharacterClassOf(character); }

private:
    // The overrides all pass through here, so the document's own lexer interface answers them and
    // the recorder holds no text or style state that could drift from it.
    LexerDocument &Inner() { return *document.AsLexerDocument(); }
    TextDocument &document;
};

// Puts the storage's gap at the position by an insertion and removal there.
void MoveGap(TextDocument &document, Position position) {
    // The byte inserted is the very one removed, so the text ends as it began and only the place
    // where the storage is split changes.
    document.InsertBytes(position, "#", 1);
    document.RemoveRange(position, 1);
}

// Covers when runs are gathered into one write and when a run is passed on as a fill. Ten runs of
// 1000 show the gathering: four make 4000 pending, the fifth would make 5000 and does not fit, so
// 4000 are written and the fifth starts the buffer anew. That happens twice, and the last flush
// writes the remaining 2000.
TEST(TextAccessorTest, StyleBufferBatchesWrites) {
    struct Case {
        const char *name;
        std::vector<Position> runs;                    // run lengths, styled with 1, 2, 1, 2, ...
        std::vector<std::pair<bool, Position>> writes; // after the final flush
    };
    // With 10 bytes pending, a run of 5000 has to wait until those 10 are written, because styles
    // go into the document in order from where styling stands. With 4000 pending, a run of 500
    // does not fit; the 4000 go out, and 500 and 10 then leave together as 510.
    const Case cases[] = {
        {"runs of 1000", std::vector<Position>(10, 1000), {{false, 4000}, {false, 4000}, {false, 2000}}},
        {"long run after pending bytes", {10, 5000}, {{false, 10}, {true, 5000}}},
        {"4095 on an empty buffer is buffered", {4095}, {{false, 4095}}},
        {"4096 on an empty buffer is filled", {4096}, {{true, 4096}}},
        {"run that does not fit moves to the buffer start", {4000, 500, 10}, {{false, 4000}, {false, 510}}},
    };
    for (const Case &c : cases) {
        Position total = 0;
        for (Position run : c.runs)
            total += run;
        // The text is exactly as long as the runs together, so no run is cut at the document's end
        // and the recorded lengths are the buffer's doing alone.
        DocumentPointer owner = MakeLoadedDocument(std::string(static_cast<std::size_t>(total), 'x'));
        StyleWriteRecorder document(*owner);
        PropertySet properties;
        TextAccessor accessor(document, properties);
        accessor.StartStylingAt(0);
        Position position = 0;
        int style = 1;
        for (Position run : c.runs) {
            position += run;
            // The accessor takes the end of a run, not its length, hence the running sum.
            accessor.StyleUpTo(position, style);
            // Swaps 1 and 2, so neighbouring runs always differ and a run written at a wrong
            // offset shows at its borders.
            style = 3 - style;
            // Holds after every call, whichever way the run went: what the document has plus what
            // is pending is what was styled so far. After a fill the pending part is 0.
            EXPECT_EQ(owner->StyledTo() + accessor.PendingCount(), accessor.StyledEnd()) << c.name;
            // The buffer is never left full: 4095 bytes may stay pending, while 4096 go straight
            // to the document.
            EXPECT_LT(accessor.PendingCount(), TextAccessor::StyleBufferSize) << c.name;
        }
        accessor.Flush();
        EXPECT_EQ(document.writes, c.writes) << c.name;
        // Every byte got the style of its run.
        position = 0;
        style = 1;
        for (Position run : c.runs) {
            // The first and last bytes of a run are where a shifted or shortened write would show.
            EXPECT_EQ(document.StyleAtPosition(position), style) << c.name;
            EXPECT_EQ(document.StyleAtPosition(position + run - 1), style) << c.name;
            position += run;
            style = 3 - style;
        }
    }
}

// A run that ends at or before the styled end is empty and must be dropped. After styling up to 4,
// the calls for 4 and 2 neither move the end nor replace the pending 5s with 6 or 7.
TEST(TextAccessorTest, StyleUpToBackwardsChangesNothing) {
    DocumentPointer owner = MakeLoadedDocument("abcdef");
    TextDocument &document = *owner;
    PropertySet properties;
    TextAccessor accessor(document, properties);
    accessor.StartStylingAt(0);
    accessor.StyleUpTo(4, 5);
    accessor.StyleUpTo(4, 6);
    accessor.StyleUpTo(2, 7);
    EXPECT_EQ(accessor.StyledEnd(), 4);
    EXPECT_EQ(accessor.PendingCount(), 4);
    // Pending styles are not visible until written.
    EXPECT_EQ(accessor.StyleAt(0), 0);
    accessor.Flush();
    EXPECT_EQ(accessor.StyleAt(0), 5);
    EXPECT_EQ(accessor.StyleAt(3), 5);
    // Byte 4 lies just past the run and keeps the style 0 it was loaded with.
    EXPECT_EQ(accessor.StyleAt(4), 0);
}

// The flush between the two runs puts bytes 0 and 1 into the document while 2 and 3 stay pending,
// so one lookup has to choose between both places. For byte 3 the assigned style is 6, although
// the document still holds 0.
TEST(TextAccessorTest, AssignedStyleSeesPendingStyles) {
    DocumentPointer owner = MakeLoadedDocument("abcdef");
    TextDocument &document = *owner;
    PropertySet properties;
    TextAccessor accessor(document, properties);
    accessor.StartStylingAt(0);
    accessor.StyleUpTo(2, 5);
    accessor.Flush();
    accessor.StyleUpTo(4, 6);
    // Written, pending and not yet styled bytes.
    EXPECT_EQ(accessor.AssignedStyleAt(1), 5);
    EXPECT_EQ(accessor.AssignedStyleAt(2), 6);
    EXPECT_EQ(accessor.AssignedStyleAt(3), 6);
    EXPECT_EQ(accessor.AssignedStyleAt(4), 0);
    EXPECT_EQ(accessor.StyleAt(3), 0);
}

TEST(TextAccessorTest, StylingStopsAtTheDocumentEnd) {
    DocumentPointer owner = MakeLoadedDocument("abc");
    StyleWriteRecorder document(*owner);
    PropertySet properties;
    TextAccessor accessor(document, properties);
    {
        ScanContext context(0, 3, 0, accessor);
        while (context.More())
            context.Advance();
        // The scan ends one step past the text, at 4 for 3 bytes. The state change below therefore
        // happens beyond the end, and the run it closes must still cover 3 bytes only.
        EXPECT_EQ(context.currentPosition, 4);
        context.SetState(2);
    }
    accessor.Flush();
    EXPECT_EQ(accessor.StyledEnd(), 3);
    EXPECT_EQ(owner->StyledTo(), 3);
    // Exactly one write, so no empty or second one follows for the position past the end. The
    // assertion also guards the index used next.
    ASSERT_EQ(document.writes.size(), 1u);
    EXPECT_EQ(document.writes[0].second, 3);
}

// Bytes 1 and 2 are pending when styling restarts at 2. They have to be written before the
// position moves, or they would be lost or land at the new start.
TEST(TextAccessorTest, StartStylingAtFlushesFirst) {
    DocumentPointer owner = MakeLoadedDocument("abcdef");
    TextDocument &document = *owner;
    PropertySet properties;
    TextAccessor accessor(document, properties);
    accessor.StartStylingAt(1);
    accessor.StyleUpTo(3, 4);
    accessor.StartStylingAt(2);
    EXPECT_EQ(accessor.PendingCount(), 0);
    // The document's styled end goes back to the restart position, although byte 2 keeps the 4
    // written just before.
    EXPECT_EQ(document.StyledTo(), 2);
    EXPECT_EQ(document.StyleAtPosition(1), 4);
    EXPECT_EQ(document.StyleAtPosition(2), 4);
}

TEST(TextAccessorTest, ReadsThroughEitherSegment) {
    const std::string text = "hello\nworld";
    // The text has 11 bytes, so these put the split before it, inside "hello" and after it.
    for (Position gap : {Position{0}, Position{3}, Position{11}}) {
        DocumentPointer owner = MakeLoadedDocument(text);
        TextDocument &document = *owner;
        MoveGap(document, gap);
        SplitTextView view;
        document.GetTextAndStyleViews(&view, nullptr);
        // A gap at either end leaves one segment, however it is described.
        if (gap > 0 && gap < view.length) {
            ASSERT_EQ(view.frontLength, gap) << "the text is not split where the case needs it";
        }
        PropertySet properties;
        TextAccessor accessor(document, properties);
        std::string read;
        for (Position p = 0; p < accessor.Length(); p++)
            read.push_back(static_cast<char>(accessor.CharAt(p)));
        EXPECT_EQ(read, text) << "gap " << gap;
        // Reads outside the text, before its start as well as from its end on, give 0 instead of
        // touching storage.
        for (Position p : {Position{-1}, Position{11}, Position{12}, Position{14}})
            EXPECT_EQ(accessor.CharAt(p), 0) << "gap " << gap << " position " << p;
        char buffer[32];
        // The range starts before the split at 3 and ends after it, so the copy has to join both
        // segments.
        accessor.CopyRange(1, 9, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, "ello\nwor") << "gap " << gap;
    }
}

// A run of lower-case letters ends at the first other byte, at the limit or
// at the text's end, whatever its length (the scan takes four bytes a
// round), from any start and on either side of the storage's gap.
TEST(TextAccessorTest, SkipRunWhileStopsWhereTheRunEnds) {
    // The runs of letters are 10, 7, 2, 14 and 1 long, with an empty one between the two dashes.
    // Starting at every byte then leaves every remainder of a four-byte round, and the splits at 5
    // and 13 fall inside runs.
    const std::string text = "abcdefghij-klmnopq.rs--tuvwxyzabcdefg.h";
    const auto lower = [](int ch) { return ch >= 'a' && ch <= 'z'; };
    const auto length = static_cast<Position>(text.size());
    for (const Position gap : {Position{0}, Position{5}, Position{13}, length}) {
        DocumentPointer owner = MakeLoadedDocument(text);
        TextDocument &document = *owner;
        MoveGap(document, gap);
        PropertySet properties;
        TextAccessor accessor(document, properties);
        for (Position start = 0; start <= length; start++) {
            // Limits reach two past the text's end, where the end and not the limit has to stop
            // the scan.
            for (Position limit = start; limit <= length + 2; limit++) {
                Position expected = start;
                // The reference result, found one byte at a time and bounded by the nearer of
                // limit and text end.
                while (expected < std::min(limit, length) && lower(text[static_cast<std::size_t>(expected)]))
                    expected++;
                EXPECT_EQ(accessor.SkipRunWhile(start, limit, lower), expected)
                    << "gap " << gap << " start " << start << " limit " << limit;
            }
        }
    }
}

// The size given counts the closing zero: 20 letters copied into 8 bytes keep the first 7. Text
// that does not fit is cut, never written past the buffer.
TEST(TextAccessorTest, CopyRange) {
    DocumentPointer owner = MakeLoadedDocument("ABCDEFGHIJKLMNOPQRST");
    TextDocument &document = *owner;
    PropertySet properties;
    TextAccessor accessor(document, properties);
    char buffer[8];
    accessor.CopyRange(0, 20, buffer, 8);
    EXPECT_STREQ(buffer, "ABCDEFG");
    accessor.CopyRangeLower(2, 5, buffer, 8);
    EXPECT_STREQ(buffer, "cde");
    // An empty range must still end the string, since the buffer holds "cde" from the call before.
    accessor.CopyRange(5, 5, buffer, 8);
    EXPECT_STREQ(buffer, "");
    // A buffer of one byte has room for the closing zero alone.
    char one[1] = {'x'};
    accessor.CopyRange(0, 5, one, 1);
    EXPECT_EQ(one[0], '\0');
    std::string out = "old";
    // The text ends at 20, so positions 20 and 21 come out as zero bytes. The string keeps the
    // full length of 4, and its old content is replaced.
    accessor.CopyRangeToString(18, 22, out);
    EXPECT_EQ(out, std::string("ST\0\0", 4));
}

// Bytes and styles above 127 would turn negative if they passed through a signed char, so both are
// checked at such values. The styles go directly into the document, which needs its start position
// set first and no flush.
TEST(TextAccessorTest, HighBytesReadAsUnsigned) {
    DocumentPointer owner = MakeLoadedDocument("\xC3\xA9\xFF");
    TextDocument &document = *owner;
    document.BeginStylingAt(0);
    const unsigned char styles[] = {200, 255, 128};
    document.WriteStyles(3, styles);
    PropertySet properties;
    TextAccessor accessor(document, properties);
    EXPECT_EQ(accessor.CharAt(0), 0xC3);
    EXPECT_EQ(accessor.CharAt(2), 0xFF);
    EXPECT_EQ(accessor.StyleAt(0), 200);
    EXPECT_EQ(accessor.StyleAt(1), 255);
    EXPECT_EQ(accessor.StyleAt(2), 128);
}

TEST(TextAccessorTest, Matches) {
    DocumentPointer owner = MakeLoadedDocument("IfThen Else");
    TextDocument &document = *owner;
    PropertySet properties;
    TextAccessor accessor(document, properties);
    EXPECT_TRUE(accessor.MatchesAt(0, "IfThen"));
    EXPECT_FALSE(accessor.MatchesAt(0, "ifthen"));
    EXPECT_TRUE(accessor.MatchesAt(3, ""));
    EXPECT_TRUE(accessor.MatchesLowerWordAt(0, "ifthen"));
    // Position 6 is the space, so the word may begin with something other than a letter; the text
    // is lowered for the comparison, the word is given in lower case.
    EXPECT_TRUE(accessor.MatchesLowerWordAt(6, " else"));
    // "Else" ends the text, so the fifth letter would be read past the end and cannot match.
    EXPECT_FALSE(accessor.MatchesLowerWordAt(7, "elsex"));
}

// The character before a position is found from a character boundary, so a
// trail byte is never read as the ASCII character it equals.
TEST(TextAccessorTest, CharacterBefore) {
    struct Case {
        int codePage;
        const char *text;
        Position lineStart;
        Position position;
        int expected;
    };
    // In the first case the walk from the line start takes "a" as one byte and 0x95 with 0x5C as
    // one character ending at 3, giving 0x955C. In the second, the byte after that pair is a
    // backslash of its own. A position equal to the line start has nothing before it on its line
    // and gives 0, even with "a" on its left.
    const Case cases[] = {
        // 表 in code page 932 is 0x95 0x5C; ア is 0x83 0x41.
        {932, "a\x95\x5C\n", 0, 3, 0x955C},
        {932, "a\x95\x5C\\\n", 0, 4, '\\'},
        {932, "\x83\x41\x95\x5C", 0, 2, 0x8341},
        {932, "x\n\x95\x5C", 2, 4, 0x955C},
        // A lead byte cut by the position is a character of its own.
        {932, "ab\x95\x5C", 0, 3, 0x95},
        {932, "\\", 0, 1, '\\'},
        {932, "ab", 1, 1, 0},
        // Other encodings read the byte.
        {65001, "a\x95\x5C", 0, 3, '\\'},
        {0, "a\x95\x5C", 0, 3, '\\'},
    };
    for (const Case &c : cases) {
        DocumentPointer owner = MakeLoadedDocument(c.text, c.codePage);
        PropertySet properties;
        TextAccessor accessor(*owner, properties);
        EXPECT_EQ(accessor.CharacterBefore(c.lineStart, c.position), c.expected)
            << c.codePage << " " << c.text << " at " << c.position;
    }
}

// A lead byte and its trail byte are read as one character, so a trail byte
// that equals a backslash or quote is never taken for one; other encodings,
// a cut-off lead byte and positions outside the text read single bytes.
TEST(TextAccessorTest, CharacterAt) {
    struct Case {
        int codePage;
        const char *text;
        Position position;
        int expected;
        int width;
    };
    // A position outside the text gives 0 with a width of 1, so a caller that steps by the width
    // still moves on.
    const Case cases[] = {
        {932, "a\x95\x5C\"", 1, 0x955C, 2}, {932, "a\x95\x5C\"", 3, '"', 1},  {932, "a\x95\x5C\"", 0, 'a', 1},
        {0, "a\x95\x5C", 1, 0x95, 1},       {65001, "a\x95\x5C", 2, '\\', 1}, {932, "a\x95\x5C", 3, 0, 1},
        {932, "a\x95", 1, 0x95, 1},         {932, "a\x95\x5C", -1, 0, 1},
    };
    for (const Case &c : cases) {
        DocumentPointer owner = MakeLoadedDocument(c.text, c.codePage);
        PropertySet properties;
        TextAccessor accessor(*owner, properties);
        // Each case expects a width of at least 1, so a call that left this unset would fail.
        int width = 0;
        EXPECT_EQ(accessor.CharacterAt(c.position, width), c.expected)
            << c.codePage << " " << c.text << " at " << c.position;
        EXPECT_EQ(width, c.width) << c.codePage << " " << c.text << " at " << c.position;
    }
}

TEST(TextAccessorTest, LineIndentLevel) {
    struct Case {
        const char *text;
        Line line;
        int expected;
    };
    // The level is 0x400 plus the indent in columns, and 0x1000 more when the line has no visible
    // character. A tab goes on to the next multiple of 4: a tab and two spaces make 4 + 2 = 6, so
    // 0x406, while two spaces and a tab make 4, so 0x404. Three spaces before a line end give
    // 0x1403.
    const Case cases[] = {
        {"\t  x\n", 0, 0x406},  {"   \r\nx", 0, 0x1403}, {"x\n", 1, 0x1400}, // empty last line
        {"x\n    x", 1, 0x404},                   // the visible x is the document's last byte
        {"x\n    ", 1, 0x1404},                   // only blanks up to the document end
        {"  \tx", 0, 0x404},    {"x", 5, 0x1400}, // beyond the last line: the document length
    };
    for (const Case &c : cases) {
        DocumentPointer owner = MakeLoadedDocument(c.text);
        TextDocument &document = *owner;
        PropertySet properties;
        TextAccessor accessor(document, properties);
        EXPECT_EQ(accessor.LineIndentLevel(c.line), c.expected) << c.text;
    }
}

// Line starts come from reads of many lines at once; each must equal what
// the document gives line by line, in any order of asking, before the first
// line, past the last, across the ends of the runs read, and after an edit
// that leaves the later starts still to be shifted. Both the document's own
// read and the line-by-line one of a document without it are checked.
TEST(TextAccessorTest, StartOfLineMatchesTheDocument) {
    std::string text;
    // Line lengths repeat every 7 lines and two-byte line ends every 3, so the starts are unevenly
    // spaced and an answer for a neighbouring line does not pass by chance.
    for (int i = 0; i < 300; i++)
        text += std::string(static_cast<std::size_t>(i % 7), 'x') + (i % 3 == 0 ? "\r\n" : "\n");
    text += "last";
    DocumentPointer owner = MakeLoadedDocument(text);
    TextDocument &document = *owner;
    // Inserted inside line 100: the starts after it owe the shift.
    document.InsertBytes(document.StartOfLine(100) + 1, "yy", 2);
    // Counted after the edit, which adds no line: 300 ended lines and "last" make 301.
    const Line lineCount = document.LineCount();
    std::vector<Line> ascending;
    for (Line line = -3; line <= lineCount + 3; line++)
        ascending.push_back(line);
    const std::vector<Line> descending(ascending.rbegin(), ascending.rend());
    // Goes back and forth between distant lines, and asks for the neighbours 63 and 64, 127 and
    // 128, and the lines around the edited one in both directions.
    const std::vector<Line> jumps = {250, 5, 64, 63, 127, 128, 101, 100, 99, lineCount, lineCount - 1, -1, 0, 290};
    // Forwards single line-start lookups and overrides no call that gives many at once, so the
    // accessor has to ask line by line.
    StyleWriteRecorder lineByLine(document);
    PropertySet properties;
    // Both casts name the base type because the elements of a braced list in a range loop must
    // share one type.
    for (LexerDocument *source :
         {static_cast<LexerDocument *>(document.AsLexerDocument()), static_cast<LexerDocument *>(&lineByLine)}) {
        // The const view makes the first pointer the same type as the other two, whose vectors are
        // const.
        for (const std::vector<Line> *order : {&std::as_const(ascending), &descending, &jumps}) {
            // A new accessor for each order, so line starts read for one order cannot answer for
            // the next.
            TextAccessor accessor(*source, properties);
            for (const Line line : *order)
                EXPECT_EQ(accessor.StartOfLine(line), document.StartOfLine(line)) << "line " << line;
        }
    }
}

TEST(TextAccessorTest, EncodingKindAndProperties) {
    struct Case {
        int codePage;
        int kind;
    };
    for (const Case c : {Case{65001, EncodingUtf8}, Case{932, EncodingDoubleByte}, Case{0, EncodingSingleByte}}) {
        DocumentPointer owner = MakeLoadedDocument("x", c.codePage);
        TextDocument &document = *owner;
        PropertySet properties;
        properties.Store("fold", 4, "1", 1);
        TextAccessor accessor(document, properties);
        EXPECT_EQ(accessor.EncodingKind(), c.kind);
        EXPECT_EQ(accessor.PropertyNumber("fold", 4, 0), 1);
        // This key was not stored, so the default passed last comes back; for "fold" above, the
        // stored 1 wins over the default 0.
        EXPECT_EQ(accessor.PropertyNumber("lexer.lang", 10, 3), 3);
        EXPECT_STREQ(accessor.PropertyText("fold", 4), "1");
    }
}

} // namespace
} // namespace Tessera::Internal::TextAccessorTests
