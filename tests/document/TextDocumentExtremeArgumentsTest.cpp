// Every document operation that takes a position, a line, a count or a size,
// called with the values at and past the ends of their ranges: nothing may
// overflow (the sanitizer build stops on signed overflow), walk far outside
// the text or allocate without bound, and positions come back inside the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "document/TextDocumentTestObserver.h"
#include "document/lines/FoldBlockLines.h"
#include "tests/support/DocumentOfText.h"

namespace Tessera::Internal {
namespace {

using Testing::DocumentOf;
using Testing::TextOf;

// Both limits come from Position itself, so the tests follow if its width changes, but the shift
// by 40 in ExtremeValues needs a type of more than 41 bits.
constexpr Position Max = std::numeric_limits<Position>::max();
constexpr Position Min = std::numeric_limits<Position>::min();

// Values at the ends of the range and just outside the text.
const std::vector<Position> &ExtremeValues() {
    // Built on the first call and shared by every later one. The values jump from 1 to 1000, so
    // nothing lies near the end of the 32-byte sample, and 0 and 1 are the only ones that are a
    // line or position inside it. The values of 1 << 40 do not fit a 32-bit int, and Min + 1 and
    // Max - 1 catch code that guards only the exact limits.
    static const std::vector<Position> values = {Min, Min + 1, -(Position{1} << 40), -2,      -1, 0,
                                                 1,   1000,    Position{1} << 40,    Max - 1, Max};
    return values;
}

// 32 bytes in four lines, starting at 0, 9, 23 and 24. It mixes a tab, a CR LF pair, a bare LF, an
// empty line, characters of two, three and four UTF-8 bytes, and a last line without a line end.
// The expected values below depend on this layout.
const char SampleText[] = "\tint x;\r\n  caf\xC3\xA9 (\xE6\x97\xA5)\n\nend \xF0\x9F\x98\x80";

std::unique_ptr<TextDocument> SampleDocument(int codePage) {
    std::unique_ptr<TextDocument> document = DocumentOf(SampleText, codePage);
    document->SetAnnotationForLine(1, "note");
    document->AssignMarginText(1, "margin");
    document->AddMarker(1, 3);
    document->SetFoldLevelOfLine(1, 0x2401);
    return document;
}

// The end counts as inside, since Length() is the position after the last byte. Only the range is
// tested, not whether the position falls between two characters.
bool Inside(const TextDocument &document, Position position) {
    return position >= 0 && position <= document.Length();
}

// Calls check(document, its original length, value) for the sample document
// in each encoding family and every extreme value.
template <typename Check>
void ForEachDocumentAndValue(Check check) {
    for (const int codePage : {65001, 0, 932}) {
        SCOPED_TRACE(codePage);
        // One document serves all values of a code page, so edits made by check carry over to the
        // next value, while length keeps the size from before the first one.
        std::unique_ptr<TextDocument> document = SampleDocument(codePage);
        const Position length = document->Length();
        for (const Position v : ExtremeValues()) {
            SCOPED_TRACE(v);
            check(*document, length, v);
        }
    }
}

TEST(TextDocumentExtremeArguments, ReadingOperationsStayInsideTheText) {
    ForEachDocumentAndValue([](TextDocument &d, Position length, Position v) {
        for (const int direction : {-1, 1}) {
            EXPECT_TRUE(Inside(d, d.NextCharacterPosition(v, direction)));
            EXPECT_TRUE(Inside(d, d.SnapOutsideCharacter(v, direction, true)));
            EXPECT_TRUE(Inside(d, d.ExtendOverWordClass(v, direction, false)));
            EXPECT_TRUE(Inside(d, d.ExtendOverWordClass(v, direction, true)));
            EXPECT_TRUE(Inside(d, d.WordStartFrom(v, direction)));
            EXPECT_TRUE(Inside(d, d.WordEndFrom(v, direction)));
            // Backwards from at or before the start the answer is one past the position.
            const Position extent = d.SameStyleExtent(v, direction, direction > 0);
            // The second alternative admits a negative answer only for a backward search from a
            // negative position: -2 must give -1, and Min must give Min + 1.
            EXPECT_TRUE((extent >= 0 && extent <= length + 1) || (direction < 0 && v < 0 && extent == v + 1));
        }
        // Calls whose result is dropped still test something: they must return without a crash, a
        // sanitizer stop or an endless walk. Where a call takes two numbers, each is extreme in
        // turn while the other stays small.
        d.MoveByCharacters(v, 3);
        d.MoveByCharacters(3, v);
        d.MoveByUtf16Units(v, 3);
        d.MoveByUtf16Units(3, v);
        d.CharacterByteLengthAt(v, nullptr);
        d.DecodeCharacterAt(v, nullptr);
        d.CharacterValueAt(v);
        d.CharacterBefore(v);
        Utf16Character character;
        d.CharacterAsUtf16(v, character);
        d.IsWordStartUnchecked(v);
        d.EndsWordAt(v);
        d.IsWholeWordAt(v, 3);
        d.IsWholeWordAt(3, v);
        d.MatchesWordFlags(0x2, v, 3);
        d.MatchesWordFlags(0x2, 3, v);
        EXPECT_TRUE(Inside(d, d.PreviousWordPartStart(v)) || d.PreviousWordPartStart(v) == v);
        EXPECT_TRUE(Inside(d, d.NextWordPartStart(v)) || d.NextWordPartStart(v) == v);
        d.FindMatchingBrace(v, -1);
        d.FindMatchingBrace(19, v);
        d.StyleAtPosition(v);
        EXPECT_TRUE(d.LineOfPosition(v) >= 0 && d.LineOfPosition(v) < d.LineCount());
        EXPECT_TRUE(Inside(d, d.StartOfLine(v)));
        EXPECT_TRUE(Inside(d, d.EndOfLine(v)));
        EXPECT_TRUE(Inside(d, d.StartOfLineAt(v)));
        EXPECT_TRUE(Inside(d, d.EndOfLineAt(v)));
        d.IsLineStart(v);
        d.IsLineEnd(v);
        d.IsAtOrAfterLineEnd(v);
        EXPECT_TRUE(Inside(d, d.IndentEndOrLineStart(v)));
        EXPECT_TRUE(Inside(d, d.LineIndentEnd(v)));
        EXPECT_GE(d.LineIndentationColumns(v), 0);
        EXPECT_GE(d.ColumnOfPosition(v, -1), 0);
        EXPECT_GE(d.ColumnOfPosition(3, v), 0);
        for (const int mode : {0, 1, 2, 0x40}) {
            EXPECT_TRUE(Inside(d, d.PositionAtColumn(v, 4, -1, mode)));
            EXPECT_TRUE(Inside(d, d.PositionAtColumn(1, v, -1, mode)));
            EXPECT_TRUE(Inside(d, d.PositionAtColumn(1, 4, v, mode)));
            EXPECT_TRUE(Inside(d, d.PositionAtColumn(1, v, v, mode)));
        }
        const Line after = d.LineAfterOffset(v, 3);
        // LineCount() itself is allowed here, one past the last line, whereas LineOfPosition above
        // must name an existing line.
        EXPECT_TRUE(after >= 0 && after <= d.LineCount());
        const Line afterCount = d.LineAfterOffset(1, v);
        EXPECT_TRUE(afterCount >= 0 && afterCount <= d.LineCount());
        EXPECT_TRUE(Inside(d, d.ClampPosition(v)));
        d.CrLfAt(v);
        EXPECT_GE(d.CharactersBetween(v, length), 0);
        EXPECT_GE(d.CharactersBetween(0, v), 0);
        // The end of Max has to be cut to the text, and as each character takes at least one byte,
        // the count cannot exceed the byte length. For UTF-16 the bound doubles, because a
        // character needs at most two units.
        EXPECT_LE(d.CharactersBetween(v, Max), length);
        EXPECT_GE(d.Utf16UnitsBetween(v, length), 0);
        EXPECT_LE(d.Utf16UnitsBetween(v, Max), 2 * length);
        CharacterCountRecord record{v, Max, 0, 0, 0, 0};
        d.AdvanceCharacterCounter(&record);
        EXPECT_LE(record.characters, length);
        d.IsBlankLine(v);
        EXPECT_TRUE(Inside(d, d.ParagraphStartBefore(v)));
        EXPECT_TRUE(Inside(d, d.ParagraphStartAfter(v)));
        d.LineStartInIndex(v, 1);
        d.LineOfIndexPosition(v, 1);
        d.MarkerMaskOfLine(v, true);
        d.NextMarkedLine(v, ~0u);
        d.MarkerNumberOnLine(v, 0);
        // With a 64-bit Position and a 32-bit int the cast keeps the low bits: Max becomes -1, Max
        // - 1 becomes -2, and 1 << 40 becomes 0.
        d.MarkerNumberOnLine(1, static_cast<int>(v));
        d.MarkerHandleOnLine(v, 0);
        d.FoldLevelAt(v);
        d.FoldLevelOfLine(v);
        d.LineStateOfLine(v);
        d.FoldParentLine(v);
        d.LastChildLine(v, 0, -1);
        d.LastChildLine(1, 0, v);
        // A deep level given: no line before the text ends the walk.
        EXPECT_EQ(d.LastChildLine(std::min<Position>(v, -1), 0xFFF, -1), std::min<Position>(v, -1));
        FoldBlockLines block;
        d.FoldBlockAround(block, v, -1);
        d.FoldBlockAround(block, 1, v);
        d.MarginTextOf(v);
        d.AnnotationOf(v);
        d.LineEndNoteOf(v);
        d.AnnotationHeight(v);
        // Reading must leave the document untouched, which also means that each value meets the
        // same text.
        EXPECT_EQ(d.Length(), length);
        EXPECT_EQ(TextOf(d), SampleText);
    });
}

TEST(TextDocumentExtremeArguments, ChangingOperationsRefuseOrClamp) {
    ForEachDocumentAndValue([](TextDocument &d, Position length, Position v) {
        // Uses the length from before any edit. That stays correct because the values are either
        // at most 1 or at least 1000; a new value close to 32 could be misjudged once the text has
        // changed size.
        const bool outside = v < 0 || v > length;
        // The removal stands before && so that it runs for every value. Success is an error only
        // for an outside position; inside the text either result passes.
        EXPECT_FALSE(d.RemoveRange(v, 1) && outside);
        // From position 1 at most length - 1 bytes remain, 31 in the untouched sample, so a larger
        // count must be refused, as must zero or a negative one.
        EXPECT_FALSE(d.RemoveRange(1, v) && (v <= 0 || v > length - 1));
        EXPECT_FALSE(d.RemoveRange(v, v) && outside);
        if (outside)
            EXPECT_THROW(d.InsertBytes(v, "x", 1), std::exception);
        d.RemoveCharacterAt(v);
        // Values within the text are replaced by -1, so this call only ever gets a position
        // outside it.
        d.RemoveCharacterBefore(v > length ? v : -1);
        d.StyleUpTo(v);
        d.BeginStylingAt(v);
        d.FillStyle(v, 3);
        d.BeginStylingAt(2);
        d.FillStyle(v, 3);
        d.FillIndicatorRange(v, 1, 4);
        d.FillIndicatorRange(2, 1, v);
        d.FillIndicatorRange(v, 1, v);
        d.NotifyLexerStateChanged(v, 3);
        d.InvalidateStyleFrom(v);
        d.SetFoldLevelOfLine(v, 0x401);
        d.SetLineStateOfLine(v, 1);
        // A handle of zero or more means the marker was added, which must happen exactly for
        // existing lines. The current line count is used because earlier calls may have removed
        // text.
        EXPECT_EQ(d.AddMarker(v, 1) >= 0, v >= 0 && v < d.LineCount());
        d.AddMarkersOfMask(v, 1);
        d.DeleteMarker(v, 1);
        d.AssignMarginText(v, "m");
        d.AssignMarginStyle(v, 2);
        d.SetAnnotationForLine(v, "a");
        d.AssignAnnotationStyle(v, 2);
        d.AssignLineEndNote(v, "e");
        d.AssignLineEndNoteStyle(v, 2);
        d.ReplaceLineIndentation(v, 2);
        d.DeleteBackward(v > length ? v : 0, true);
        EXPECT_EQ(TextOf(d).size(), static_cast<size_t>(d.Length()));
    });
}

TEST(TextDocumentExtremeArguments, IndentationShiftsClampLinesAndRefuseHugeWidths) {
    std::unique_ptr<TextDocument> owner = SampleDocument(65001);
    TextDocument &d = *owner;
    // Requests for indentation wider than any screen are refused rather than
    // allocating the spaces.
    for (const Position huge : {Position{1} << 40, Max - 1, Max})
        d.ReplaceLineIndentation(0, huge);
    d.SetIndent(std::numeric_limits<int>::max());
    d.ShiftLineIndentation(true, Max, Min);
    EXPECT_EQ(TextOf(d), SampleText);
    // Lines outside the text are left out of a shift, quickly.
    d.SetIndent(4);
    d.ShiftLineIndentation(true, Max, Min);
    EXPECT_EQ(TextOf(d), "\t    int x;\r\n      caf\xC3\xA9 (\xE6\x97\xA5)\n\n    end \xF0\x9F\x98\x80");
    const std::string shifted = TextOf(d);
    // Both ranges lie wholly outside the text, one above and one below. The lines are indented by
    // now, so an unindent that wrongly reached them would show.
    d.ShiftLineIndentation(false, Max, Max - 1);
    d.ShiftLineIndentation(false, Min + 1, Min);
    EXPECT_EQ(TextOf(d), shifted);
}

TEST(TextDocumentExtremeArguments, IndentAndTabSettingsRefuseNegativeValues) {
    TextDocument d;
    d.SetTabWidth(4);
    d.SetIndent(2);
    d.SetIndent(-1);
    EXPECT_EQ(d.IndentSize(), 2);
    EXPECT_EQ(d.IndentSetting(), 2);
    d.SetIndent(std::numeric_limits<int>::min());
    EXPECT_EQ(d.IndentSize(), 2);
    d.SetTabWidth(-8);
    EXPECT_EQ(d.TabWidth(), 4);
    // Zero is accepted, unlike negative values, and makes the indent size follow the tab width,
    // still 4 because -8 was refused.
    d.SetIndent(0);
    EXPECT_EQ(d.IndentSize(), 4);
}

TEST(TextDocumentExtremeArguments, RemovalReachingPastTheEndIsRefused) {
    // position + length would overflow: the text stays as it is.
    struct Case {
        Position position;
        Position length;
    };
    // The text has 11 bytes. {1, Max} and {4, Max - 3} overflow by exactly one, while {0, 12} and
    // {11, 1} end one byte past the text without overflowing.
    const Case cases[] = {{Max, 1}, {1, Max}, {Max, Max}, {4, Max - 3}, {0, 12}, {11, 1}};
    std::unique_ptr<TextDocument> d = DocumentOf("0123456789a");
    for (const Case &c : cases) {
        EXPECT_FALSE(d->RemoveRange(c.position, c.length)) << c.position << "+" << c.length;
        EXPECT_EQ(TextOf(*d), "0123456789a");
    }
    // The counterpart to the refusals: 10 + 1 equals the length exactly, so the last byte can be
    // removed.
    EXPECT_TRUE(d->RemoveRange(10, 1));
    EXPECT_EQ(TextOf(*d), "0123456789");
}

TEST(TextDocumentExtremeArguments, CountsFromANegativeStartCountFromZero) {
    // Eight bytes hold four characters of 1, 2, 4 and 1 bytes. The four-byte one takes two UTF-16
    // units, giving five in total.
    std::unique_ptr<TextDocument> d = DocumentOf("a\xC3\xA9\xF0\x9F\x98\x80z");
    EXPECT_EQ(d->CharactersBetween(-5, 3), d->CharactersBetween(0, 3));
    EXPECT_EQ(d->CharactersBetween(Min, Max), 4);
    EXPECT_EQ(d->Utf16UnitsBetween(-5, 7), d->Utf16UnitsBetween(0, 7));
    EXPECT_EQ(d->Utf16UnitsBetween(Min, Max), 5);
}

} // namespace
} // namespace Tessera::Internal
