// Lexers that decide a line from text after it, or carry something from line
// to line: an edit and the restyle a view asks for (from the edit, in pieces
// that end at any line, then the rest), and a restart at any line start with
// the earlier lines' results in place, must each leave what a fresh pass over
// the text leaves: styles, line states and fold levels. Every dialect runs
// with its scheme's keyword lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lexers/LexerHarness.h"
#include "lexers/SchemeConfigurations.h"

namespace Tessera::Internal::LexerLookAheadRestyleTests {
namespace {

std::string Results(LexerHarness &harness) {
    return FormatStyleRuns(harness.Styles()) + " | " + FormatHexWords(harness.LineStates()) + " | " +
           FormatHexWords(harness.FoldLevels());
}

std::string FreshResults(const char *lexer, const SchemeConfiguration &configuration, const std::string &text) {
    LexerHarness fresh(lexer);
    ApplySchemeConfiguration(fresh, configuration);
    fresh.SetText(text);
    fresh.StyleAll();
    return Results(fresh);
}

std::string Repeated(const char *piece, int count) {
    std::string text;
    for (int i = 0; i < count; i++)
        text += piece;
    return text;
}

// Bytes removed at a position of a styled text, then bytes inserted there;
// typed inserts them one at a time, the text restyled after each.
struct EditCase {
    const char *name;
    const char *lexer;
    std::string text;
    Position at;
    Position removed;
    std::string inserted;
    bool typed = false;
};

const std::vector<EditCase> EditCases = {
    // A hunk header after "---" and "+++" lines folds the "---" line as a header.
    {"diff: a '+++' line broken", "diff", "--- a/x.c\n+++ b/x.c\n@@ -1 +1 @@\n-a\n+b\n", 10, 1, ""},
    // An empty line inside a block scalar takes the block's style when the
    // next line is indented into it.
    {"yaml: a block scalar's line unindented", "yaml", "key: |\n\n  text line\nother: 1\n", 8, 2, ""},
    // A name is a call when the next visible character is '('.
    {"swift: a call's bracket typed below its name", "swift", "f\n", 2, 0, "(*tedJ.***", true},
    {"smali: a type typed below a path", "smali", "./a\n", 4, 0, "(*'[(.f.tring;\n *** ", true},
    // A declaration's header ends at the first statement; what it holds
    // decides the fold of its first line.
    {"vhdl: a statement after a header removed", "vhdl", "procedure(\n--\n\n    if ((L);", 15, 10, ""},
    // A header waiting for "is" stays open past a "begin".
    {"vhdl: a begin typed after a function's name", "vhdl",
     "function " + Repeated("\n", 13) + "\r " + Repeated("\n", 26) + "end", 9, 0, "t+==begin${    "},
    // A key in a flow mapping over several lines, or a quoted key over
    // several lines, takes the key style where its ':' comes: a restyle in
    // pieces that end inside it must give the whole of it that style.
    {"yaml: a flow key over lines", "yaml", "{\nkey\nmore\n\n\nend: 1}\n", 2, 0, "x"},
    {"yaml: a quoted key over lines", "yaml", "\"key\n\n\nmore\": 1\n", 2, 0, "x"},
    // A routine after a class: a comment opener after "class" spans many
    // lines, and the restyle stops in the middle of them.
    {"pascal: a comment opened after class", "pascal", "class" + Repeated("\n", 24) + "function", 5, 0, "(*)   @"},
    // An '=' is an operator after a command, blanks and line ends between.
    {"latex: the line end after an '=' below a command removed", "latex", "\\d\n=\n", 4, 1, ""},
};

// Edits the styled text, then styles as a view does with the kept styles
// dropped: up to the start of the line pieceEnd (none when negative), then
// to the end.
std::string ResultsAfterEdit(const EditCase &c, const SchemeConfiguration &configuration, Line pieceEnd) {
    LexerHarness edited(c.lexer);
    ApplySchemeConfiguration(edited, configuration);
    edited.SetText(c.text);
    TextDocument &document = edited.Text();
    document.StyleUpTo(document.TextLength());
    const auto restyle = [&](Position from) {
        document.InvalidateStyleFrom(from);
        if (pieceEnd >= 0)
            document.StyleUpTo(document.StartOfLine(pieceEnd));
        document.StyleUpTo(document.TextLength());
    };
    if (c.removed > 0) {
        document.RemoveRange(c.at, c.removed);
        restyle(c.at);
    }
    if (c.typed) {
        for (std::size_t i = 0; i < c.inserted.size(); i++) {
            const Position at = c.at + static_cast<Position>(i);
            document.InsertBytes(at, c.inserted.data() + i, 1);
            restyle(at);
        }
    } else if (!c.inserted.empty()) {
        document.InsertBytes(c.at, c.inserted.data(), static_cast<Position>(c.inserted.size()));
        restyle(c.at);
    }
    return Results(edited);
}

// Every dialect, the first piece ending at every line; stops at the first difference.
void CheckEdit(const EditCase &c) {
    {
        std::string text = c.text;
        text.erase(static_cast<std::size_t>(c.at), static_cast<std::size_t>(c.removed));
        text.insert(static_cast<std::size_t>(c.at), c.inserted);
        const auto lines = static_cast<Line>(std::count(text.begin(), text.end(), '\n') + 1);
        const std::vector<SchemeConfiguration> configurations = SchemeConfigurationsOf(c.lexer);
        ASSERT_FALSE(configurations.empty());
        for (const SchemeConfiguration &configuration : configurations) {
            const std::string fresh = FreshResults(c.lexer, configuration, text);
            for (Line pieceEnd = -1; pieceEnd <= lines; pieceEnd++) {
                const std::string got = ResultsAfterEdit(c, configuration, pieceEnd);
                EXPECT_EQ(got, fresh) << "dialect " << configuration.lang.value_or("none") << ", first piece to line "
                                      << pieceEnd;
                if (got != fresh)
                    return;
            }
        }
    }
}

TEST(LexerLookAheadRestyle, AnEditsRestyleInPiecesEqualsAFreshPass) {
    for (const EditCase &c : EditCases) {
        SCOPED_TRACE(c.name);
        CheckEdit(c);
    }
}

// A text whose restart at some line start (no edit) differs from a full pass.
struct RestartCase {
    const char *name;
    const char *lexer;
    std::string text;
};

const std::vector<RestartCase> RestartCases = {
    // A CASE opened before a ';' still folds up to its END.
    {"sql: a CASE across a semicolon", "sql", "CASE WHEN;\nTHEN 5\n "},
    // A backslash escape that takes a string's line end: the string goes on.
    {"sql: an escaped line end in a string", "sql", "x = \"a\\\nb\" c\n"},
    // A comment opened in a list item's paragraph, closed on the next line.
    {"markdown: an html comment after a list marker", "markdown", "*\n <!--\n-->\n# "},
    {"yaml: a flow sequence left open before a key", "yaml", "[[#if\n{-s" + Repeated("\n", 20) + " : f\n "},
    // A string left open at a line end ends there.
    {"verilog: a string open at a line end", "verilog", "\".\nmodule"},
    {"swift: a string then a label", "swift", "\")\"\n\xE3\x81\x82une: D!}#tation c"},

    // What came last before the line start, blank lines between, decides an
    // '=' or '[' at its start: after a command an operator or an optional argument.
    {"latex: an '=' and a '[' below a command", "latex", "\\d\n=\n\\e \n\n[x]\n"},
    // The digits of "\\catcode" count as its command for what follows.
    {"latex: a '[' below the digits of a catcode", "latex", "\\catcode12\n[x]\n\\char`A\n[y]\n"},

    // A server block inside a script's template literal: its '/' starts a
    // regular expression or divides by what came last in the template (the
    // opening backtick, a substitution's '}' or another server block).
    {"html: server blocks in a template literal", "html",
     "<script>`${x}\n\n<%/a/%>\n\n<%/b/%>\n`\n\n<%/c/%>\n</script>\n"},

    // The token a word or a '/' looks back to over line ends: a whole pass
    // notes a string by its quote, a number or word by its first character.
    {"html: script tokens before a line end", "html",
     "<script>\nx = \"a{\n/*c*/\nb: 1;\ny = 1.\nnew F;\nz = 'q\\t\n/re/;\n</script>\n"},

    // A ')' closing a hole of a command leaves no operand for the apostrophe
    // after the next "$(" on a later line.
    {"julia: an apostrophe in a hole lines after another hole", "julia",
     "n:```$0, 'end;esc)\n\n\n$()" + Repeated("\n", 31) + "$('"},
    // ">::" is ">:" and then ':', which leaves no type context to the next line.
    {"julia: a name below a ':' after a type operator", "julia", ">::\nx\n"},
    // A string left open at a line end: its last character is the token
    // before the next line.
    {"vhdl: a name below an open string ending in ':'", "vhdl", "\":\ni\n"},
    // The type character after a number is the token before the next line.
    {"vb: a keyword below a number's type character", "vb", "6.$\nPrivate"},
    // A "Rem" comment is no token before the next line.
    {"vb: a radix literal below a Rem comment", "vb", "Rem x\n&H1\n"},

    // CR line ends: a bracket group's closing bracket after a blank line.
    {"batch: a closing bracket after a variable", "batch", "(\r%*)]]\r\rS\xF0\x9F\x98\x80"},
};

// Every dialect, restarted at every line; stops at the first difference.
void CheckRestarts(const RestartCase &c) {
    {
        for (const SchemeConfiguration &configuration : SchemeConfigurationsOf(c.lexer)) {
            LexerHarness whole(c.lexer);
            ApplySchemeConfiguration(whole, configuration);
            whole.SetText(c.text);
            whole.StyleAll();
            const std::vector<unsigned char> styles = whole.Styles();
            const std::vector<int> states = whole.LineStates();
            const std::vector<int> levels = whole.FoldLevels();
            const std::string expected = Results(whole);

            for (Line line = 1; line < whole.LineCount(); line++) {
                LexerHarness part(c.lexer);
                ApplySchemeConfiguration(part, configuration);
                part.SetText(c.text);
                LexerDocument &document = part.Document();
                const Position start = document.StartOfLine(line);
                if (start >= part.Length())
                    break;
                document.BeginStylingAt(0);
                document.WriteStyles(start, styles.data());
                for (Line earlier = 0; earlier < line; earlier++) {
                    document.SetLineStateOfLine(earlier, states[static_cast<std::size_t>(earlier)]);
                    document.SetFoldLevelOfLine(earlier, levels[static_cast<std::size_t>(earlier)]);
                }
                part.StyleRange(start, part.Length());
                const std::string got = Results(part);
                EXPECT_EQ(got, expected) << "dialect " << configuration.lang.value_or("none") << ", restart at line "
                                         << line;
                if (got != expected)
                    return;
            }
        }
    }
}

TEST(LexerLookAheadRestyle, ARestartAtAnyLineEqualsAFullPass) {
    for (const RestartCase &c : RestartCases) {
        SCOPED_TRACE(c.name);
        CheckRestarts(c);
    }
}

} // namespace
} // namespace Tessera::Internal::LexerLookAheadRestyleTests
