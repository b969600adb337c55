// Tests of the Perl colouriser and folder through the catalogue lexer "perl"
// with the built-in scheme's lists: style runs of snippets, POD line states,
// fold levels, restarts, ranges that end inside quoted text and double-byte
// text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lexers/SchemeKeywordLists.h"
#include "lexers/StyleRunText.h"
#include "lexers/scripting/LexPerl.h"

namespace Tessera::Internal::LexPerlTests {
namespace {

// Exercises the Perl lexer where the meaning of a character depends on what came before: operators
// against patterns, quote-like words with free delimiters, here-documents and POD. Table tests
// send snippets through CheckRuns and compare style numbers. Later tests cut, repeat or spoil a
// styling pass and require the same result as one whole pass, because a host restyles from the
// start of a line that may lie deep inside a quoted construct. SetUp must store the word lists
// first, since keywords decide several of these cases.
class LexPerlTest : public ::testing::Test {
protected:
    LexerHarness harness{"perl"};

    void SetUp() override {
        StoreSchemeKeywords(harness, Korvelin::Schemes::BuiltinPerlScript);
        harness.StoreProperty("fold", "1");
    }

    void CheckRuns(const std::vector<SnippetRuns> &cases) { ExpectSnippetRuns(harness, cases); }
};

// A digit that does not fit its base turns the whole number into style 2, as in "0b102" and "019".
// Two dots between digits make a version, but ".." is a range. Parentheses hold a prototype only
// after a "sub" name or a prototype attribute; "foo ($x)" has ordinary arguments. A dash word
// before "=>" is a plain word, not a file test.
TEST_F(LexPerlTest, PrototypesNumbersVersionsAndFileTests) {
    CheckRuns({
        {"sub name ($$;@) {", "4'sub' 0' ' 8'name' 0' ' 43'($$;@)' 0' ' 7'{'"},
        {"foo ($x)", "8'foo' 0' ' 7'(' 9'$x' 7')'"},
        {"sub name :prototype($) {", "4'sub' 0' ' 8'name' 0' ' 7':' 4'prototype' 43'($)' 0' ' 7'{'"},
        {"0b102", "2'0b102'"},
        {"019", "2'019'"},
        {"v1.2.3", "15'v1.2.3'"},
        {"1.2.3", "15'1.2.3'"},
        {"0x1F 0b101 017 1_000 1.5e-3 0x1.8p3",
         "3'0x1F' 0' ' 3'0b101' 0' ' 3'017' 0' ' 3'1_000' 0' ' 3'1.5e-3' 0' ' 3'0x1.8p3'"},
        {"1..2", "3'1' 7'..' 3'2'"},
        {"v1x", "8'v1x'"},
        {"-e $file", "4'-e' 0' ' 9'$file'"},
        {"foo(-name => 1)", "8'foo' 7'(' 8'-name' 0' ' 7'=>' 0' ' 3'1' 7')'"},
    });
}

// What precedes a "/" is not always enough. After "print" a blank behind the slash makes it a
// division, and after "}" it matters whether the brace closed a subscript, as in "$h{key}", or a
// block, as in "map { $_ }". A word before "=>" loses its keyword or quote meaning, so "s" there
// starts no substitution.
TEST_F(LexPerlTest, PatternOrOperator) {
    CheckRuns({
        {"$x / 2", "9'$x' 0' ' 7'/' 0' ' 3'2'"},
        {"split /,/", "4'split' 0' ' 17'/,/'"},
        {"if /x/", "4'if' 0' ' 17'/x/'"},
        {"print /x/", "4'print' 0' ' 17'/x/'"},
        {"print / 2", "4'print' 0' ' 7'/' 0' ' 3'2'"},
        {"foo->bar / 2", "8'foo' 7'->' 8'bar' 0' ' 7'/' 0' ' 3'2'"},
        {"$h{key} / 2", "9'$h' 7'{' 8'key' 7'}' 0' ' 7'/' 0' ' 3'2'"},
        {"map { $_ } /x/", "4'map' 0' ' 7'{' 0' ' 9'$_' 0' ' 7'}' 0' ' 17'/x/'"},
        {"$i++ / 2", "9'$i' 7'++' 0' ' 7'/' 0' ' 3'2'"},
        {"$a + /x/", "9'$a' 0' ' 7'+' 0' ' 17'/x/'"},
        {"1/2", "3'1' 7'/' 3'2'"},
        {"1<<2", "3'1' 7'<<' 3'2'"},
        {"<<>>", "7'<<>>'"},
        {"$x = <STDIN>;", "9'$x' 0' ' 7'=' 0' ' 8'<STDIN>' 7';'"},
        {"$a < $b", "9'$a' 0' ' 7'<' 0' ' 9'$b'"},
        {"(%hash, *glob)", "7'(' 11'%hash' 7',' 0' ' 12'*glob' 7')'"},
        {"10 % 3", "3'10' 0' ' 7'%' 0' ' 3'3'"},
        {"$a * $b", "9'$a' 0' ' 7'*' 0' ' 9'$b'"},
        {"{print => 1}", "7'{' 8'print' 0' ' 7'=>' 0' ' 3'1' 7'}'"},
        {"(s => 1)", "7'(' 8's' 0' ' 7'=>' 0' ' 3'1' 7')'"},
        {"$x::y; %::", "9'$x::y' 7';' 0' ' 11'%::'"},
        // After a scalar "%" divides.
        {"$x %::", "9'$x' 0' ' 7'%::'"},
        {"@- @+", "10'@-' 0' ' 10'@+'"},
        {"__END__\nx", "42'__END__\\nx'"},
        {"__END__X", "8'__END__X'"},
    });
}

// Bracket delimiters nest, so "q(a (b) c)" ends at the second ")". After "s{a}" a "#" delimits the
// second part only if it follows at once; after a blank it starts a comment. Single-quote
// delimiters switch off variables, and so does "y". A "$" before the closing delimiter or a "|" of
// a pattern is an anchor, though "$|" in a string is a variable.
TEST_F(LexPerlTest, StringsAndQuoteLikeWords) {
    CheckRuns({
        {"\"a \\\" b\"", "15'\"a \\\" b\"'"},
        {"'it\\'s'", "16''it\\'s''"},
        {"\"$x and @y\"", "15'\"' 44'$x' 15' and ' 44'@y' 15'\"'"},
        {"'$x'", "16''$x''"},
        {"q(a (b) c)", "25'q(a (b) c)'"},
        {"q{a} q<a>", "25'q{a}' 0' ' 25'q<a>'"},
        {"q #x#", "25'q #x#'"},
        {"m/a$/", "17'm/a$/'"},
        {"/x$|y/", "17'/x$|y/'"},
        {"\"$|\"", "15'\"' 44'$|' 15'\"'"},
        {"s/a/b/g", "18's/a/b/g'"},
        {"s{a} {b}", "18's{a} {b}'"},
        {"s{a} #c", "18's{a} ' 1'#c'"},
        {"s{a}#b#", "18's{a}#b#'"},
        {"s{$a}{$b}e", "18's{' 44'$a' 18'}{' 44'$b' 18'}e'"},
        {"tr/a-z/A-Z/", "45'tr/a-z/A-Z/'"},
        {"y/$a/b/", "45'y/$a/b/'"},
        {"qx'ls $x'", "27'qx'ls $x''"},
        {"m'$x'", "17'm'$x''"},
        {"qw(a b)", "29'qw(a b)'"},
        {"\"${name} $#array $1 $^W @{list}\"",
         "15'\"' 44'${name}' 15' ' 44'$#array' 15' ' 44'$1' 15' ' 44'$^W' 15' ' 44'@{list}' 15'\"'"},
        {"\"${12}\"", "15'\"${12}\"'"},
        {"\"a$\"", "15'\"a$\"'"},
        {"\"a\nb\"", "15'\"a\\nb\"'"},
    });
}

// The quotes of the delimiter choose the body style: 22 for single quotes or a backslash, 23 for
// double quotes or none, 24 for backticks. The rest of the opening line is styled as code and the
// body starts at its line end. With a blank after "<<" only a quoted delimiter opens a body; "$x
// << EOF" shifts.
TEST_F(LexPerlTest, HereDocuments) {
    CheckRuns({
        {"print <<'EOF';\n$x\nEOF\n", "4'print' 0' ' 21'<<'EOF'' 7';' 22'\\n$x\\nEOF' 0'\\n'"},
        {"print <<\"EOF\";\n$x\nEOF\n", "4'print' 0' ' 21'<<\"EOF\"' 7';' 23'\\n' 44'$x' 23'\\nEOF' 0'\\n'"},
        {"print <<`EOF`;\n$x\nEOF\n", "4'print' 0' ' 21'<<`EOF`' 7';' 24'\\n' 44'$x' 24'\\nEOF' 0'\\n'"},
        {"print <<\\EOF;\n$x\nEOF\n", "4'print' 0' ' 21'<<\\EOF' 7';' 22'\\n$x\\nEOF' 0'\\n'"},
        {"print << \"EOF\";\nx\nEOF\n", "4'print' 0' ' 21'<< \"EOF\"' 7';' 23'\\nx\\nEOF' 0'\\n'"},
        {"$x << EOF", "9'$x' 0' ' 7'<<' 0' ' 8'EOF'"},
        {"$y <<EOF\nEOF\n", "9'$y' 0' ' 21'<<EOF' 23'\\nEOF' 0'\\n'"},
        // Trailing blanks or indentation keep the body open unless "<<~".
        {"<<EOF;\nEOF \n  EOF\n", "21'<<EOF' 7';' 23'\\nEOF \\n  EOF\\n'"},
        {"<<~EOF;\n  EOF\nfoo", "21'<<~EOF' 7';' 23'\\n  EOF' 0'\\n' 8'foo'"},
        {"<<EOF;\n\\$x $y\nEOF\n", "21'<<EOF' 7';' 23'\\n\\$x ' 44'$y' 23'\\nEOF' 0'\\n'"},
        // A quoted delimiter without its closing quote is an error; the body
        // follows anyway.
        {"<<'EOF\nbody\n", "2'<<'EOF' 22'\\nbody\\n'"},
        {"<<EOF;\r\nb\r\nEOF\r\n;", "21'<<EOF' 7';' 23'\\r\\nb\\r\\nEOF' 0'\\r\\n' 7';'"},
        // A body starts at the CR of a comment line that holds the delimiter.
        {"<<E; #c\r\nb\r\nE\r\n", "21'<<E' 7';' 0' ' 1'#c' 23'\\r\\nb\\r\\nE' 0'\\r\\n'"},
        {"format STDOUT =\n@<<\n.\n1", "4'format' 0' ' 30'STDOUT =' 31'\\n@<<\\n.' 0'\\n' 3'1'"},
        {"format foo\n", "4'format' 0' ' 8'foo' 0'\\n'"},
    });
    const std::string longName(63, 'A');
    // Of the 63 letters, 62 stay in the delimiter run; the last one and the ";" become style 2. No
    // body opens, so "foo" on the next line is an ordinary word.
    EXPECT_EQ(StyleAndRender(harness, "<<" + longName + ";\nfoo"),
              "21'<<" + std::string(62, 'A') + "' 2'A;' 0'\\n' 8'foo'");
}

TEST_F(LexPerlTest, PodAndLineStates) {
    const std::string pod = "=head1 NAME\n\ntext\n\n  verbatim\n\n  more\n\ntext\n=cut\n$x\n";
    harness.SetText(pod);
    harness.StyleAll();
    // An indented paragraph is verbatim, style 41, and the empty line between two such paragraphs
    // stays in that run. The "=cut" line itself is still POD.
    EXPECT_EQ(RenderStyleRuns(pod, harness.Styles()),
              "40'=head1 NAME\\n\\ntext\\n\\n' 41'  verbatim\\n\\n  more\\n' 40'\\ntext\\n=cut' "
              "0'\\n' 9'$x' 0'\\n'");
    // States are hexadecimal style numbers: 28 is 40, POD text, and 29 is 41, verbatim. Empty
    // lines hold 0 even inside the POD block.
    EXPECT_EQ(harness.LineStatesHex(), "28 0 28 0 29 0 29 0 28 28 0 0");
    // A command counts only at the start of a line, so the indented "=cut" is an operator and a
    // word.
    CheckRuns({
        {"$x\n  =cut\n=pod\n=cut\n1", "9'$x' 0'\\n  ' 7'=' 8'cut' 0'\\n' 40'=pod\\n=cut' 0'\\n' 3'1'"},
    });
}

// Headings have levels of their own: "=head1" sits at 410 and "=head2" at 420, and a later
// "=head1" goes back to 410, closing the deeper one. "=cut" returns the next line to 400. A
// package folds up to the next one or the end, but "package A;" directly followed by another
// package gets no header.
TEST_F(LexPerlTest, FoldLevels) {
    ExpectFoldsAndStates(
        harness, {
                     {"sub f {\n}\n", "4012400 4000401 400"},
                     {"=pod\n=head1 A\n=cut\n", "4012400 4112410 4000411 400"},
                     {"=pod\n=head1 A\n=head2 B\n=head1 C\n=cut\n", "4012400 4112410 4212420 4112410 4000411 400"},
                     {"package Foo;\n$x;\n", "4012400 4010401 400"},
                     {"package A;\npackage B;\n1;\n", "4000400 4012400 4010401 400"},
                     {"# a\n# b\n# c\n$x\n", "4012400 4010401 4000401 4000400 400"},
                     {"# a\n$x\n", "4000400 4000400 400"},
                     {"print <<EOF;\nbody\nEOF\n", "4012400 4010401 4000401 400"},
                     {"my @a = qw(\n a\n);\n", "4012400 4010401 4000401 400"},
                 });
}

// Faults: a range that ends inside a string must return, and the next call
// resume the string from its start.
TEST_F(LexPerlTest, RangeEndingInsideQuotedText) {
    const std::string text = "$a = qq{x\ny $b\nz};\n$c = s{a\n}{b};\n";
    // The reference comes from a second harness that is never interrupted. SetUp fills only the
    // fixture's own harness, so this one needs its word lists stored here; it has no fold property
    // because just the style runs are compared.
    LexerHarness whole("perl");
    StoreSchemeKeywords(whole, Korvelin::Schemes::BuiltinPerlScript);
    whole.SetText(text);
    whole.StyleAll();
    // Cuts run from 1 to one byte before the end, so neither of the two passes covers the whole
    // text alone.
    for (Position cut = 1; cut < static_cast<Position>(text.size()); cut++) {
        harness.SetText(text);
        harness.StyleRange(0, cut);
        // The second pass starts at the beginning of the line holding the cut, not at the cut. For
        // cut 12 that is byte 10, the "y" line inside "qq{", and the lexer has to go back to byte
        // 5, where the string begins.
        harness.StyleRange(harness.Document().StartOfLine(harness.Document().LineOfPosition(cut)),
                           static_cast<Position>(text.size()));
        EXPECT_EQ(harness.StyleRuns(), whole.StyleRuns()) << "cut " << cut;
    }
}

TEST_F(LexPerlTest, RestartsInsideConstructs) {
    // The line with "<<"E"" also opens "qq{", so the lines after it follow two open constructs at
    // once. The substitution has its second part on a new line, and "__END__" must still hold for
    // the line below it.
    const std::string text = "=pod\n\n  v\n\n  w\n\nt\n=cut\nprint <<\"E\" . qq{\na $x\n"
                             "E\n b};\nformat =\n@<\n.\ns{\na}\n{b}x;\n# c\n# d\n__END__\nz\n";
    ExpectRestylesMatchWholePass(harness, text);
    // A construct that begins at the document's first byte is scanned again
    // from that byte.
    ExpectRestylesMatchWholePass(harness, "\"{ a\nb\n");
    ExpectRestylesMatchWholePass(harness, "'{ a\nb\n");
    ExpectRestylesMatchWholePass(harness, "<<E;\nb\nE\n");
}

// Stale styles (as an edit leaves them) that put a body right before a line
// beginning with a delimiter still let the restart move back and finish.
TEST_F(LexPerlTest, RestartOverStaleBodyStyles) {
    const std::string text = "a\n<<B;\nb\nB\n";
    harness.SetText(text);
    harness.StyleAll();
    // Taken before the styles are spoiled, as the result the restart has to restore.
    const std::string runs = harness.StyleRuns();
    // Bytes 0 and 1, "a" and its line end, are marked as here-document body, and the "<<" after
    // them as delimiter, although no body can precede the first delimiter.
    const unsigned char stale[] = {PerlHereDoubleQuoted, PerlHereDoubleQuoted, PerlHereDelimiter, PerlHereDelimiter};
    // Sets the position at which WriteStyles puts its four bytes.
    harness.Document().BeginStylingAt(0);
    harness.Document().WriteStyles(4, stale);
    // The range begins at byte 2, yet the comparison below covers the whole text. It can hold only
    // if the lexer steps back and styles the first two bytes again.
    harness.StyleRange(harness.Document().StartOfLine(1), harness.Length());
    EXPECT_EQ(harness.StyleRuns(), runs);
}

// Each trail byte here would act as syntax if read alone: 7D would close "q{", 7C would end the
// first part of "s|", and 5C would escape a closing quote or, in the here-document, the "$" of the
// variable after it.
TEST_F(LexPerlTest, DoubleByteDelimitersAreCharacters) {
    // 表 0x95 0x5C and ソ 0x83 0x5C end in "\", ± 0x81 0x7D in "}", ポ 0x83 0x7C in "|".
    ExpectDoubleByteStylesLikeSingleByte(harness, {
                                                      {"q{\x81\x7D} $x", "q{a} $x"},
                                                      {"\"\x95\x5C\" $x", "\"a\" $x"},
                                                      {"s|\x83\x7C|b|; $x", "s|a|b|; $x"},
                                                      {"<<EOF;\n\x83\x5C$x\nEOF\n$y", "<<EOF;\na$x\nEOF\n$y"},
                                                      {"\"$\x95\x5C\" 1", "\"$a\" 1"},
                                                      {"# \x95\x5C\n$x", "# a\n$x"},
                                                  });
}

} // namespace
} // namespace Tessera::Internal::LexPerlTests
