// Tests of the Inno Setup colouriser and folder through the catalogue lexer
// "inno" with the built-in scheme's lists: sections, entries and parameter
// lists, expressions, braced constants, inline expansions and placeholders,
// preprocessor lines, the code section, line states, folds and
// double-byte text.
#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/shell/installers/LexInno.h"

namespace Tessera::Internal::LexInnoTests {
namespace {

// Checks how Inno Setup lines are styled and folded according to the section they stand in. A
// "[Code]" header switches the following lines from entries to program text, so a snippet without
// a header is read as entries or preprocessor lines. The line states show which mode a line is in,
// and the fold cases use the same kinds of lines. The helpers get the lexer and its keyword lists
// from the constant below.
const SchemeLexer Inno{"inno", Korvelin::Schemes::BuiltinInnoSetupScript};

// A word counts as an entry name when ":", "=" or "." follows, so the lone Foo stays plain. The
// value of Check is read as an expression, with operators and names, while the value of Flags is
// plain text. "{{" and "%%" are text, unlike "{#Name}" and "%1".
TEST(LexInnoTest, Entries) {
    ExpectSchemeRuns(Inno, {
                               {"Source: \"{app}\\a.exe\"; DestDir: {app}; Flags: ignoreversion",
                                "7'Source' 23':' 0' ' 19'\"' 11'{app}' 19'\\a.exe\"' 23';' 0' ' 7'DestDir' 23':' "
                                "0' ' 11'{app}' 23';' 0' ' 7'Flags' 23':' 0' ignoreversion'"},
                               {"Check: not IsAdmin and Foo; Flags: x",
                                "7'Check' 23':' 0' ' 15'not' 0' ' 12'IsAdmin' 0' ' 15'and' 0' ' 12'Foo' 23';' 0' ' "
                                "7'Flags' 23':' 0' x'"},
                               {"AppName=My {#Name} %1 %% {{x", "7'AppName' 23'=' 0'My ' 11'{' 13'#Name' 11'}' 0' ' "
                                                                "8'%1' 0' %% {{x'"},
                               {"A=\"%1 %% %n\"", "7'A' 23'=' 19'\"' 8'%1' 19' %% ' 8'%n' 19'\"'"},
                               {"A = b", "7'A' 0' ' 23'=' 0' b'"},
                               {"Foo\nA.b: c", "0'Foo\\n' 7'A' 23'.' 7'b' 23':' 0' c'"},
                               {"[Setup] x", "6'[Setup] x'"},
                               {"; a\n// b", "1'; a\\n// b'"},
                           });
}

// A backslash at the line end carries the directive on, so B on the second line is still styled as
// a name and the message of "#error" runs over both lines.
TEST(LexInnoTest, PreprocessorLines) {
    ExpectSchemeRuns(Inno, {
                               {"#define Name \"x\" ; c", "13'#define' 0' ' 12'Name' 0' ' 19'\"x\"' 0' ' 1'; c'"},
                               {"# if X", "13'#' 0' ' 13'if' 0' ' 12'X'"},
                               {"#include <a.iss>", "13'#include' 0' ' 21'<a.iss>'"},
                               {"#error bad thing", "13'#error' 0' ' 22'bad thing'"},
                               {"#pragma option -v+", "13'#pragma' 0' ' 24'option' 0' ' 23'-' 12'v' 23'+'"},
                               {"#define A \\\n  B /* c\nd */", "13'#define' 0' ' 12'A' 0' \\\\n  ' 12'B' 0' ' "
                                                                "2'/* c\\nd */'"},
                               {"#error a \\\nb", "13'#error' 0' ' 22'a \\\\nb'"},
                           });
    // Preprocessor lines carry 20, the second line of a continued directive included. A "#define"
    // on one line shows 30, and one that continues shows 28. A comment after other text, as in "x
    // ; c", does not make a comment line.
    ExpectSchemeLineStates(Inno, {
                                     {"#define A\n#if B\nx", "30 20 0"},
                                     {"#define A \\\n  B\nx", "28 20 0"},
                                     {"; a\n\n  // b\nx ; c", "1 2 1 0"},
                                 });
}

// "Foo(" is styled as a call, but "Bar (" with a blank before the parenthesis is not. "#13#10"
// forms one run, and the doubled quote in 'it''s' does not end the string. "[ code]" with a blank
// inside does not start the code section, so begin stays plain there.
TEST(LexInnoTest, CodeSection) {
    ExpectSchemeRuns(Inno, {
                               {"[Code]\nvar x: TFoo;\nbegin Foo(1); Bar (2) #13#10 'it''s' end; { c } (* d *)",
                                "6'[Code]\\n' 16'var' 0' ' 12'x' 23':' 0' ' 17'TFoo' 23';' 0'\\n' 16'begin' 0' ' "
                                "18'Foo' 23'(' 14'1' 23');' 0' ' 12'Bar' 0' ' 23'(' 14'2' 23')' 0' ' 14'#13#10' 0' ' "
                                "20''it''s'' 0' ' 16'end' 23';' 0' ' 4'{ c }' 0' ' 3'(* d *)'"},
                               {"[ code]\nbegin", "6'[ code]\\n' 0'begin'"},
                               {"[Code]\nx := mbError + HKLM;", "6'[Code]\\n' 12'x' 0' ' 23':=' 0' ' 10'mbError' "
                                                                "0' ' 23'+' 0' ' 10'HKLM' 23';'"},
                           });
    // A section header carries 4 and lines of the code section 40, so "[Code]" shows 44. "[Files]"
    // drops the 40 again, and y after it has state 0.
    ExpectSchemeLineStates(Inno, {
                                     {"[Setup]\nA=1\n\n[Code]\nbegin\n", "4 0 2 44 40 0"},
                                     {"[Code]\n; c\nbegin", "44 1 0"},
                                     {"[Code]\nx\n[Files]\ny", "44 40 4 0"},
                                 });
}

// A run of "#define" lines, or one "#define" continued by a backslash, goes up two levels at once,
// from 400 to 402, where "#if" goes up one. The blank line before "[Code]" already returns to 400,
// outside the fold of "[Setup]". A comment over two lines opens a fold, and "(* c *)" on one line
// does not.
TEST(LexInnoTest, Folds) {
    ExpectSchemeFoldLevels(Inno, {
                                     {"[Setup]\nA=1\n\n[Code]\nbegin\n", "4012400 4010401 4000400 4012400 4022401 400"},
                                     {"#define A\n#define B\nx\n", "4022400 4000402 4000400 400"},
                                     {"#if X\nA=1\n#endif\n", "4012400 4010401 4000401 400"},
                                     {"#define A \\\n  B\nx\n", "4022400 4000402 4000400 400"},
                                     {"; a\n; b\nx\n", "4012400 4000401 4000400 400"},
                                     {"[Code]\nbegin\n  x;\nend;\n", "4012400 4022401 4020402 4010402 400"},
                                     {"[Code]\n{ a\nb }\n(* c *)\n", "4012400 4022401 4010402 4010401 400"},
                                 });
}

// In the first pair, a trail byte read as "\" before the line end would continue the directive and
// swallow "B=1". The literals are split before "app}" because "a" is a hex digit and would
// otherwise become part of the escape "\x7B".
TEST(LexInnoTest, DoubleByteTrailBytesAreNoOperators) {
    // 表 ends in the byte of "\", ＋ in that of "{"; a double-byte character
    // on a preprocessor line is plain text, as "$" is.
    ExpectSchemeDoubleByteLikeSingleByte(Inno, {
                                                   {"#define A \x95\x5C\nB=1", "#define A $\nB=1"},
                                                   {"A=\x81\x7B"
                                                    "app}",
                                                    "A=Xapp}"},
                                                   {"A=\"\x81\x7B"
                                                    "app}\"",
                                                    "A=\"Xapp}\""},
                                                   {"[Code]\nx := '\x81\x7B';", "[Code]\nx := 'X';"},
                                               });
}

} // namespace
} // namespace Tessera::Internal::LexInnoTests
