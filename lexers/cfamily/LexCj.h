// The Cangjie lexer ("cj", language id 227): its colouriser, its brace
// folder and the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexCj, named after the scheme's entries.
enum CangjieStyle : int {
    CangjieDefault = 0,
    CangjieLineComment = 1,
    CangjieLineDocComment = 2, // "///"
    CangjieBlockComment = 3,   // nesting
    CangjieBlockDocComment = 4,
    CangjieTaskMarker = 5,
    CangjieNumber = 6,
    CangjieIdentifier = 7,
    CangjieBackquoted = 8, // `name`
    CangjieMacro = 9,      // @name
    CangjieVariable = 10,  // $name
    CangjieSingleString = 11,
    CangjieDoubleString = 12,
    CangjieTripleSingleString = 13,
    CangjieTripleDoubleString = 14,
    CangjieSingleRune = 15,      // r'...'
    CangjieDoubleRune = 16,      // r"..."
    CangjieSingleRawString = 17, // #'...'#
    CangjieDoubleRawString = 18, // #"..."#
    CangjieEscapeSequence = 19,
    CangjieOperator = 20,
    CangjieInterpolationOperator = 21, // also "${"
    CangjieKeyword = 22,
    CangjieTypeKeyword = 23,
    CangjieType = 24, // declared after "type"
    CangjieAnnotation = 25,
    CangjieClass = 26,
    CangjieStructure = 27,
    CangjieInterface = 28,
    CangjieEnumeration = 29,
    CangjieFunctionDefinition = 30,
    CangjieFunction = 31,
};

// Line state: bits 0-1 the folder's line type, bits 2-7 the block-comment
// nesting, bits 8-14 the '#' count of an open raw string, bit 15 whether the
// name chain going on began after '<' (NameChainStart), from bit 16 the open
// interpolations (PackStateStack).
inline constexpr int CangjieNestingShift = 2;
inline constexpr int CangjieNestingMask = 0x3F;
inline constexpr int CangjieRawShift = 8;
inline constexpr int CangjieRawMask = 0x7F;
inline constexpr int CangjieChainStartShift = 15;
inline constexpr int CangjieInterpolationShift = 16;

void LexCj(Position start, Position length, int initialStyle, const KeywordLists &keywordLists, TextAccessor &accessor);
void FoldCj(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);

} // namespace Tessera::Internal
