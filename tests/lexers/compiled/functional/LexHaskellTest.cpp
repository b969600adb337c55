// Tests of the Haskell colouriser through the catalogue lexer "haskell" with
// the lists of the scheme "Haskell Source": comments, pragmas, preprocessor
// lines, literals and escapes, names after declaring keywords, line states
// and fold levels of the indentation folder, and restarts without a move
// back.
#include <string>

#include <gtest/gtest.h>

#include "lexers/compiled/SchemeSnippets.h"
#include "lexers/compiled/functional/LexHaskell.h"

namespace Tessera::Internal::LexHaskellTests {
namespace {

// Every test below takes its word lists from this scheme, so "qualified", "as" and "deriving" are
// keywords only as long as the lexer and these lists make them so.
constexpr SchemeLexer Haskell{.lexer = "haskell", .scheme = Korvelin::Schemes::BuiltinHaskellSource};

TEST(LexHaskellTest, CommentsPragmasAndLiterals) {
    // "#" starts a directive only in the first column; after a space it is an operator. A quote
    // that closes no character is either part of a name, as in ''x, or an operator. The unclosed
    // string takes its newline and ends there, so "y" and "x" on the following lines are ordinary
    // names.
    ExpectSchemeRuns(Haskell, {
                                  {"{- a {- b -} c -} d", "2'{- a {- b -} c -}' 0' ' 10'd'"},
                                  {"a --> b", "10'a' 0' ' 1'--> b'"},
                                  {"{-# LANGUAGE GADTs #-}", "5'{-#' 0' ' 5'LANGUAGE' 0' ' 10'GADTs' 0' ' 5'#-}'"},
                                  {"#if X\n #x", "9'#if' 0' ' 10'X' 0'\\n ' 4'#' 10'x'"},
                                  {"'a' ''x '\ny", "6''a'' 0' ' 10'''x' 0' ' 4''' 0'\\n' 10'y'"},
                                  {"\"a\\x41\\o17\\65\\n\"", "7'\"a' 8'\\x41\\o17\\65\\n' 7'\"'"},
                                  {"\"open\nx", "7'\"open\\n' 10'x'"},
                                  {"0x1F 1.5e-3 1..2", "3'0x1F' 0' ' 3'1.5e-3' 0' ' 3'1' 4'..' 3'2'"},
                              });
}

TEST(LexHaskellTest, NamesAfterKeywords) {
    // The keyword sets the style of the next name only: "Data" is 12 but "Map" after the dot is
    // 10, and "T" is 13 but the constructors are 10. The line end cancels it, so "Foo" below
    // "module" is a plain name.
    ExpectSchemeRuns(Haskell,
                     {
                         {"import qualified Data.Map as M",
                          "11'import' 0' ' 11'qualified' 0' ' 12'Data' 4'.' 10'Map' 0' ' 11'as' 0' ' 10'M'"},
                         {"data T = A | B deriving Show",
                          "11'data' 0' ' 13'T' 0' ' 4'=' 0' ' 10'A' 0' ' 4'|' 0' ' 10'B' 0' ' 11'deriving' 0' ' "
                          "13'Show'"},
                         {"module\nFoo", "11'module' 0'\\n' 10'Foo'"},
                     });
}

TEST(LexHaskellTest, LineStatesAndFoldLevels) {
    ExpectSchemeLineStates(Haskell, {
                                        {"\n-- c\n)\n{- a -} x\n", "1 2 8 0 0"},
                                        {"{- a\nb -}\n", "102 2 0"},
                                        {"{-# A\nB #-}\n", "44 0 0"},
                                        {"\"a\\\n\\b\"\n", "14 0 0"},
                                    });
    // The first text has no final newline, so it has only two lines and two levels: 400 with the
    // header mark 2000, and 402 for two spaces.
    ExpectSchemeFoldLevels(Haskell, {
                                        {"f x =\n  x", "2400 402"},
                                        {"-- a\n-- b\nf\n", "2400 401 400 400"},
                                    });
}

TEST(LexHaskellTest, CommentDepthSaturates) {
    std::string text;
    // 300 openings exceed the eight bits of the depth; their low byte alone would be 44.
    for (int i = 0; i < 300; i++)
        text += "{-";
    text += "\n";
    // With the depth held at 255, this many closings bring it to 0 and the x after them is code
    // again.
    for (int i = 0; i < 255; i++)
        text += "-}";
    text += " x\n";
    auto harness = LoadSchemeSnippet(Haskell, text);
    EXPECT_EQ(HaskellCommentDepthField.Read(harness->LineStates()[0]), 255);
    // Size minus 2 skips the final newline and lands on the x.
    EXPECT_EQ(harness->Styles()[text.size() - 2], HaskellIdentifier);
    // 256 is the first value that does not fit, and it must read back as 255, not as 0.
    for (const int value : {0, 255, 256}) {
        const int packed = HaskellCommentDepthField.Pack(value) | HaskellInsidePragma | HaskellContinuedLiteral | 0xF;
        EXPECT_EQ(HaskellCommentDepthField.Read(packed), value > 255 ? 255 : value);
        EXPECT_EQ(packed & 0xFF, 0x5F);
        EXPECT_EQ(packed >> 16, 0);
    }
}

TEST(LexHaskellTest, DoubleByteTrailBytesAreNotSyntax) {
    // As a character of its own, the trail byte 0x5C would escape the closing quote in the first
    // two pairs, and the x after it would no longer be styled as a name.
    ExpectSchemeDoubleByteLikeSingleByte(Haskell, {
                                                      {"\"\x95\x5C\" x", "\"a\" x"},
                                                      {"'\x95\x5C' x", "'a' x"},
                                                      {"{- \x81\x7D -} x", "{- a -} x"},
                                                      {"-- \x83\x7C\nx", "-- a\nx"},
                                                  });
}

TEST(LexHaskellTest, RestartsInsideMultiLineConstructs) {
    ExpectSchemeRestarts(Haskell, "{-# LANGUAGE\n"
                                  "    GADTs #-}\n"
                                  "module Main where\n"
                                  "{- a {- b\n"
                                  "c -} d -}\n"
                                  "#if X\n"
                                  "main = do\n"
                                  "  let s = \"a\\\n"
                                  "    \\b\"\n"
                                  "  print 'c'\n"
                                  "#endif\n");
}

} // namespace
} // namespace Tessera::Internal::LexHaskellTests
