#include "document/TextDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/LexerHostBase.h"
#include "document/StylingRateEstimate.h"
#include "document/TextDocumentTestObserver.h"
#include "document/lexing/LexerInterface.h"
#include "platform/OsServices.h"

namespace {

using namespace Tessera::Internal;
using Tessera::Internal::Testing::RecordingObserver;
using Lines = std::vector<std::string>;

struct StyledDocument {
    TextDocument document;
    RecordingObserver observer;
    explicit StyledDocument(const std::string &text = "", int options = 0) : document(options) {
        document.InsertBytes(0, text.data(), static_cast<Position>(text.size()));
        document.AttachObserver(&observer, nullptr);
    }
    ~StyledDocument() { document.DetachObserver(&observer, nullptr); }
    void StyleAll(int style = 1) {
        document.BeginStylingAt(0);
        document.FillStyle(document.Length(), style);
        observer.Take();
    }
};

// Styles like a container would: from the styled-to position, up to the
// position asked for but at most `chunk` bytes per request.
void StyleInChunks(TextDocument *document, Position position, Position chunk, int style) {
    const Position from = document->StyledTo();
    document->BeginStylingAt(from);
    document->FillStyle(std::min(position, from + chunk) - from, style);
}

TEST(TextDocumentStyling, StyledToFallsBackOnEdits) {
    struct Case {
        const char *name;
        Position position;
        const char *inserted; // null: remove removedLength bytes
        Position removedLength;
        Position styledTo;
    };
    // Text "abc\ndef\nghi" styled up to 8 (the start of "ghi").
    const Case cases[] = {
        {"insertion before", 2, "xy", 0, 2},  {"insertion at the styled-to position", 8, "x", 0, 8},
        {"insertion after", 10, "x", 0, 8},   {"removal before", 1, nullptr, 2, 1},
        {"removal across", 6, nullptr, 4, 6}, {"removal after", 9, nullptr, 1, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StyledDocument d("abc\ndef\nghi");
        d.document.BeginStylingAt(0);
        d.document.FillStyle(8, 1);
        if (c.inserted)
            d.document.InsertBytes(c.position, c.inserted, static_cast<Position>(std::strlen(c.inserted)));
        else
            d.document.RemoveRange(c.position, c.removedLength);
        EXPECT_EQ(d.document.StyledTo(), c.styledTo);
    }
}

TEST(TextDocumentStyling, InvalidateStyleFromOnlyLowers) {
    StyledDocument d("abcdef");
    d.StyleAll();
    d.document.InvalidateStyleFrom(4);
    EXPECT_EQ(d.document.StyledTo(), 4);
    d.document.InvalidateStyleFrom(5);
    EXPECT_EQ(d.document.StyledTo(), 4);
}

TEST(TextDocumentStyling, StyleClockAdvancesOnlyWithWorkAndWraps) {
    StyledDocument d("abcdef");
    d.observer.onStylingNeeded = [](TextDocument *document, Position position) {
        StyleInChunks(document, position, 100, 2);
    };
    EXPECT_EQ(d.document.StyleClock(), 0);
    d.document.StyleUpTo(0); // at the styled-to position: nothing to do
    EXPECT_EQ(d.document.StyleClock(), 0);
    d.document.StyleUpTo(4);
    EXPECT_EQ(d.document.StyleClock(), 1);
    EXPECT_EQ(d.document.StyledTo(), 4);
    d.document.StyleUpTo(3); // below it
    EXPECT_EQ(d.document.StyleClock(), 1);
    EXPECT_EQ(d.observer.Take(), (Lines{"styling 4", "changed 0x14 pos=0 len=4 lines=0"}));

    while (d.document.StyleClock() != 0xFFFFF)
        d.document.AdvanceStyleClock();
    d.document.AdvanceStyleClock();
    EXPECT_EQ(d.document.StyleClock(), 0);
}

TEST(TextDocumentStyling, WithoutALexerObserversAreAskedUntilTheTextIsStyled) {
    struct Case {
        const char *name;
        Position firstChunk;
        Lines expected;
        Position styledTo;
    };
    const Case cases[] = {
        {"the first observer styles enough", 10, {"first: styling 6"}, 6},
        {"the first styles less, the second is asked", 2, {"first: styling 6", "second: styling 6"}, 5},
        {"the first styles nothing", 0, {"first: styling 6", "second: styling 6"}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextDocument document;
        document.InsertBytes(0, "abcdefgh", 8);
        RecordingObserver first, second;
        first.name = "first";
        second.name = "second";
        Lines log;
        first.onStylingNeeded = [&](TextDocument *doc, Position position) {
            if (c.firstChunk > 0)
                StyleInChunks(doc, position, c.firstChunk, 1);
        };
        second.onStylingNeeded = [&](TextDocument *doc, Position position) { StyleInChunks(doc, position, 3, 1); };
        document.AttachObserver(&first, nullptr);
        document.AttachObserver(&second, nullptr);
        document.StyleUpTo(6);
        for (RecordingObserver *o : {&first, &second}) {
            for (const std::string &entry : o->Take()) {
                if (entry.find("styling") != std::string::npos)
                    log.push_back(entry);
            }
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(document.StyledTo(), c.styledTo);
        document.DetachObserver(&first, nullptr);
        document.DetachObserver(&second, nullptr);
    }
}

TEST(TextDocumentStyling, NoStylingRequestDuringAStyleWrite) {
    StyledDocument d("abcdefgh");
    int requests = 0;
    int clockInside = -1;
    d.observer.onChanged = [&](TextDocument *document, const ChangeNotice &n) {
        if (n.flags & CHG_STYLE) {
            document->StyleUpToUnlessStyling(8);
            document->StyleUpToTimed(8);
            clockInside = document->StyleClock();
        }
    };
    d.observer.onStylingNeeded = [&](TextDocument *, Position) { requests++; };
    d.document.BeginStylingAt(0);
    d.document.FillStyle(2, 5);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(clockInside, 0);
    EXPECT_EQ(d.document.StyledTo(), 2);
}

TEST(StylingRateEstimate, BytesForTime) {
    struct Case {
        double estimate;
        double seconds;
        Position bytes;
    };
    const Case cases[] = {
        {1e-6, 1e-12, 8 * 1024}, // the minimum
        {1e-6, 0.0, 8 * 1024},       {1e-6, -1.0, 8 * 1024},
        {1e-6, 0.01, 10000 * 1024},  {1e-6, 0.0000205, 20 * 1024}, // truncated
        {1e-6, 1e6, 65536 * 1024},                                 // the maximum
        {1e-7, 1e300, 65536 * 1024},                               // far beyond any integer
        {1e-3, 0.05, 50 * 1024},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(StylingRateEstimate(c.estimate).BytesForTime(c.seconds), c.bytes);
    }
    EXPECT_EQ(StylingRateEstimate().SecondsPerKilobyte(), 1e-6);
}

TEST(StylingRateEstimate, AddMeasurement) {
    struct Case {
        const char *name;
        double before;
        Position bytes;
        double seconds;
        double after;
    };
    const Case cases[] = {
        {"fewer than 1024 bytes are ignored", 1e-6, 1023, 5.0, 1e-6},
        {"zero seconds: three quarters", 1e-6, 4096, 0.0, 0.75e-6},
        {"never below 1e-7", 1.2e-7, 4096, 0.0, 1e-7},
        {"a quarter of the way to the measured rate", 1e-6, 2048, 2e-3, 0.25 * 1e-3 + 0.75e-6},
        {"exactly 1024 bytes count", 2e-6, 1024, 2e-6, 2e-6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StylingRateEstimate estimate(c.before);
        estimate.AddMeasurement(c.bytes, c.seconds);
        EXPECT_DOUBLE_EQ(estimate.SecondsPerKilobyte(), c.after);
    }
}

TEST(TextDocumentStyling, TimedStylingRefinesTheEstimate) {
    StyledDocument d(std::string(4096, 'x'));
    // The container takes at least 20 ms for what it styles, so the measured
    // rate is far above the starting estimate of 1e-6 s per 1024 bytes.
    Position chunk = 100;
    d.observer.onStylingNeeded = [&](TextDocument *document, Position position) {
        const double start = Tessera::Platform::MonotonicSeconds();
        while (Tessera::Platform::MonotonicSeconds() - start < 0.02) {
        }
        StyleInChunks(document, position, chunk, 1);
    };
    // Less than 1024 bytes: no measurement.
    d.document.StyleUpToTimed(4096);
    EXPECT_EQ(d.document.StyledTo(), 100);
    EXPECT_EQ(d.document.StylingEstimate(), 1e-6);

    chunk = 4096;
    d.document.StyleUpToTimed(4096);
    EXPECT_EQ(d.document.StyledTo(), 4096);
    // 3996 bytes in at least 0.02 s: the estimate becomes at least a quarter
    // of 0.02 x 1024 / 3996.
    EXPECT_GE(d.document.StylingEstimate(), 0.25 * 0.02 * 1024 / 3996);
}

TEST(TextDocumentStyling, EnableStyleBytes) {
    StyledDocument d("abcd", TextDocument::optionNoStyles);
    d.document.BeginStylingAt(3);
    EXPECT_FALSE(d.document.EnableStyleBytes(false));
    EXPECT_EQ(d.document.StyledTo(), 3);
    EXPECT_TRUE(d.document.EnableStyleBytes(true));
    EXPECT_EQ(d.document.StyledTo(), 0);
    EXPECT_EQ(d.document.StyleAtPosition(2), 0);
    EXPECT_TRUE(d.document.FillStyle(4, 7));
    EXPECT_EQ(d.document.StyleAtPosition(2), 7);
    EXPECT_FALSE(d.document.EnableStyleBytes(true));
    EXPECT_EQ(d.document.StyledTo(), 4);
    EXPECT_TRUE(d.document.EnableStyleBytes(false));
    EXPECT_EQ(d.document.StyledTo(), 0);
    EXPECT_EQ(d.document.StyleAtPosition(2), 0);
    EXPECT_FALSE(d.document.FillStyle(2, 1));
    // Switched on again, the text starts unstyled.
    EXPECT_TRUE(d.document.EnableStyleBytes(true));
    EXPECT_EQ(d.document.StyleAtPosition(2), 0);
}

// What every test lexer answers alike: no properties, lists or sub-styles.
class QuietLexer : public LexerInterface {
public:
    int InterfaceVersion() override { return 3; }
    void Destroy() override { delete this; }
    const char *ListPropertyNames() override { return ""; }
    int PropertyKind(const char *) override { return 0; }
    const char *PropertyHelp(const char *) override { return ""; }
    Position StoreProperty(const char *, const char *) override { return -1; }
    const char *ListKeywordSetNames() override { return ""; }
    Position StoreKeywords(int, int, const char *) override { return -1; }
    void *ExtensionCall(int, void *) override { return nullptr; }
    int SupportedLineEnds() override { return 0; }
    int ReserveSubStyles(int, int) override { return -1; }
    int SubStyleFirst(int) override { return -1; }
    int SubStyleCount(int) override { return 0; }
    int BaseStyleOfSubStyle(int style_) override { return style_; }
    int PrimaryStyleOf(int style_) override { return style_; }
    void ReleaseSubStyles() override {}
    void AssignIdentifiers(int, const char *) override {}
    int SecondaryStyleOffset() override { return 0; }
    const char *ListSubStyleBases() override { return ""; }
    int NamedStyleCount() override { return 0; }
    const char *StyleName(int) override { return ""; }
    const char *StyleTags(int) override { return ""; }
    const char *StyleDescription(int) override { return ""; }
    const char *LexerName() override { return "stub"; }
    int LexerId() override { return 999; }
    const char *ReadProperty(const char *) override { return ""; }

protected:
    virtual ~QuietLexer() = default;
};

// A lexer that gives every byte a style of its own choosing and records how
// it was called.
class StubLexer final : public QuietLexer {
public:
    struct Call {
        char kind; // 'c' colourise, 'f' fold
        Position start, length;
        int initialStyle;
        bool operator==(const Call &) const = default;
    };
    std::vector<Call> calls;
    int style = 3;
    int lineEnds = 0;
    int *destroyed = nullptr;
    // Run from inside the colouriser, to try re-entry.
    std::function<void()> whileColourising;

    void Destroy() override {
        if (destroyed)
            ++*destroyed;
        delete this;
    }
    void ColouriseRange(Position start, Position length, int initialStyle, LexerDocument *document) override {
        calls.push_back({'c', start, length, initialStyle});
        if (whileColourising)
            whileColourising();
        document->BeginStylingAt(start);
        document->FillStyle(length, style);
    }
    void FoldRange(Position start, Position length, int initialStyle, LexerDocument *document) override {
        calls.push_back({'f', start, length, initialStyle});
        document->SetFoldLevelOfLine(document->LineOfPosition(start), 0x2400);
    }
    int SupportedLineEnds() override { return lineEnds; }

private:
    ~StubLexer() override = default;
};

// The editor's host in miniature: it only sets the instance and URL marking.
class TestLexerHost final : public LexerHostBase {
public:
    using LexerHostBase::LexerHostBase;
    std::vector<std::pair<Position, Position>> urlRanges;

    void SetInstance(LexerInterface *newInstance) { instance = newInstance; }
    void SetUrlMarking(bool on) { urlMarking = on; }
    bool Colourising() const { return inColourise; }

protected:
    void MarkUrls(Position start, Position length) override { urlRanges.emplace_back(start, length); }
};

struct LexedDocument : StyledDocument {
    StubLexer *lexer = nullptr;
    TestLexerHost *host = nullptr;
    int destroyed = 0;
    explicit LexedDocument(const std::string &text) : StyledDocument(text) {
        auto owned = std::make_unique<TestLexerHost>(&document);
        host = owned.get();
        lexer = new StubLexer;
        lexer->destroyed = &destroyed;
        host->SetInstance(lexer);
        document.AdoptLexerHost(std::move(owned));
    }
};

TEST(TextDocumentStyling, StyleUpToRunsTheLexerFromALineStart) {
    LexedDocument d("one\ntwo\nthree");
    EXPECT_FALSE(d.host->HasNoLexer());
    d.document.StyleUpTo(6);
    // No observer is asked when a lexer does the work.
    EXPECT_EQ(d.observer.Take(),
              (Lines{"changed 0x14 pos=0 len=6 lines=0", "changed 0x208 pos=0 len=0 lines=0 fold=0x2400<-0x400"}));
    EXPECT_EQ(d.lexer->calls, (std::vector<StubLexer::Call>{{'c', 0, 6, 0}, {'f', 0, 6, 0}}));
    EXPECT_EQ(d.document.StyledTo(), 6);
    EXPECT_EQ(d.document.StyleClock(), 1);

    // The next pass restarts at the start of the line holding position 6,
    // with the style of the byte before it.
    d.lexer->calls.clear();
    d.lexer->style = 4;
    d.document.StyleUpTo(13);
    EXPECT_EQ(d.lexer->calls, (std::vector<StubLexer::Call>{{'c', 4, 9, 3}, {'f', 4, 9, 3}}));
    EXPECT_EQ(d.document.StyleAtPosition(3), 3);
    EXPECT_EQ(d.document.StyleAtPosition(4), 4);
    EXPECT_EQ(d.document.StyledTo(), 13);
}

// A lexer whose every output hangs on all the text before it: a byte's style
// is the depth of the brackets open before it, a line's state the depth at
// its end, its fold level the depth at its start with the depth at its end in
// the high word. Started inside a line it goes on from the depth at a resume
// point there, or from the depth at the line's start when it has none, as a
// lexer that knows nothing more would. When marking, it marks a resume point
// every resumeSpacing bytes of a line and where one is kept, and ends its
// pass where the document keeps what follows.
class DepthLexer final : public QuietLexer {
public:
    static constexpr Position resumeSpacing = 1000;
    bool marksResumePoints = false;
    std::vector<Position> starts; // of the colourise calls

    void ColouriseRange(Position start, Position length, int, LexerDocument *document) override {
        starts.push_back(start);
        Line line = document->LineOfPosition(start);
        Position nextLineStart = document->StartOfLine(line + 1);
        Position lastMark = document->StartOfLine(line);
        int lineStartDepth = line > 0 ? document->LineStateOfLine(line - 1) : 0;
        int depth = lineStartDepth;
        if (ResumeState resumed; start > lastMark && document->ResumeStateAt(start, &resumed)) {
            depth = resumed.words[0];
            lineStartDepth = resumed.words[1];
            lastMark = start;
        }
        SplitTextView text;
        SplitTextView styles;
        document->GetTextAndStyleViews(&text, &styles);
        Position nextKept = document->NextResumePoint(start);
        std::vector<unsigned char> written;
        const Position end = start + length;
        for (Position p = start; p < end; p++) {
            if (marksResumePoints && p > lastMark && (p - lastMark >= resumeSpacing || p == nextKept)) {
                ResumeState state;
                state.words = {depth, lineStartDepth};
                lastMark = p;
                // The document keeps what follows: the pass ends here.
                if (document->MarkResumePoint(p, state)) {
                    length = p - start;
                    break;
                }
            }
            if (p >= nextKept)
                nextKept = document->NextResumePoint(p);
            const char ch = text.ByteAtOrDefault(p, 0);
            depth -= ch == ')' && depth > 0;
            written.push_back(static_cast<unsigned char>(std::min(depth, 200)));
            depth += ch == '(';
            if (ch == '\n' || p + 1 == text.length) {
                document->SetLineStateOfLine(line, depth);
                document->SetFoldLevelOfLine(line, (0x400 + lineStartDepth) | (0x400 + depth) << 16);
                lineStartDepth = depth;
                lastMark = nextLineStart;
                nextLineStart = document->StartOfLine(++line + 1);
            }
        }
        document->BeginStylingAt(start);
        document->WriteStyles(length, written.data());
    }
    void FoldRange(Position, Position, int, LexerDocument *) override {}

private:
    ~DepthLexer() override = default;
};

struct DepthLexedDocument {
    TextDocument document;
    DepthLexer *lexer = new DepthLexer;
    DepthLexedDocument(const std::string &text, bool marksResumePoints) {
        document.InsertBytes(0, text.data(), static_cast<Position>(text.size()));
        auto host = std::make_unique<TestLexerHost>(&document);
        host->SetInstance(lexer);
        lexer->marksResumePoints = marksResumePoints;
        document.AdoptLexerHost(std::move(host));
    }
    struct Results {
        std::vector<int> styles, states, levels;
        bool operator==(const Results &) const = default;
    };
    Results Styled() {
        document.StyleUpTo(document.Length());
        Results results;
        for (Position p = 0; p < document.Length(); p++)
            results.styles.push_back(document.StyleAtPosition(p));
        for (Line line = 0; line < document.LineCount(); line++) {
            results.states.push_back(document.LineStateOfLine(line));
            results.levels.push_back(document.FoldLevelOfLine(line));
        }
        return results;
    }
};

// A very long line of brackets, more of them opening than closing, and text,
// between short lines.
const std::string DepthLine = [] {
    std::string line = "((\n";
    for (int i = 0; line.size() < 300000; i++)
        line += i % 5 == 0 ? "(ab" : i % 7 == 0 ? ")cd" : "xyz";
    return line + "\n)x\n";
}();
constexpr Position DepthLineStart = 3;

// Inside a very long line, styling that stops anywhere and goes on later,
// and the restyle after an edit deep in it, leave what a fresh pass leaves:
// whether or not the lexer marks places it can resume at, and whatever the
// edit does to what follows it.
TEST(TextDocumentStyling, StylingInsideAVeryLongLineEndsAsAFreshPass) {
    struct Case {
        const char *name;
        std::vector<Position> stops; // into the line, before styling it to the end
        const char *key;             // typed at the first stop before that, when not null
    };
    const Case cases[] = {
        {.name = "stops deep in the line", .stops = {100000, 100001, 180000, 250000}, .key = nullptr},
        {.name = "a key that changes nothing after it", .stops = {150000, 150500, 160000}, .key = "x"},
        {.name = "a key that opens a bracket", .stops = {150000, 150500, 160000}, .key = "("},
        {.name = "a key that closes one", .stops = {200000, 270000}, .key = ")"},
        {.name = "a line end", .stops = {120000, 130000}, .key = "\n"},
    };
    for (const bool marks : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (marks ? ", resume points marked" : ", no resume points"));
            std::string text = DepthLine;
            DepthLexedDocument d(text, marks);
            if (c.key) {
                d.Styled();
                d.document.InsertBytes(DepthLineStart + c.stops[0], c.key, 1);
                text.insert(static_cast<std::size_t>(DepthLineStart + c.stops[0]), c.key);
            }
            for (const Position stop : c.stops)
                d.document.StyleUpTo(DepthLineStart + stop);
            DepthLexedDocument fresh(text, false);
            EXPECT_TRUE(d.Styled() == fresh.Styled());
        }
    }
}

// A lexer that marks resume points is taken up at one near where styling
// stopped, not at the line's start; past a key that left its state as it was,
// the styles kept from before the key hold again once it meets a resume point
// with the state kept there. A key that changed that state keeps them from
// holding.
TEST(TextDocumentStyling, AKeyDeepInALongLineRestylesFromAResumePointNearIt) {
    for (const char *key : {"x", "("}) {
        SCOPED_TRACE(key);
        DepthLexedDocument d(DepthLine, true);
        const Position styledEnd = DepthLineStart + 250000;
        d.document.StyleUpTo(styledEnd);
        const Position at = DepthLineStart + 150000;
        d.document.InsertBytes(at, key, 1);
        d.lexer->starts.clear();
        d.document.StyleUpTo(at + 100);
        ASSERT_FALSE(d.lexer->starts.empty());
        EXPECT_LE(d.lexer->starts.front(), at);
        EXPECT_GT(d.lexer->starts.front(), at - 2 * DepthLexer::resumeSpacing);
        d.document.StyleUpTo(at + 50000);
        if (*key == 'x')
            EXPECT_EQ(d.document.StyledTo(), styledEnd + 1) << "the kept styles hold";
        else
            EXPECT_EQ(d.document.StyledTo(), at + 50000);
    }
}

// Keys deep in a long line far apart from each other, as a Replace All
// makes them: the restyle goes on from a resume point before each and takes
// the kept styles back at the first place past it whose state was kept, not
// styling the line between them again.
TEST(TextDocumentStyling, KeysFarApartInALongLineRestyleNearEachKey) {
    std::string text = DepthLine;
    DepthLexedDocument d(text, true);
    d.Styled();
    const Position before = d.document.BytesStyled();
    for (const Position at : {DepthLineStart + 100000, DepthLineStart + 280000}) {
        d.document.InsertBytes(at, "x", 1);
        text.insert(static_cast<std::size_t>(at), "x");
    }
    DepthLexedDocument fresh(text, false);
    EXPECT_TRUE(d.Styled() == fresh.Styled());
    EXPECT_LE(d.document.BytesStyled() - before, 2 * 4 * DepthLexer::resumeSpacing);
}

TEST(TextDocumentStyling, StyleRangeEdges) {
    LexedDocument d("abc\ndef");
    // Start equal to end: nothing, and the flag is clear again afterwards.
    d.host->StyleRange(3, 3);
    EXPECT_TRUE(d.lexer->calls.empty());
    EXPECT_FALSE(d.host->Colourising());
    d.host->StyleRange(5, 2);
    EXPECT_TRUE(d.lexer->calls.empty());

    // A negative end is the text length.
    d.host->StyleRange(4, -1);
    EXPECT_EQ(d.lexer->calls, (std::vector<StubLexer::Call>{{'c', 4, 3, 0}, {'f', 4, 3, 0}}));
    EXPECT_FALSE(d.host->Colourising());

    // A range reaching outside the text is cut to it.
    d.lexer->calls.clear();
    d.host->StyleRange(-3, 50);
    EXPECT_EQ(d.lexer->calls, (std::vector<StubLexer::Call>{{'c', 0, 7, 0}, {'f', 0, 7, 0}}));

    // A styling request from inside the lexer is ignored.
    d.lexer->calls.clear();
    d.lexer->whileColourising = [&] {
        EXPECT_TRUE(d.host->Colourising());
        d.host->StyleRange(0, 7);
        d.document.InvalidateStyleFrom(0);
        d.document.StyleUpTo(7);
    };
    d.host->StyleRange(0, 2);
    EXPECT_EQ(d.lexer->calls, (std::vector<StubLexer::Call>{{'c', 0, 2, 0}, {'f', 0, 2, 0}}));
    EXPECT_FALSE(d.host->Colourising());
}

TEST(TextDocumentStyling, UrlMarkingFollowsTheLexer) {
    LexedDocument d("see www.example.com");
    d.host->StyleRange(0, 10);
    EXPECT_TRUE(d.host->urlRanges.empty());
    d.host->SetUrlMarking(true);
    d.host->StyleRange(4, -1);
    EXPECT_EQ(d.host->urlRanges, (std::vector<std::pair<Position, Position>>{{4, 15}}));
}

TEST(TextDocumentStyling, HostWithoutALexerLeavesStylingToTheObservers) {
    StyledDocument d("abc");
    auto owned = std::make_unique<TestLexerHost>(&d.document);
    TestLexerHost *host = owned.get();
    d.document.AdoptLexerHost(std::move(owned));
    EXPECT_EQ(d.document.CurrentLexerHost(), host);
    EXPECT_TRUE(host->HasNoLexer());
    EXPECT_EQ(host->SupportedLineEndTypes(), 0);
    host->StyleRange(0, 3);
    d.document.StyleUpTo(2);
    EXPECT_EQ(d.observer.Take(), Lines{"styling 2"});
}

TEST(TextDocumentStyling, HostReleasesItsLexer) {
    int destroyed = 0;
    {
        LexedDocument d("abc");
        d.lexer->lineEnds = 1;
        EXPECT_EQ(d.host->SupportedLineEndTypes(), 1);
        EXPECT_EQ(d.document.SupportedLineEndTypes(), 1);
        // Replacing the host deletes the old one with its lexer.
        auto replacement = std::make_unique<TestLexerHost>(&d.document);
        auto *second = new StubLexer;
        second->destroyed = &destroyed;
        replacement->SetInstance(second);
        d.document.AdoptLexerHost(std::move(replacement));
        EXPECT_EQ(d.destroyed, 1);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

} // namespace
