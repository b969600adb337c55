// Long lines, laid out a window at a time: what the editor shows of them and
// where it places positions is what laying out the whole line gives, after
// any edits once idle time has done its work; a key costs what it changes and
// shows, not the line's length; unwrapped, idle time measures a long line to
// its end so that the scroll width covers it.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "TestHost.h"
#include "ViewedEditor.h"

namespace Tessera::Internal::Testing {
namespace {

constexpr int cppId = 3;

// A viewed editor styling C++, whose view lays out lines longer than
// windowedFrom in pieces of pieceBytes (INT_MAX: every line whole).
struct LongLineEditor : ViewedEditor {
    LongLineEditor(Position windowedFrom, Position pieceBytes)
        : ViewedEditor(LongLineLayoutSizes{.windowedFrom = windowedFrom, .pieceBytes = pieceBytes}) {
        UseDocumentWithStyles();
        Call(ECM_SET_LEXER, cppId);
        Call(ECM_SET_SCROLL_WIDTH_TRACKING, 1);
    }
    void RunIdle() {
        for (int step = 0; step < 1000000 && RunIdleStep(); step++) {
        }
    }
    // A key as the user types it: the editor's immediate work and a paint of the window.
    void Key(char c) {
        TypeCharacter(&c, 1, 0);
        RunIdleWork();
        Paint();
    }
    int X(Position position) { return static_cast<int>(Call(ECM_POINT_X_FROM_POSITION, 0, position)); }
    int Y(Position position) { return static_cast<int>(Call(ECM_POINT_Y_FROM_POSITION, 0, position)); }
    Position At(int x, int y) { return Call(ECM_POSITION_FROM_POINT, static_cast<std::uintptr_t>(x), y); }
};

// Text of one long line of C-like tokens: words, blanks, tabs, brackets,
// comments and strings (style runs), UTF-8 characters and control
// characters (shown as blobs).
std::string LongLineText(std::mt19937 &random, std::size_t bytes) {
    static const char *const tokens[] = {"word",
                                         "ab",
                                         " ",
                                         " ",
                                         "  ",
                                         "\t",
                                         "(",
                                         ")",
                                         "x1",
                                         "\xC3\xA9t\xC3\xA9",
                                         "\xE6\x97\xA5\xE6\x9C\xAC",
                                         "\x01",
                                         "/* c */",
                                         "\"str\"",
                                         "int",
                                         "{",
                                         "}",
                                         "=",
                                         ";",
                                         "longerIdentifierName"};
    std::string text;
    while (text.size() < bytes)
        text += tokens[std::uniform_int_distribution<std::size_t>(0, std::size(tokens) - 1)(random)];
    return text;
}

// Everything that places text on the screen, read through the messages, in
// a windowed editor after its edits and in one made afresh for its text.
void ExpectSameLayout(LongLineEditor &windowed, std::mt19937 &random, int wrapMode, double clientWidth,
                      const std::string &what) {
    LongLineEditor whole(INT_MAX, 160);
    whole.SetText(windowed.Text());
    whole.Resize(clientWidth, 300);
    whole.SetWrap(wrapMode);
    whole.Paint();
    whole.RunIdle();
    whole.Call(ECM_SET_FIRST_VISIBLE_LINE, static_cast<std::uintptr_t>(windowed.topLine.Value()));
    whole.Call(ECM_SET_X_OFFSET, static_cast<std::uintptr_t>(windowed.xOffset));
    whole.Paint();
    windowed.Paint();
    ASSERT_EQ(windowed.Heights(), whole.Heights()) << what;
    ASSERT_EQ(windowed.topLine, whole.topLine) << what;
    ASSERT_EQ(windowed.xOffset, whole.xOffset) << what;
    const Position length = whole.Call(ECM_GET_LENGTH);
    for (int i = 0; i < 24; i++) {
        const Position position = std::uniform_int_distribution<Position>(0, length)(random);
        ASSERT_EQ(windowed.X(position), whole.X(position)) << what << " at " << position;
        ASSERT_EQ(windowed.Y(position), whole.Y(position)) << what << " at " << position;
        const int x = std::uniform_int_distribution<int>(-5, static_cast<int>(clientWidth) + 20)(random);
        const int y = std::uniform_int_distribution<int>(0, 300)(random);
        ASSERT_EQ(windowed.At(x, y), whole.At(x, y)) << what << " at point " << x << "," << y;
    }
}

TEST(LongLine, WindowsAndPiecesLayOutAsTheWholeLineAfterEdits) {
    std::mt19937 random(70);
    struct Case {
        int wrapMode;
        double clientWidth;
    };
    const Case cases[] = {{0, 400}, {1, 400}, {2, 330}, {1, 150}};
    for (const Case &c : cases) {
        const std::string what = "wrap " + std::to_string(c.wrapMode) + " width " + std::to_string(c.clientWidth);
        LongLineEditor windowed(600, 160);
        windowed.SetText("short line\n" + LongLineText(random, 5000) + "\n" + LongLineText(random, 1500));
        windowed.Resize(c.clientWidth, 300);
        windowed.SetWrap(c.wrapMode);
        windowed.Paint();
        windowed.RunIdle();
        ExpectSameLayout(windowed, random, c.wrapMode, c.clientWidth, what + " opened");
        for (int round = 0; round < 18; round++) {
            // One to five edits between paints, as a key or a Replace All makes them.
            const int edits = std::uniform_int_distribution<int>(1, 5)(random);
            for (int e = 0; e < edits; e++) {
                const Position length = windowed.Call(ECM_GET_LENGTH);
                const Position at = std::uniform_int_distribution<Position>(0, length)(random);
                if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
                    const Position count =
                        std::min<Position>(std::uniform_int_distribution<Position>(1, 300)(random), length - at);
                    windowed.Call(ECM_DELETE_RANGE, static_cast<std::uintptr_t>(at), count);
                } else {
                    // Now and then one that restyles all that follows, or splits a line.
                    static const char *const openers[] = {"/*", "*/", "\"", "\n", "//"};
                    const int roll = std::uniform_int_distribution<int>(0, 12)(random);
                    const std::string piece =
                        roll < static_cast<int>(std::size(openers)) ? openers[roll] : LongLineText(random, 8);
                    windowed.CallText(ECM_INSERT_TEXT, static_cast<std::uintptr_t>(at), piece.c_str());
                }
            }
            const Position caret = std::uniform_int_distribution<Position>(0, windowed.Call(ECM_GET_LENGTH))(random);
            windowed.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(caret));
            windowed.Paint();
            windowed.RunIdle();
            ExpectSameLayout(windowed, random, c.wrapMode, c.clientWidth, what + " round " + std::to_string(round));
        }
    }
}

// A long line unwrapped: its first paint measures what the window shows;
// idle time measures the rest, so that the horizontal scroll range comes to
// cover the whole line and its far end can be scrolled to.
TEST(LongLine, IdleTimeMeasuresAnUnwrappedLongLineToItsEnd) {
    ViewedEditor editor;
    editor.Call(ECM_SET_SCROLL_WIDTH_TRACKING, 1);
    const std::string data(1050000, 'A');
    const std::string line = "var data=\"" + data + "\";";
    ASSERT_EQ(line.size(), 1050012u);
    editor.SetText("// a script\n\"use strict\";\n" + line + "\nconsole.log(data.length);\n");
    editor.Resize(800, 300);
    editor.Call(ECM_GOTO_LINE, 2);
    editor.Paint();
    for (int step = 0; step < 100000 && editor.RunIdleStep(); step++) {
    }
    const int lineWidth = static_cast<int>(line.size()) * 8;
    EXPECT_GE(editor.scrollWidth, lineWidth);
    // The thumb at the far right shows the line's end.
    editor.Call(ECM_SET_X_OFFSET, static_cast<std::uintptr_t>(editor.scrollWidth - 700));
    editor.Paint();
    const Position lineStart = editor.Call(ECM_POSITION_FROM_LINE, 2);
    const Position atRight = editor.Call(ECM_POSITION_FROM_POINT, 700, 2 * 15 + 5);
    EXPECT_GE(atRight - lineStart, static_cast<Position>(line.size()) - 100);
}

// The work of a key, with its paint, in a long line of text the measuring
// surface measures character by character: bounded by what the key changes
// and the window shows, at either end of the line, wrapped or not.
TEST(LongLine, AKeyMeasuresWhatItChangesAndShowsNotTheWholeLine) {
    std::string line;
    while (line.size() < 600000)
        line += "\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xB4\xCE\xB5 \xCE\xB6\xCE\xB7\xCE\xB8\xCE\xB9 ";
    constexpr std::size_t bound = 150000;
    for (const int wrapMode : {1, 0}) {
        ViewedEditor editor;
        editor.Call(ECM_SET_CODE_PAGE, 65001);
        editor.Call(ECM_SET_SCROLL_WIDTH_TRACKING, 1);
        editor.SetText(line);
        editor.Resize(800, 300);
        editor.SetWrap(wrapMode);
        editor.Paint();
        for (int step = 0; step < 100000 && editor.RunIdleStep(); step++) {
        }
        const auto keyWork = [&](bool atEnd) {
            editor.Call(atEnd ? ECM_DOCUMENT_END : ECM_DOCUMENT_START);
            editor.Paint();
            for (int step = 0; step < 100000 && editor.RunIdleStep(); step++) {
            }
            const std::size_t before = RecordingSurface::bytesMeasured;
            const char key = 'x';
            editor.TypeCharacter(&key, 1, 0);
            editor.RunIdleWork();
            editor.Paint();
            return RecordingSurface::bytesMeasured - before;
        };
        EXPECT_LT(keyWork(true), bound) << "wrap " << wrapMode << ": a key at the end";
        EXPECT_LT(keyWork(false), bound) << "wrap " << wrapMode << ": a key at the start";
        EXPECT_LT(keyWork(true), bound) << "wrap " << wrapMode << ": a key at the end after one at the start";
    }
}

// After a key near the start of a long line, what idle time measures again is
// the few pieces the key changed: the pieces after them are met again where
// they start and hold, wherever the key moved the places a piece may end.
// Wrapped, a key that moves where a sub-line of a text repeating one short
// phrase breaks can move every sub-line after it (the sub-lines of such a
// text need not meet again), so the wrapped case is one whose sub-lines do.
TEST(LongLine, IdleTimeAfterAKeyMeasuresWhatTheKeyChanged) {
    const std::string code = "int value = 42; struct item; ";
    const std::string greek = "\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xB4\xCE\xB5 \xCE\xB6\xCE\xB7\xCE\xB8\xCE\xB9 ";
    struct Case {
        const std::string &pattern;
        int wrapMode;
    };
    const Case cases[] = {{code, 0}, {greek, 0}, {code, 1}};
    constexpr int pieceBytes = 1024;
    constexpr std::size_t bound = 16 * pieceBytes;
    for (const Case &c : cases) {
        std::string line;
        while (line.size() < 300000)
            line += c.pattern;
        LongLineEditor editor(4096, pieceBytes);
        editor.Call(ECM_SET_CODE_PAGE, 65001);
        editor.SetText(line);
        editor.Resize(800, 300);
        editor.SetWrap(c.wrapMode);
        editor.Paint();
        editor.RunIdle();
        for (const Position at : {Position{0}, Position{1}, Position{5}, Position{100}, Position{3000}}) {
            editor.Call(ECM_GOTO_POS, static_cast<std::uintptr_t>(at));
            editor.Paint();
            editor.RunIdle();
            const std::size_t before = RecordingSurface::bytesMeasured;
            editor.Key('x');
            editor.RunIdle();
            EXPECT_LT(RecordingSurface::bytesMeasured - before, bound)
                << "wrap " << c.wrapMode << ", a key at " << at << " in a line of \"" << c.pattern << "\"";
        }
    }
}
// A Replace All along a long wrapped line (one undo group of edits spread over
// all of it) and its undo, with the caret at either end: the window answers
// in a few paints, as the host paints it again while the editor asks. The
// pieces before the window wait for idle time: confirmed a budget per paint,
// each paint changed the sub-lines above the window and asked for another,
// the line's length over. Once idle work ends, the line lays out as a whole
// layout of its text does.
TEST(LongLine, AReplaceAllAlongALongLineIsAnsweredInAFewPaints) {
    std::string line;
    for (int record = 0; line.size() < 300000; record++)
        line += "{\"k\":[1,2,3],\"s\":\"x\\\"y\",\"n\":" + std::to_string(record) + "},";
    constexpr int pieceBytes = 4096;
    constexpr int mostPaints = 4;
    std::mt19937 random(80);
    for (const bool caretAtEnd : {true, false}) {
        const std::string what = caretAtEnd ? "the caret at the end" : "the caret at the start";
        LongLineEditor editor(4096, pieceBytes);
        editor.SetText(line);
        editor.Resize(800, 300);
        editor.SetWrap(1);
        editor.Call(caretAtEnd ? ECM_DOCUMENT_END : ECM_DOCUMENT_START);
        editor.Paint();
        editor.RunIdle();
        // The command, then the editor's queued work and paints for as long
        // as the window is asked to be painted again; how many paints.
        const auto paintsToAnswer = [&](const auto &command) {
            command();
            int paints = 0;
            do {
                editor.RunIdleWork();
                editor.window.invalidations.clear();
                editor.Paint();
                paints++;
            } while (paints < 1000 && (!editor.window.invalidations.empty() || editor.lastPaintAbandoned));
            return paints;
        };
        const auto replaceAll = [&] {
            editor.Call(ECM_BEGIN_UNDO_GROUP);
            // Each match as the original text holds it, moved on by what the replacements before it added.
            Position added = 0;
            for (std::size_t at = line.find("\"k\""); at != std::string::npos; at = line.find("\"k\"", at + 3)) {
                const Position start = static_cast<Position>(at) + added;
                editor.Call(ECM_SET_TARGET_RANGE, static_cast<std::uintptr_t>(start), start + 3);
                added += editor.CallText(ECM_REPLACE_TARGET, static_cast<std::uintptr_t>(-1), "\"key\"") - 3;
            }
            editor.Call(ECM_END_UNDO_GROUP);
        };
        EXPECT_LE(paintsToAnswer(replaceAll), mostPaints) << what << ": Replace All";
        editor.RunIdle();
        ExpectSameLayout(editor, random, 1, 800, what + ": after Replace All");
        EXPECT_LE(paintsToAnswer([&] { editor.Call(ECM_UNDO); }), mostPaints) << what << ": its undo";
        editor.RunIdle();
        ExpectSameLayout(editor, random, 1, 800, what + ": after its undo");
    }
}
} // namespace
} // namespace Tessera::Internal::Testing
