// Tests of the Ruby colouriser and folder through the catalogue lexer "ruby"
// with the built-in scheme's lists: style runs of snippets, fold levels,
// restarts and double-byte text.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/LexerTestSupport.h"
#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/framework/PropertySet.h"
#include "lexers/framework/TextAccessor.h"
#include "lexers/scripting/LexRuby.h"

namespace Tessera::Internal::LexRubyTests {
namespace {

// Checks the "ruby" lexer by styling snippets and comparing style runs and fold levels with
// literal tables. SetUp gives every test a new harness with the scheme's words and folding
// switched on, and the cases of a table replace the text in that one harness. Later tests use the
// harness directly: they take a pass over the whole text as the reference and require a restart at
// an inner line to reproduce it. Others call the lexer's own helper functions through a
// TextAccessor on the harness's document.
class LexRubyTest : public ::testing::Test {
protected:
    LexerHarness harness{"ruby"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinRubyScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }

    // The levels are hex, one per line and parted by blanks: 400 is the outermost level and 2000
    // marks a fold header, so "2400 401" is a header with one line inside. A text that ends in a
    // line end has one more entry, for the empty last line.
    struct FoldCase {
        const char *text;
        const char *levels;
    };
    // The text must be set and styled before the levels are read, since they describe the latest
    // pass. Streaming the snippet names the failing case, as all cases share this one assertion.
    void CheckFolds(const std::vector<FoldCase> &cases) {
        for (const FoldCase &c : cases) {
            harness.SetText(c.text);
            harness.StyleAll();
            EXPECT_EQ(harness.FoldLevelsHex(), c.levels) << c.text;
        }
    }
};

// Style 31 marks an if that follows an expression, and also the self before the dot in "def
// self.run", where run still takes the method name style 6.
TEST_F(LexRubyTest, IssueTable) {
    CheckRuns({
        {"x = y if z", "8'x' 0' ' 7'=' 0' ' 8'y' 0' ' 31'if' 0' ' 8'z'"},
        {"def self.run", "4'def' 0' ' 31'self' 7'.' 6'run'"},
        {":+ :[] :[]= :<=> :!=", "10':+' 0' ' 10':[]' 0' ' 10':[]=' 0' ' 10':<=>' 0' ' 10':!='"},
        {"?a b", "3'?a' 0' ' 8'b'"},
    });
}

// A keyword's place picks its style: if at the start of a statement or after else takes 4, after
// an operand 31. The do of a while header takes 31 because the while has already opened the block,
// whereas the do after "items.each" opens its own and takes 4.
TEST_F(LexRubyTest, ModifiersAndLoopHeaders) {
    CheckRuns({
        {"if z", "4'if' 0' ' 8'z'"},
        {"else if x", "4'else' 0' ' 4'if' 0' ' 8'x'"},
        {"foo(a) if b", "45'foo' 7'(' 8'a' 7')' 0' ' 31'if' 0' ' 8'b'"},
        {"end while x", "4'end' 0' ' 31'while' 0' ' 8'x'"},
        {"while x do", "4'while' 0' ' 8'x' 0' ' 31'do'"},
        {"items.each do |i|", "8'items' 7'.' 8'each' 0' ' 4'do' 0' ' 7'|' 8'i' 7'|'"},
        // The loop header ends with its line.
        {"while x\ny do", "4'while' 0' ' 8'x' 0'\\n' 8'y' 0' ' 4'do'"},
        // A continued line is one statement.
        {"x = 1 \\\n  if y", "8'x' 0' ' 7'=' 0' ' 3'1' 0' \\\\n  ' 31'if' 0' ' 8'y'"},
    });
}

// After a dot a keyword is a plain name, so class in "obj.class" takes 8. After def a trailing "="
// belongs to the name, as in "value=", but operator names such as "==" keep 7. Blanks separate the
// conditional "a ? b : c" from the character and symbol in "a ?b :c".
TEST_F(LexRubyTest, NamesAfterKeywordsAndDots) {
    CheckRuns({
        {"obj.class", "8'obj' 7'.' 8'class'"},
        {"Foo::Bar", "46'Foo' 7'::' 8'Bar'"},
        {"Foo.new", "47'Foo' 7'.' 8'new'"},
        {"Foo.name", "47'Foo' 7'.' 8'name'"},
        {"def Foo.run", "4'def' 0' ' 47'Foo' 7'.' 6'run'"},
        {"def value=(v)", "4'def' 0' ' 6'value=' 7'(' 8'v' 7')'"},
        {"def ==(o)", "4'def' 0' ' 7'==(' 8'o' 7')'"},
        {"def +@", "4'def' 0' ' 7'+@'"},
        // The keyword naming the next word ends with its line, as a restart
        // at the next line has no keyword before it.
        {"module # m\nFoo", "4'module' 0' ' 1'# m' 0'\\n' 8'Foo'"},
        {"class Foo < Bar", "4'class' 0' ' 5'Foo' 0' ' 7'<' 0' ' 8'Bar'"},
        {"module Kernel", "4'module' 0' ' 11'Kernel'"},
        {"puts ARGV, Math, Array", "49'puts' 0' ' 48'ARGV' 7',' 0' ' 46'Math' 7',' 0' ' 47'Array'"},
        {"empty? save!", "8'empty?' 0' ' 8'save!'"},
        {"key: value", "10'key:' 0' ' 8'value'"},
        {"a ? b : c", "8'a' 0' ' 7'?' 0' ' 8'b' 0' ' 7':' 0' ' 8'c'"},
        {"a ?b :c", "8'a' 0' ' 3'?b' 0' ' 10':c'"},
        // A word that reaches the end of the range is still classified.
        {"end", "4'end'"},
    });
}

// In "0x1e+5" the e is a hex digit, so the number ends before the plus, while "1e+5" is one
// number. "?ab" is no character literal because a second word character follows. A symbol takes a
// trailing "=" in ":a=" but leaves it to the arrow in ":c=>".
TEST_F(LexRubyTest, NumbersCharactersVariablesSymbols) {
    CheckRuns({
        {"1..10", "3'1' 7'..' 3'10'"},
        {"3.14 0x1F 1_000", "3'3.14' 0' ' 3'0x1F' 0' ' 3'1_000'"},
        {"1e+5 2.5E-3", "3'1e+5' 0' ' 3'2.5E-3'"},
        {"0x1e+5", "3'0x1e' 7'+' 3'5'"},
        {"?ab", "7'?' 8'ab'"},
        {"?\\C-x ?\\M-\\C-x ?\\u{1F600} ?\\123 ?\\n",
         "3'?\\C-x' 0' ' 3'?\\M-\\C-x' 0' ' 3'?\\u{1F600}' 0' ' 3'?\\123' 0' ' 3'?\\n'"},
        {"$-w $! $stdout @a @@b", "9'$-w' 0' ' 9'$!' 0' ' 9'$stdout' 0' ' 12'@a' 0' ' 13'@@b'"},
        {":$-w :@x :@@y :$0", "10':$-w' 0' ' 10':@x' 0' ' 10':@@y' 0' ' 10':$0'"},
        {":a= :b? :c=> 1", "10':a=' 0' ' 10':b?' 0' ' 10':c' 7'=>' 0' ' 3'1'"},
        {":** :<< :<=", "10':**' 0' ' 10':<<' 0' ' 10':<='"},
    });
}

// The block markers must be whole words: "=beginning" is an operator and a name, and "=endx"
// leaves the block open to the end of the text. After __END__ everything is data, so the lone
// quote there opens no string.
TEST_F(LexRubyTest, CommentsBlocksAndData) {
    CheckRuns({
        {"# note\nx", "1'# note' 0'\\n' 8'x'"},
        {"=begin\ntext\n=end\nx", "40'=begin\\ntext\\n=end' 0'\\n' 8'x'"},
        {"=beginning", "7'=' 8'beginning'"},
        // After a block, as after any line end, an operand may begin the line.
        {"=begin\n=end\n/a/", "40'=begin\\n=end' 0'\\n' 16'/a/'"},
        {"=begin\n=endx\n", "40'=begin\\n=endx\\n'"},
        {"x\n__END__\nanything 'here", "8'x' 0'\\n' 41'__END__\\nanything 'here'"},
    });
}

// Bracket delimiters nest, so "%w(a (b) c)" ends at the second closing parenthesis, while
// "%q[a]b]" ends at the first bracket because no inner one was opened. After an operand, "% b"
// with a blank is the operator and "%(y)" a literal. In "#@a" the variable is interpolated without
// braces, and only the "#" takes the operator style.
TEST_F(LexRubyTest, StringsAndPercentLiterals) {
    CheckRuns({
        {"\"a\\\"b\" 'c\\'d'", "14'\"a\\\"b\"' 0' ' 15''c\\'d''"},
        {"`ls`", "17'`ls`'"},
        {"%w(a (b) c)", "27'%w(a (b) c)'"},
        {"%q[a]b]", "22'%q[a]' 8'b' 7']'"},
        {"%Q{a#{b}c}", "23'%Q{a' 7'#{' 8'b' 7'}' 23'c}'"},
        {"x = %(y)", "8'x' 0' ' 7'=' 0' ' 23'%(y)'"},
        {"a % b", "8'a' 0' ' 7'%' 0' ' 8'b'"},
        {"a %= b", "8'a' 0' ' 7'%=' 0' ' 8'b'"},
        {"x %(y)", "8'x' 0' ' 23'%(y)'"},
        {"x = %d", "8'x' 0' ' 7'=' 0' ' 7'%' 8'd'"},
        {"%i(a b) %I[c] %s(d) %x(e) %W<f>", "28'%i(a b)' 0' ' 29'%I[c]' 0' ' 30'%s(d)' 0' ' 24'%x(e)' 0' ' 26'%W<f>'"},
        // A line end inside an interpolation takes the string's style, so that
        // no restart begins there.
        {"s = \"a #{x +\ny}\"", "8's' 0' ' 7'=' 0' ' 14'\"a ' 7'#{' 8'x' 0' ' 7'+' 14'\\n' 8'y' 7'}' 14'\"'"},
        {"\"#@a #@@b #$c\"", "14'\"' 7'#' 12'@a' 14' ' 7'#' 13'@@b' 14' ' 7'#' 9'$c' 14'\"'"},
    });
}

// A slash after an operand divides, as in "a / b"; where an operand is expected it opens a
// pattern, whose trailing flags share its style. In the pattern that runs over two lines, "#b" up
// to the line end is a comment and the pattern resumes at the line end.
TEST_F(LexRubyTest, RegularExpressions) {
    CheckRuns({
        {"/a#b/", "16'/a#b/'"},
        {"x = /a#b\nc/", "8'x' 0' ' 7'=' 0' ' 16'/a' 1'#b' 16'\\nc/'"},
        {"/ab/imx", "16'/ab/imx'"},
        {"a / b", "8'a' 0' ' 7'/' 0' ' 8'b'"},
        {"%r{a#{b}c}i", "25'%r{a' 7'#{' 8'b' 7'}' 25'c}i'"},
        {"x = /a#{1}/", "8'x' 0' ' 7'=' 0' ' 16'/a' 7'#{' 3'1' 7'}' 16'/'"},
        // After a statement's end an operand is expected, also after a comment.
        {"x = y\n/a/", "8'x' 0' ' 7'=' 0' ' 8'y' 0'\\n' 16'/a/'"},
        {"x = y # note\n/a/", "8'x' 0' ' 7'=' 0' ' 8'y' 0' ' 1'# note' 0'\\n' 16'/a/'"},
    });
}

// An opener needs its closing line further down: "foo <<EOS" followed by just x is a shift. With
// two openers on a line the last one counts, so the body in "f(<<A, <<B)" runs past A to B. The
// closing word must fill its line, hence "EOSX" is body text, and it may be indented only with
// "<<-" or "<<~".
TEST_F(LexRubyTest, HereDocuments) {
    CheckRuns({
        {"x = <<EOS\nbody\nEOS\ny", "8'x' 0' ' 7'=' 0' ' 7'<<' 18'EOS' 20'\\nbody\\n' 18'EOS' 0'\\n' 8'y'"},
        {"puts <<'A'\n#{x}\nA\n", "49'puts' 0' ' 7'<<' 18''A'' 19'\\n#{x}\\n' 18'A' 0'\\n'"},
        {"puts <<`A`\nls\nA\n", "49'puts' 0' ' 7'<<' 18'`A`' 21'\\nls\\n' 18'A' 0'\\n'"},
        {"x = <<\"A\"\n#{y}\nA\n", "8'x' 0' ' 7'=' 0' ' 7'<<' 18'\"A\"' 20'\\n' 7'#{' 8'y' 7'}' 20'\\n' 18'A' 0'\\n'"},
        {"x << y", "8'x' 0' ' 7'<<' 0' ' 8'y'"},
        {"a <<1", "8'a' 0' ' 7'<<' 3'1'"},
        {"def <<(o)", "4'def' 0' ' 7'<<(' 8'o' 7')'"},
        {"def x = <<EOS\nEOS\n", "4'def' 0' ' 6'x' 0' ' 7'=' 0' ' 7'<<' 8'EOS' 0'\\n' 8'EOS' 0'\\n'"},
        {"foo <<EOS\nEOS\n", "8'foo' 0' ' 7'<<' 18'EOS' 20'\\n' 18'EOS' 0'\\n'"},
        {"foo <<EOS\nx\n", "8'foo' 0' ' 7'<<' 8'EOS' 0'\\n' 8'x' 0'\\n'"},
        {"f(<<A, <<B)\nA\nB\n", "45'f' 7'(<<' 18'A' 7',' 0' ' 7'<<' 18'B' 7')' 20'\\nA\\n' 18'B' 0'\\n'"},
        {"x = <<-EOS\n  a\n  EOS\n", "8'x' 0' ' 7'=' 0' ' 7'<<' 18'-EOS' 20'\\n  a\\n  ' 18'EOS' 0'\\n'"},
        {"x = <<~EOS\n  a\n  EOS\n", "8'x' 0' ' 7'=' 0' ' 7'<<' 18'~EOS' 20'\\n  a\\n  ' 18'EOS' 0'\\n'"},
        {"x = <<EOS\n  EOS\nEOSX\nEOS\n", "8'x' 0' ' 7'=' 0' ' 7'<<' 18'EOS' 20'\\n  EOS\\nEOSX\\n' 18'EOS' 0'\\n'"},
        {"x = <<EOS # note\nEOS\n", "8'x' 0' ' 7'=' 0' ' 7'<<' 18'EOS' 0' ' 1'# note' 20'\\n' 18'EOS' 0'\\n'"},
    });
}

// Of the 63 delimiter characters 62 get style 18. The last one and the three bytes after it, line
// end, y and line end, make up the run 2:4, so y is not styled as code.
TEST_F(LexRubyTest, OverLongDelimiterEndsTheRange) {
    const std::string delimiter(63, 'D');
    harness.SetText("x = <<" + delimiter + "\ny\n");
    harness.StyleAll();
    EXPECT_EQ(harness.StyleRuns(), "8:1 0:1 7:1 0:1 7:2 18:62 2:4");
}

// A def with "=" after its name or parameters is complete on its line and opens no fold, but in
// "value=(v)" the sign is part of the name and the fold opens. Two here-document openers on a line
// open one fold, "%w" folds where "%i" does not, and a single comment line stays flat while three
// in a row fold.
TEST_F(LexRubyTest, Folds) {
    CheckFolds({
        {"def run\nend", "2400 401"},
        {"def run = 1\n", "400 400"},
        {"def run(x) = x + 1\n", "400 400"},
        {"def value=(v)\nend\n", "2400 401 400"},
        {"def []=(k, v)\nend\n", "2400 401 400"},
        {"x = y if z\nwhile x do\nend\n", "400 2400 401 400"},
        {"list.each do |x|\nend\n", "2400 401 400"},
        {"a = {\nb: [1,\n2]}\n", "2400 2401 402 400"},
        {"x = <<EOS\nbody\nEOS\ny\n", "2400 401 401 400 400"},
        {"f(<<A, <<B)\nB\n", "2400 401 400"},
        {"%w(\na\n)\n%i(\nb\n)\n", "2400 401 401 400 400 400 400"},
        {"# a\n# b\n# c\nx\n", "2400 401 401 400 400"},
        {"# one\nx\n", "400 400 400"},
        {"=begin\nx\n=end\n", "2400 401 401 400"},
    });
}

// The faults mended: exponent signs, the data marker, a comment's line end
// and a =begin block closed by "=end" at the document end.
TEST_F(LexRubyTest, MendedFaults) {
    // The data marker counts only as a whole line from the first column: with a blank or an x
    // before it, the word takes style 8 and the next line is still code.
    CheckRuns({
        {"x = 1e+5", "8'x' 0' ' 7'=' 0' ' 3'1e+5'"},
        {"x__END__\ny", "8'x__END__' 0'\\n' 8'y'"},
        {" __END__\ny", "0' ' 8'__END__' 0'\\n' 8'y'"},
        {"__END__\ny", "41'__END__\\ny'"},
    });
    harness.SetText("=begin\nx\n=end");
    // The position just past the last character, 13 here. One earlier, at 12, only "=en" has been
    // passed, so the block must not count as closed yet.
    const Position end = harness.Length();
    PropertySet properties;
    TextAccessor accessor(harness.Document(), properties);
    EXPECT_TRUE(RubyClosesBeginBlock(accessor, end));
    EXPECT_FALSE(RubyClosesBeginBlock(accessor, end - 1));
}

TEST_F(LexRubyTest, RestartsAtSafeLines) {
    const std::string text = "x = <<EOS\nbody #{a}\nEOS\n"
                             "s = \"two\nlines\"\n"
                             "y = 1 \\\n  if z\n"
                             "=begin\ndoc\n=end\n"
                             "r = %w(a\nb)\n"
                             "def f\n  /re\ngex/ # c\nend\n"
                             "__END__\ndata\n";
    for (Line line = 1; line < 20; line++) {
        // Each round starts from a fresh full pass, so a wrong restart at one line cannot spoil
        // the comparison for the next.
        harness.SetText(text);
        harness.StyleAll();
        const std::string whole = harness.StyleRuns() + " | " + harness.FoldLevelsHex();
        // Starts in the middle of the text, often inside an open construct; styles and fold levels
        // must both come out as in the full pass.
        harness.StyleRange(harness.Document().StartOfLine(line), harness.Length());
        EXPECT_EQ(harness.StyleRuns() + " | " + harness.FoldLevelsHex(), whole) << "line " << line;
    }
    Position start = 0;
    Position length = 0;
    // Starts away from 0 so that the check for 0 below proves the call has set it.
    int initialStyle = 5;
    harness.SetText(text);
    harness.StyleAll();
    PropertySet properties;
    TextAccessor accessor(harness.Document(), properties);
    // Inside the here-document body: back to the line that opened it.
    start = harness.Document().StartOfLine(2);
    length = 1;
    RubyFindSafeStart(start, length, initialStyle, accessor);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(length, harness.Document().StartOfLine(2) + 1);
    EXPECT_EQ(initialStyle, 0);
    // After the continued line: back to its first line.
    start = harness.Document().StartOfLine(6);
    RubyFindSafeStart(start, length, initialStyle, accessor);
    EXPECT_EQ(start, harness.Document().StartOfLine(5));
}

// Each pair must give matching styles, with the double-byte character standing where the other
// text has a plain a. If 0x7D closed the "%q{" literal, the real brace after it would be left over
// as an operator. In the "?" case both bytes together are the one character of the literal.
TEST_F(LexRubyTest, DoubleByteCharactersAreNeverDelimiters) {
    // Shift-JIS: 表 0x95 0x5C and ソ 0x83 0x5C hold '\', ポ 0x83 0x7C '|',
    // ± 0x81 0x7D '}'.
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"x = \"\x95\x5C\" + 'a'", "x = \"a\" + 'a'"},
                                                      {"%q{\x81\x7D} + 1", "%q{a} + 1"},
                                                      {"x = /\x83\x7C/ # \x83\x5C", "x = /a/ # a"},
                                                      {"s = \"#{x\x81\x7D}\"", "s = \"#{xa}\""},
                                                      {"x = <<EOS\n\x95\x5C\nEOS\ny", "x = <<EOS\na\nEOS\ny"},
                                                      {"# \x95\x5C\nx if y", "# a\nx if y"},
                                                      {"a\x95\x5C = 1 if b", "aa = 1 if b"},
                                                      {"?\x95\x5C + 1", "?a + 1"},
                                                      {"x = '\x83\x5C' + %w(\x83\x5C)", "x = 'a' + %w(a)"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexRubyTests
