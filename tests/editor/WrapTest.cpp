#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <random>
#include <string>

#include "TestHost.h"
#include "ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

// Wrap widths: client width less the one-pixel left and right text margins;
// every character is 8 pixels wide.
TEST(Wrap, LinesTakeSubLinesByWidthAndMode) {
    std::string tenWords;
    for (int i = 0; i < 10; i++)
        tenWords += "word ";
    const std::string text = tenWords + "\nshort\n" + std::string(30, 'x') + "\n";
    struct Case {
        double clientWidth;
        int mode;
        const char *heights;
    };
    const Case cases[] = {
        {.clientWidth = 1000, .mode = 1, .heights = "1 1 1 1 "},
        // 21 characters a sub-line: four words a row, the long word cut.
        {.clientWidth = 170, .mode = 1, .heights = "3 1 2 1 "},
        // 20 characters do not hold four words and their spaces.
        {.clientWidth = 162, .mode = 1, .heights = "4 1 2 1 "},
        {.clientWidth = 330, .mode = 1, .heights = "2 1 1 1 "},
        {.clientWidth = 170, .mode = 2, .heights = "3 1 2 1 "},
    };
    for (const Case &c : cases) {
        ViewedEditor editor;
        editor.SetText(text);
        editor.Resize(c.clientWidth, 200);
        editor.SetWrap(c.mode);
        editor.WrapPending(EditorCore::wrapScopeAll);
        EXPECT_EQ(editor.Heights(), c.heights) << c.clientWidth << " mode " << c.mode;
        EXPECT_GE(editor.wrapPendingStart, editor.wrapPendingEnd) << "everything wrapped";
    }
}

TEST(Wrap, ResizeRewrapsOnlyWhenTheTextWidthChanges) {
    ViewedEditor editor;
    editor.SetText(std::string(100, 'a') + "\n" + std::string(10, 'b'));
    editor.SetWrap(2);
    editor.WrapPending(EditorCore::wrapScopeAll);
    ASSERT_EQ(editor.Heights(), "3 1 ");
    editor.Paint(); // repaint requests are recorded again
    editor.window.invalidations.clear();
    editor.Resize(400, 300);
    EXPECT_GE(editor.wrapPendingStart, editor.wrapPendingEnd);
    editor.Resize(206, 300);
    EXPECT_EQ(editor.wrapPendingStart, 0);
    EXPECT_FALSE(editor.window.invalidations.empty());
    editor.WrapPending(EditorCore::wrapScopeAll);
    EXPECT_EQ(editor.Heights(), "4 1 ");
}

TEST(Wrap, TurningWrappingOffResetsHeightsOnce) {
    ViewedEditor editor;
    std::string text;
    for (int i = 0; i < 30; i++)
        text += std::string(120, 'a') + "\n";
    editor.SetText(text);
    editor.SetWrap(2);
    editor.WrapPending(EditorCore::wrapScopeAll);
    editor.Call(ECM_SET_FIRST_VISIBLE_LINE, 60);
    ASSERT_EQ(editor.topLine.Value(), 60);
    editor.SetWrap(0);
    EXPECT_TRUE(editor.WrapPending(EditorCore::wrapScopeVisible));
    EXPECT_EQ(editor.displayLines->DisplayLineCount().Value(), 31);
    EXPECT_LE(editor.topLine, editor.MaxTopLine());
    EXPECT_FALSE(editor.WrapPending(EditorCore::wrapScopeVisible));
}

TEST(Wrap, TopOfTheWindowKeepsItsTextWhenLinesAboveChangeHeight) {
    ViewedEditor editor;
    std::string text;
    for (int i = 0; i < 60; i++)
        text += "line " + std::to_string(i) + " " + std::string(60, 'z') + "\n";
    editor.SetText(text);
    editor.SetWrap(2);
    editor.WrapPending(EditorCore::wrapScopeAll);
    editor.Call(ECM_SET_FIRST_VISIBLE_LINE, 40);
    const Line topDocumentLine = editor.displayLines->DocumentLineAt(editor.topLine);
    editor.Resize(250, 200);
    editor.WrapPending(EditorCore::wrapScopeAll);
    EXPECT_EQ(editor.displayLines->DocumentLineAt(editor.topLine), topDocumentLine);
    EXPECT_EQ(editor.topLine, editor.displayLines->FirstDisplayLineOf(topDocumentLine));
}

TEST(Wrap, VisibleScopeIgnoresPendingLinesBelowTheWindow) {
    ViewedEditor editor;
    std::string text;
    for (int i = 0; i < 100; i++)
        text += std::string(80, 'q') + "\n";
    editor.SetText(text);
    editor.SetWrap(2);
    editor.WrapPending(EditorCore::wrapScopeAll);
    const std::string before = editor.Heights();
    editor.AddWrapPending(60, 70, true);
    editor.Resize(120, 200);
    editor.wrapPendingStart = 60; // only the lines below the window wait
    editor.wrapPendingEnd = 70;
    EXPECT_FALSE(editor.WrapPending(EditorCore::wrapScopeVisible));
    EXPECT_EQ(editor.Heights(), before);
    EXPECT_EQ(editor.wrapPendingStart, 60);
}

// The pending range grows only when a request adds lines to it.
TEST(Wrap, PendingRangeGrowsOnlyByNewLines) {
    struct Case {
        Line pendingStart, pendingEnd, start, end;
        Line expectedStart, expectedEnd;
        bool invalidated;
    };
    const Case cases[] = {
        {5, 30, 10, 20, 5, 30, false},
        {5, 15, 10, 20, 5, 20, true},
        {5, 15, 1, 3, 1, 15, true},
        {EditorModel::wrapPendingNone, EditorModel::wrapPendingNone, 10, 20, 10, 20, true},
    };
    for (const Case &c : cases) {
        TestEditor editor;
        editor.Metrics().wrapMode = 1;
        editor.wrapPendingStart = c.pendingStart;
        editor.wrapPendingEnd = c.pendingEnd;
        editor.Metrics().lastLayoutValidity = -1;
        editor.idleProcessing = false;
        editor.AddWrapPending(c.start, c.end, true);
        EXPECT_EQ(editor.wrapPendingStart, c.expectedStart);
        EXPECT_EQ(editor.wrapPendingEnd, c.expectedEnd);
        EXPECT_EQ(editor.Metrics().lastLayoutValidity == 2, c.invalidated) << c.start << "-" << c.end;
        EXPECT_TRUE(editor.idleProcessing);
    }
}

// A file can hold more lines than the wrap width's "unknown" value: an edit
// far down it, with nothing else pending, makes only its own lines pending
// (before, every line from that value on to the edit was wrapped again).
TEST(Wrap, EditPastLine0x7FFFFFFIsPendingAlone) {
    for (const Line line : {Line{0x7FFFFFF} - 1, Line{0x7FFFFFF}, Line{200'000'000}}) {
        TestEditor editor;
        editor.Metrics().wrapMode = 1;
        editor.idleProcessing = false;
        editor.AddWrapPending(line, line + 1, true);
        EXPECT_EQ(editor.wrapPendingStart, line);
        EXPECT_EQ(editor.wrapPendingEnd, line + 1);
    }
}

TEST(Wrap, IdleStepsWorkThePendingRangeOff) {
    ViewedEditor editor;
    std::string text;
    for (int i = 0; i < 2000; i++)
        text += std::string(i % 70, 'k') + "\n";
    editor.SetText(text);
    editor.SetWrap(2);
    // A slow first estimate and one processor: small slices, several steps.
    editor.processorCount = 1;
    editor.layoutRate = StylingRateEstimate(0.01);
    editor.UpdateLayoutBudgets();
    int steps = 0;
    while (editor.RunIdleStep())
        steps++;
    EXPECT_GT(steps, 2);
    EXPECT_GE(editor.wrapPendingStart, editor.wrapPendingEnd);
    EXPECT_FALSE(editor.RunIdleStep());
    ViewedEditor whole;
    whole.SetText(text);
    whole.SetWrap(2);
    whole.WrapPending(EditorCore::wrapScopeAll);
    EXPECT_EQ(editor.Heights(), whole.Heights());
}

// Wraps the text at the width on the UI thread alone and with four workers
// of the thread pool; every line must get the same height both ways.
void ExpectParallelWrapMatchesSerial(const std::string &text, double width, int mode, int tabWidth,
                                     const std::string &label) {
    ViewedEditor serial;
    ViewedEditor parallel;
    for (ViewedEditor *editor : {&serial, &parallel}) {
        editor->SetText(text);
        editor->Call(ECM_SET_TAB_WIDTH, static_cast<std::uintptr_t>(tabWidth));
        editor->Resize(width, 200);
        editor->SetWrap(mode);
    }
    parallel.forceSerialWrap = false;
    parallel.processorCount = 4;
    for (ViewedEditor *editor : {&serial, &parallel}) {
        while (editor->wrapPendingStart < editor->wrapPendingEnd)
            editor->WrapPending(EditorCore::wrapScopeAll);
    }
    ASSERT_EQ(serial.displayLines->DocumentLineCount(), parallel.displayLines->DocumentLineCount()) << label;
    for (Line line = 0; line < serial.displayLines->DocumentLineCount(); line++)
        ASSERT_EQ(serial.displayLines->LineHeight(line), parallel.displayLines->LineHeight(line))
            << label << " line " << line << " width " << width << " mode " << mode;
    EXPECT_EQ(serial.displayLines->DisplayLineCount(), parallel.displayLines->DisplayLineCount()) << label;
}

// Random texts wrapped at random widths on the UI thread alone and on the
// thread pool give the same display lines.
TEST(Wrap, ParallelWrappingMatchesSerial) {
    std::mt19937 random(1234);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const char *const pieces[] = {
        "alpha", "be", "\t", " ", "  ", "gamma-delta", "(x)", "\xC3\xA9t\xC3\xA9", "\xE4\xB8\xAD", "0123456789"};
    for (int round = 0; round < 8; round++) {
        std::string text;
        const int lines = pick(50, 400);
        for (int line = 0; line < lines; line++) {
            const int words = pick(0, 3) == 0 ? pick(0, 200) : pick(0, 25);
            for (int w = 0; w < words; w++)
                text += pieces[pick(0, 9)];
            if (pick(0, 150) == 0)
                text += std::string(26000, 'L'); // longer than workers take
            text += pick(0, 5) == 0 ? "\r\n" : "\n";
        }
        ExpectParallelWrapMatchesSerial(text, pick(40, 900), pick(1, 3), pick(1, 8), "round " + std::to_string(round));
    }
}

// A line of more sub-lines than a pass counts in a byte keeps its full
// height, from the UI thread alone and from the workers: 6,000 characters
// of one word, cut every 20.
TEST(Wrap, LineOfHundredsOfSubLinesGetsItsHeight) {
    for (const bool parallel : {false, true}) {
        ViewedEditor editor;
        editor.SetText("short\n" + std::string(6000, 'x') + "\nshort\n");
        editor.Resize(170, 200);
        editor.SetWrap(1);
        editor.forceSerialWrap = !parallel;
        editor.processorCount = 4;
        while (editor.wrapPendingStart < editor.wrapPendingEnd)
            editor.WrapPending(EditorCore::wrapScopeAll);
        EXPECT_EQ(editor.Heights(), "1 300 1 1 ") << (parallel ? "parallel" : "serial");
    }
}

// Texts chosen for the edges of wrapping, each wrapped at several widths in
// every mode: lines that just fit or just miss, tabs at a wrap point, words
// longer than the window, wide characters, long lines the UI thread keeps,
// runs of equal heights broken by single taller lines, and lines of more
// sub-lines than a pass counts in a byte.
TEST(Wrap, ParallelWrappingMatchesSerialOnEdgeTexts) {
    const auto repeated = [](const std::string &line, int count) {
        std::string text;
        for (int i = 0; i < count; i++)
            text += line;
        return text;
    };
    struct Case {
        const char *name;
        std::string text;
    };
    const Case cases[] = {
        {"lines of exactly 10, 11 and 9 characters", repeated("aaaa bbbbb\naaaa bbbbbb\naaaa bbbb\n", 200)},
        {"tabs at the wrap point", repeated("\tx\ty\tz\tword\t\tend\n", 300)},
        {"one word wider than the window", repeated(std::string(300, 'w') + "\n", 100)},
        {"wide characters",
         repeated("\xE4\xB8\xAD\xE6\x96\x87 \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 mixed text\r\n", 300)},
        {"long lines among short ones",
         repeated("short\n", 100) + std::string(30000, 'L') + "\n" + repeated("x y\n", 100)},
        {"one tall line in a run of short ones", repeated(repeated("s\n", 63) + std::string(500, 'm') + "\n", 20)},
        {"lines of hundreds of sub-lines, thousands of lines apart",
         repeated(std::string(3000, 'w') + "\n" + repeated("s\n", 1500), 4)},
        {"empty lines and no final line end", repeated("\n\n\r\n", 400) + "tail without end"},
    };
    const double widths[] = {8, 80, 88, 400, 1200};
    for (const Case &c : cases) {
        for (const double width : widths) {
            for (int mode = 1; mode <= 3; mode++)
                ExpectParallelWrapMatchesSerial(c.text, width, mode, 4, c.name);
        }
    }
}

// Edits far apart, as a Replace All of two matches, its undo or keys at both
// ends make only the lines they changed wait for wrapping: the idle work after
// them wraps those lines (and a few near them), not every line between. Heights
// then equal those of a whole pass over the same text. Before, the pending
// range grew to span both places, and the idle work wrapped everything between
// (minutes on a file of 2 GB).
TEST(Wrap, EditsFarApartRewrapOnlyTheLinesTheyChanged) {
    constexpr Line lineCount = 3000;
    std::string text;
    for (Line line = 0; line < lineCount; line++)
        text += "line " + std::to_string(line) + " holds a few words\n";
    // Longer than a sub-line of the window: the line takes two.
    const std::string longer = "words that make the line longer than a sub-line";
    const auto startOf = [](ViewedEditor &editor, Line line) {
        return static_cast<std::uintptr_t>(editor.Call(ECM_POSITION_FROM_LINE, static_cast<std::uintptr_t>(line)));
    };
    const auto typeAt = [&](ViewedEditor &editor, Line line, const std::string &typed) {
        editor.Call(ECM_GOTO_POS, startOf(editor, line));
        editor.CallText(ECM_REPLACE_SEL, 0, typed.c_str());
    };
    // Replaces "few" on each line given, in one undo group, as Replace All does.
    const auto replaceAll = [&](ViewedEditor &editor, std::initializer_list<Line> lines) {
        const MessageResult caret = editor.Call(ECM_GET_CURRENT_POS);
        editor.Call(ECM_BEGIN_UNDO_GROUP, 0, 1);
        for (const Line line : lines) {
            const std::uintptr_t word = startOf(editor, line) + editor.Text().substr(startOf(editor, line)).find("few");
            editor.Call(ECM_SET_TARGET_RANGE, word, static_cast<std::intptr_t>(word + 3));
            editor.CallText(ECM_REPLACE_TARGET, longer.size(), longer.c_str());
        }
        editor.Call(ECM_END_UNDO_GROUP, 0, 1);
        editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(caret));
    };
    const auto idle = [](ViewedEditor &editor) {
        while (editor.RunIdleStep()) {
        }
    };
    const auto atEnd = [](ViewedEditor &editor) { editor.Call(ECM_DOCUMENT_END); };
    struct Case {
        const char *name;
        std::function<void(ViewedEditor &)> before; // then the idle work, not counted
        std::function<void(ViewedEditor &)> edits;
        int places; // the places the edits changed
    };
    const Case cases[] = {
        {"Replace All of two matches far apart", atEnd,
         [&](ViewedEditor &e) {
             replaceAll(e, {40, 2900});
         },
         2},
        {"its undo",
         [&](ViewedEditor &e) {
             atEnd(e);
             replaceAll(e, {40, 2900});
         },
         [](ViewedEditor &e) { e.Call(ECM_UNDO); }, 2},
        {"a key at the start and one at the end, no idle work between", atEnd,
         [&](ViewedEditor &e) {
             typeAt(e, 40, longer);
             atEnd(e);
             e.CallText(ECM_REPLACE_SEL, 0, "p");
         },
         2},
        {"edits far up and far down, then lines added between them", atEnd,
         [&](ViewedEditor &e) {
             typeAt(e, 40, longer);
             typeAt(e, 2900, longer);
             typeAt(e, 1500, "\n\n\n");
         },
         3},
        {"edits far up and far down, then lines taken away between them", atEnd,
         [&](ViewedEditor &e) {
             typeAt(e, 40, longer);
             typeAt(e, 2900, longer);
             e.Call(ECM_SET_SELECTION, startOf(e, 1500), static_cast<std::intptr_t>(startOf(e, 1503)));
             e.CallText(ECM_REPLACE_SEL, 0, "");
         },
         3},
        {"Backspaces at the end, Replace All far up, two undos, a Backspace and a key, idle work after each", atEnd,
         [&](ViewedEditor &e) {
             for (int i = 0; i < 12; i++)
                 e.Call(ECM_DELETE_BACK);
             idle(e);
             replaceAll(e, {40, 1500});
             idle(e);
             e.Call(ECM_UNDO);
             idle(e);
             e.Call(ECM_UNDO);
             idle(e);
             e.Call(ECM_DELETE_BACK);
             idle(e);
             e.CallText(ECM_REPLACE_SEL, 0, "p");
         },
         8},
    };
    // The lines an edit changed, and the few next to them a pass may take along.
    constexpr Line linesAPlace = 4;
    for (const Case &c : cases) {
        ViewedEditor editor;
        editor.SetText(text);
        editor.Resize(400, 300);
        editor.SetWrap(1);
        idle(editor);
        c.before(editor);
        idle(editor);
        const Line wrappedBefore = editor.linesWrapped;
        c.edits(editor);
        idle(editor);
        EXPECT_LE(editor.linesWrapped - wrappedBefore, c.places * linesAPlace) << c.name;
        ViewedEditor whole;
        whole.SetText(editor.Text());
        whole.Resize(400, 300);
        whole.SetWrap(1);
        whole.WrapPending(EditorCore::wrapScopeAll);
        EXPECT_EQ(editor.Heights(), whole.Heights()) << c.name;
    }
}

// A line the window shows is wrapped by the paint, also while it waits apart
// from an edit far above the window (which idle work wraps later).
TEST(Wrap, APaintWrapsTheLinesItShowsWhileAnEditFarAwayWaits) {
    std::string text;
    for (int line = 0; line < 3000; line++)
        text += "line " + std::to_string(line) + " holds a few words\n";
    ViewedEditor editor;
    editor.SetText(text);
    editor.Resize(400, 300);
    editor.SetWrap(1);
    while (editor.RunIdleStep()) {
    }
    const std::string longer = "words that make the line longer than a sub-line";
    for (const Line line : {Line{40}, Line{2995}}) {
        editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(editor.Call(ECM_POSITION_FROM_LINE, line)));
        editor.CallText(ECM_REPLACE_SEL, 0, longer.c_str());
    }
    editor.Paint();
    EXPECT_EQ(editor.displayLines->LineHeight(2995), 2) << "the line shown";
    EXPECT_EQ(editor.displayLines->LineHeight(40), 1) << "the line far above, before idle work";
    while (editor.RunIdleStep()) {
    }
    EXPECT_EQ(editor.displayLines->LineHeight(40), 2);
}

TEST(JoinLines, TargetLinesBecomeOneWithSingleSpaces) {
    struct Case {
        const char *text;
        const char *joined;
    };
    const Case cases[] = {
        {"a\nb", "a b"}, {"a \nb", "a b"}, {"a\r\nb", "a b"}, {"a\n\nb", "a b"}, {"one\ntwo\nthree", "one two three"},
    };
    for (const Case &c : cases) {
        TestEditor editor;
        editor.CallText(ECM_INSERT_TEXT, 0, c.text);
        editor.Call(ECM_SET_TARGET_RANGE, 0, editor.Call(ECM_GET_LENGTH));
        editor.Call(ECM_LINES_JOIN);
        EXPECT_EQ(editor.Text(), c.joined) << c.text;
        EXPECT_EQ(editor.Call(ECM_GET_TARGET_END), editor.Call(ECM_GET_LENGTH)) << c.text;
    }
}

TEST(JoinLines, OnlyTheTargetIsJoinedAndReadOnlyTextStays) {
    TestEditor editor;
    editor.CallText(ECM_INSERT_TEXT, 0, "a\nb\nc\nd");
    editor.Call(ECM_SET_TARGET_RANGE, 2, 5); // "b\nc"
    editor.Call(ECM_LINES_JOIN);
    EXPECT_EQ(editor.Text(), "a\nb c\nd");
    editor.document->SetReadOnly(true);
    editor.Call(ECM_SET_TARGET_RANGE, 0, editor.Call(ECM_GET_LENGTH));
    editor.Call(ECM_LINES_JOIN);
    EXPECT_EQ(editor.Text(), "a\nb c\nd");
}

} // namespace
} // namespace Tessera::Internal::Testing
