// Tests of the MATLAB, Octave and Scilab colouriser and folder through the
// catalogue lexer "matlab" with the built-in scheme's lists: style runs per
// dialect, line states, fold levels and double-byte text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/shell/mathematics/LexMatlab.h"

namespace Tessera::Internal::LexMatlabTests {
namespace {

// Checks colouring and folding for three dialects that share one lexer, chosen by the property
// "lexer.lang": "0" is MATLAB, "1" Octave and "2" Scilab. SetUp loads the shared keyword lists and
// turns folding on, then CheckRuns and Levels store the dialect before they style any text. The
// dialect stays in the harness until it is stored again, so a test that styles text directly has
// to store it first. Many cases give similar text to different dialects, so a change for one can
// show up in another.
class LexMatlabTest : public ::testing::Test {
protected:
    LexerHarness harness{"matlab"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinMatlabCode);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const char *dialect, const std::vector<SnippetRuns> &cases) {
        harness.StoreProperty("lexer.lang", dialect);
        ExpectSnippetRuns(harness, cases);
    }

    std::string Levels(const char *dialect, const std::string &text) {
        harness.StoreProperty("lexer.lang", dialect);
        harness.SetText(text);
        harness.StyleAll();
        return harness.FoldLevelsHex();
    }
};

TEST_F(LexMatlabTest, MatlabCommandsTransposeAndStrings) {
    // The text before a quote decides its meaning: directly after a name, a number, ")" or "." it
    // is a transpose operator (style 7), while after "disp " it opens a string, in which '' stands
    // for one quote. A backslash escapes nothing here, so "a\" is a complete string. "foo" takes
    // the function style 17 even though its "(" is on the next line.
    CheckRuns("0", {
                       {"!dir /w", "4'!dir' 0' ' 7'/' 8'w'"},
                       {"x = 1 ! y", "8'x' 0' ' 7'=' 0' ' 5'1' 0' ' 7'!' 0' ' 8'y'"},
                       {"a' b.' c(1)' 2'", "8'a' 7''' 0' ' 8'b' 7'.'' 0' ' 17'c' 7'(' 5'1' 7')'' 0' ' 5'2' 7'''"},
                       // Command syntax: a quote after a word and a blank is a string.
                       {"disp 'a''b'", "12'disp' 0' ' 9''a''b''"},
                       {"case'x'", "6'case' 9''x''"},
                       {"s = \"a\\\"", "8's' 0' ' 7'=' 0' ' 10'\"a\\\"'"},
                       {"f = @sin; g = @(x) x", "8'f' 0' ' 7'=' 0' ' 16'@sin' 7';' 0' ' 8'g' 0' ' 7'=' 0' ' 7'@(' 8'x' "
                                                "7')' 0' ' 8'x'"},
                       {"obj@Base(x)", "8'obj' 7'@' 17'Base' 7'(' 8'x' 7')'"},
                       {"plot (x)", "14'plot' 0' ' 7'(' 8'x' 7')'"},
                       {"foo\n(1)", "17'foo' 0'\\n' 7'(' 5'1' 7')'"},
                       {"1.5e-3 x.^2", "5'1.5e-3' 0' ' 8'x' 7'.^' 5'2'"},
                   });
}

TEST_F(LexMatlabTest, CommentsPerDialect) {
    // "%{" opens a block comment (style 2) only when it stands alone on its line, and blocks nest:
    // the first "%}" closes just the inner one. With text after it or code before it, "%{" is a
    // line comment (style 1). "#{" opens no block in this dialect.
    CheckRuns("0", {
                       {"%{\na\n%{\nb\n%}\n%}\nx", "2'%{\\na\\n%{\\nb\\n%}\\n%}' 0'\\n' 8'x'"},
                       {"%{ text\nx", "1'%{ text\\n' 8'x'"},
                       {"x = 1; %{", "8'x' 0' ' 7'=' 0' ' 5'1' 7';' 0' ' 1'%{'"},
                       {"/* a */ b", "2'/* a */' 0' ' 8'b'"},
                       {"# a\n// b", "1'# a\\n// b'"},
                       {"... more\nx ...", "1'... more\\n' 8'x' 0' ' 7'...'"},
                       {"#{\nx\n#}", "1'#{\\n' 8'x' 0'\\n' 1'#}'"},
                   });
    // Here "#{" does open a block, and a backslash in a double-quoted string escapes the quote or
    // carries the string over the line end. After a "%!" mark the rest of the line is coloured as
    // code.
    CheckRuns("1", {
                       {"#{\nx\n#}\ny", "2'#{\\nx\\n#}' 0'\\n' 8'y'"},
                       {"a '", "8'a' 0' ' 7'''"},
                       {"s = \"a\\\"b\"", "8's' 0' ' 7'=' 0' ' 10'\"a\\\"b\"'"},
                       {"s = \"a\\\nb\" c", "8's' 0' ' 7'=' 0' ' 10'\"a\\\\nb\"' 0' ' 8'c'"},
                       {"%!assert (x)\n%!demo", "1'%!' 13'assert' 0' ' 7'(' 8'x' 7')' 0'\\n' 1'%!' 12'demo'"},
                   });
    // "%" begins predefined names such as %pi, so "%{" is a plain operator and the next line is
    // code.
    CheckRuns("2", {
                       {"%pi // c", "7'%' 6'pi' 0' ' 1'// c'"},
                       {"%{\nx", "7'%{' 0'\\n' 8'x'"},
                   });
}

// Faults: the transpose mark reached over a line end; the test-line mark
// held for the rest of a call; the folder's bracket depth went negative.
TEST_F(LexMatlabTest, MarksStartAfreshOnEachLine) {
    // The quote on the second line opens a string although a name ended the line before. "%! y =
    // 2" is code because it follows "%!test"; once "z = 3" has ended the test block, "%!w = 4" is
    // all comment.
    CheckRuns("1",
              {
                  {"x\n'a'", "8'x' 0'\\n' 9''a''"},
                  {"%!test\n%! y = 2\nz = 3\n%!w = 4",
                   "1'%!' 12'test' 0'\\n' 1'%!' 0' ' 8'y' 0' ' 7'=' 0' ' 5'2' 0'\\n' 8'z' 0' ' 7'=' 0' ' 5'3' 0'\\n' "
                   "1'%!w = 4'"},
              });
    harness.StoreProperty("lexer.lang", "1");
    harness.SetText("%!test\n%! y\nz\n");
    harness.StyleAll();
    EXPECT_EQ(harness.LineStatesHex(), "2 2 0 0");
    // The surplus ")" on the first line must not take the depth below zero, or the "if" would
    // start under base level 400.
    EXPECT_EQ(Levels("0", "a = b(1));\nif x\n  y\nend\n"), "4000400 4012400 4010401 4000401 400");
}

TEST_F(LexMatlabTest, Folds) {
    // An "end" inside brackets or after a dot closes nothing, so the function stays open until the
    // last line: 4010401 is a line at 401 whose next line is also at 401.
    EXPECT_EQ(Levels("0", "function f\n  x(end) = s.end;\nend\n"), "4012400 4010401 4000401 400");
    EXPECT_EQ(Levels("0", "g = function(x)\n"), "4000400 400");
    // "methods (Access = private)" opens a fold at 401, but "methods(obj)" is an ordinary call and
    // leaves the level alone; otherwise the final "end" would not return to 400.
    EXPECT_EQ(Levels("0", "classdef C\n methods (Access = private)\n end\n methods(obj)\nend\n"),
              "4012400 4022401 4010402 4010401 4000401 400");
    EXPECT_EQ(Levels("0", "% a\n% b\nx\n"), "4012400 4000401 4000400 400");
    EXPECT_EQ(Levels("0", "a = [1\n 2];\n"), "4012400 4000401 400");
    EXPECT_EQ(Levels("0", "%{\nx\n%}\n"), "4012400 4010401 4000401 400");
    EXPECT_EQ(Levels("1", "unwind_protect\n x\nend_unwind_protect\n"), "4012400 4010401 4000401 400");
    EXPECT_EQ(Levels("2", "while x\nend\n/* a\nb */\n"), "4012400 4000401 4012400 4000401 400");
}

TEST_F(LexMatlabTest, DoubleByteTrailBytesAreNoSyntax) {
    // Octave matters for the first pair: its double-quoted strings honour backslash escapes, so a
    // trail byte 5C taken as "\" would swallow the closing quote. In MATLAB the backslash escapes
    // nothing and the pair would not show the mistake.
    harness.StoreProperty("lexer.lang", "1");
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"s = \"\x95\x5C\" x", "s = \"A\" x"},
                                                      {"s = '\x83\x7C' y", "s = 'A' y"},
                                                      {"% \x81\x7B\nz", "% A\nz"},
                                                      {"%{\n\x95\x5C\n%}\nq", "%{\nA\n%}\nq"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexMatlabTests
