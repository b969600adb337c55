// After edits near the start of a styled document, styling up to its end
// takes back the styles kept beyond the edits once the lexer writes what is
// there already: whatever the edits were, the result is a full pass's.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "lexers/LexerHarness.h"
#include "tests/support/RestyleCheck.h"

namespace Tessera::Internal::StylingAfterEditsTests {
namespace {

// A C file long enough that the kept styling matters: functions with nested
// braces, comments, strings and preprocessor lines. A comment opened before
// one of its comments ends where that one ends: the rest stays as it was.
std::string LongSource() {
    std::string text;
    for (int i = 0; i < 400; i++) {
        text += "/* block " + std::to_string(i) + " */\n#define VALUE_" + std::to_string(i) + " " + std::to_string(i) +
                "\nint function_" + std::to_string(i) +
                "(int a) {\n    if (a > 1) {\n        return a * 2; // twice\n    }\n    const char *s = \"text\";\n"
                "    return 0;\n}\n\n";
    }
    return text;
}

RestyleCheck::StyleResults Result(LexerHarness &harness) {
    return {harness.Styles(), harness.LineStates(), harness.FoldLevels()};
}

void Prepare(LexerHarness &harness) {
    harness.StoreProperty("fold", "1");
    harness.StoreProperty("fold.comment", "1");
    harness.StoreProperty("fold.preprocessor", "1");
    harness.StoreKeywords(0, "int const char return if");
}

// Styles an edited document as a view does: the window at the top, then a
// jump to the middle and on to the end. True when the styles kept from before
// the edit already stood again at the middle.
bool RestyleAsAView(LexerHarness &edited) {
    edited.Text().StyleUpTo(std::min<Position>(edited.Length(), 500));
    edited.Text().StyleUpTo(edited.Length() / 2);
    const bool held = edited.Text().StyledTo() == edited.Length();
    edited.Text().StyleUpTo(edited.Length());
    return held;
}

// The edited document holds what a fresh pass over its text gives.
void ExpectAFreshPass(LexerHarness &edited) {
    LexerHarness fresh("cpp");
    Prepare(fresh);
    const std::string text(edited.Text().Storage().ContiguousRange(0, edited.Length()),
                           static_cast<std::size_t>(edited.Length()));
    fresh.SetText(text);
    fresh.Text().StyleUpTo(fresh.Length());
    const RestyleCheck::StyleResults got = Result(edited);
    const RestyleCheck::StyleResults expected = Result(fresh);
    EXPECT_TRUE(got == expected) << RestyleCheck::FirstDifference(got, expected, text);
}

TEST(StylingAfterEdits, EndsAsAFullPassOfTheEditedText) {
    struct Case {
        const char *name;
        std::function<void(TextDocument &)> edit;
        bool keptStylesHold; // the styles beyond the edits stand as they were
    };
    const Case cases[] = {
        {"a letter in the first name", [](TextDocument &d) { d.InsertBytes(45, "x", 1); }, true},
        {"a comment opened at the start", [](TextDocument &d) { d.InsertBytes(0, "/*", 2); }, true},
        {"a brace opened at the start", [](TextDocument &d) { d.InsertBytes(0, "{\n", 2); }, false},
        {"a string opened in a line", [](TextDocument &d) { d.InsertBytes(60, "\"", 1); }, true},
        {"a comment closed early",
         [](TextDocument &d) {
             d.InsertBytes(0, "/*", 2);
             d.StyleUpTo(d.Length());
             d.RemoveRange(0, 2);
         },
         true},
        {"lines removed", [](TextDocument &d) { d.RemoveRange(10, 300); }, true},
        {"edits at two places",
         [](TextDocument &d) {
             d.InsertBytes(2000, "{ {", 3);
             d.InsertBytes(30, "\n\n", 2);
         },
         false},
        // A key above an edit that was restyled past: the styles up to
        // where the text was styled stand once the lines after the key
        // come out as they were.
        {"a letter above a restyled edit",
         [](TextDocument &d) {
             d.InsertBytes(50000, "x", 1);
             d.StyleUpTo(d.Length());
             d.InsertBytes(45, "x", 1);
         },
         true},
        // The same above a comment opened far down and restyled only a
        // little past: what lies beyond that waits for its own check.
        {"a letter above a comment restyled only a little",
         [](TextDocument &d) {
             d.InsertBytes(50000, "/*", 2);
             d.StyleUpTo(50100);
             d.InsertBytes(45, "x", 1);
         },
         false},
        // A brace opened at the start changes every fold level after it;
        // styled partway only, the text then holds the new levels up to
        // where styling stopped and the old ones past it. A letter between
        // is restyled up to where the new levels come out again, which says
        // nothing of the old ones past the stop: they wait for a pass of
        // their own, whether the view stops short of them or beyond.
        {"a brace opened, styled short of the middle, a letter above the stop",
         [](TextDocument &d) {
             d.InsertBytes(0, "{\n", 2);
             d.StyleUpTo(d.Length() * 3 / 8 + 17);
             d.InsertBytes(d.StartOfLine(d.LineOfPosition(d.Length() / 8)), "x", 1);
         },
         false},
        {"a brace opened, styled past the middle, a letter above the stop",
         [](TextDocument &d) {
             d.InsertBytes(0, "{\n", 2);
             d.StyleUpTo(d.Length() * 5 / 8 + 17);
             d.InsertBytes(d.StartOfLine(d.LineOfPosition(d.Length() / 4)), "x", 1);
         },
         false},
        {"an edit undone and redone",
         [](TextDocument &d) {
             d.InsertBytes(0, "/* open", 7);
             d.UndoOneStep();
             d.StyleUpTo(d.Length());
             d.RedoOneStep();
         },
         true},
    };
    const std::string source = LongSource();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LexerHarness edited("cpp");
        Prepare(edited);
        edited.SetText(source);
        edited.Text().StyleUpTo(edited.Length());
        c.edit(edited.Text());
        EXPECT_EQ(RestyleAsAView(edited), c.keptStylesHold);
        ExpectAFreshPass(edited);
    }
}

// Blank lines count as lines for how far back a restart reads: after a key
// at the top of a file of empty lines (or of a few declarations far apart),
// the kept styles below stand again a few dozen lines past the key, and the
// result is a full pass's.
TEST(StylingAfterEdits, BlankLinesEndAPassAsOtherLinesDo) {
    const std::string blanks(20000, '\n');
    struct Case {
        const char *name;
        std::string text;
        Position at;
        const char *inserted;
    };
    const Case cases[] = {
        {"empty lines only", blanks, 0, "x"},
        {"a name typed above empty lines", "int a;\n" + blanks, 4, "b"},
        {"declarations far apart", "int a;\n" + blanks + "Type *p = q;\n" + blanks + "f (x);\n", 0, "y"},
        {"a word before empty lines and a parenthesis", "name" + blanks + "(x);\n", 0, "z"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LexerHarness edited("cpp");
        Prepare(edited);
        edited.SetText(c.text);
        edited.Text().StyleUpTo(edited.Length());
        edited.Text().InsertBytes(c.at, c.inserted, static_cast<Position>(std::strlen(c.inserted)));
        EXPECT_TRUE(RestyleAsAView(edited));
        ExpectAFreshPass(edited);
    }
}

// Edits far apart, as a Replace All whose matches lie near the two ends of a
// file makes them, its undo, two undos in a row, or edits with a stop or a
// window styled ahead between them: the restyle writes a few steps of lines
// past each edit, where the styles kept after it stand again, not the text
// between the edits; and it ends as a fresh pass.
TEST(StylingAfterEdits, EditsFarApartAreRestyledNearEachEdit) {
    // The first word of a line near the start and of one near the end
    // replaced, in order or from the end.
    const auto replaceNearEnds = [](TextDocument &d, bool fromTheEnd) {
        const Line lines[] = {40, d.LineCount() - 60};
        for (int i = 0; i < 2; i++) {
            const Position at = d.StartOfLine(lines[fromTheEnd ? 1 - i : i]);
            d.RemoveRange(at, 1);
            d.InsertBytes(at, "#x", 2);
        }
    };
    struct Case {
        const char *name;
        std::function<void(TextDocument &)> edit;
        int edits;
    };
    const Case cases[] = {
        {"two matches replaced in order", [&](TextDocument &d) { replaceNearEnds(d, false); }, 2},
        {"two matches replaced from the end", [&](TextDocument &d) { replaceNearEnds(d, true); }, 2},
        {"two undos in a row",
         [&](TextDocument &d) {
             d.InsertBytes(d.StartOfLine(30), "/* a */", 7);
             d.InsertBytes(d.StartOfLine(d.LineCount() - 30), "int b;\n", 7);
             d.StyleUpTo(d.Length());
             d.UndoOneStep();
             d.UndoOneStep();
         },
         2},
        {"a stop past the first edit",
         [&](TextDocument &d) {
             d.InsertBytes(d.StartOfLine(40), "x", 1);
             d.StyleUpTo(d.StartOfLine(45) + 3);
             d.InsertBytes(d.StartOfLine(2000), "y", 1);
             d.InsertBytes(d.StartOfLine(d.LineCount() - 60), "z", 1);
         },
         3},
        {"a window styled ahead at the end",
         [&](TextDocument &d) {
             replaceNearEnds(d, false);
             d.StyleAhead(d.StartOfLine(d.LineCount() - 40), d.Length());
         },
         2},
    };
    const std::string source = LongSource();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LexerHarness edited("cpp");
        Prepare(edited);
        edited.SetText(source);
        TextDocument &document = edited.Text();
        document.StyleUpTo(edited.Length());
        c.edit(document);
        const Position before = document.BytesStyled();
        document.StyleUpTo(edited.Length());
        // A restyle past an edit goes a step of 32 lines beyond the one its
        // restart reads, and a step more when the first meets the edit's own
        // changes; these lines are at most 40 bytes long.
        EXPECT_LE(document.BytesStyled() - before, c.edits * 100 * 40);
        ExpectAFreshPass(edited);
    }
}

// More edits far apart than the stretches kept are bounded to: the nearest
// become one, and the restyle still ends as a fresh pass.
TEST(StylingAfterEdits, MoreEditsThanStretchesKeptEndAsAFreshPass) {
    LexerHarness edited("cpp");
    Prepare(edited);
    edited.SetText(LongSource());
    TextDocument &document = edited.Text();
    document.StyleUpTo(edited.Length());
    for (Line line = 20; line < document.LineCount(); line += 97)
        document.InsertBytes(document.StartOfLine(line), line % 3 == 0 ? "{" : "x", 1);
    document.StyleUpTo(edited.Length());
    ExpectAFreshPass(edited);
}

} // namespace
} // namespace Tessera::Internal::StylingAfterEditsTests
