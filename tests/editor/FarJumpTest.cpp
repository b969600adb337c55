// Far moves made right after a large document is opened, before idle time
// has styled and wrapped it (the program styles everything in idle time):
// the window answers at once, styled and wrapped for what it shows, without
// styling or wrapping what lies above it; once idle work ends, the document
// and what the window shows equal a full pass.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "TestHost.h"
#include "ViewedEditor.h"
#include "document/TextDocument.h"
#include "lexers/cfamily/LexCpp.h"

namespace Tessera::Internal::Testing {
namespace {

constexpr int cppLexerId = 3;
constexpr int idleStylingEverything = 3;
// A styling estimate of a very slow machine: a paint styles no more than
// the least an estimate allows (8 KB) before leaving the rest to idle time.
constexpr double slowStylingSecondsPerKilobyte = 1000.0;

// A viewed editor styling C++ with colours that tell the styles apart, set
// up as the program sets its views up (idle styling of everything).
struct OpenedEditor : ViewedEditor {
    // Long lines are laid out in pieces by the sizes given (windowed from
    // INT_MAX: every line whole).
    explicit OpenedEditor(const std::string &text, int wrapMode, LongLineLayoutSizes sizes = {}) : ViewedEditor(sizes) {
        UseDocumentWithStyles();
        Call(ECM_SET_LEXER, cppLexerId);
        CallText(ECM_SET_PROPERTY, reinterpret_cast<std::uintptr_t>("fold"), "1");
        CallText(ECM_SET_KEYWORDS, 0, "int return struct if");
        const int colours[][2] = {
            {CppComment, 0x008000}, {CppCommentLine, 0x00A000}, {CppKeyword, 0xFF0000},
            {CppString, 0x0000FF},  {CppNumber, 0x808000},      {CppPreprocessor, 0x800080},
        };
        for (const auto &c : colours)
            Call(ECM_STYLE_SET_FORE, static_cast<std::uintptr_t>(c[0]), c[1]);
        Call(ECM_SET_IDLE_STYLING, idleStylingEverything);
        SetText(text);
        Call(ECM_EMPTY_UNDO_BUFFER);
        Call(ECM_DOCUMENT_START);
        SetWrap(wrapMode);
    }
    // A paint as the host makes it: one abandoned is made again whole.
    std::string PaintAsHost() {
        std::string drawn = Paint();
        for (int again = 0; again < 10 && lastPaintAbandoned; again++)
            drawn = Paint();
        return drawn;
    }
    void RunIdle() {
        for (int step = 0; step < 1000000 && RunIdleStep(); step++) {
        }
    }
    Line TopDocumentLine() const { return displayLines->DocumentLineAt(topLine); }
    Line TopSubLine() const { return topLine.Value() - displayLines->FirstDisplayLineOf(TopDocumentLine()).Value(); }
    // Shows the same text at the top as another editor, with its caret.
    void ShowAs(const OpenedEditor &other) {
        Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(other.MainCaretPosition()));
        Call(ECM_SET_FIRST_VISIBLE_SUB_LINE, static_cast<std::uintptr_t>(other.TopDocumentLine()), other.TopSubLine());
        Call(ECM_SET_X_OFFSET, static_cast<std::uintptr_t>(other.xOffset));
    }
    int X(Position position) { return static_cast<int>(Call(ECM_POINT_X_FROM_POSITION, 0, position)); }
    int Y(Position position) { return static_cast<int>(Call(ECM_POINT_Y_FROM_POSITION, 0, position)); }
    bool Shows(Position position) {
        const int x = X(position);
        const int y = Y(position);
        return x >= 0 && x < window.client.right && y >= 0 && y < window.client.bottom;
    }
    Line WrappedLines() const {
        Line wrapped = 0;
        for (Line line = 0; line < displayLines->DocumentLineCount(); line++)
            wrapped += displayLines->LineHeight(line) > 1 ? 1 : 0;
        return wrapped;
    }
};

// Lines of C, every third one long enough to wrap in the 400-pixel window;
// with a comment opened at the very start and closed at the very end, all
// of it is a comment, which text styled ahead of the start cannot know.
std::string ManyLines(bool insideComment) {
    std::string text = insideComment ? "/* opened at the start\n" : "#include <stdio.h>\n";
    char line[160];
    for (int i = 0; i < 3000; i++) {
        if (i % 3 == 0)
            std::snprintf(line, sizeof line, "int value%d = %d; // a comment long enough to wrap the line\n", i, i * 7);
        else if (i % 3 == 1)
            std::snprintf(line, sizeof line, "struct s%d { int a; }; // \"quoted\" %d\n", i, i);
        else
            std::snprintf(line, sizeof line, "if (x) return \"text %d\";\n", i);
        text += line;
    }
    text += insideComment ? "closed at the end */\n" : "int last = 1;\n";
    return text;
}

// Two paints draw the same, told by the first call that differs.
void ExpectSamePaint(const std::string &drawn, const std::string &expected, const std::string &what) {
    std::size_t at = 0;
    while (at < drawn.size() && at < expected.size() && drawn[at] == expected[at])
        at++;
    if (at == drawn.size() && at == expected.size())
        return;
    const std::size_t from = drawn.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t start = from == std::string::npos ? 0 : from + 1;
    ADD_FAILURE() << what << ": the paints differ from\n  " << drawn.substr(start, drawn.find('\n', at) - start)
                  << "\nwhere a full pass draws\n  " << expected.substr(start, expected.find('\n', at) - start);
}

// Styles, line states and fold levels of every line, and every line's display height.
void ExpectSameAsFullPass(OpenedEditor &editor, OpenedEditor &full, const std::string &what) {
    TextDocument &document = *editor.document;
    TextDocument &reference = *full.document;
    ASSERT_EQ(document.Length(), reference.Length()) << what;
    for (Position p = 0; p < document.Length(); p++)
        ASSERT_EQ(document.StyleAtPosition(p), reference.StyleAtPosition(p)) << what << " style at " << p;
    for (Line line = 0; line < document.LineCount(); line++) {
        ASSERT_EQ(document.LineStateOfLine(line), reference.LineStateOfLine(line)) << what << " state of " << line;
        ASSERT_EQ(document.FoldLevelOfLine(line), reference.FoldLevelOfLine(line)) << what << " level of " << line;
    }
    ASSERT_EQ(editor.Heights(), full.Heights()) << what;
}

TEST(FarJump, AnswersAtOnceAndEqualsAFullPassOnceIdleWorkEnds) {
    struct Jump {
        const char *name;
        std::function<void(OpenedEditor &)> make;
    };
    const Jump jumps[] = {
        {"Ctrl+End", [](OpenedEditor &e) { e.Call(ECM_DOCUMENT_END); }},
        {"Go To Line", [](OpenedEditor &e) { e.Call(ECM_GOTO_LINE, 2000); }},
        {"scroll box to the end", [](OpenedEditor &e) { e.ScrollToTopLine(e.MaxTopLine(), true); }},
        {"Ctrl+End and a key",
         [](OpenedEditor &e) {
             e.Call(ECM_DOCUMENT_END);
             e.PaintAsHost();
             e.CallText(ECM_REPLACE_SEL, 0, "/* x */ y");
         }},
    };
    for (const bool insideComment : {false, true}) {
        const std::string text = ManyLines(insideComment);
        for (const int wrapMode : {1, 0}) {
            for (const Jump &jump : jumps) {
                const std::string what = std::string(jump.name) + (insideComment ? ", inside a comment" : "") +
                                         (wrapMode ? ", wrapped" : ", not wrapped");
                OpenedEditor editor(text, wrapMode);
                editor.PaintAsHost();
                editor.document->SetStylingEstimate(slowStylingSecondsPerKilobyte);
                jump.make(editor);
                const std::string shown = editor.PaintAsHost();

                // What lies above the window is neither styled nor wrapped.
                const Position length = editor.document->Length();
                EXPECT_LT(editor.document->StyledTo(), length / 10) << what;
                EXPECT_LT(editor.WrappedLines(), 100) << what;
                EXPECT_GT(editor.TopDocumentLine(), 1000) << what;

                OpenedEditor full(editor.Text(), wrapMode);
                full.document->StyleUpTo(full.document->Length());
                full.RunIdle();
                full.PaintAsHost();
                full.ShowAs(editor);
                // The window shows what a full pass shows there, unless it
                // lies in a comment opened far above it.
                if (!insideComment)
                    ExpectSamePaint(shown, full.PaintAsHost(), what);

                editor.RunIdle();
                ExpectSameAsFullPass(editor, full, what);
                full.ShowAs(editor);
                ExpectSamePaint(editor.PaintAsHost(), full.PaintAsHost(), what + ", after idle work");
            }
        }
    }
}

// The margin's highlight of the caret's fold block reads the fold levels
// around the caret: far past the styled text, it reads them styled ahead of
// it, not styled from the start down to the caret.
TEST(FarJump, TheCaretsFoldBlockIsFoundWithoutStylingTheTextAboveIt) {
    // The file ends inside a block it opens a few lines before.
    const std::string text = ManyLines(false) + "void f() {\n    int a;\n    int b;\n    int c;";
    OpenedEditor editor(text, 1);
    editor.Call(ECM_SET_FOLD_BLOCK_HIGHLIGHT, 1);
    editor.PaintAsHost();
    editor.document->SetStylingEstimate(slowStylingSecondsPerKilobyte);
    editor.Call(ECM_DOCUMENT_END);
    editor.PaintAsHost();
    editor.Call(ECM_GOTO_LINE, 1500);
    editor.PaintAsHost();
    editor.Call(ECM_DOCUMENT_END);
    editor.PaintAsHost();
    EXPECT_LT(editor.document->StyledTo(), editor.document->Length() / 10);

    OpenedEditor full(editor.Text(), 1);
    full.document->StyleUpTo(full.document->Length());
    full.RunIdle();
    editor.RunIdle();
    ExpectSameAsFullPass(editor, full, "the fold block highlighted");
}

// A long line laid out a window at a time, once idle work has ended, is laid
// out as when measured whole: the same display-line heights, and the places
// sampled every `every` bytes at the same x and y.
void ExpectSameAsAWholeLayout(OpenedEditor &editor, int wrapMode, int pieceBytes, Position every,
                              const std::string &what) {
    OpenedEditor whole(editor.Text(), wrapMode, {.windowedFrom = INT_MAX, .pieceBytes = pieceBytes});
    whole.Call(ECM_SET_CODE_PAGE, 65001);
    whole.RunIdle();
    ASSERT_EQ(editor.Heights(), whole.Heights()) << what;
    whole.Call(ECM_SET_FIRST_VISIBLE_LINE, static_cast<std::uintptr_t>(editor.topLine.Value()));
    whole.Call(ECM_SET_X_OFFSET, static_cast<std::uintptr_t>(editor.xOffset));
    for (Position p = 0; p < editor.document->Length(); p += every) {
        ASSERT_EQ(editor.X(p), whole.X(p)) << what << " at " << p;
        ASSERT_EQ(editor.Y(p), whole.Y(p)) << what << " at " << p;
    }
}

// A far place of a very long line, jumped to right after opening (its end,
// or a column in its middle as Go To finds it): the view measures a window
// there, not the line up to it, and once idle work ends the line is
// laid out as when measured whole, the caret's text still shown.
TEST(FarJump, AJumpIntoALongLineMeasuresAWindowThere) {
    // Greek letters, which the measuring surface counts the bytes of; their
    // two bytes a character at the start of the line make what is measured
    // first a poor guide to the width of the rest.
    std::string line;
    while (line.size() < 16000)
        line += "\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xB4\xCE\xB5 \xCE\xB6\xCE\xB7\xCE\xB8\xCE\xB9 ";
    while (line.size() < 120000)
        line += "int a = \xCE\xB4\xCE\xB5(42); /* \xCE\xB6\xCE\xB7 words of plain text */ ";
    const std::string text = "first\n" + line + "\nlast\n";
    constexpr int windowedFrom = 4096;
    constexpr int pieceBytes = 256;
    struct Jump {
        const char *name;
        Position (*target)(OpenedEditor &);
    };
    const Jump jumps[] = {
        {"the line's end", [](OpenedEditor &e) { return static_cast<Position>(e.Call(ECM_GET_LINE_END_POSITION, 1)); }},
        {"a column in the middle",
         [](OpenedEditor &e) {
             const Position middle = e.Call(ECM_GET_LINE_END_POSITION, 1) / 2;
             return static_cast<Position>(e.Call(ECM_FIND_COLUMN, 1, e.Call(ECM_GET_COLUMN, middle)));
         }},
    };
    for (const Jump &jump : jumps) {
        for (const int wrapMode : {1, 0}) {
            const std::string what = std::string(jump.name) + (wrapMode ? ", wrapped" : ", not wrapped");
            OpenedEditor editor(text, wrapMode, {.windowedFrom = windowedFrom, .pieceBytes = pieceBytes});
            editor.Call(ECM_SET_CODE_PAGE, 65001);
            editor.PaintAsHost();
            editor.document->SetStylingEstimate(slowStylingSecondsPerKilobyte);
            const Position target = jump.target(editor);
            const std::size_t before = RecordingSurface::bytesMeasured;
            editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(target));
            editor.PaintAsHost();
            EXPECT_LT(RecordingSurface::bytesMeasured - before, line.size() / 4) << what;
            EXPECT_TRUE(editor.Shows(target)) << what;
            // Painted again as nothing changed, it measures nothing again (the
            // text jumped over is for idle time to measure).
            const std::size_t again = RecordingSurface::bytesMeasured;
            editor.PaintAsHost();
            EXPECT_EQ(RecordingSurface::bytesMeasured - again, 0u) << what;

            editor.RunIdle();
            EXPECT_TRUE(editor.Shows(target)) << what << ", after idle work";
            ExpectSameAsAWholeLayout(editor, wrapMode, pieceBytes, 997, what);
        }
    }
}

// Jumps about a long line and edits anywhere in it (in text jumped over,
// in the window measured far on, before both) while idle work has not
// ended: once it ends, the line is laid out as when measured whole.
TEST(FarJump, JumpsAndEditsInALongLineEndAsAWholeLayout) {
    std::mt19937 random(41);
    const auto piece = [&random] {
        static const char *const words[] = {"word ",  "\xCE\xB1\xCE\xB2 ", "(x) ", "/* c */ ",
                                            "\"s\" ", "longerName ",       "\t"};
        return std::string(words[std::uniform_int_distribution<std::size_t>(0, std::size(words) - 1)(random)]);
    };
    std::string line;
    while (line.size() < 100000)
        line += piece();
    const std::string text = "first\n" + line + "\nlast\n";
    for (const int wrapMode : {1, 0}) {
        const std::string what = wrapMode ? "wrapped" : "not wrapped";
        OpenedEditor editor(text, wrapMode, {.windowedFrom = 4096, .pieceBytes = 256});
        editor.Call(ECM_SET_CODE_PAGE, 65001);
        editor.PaintAsHost();
        for (int round = 0; round < 20; round++) {
            const Position length = editor.Call(ECM_GET_LENGTH);
            const auto anywhere = [&] { return std::uniform_int_distribution<Position>(0, length)(random); };
            editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(anywhere()));
            editor.PaintAsHost();
            if (round % 3 == 2) {
                const Position at = anywhere();
                editor.Call(ECM_DELETE_RANGE, static_cast<std::uintptr_t>(at), std::min<Position>(40, length - at));
            }
            editor.CallText(ECM_INSERT_TEXT, static_cast<std::uintptr_t>(anywhere()), piece().c_str());
            editor.PaintAsHost();
            // Some idle steps, never all of them, between rounds.
            for (int step = 0; step < 2; step++)
                editor.RunIdleStep();
        }
        editor.RunIdle();
        ExpectSameAsAWholeLayout(editor, wrapMode, 256, 499, what);
    }
}

} // namespace
} // namespace Tessera::Internal::Testing
