/*
 * Checks how a TextDocument stores data per line and reports changes to it: markers, change
 * history bits, fold levels, and the texts shown beside, below and after lines. Most tests build a
 * LevelledDocument, which fills a document and then attaches a recording observer. They call the
 * document, compare the text form of the recorded notices, and read the state back. Taking the
 * notices also empties the record, so each comparison covers what happened since the take before
 * it. In the expected notices a zero line or height change is left out, and pos is the start of
 * the line concerned. The last test swaps a shared state object and counts destructions.
 */
#include "document/TextDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/ModelState.h"
#include "document/TextDocumentTestObserver.h"

namespace {

using namespace Tessera::Internal;
using Tessera::Internal::Testing::RecordingObserver;
using Lines = std::vector<std::string>;

// Both are flag bits joined by OR to a fold level such as 0x401: this one marks a line that can
// head a block, the next a blank line.
constexpr int header = 0x2000;
constexpr int white = 0x1000;

// A document with an observer attached, filled with the given text.
struct LevelledDocument {
    // The document is declared first, so it is destroyed last, after the observer it points to.
    TextDocument document;
    RecordingObserver observer;
    explicit LevelledDocument(const char *text = "", int options = 0) : document(options) {
        // The text goes in before the observer is attached, so a test never sees a notice for the
        // filling.
        document.InsertBytes(0, text, static_cast<Position>(std::strlen(text)));
        document.AttachObserver(&observer, nullptr);
    }
    // Detaching in the destructor body happens while both members are still alive. Left to member
    // destruction, the observer would go first and the document would hold a dangling pointer.
    ~LevelledDocument() { document.DetachObserver(&observer, nullptr); }
    void SetLevels(const std::vector<int> &levels) {
        for (std::size_t line = 0; line < levels.size(); line++)
            document.SetFoldLevelOfLine(static_cast<Line>(line), levels[line]);
        observer.Take();
    }
};

// Line starts of "ab\ncd\nef\ngh": 0, 3, 6, 9.
constexpr const char *fourLines = "ab\ncd\nef\ngh";

TEST(TextDocumentMarkers, AddMarkerInsideTheTextOnly) {
    struct Case {
        Line line;
        bool added;
        Lines notices;
    };
    const Case cases[] = {
        {-1, false, {}},
        {4, false, {}},
        {0, true, {"changed 0x200 pos=0 len=0 lines=0"}},
        {3, true, {"changed 0x200 pos=9 len=0 lines=0 line=3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // A new document for each case keeps the markers of one case out of the masks and
        // occurrence counts of the next.
        LevelledDocument d(fourLines);
        const int handle = d.document.AddMarker(c.line, 5);
        EXPECT_EQ(d.observer.Take(), c.notices);
        if (!c.added) {
            EXPECT_EQ(handle, -1);
            continue;
        }
        EXPECT_GT(handle, 0);
        EXPECT_EQ(d.document.LineOfMarkerHandle(handle), c.line);
        // The mask has one bit for each marker number, so number 5 alone gives 1 << 5 = 32.
        EXPECT_EQ(d.document.MarkerMaskOfLine(c.line, false), 1u << 5);
        EXPECT_EQ(d.document.MarkerNumberOnLine(c.line, 0), 5);
        EXPECT_EQ(d.document.MarkerHandleOnLine(c.line, 0), handle);
        // The second argument counts the occurrences on the line from 0. With a single marker,
        // index 1 is already past the end and both lookups give -1.
        EXPECT_EQ(d.document.MarkerNumberOnLine(c.line, 1), -1);
        EXPECT_EQ(d.document.MarkerHandleOnLine(c.line, 1), -1);
    }
}

// The same number may sit on a line twice. Each addition still gets its own handle, so a caller
// can remove one and keep the other.
TEST(TextDocumentMarkers, HandlesAreUniqueAndFindTheirLines) {
    LevelledDocument d(fourLines);
    const int first = d.document.AddMarker(1, 2);
    const int second = d.document.AddMarker(1, 2);
    const int third = d.document.AddMarker(3, 7);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_EQ(d.document.LineOfMarkerHandle(third), 3);
    // A handle that was never given out is looked up without harm and gives -1.
    EXPECT_EQ(d.document.LineOfMarkerHandle(12345), -1);
    EXPECT_EQ(d.document.NextMarkedLine(0, 1u << 2), 1);
    EXPECT_EQ(d.document.NextMarkedLine(2, 1u << 2), -1);
    EXPECT_EQ(d.document.NextMarkedLine(2, (1u << 2) | (1u << 7)), 3);
}

// The mask 0b1010'0001 has bits 0, 5 and 7 set, so three markers are added, but the observer hears
// of the line once.
TEST(TextDocumentMarkers, AddMarkersOfMaskAddsEachBitAndNotifiesOnce) {
    LevelledDocument d(fourLines);
    d.document.AddMarkersOfMask(2, 0b1010'0001u);
    EXPECT_EQ(d.observer.Take(), Lines{"changed 0x200 pos=6 len=0 lines=0 line=2"});
    EXPECT_EQ(d.document.MarkerMaskOfLine(2, false), 0b1010'0001u);
    // One occurrence per bit, in order from bit 0 up.
    EXPECT_EQ(d.document.MarkerNumberOnLine(2, 0) + d.document.MarkerNumberOnLine(2, 1) +
                  d.document.MarkerNumberOnLine(2, 2),
              0 + 5 + 7);
    // Index 3 is past the three occurrences, which shows that no bit was added twice.
    EXPECT_EQ(d.document.MarkerNumberOnLine(2, 3), -1);

    // An empty mask still notifies; a line outside the text does nothing.
    d.document.AddMarkersOfMask(1, 0);
    EXPECT_EQ(d.observer.Take(), Lines{"changed 0x200 pos=3 len=0 lines=0 line=1"});
    // Four lines are numbered 0 to 3, so 4 is the first line outside the text.
    d.document.AddMarkersOfMask(4, 1);
    d.document.AddMarkersOfMask(-1, 1);
    EXPECT_EQ(d.observer.Take(), Lines{});
}

// The notice depends on how a marker is removed. Removal by line names that line, while removal by
// handle or by number everywhere reports pos=0 and line=-1, so an observer can't tell from it
// which lines to redraw.
TEST(TextDocumentMarkers, DeletionNotices) {
    LevelledDocument d(fourLines);
    const int kept = d.document.AddMarker(1, 3);
    const int removed = d.document.AddMarker(1, 4);
    d.document.AddMarker(2, 4);
    d.document.AddMarker(2, 6);
    d.observer.Take();

    // A line without that marker is still reported.
    d.document.DeleteMarker(0, 3);
    EXPECT_EQ(d.observer.Take(), Lines{"changed 0x200 pos=0 len=0 lines=0"});

    d.document.DeleteMarkerByHandle(removed);
    EXPECT_EQ(d.observer.Take(), Lines{"changed 0x200 pos=0 len=0 lines=0 line=-1"});
    EXPECT_EQ(d.document.MarkerMaskOfLine(1, false), 1u << 3);
    EXPECT_EQ(d.document.LineOfMarkerHandle(kept), 1);

    // Everywhere: one notice for all lines, none when the number is nowhere.
    d.document.AddMarker(3, 4);
    d.observer.Take();
    d.document.DeleteMarkerEverywhere(4);
    EXPECT_EQ(d.observer.Take(), Lines{"changed 0x200 pos=0 len=0 lines=0 line=-1"});
    EXPECT_EQ(d.document.NextMarkedLine(0, 1u << 4), -1);
    EXPECT_EQ(d.document.MarkerMaskOfLine(2, false), 1u << 6);
    d.document.DeleteMarkerEverywhere(9);
    EXPECT_EQ(d.observer.Take(), Lines{});

    // -1 removes every marker of the line.
    d.document.AddMarker(2, 8);
    d.observer.Take();
    d.document.DeleteMarker(2, -1);
    EXPECT_EQ(d.observer.Take(), Lines{"changed 0x200 pos=6 len=0 lines=0 line=2"});
    EXPECT_EQ(d.document.MarkerMaskOfLine(2, false), 0u);
    EXPECT_EQ(d.document.MarkerMaskOfLine(1, false), 1u << 3);
}

// With no marker in the document this is the same as deleting a number that is nowhere: no notice.
TEST(TextDocumentMarkers, DeletingEverywhereInAnEmptyDocumentDoesNothing) {
    LevelledDocument d;
    d.document.DeleteMarkerEverywhere(1);
    EXPECT_EQ(d.observer.Take(), Lines{});
}

TEST(TextDocumentMarkers, MarkersFollowTheirLines) {
    struct Case {
        const char *name;
        Position position;
        const char *inserted; // null: remove removedLength bytes instead
        Position removedLength;
        Line expectedLine;
    };
    // The marker sits on line 2 ("ef").
    const Case cases[] = {
        {"lines inserted above", 0, "x\ny\n", 0, 4},         {"text inserted on the line", 7, "\nz", 0, 2},
        {"line end inserted after the line", 8, "\n", 0, 2}, {"line above removed", 0, nullptr, 3, 1},
        {"the line joins the line above", 5, nullptr, 1, 1}, {"the line below joins it", 8, nullptr, 1, 2},
        {"insertion after the text", 11, "\n\n", 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LevelledDocument d(fourLines);
        const int handle = d.document.AddMarker(2, 1);
        if (c.inserted)
            d.document.InsertBytes(c.position, c.inserted, static_cast<Position>(std::strlen(c.inserted)));
        else
            d.document.RemoveRange(c.position, c.removedLength);
        EXPECT_EQ(d.document.LineOfMarkerHandle(handle), c.expectedLine);
        // The number must travel with the handle, so the mask is read on the new line as well.
        EXPECT_EQ(d.document.MarkerMaskOfLine(c.expectedLine, false), 1u << 1);
    }
}

TEST(TextDocumentMarkers, RemovedLinesMergeTheirMarkersIntoTheLineAbove) {
    LevelledDocument d(fourLines);
    const int upper = d.document.AddMarker(1, 1);
    const int lower = d.document.AddMarker(2, 2);
    d.document.RemoveRange(3, 6); // "cd\nef\n" goes: lines 1 and 2 become one
    EXPECT_EQ(d.document.LineOfMarkerHandle(upper), 1);
    EXPECT_EQ(d.document.LineOfMarkerHandle(lower), 1);
    EXPECT_EQ(d.document.MarkerMaskOfLine(1, false), 0b110u);
}

// With true as second argument the mask also carries history bits above the marker bits: bit 23
// (21 + 2) for a modified line and bit 22 (21 + 1) for a saved change. With false only the markers
// are returned.
TEST(TextDocumentMarkers, ChangeHistoryBits) {
    TextDocument document;
    document.InsertBytes(0, fourLines, 11);
    // Change marks only start with an empty undo history.
    document.ClearUndoHistory();
    document.Storage().SetChangeMarking(true);
    // Marker number 0 gives the line a bit of its own, so each check below also shows that history
    // bits are added to the marker bits and don't replace them.
    document.AddMarker(1, 0);

    // Nothing changed yet.
    EXPECT_EQ(document.MarkerMaskOfLine(1, true), 1u);

    document.InsertBytes(4, "X", 1); // line 1: modified (edition 3)
    EXPECT_EQ(document.MarkerMaskOfLine(1, true), 1u | (1u << (21 + 2)));
    EXPECT_EQ(document.MarkerMaskOfLine(1, false), 1u);
    EXPECT_EQ(document.MarkerMaskOfLine(0, true), 0u);
    EXPECT_EQ(document.MarkerMaskOfLine(2, true), 0u);

    // After a save the line carries the saved edition; a new insertion on
    // it adds the modified edition beside it.
    document.MarkSavePoint();
    EXPECT_EQ(document.MarkerMaskOfLine(1, true), 1u | (1u << (21 + 1)));
    document.InsertBytes(3, "Y", 1);
    EXPECT_EQ(document.MarkerMaskOfLine(1, true), 1u | (1u << (21 + 1)) | (1u << (21 + 2)));

    // A deletion is reported on the line that holds its position, up to and
    // including the line end.
    const Position lineEnd = document.EndOfLine(2);
    document.RemoveRange(lineEnd - 1, 1);
    EXPECT_EQ(document.MarkerMaskOfLine(2, true), 1u << (21 + 2));
    EXPECT_EQ(document.MarkerMaskOfLine(3, true), 0u);

    // Out of the text: only markers, never history bits.
    EXPECT_EQ(document.MarkerMaskOfLine(-1, true), 0u);
    EXPECT_EQ(document.MarkerMaskOfLine(10, true), 0u);
}

// A paint asks about a line's marks once for each of its rows: a line of
// many change runs is read from the marks once while they stand, and read
// anew after any change of them, text changed or not.
TEST(TextDocumentMarkers, ALineOfManyChangesIsReadOnceWhileItsMarksStand) {
    TextDocument document;
    const std::string line(1000, 'a');
    const std::string text = line + "\n" + line;
    document.InsertBytes(0, text.data(), static_cast<Position>(text.size()));
    document.ClearUndoHistory();
    // Marking is switched on before the runs go in, since only edits made after that leave marks.
    // The insertions go from 1990 down to 10, so none of them shifts the places still to come.
    document.Storage().SetChangeMarking(true);
    // Runs of inserted text all along both lines.
    for (Position at = 1990; at > 0; at -= 10)
        document.InsertBytes(at, "x", 1);
    struct Step {
        const char *name;
        std::function<void()> change;
    };
    // The steps share one document and run in this order. The undo and redo steps act on the two
    // edits made after the save, so moving a step changes what the later ones do.
    const Step steps[] = {
        {"the marks as the insertions left them", [] {}},
        {"saved", [&] { document.MarkSavePoint(); }},
        {"a byte removed", [&] { document.RemoveRange(5, 1); }},
        {"a byte inserted", [&] { document.InsertBytes(7, "y", 1); }},
        {"the insertion undone", [&] { document.UndoOneStep(); }},
        {"undone back over the save point", [&] { document.UndoOneStep(); }},
        {"redone", [&] { document.RedoOneStep(); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The count is taken after the change, so walks made by the change itself don't matter.
        const std::size_t walks = document.ChangeMarkWalks();
        const unsigned int marks = document.MarkerMaskOfLine(0, true);
        EXPECT_EQ(document.MarkerMaskOfLine(0, true), marks);
        EXPECT_EQ(document.MarkerMaskOfLine(0, true), marks);
        EXPECT_EQ(document.ChangeMarkWalks(), walks + 1);
        // Another line of many runs asked in between: the first is read
        // from the marks again, and reads the same.
        document.MarkerMaskOfLine(1, true);
        EXPECT_EQ(document.MarkerMaskOfLine(0, true), marks);
        EXPECT_EQ(document.ChangeMarkWalks(), walks + 3);
    }
}

// Marking can start at once here because a new document has no undo history. Both inserted lines
// carry the modified bit 23, the same as 21 + 2 above.
TEST(TextDocumentMarkers, ChangeHistoryOfAnInsertedLine) {
    TextDocument document;
    document.Storage().SetChangeMarking(true);
    document.InsertBytes(0, "one\ntwo\n", 8);
    EXPECT_EQ(document.MarkerMaskOfLine(0, true), 1u << 23);
    EXPECT_EQ(document.MarkerMaskOfLine(1, true), 1u << 23);
    EXPECT_EQ(document.MarkerMaskOfLine(2, true), 0u); // the empty last line
}

TEST(TextDocumentFoldStructure, FoldLevelsAndParents) {
    LevelledDocument d("a\nb\nc\nd\ne");
    d.SetLevels({0x400 | header, 0x401 | header, 0x402, 0x401, 0x400});
    EXPECT_EQ(d.document.FoldLevelAt(1), 0x401 | header);
    // Lines outside the text read as the base level 0x400, which is also what each line goes back
    // to once the levels are cleared.
    EXPECT_EQ(d.document.FoldLevelAt(-1), 0x400);
    EXPECT_EQ(d.document.FoldLevelAt(99), 0x400);
    struct Case {
        Line line;
        Line parent;
    };
    for (const Case c : {Case{0, -1}, Case{1, 0}, Case{2, 1}, Case{3, 0}, Case{4, -1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(d.document.FoldParentLine(c.line), c.parent);
    }
    d.document.ClearFoldLevels();
    EXPECT_EQ(d.document.FoldLevelAt(1), 0x400);
    EXPECT_EQ(d.document.FoldParentLine(2), -1);
    // SetLevels emptied the record, so this shows that neither the queries nor ClearFoldLevels
    // sent a notice.
    EXPECT_EQ(d.observer.Take(), Lines{});
}

// Finds the last line of the block headed by a line, walking down while the lines are deeper than
// the starting level. Blank lines at the end are the delicate part, since they may belong to this
// block or to the one around it.
TEST(TextDocumentFoldStructure, LastChildLine) {
    struct Case {
        const char *name;
        std::vector<int> levels;
        Line line;
        int level;
        Line lastLine;
        Line expected;
    };
    const Case cases[] = {
        {"a trailing blank line is left out", {0x401 | header, 0x402, 0x402, 0x402 | white, 0x400}, 0, 0, -1, 2},
        {"only the last of two blank lines is left out",
         {0x401 | header, 0x402, 0x402, 0x402 | white, 0x402 | white, 0x400},
         0,
         0,
         -1,
         3},
        {"a blank line before the header's own level stays",
         {0x401 | header, 0x402, 0x402, 0x402 | white, 0x401},
         0,
         0,
         -1,
         3},
        {"a header folding nothing is its own block", {0x401 | header, 0x401, 0x402}, 0, 0, -1, 0},
        {"the block runs to the end of the text", {0x400 | header, 0x401, 0x401, 0x401}, 0, 0, -1, 3},
        {"the last line of the text is its own block", {0x400, 0x400 | header, 0x401}, 2, 0, -1, 2},
        {"a given level replaces the line's", {0x400 | header, 0x401 | header, 0x402, 0x401, 0x400}, 1, 0x400, -1, 3},
        {"the walk ends at the given last line", {0x400 | header, 0x401, 0x401, 0x401, 0x401}, 0, 0, 2, 2},
        {"blank lines carry the walk past the last line",
         {0x400 | header, 0x401, 0x401 | white, 0x401 | white, 0x401},
         0,
         0,
         2,
         4},
        {"a last line beyond the text means the text's last line", {0x400 | header, 0x401, 0x401}, 0, 0, 50, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A text with n - 1 line ends has n lines, the last one empty, so there is exactly one
        // line for each level.
        std::string text;
        for (std::size_t i = 1; i < c.levels.size(); i++)
            text += "x\n";
        LevelledDocument d(text.c_str());
        d.SetLevels(c.levels);
        EXPECT_EQ(d.document.LastChildLine(c.line, c.level, c.lastLine), c.expected);
    }
}

// The text is 10 lines of 2 bytes and an empty last line, 20 bytes in all. The walk asks for
// styling in steps as it goes, and the observer answers 4 bytes at a time.
TEST(TextDocumentFoldStructure, LastChildLineStylesAheadOfTheWalk) {
    LevelledDocument d("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n");
    d.SetLevels({0x400 | header, 0x401, 0x401, 0x401, 0x401, 0x401, 0x401, 0x401, 0x401, 0x401, 0x401});
    // The container styles two lines at a time when asked.
    std::vector<Position> asked;
    d.observer.onStylingNeeded = [&](TextDocument *document, Position position) {
        asked.push_back(position);
        // Styling goes on from where it stopped. The length is capped at what is left, so the last
        // call can't run past the end of the text.
        document->BeginStylingAt(document->StyledTo());
        document->FillStyle(std::min<Position>(4, document->Length() - document->StyledTo()), 1);
    };
    EXPECT_EQ(d.document.LastChildLine(0, 0, -1), 10);
    // An assertion that stops the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(asked.empty());
    // Requests reach further ahead as the walk goes on, and never go back.
    for (std::size_t i = 1; i < asked.size(); i++)
        EXPECT_GE(asked[i], asked[i - 1]);
    EXPECT_EQ(asked.front(), d.document.StartOfLine(3));
    EXPECT_EQ(d.document.StyledTo(), d.document.Length());
}

// Nothing styles the text (no lexer, no container answering): the walk over
// a long block still ends, without its look-ahead growing past the text.
TEST(TextDocumentFoldStructure, LastChildLineOverTextThatIsNeverStyled) {
    std::string text;
    std::vector<int> levels = {0x400 | header};
    for (int i = 0; i < 400; i++) {
        text += "x\n";
        levels.push_back(0x401);
    }
    LevelledDocument d(text.c_str());
    d.SetLevels(levels);
    EXPECT_EQ(d.document.LastChildLine(0, 0, -1), 400);
    EXPECT_EQ(d.document.StyledTo(), 0);
}

TEST(TextDocumentFoldStructure, FoldBlockAround) {
    struct Case {
        const char *name;
        std::vector<int> levels;
        Line line;
        Line lastLine;
        FoldBlockLines expected;
    };
    // Lines: 0 header 0x400, 1-2 inside, 3 header 0x401, 4-5 inside it,
    // 6 back at 0x401, 7 outside (0x400).
    const std::vector<int> nested = {0x400 | header, 0x401, 0x401, 0x401 | header, 0x402, 0x402, 0x401, 0x400};
    const Case cases[] = {
        {"a line outside any block", nested, 7, 20, {-1, -1, -1, -1}},
        {"a header line", nested, 3, 20, {3, 5, 2, 6}},
        {"a line inside the inner block", nested, 4, 20, {3, 5, 2, 6}},
        {"a line of the outer block", nested, 1, 20, {0, 6, -1, 3}},
        {"the outer header", nested, 0, 20, {0, 6, -1, 3}},
        {"a line after the inner block", nested, 6, 20, {0, 6, 5, 7}},
        {"the block is cut after the last line given", nested, 3, 3, {3, 4, 2, 5}},
        {"a blank line climbs to the block above", {0x400 | header, 0x401, 0x401 | white, 0x400}, 2, 20, {0, 2, -1, 3}},
        {"a blank line left out of the inner block belongs to the outer one",
         {0x400 | header, 0x401 | header, 0x402, 0x402 | white, 0x400},
         3,
         20,
         {0, 3, 2, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        for (std::size_t i = 1; i < c.levels.size(); i++)
            text += "x\n";
        LevelledDocument d(text.c_str());
        d.SetLevels(c.levels);
        FoldBlockLines block;
        // A stale value is put in first, so the case outside any block shows that -1 is really
        // written and not just left from construction.
        block.blockStart = 99;
        d.document.FoldBlockAround(block, c.line, c.lastLine);
        EXPECT_EQ(block.blockStart, c.expected.blockStart);
        EXPECT_EQ(block.blockEnd, c.expected.blockEnd);
        EXPECT_EQ(block.firstChangeableBefore, c.expected.firstChangeableBefore);
        EXPECT_EQ(block.firstChangeableAfter, c.expected.firstChangeableAfter);
    }
}

TEST(TextDocumentLineTexts, MarginTextOnAnyLine) {
    LevelledDocument d(fourLines);
    d.document.AssignMarginText(1, "note");
    d.document.AssignMarginText(9, "far"); // beyond the text: no range check
    d.document.AssignMarginStyle(1, 7);
    EXPECT_EQ(d.observer.Take(),
              (Lines{"changed 0x10000 pos=3 len=0 lines=0 line=1", "changed 0x10000 pos=11 len=0 lines=0 line=9",
                     "changed 0x10000 pos=3 len=0 lines=0 line=1"}));
    LineTextWithStyles text = d.document.MarginTextOf(1);
    // Stops the test on null, as the next line builds a string from the pointer. Length is passed
    // along with it, so a terminating zero isn't relied on.
    ASSERT_NE(text.text, nullptr);
    EXPECT_EQ(std::string(text.text, static_cast<std::size_t>(text.length)), "note");
    EXPECT_FALSE(text.multipleStyles);
    EXPECT_EQ(text.style, 7);
    EXPECT_EQ(text.styles, nullptr);
    EXPECT_STREQ(d.document.MarginTextOf(9).text, "far");

    // One style byte for each byte of "note". The call takes no count, so an array shorter than
    // the text must not be passed.
    const unsigned char styles[] = {1, 2, 3, 4};
    d.document.AssignMarginStyleBytes(1, styles);
    EXPECT_EQ(d.observer.Take(), Lines{"changed 0x10000 pos=3 len=0 lines=0 line=1"});
    text = d.document.MarginTextOf(1);
    EXPECT_TRUE(text.multipleStyles);
    // 256 is one more than a style byte can hold, so it can't be mistaken for a real single style
    // while separate style bytes are in place.
    EXPECT_EQ(text.style, 256);
    ASSERT_NE(text.styles, nullptr);
    EXPECT_EQ(std::vector<unsigned char>(text.styles, text.styles + 4), std::vector<unsigned char>(styles, styles + 4));

    // No text: null pointers and length 0.
    text = d.document.MarginTextOf(2);
    EXPECT_EQ(text.text, nullptr);
    EXPECT_EQ(text.length, 0);
    EXPECT_EQ(text.styles, nullptr);

    // Null removes the text and still sends a notice for the line.
    d.document.AssignMarginText(1, nullptr);
    EXPECT_EQ(d.observer.Take(), Lines{"changed 0x10000 pos=3 len=0 lines=0 line=1"});
    EXPECT_EQ(d.document.MarginTextOf(1).text, nullptr);
}

// Each of the three lines is reported even when none had a margin text, unlike annotations and
// line-end notes, which stay silent when there is nothing to erase.
TEST(TextDocumentLineTexts, EraseAllMarginTextNotifiesEveryLine) {
    LevelledDocument d("a\nb\nc");
    d.document.EraseAllMarginText();
    EXPECT_EQ(d.observer.Take(),
              (Lines{"changed 0x10000 pos=0 len=0 lines=0", "changed 0x10000 pos=2 len=0 lines=0 line=1",
                     "changed 0x10000 pos=4 len=0 lines=0 line=2"}));
    d.document.AssignMarginText(1, "x");
    d.document.AssignMarginText(7, "beyond");
    d.observer.Take();
    d.document.EraseAllMarginText();
    EXPECT_EQ(d.observer.Take().size(), 3u);
    EXPECT_EQ(d.document.MarginTextOf(1).text, nullptr);
    EXPECT_EQ(d.document.MarginTextOf(7).text, nullptr);
}

TEST(TextDocumentLineTexts, AnnotationsReportTheirHeightChange) {
    LevelledDocument d("a\nb\nc");
    struct Step {
        Line line;
        const char *text;
        Lines notices;
        int height;
    };
    const Step steps[] = {
        {1, "two\nlines", {"changed 0x20000 pos=2 len=0 lines=0 line=1 annotationLines=2"}, 2},
        {1, "three\nlines\nnow", {"changed 0x20000 pos=2 len=0 lines=0 line=1 annotationLines=1"}, 3},
        {1, "same\nheight\nhere", {"changed 0x20000 pos=2 len=0 lines=0 line=1"}, 3},
        {1, nullptr, {"changed 0x20000 pos=2 len=0 lines=0 line=1 annotationLines=-3"}, 0},
        {0, "one", {"changed 0x20000 pos=0 len=0 lines=0 annotationLines=1"}, 1},
        {3, "outside", {}, 0},
        {-1, "outside", {}, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.text ? s.text : "(clear)");
        d.document.SetAnnotationForLine(s.line, s.text);
        EXPECT_EQ(d.observer.Take(), s.notices);
        EXPECT_EQ(d.document.AnnotationHeight(s.line), s.height);
    }
    EXPECT_STREQ(d.document.AnnotationOf(0).text, "one");
    EXPECT_EQ(d.document.AnnotationOf(0).length, 3);

    // A style notifies with no height change; style bytes do not notify.
    d.document.AssignAnnotationStyle(0, 4);
    EXPECT_EQ(d.observer.Take(), Lines{"changed 0x20000 pos=0 len=0 lines=0"});
    EXPECT_EQ(d.document.AnnotationOf(0).style, 4);
    const unsigned char styles[] = {5, 6, 7};
    d.document.AssignAnnotationStyleBytes(0, styles);
    EXPECT_EQ(d.observer.Take(), Lines{});
    EXPECT_TRUE(d.document.AnnotationOf(0).multipleStyles);
    EXPECT_EQ(d.document.AnnotationOf(0).styles[2], 7);
    d.document.AssignAnnotationStyle(5, 4);
    d.document.AssignAnnotationStyleBytes(5, styles);
    EXPECT_EQ(d.observer.Take(), Lines{});
    EXPECT_EQ(d.document.AnnotationOf(5).text, nullptr);
}

TEST(TextDocumentLineTexts, EraseAllAnnotations) {
    LevelledDocument d("a\nb\nc");
    d.document.EraseAllAnnotations();
    EXPECT_EQ(d.observer.Take(), Lines{});

    d.document.SetAnnotationForLine(1, "x\ny");
    d.observer.Take();
    d.document.EraseAllAnnotations();
    EXPECT_EQ(d.observer.Take(), (Lines{"changed 0x20000 pos=0 len=0 lines=0",
                                        "changed 0x20000 pos=2 len=0 lines=0 line=1 annotationLines=-2",
                                        "changed 0x20000 pos=4 len=0 lines=0 line=2"}));
    EXPECT_EQ(d.document.AnnotationHeight(1), 0);
    d.document.EraseAllAnnotations();
    EXPECT_EQ(d.observer.Take(), Lines{});
}

TEST(TextDocumentLineTexts, LineEndNotes) {
    LevelledDocument d("a\nb\nc");
    d.document.AssignLineEndNote(2, "end");
    d.document.AssignLineEndNoteStyle(2, 9);
    d.document.AssignLineEndNote(3, "outside");
    d.document.AssignLineEndNoteStyle(-1, 9);
    EXPECT_EQ(d.observer.Take(),
              (Lines{"changed 0x400000 pos=4 len=0 lines=0 line=2", "changed 0x400000 pos=4 len=0 lines=0 line=2"}));
    const LineTextWithStyles note = d.document.LineEndNoteOf(2);
    EXPECT_STREQ(note.text, "end");
    EXPECT_EQ(note.style, 9);
    EXPECT_EQ(d.document.LineEndNoteOf(3).text, nullptr);

    d.document.EraseAllLineEndNotes();
    EXPECT_EQ(d.observer.Take(),
              (Lines{"changed 0x400000 pos=0 len=0 lines=0", "changed 0x400000 pos=2 len=0 lines=0 line=1",
                     "changed 0x400000 pos=4 len=0 lines=0 line=2"}));
    EXPECT_EQ(d.document.LineEndNoteOf(2).text, nullptr);
    d.document.EraseAllLineEndNotes();
    EXPECT_EQ(d.observer.Take(), Lines{});
}

TEST(TextDocumentLineTexts, TextsMoveWithTheirLines) {
    TextDocument document;
    document.InsertBytes(0, fourLines, 11);
    document.AssignMarginText(2, "margin");
    document.SetAnnotationForLine(2, "note");
    document.AssignLineEndNote(2, "end");
    document.InsertBytes(0, "new\n", 4);
    EXPECT_STREQ(document.MarginTextOf(3).text, "margin");
    EXPECT_STREQ(document.AnnotationOf(3).text, "note");
    EXPECT_STREQ(document.LineEndNoteOf(3).text, "end");
    EXPECT_EQ(document.AnnotationOf(2).text, nullptr);
}

TEST(TextDocumentLineTexts, JoinedLinesKeepTheTextsOfTheFirstLine) {
    // The line that survives a join keeps its own annotation, margin text and
    // line-end note; the joined line's texts go, and undoing the join leaves
    // the first line's texts where they were.
    TextDocument document;
    document.InsertBytes(0, fourLines, 11);
    document.SetAnnotationForLine(1, "upper");
    document.SetAnnotationForLine(2, "lower");
    document.AssignMarginText(1, "upper margin");
    document.AssignMarginText(2, "lower margin");
    document.AssignLineEndNote(1, "upper note");
    document.RemoveRange(5, 1); // the line end of line 1
    EXPECT_EQ(document.LineCount(), 3);
    EXPECT_STREQ(document.AnnotationOf(1).text, "upper");
    EXPECT_STREQ(document.MarginTextOf(1).text, "upper margin");
    EXPECT_STREQ(document.LineEndNoteOf(1).text, "upper note");
    EXPECT_EQ(document.AnnotationOf(2).text, nullptr);
    EXPECT_EQ(document.MarginTextOf(2).text, nullptr);
    document.UndoOneStep();
    EXPECT_EQ(document.LineCount(), 4);
    EXPECT_STREQ(document.AnnotationOf(1).text, "upper");
    EXPECT_STREQ(document.MarginTextOf(1).text, "upper margin");
    EXPECT_STREQ(document.LineEndNoteOf(1).text, "upper note");
    document.RedoOneStep();
    EXPECT_STREQ(document.AnnotationOf(1).text, "upper");
    // Removing several whole lines keeps the texts of the line they end in.
    document.SetAnnotationForLine(0, "first");
    document.RemoveRange(1, 6);
    EXPECT_EQ(document.LineCount(), 2);
    EXPECT_STREQ(document.AnnotationOf(0).text, "first");
    EXPECT_EQ(document.AnnotationOf(1).text, nullptr);
}

class CountedState final : public ModelState {
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the last shared
    // pointer to this object.
    explicit CountedState(int &destroyed_) : destroyed(destroyed_) {}
    ~CountedState() override { destroyed++; }
    void TruncateFrom(int) override {}

private:
    int &destroyed;
};

TEST(TextDocumentModelState, SharedAndReplaced) {
    // Declared before the document, so it is still there if a state is only released when the
    // document is destroyed.
    int destroyed = 0;
    TextDocument document;
    EXPECT_EQ(document.SharedModelState(), nullptr);
    document.StoreModelState(std::make_shared<CountedState>(destroyed));
    {
        const std::shared_ptr<ModelState> copy = document.SharedModelState();
        // One reference is the document's and one is the copy's, so the document hands out the
        // stored object itself.
        EXPECT_EQ(copy.use_count(), 2);
        document.StoreModelState(std::make_shared<CountedState>(destroyed));
        EXPECT_EQ(destroyed, 0); // the copy still holds the first
    }
    // Leaving the block drops the copy, the last owner of the first state. The second is still
    // held by the document until null is stored.
    EXPECT_EQ(destroyed, 1);
    document.StoreModelState(nullptr);
    EXPECT_EQ(destroyed, 2);
}

} // namespace
