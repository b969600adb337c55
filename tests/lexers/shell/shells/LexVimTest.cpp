// Tests of the Vim script colouriser and folder through the catalogue lexer
// "vim" with the built-in scheme's lists: style runs of snippets, line
// states, fold levels and double-byte text.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/shell/shells/LexVim.h"

namespace Tessera::Internal::LexVimTests {
namespace {

class LexVimTest : public ::testing::Test {
protected:
    LexerHarness harness{"vim"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinVimScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }
    void CheckLines(const std::vector<FoldStateCase> &cases) { ExpectFoldsAndStates(harness, cases); }
};

TEST_F(LexVimTest, CommandsNamesAndComments) {
    CheckRuns({
        {"let g:name = 1", "6'let' 0' ' 15'g' 4':' 5'name' 0' ' 4'=' 0' ' 3'1'"},
        {"\" note", "1'\" note'"},
        {"echo \"a\" | \" b", "8'echo' 0' ' 9'\"a\"' 0' ' 4'|' 0' ' 1'\" b'"},
        {"echo a || \"b\"", "8'echo' 0' ' 5'a' 0' ' 4'||' 0' ' 9'\"b\"'"},
        {"# note\ncall s:F#x(1)", "1'# note\\n' 6'call' 0' ' 15's' 4':' 5'F' 4'#' 14'x' 4'(' 3'1' 4')'"},
        {"call Foo (1)", "6'call' 0' ' 14'Foo' 0' ' 4'(' 3'1' 4')'"},
        {"if x | endif", "6'if' 0' ' 5'x' 0' ' 4'|' 0' ' 6'endif'"},
        {"echo x if", "8'echo' 0' ' 5'x' 0' ' 7'if'"},
        {"export def F()", "6'export' 0' ' 6'def' 0' ' 14'F' 4'()'"},
        {"$HOME &tw @a1 $", "15'$HOME' 0' ' 16'&tw' 0' ' 17'@a1' 0' ' 4'$'"},
        {":set tw=8", "4':' 8'set' 0' ' 5'tw' 4'=' 3'8'"},
    });
}

TEST_F(LexVimTest, StringsNumbersAndPatterns) {
    CheckRuns({
        {"let s = \"a\\nb\\x41c\\U0001F600d\\<e\"",
         "6'let' 0' ' 5's' 0' ' 4'=' 0' ' 9'\"a' 11'\\n' 9'b' 11'\\x41' 9'c' 11'\\U0001F600' 9'd\\<e\"'"},
        {"let s = 'it''s'", "6'let' 0' ' 5's' 0' ' 4'=' 0' ' 10''it' 11'''' 10's''"},
        {"let b = 0zFF.00 + 0x1F + 1.5e-3 + 1..2",
         "6'let' 0' ' 5'b' 0' ' 4'=' 0' ' 12'0zFF.00' 0' ' 4'+' 0' ' 3'0x1F' 0' ' 4'+' 0' ' 3'1.5e-3' 0' ' 4'+' "
         "0' ' 3'1' 4'.' 3'.2'"},
        {"syntax match X /a[/]b/ x", "8'syntax' 0' ' 5'match' 0' ' 5'X' 0' ' 13'/a[/]b/' 0' ' 5'x'"},
        {"echo a / b", "8'echo' 0' ' 5'a' 0' ' 4'/' 0' ' 5'b'"},
        {"echo \"open\nx", "8'echo' 0' ' 9'\"open\\n' 5'x'"},
    });
}

TEST_F(LexVimTest, LineStatesAndFolds) {
    CheckLines({
        {"if x\n  let a = 1\nendif\n", "4012400 4010401 4000401 400", "0 0 0 0"},
        {"\" a\n\" b\n\" c\nx\n", "4012400 4010401 4000401 4000400 400", "1 1 1 0 0"},
        {"call F(1,\n  \\ 2,\n  \\ 3)\nx\n", "4012400 4010401 4000401 4000400 400", "0 2 2 0 0"},
        // "if" on an autocmd line is no block.
        {"au BufRead * if x\n\\ | echo 1\nlet a = 1\n", "4012400 4000401 4000400 400", "4 6 0 0"},
        {"vim9script\n\"a\"\n", "4000400 4000400 400", "8 8 8"},
        {"function F()\nEND\nendfunction\n", "4012400 4010401 4000401 400", "0 0 0 0"},
    });
}

// "@" and a backslash take the next character along, but never a line end:
// the register ends with its line and the next line is a command again.
TEST_F(LexVimTest, LineEndsStayOutOfTokens) {
    CheckRuns({
        {"let a = @\nlet b = 1", "6'let' 0' ' 5'a' 0' ' 4'=' 0' ' 17'@' 0'\\n' 6'let' 0' ' 5'b' 0' ' 4'=' 0' ' 3'1'"},
        {"echo a \\\nlet b", "8'echo' 0' ' 5'a' 0' \\\\n' 6'let' 0' ' 5'b'"},
        {"echo \"a\\\nlet b", "8'echo' 0' ' 9'\"a\\\\n' 6'let' 0' ' 5'b'"},
    });
    CheckLines({{"let a = @\nx\n", "4000400 4000400 400", "0 0 0"}});
}

TEST_F(LexVimTest, DoubleByteCharactersAreNeverDelimiters) {
    // Shift-JIS: 表 0x95 0x5C and ソ 0x83 0x5C hold '\', ポ 0x83 0x7C '|'.
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"echo \"\x95\x5C\" | \" c", "echo \"a\" | \" c"},
                                                      {"echo '\x83\x5C\x83\x7C' | \"x\"", "echo 'aa' | \"x\""},
                                                      {"syn match X /\x83\x5C/ x", "syn match X /a/ x"},
                                                      {"\" \x95\x5C\nlet a = 1", "\" a\nlet a = 1"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexVimTests
