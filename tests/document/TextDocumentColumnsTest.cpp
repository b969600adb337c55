#include "document/TextDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "document/LongLines.h"
#include "document/TextDocumentTestObserver.h"
#include "support/DocumentOfText.h"

namespace {

using namespace Tessera::Internal;
using Testing::DocumentOf;

TEST(TextDocumentColumns, ColumnsExpandTabsAndCountCharactersOnce) {
    struct Case {
        int codePage;
        std::string line;
        Position position;
        Column column;
    };
    const Case cases[] = {
        {65001, "a\tb", 2, 8},
        {65001, "abcdefgh\tb", 9, 16},
        {65001,
         "\xE2\x82\xAC"
         "b",
         3, 1},
        {65001,
         "\xE2\x82\xAC"
         "b",
         4, 2},
        {65001,
         "\xE2\x82\xAC"
         "b",
         2, 0}, // stops before a character that straddles the position
        {0,
         "\xE2\x82\xAC"
         "b",
         3, 3},
        {932,
         "\x88\x9F"
         "b",
         2, 1},
        {932,
         "\x88\x9F"
         "b",
         1, 0},
        {65001, "ab\r\ncd", 4, 2}, // the line end stops the count
        {65001, "abc", 10, 3},
    };
    for (const Case &c : cases) {
        auto document = DocumentOf(c.line, c.codePage);
        EXPECT_EQ(document->ColumnOfPosition(c.position, 0), c.column) << c.codePage << " " << c.position;
    }
    auto indented = DocumentOf("x\n  \tz");
    EXPECT_EQ(indented->LineIndentationColumns(1), 8);
    EXPECT_EQ(indented->LineIndentationColumns(2), 0);
    EXPECT_EQ(indented->LineIndentationColumns(-1), 0);
    EXPECT_EQ(indented->LineIndentEnd(1), 5);
    EXPECT_EQ(indented->LineIndentEnd(-1), 0);
    EXPECT_EQ(indented->ColumnOfPosition(6, -1), 9);
}

TEST(TextDocumentColumns, PositionAtColumn) {
    struct Case {
        std::string line;
        Column count;
        int mode;
        Position expected;
    };
    const Case cases[] = {
        {"\tabc", 5, 0, 0},
        {"\tabc", 4, 0x41, 1},
        {"\tabc", 9, 0, 2},
        {"\tabc", 0, 0, 0},
        {"\tabc", 40, 0, 4},
        {"\xE2\x82\xAC"
         "ab",
         2, 0, 4},
        {"\xE2\x82\xAC"
         "ab",
         2, 1, 4},
        {"\tabc", 2, 1, 2}, // characters: a tab is one
        {"\xE2\x82\xAC"
         "ab",
         2, 2, 0}, // bytes, moved back out of the character
        {"abc", 7, 2, 3},
    };
    for (const Case &c : cases) {
        auto document = DocumentOf(c.line + "\nnext");
        EXPECT_EQ(document->PositionAtColumn(0, c.count, -1, c.mode), c.expected) << c.count << " mode " << c.mode;
    }
}

TEST(TextDocumentColumns, LinePositionQueries) {
    auto document = DocumentOf("  ab\r\ncd\n\n");
    EXPECT_EQ(document->IndentEndOrLineStart(3), 2);
    EXPECT_EQ(document->IndentEndOrLineStart(2), 0);
    EXPECT_TRUE(document->IsLineStart(6));
    EXPECT_TRUE(document->IsLineEnd(4));
    EXPECT_FALSE(document->IsLineEnd(5));
    EXPECT_TRUE(document->IsAtOrAfterLineEnd(5));
    EXPECT_FALSE(document->IsAtOrAfterLineEnd(3));
    EXPECT_EQ(document->StartOfLineAt(7), 6);
    EXPECT_EQ(document->EndOfLineAt(7), 8);
    EXPECT_TRUE(document->CrLfAt(4));
    EXPECT_FALSE(document->CrLfAt(5));
    EXPECT_FALSE(document->CrLfAt(-1));
    EXPECT_EQ(document->ClampPosition(-5), 0);
    EXPECT_EQ(document->ClampPosition(50), document->Length());
    EXPECT_EQ(document->LineAfterOffset(0, 0), 1);
    EXPECT_EQ(document->LineAfterOffset(0, 7), 1);
    EXPECT_EQ(document->LineAfterOffset(0, 9), 2);
    EXPECT_EQ(document->LineAfterOffset(1, 100), document->LineCount());
}

TEST(TextDocumentColumns, CharacterCounts) {
    auto document = DocumentOf("\xF0\x9F\x98\x80"
                               "a\t\xC3\xA9");
    EXPECT_EQ(document->Utf16UnitsBetween(0, 4), 2);
    EXPECT_EQ(document->CharactersBetween(0, 4), 1);
    EXPECT_EQ(document->CharactersBetween(0, document->Length()), 4);
    EXPECT_EQ(document->Utf16UnitsBetween(0, document->Length()), 5);
    CharacterCountRecord record{0, document->Length(), 7, 9, 10, 1};
    document->AdvanceCharacterCounter(&record);
    EXPECT_EQ(record.characters, 14);
    EXPECT_EQ(record.columns, 9); // 1 + emoji + a, tab to 8, then one more
    EXPECT_EQ(record.reserved1, 7);
    EXPECT_EQ(record.reserved2, 9);
}

TEST(TextDocumentColumns, Paragraphs) {
    //                      lines: 0    1  2     3    4  5
    auto document = DocumentOf("p1a\np1b\n \np2a\np2b\n\t");
    const Position p2 = document->StartOfLine(3);
    EXPECT_EQ(document->ParagraphStartBefore(p2), 0);
    EXPECT_EQ(document->ParagraphStartBefore(p2 + 1), p2);
    EXPECT_EQ(document->ParagraphStartBefore(0), 0);
    EXPECT_EQ(document->ParagraphStartAfter(1), p2);
    EXPECT_EQ(document->ParagraphStartAfter(p2), document->EndOfLine(5));
    EXPECT_TRUE(document->IsBlankLine(2));
    EXPECT_TRUE(document->IsBlankLine(5));
    EXPECT_FALSE(document->IsBlankLine(0));
}

TEST(TextDocumentColumns, LineEndTextByMode) {
    TextDocument document;
    const struct {
        int mode;
        std::string text;
    } cases[] = {{0, "\r\n"}, {1, "\r"}, {2, "\n"}, {5, "\n"}};
    for (const auto &c : cases) {
        document.SetEndOfLineMode(c.mode);
        const TextView view = document.LineEndText();
        EXPECT_EQ(std::string(view.text, static_cast<std::size_t>(view.length)), c.text) << c.mode;
    }
}

TEST(TextDocumentColumns, CharacterClassesAndIndexesForward) {
    auto document = DocumentOf("a\xE2\x82\xAC\nb");
    document->AssignCharacterClass("-", 3);
    EXPECT_EQ(document->CharacterClassOf('-'), 3);
    unsigned char buffer[256];
    const int count = document->ListCharactersOfClass(3, buffer);
    EXPECT_GT(count, 0);
    document->ResetCharacterClasses(true);
    EXPECT_EQ(document->CharacterClassOf('-'), 2);
    document->RetainCharacterCountIndexes(2);
    EXPECT_EQ(document->ActiveCharacterCountIndexes(), 2);
    EXPECT_EQ(document->LineStartInIndex(1, 2), 3);
    EXPECT_EQ(document->LineOfIndexPosition(3, 2), 1);
    document->DropCharacterCountIndexes(2);
    EXPECT_EQ(document->ActiveCharacterCountIndexes(), 0);
}

} // namespace

namespace {

// Characters and columns of [start, end) walked a character at a time, as
// the count is defined, from running totals.
CharacterCountRecord WalkedCounts(TextDocument &document, Position start, Position end, Position characters,
                                  Column columns) {
    CharacterCountRecord record{start, end, 0, 0, characters, columns};
    for (Position p = start; p < end;) {
        record.characters++;
        record.columns =
            document.ByteAt(p) == '\t' ? document.TabWidth() * (record.columns / document.TabWidth() + 1) : columns + 1;
        columns = record.columns;
        const Position next = document.NextCharacterPosition(p, 1);
        if (next <= p)
            break;
        p = next;
    }
    return record;
}

// A long line (IsLongLine) is counted through pieces kept between counts:
// after any edits the counts between any two places of it equal a walk,
// whatever running totals they start from.
TEST(TextDocumentColumns, LongLineCountsEqualAWalkAfterEdits) {
    std::mt19937 random(70);
    static const char *const pieces[] = {"word", " ",    "\t", "\t\t", "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80",
                                         "\xC3", "\x80", "x",  "ab"};
    const auto somePieces = [&](std::size_t bytes) {
        std::string text;
        while (text.size() < bytes)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
        return text;
    };
    for (const int tabWidth : {4, 8}) {
        auto document = DocumentOf("before\n" + somePieces(longLineBytes + 20000) + "\nafter\n");
        document->SetTabWidth(tabWidth);
        for (int round = 0; round < 20; round++) {
            const Line line = 1;
            const Position lineStart = document->StartOfLine(line);
            const Position lineEnd = document->EndOfLine(line);
            for (int query = 0; query < 3; query++) {
                const Position a = std::uniform_int_distribution<Position>(lineStart, lineEnd)(random);
                const Position b = std::uniform_int_distribution<Position>(lineStart, lineEnd)(random);
                const Position start = query == 0 ? lineStart : std::min(a, b);
                const Position end = query == 1 ? lineEnd : std::max(a, b);
                const Position characters = std::uniform_int_distribution<Position>(0, 9)(random);
                const Column columns = std::uniform_int_distribution<Column>(0, 20)(random);
                CharacterCountRecord counted{start, end, 0, 0, characters, columns};
                document->AdvanceCharacterCounter(&counted);
                const CharacterCountRecord walked = WalkedCounts(*document, start, end, characters, columns);
                ASSERT_EQ(counted.characters, walked.characters) << round << " [" << start << ", " << end << ")";
                ASSERT_EQ(counted.columns, walked.columns) << round << " [" << start << ", " << end << ")";
            }
            // One to a hundred edits before the next counts (Replace All makes many).
            const int edits = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? 100 : 1;
            for (int e = 0; e < edits; e++) {
                const Position at = std::uniform_int_distribution<Position>(document->StartOfLine(line),
                                                                            document->EndOfLine(line))(random);
                if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
                    const std::string inserted = somePieces(std::uniform_int_distribution<std::size_t>(1, 40)(random));
                    document->InsertBytes(at, inserted.data(), static_cast<Position>(inserted.size()));
                } else {
                    document->RemoveRange(at,
                                          std::min<Position>(std::uniform_int_distribution<Position>(1, 3000)(random),
                                                             document->EndOfLine(line) - at));
                }
            }
        }
    }
}

// Counting a piece tells the length of the character it ends with from the
// bytes after it: a lead byte with its trail bytes missing is a character of
// its own, one with them all is one character with them. An edit a byte or
// two into the next piece can make or break that character, and so change
// the piece before it: the counts across the edit equal a walk.
TEST(TextDocumentColumns, AnEditJustInsideAPieceCountsTheCharacterBeforeItAgain) {
    struct Case {
        const char *name;
        std::string around; // from the last byte of the line's first piece on
        Position at;        // from the first byte of the second piece
        Position removed;
        std::string inserted;
    };
    const Case cases[] = {
        {"completed by an insertion", "\xE6\x97x", 1, 0, "\xA5"},
        {"completed by a removal", "\xE6\x97x\xA5", 1, 1, ""},
    };
    for (const Case &c : cases) {
        std::string line(static_cast<std::size_t>(longLineBytes) + 1000, 'a');
        line.replace(static_cast<std::size_t>(longLineCountPieceBytes) - 1, c.around.size(), c.around);
        auto document = DocumentOf(line + "\n");
        CharacterCountRecord before{0, document->EndOfLine(0), 0, 0, 0, 0};
        document->AdvanceCharacterCounter(&before);
        const Position at = longLineCountPieceBytes + c.at;
        document->RemoveRange(at, c.removed);
        document->InsertBytes(at, c.inserted.data(), static_cast<Position>(c.inserted.size()));
        const Position end = document->EndOfLine(0);
        CharacterCountRecord counted{0, end, 0, 0, 0, 0};
        document->AdvanceCharacterCounter(&counted);
        const CharacterCountRecord walked = WalkedCounts(*document, 0, end, 0, 0);
        EXPECT_EQ(counted.characters, walked.characters) << c.name;
        EXPECT_EQ(counted.columns, walked.columns) << c.name;
    }
}

} // namespace

namespace {

// The column of a position as the count is defined: a walk from its line's
// start, tabs to the next stop, a character straddling the position not
// counted.
Column WalkedColumn(TextDocument &document, Position position) {
    const Position end = std::min(position, document.Length());
    Position p = document.StartOfLine(document.LineOfPosition(position));
    Column column = 0;
    while (p < end) {
        const unsigned char byte = document.ByteAt(p);
        if (byte == '\r' || byte == '\n')
            break;
        const Position next = document.NextCharacterPosition(p, 1);
        if (next > end)
            break;
        column = byte == '\t' ? document.TabWidth() * (column / document.TabWidth() + 1) : column + 1;
        p = next;
    }
    return column;
}

// Where a walk from the line's start reaches count columns (with tabs to
// their stops, one never crossed past the count) or count characters.
Position WalkedPositionAtColumn(TextDocument &document, Line line, Column count, bool characters) {
    Position p = document.StartOfLine(line);
    const Position end = document.EndOfLine(line);
    Column reached = 0;
    while (reached < count && p < end) {
        if (!characters && document.ByteAt(p) == '\t') {
            const Column next = document.TabWidth() * (reached / document.TabWidth() + 1);
            if (next > count)
                break;
            reached = next;
            p++;
        } else {
            reached++;
            p = document.NextCharacterPosition(p, 1);
        }
    }
    return p;
}

// Columns and places of columns stated by hand, not by a walk that would
// share a mistake in the rule with the count: tabs at several columns going
// to their stops, characters of several bytes (one column each in UTF-8 and
// a double-byte code page, a column a byte in a single-byte one), a
// character straddling the place not counted, stray bytes, a tab never
// crossed past the column asked for, the line end ending the count. Each
// text is a short line, and the end of a long line whose counted pieces
// hold it: after a run of plain characters that leaves the count at a tab
// stop, a few bytes before a piece's end, so that the text lies across it.
TEST(TextDocumentColumns, ColumnsAndPlacesOfColumnsAsStatedByHand) {
    struct Case {
        int codePage;
        int tabWidth;
        std::string text;
        Position at;   // a place in the text
        Column column; // its column
    };
    const Case columns[] = {
        {65001, 8, "\tb", 1, 8},
        {65001, 8, "a\tb", 2, 8},
        {65001, 8, "abcdefg\tb", 8, 8},
        {65001, 8, "abcdefgh\tb", 9, 16},
        {65001, 8, "a\t\tb", 3, 16},
        {65001, 8, "a\t\tb", 4, 17},
        {65001, 8, "a\tbcdefghij\tk", 12, 24},
        {65001, 4, "a\tb", 2, 4},
        {65001, 4, "abcd\tb", 5, 8},
        {65001, 4, "abc\t\tb", 5, 8},
        {65001, 8, "\xE2\x82\xAC\tb", 4, 8},
        {65001, 8, "\xE6\x97\xA5\xE6\x97\xA5x", 7, 3},
        {65001, 8, "\xF0\x9F\x98\x80x", 5, 2},
        {65001, 8, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\t", 15, 8},
        {65001, 8, "\xE2\x82\xAC", 2, 0},
        {65001, 8, "x\xE2\x82\xAC\tb", 3, 1},
        {65001, 8, "\xC3x\x80\tb", 4, 8},
        {0, 8, "\xE2\x82\xAC\tb", 4, 8},
        {0, 8, "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 9, 9},
        {932, 8, "\x88\x9F\tb", 3, 8},
        {932, 8,
         "\x88\x9F\x88\x9F"
         "b",
         5, 3},
        {932, 8, "\x88\x9F", 1, 0},
        {65001, 8, "ab\r\ncd", 3, 2},
        {65001, 8, "a\tb\r\n", 4, 9},
    };
    struct Place {
        int codePage;
        int tabWidth;
        std::string text;
        Column column;
        int mode;       // 0 columns, 1 characters
        Position place; // in the text
    };
    const Place places[] = {
        {65001, 8, "a\tb", 5, 0, 1},
        {65001, 8, "a\tb", 8, 0, 2},
        {65001, 8, "a\tb", 9, 0, 3},
        {65001, 8, "a\tb", 2, 1, 2},
        {65001, 8, "abcdefg\tb", 8, 0, 8},
        {65001, 4, "ab\tc", 3, 0, 2},
        {65001, 4, "ab\tc", 4, 0, 3},
        {65001, 8, "\xE2\x82\xAC\tb", 1, 0, 3},
        {65001, 8,
         "\xE2\x82\xAC\xE2\x82\xAC"
         "b",
         2, 1, 6},
        {0, 8, "\xE2\x82\xAC\tb", 8, 0, 4},
        {932, 8, "\x88\x9F\tb", 8, 0, 3},
        {65001, 8, "ab\r\ncd", 10, 0, 2},
    };
    // The run before the text in the long line: a multiple of every tab
    // width above, ending 8 bytes before a piece's end.
    constexpr Position run = 5 * longLineCountPieceBytes - 8;
    for (const bool inLongLine : {false, true}) {
        const std::string before = inLongLine ? std::string(static_cast<std::size_t>(run), 'a') : "";
        const Position shift = inLongLine ? run : 0;
        for (const Case &c : columns) {
            auto document = DocumentOf("above\n" + before + c.text + "\nbelow\n", c.codePage);
            document->SetTabWidth(c.tabWidth);
            ASSERT_EQ(IsLongLine(document->StartOfLine(2) - document->StartOfLine(1)), inLongLine);
            EXPECT_EQ(document->ColumnOfPosition(document->StartOfLine(1) + shift + c.at, -1), shift + c.column)
                << (inLongLine ? "in a long line, " : "") << c.codePage << " " << c.tabWidth << " "
                << testing::PrintToString(c.text) << " at " << c.at;
        }
        for (const Place &c : places) {
            auto document = DocumentOf("above\n" + before + c.text + "\nbelow\n", c.codePage);
            document->SetTabWidth(c.tabWidth);
            EXPECT_EQ(document->PositionAtColumn(1, shift + c.column, -1, c.mode),
                      document->StartOfLine(1) + shift + c.place)
                << (inLongLine ? "in a long line, " : "") << c.codePage << " " << c.tabWidth << " "
                << testing::PrintToString(c.text) << " column " << c.column << " mode " << c.mode;
        }
    }
}

// A long line's columns, and the places of its columns (a Go To column), come
// from its counted pieces: in any code page, between edits, they equal a walk.
TEST(TextDocumentColumns, LongLineColumnsAndPlacesOfColumnsEqualAWalkAfterEdits) {
    std::mt19937 random(80);
    // Runs of plain characters long enough to be passed whole, with and
    // without tabs, among characters of several bytes and stray bytes.
    static const char *const pieces[] = {
        "{\"key\":[1,2,3],\"text\":\"a b c\",\"n\":12345},{\"key\":[4,5,6],\"text\":\"d e f\",\"n\":67890},",
        "\tint value = 42;\t\t// a comment of plain characters up to the end of the run\t",
        "word ",
        "\t",
        "\xC3\xA9",
        "\xE6\x97\xA5",
        "\xF0\x9F\x98\x80",
        "\xC3",
        "\x80",
        "\x88\x9F"};
    const auto somePieces = [&](std::size_t bytes) {
        std::string text;
        while (text.size() < bytes)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
        return text;
    };
    struct Case {
        int codePage;
        int tabWidth;
    };
    const Case cases[] = {{65001, 8}, {65001, 4}, {0, 8}, {932, 4}};
    for (const Case &c : cases) {
        auto document = DocumentOf("before\n" + somePieces(longLineBytes + 30000) + "\nafter\n", c.codePage);
        document->SetTabWidth(c.tabWidth);
        const Line line = 1;
        for (int round = 0; round < 6; round++) {
            const Position lineStart = document->StartOfLine(line);
            const Position lineEnd = document->EndOfLine(line);
            const Column columns = WalkedColumn(*document, lineEnd);
            for (int query = 0; query < 20; query++) {
                const Position at = std::uniform_int_distribution<Position>(lineStart, lineEnd)(random);
                ASSERT_EQ(document->ColumnOfPosition(at, -1), WalkedColumn(*document, at))
                    << c.codePage << " round " << round << " at " << at - lineStart;
                const Column count = std::uniform_int_distribution<Column>(0, columns + 10)(random);
                for (const int mode : {0, 1}) {
                    ASSERT_EQ(document->PositionAtColumn(line, count, -1, mode),
                              WalkedPositionAtColumn(*document, line, count, mode == 1))
                        << c.codePage << " round " << round << " column " << count << " mode " << mode;
                }
            }
            // Edits anywhere in the line before the next queries.
            for (int edit = 0; edit < 5; edit++) {
                const Position at = std::uniform_int_distribution<Position>(document->StartOfLine(line),
                                                                            document->EndOfLine(line))(random);
                const std::string inserted = somePieces(std::uniform_int_distribution<std::size_t>(1, 60)(random));
                document->InsertBytes(at, inserted.data(), static_cast<Position>(inserted.size()));
                const Position after = at + static_cast<Position>(inserted.size());
                document->RemoveRange(after, std::min(std::uniform_int_distribution<Position>(0, 200)(random),
                                                      document->EndOfLine(line) - after));
            }
        }
    }
}

} // namespace
