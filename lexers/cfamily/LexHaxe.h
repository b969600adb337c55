// The Haxe lexer ("haxe", language id 219): its colouriser, its brace folder
// and the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexHaxe, named after the scheme's entries (style 2
// is never produced).
enum HaxeStyle : int {
    HaxeDefault = 0,
    HaxeLineComment = 1,
    HaxeBlockComment = 3,
    HaxeDocComment = 4, // "/**"
    HaxeDocTag = 5,
    HaxeTaskMarker = 6,
    HaxeNumber = 7,
    HaxeOperator = 8,
    // Operators inside an interpolation, the ${ and } around one and a lone
    // '$' in a single-quoted string.
    HaxeInterpolationOperator = 9,
    HaxeDoubleString = 10,
    HaxeSingleString = 11, // interpolating
    HaxeEscapeSequence = 12,
    HaxeRegex = 13, // ~/.../flags
    HaxeStringVariable = 14,
    HaxeMetadata = 15,
    HaxeIdentifier = 16,
    HaxeVariable = 17,
    HaxeConditional = 18, // #if, #elseif, #else, #end, #error
    HaxeKeyword = 19,
    HaxeClass = 20,
    HaxeInterface = 21,
    HaxeEnumeration = 22,
    HaxeConstant = 23,
    HaxeFunctionDefinition = 24,
    HaxeFunction = 25,
};

// Line state: bits 0-1 the folder's line type, bits 8-22 the open
// interpolations (PackStateStack: 11 per "${", 0 per '{' inside one), bit 23
// whether the name chain going on began after '<' (NameChainStart), bit 24
// whether a regular expression goes on past the line end inside a [...] class.
inline constexpr int HaxeInterpolationShift = 8;
inline constexpr int HaxeChainStartShift = 23;
inline constexpr int HaxeRegexClassOpen = 1 << 24;

void LexHaxe(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldHaxe(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
