// Tests of the Jam colouriser and folder through the catalogue lexer "jam"
// with the built-in scheme's lists: keywords and announced names, features,
// expansions in and out of strings, numbers, comment and import lines, folds,
// restarts and double-byte text.
#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/shell/build/LexJam.h"

namespace Tessera::Internal::LexJamTests {
namespace {

const SchemeLexer Jam{"jam", Korvelin::Schemes::BuiltinJamfile};

TEST(LexJamTest, Words) {
    ExpectSchemeRuns(Jam, {
                              {"rule foo ( a )", "10'rule' 0' ' 13'foo' 0' ' 4'(' 0' ' 8'a' 0' ' 4')'"},
                              {"rule\nfoo", "10'rule' 0'\\n' 8'foo'"},
                              {"class c : path", "10'class' 0' ' 12'c' 0' ' 4':' 0' ' 11'path'"},
                              {"module path", "10'module' 0' ' 11'path'"},
                              {"exe app : a.cpp ;", "13'exe' 0' ' 8'app' 0' ' 4':' 0' ' 8'a' 4'.' 8'cpp' 0' ' 4';'"},
                              {"build-dir JAMDATE", "8'build-dir' 0' ' 14'JAMDATE'"},
                              {"1.5e+3 1..2", "5'1.5e+3' 0' ' 5'1' 4'..' 5'2'"},
                              {"<a:b> <x y", "9'<a' 4':' 9'b>' 0' <x ' 8'y'"},
                              {"\\; x \\", "7'\\;' 0' ' 8'x' 0' \\'"},
                          });
}

TEST(LexJamTest, StringsAndExpansions) {
    ExpectSchemeRuns(Jam, {
                              {"x = \"a $(b) c\" ;", "8'x' 0' ' 4'=' 0' ' 6'\"a ' 4'$(' 8'b' 4')' 6' c\"' 0' ' 4';'"},
                              {"\"$(a(b)c)\"", "6'\"' 4'$(' 8'a' 4'(' 8'b' 4')' 8'c' 4')' 6'\"'"},
                              {"$(a) )", "4'$(' 8'a' 4')' 0' ' 4')'"},
                              {"\"a\\n\\q\"", "6'\"a' 7'\\n' 6'\\q\"'"},
                              {"\"a\nb", "6'\"a\\n' 8'b'"},
                              {"# c\n#| b\n|# x", "1'# c\\n' 2'#| b\\n|#' 0' ' 8'x'"},
                          });
}

TEST(LexJamTest, ExpansionOpenedByAStringEndsWithItsLine) {
    // A call that starts on the second line knows nothing of the expansion
    // the first line opened; a whole pass must not either.
    const char *text = "x = \"$(a\nb) c\" ;\n";
    ExpectSchemeRuns(Jam, {{text, "8'x' 0' ' 4'=' 0' ' 6'\"' 4'$(' 8'a' 0'\\n' 8'b' 4')' 0' ' 8'c' 6'\" ;\\n'"}});
    ExpectSchemeRestarts(Jam, text);
}

TEST(LexJamTest, LineStatesAndFolds) {
    ExpectSchemeLineStates(Jam, {
                                    {"import a ;\nx import b ;\n  using c ;", "2 0 2"},
                                    {"# c\n#| b |#\nx # c", "1 0 0"},
                                });
    ExpectSchemeFoldLevels(Jam, {
                                    {"rule a ( )\n{\n}\n", "4012400 4010401 4000401 400"},
                                    {"#| a\nb\nc |#\nx\n", "4012400 4010401 4000401 4000400 400"},
                                    {"import a ;\nimport b ;\nx\n", "4012400 4000401 4000400 400"},
                                    {"# a\n# b\n# c\nx\n", "4012400 4010401 4000401 4000400 400"},
                                    {"x = a ;\n{\n}\n", "4000400 4012400 4000401 400"},
                                });
}

TEST(LexJamTest, DoubleByteTrailBytesAreNoOperators) {
    // 表 ends in the byte of "\", ポ in that of "|", ＋ in that of "{".
    ExpectSchemeDoubleByteLikeSingleByte(Jam, {
                                                  {"\"\x95\x5C\" x", "\"X\" x"},
                                                  {"#\x83\x7C x\ny", "#X x\ny"},
                                                  {"#| \x83\x7C# |# y", "#| X# |# y"},
                                                  {"a \x81\x7B b", "a , b"},
                                              });
}

} // namespace
} // namespace Tessera::Internal::LexJamTests
