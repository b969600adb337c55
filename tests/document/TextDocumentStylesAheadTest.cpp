// Styling ahead: a window far past the styled text is styled at once, from a
// little before it, without moving the styled-to position; it follows edits,
// is not styled twice, and styling from the start writes it again as a fresh
// pass does. And the styling estimate nothing has measured yet, which bounds
// how much a paint styles before a jump: the least, until measured.
#include "document/TextDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/StylingRateEstimate.h"
#include "document/lexing/LexerInterface.h"
#include "lexers/framework/catalogue/LexerCatalogue.h"
#include "tests/support/BorrowingLexerHost.h"

namespace Tessera::Internal {
namespace {

// A document styled by the C++ lexer with folding on.
struct CppDocument {
    TextDocument document;
    LexerInterface *lexer;
    explicit CppDocument(const std::string &text) : lexer(CreateLexerInstance(*FindLexerRecordByName("cpp"))) {
        lexer->StoreProperty("fold", "1");
        lexer->StoreKeywords(0, 0, "int return");
        document.AdoptLexerHost(std::make_unique<BorrowingLexerHost>(&document, lexer));
        document.InsertBytes(0, text.data(), static_cast<Position>(text.size()));
    }
    ~CppDocument() {
        document.AdoptLexerHost(nullptr);
        lexer->Destroy();
    }
};

// 4,000 lines of about 30 bytes; with opened set, a comment opened on the
// first line runs to the end.
std::string Lines(bool opened = false) {
    std::string text = opened ? "/*\n" : "\n";
    for (int i = 0; i < 4000; i++)
        text += "int v" + std::to_string(i) + " = " + std::to_string(i) + "; // line\n";
    return text;
}

// Styles, line states and fold levels of lines first..end-1 as in the other document.
void ExpectSameStyling(TextDocument &document, TextDocument &fresh, Line first, Line end, const char *what) {
    for (Position p = document.StartOfLine(first); p < document.StartOfLine(end); p++)
        ASSERT_EQ(document.StyleAtPosition(p), fresh.StyleAtPosition(p)) << what << " at " << p;
    for (Line line = first; line < end; line++) {
        ASSERT_EQ(document.LineStateOfLine(line), fresh.LineStateOfLine(line)) << what << " line " << line;
        ASSERT_EQ(document.FoldLevelOfLine(line), fresh.FoldLevelOfLine(line)) << what << " line " << line;
    }
}

TEST(TextDocumentStylesAhead, AWindowFarAheadIsStyledAtOnceAndWrittenAgainByStylingFromTheStart) {
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "in a comment opened at the start" : "plain");
        CppDocument d(Lines(opened));
        CppDocument fresh(Lines(opened));
        fresh.document.StyleUpTo(fresh.document.Length());
        TextDocument &document = d.document;
        document.StyleUpTo(document.StartOfLine(10));
        const Position styled = document.StyledTo();

        const Position start = document.StartOfLine(3000);
        const Position end = document.StartOfLine(3040);
        document.StyleAhead(start, end);
        EXPECT_EQ(document.StyledTo(), styled);
        EXPECT_LE(document.StyledAheadStart(), start);
        EXPECT_GE(document.StyledAheadStart(), start - 0x10000);
        EXPECT_GE(document.StyledAheadEnd(), end);
        if (!opened)
            ExpectSameStyling(document, fresh.document, 3000, 3040, "styled ahead");

        // What is styled ahead is not styled again; what follows it goes on from it.
        const int clock = document.StyleClock();
        document.StyleAhead(document.StartOfLine(3010), document.StartOfLine(3030));
        EXPECT_EQ(document.StyleClock(), clock);
        const Position aheadStart = document.StyledAheadStart();
        document.StyleAhead(document.StartOfLine(3041), document.StartOfLine(3080));
        EXPECT_EQ(document.StyledAheadStart(), aheadStart);
        EXPECT_GE(document.StyledAheadEnd(), document.StartOfLine(3080));

        // Styling from the start writes it all as a fresh pass does.
        document.StyleUpTo(document.Length());
        ExpectSameStyling(document, fresh.document, 0, document.LineCount(), "styled from the start");
        EXPECT_EQ(document.StyledAheadStart(), document.StyledAheadEnd());
    }
}

TEST(TextDocumentStylesAhead, AWindowNearTheStyledTextIsStyledForGood) {
    CppDocument d(Lines());
    d.document.StyleUpTo(d.document.StartOfLine(100));
    d.document.StyleAhead(d.document.StartOfLine(110), d.document.StartOfLine(150));
    EXPECT_EQ(d.document.StyledTo(), d.document.StartOfLine(150));
    EXPECT_EQ(d.document.StyledAheadStart(), d.document.StyledAheadEnd());
}

TEST(TextDocumentStylesAhead, StylesKeptPastAnEditAreNotStyledAhead) {
    CppDocument d(Lines());
    d.document.StyleUpTo(d.document.Length());
    d.document.InsertBytes(d.document.StartOfLine(5), "x", 1);
    const int clock = d.document.StyleClock();
    d.document.StyleAhead(d.document.StartOfLine(3000), d.document.StartOfLine(3040));
    EXPECT_EQ(d.document.StyleClock(), clock);
}

// A window that reaches past the styles kept beyond an edit is styled
// ahead over the end of them, without what came before: what it wrote there
// is not what was kept, and styling from the start does not take it for that.
TEST(TextDocumentStylesAhead, AWindowStyledAheadOverKeptStylesEndsAsAFreshPass) {
    CppDocument d(Lines(true));
    CppDocument fresh(Lines(true));
    TextDocument &document = d.document;
    document.StyleUpTo(document.StartOfLine(3010));
    document.InsertBytes(document.StartOfLine(5), "x", 1);
    fresh.document.InsertBytes(fresh.document.StartOfLine(5), "x", 1);
    fresh.document.StyleUpTo(fresh.document.Length());
    document.StyleAhead(document.StartOfLine(3000), document.StartOfLine(3040));
    document.StyleUpTo(document.Length());
    ExpectSameStyling(document, fresh.document, 0, document.LineCount(), "styled from the start");

    // The same deep in a line of 400 KB inside a comment, where styling
    // resumes at places inside the line: one kept there before the edit
    // leads to text the window's styling wrote over.
    std::string line = "/*";
    while (line.size() < 400'000)
        line += "int v = 1; ";
    line += "*/\nint end;\n";
    CppDocument l(line);
    CppDocument lineFresh(line);
    TextDocument &inLine = l.document;
    inLine.StyleUpTo(300'000);
    inLine.InsertBytes(150'000, "x", 1);
    lineFresh.document.InsertBytes(150'000, "x", 1);
    lineFresh.document.StyleUpTo(lineFresh.document.Length());
    inLine.StyleAhead(290'000, 310'000);
    inLine.StyleUpTo(inLine.Length());
    ExpectSameStyling(inLine, lineFresh.document, 0, inLine.LineCount(), "in a long line");
}

// Edits near the start of a styled text and new text at its end, shown at
// once in a window there (two undos in a row): the styles kept past the
// edits stand up to where the window's styling starts, so styling from the
// edits needs no more than a pass over them to reach the window again. Before,
// the window dropped every kept style, and the whole text after the edits was
// styled again (2 GB after two undos at the ends of a file that size).
TEST(TextDocumentStylesAhead, AWindowAtTheEndKeepsTheStylesKeptBeforeIt) {
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "in a comment opened at the start" : "plain");
        CppDocument d(Lines(opened));
        CppDocument fresh(Lines(opened));
        TextDocument &document = d.document;
        document.StyleUpTo(document.Length());
        const std::string tail = "int added = 1;\n";
        for (TextDocument *each : {&document, &fresh.document}) {
            each->InsertBytes(each->StartOfLine(5), "x", 1);
            each->InsertBytes(each->StartOfLine(9), "y", 1);
            each->InsertBytes(each->Length(), tail.data(), static_cast<Position>(tail.size()));
        }
        fresh.document.StyleUpTo(fresh.document.Length());
        document.StyleAhead(document.StartOfLine(3980), document.Length());
        // A request a little past the edits is met by a pass over them.
        document.StyleUpTo(document.StartOfLine(200));
        EXPECT_GE(document.StyledTo(), document.StartOfLine(3900));
        document.StyleUpTo(document.Length());
        ExpectSameStyling(document, fresh.document, 0, document.LineCount(), "styled from the start");
    }
}

TEST(TextDocumentStylesAhead, EditsMoveCutOrDropTheWindow) {
    struct Case {
        const char *name;
        Line line;        // where the edit is, a line of the text
        Position offset;  // and the offset in it
        Position removed; // bytes removed there (-1: the line), then
        const char *inserted;
        Line startLine; // the window afterwards, as lines of the edited text (-1: none)
        Line endLine;   // the line at whose start it ends
        bool endsAtEdit;
    };
    // The window is styled from line 3000 - 32 to the start of line 3040.
    const Case cases[] = {
        {"a line inserted far before", 100, 0, 0, "int added;\n", 2969, 3041, false},
        {"a line removed far before", 100, 0, -1, "", 2967, 3039, false},
        {"a key inside", 3020, 4, 0, "x", 2968, 3020, true},
        {"a removal across its start", 2967, 5, 40, "", -1, -1, false},
        {"a key after it", 3100, 0, 0, "x", 2968, 3040, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CppDocument d(Lines());
        TextDocument &document = d.document;
        document.StyleAhead(document.StartOfLine(3000), document.StartOfLine(3040));
        ASSERT_EQ(document.StyledAheadStart(), document.StartOfLine(2968));
        const Position at = document.StartOfLine(c.line) + c.offset;
        document.RemoveRange(at, c.removed >= 0 ? c.removed : document.StartOfLine(c.line + 1) - at);
        document.InsertBytes(at, c.inserted, static_cast<Position>(std::string(c.inserted).size()));
        if (c.startLine < 0) {
            EXPECT_EQ(document.StyledAheadStart(), document.StyledAheadEnd());
            continue;
        }
        EXPECT_EQ(document.StyledAheadStart(), document.StartOfLine(c.startLine));
        EXPECT_EQ(document.StyledAheadEnd(), c.endsAtEdit ? at : document.StartOfLine(c.endLine));
    }
}

TEST(StylingRateEstimate, AnEstimateNothingMeasuredAnswersTheLeastThenTakesTheFirstMeasurementWhole) {
    StylingRateEstimate estimate;
    EXPECT_EQ(estimate.BytesForTime(0.05), 8 * 1024);
    // 1 MB in 10 ms: about 1e-5 s per kilobyte.
    estimate.AddMeasurement(1024 * 1024, 0.01);
    EXPECT_DOUBLE_EQ(estimate.SecondsPerKilobyte(), 0.01 / 1024);
    EXPECT_EQ(estimate.BytesForTime(0.05), 4096 * 1024) << "no more than four times the stretch measured";
    EXPECT_EQ(estimate.BytesForTime(0.02), 2048 * 1024) << "within that, what the rate says";
    estimate.AddMeasurement(1024 * 1024, 0.02);
    EXPECT_DOUBLE_EQ(estimate.SecondsPerKilobyte(), 0.25 * 0.02 / 1024 + 0.75 * 0.01 / 1024);
}

// A fast rate read from a screen's worth of text plans a few times that (at least
// 1 MiB), not what the rate says a budget holds: a jump right after opening
// styles ahead instead of styling megabytes above the window, and idle steps
// grow from there as larger stretches are measured.
TEST(StylingRateEstimate, PlansGrowFromTheLargestStretchMeasured) {
    StylingRateEstimate estimate;
    estimate.AddMeasurement(8 * 1024, 0.00004); // 200 MB/s over 8 KB
    EXPECT_EQ(estimate.BytesForTime(0.05), 1024 * 1024);
    EXPECT_EQ(estimate.BytesForTime(0.0001), 20 * 1024) << "within 1 MiB, what the rate says";
    Position planned = estimate.BytesForTime(0.05);
    for (int step = 0; step < 6; step++) {
        estimate.AddMeasurement(planned, 0.00004 * static_cast<double>(planned / 8192));
        planned = estimate.BytesForTime(0.05);
    }
    EXPECT_EQ(planned, 10000 * 1024) << "grown to what the rate says the budget holds";
    EXPECT_EQ(StylingRateEstimate(0.00004 / 8).BytesForTime(0.05), 10000 * 1024) << "a known rate plans in full";
}

} // namespace
} // namespace Tessera::Internal
