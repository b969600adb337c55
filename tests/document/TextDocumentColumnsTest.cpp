#include "document/TextDocument.h"

#include <gtest/gtest.h>

#include <string>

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
