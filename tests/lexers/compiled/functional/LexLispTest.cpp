// Tests of the Lisp colouriser and folder through the catalogue lexer "lisp"
// with the list of the scheme "Lisp Script": comments, character literals,
// strings, numbers, operators and words, fold levels from the styles alone,
// and restarts.
#include <string>

#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/compiled/functional/LexLisp.h"

namespace Tessera::Internal::LexLispTests {
namespace {

// The cases pair a Lisp snippet with its expected result in compact text and hand both to shared
// helpers together with this one lexer and scheme choice. Style runs are written as a style number
// followed by the quoted text, so 5'(' means one bracket in style 5, and line ends inside a run
// appear as \n. Fold expectations are hexadecimal, one number per line, including the empty line
// after the last line end.
constexpr SchemeLexer Lisp{.lexer = "lisp", .scheme = Korvelin::Schemes::BuiltinLispScript};

TEST(LexLispTest, Tokens) {
    // Block comments do not nest: the first |# ends the comment even after an inner #|, and the
    // bar of the opening #| cannot also serve as the start of |#. A character literal takes one
    // character after the backslash, even a line end, but of \r\n only the \r.
    ExpectSchemeRuns(
        Lisp, {
                  {"#| a #| b |# c |#", "2'#| a #| b |#' 0' c |' 5'#'"},
                  {"#|#| x", "2'#|#| x'"},
                  {"#\\a ?a ? b", "6'#\\a' 0' ' 6'?a' 0' ' 5'?' 0' b'"},
                  {"#\\Space #'f", "6'#\\S' 0'pace ' 5'#'' 0'f'"},
                  {"(list #\\\n[x])", "5'(' 9'list' 0' ' 6'#\\\\n' 5'[' 0'x' 5'])'"},
                  {"?\\\r\n(x)", "6'?\\\\r' 0'\\n' 5'(' 0'x' 5')'"},
                  {"; c\n(defun f)", "1'; c\\n' 5'(' 9'defun' 0' f' 5')'"},
                  {"\"a\\\"b\\nc\" x", "7'\"a\\\"b\\nc\"' 0' x'"},
                  {"\"a\\\\\" x", "7'\"a\\\\\"' 0' x'"},
                  {"1.5e-3 .5 1..2 1-2", "4'1.5e-3' 0' ' 4'.5' 0' ' 4'1' 5'.' 4'.2' 0' ' 4'1' 5'-' 4'2'"},
                  {"(let* ((x 1)) `(,@x))", "5'(' 9'let' 5'*' 0' ' 5'((' 0'x ' 4'1' 5'))' 0' ' 5'`(,@' 0'x' 5'))'"},
                  {"(when-let x) my-list | {a} $b", "5'(' 0'when-let x' 5')' 0' my-list | {a} $b'"},
                  {"(car x.y) nil", "5'(' 9'car' 0' x.y' 5')' 0' ' 9'nil'"},
              });
}

TEST(LexLispTest, FoldLevels) {
    // In 4012400 the upper half 401 is the level after the line, 2000 marks a fold header and 400
    // is the base level. Brackets count as a net sum per line: ")) (" gives -1, which is held at
    // the base, so the line is no header although it ends with an open bracket.
    ExpectSchemeFoldLevels(Lisp, {
                                     {"(a\n (b)\n c)\nd\n", "4012400 4010401 4000401 4000400 400"},
                                     {"; one\n; two\n; three\nx\n", "4012400 4010401 4000401 4000400 400"},
                                     {"; one\nx\n", "4000400 4000400 400"},
                                     {"\"a\nb\" x\n", "4012400 4000401 400"},
                                     {"#| a\nb |#\n", "4012400 4000401 400"},
                                     {"\"a\" #| b |#\n", "4000400 400"},
                                     {")) (\nx)\n", "4000400 4000400 400"},
                                 });
}

TEST(LexLispTest, DoubleByteTrailBytesAreNotSyntax) {
    // The second byte of these characters equals a backslash, bar, brace or backquote. Taken
    // alone, 0x7C followed by # would end the block comment too early.
    ExpectSchemeDoubleByteLikeSingleByte(Lisp, {
                                                   {"\"\x95\x5C\" x", "\"a\" x"},
                                                   {"\"\x83\x5C\" x", "\"a\" x"},
                                                   {"#| \x83\x7C# |# x", "#| a# |# x"},
                                                   {"; \x81\x7B\nx", "; a\nx"},
                                                   {"(f \x81\x60 x)", "(f a x)"},
                                               });
}

TEST(LexLispTest, RestartsInsideMultiLineConstructs) {
    // Line breaks fall inside a block comment, a string and both character forms, where the next
    // line cannot be styled from its own text alone.
    ExpectSchemeRestarts(Lisp, ";; one\n"
                               ";; two\n"
                               "#| block\n"
                               "   still |#\n"
                               "(defun f (x)\n"
                               "  \"doc\n"
                               "  string \\\" here\"\n"
                               "  (if (> x 1.5e3) #\\a ?b))\n"
                               ")\n"
                               "(list #\\\n"
                               "[x] (y ?\\\n"
                               "))\n");
}

} // namespace
} // namespace Tessera::Internal::LexLispTests
