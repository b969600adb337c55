// The comment commands on the real editor core: the syntax of every scheme,
// line markers at the smallest indentation, block comments removed and
// wrapped, embedded languages of web pages, and the shebang line.
#include "commands/comments/CommentCommands.h"
#include "commands/comments/CommentSyntax.h"
#include "commands/scheme/SchemeIds.h"
#include "commands/shell/CommandStringIds.h"
#include "commands/typing/AutoInsert.h"
#include "schemes/table/SchemeRecord.h"
#include "tests/commands/SchemeFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Korvelin::CommandsTest {
namespace {

using namespace Commands;
using namespace Tessera;

// Every scheme has the comments its attributes promise: a line marker unless
// it is marked as having none, a block pair likewise.
TEST(CommentSyntax, EverySchemeHasTheCommentsItsAttributesPromise) {
    const auto schemes = Schemes::BuiltinSchemes();
    // The index serves both as position in the scheme table and as the builtin id handed to
    // BuiltinCommandSchemeFacts, so a row and its facts describe the same scheme only while the
    // table keeps the order of the ids.
    for (int i = Schemes::BuiltinTextFile; i < Schemes::BuiltinSchemeCount; i++) {
        // CSS has a line marker only as SCSS, Less or HSS.
        if (i == Schemes::BuiltinCssStyleSheet)
            continue;
        const SchemeFacts facts = App::BuiltinCommandSchemeFacts(i);
        const Schemes::SchemeRecord &scheme = *schemes[static_cast<std::size_t>(i)];
        const bool web = IsWebScheme(facts.stringId);
        // A web scheme also passes when only its embedded JavaScript has a line marker, because
        // its marker depends on the language at the place asked about; plain markup has none.
        const bool hasLine = !LineCommentMarker(facts, {}).empty() ||
                             (web && !LineCommentMarker(facts, {.embedded = EmbeddedLanguage::JavaScript}).empty());
        // Inno Setup's pair depends on the line state, so it is asked for a second time with 0x40,
        // the state for which the table in RefinementsAndSituations expects "{".
        const bool hasBlock =
            !BlockComment(facts, {}).opening.empty() ||
            (facts.stringId == SchemeId::InnoSetupScript && !BlockComment(facts, {.lineState = 0x40}).opening.empty());
        // Equality checks both directions: a scheme marked NoLineComment that still yields a
        // marker fails just like an unmarked scheme that yields none.
        EXPECT_EQ(hasLine, !scheme.Has(Schemes::SchemeAttribute::NoLineComment))
            << std::string(scheme.name.begin(), scheme.name.end());
        EXPECT_EQ(hasBlock, !scheme.Has(Schemes::SchemeAttribute::NoBlockComment))
            << std::string(scheme.name.begin(), scheme.name.end());
    }
}

// An empty string means the scheme has no such comment in that situation. A blank at the end of "#
// ", "@ " or "dnl " belongs to the marker itself and has to match exactly. Rows that share a
// scheme differ in sub-scheme or situation: assembler gives ";" by default, but "# ", "//" or "@ "
// for asmLineCommentChar 1, 2 or 3.
TEST(CommentSyntax, RefinementsAndSituations) {
    struct Case {
        int scheme;
        int subScheme;
        CommentSituation situation;
        const char *marker;
        const char *opening;
    } const cases[] = {
        {Schemes::BuiltinCssStyleSheet, 0, {}, "", "/*"},
        {Schemes::BuiltinCssStyleSheet, SubScheme::Scss, {}, "//", "/*"},
        {Schemes::BuiltinMatlabCode, 0, {}, "%", "%{"},
        {Schemes::BuiltinMatlabCode, SubScheme::Scilab, {}, "//", "/*"},
        {Schemes::BuiltinAssemblerSource, 0, {.asmLineCommentChar = 1}, "# ", "/*"},
        {Schemes::BuiltinAssemblerSource, 0, {.asmLineCommentChar = 2}, "//", "/*"},
        {Schemes::BuiltinAssemblerSource, 0, {.asmLineCommentChar = 3}, "@ ", "/*"},
        {Schemes::BuiltinAssemblerSource, 0, {}, ";", "/*"},
        {Schemes::BuiltinInnoSetupScript, 0, {.lineState = 0x40}, "//", "{"},
        {Schemes::BuiltinInnoSetupScript, 0, {.lineState = 0x20}, ";", "/*"},
        {Schemes::BuiltinShellScript, SubScheme::M4, {}, "dnl ", ""},
        {Schemes::BuiltinVimScript, 0, {}, "\"", ""},
        {Schemes::BuiltinVimScript, 0, {.lineState = 0x8}, "#", ""},
        {Schemes::BuiltinGraphVizDot, 0, {.lineState = 1}, "//", "<!--"},
        {Schemes::BuiltinWebSourceCode, 0, {.embedded = EmbeddedLanguage::VbScript}, "'", ""},
        {Schemes::BuiltinWebSourceCode, 0, {.embedded = EmbeddedLanguage::SgmlDeclaration}, "", "--"},
        {Schemes::BuiltinPhpScript, 0, {.embedded = EmbeddedLanguage::Css}, "", "/*"},
        {Schemes::BuiltinLispScript, 0, {}, ";", "#|"},
    };
    for (const Case &c : cases) {
        const SchemeFacts facts = App::BuiltinCommandSchemeFacts(c.scheme, c.subScheme);
        EXPECT_EQ(LineCommentMarker(facts, c.situation), c.marker) << c.scheme;
        EXPECT_EQ(BlockComment(facts, c.situation).opening, c.opening) << c.scheme;
    }
}

// One run of the line command: the text before it, the selection, the setting it reads and the
// whole text expected after it.
struct Toggle {
    int scheme;
    const char *text;
    // Anchor and caret are offsets into the text, counted from 0 with line ends included; equal
    // values mean an empty selection.
    std::intptr_t anchor;
    std::intptr_t caret;
    // Bit 0x100 decides whether a blank follows a marker such as "//": 0x1FF gives "// a", 0xFF
    // gives "//a". The SQL rows get "-- " even with 0.
    int autoInsertMask;
    const char *expected;
};

// Each case gets a fixture of its own, so neither text, selection nor settings carry over from one
// row to the next. The tab settings matter only where the command has to build indentation itself.
void RunLineToggles(const Toggle *cases, std::size_t count, const App::CommandTabSettings &tabs = {}) {
    for (std::size_t i = 0; i < count; i++) {
        const Toggle &c = cases[i];
        SchemeFixture fixture(c.scheme, {}, 0, tabs);
        fixture.Call(ECM_SET_EOL_MODE, 2);
        fixture.Load(c.text);
        fixture.Select(c.anchor, c.caret);
        fixture.standIns.settings.numbers[u"AutoInsertMask"] = c.autoInsertMask;
        ToggleLineComment(fixture.shell, fixture.facts);
        EXPECT_EQ(fixture.Text(), c.expected) << c.text;
    }
}

TEST(ToggleLineComment, MarkersAtTheSmallestIndentation) {
    // In the first row the lines are indented by 4, 8 and 4, so the markers go in at column 4 and
    // "b" keeps its other four blanks behind the marker. Offset 20 lies just before "c", inside
    // the third line, which is therefore included. In the second SQL row "--x" stays as it is,
    // since without the blank it does not count as commented. The batch row shows "@REM" and
    // "@rem" both being recognised.
    const Toggle cases[] = {
        {Schemes::BuiltinCppSource, "    a\n        b\n    c\n", 0, 20, 0x1FF, "    // a\n    //     b\n    // c\n"},
        {Schemes::BuiltinCppSource, "    a\n        b\n    c\n", 0, 20, 0xFF, "    //a\n    //    b\n    //c\n"},
        // The first line decides: commented lines are uncommented, the others left.
        {Schemes::BuiltinCppSource, "// a\nb\n", 0, 7, 0x1FF, "a\nb\n"},
        {Schemes::BuiltinCppSource, "//\nb\n", 0, 4, 0x1FF, "\nb\n"},
        // A selection ending at a line start leaves that line out.
        {Schemes::BuiltinCppSource, "a\nb\n", 0, 2, 0x1FF, "// a\nb\n"},
        {Schemes::BuiltinSqlQuery, "a\n--x\n", 0, 6, 0, "-- a\n-- --x\n"},
        {Schemes::BuiltinSqlQuery, "-- a\n--x\n", 0, 9, 0, "a\n--x\n"},
        {Schemes::BuiltinBatchFile, "@REM x\n@rem y\n", 0, 13, 0, "x\ny\n"},
        {Schemes::BuiltinPythonScript, "x = 1\n", 2, 2, 0x1FF, "# x = 1\n"},
    };
    RunLineToggles(cases, std::size(cases));
}

TEST(ToggleLineComment, AnEmptyMiddleLineGetsTheIndentation) {
    // The empty line does not pull the smallest indentation down to 0. It receives the common
    // width of 4 built from the tab settings, here one tab, and no blank after its marker although
    // bit 0x100 is set.
    const Toggle cases[] = {
        {Schemes::BuiltinCppSource, "    a\n\n    c\n", 0, 12, 0x1FF, "    // a\n\t//\n    // c\n"},
    };
    RunLineToggles(cases, std::size(cases), {.tabWidth = 4, .indentWidth = 4, .tabsAsSpaces = false});
    const Toggle spaces[] = {
        {Schemes::BuiltinCppSource, "    a\n\n    c\n", 0, 12, 0x1FF, "    // a\n    //\n    // c\n"},
    };
    // With tabsAsSpaces the same width of 4 is written as four blanks instead of a tab.
    RunLineToggles(spaces, std::size(spaces), {.tabWidth = 4, .indentWidth = 4, .tabsAsSpaces = true});
}

// Toggling twice gives back the text, and the lines stay selected whole.
TEST(ToggleLineComment, TwiceRestoresTheText) {
    // The text mixes tabs, blanks and an empty line, so the second toggle must also take away any
    // indentation the first one gave to the empty line.
    const std::string text = "int f() {\n\tif (x)\n\t\ty();\n\n  return 0;\n}\n";
    for (const int mask : {0, 0x100}) {
        SchemeFixture fixture(Schemes::BuiltinCppSource, text);
        fixture.standIns.settings.numbers[u"AutoInsertMask"] = mask;
        fixture.Select(12, 35);
        ToggleLineComment(fixture.shell, fixture.facts);
        EXPECT_NE(fixture.Text(), text);
        EXPECT_EQ(fixture.Anchor(), fixture.LineStart(1));
        EXPECT_EQ(fixture.Caret(), fixture.LineStart(5));
        ToggleLineComment(fixture.shell, fixture.facts);
        EXPECT_EQ(fixture.Text(), text) << mask;
    }
}

TEST(ToggleLineComment, RefusesRectangularSelections) {
    SchemeFixture fixture(Schemes::BuiltinCppSource, "ab\ncd\n");
    fixture.Select(0, 4);
    // The mode is switched after the selection is made, so the same range from 0 to 4 becomes a
    // rectangle, which the command must answer with a message and no change.
    fixture.Call(ECM_SET_SELECTION_MODE, 1);
    ToggleLineComment(fixture.shell, fixture.facts);
    EXPECT_EQ(fixture.Text(), "ab\ncd\n");
    EXPECT_EQ(fixture.standIns.messages.Ids(), std::vector<unsigned>{IDS_MSG_RECTANGULAR_SELECTION});
}

TEST(ToggleBlockComment, RemovesTheCommentAroundTheCaretOrWrapsTheSelection) {
    struct Case {
        int scheme;
        const char *text;
        std::intptr_t anchor;
        std::intptr_t caret;
        const char *expected;
    } const cases[] = {
        {Schemes::BuiltinCppSource, "a /* b */ c", 6, 6, "a  b  c"},
        {Schemes::BuiltinCppSource, "a /* b */ c", 0, 11, "/*a /* b */ c*/"},
        {Schemes::BuiltinCppSource, "a b c", 2, 3, "a /*b*/ c"},
        // No block comment: the line command instead.
        {Schemes::BuiltinPythonScript, "a\nb\n", 0, 3, "# a\n# b\n"},
        // No line comment: the block command over whole lines, those the
        // line command would take (an end at a line's start leaves it out).
        {Schemes::BuiltinMarkdown, "ab\ncd\n", 1, 4, "<!--ab\ncd-->\n"},
        {Schemes::BuiltinMarkdown, "ab\ncd\nef\n", 0, 6, "<!--ab\ncd-->\nef\n"},
        {Schemes::BuiltinMarkdown, "ab\ncd\nef\n", 6, 0, "<!--ab\ncd-->\nef\n"},
        {Schemes::BuiltinMarkdown, "ab\ncd\nef\n", 3, 3, "ab\n<!--cd-->\nef\n"},
    };
    for (const Case &c : cases) {
        SchemeFixture fixture(c.scheme);
        fixture.Call(ECM_SET_EOL_MODE, 2);
        fixture.Load(c.text);
        fixture.standIns.settings.numbers[u"AutoInsertMask"] = 0x1FF;
        fixture.Select(c.anchor, c.caret);
        // Markdown rows enter through the line command to reach the block command by its fallback;
        // the others enter through the block command, and Python falls back the other way.
        if (c.scheme == Schemes::BuiltinMarkdown)
            ToggleLineComment(fixture.shell, fixture.facts);
        else
            ToggleBlockComment(fixture.shell, fixture.facts);
        EXPECT_EQ(fixture.Text(), c.expected) << c.text;
    }
}

TEST(ToggleBlockComment, OwnLinesPairsBreakTheLine) {
    SchemeFixture fixture(Schemes::BuiltinMatlabCode);
    // The command adds line ends of its own here and the expected text has them as "\n", so the
    // mode has to be set before it runs.
    fixture.Call(ECM_SET_EOL_MODE, 2);
    fixture.Load("a = 1; b = 2;\n");
    fixture.Select(7, 13);
    ToggleBlockComment(fixture.shell, fixture.facts);
    // MATLAB accepts "%{" and "%}" only alone on their lines, so a break goes before and after
    // each of them. The last "\n" is the one the text already had.
    EXPECT_EQ(fixture.Text(), "a = 1; \n%{\nb = 2;\n%}\n\n");
}

TEST(ToggleLineComment, EmbeddedLanguagesOfWebPages) {
    SchemeFixture fixture(Schemes::BuiltinWebSourceCode, "<p>x</p>\n<script>\nvar y;\n</script>\n");
    fixture.Call(ECM_SET_EOL_MODE, 2);
    fixture.Load("<p>x</p>\n<script>\nvar y;\n</script>\n");
    fixture.standIns.settings.numbers[u"AutoInsertMask"] = 0;
    // The script's styles as a page lexer with embedded JavaScript writes them.
    const std::intptr_t script = fixture.LineStart(2) + 1;
    // Seven bytes cover "var y;" and its line end. The language is read from these styles, so they
    // must be in place before it is asked for or the command runs.
    fixture.SetStyleRun(fixture.LineStart(2), 7, 47);
    fixture.Select(script, script);
    EXPECT_EQ(GetEmbeddedLanguageAt(fixture, script), EmbeddedLanguage::JavaScript);
    ToggleLineComment(fixture.shell, fixture.facts);
    EXPECT_EQ(fixture.Text(), "<p>x</p>\n<script>\n//var y;\n</script>\n");
    // In markup the line command wraps the line in a markup comment.
    fixture.Select(1, 1);
    EXPECT_EQ(GetEmbeddedLanguageAt(fixture, 1), EmbeddedLanguage::Markup);
    ToggleLineComment(fixture.shell, fixture.facts);
    // The wrapped line is 4 + 8 + 3 characters and its line end, 16 in all; the script below is
    // left out of the comparison.
    EXPECT_EQ(fixture.Text().substr(0, 16), "<!--<p>x</p>-->\n");
}

// A page's comment takes the language of the lines it changes, as the page
// lexer styles them, wherever the caret stands: a selection that reaches the
// line after a script or a style sheet at its start leaves that line out, and
// its language with it.
TEST(ToggleComment, WebPagesTakeTheLanguageOfTheChangedLines) {
    const std::string page = "<html>\n<script>\nvar x = 1;\nvar y = 2;\n</script>\n<style>\n"
                             "p { color: red; }\n</style>\n</html>\n";
    struct Case {
        const char *name;
        int firstLine, lastLine; // selected from the start of the first to the start of the last
        bool caretFirst;
        bool block;          // Toggle Block Comment, else Toggle Line Comment
        const char *changed; // the changed lines as they read after the command
    } const cases[] = {
        {"script, caret on </script>", 2, 4, false, false, "// var x = 1;\n// var y = 2;\n"},
        {"script, caret at the start", 2, 4, true, false, "// var x = 1;\n// var y = 2;\n"},
        {"script, block comment", 2, 4, false, true, "/*var x = 1;\nvar y = 2;\n*/"},
        {"style sheet, caret on </style>", 6, 7, false, false, "/*p { color: red; }*/\n"},
        {"markup, caret on the script's first line", 1, 2, false, false, "<!--<script>-->\n"},
    };
    for (const Case &c : cases) {
        SchemeFixture fixture(Schemes::BuiltinWebSourceCode);
        fixture.Call(ECM_SET_EOL_MODE, 2);
        fixture.Load(page);
        fixture.standIns.settings.numbers[u"AutoInsertMask"] = 0x1FF;
        const std::intptr_t from = fixture.LineStart(c.firstLine);
        const std::intptr_t to = fixture.LineStart(c.lastLine);
        if (c.caretFirst)
            fixture.Select(to, from);
        else
            fixture.Select(from, to);
        if (c.block)
            ToggleBlockComment(fixture.shell, fixture.facts);
        else
            ToggleLineComment(fixture.shell, fixture.facts);
        // The text outside the two line starts must come through untouched, so the expected result
        // is built from the page itself around the changed lines.
        const std::string before = page.substr(0, static_cast<std::size_t>(from));
        const std::string after = page.substr(static_cast<std::size_t>(to));
        EXPECT_EQ(fixture.Text(), before + c.changed + after) << c.name;
    }
}

// The line goes in at the caret and is not moved to the top. With the caret at 0 a line end
// follows it, at 1 none does. C++ has no interpreter to name, so "#!/usr/bin/env " is left open
// with no line end and the "x" follows directly.
TEST(InsertShebangLine, ByScheme) {
    struct Case {
        int scheme;
        int subScheme;
        std::intptr_t caret;
        const char *expected;
    } const cases[] = {
        {Schemes::BuiltinPythonScript, 0, 0, "#!/usr/bin/env python3\nx"},
        {Schemes::BuiltinPythonScript, 0, 1, "x#!/usr/bin/env python3"},
        {Schemes::BuiltinCppSource, 0, 0, "#!/usr/bin/env x"},
        {Schemes::BuiltinShellScript, 0, 0, "#!/bin/bash\nx"},
        {Schemes::BuiltinShellScript, SubScheme::CShell, 0, "#!/bin/csh\nx"},
        {Schemes::BuiltinShellScript, SubScheme::M4, 0, "#!/usr/bin/env m4\nx"},
        {Schemes::BuiltinRCode, 0, 0, "#!/usr/bin/env Rscript\nx"},
    };
    for (const Case &c : cases) {
        SchemeFixture fixture(c.scheme, {}, c.subScheme);
        fixture.Call(ECM_SET_EOL_MODE, 2);
        fixture.Load("x");
        fixture.PutCaret(c.caret);
        InsertShebangLine(fixture, fixture.facts);
        EXPECT_EQ(fixture.Text(), c.expected);
    }
}

} // namespace
} // namespace Korvelin::CommandsTest
