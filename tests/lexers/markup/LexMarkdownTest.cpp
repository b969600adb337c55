// Tests of the Markdown colouriser through the catalogue lexer "markdown"
// with the scheme's block-tag list: block structure and fold levels, the block
// tests, inline spans and their take-backs, embedded HTML, the three flavours,
// double-byte text and restarts.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerHarness.h"
#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/markup/LexMarkdown.h"

namespace Tessera::Internal::LexMarkdownTests {
namespace {

struct FlavourRuns {
    int flavour;
    const char *text;
    const char *runs;
};

std::unique_ptr<LexerHarness> Styled(std::string_view text, int flavour = MarkdownGitHub, int codePage = 65001) {
    auto harness = std::make_unique<LexerHarness>("markdown");
    StoreSchemeKeywords(*harness, Korvelin::Schemes::BuiltinMarkdown);
    harness->StoreProperty("fold", "1");
    harness->StoreProperty("lexer.lang", std::to_string(flavour).c_str());
    harness->SetText(text, codePage);
    harness->StyleAll();
    return harness;
}

std::string Runs(std::string_view text, int flavour = MarkdownGitHub) {
    return RenderStyleRuns(text, Styled(text, flavour)->Styles());
}

void ExpectRuns(const std::vector<FlavourRuns> &cases) {
    for (const FlavourRuns &c : cases)
        EXPECT_EQ(Runs(c.text, c.flavour), c.runs) << "flavour " << c.flavour << ": " << c.text;
}

TEST(LexMarkdownTest, IssueRows) {
    EXPECT_EQ(Styled("# A\ntext\n## B\ntext")->FoldLevelsHex(), "2400 401 2401 402");
    EXPECT_EQ(Styled("# A\n# B")->FoldLevelsHex(), "400 2400");
    ExpectRuns({
        {0, "# Title", "40'# Title'"},
        // An underline needs its line end: at the document's end it is refused.
        {0, "Title\n===\n", "46'Title\\n===\\n'"},
        {0, "Title\n---\nx", "47'Title\\n---\\n' 0'x'"},
        {0, "Title\n===", "0'Title\\n==='"},
        {0, "| a | b |\n|---|---|", "82'|' 0' a ' 82'|' 0' b ' 82'|' 0'\\n' 82'|' 49'---' 82'|' 49'---' 82'|'"},
        {0, "1. x", "59'1.' 0' x'"},
        {1, "1. x", "59'1.' 0' x'"},
        {2, "1. x", "59'1.' 0' x'"},
        {0, "a. x", "84'a.' 0' x'"},
        {1, "a. x", "84'a.' 0' x'"},
        {2, "a. x", "59'a.' 0' x'"},
        {0, "[text](dest 'title')", "70'[text](' 73'dest ' 75''title'' 70')'"},
        {0, "*a *b* c*", "65'*a *b* c*'"},
        {0, "*foo * bar*", "0'*foo * bar*'"},
        {0, "~~x~~", "69'~~x~~'"},
        {0, ":smile:", "85':smile:'"},
        {1, "{+new+}", "92'{+new+}'"},
        {0, "<div>", "1'<' 11'div' 1'>'"},
        {0, "<span>text", "1'<span>' 0'text'"},
    });
}

TEST(LexMarkdownTest, BlockStructure) {
    ExpectRuns({
        {0, "#Title", "0'#Title'"},
        {0, "####### x", "0'####### x'"},
        {0, "###### x", "45'###### x'"},
        {0, "#\tx\ny", "40'#\\tx\\n' 0'y'"},
        {0, "---\nkey: 1\n...\nx", "61'---\\nkey: 1\\n...\\n' 0'x'"},
        {0, "a\n\n---\n", "0'a\\n\\n' 48'---\\n'"},
        {0, "* * *\n", "48'* * *\\n'"},
        {0, "x\n--\n", "47'x\\n--\\n'"},
        {0, "````\n```\n````\nx", "51'````\\n```\\n````\\n' 0'x'"},
        {0, "```math\nx\n```\n", "52'```math\\nx\\n```\\n'"},
        {0, "~~~LaTeX\nx\n~~~\n", "54'~~~LaTeX\\nx\\n~~~\\n'"},
        {0, "``` math\nx\n```\n", "51'``` math\\nx\\n```\\n'"},
        {0, "para\n    not code", "0'para\\n    not code'"},
        {0, "para\n\n    code\nx\n", "0'para\\n\\n    ' 50'code\\n' 0'x\\n'"},
        // The next line decides where the code ends; a last byte is no line.
        {0, "\n    code\nx", "0'\\n    ' 50'code\\nx'"},
        {0, "> a\nlazy\n\nx", "56'> a\\nlazy\\n' 0'\\nx'"},
        {0, "A. x", "0'A. x'"},
        {0, "A.  x", "84'A.' 0'  x'"},
        {0, "123456789) x", "59'123456789)' 0' x'"},
        {0, "1234567890. x", "0'1234567890. x'"},
        {0, "iv. x", "84'iv.' 0' x'"},
        {0, "(a) x", "84'(a)' 0' x'"},
        {2, "(ii) x", "59'(ii)' 0' x'"},
        {2, "#. x", "59'#.' 0' x'"},
        {0, "iz. x", "0'iz. x'"},
        {0, "$$\nx\n$$\ny", "55'$$\\nx\\n$$\\n' 0'y'"},
        {0, "|-|:-|", "82'|' 49'-' 82'|' 49':-' 82'|'"},
        {0, "--|--", "49'--' 82'|' 49'--'"},
        {0, "x\n\n---:", "0'x\\n\\n---:'"},
        {2, "+---+---+", "82'+' 49'---' 82'+' 49'---' 82'+'"},
        {0, "+---+---+", "0'+---+---+'"},
    });
    // A list item's content indent covers at most four spaces after its
    // marker, so the next line five columns in is content, not code.
    ExpectRuns({{0, "-     x\n     y", "58'-' 0'     x\\n     y'"},
                {0, "- a\n      b", "58'-' 0' a\\n      b'"},
                {0, "- a\n\n    - b", "58'-' 0' a\\n\\n    ' 58'-' 0' b'"}});
    EXPECT_EQ(Styled("-     x")->LineStatesHex(), "5000010");
    EXPECT_EQ(Styled("# A\ntext\n\n# B")->FoldLevelsHex(), "2400 401 400 2400");
    EXPECT_EQ(Styled("Title\n===\ntext\n")->FoldLevelsHex(), "2400 401 401 401");
    // Headings inside list items do not fold.
    EXPECT_EQ(Styled("- a\n  # b\n")->FoldLevelsHex(), "400 400 400");
}

TEST(LexMarkdownTest, FlavourBlocks) {
    ExpectRuns({
        {1, "+++\na = 1\n+++\nx", "62'+++\\na = 1\\n+++\\n' 0'x'"},
        {1, ";;;\n{}\n;;;\nx", "63';;;\\n{}\\n;;;\\n' 0'x'"},
        {0, "+++\nx", "0'+++\\nx'"},
        {1, ">>>\nq\n>>>\nx", "57'>>>\\nq\\n>>>\\n' 0'x'"},
        {0, ">>>\nq", "56'>>>\\nq'"},
        {2, "% T\n% A\n\nx", "64'% T\\n% A\\n' 0'\\nx'"},
        {2, "Term\n: def", "0'Term\\n' 60':' 0' def'"},
        {2, "Term\n~ def", "0'Term\\n' 60'~' 0' def'"},
        {0, "Term\n: def", "0'Term\\n' 82':' 0' def'"},
        // "$$" ends a paragraph except in GitLab.
        {0, "*a\n$$\nb*", "0'*a\\n' 55'$$\\nb*'"},
        {1, "*a\n$$\nb*", "65'*a\\n$$\\nb*'"},
    });
}

TEST(LexMarkdownTest, ParagraphInterruptions) {
    // An emphasis open at a line end goes on unless the next line interrupts
    // the paragraph; then it is taken back.
    struct Interruption {
        int flavour;
        const char *line;
        bool interrupts;
    };
    const Interruption cases[] = {
        {0, "", true},         {0, "> q", true},     {0, "# T", true},      {0, "***", true},     {0, "- item", true},
        {0, "2. item", true},  {0, "```", true},     {0, "$$", true},       {1, "$$", false},     {0, "<div>", true},
        {0, "<!-- c", true},   {0, "<span>", false}, {0, "a) item", false}, {2, "a) item", true}, {0, "+item", false},
        {0, "    - x", false}, {0, "plain", false},  {0, "[x", true},       {0, "~~~", true},     {0, "___", true},
    };
    for (const Interruption &c : cases) {
        const std::string text = std::string("*a\n") + c.line + "\nb*";
        const auto styles = Styled(text, c.flavour)->Styles();
        EXPECT_EQ(styles[0] == MarkdownEmphasisStar, !c.interrupts) << c.flavour << ": " << c.line;
    }
    // The end of the document ends the paragraph as well.
    ExpectRuns({{0, "*abc", "0'*abc'"}, {0, "*abc\n", "0'*abc\\n'"}});
}

TEST(LexMarkdownTest, InlineSpans) {
    ExpectRuns({
        {0, "snake_case_word", "0'snake_case_word'"},
        {0, "~x~", "0'~x~'"},
        {2, "~x~", "89'~x~'"},
        {0, "``a`b``", "77'``a`b``'"},
        {0, "$5 and $6", "0'$5 and $6'"},
        {0, "$x$ y", "80'$x$' 0' y'"},
        {0, "$$x$$", "55'$$x$$'"},
        {0, "a $$x$$", "0'a ' 79'$$x$$'"},
        {1, "$`x`$", "78'$`x`$'"},
        {0, "[a]: /url", "70'[a]' 82':' 72' /url'"},
        {0, "[a]: /url\ntext", "70'[a]' 0': /url\\ntext'"},
        {0, "x [a]: /url", "0'x ' 70'[a]' 0': /url'"},
        {0, "[", "0'['"},
        {0, "[ ", "0'[ '"},
        {0, "![alt](src)", "70'![alt](' 73'src' 70')'"},
        {0, "[a](<b c>)", "70'[a](' 71'<b c>' 70')'"},
        {0, "[a](b \"t\")", "70'[a](' 73'b ' 76'\"t\"' 70')'"},
        {0, "[a](b (t))", "70'[a](' 73'b ' 74'(t)' 70')'"},
        {0, "[a](b c)", "70'[a]' 0'(b c)'"},
        {0, "text  \nx", "0'text' 96'  ' 0'\\nx'"},
        {0, "  \nx", "0'  \\nx'"},
        {0, "a\\\nb", "0'a' 96'\\' 0'\\nb'"},
        {0, "\\*x*", "81'\\*' 0'x*'"},
        {0, ":smile x", "0':smile x'"},
        {0, "a::b", "0'a' 82':' 0':b'"},
        {0, "a:: b", "0'a' 82'::' 0' b'"},
        {0, "&amp; &x y", "10'&amp;' 0' &x y'"},
        {0, "&#35;", "10'&#35;'"},
        {0, "@key, a@b", "87'@key' 0', a@b'"},
        {2, "x^2^ ^ab c", "0'x' 88'^2^' 0' ' 90'^ab' 0' c'"},
        {2, "H~2~O", "0'H' 89'~2~' 0'O'"},
        {2, "(@ex) (@x y", "86'(@ex)' 0' (' 87'@x' 0' y'"},
        {0, "- [x] done", "58'-' 0' ' 83'[x]' 0' done'"},
        {1, "- [~] done", "58'-' 0' ' 83'[~]' 0' done'"},
        {0, "**a** __b__", "67'**a**' 0' ' 68'__b__'"},
        {0, "*a **b** c*", "65'*a ' 67'**b**' 65' c*'"},
        {0, "[*a]*", "70'[*a]' 0'*'"},
        {1, "{+new\n+}", "0'{+new\\n+}'"},
        {1, "[-old-] [+x", "95'[-old-]' 0' [+x'"},
        {1, "[+x](y)", "70'[+x](' 73'y' 70')'"},
        {0, "`a\nb` c", "77'`a\\nb`' 0' c'"},
        {0, "`a\n\nb`", "0'`a\\n\\nb`'"},
    });
}

TEST(LexMarkdownTest, TakeBacksAcrossLines) {
    ExpectRuns({
        {0, "*a\nb\n\nc*", "0'*a\\nb\\n\\nc*'"},
        {0, "x **a\nb *c*\n# h", "0'x **a\\nb ' 65'*c*' 0'\\n' 40'# h'"},
        {0, "[a\nb](c)", "70'[a\\nb](' 73'c' 70')'"},
        // A destination goes on into the next line only when it begins there.
        {0, "[a\nb](c\nd)", "70'[a\\nb]' 0'(c\\nd)'"},
        {0, "[a](\nc)", "70'[a](' 73'\\nc' 70')'"},
        {0, "[a\n\nb](c)", "0'[a\\n\\nb](c)'"},
        // A span left open inside a link text is taken back at the paragraph's
        // end, and the link text with it.
        {0, "[$x\nb", "0'[$x\\nb'"},
        {0, "[*x\nb\n\nc", "0'[*x\\nb\\n\\nc'"},
    });
    // A link text is taken back 1024 bytes after its opener.
    const std::string longText = "[" + std::string(1100, 'a') + "](x)";
    EXPECT_EQ(Runs(longText).substr(0, 4), "0'[a");
}

TEST(LexMarkdownTest, LongDelimiterRunsTakenBackAtALineEndFinish) {
    // Each further pair of a run nested a span; a take-back at the line end
    // popped only the innermost, and the rescan nested again behind it, so
    // the time doubled with every few characters of the run.
    for (const char delimiter : {'_', '*'}) {
        for (const int flavour : {MarkdownGitHub, MarkdownPandoc}) {
            const std::string run(200, delimiter);
            for (const std::string &text : {"A" + run + "b\n", "A" + run + "b\nnext " + run + "c\n\n" + run + "d"}) {
                const std::string runs = Runs(text, flavour);
                EXPECT_EQ(runs.substr(0, 4), "0'A" + std::string(1, delimiter)) << flavour << ": " << text;
                for (const char *span : {"65'", "66'", "67'", "68'"})
                    EXPECT_EQ(runs.find(span), std::string::npos) << runs;
            }
        }
    }
    // A span closed on its line is kept.
    ExpectRuns({{0, "a __b__ c", "0'a ' 68'__b__' 0' c'"}});
}

TEST(LexMarkdownTest, EmbeddedHtml) {
    ExpectRuns({
        {0, "a<b and c>d", "0'a' 1'<b' 8' ' 3'and' 8' ' 3'c' 1'>' 0'd'"},
        {0, "a < b", "0'a < b'"},
        {0, "<!-->\nx", "9'<!-->' 0'\\nx'"},
        {0, "<!--->\nx", "9'<!--->' 0'\\nx'"},
        {0, "<my-el>\nx", "1'<' 11'my-el' 1'>' 0'\\nx'"},
        {0, "</foo>\nx", "1'</' 11'foo' 1'>' 0'\\nx'"},
        {0, "</foo >\nx", "1'</foo' 8' ' 1'>' 0'\\nx'"},
        // A complete tag alone on its line starts an HTML block.
        {0, "<a href=\"x\" t='y' u=1/>",
         "1'<' 11'a' 8' ' 3'href' 8'=' 6'\"x\"' 8' ' 3't' 8'=' 7''y'' 8' ' 3'u' 8'=' 17'1/' 1'>'"},
        {0, "x <a u=1 />", "0'x ' 1'<a' 8' ' 3'u' 8'=' 17'1' 8' ' 1'/>'"},
        {0, "<![CDATA[ ]> ]]>x", "15'<![CDATA[ ]> ]]>' 0'x'"},
        {0, "<?p x?>", "16'<?p' 31' x' 16'?>'"},
        {0, "<!DOCTYPE x \"y\" -- c -->", "22'<!DOCTYPE' 21' ' 23'x' 21' ' 24'\"y\"' 21' ' 29'-- c --' 22'>'"},
        // An open tag goes on into the next line unless that line starts a
        // heading, a list item or another tag.
        {0, "<p a\nb=1>", "1'<' 11'p' 8' ' 3'a' 8'\\n' 3'b' 8'=' 17'1' 1'>'"},
        {0, "x <b a\n# h", "0'x ' 1'<b' 8' ' 3'a' 8'\\n' 40'# h'"},
    });
}

TEST(LexMarkdownTest, DroppedInlineTagsLeaveNothingOpen) {
    // A tag name that is followed by a character no tag has turns the "<" and
    // the name back into the text around it; its stack entry goes with it, so
    // that an emphasis around it still closes and the line does not count as
    // continuing (which would make every later restart begin before it).
    ExpectRuns({{0, "*a <b/ c*", "65'*a <b/ c*'"}, {0, "<https://x.y> z", "0'<https://x.y> z'"}});
    EXPECT_EQ(Styled("a <https://x.y> b\nnext\n")->LineStatesHex(), "0 0 4");
}

TEST(LexMarkdownTest, DoubleByteTrailBytesAreNoMarkup) {
    // 表 and ソ end in the byte of "\", ポ in that of "|", ～ in that of "`".
    LexerHarness harness("markdown");
    StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinMarkdown);
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"\x95\x5C*a*", "X*a*"},
                                                      {"| \x83\x7C |", "| X |"},
                                                      {"|-\x83\x7C-|\n", "|-X-|\n"},
                                                      {"`\x83\x5C` x", "`X` x"},
                                                      {"[\x95\x5C](x)", "[X](x)"},
                                                      {"\x83\x5C\nx", "X\nx"},
                                                      {"a \x81\x60x\x81\x60", "a XxX"},
                                                      {"*\x95\x5C*", "*X*"},
                                                      {"\x83\x7C a\n---|---\n", "X a\n---|---\n"},
                                                  });
}

// A range may end among the blanks of a link's destination or title: the
// lexer stops there (it used to wait for a character past the range for
// ever), and styling on from that line's start gives what one pass gives.
TEST(LexMarkdownTest, RangeEndingAmongALinksBlanksStopsThere) {
    const std::vector<std::string> texts = {
        "[a](  <b>  \"t\"  )\nx\n",
        "[a](b\n   \"t\")\nx\n",
        "[a](<b>\n   (t) )\nx\n",
        "[a]: b\n   'c'\nx\n",
    };
    for (const std::string &text : texts) {
        const std::string whole = Runs(text);
        for (Position end = 1; end < static_cast<Position>(text.size()); end++) {
            auto harness = Styled("");
            harness->SetText(text);
            harness->StyleRange(0, end);
            const Position lineStart = static_cast<Position>(text.rfind('\n', static_cast<std::size_t>(end - 1)) + 1);
            harness->StyleRange(lineStart, harness->Length());
            EXPECT_EQ(RenderStyleRuns(text, harness->Styles()), whole) << text << " first range ends at " << end;
        }
    }
}

} // namespace
} // namespace Tessera::Internal::LexMarkdownTests
