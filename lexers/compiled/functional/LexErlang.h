// The Erlang and Elixir lexer ("erlang", language id 53; Elixir when the
// lowest bit of "lexer.lang" is set): its colouriser, the style numbers it
// writes and the layout of its line state. It folds with
// FoldByLineStateIndent.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/LineStateField.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexErlang, named after the schemes' entries.
enum ErlangStyle : int {
    ErlangDefault = 0,
    ErlangComment = 1,
    ErlangOperator = 2,
    ErlangInterpolationOperator = 3, // the schemes' second Operator style
    ErlangNumber = 4,
    ErlangCharacter = 5,
    ErlangSingleQuoted = 6,
    ErlangTripleSingleQuoted = 7,
    ErlangString = 8,
    ErlangTripleQuoted = 9,
    ErlangSigil = 10,            // lower-case (or no) name, one-byte delimiter
    ErlangUpperSigil = 11,       // upper-case name, one-byte delimiter
    ErlangUpperSigilSingle = 12, // upper-case name, opened by three or more apostrophes
    ErlangUpperSigilTriple = 13, // upper-case name, opened by three or more quotes
    ErlangEscapeSequence = 14,
    ErlangSigilName = 15,    // the "~" and the name
    ErlangIdentifier = 16,   // no scheme entry: words in no list
    ErlangPreprocessor = 17, // Erlang "-word"; Elixir's Annotation "@word"
    ErlangAtom = 18,         // Elixir ":word"
    ErlangOperatorAtom = 19, // Elixir ":" and operator bytes
    ErlangKeyword = 20,
    ErlangMacro = 21,
    ErlangRecord = 22, // Erlang "#word"; Elixir's Structure "%word"
    ErlangFunction = 23,
};

// Line state: the folder's flags and the indentation (IndentationField);
// 0x20 a line that ends inside an interpolation or a sigil whose closing
// delimiter the line state cannot hold (a later call starts before it); the
// closing delimiter of an open string (minus the quote byte) and its quote
// count.
inline constexpr int ErlangInsideConstruct = 0x20;
inline constexpr LineStateField ErlangDelimiterField{.shift = 6, .bits = 3};
inline constexpr LineStateField ErlangQuoteCountField{.shift = 9, .bits = 7};

void LexErlang(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);

} // namespace Tessera::Internal
