// After an edit, the styles, line states and fold levels kept from before it
// may stand again only where the lexer would write them again: styling the
// way a view does (some lines past the edit, then to the end) must leave what
// a fresh pass over the edited text leaves, however far below the edit the
// lexer's carried state shows again.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RestyleCheck.h"

namespace Tessera::Internal::LexerKeptStylesTests {
namespace {

using namespace RestyleCheck;
namespace Schemes = Korvelin::Schemes;

std::string Lines(int count) {
    return std::string(static_cast<std::size_t>(count), '\n');
}

// Strings, blank lines and a ';' before an open comment, the text a style
// sheet (or a script) reads the same way.
const std::string StyleSheetTokensAndComment = "\"\"\n\n\n\"\"\n''\n\n\"\"\n\n;\n/*" + Lines(6);

// A text, an edit in it, and how far a view styles past the edit before
// styling the rest (negative: at once to the end).
struct KeptStylesCase {
    const char *name;
    const char *lexer;
    int scheme;
    const char *lang; // the dialect the scheme sends; null for the scheme's first
    std::string text;
    Edit edit;
    Line styledTo = -1; // the line a view styles up to first
};

const std::vector<KeptStylesCase> KeptStylesCases = {
    // A nested command substitution carried far down in the line states: the
    // lines between come out as they were, the state under them does not.
    {.name = "bash nested substitutions",
     .lexer = "bash",
     .scheme = Schemes::BuiltinShellScript,
     .lang = nullptr,
     .text = "\"`\"` " + Lines(22) + "$(" + Lines(27) + "$(\n\n\n\"" + Lines(13) + "$(\"\"$",
     .edit = {.at = 4, .removed = 0, .inserted = "*)`%'|"}},
    // The folder's open statement is in no line state: its level shows 50 lines on.
    {.name = "sql open view",
     .lexer = "sql",
     .scheme = Schemes::BuiltinSqlQuery,
     .lang = nullptr,
     .text = Lines(13) + "CREATE VIEW AS" + Lines(8) + ")" + Lines(50) + ";",
     .edit = {.at = 0, .removed = 0, .inserted = "W=begin"}},
    {.name = "diff header",
     .lexer = "diff",
     .scheme = Schemes::BuiltinDiffFile,
     .lang = nullptr,
     .text = "--- a/x.c\n+++ b/x.c\n@@ -1 +1 @@\n-a\n+b\n",
     .edit = {.at = 10, .removed = 1, .inserted = ""}},
    {.name = "yaml block scalar indent",
     .lexer = "yaml",
     .scheme = Schemes::BuiltinYamlDocument,
     .lang = nullptr,
     .text = "key: |\n\n  text line\nother: 1\n",
     .edit = {.at = 8, .removed = 2, .inserted = ""}},
    {.name = "pascal class comment",
     .lexer = "pascal",
     .scheme = Schemes::BuiltinPascalSource,
     .lang = nullptr,
     .text = "class" + Lines(25) + "function",
     .edit = {.at = 5, .removed = 0, .inserted = "(*)   @"},
     .styledTo = 25},
    // Found by korvelin-bench restyle-check, made small by it.
    {.name = "html directive language",
     .lexer = "html",
     .scheme = Schemes::BuiltinWebSourceCode,
     .lang = nullptr,
     .text = "<%@VB%>" + Lines(10) + "<%@java\n\n\rk\n\n\n%>\n",
     .edit = {.at = 7, .removed = 0, .inserted = "\n\n"},
     .styledTo = 18},
    {.name = "html style sheet after a server block",
     .lexer = "html",
     .scheme = Schemes::BuiltinWebSourceCode,
     .lang = nullptr,
     .text = "<style/>\n\"\"\n\n\n\"\"\n''\n\n\"\"\n\n;\n/*" + Lines(6) + "<%%>" + Lines(7) + "*/a:",
     .edit = {.at = 7, .removed = 0, .inserted = "l"},
     .styledTo = 23},
    // A restart inside a server block that sits in a style-sheet comment:
    // the style sheet's last token before the block still tells a property
    // after the comment from a tag name.
    {.name = "html server block in a style sheet's comment",
     .lexer = "html",
     .scheme = Schemes::BuiltinWebSourceCode,
     .lang = nullptr,
     .text = "<style/>\n" + StyleSheetTokensAndComment + "<%n" + StyleSheetTokensAndComment + "<%%>" + Lines(7) +
             "*%>" + Lines(7) + "*/a:",
     .edit = {.at = 7, .removed = 0, .inserted = "l"},
     .styledTo = 23},
    // An edit right after a CR decides whether that CR ends its line alone
    // or with the LF after it, and a string styles the two line ends apart.
    {.name = "au3 string before a CR LF split by an insertion",
     .lexer = "au3",
     .scheme = Schemes::BuiltinAutoIt3Script,
     .lang = nullptr,
     .text = "'\r\n",
     .edit = {.at = 2, .removed = 0, .inserted = "{"},
     .styledTo = 1},
    {.name = "au3 string before a CR LF losing its LF",
     .lexer = "au3",
     .scheme = Schemes::BuiltinAutoIt3Script,
     .lang = nullptr,
     .text = "'\r\nx",
     .edit = {.at = 2, .removed = 1, .inserted = ""},
     .styledTo = 1},
    {.name = "au3 continued function header",
     .lexer = "au3",
     .scheme = Schemes::BuiltinAutoIt3Script,
     .lang = nullptr,
     .text = "Func _\n\n\n=",
     .edit = {.at = 8, .removed = 1, .inserted = ""},
     .styledTo = 1},
    {.name = "haxe regular expression",
     .lexer = "haxe",
     .scheme = Schemes::BuiltinHaxeScript,
     .lang = nullptr,
     .text = Lines(34) + "\"\"" + Lines(8) + "'\n'\"\n\"\n\n~/[" + Lines(14) + "\r\r%" + Lines(5) + "/\n",
     .edit = {.at = 0, .removed = 1, .inserted = ""},
     .styledTo = 66},
    {.name = "smali field fold",
     .lexer = "smali",
     .scheme = Schemes::BuiltinAndroidSmali,
     .lang = nullptr,
     .text = ".field\n\n   .a",
     .edit = {.at = 8, .removed = 4, .inserted = ""},
     .styledTo = 1},
    {.name = "diff command line",
     .lexer = "diff",
     .scheme = Schemes::BuiltinDiffFile,
     .lang = nullptr,
     .text = "diff \ndiff ",
     .edit = {.at = 9, .removed = 1, .inserted = ""},
     .styledTo = 1},
    {.name = "markdown comment and math",
     .lexer = "markdown",
     .scheme = Schemes::BuiltinMarkdown,
     .lang = nullptr,
     .text = "\n\n\r;" + Lines(17) + "-\n\n  <!--\r{" + Lines(16) + "-->\n\n\n$$\n\n$$\n\n:\n-\n",
     .edit = {.at = 0, .removed = 0, .inserted = "\n"},
     .styledTo = 48},
    {.name = "swift raw string",
     .lexer = "swift",
     .scheme = Schemes::BuiltinSwiftSource,
     .lang = nullptr,
     .text = "t[//" + Lines(33) + "##\"\"\"\n\n\"\"\"##" + Lines(8) + "#/" + Lines(7) + "[" + Lines(8) + "/#",
     .edit = {.at = 0, .removed = 1, .inserted = ""},
     .styledTo = 58},
    {.name = "html server block after a script's template literal",
     .lexer = "html",
     .scheme = Schemes::BuiltinWebSourceCode,
     .lang = nullptr,
     .text = "<script\"\">`${}\r>\nTYPE r [\n",
     .edit = {.at = 17, .removed = 9, .inserted = "<%/"},
     .styledTo = 2},
    {.name = "html template literal in a comment of a server block",
     .lexer = "html",
     .scheme = Schemes::BuiltinWebSourceCode,
     .lang = nullptr,
     .text = "<%\"{\n/*\n`*/a:",
     .edit = {.at = 8, .removed = 1, .inserted = ""},
     .styledTo = 2},
    {.name = "batch quote after a substitution",
     .lexer = "batch",
     .scheme = Schemes::BuiltinBatchFile,
     .lang = nullptr,
     .text = "$(r\n'",
     .edit = {.at = 5, .removed = 0, .inserted = "\x9F"},
     .styledTo = 1},
    {.name = "batch quote after a bracket far below",
     .lexer = "batch",
     .scheme = Schemes::BuiltinBatchFile,
     .lang = nullptr,
     .text = Lines(14) + "\r \n\n\n\n\r;" + Lines(24) + "](r\n'",
     .edit = {.at = 0, .removed = 0, .inserted = "\r\r "},
     .styledTo = 47},
    {.name = "markdown heading above an underline broken",
     .lexer = "markdown",
     .scheme = Schemes::BuiltinMarkdown,
     .lang = nullptr,
     .text = "#\n**\n=\n",
     .edit = {.at = 5, .removed = 0, .inserted = "e"},
     .styledTo = 2},
    {.name = "yaml flow sequence",
     .lexer = "yaml",
     .scheme = Schemes::BuiltinYamlDocument,
     .lang = nullptr,
     .text = Lines(4) + "[" + Lines(23) + "'\n'\nx" + Lines(5) + "\": 5\nx",
     .edit = {.at = 0, .removed = 0, .inserted = "\n"},
     .styledTo = 36},
};

TEST(LexerRestartTest, KeptStylesStandOnlyWhereTheLexerWouldWriteThem) {
    for (const KeptStylesCase &c : KeptStylesCases) {
        SCOPED_TRACE(c.name);
        const LexerConfiguration *configuration = FindConfiguration(c.lexer, c.scheme, c.lang);
        ASSERT_NE(configuration, nullptr);
        ConfiguredLexer configured(*configuration);
        StyledDocument edited(*configured.lexer, c.text);
        edited.StyleAll();
        std::string text = c.text;
        c.edit.ApplyTo(*edited.document, text);
        if (c.styledTo >= 0)
            edited.document->StyleUpTo(edited.document->StartOfLine(c.styledTo));
        edited.StyleAll();
        const StyleResults fresh = FreshResults(*configured.lexer, text);
        const StyleResults restyled = edited.Results();
        EXPECT_TRUE(restyled == fresh) << FirstDifference(restyled, fresh, text);
    }
}

// C/C++ text where blank-line runs of every length around the classification
// look-ahead's reach (six line ends) stand between words, operators, a
// '(' and the lines a look-ahead may pass (a name, "&", "*" alone): random
// edits restyled as a view asks leave what a fresh pass leaves.
TEST(LexerRestartTest, CppEditsAmongBlankRunsEndAsAFreshPass) {
    const LexerConfiguration *configuration = FindConfiguration("cpp", Schemes::BuiltinCppSource, nullptr);
    ASSERT_NE(configuration, nullptr);
    ConfiguredLexer configured(*configuration);
    const std::vector<std::string> pieces = {
        "int", "Type", "name", "(",  ")",   "&",  "*",  "[",  ">",         "<",     ",",  "=",
        ";",   "{",    "}",    "::", "x y", "/*", "*/", "\"", "#define M", "f (a)", "  ", "\t"};
    std::mt19937 random(70);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int round = 0; round < 150; round++) {
        std::string text;
        while (text.size() < 600) {
            text += pieces[pick(pieces.size())];
            if (pick(3) == 0)
                text += Lines(static_cast<int>(pick(10)));
            else
                text += pick(2) == 0 ? " " : "\n";
        }
        EditCase c{.text = text, .edit = {}, .linesPast = static_cast<Line>(pick(40))};
        c.edit.at = static_cast<Position>(pick(text.size()));
        c.edit.removed = static_cast<Position>(std::min<std::size_t>(pick(4), text.size() - c.edit.at));
        c.edit.inserted = pick(2) == 0 ? pieces[pick(pieces.size())] : Lines(static_cast<int>(pick(8)));
        const std::string difference = DifferenceAfter(*configured.lexer, c);
        ResetCppObjectiveCSeenForTesting();
        ASSERT_EQ(difference, "") << c.Describe();
    }
}

// The C/C++ lexer's "an Objective-C directive has been seen" holds for the
// whole process: once an edit brings the first directive, a fresh pass reads
// "[foo bar]" as a message (its lower-case receiver no type), while the
// styles written before stand. The check must not count that as a restyle
// that differs, and must go on from a fresh pass.
TEST(LexerRestartTest, ACheckLeavesOutAProcessWideStateSetByTheRestyle) {
    ResetCppObjectiveCSeenForTesting();
    const LexerConfiguration *configuration = FindConfiguration("cpp", Schemes::BuiltinCppSource, nullptr);
    ASSERT_NE(configuration, nullptr);
    ConfiguredLexer configured(*configuration);
    std::string text = "int f() {\n  [foo bar];\n}\n";
    StyledDocument edited(*configured.lexer, text);
    edited.StyleAll();
    const Edit edit{.at = static_cast<Position>(text.size()), .removed = 0, .inserted = "@end\n"};
    std::string difference;
    const RestyleVerdict verdict = EditAndRestyle(edited, *configured.lexer, text, edit, 0, &difference);
    ResetCppObjectiveCSeenForTesting();
    EXPECT_EQ(verdict, RestyleVerdict::ProcessWideChange) << difference;
}

} // namespace
} // namespace Tessera::Internal::LexerKeptStylesTests
