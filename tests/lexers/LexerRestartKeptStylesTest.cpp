// After an edit, the styles, line states and fold levels kept from before it
// may stand again only where the lexer would write them again: styling the
// way a view does (some lines past the edit, then to the end) must leave what
// a fresh pass over the edited text leaves, however far below the edit the
// lexer's carried state shows again.
#include <cstdlib>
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
    // The fault lies in the lexer itself and is mended with it: the case runs
    // only when KORVELIN_LEXER_FIXES_MERGED is set.
    bool awaitsLexerFix = false;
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
     .edit = {.at = 10, .removed = 1, .inserted = ""},
     .awaitsLexerFix = true},
    {.name = "yaml block scalar indent",
     .lexer = "yaml",
     .scheme = Schemes::BuiltinYamlDocument,
     .lang = nullptr,
     .text = "key: |\n\n  text line\nother: 1\n",
     .edit = {.at = 8, .removed = 2, .inserted = ""},
     .awaitsLexerFix = true},
    {.name = "pascal class comment",
     .lexer = "pascal",
     .scheme = Schemes::BuiltinPascalSource,
     .lang = nullptr,
     .text = "class" + Lines(25) + "function",
     .edit = {.at = 5, .removed = 0, .inserted = "(*)   @"},
     .styledTo = 25,
     .awaitsLexerFix = true},
};

TEST(LexerRestartTest, KeptStylesStandOnlyWhereTheLexerWouldWriteThem) {
    const bool lexerFixesMerged = std::getenv("KORVELIN_LEXER_FIXES_MERGED") != nullptr;
    for (const KeptStylesCase &c : KeptStylesCases) {
        if (c.awaitsLexerFix && !lexerFixesMerged)
            continue;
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

} // namespace
} // namespace Tessera::Internal::LexerKeptStylesTests
