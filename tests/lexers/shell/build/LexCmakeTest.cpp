// Tests of the CMake colouriser and folder through the catalogue lexer
// "cmake" with the built-in scheme's lists: commands and argument classes,
// references, bracket constructs, generator expressions, numbers, line
// states, folds and double-byte text.
#include <string>

#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/shell/build/LexCmake.h"

namespace Tessera::Internal::LexCmakeTests {
namespace {

const SchemeLexer Cmake{"cmake", Korvelin::Schemes::BuiltinCMakeScript};

TEST(LexCmakeTest, CommandsAndArguments) {
    ExpectSchemeRuns(
        Cmake, {
                   {"if(X)\nendif()", "5'if' 7'(' 4'X' 7')' 0'\\n' 5'endif' 7'()'"},
                   {"IF (X)", "5'IF' 0' ' 7'(' 4'X' 7')'"},
                   {"add_executable(app main.cpp)", "6'add_executable' 7'(' 4'app' 0' ' 4'main' 0'.' 4'cpp' 7')'"},
                   {"set(X ON PRIVATE FOLDER WIN32)",
                    "6'set' 7'(' 4'X' 0' ' 20'ON' 0' ' 12'PRIVATE' 0' ' 19'FOLDER' 0' ' 13'WIN32' 7')'"},
                   {"foo\n(x)", "14'foo' 0'\\n' 7'(' 4'x' 7')'"},
                   {"function(f a)", "5'function' 7'(' 14'f' 0' ' 4'a' 7')'"},
                   {"macro(m a)", "5'macro' 7'(' 15'm' 0' ' 4'a' 7')'"},
                   {"// c\nx // d", "1'// c\\n' 4'x' 0' // ' 4'd'"},
                   {"x # c", "4'x' 0' ' 1'# c'"},
               });
}

TEST(LexCmakeTest, ReferencesStringsAndEscapes) {
    ExpectSchemeRuns(
        Cmake, {
                   {"$ENV{PATH}", "11'$ENV' 13'{PATH}'"},
                   {"$CACHE{X} $X{Z}", "11'$CACHE' 13'{X}' 0' ' 11'$X' 0'{' 4'Z' 0'}'"},
                   {"${a${b}c} d", "13'${a${b}c}' 0' ' 4'd'"},
                   {"${a\nb", "13'${a' 0'\\n' 4'b'"},
                   {"@VAR@ @x", "10'@VAR@' 0' ' 10'@x'"},
                   {"\"a ${b} \\\" \\n @c@\"", "8'\"a ' 13'${b}' 8' ' 17'\\\"' 8' \\n ' 10'@c@' 8'\"'"},
                   {"\"a\\\nb\"", "8'\"a' 18'\\' 8'\\nb\"'"},
                   {"a\\;b", "4'a' 17'\\;' 4'b'"},
                   {"\"$<$<CONFIG:Debug>:x>y\"", "8'\"' 7'$<$<' 12'CONFIG' 7':' 20'Debug' 7'>:' 4'x' 7'>' 8'y\"'"},
                   {"a > b", "4'a' 0' ' 7'>' 0' ' 4'b'"},
               });
}

TEST(LexCmakeTest, BracketsAndNumbers) {
    ExpectSchemeRuns(Cmake, {
                                {"[[x]] [=[y]]z]=] [x", "9'[[x]]' 0' ' 9'[=[y]]z]=]' 0' [' 4'x'"},
                                {"[==[]==]", "9'[==[]==]'"},
                                {"#[==[ a\n]] ]=] b\n]==] x", "2'#[==[ a\\n]] ]=] b\\n]==]' 0' ' 4'x'"},
                                {"#[x", "1'#[x'"},
                                {"1.2 3. 4a +5 -6 a1", "16'1.2' 0' 3. 4' 4'a' 0' +5 ' 16'-6' 0' ' 4'a1'"},
                            });
}

TEST(LexCmakeTest, LineStates) {
    ExpectSchemeLineStates(Cmake, {
                                      {"#[==[ a\n]] ]=] b\n]==] x", "200 200 0"},
                                      {"// c\n  # d\nx # e", "1 1 0"},
                                      {"\"$<1:\nx>\"", "2 0"},
                                      {"function(\n  f)", "4 0"},
                                      {"macro(\nm)", "8 0"},
                                  });
}

TEST(LexCmakeTest, BracketLevelsAboveTheLineStateCountAsItsLargest) {
    // A restyle inside a bracket of level 300 reads back the capped level and
    // ends where a whole pass ends.
    const std::string equals(300, '=');
    const std::string text = "#[" + equals + "[\nx\n]" + equals + "]\ny\n";
    auto whole = LoadSchemeSnippet(Cmake, text);
    EXPECT_EQ(whole->LineStatesHex(), "FF00 FF00 0 0 0");
    ExpectSchemeRestarts(Cmake, text);
}

// Fault: a range that ended among the "="s of a bracket opener or closer
// never returned. Each cut must return, and the restyle from its line start
// give the whole pass's styles.
TEST(LexCmakeTest, RangeEndingInsideABracketOpenerOrCloser) {
    for (const std::string text : {"[==[a]==] x", "#[=[b\n]=]\ny", "\"[==\" [=[c]==]\n]=]"}) {
        const std::string runs = LoadSchemeSnippet(Cmake, text)->StyleRuns();
        for (Position cut = 1; cut < static_cast<Position>(text.size()); cut++) {
            LexerHarness harness("cmake");
            ConfigureFromScheme(harness, Cmake);
            harness.SetText(text);
            harness.StyleRange(0, cut);
            harness.StyleRange(harness.Document().StartOfLine(harness.Document().LineOfPosition(cut)),
                               static_cast<Position>(text.size()));
            EXPECT_EQ(harness.StyleRuns(), runs) << "text: " << text << " cut " << cut;
        }
    }
}

TEST(LexCmakeTest, Folds) {
    ExpectSchemeFoldLevels(Cmake, {
                                      {"if(X)\n  y()\nendif()\n", "4012400 4010401 4000401 400"},
                                      {"# a\n# b\nx\n", "4012400 4000401 4000400 400"},
                                      {"# a\nx\n", "4000400 4000400 400"},
                                      {"#[[\na\n]]\n", "4012400 4010401 4000401 400"},
                                      {"foreach(x)\nendforeach()\nwhile(1)\nendwhile()\nelse()\n",
                                       "4012400 4000401 4012400 4000401 4000400 400"},
                                      {"set(a\n  b)\n", "4012400 4000401 400"},
                                  });
}

TEST(LexCmakeTest, DoubleByteTrailBytesAreNoOperators) {
    // 表 and ソ end in the byte of "\", ＋ in that of "{", ー in that of "[";
    // a double-byte character is no name character, as "." is not.
    ExpectSchemeDoubleByteLikeSingleByte(Cmake, {
                                                    {"\"\x95\x5C\" x", "\"X\" x"},
                                                    {"\"\x83\x5C\nx\"", "\"X\nx\""},
                                                    {"$ENV\x81\x7B}x", "$ENV.}x"},
                                                    {"a \x81\x5B[x]] b", "a .[x]] b"},
                                                });
}

} // namespace
} // namespace Tessera::Internal::LexCmakeTests
