// The Kotlin lexer ("kotlin", language id 210): its colouriser, its brace
// folder and the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexKotlin, named after the scheme's entries.
enum KotlinStyle : int {
    KotlinDefault = 0,
    KotlinLineComment = 1,
    KotlinLineDocComment = 2,
    KotlinBlockComment = 3,
    KotlinBlockDocComment = 4,
    KotlinDocTag = 5,
    KotlinTaskMarker = 6,
    KotlinNumber = 7,
    KotlinOperator = 8,
    KotlinTemplateOperator = 9, // also the $ and ${ that open a template and its closing }
    KotlinCharacter = 10,
    KotlinString = 11,
    KotlinRawString = 12,
    KotlinEscapeSequence = 13,
    KotlinLabel = 14,
    KotlinIdentifier = 15,
    KotlinAnnotation = 16,
    KotlinBacktickName = 17,
    KotlinKeyword = 18,
    KotlinClass = 19,
    KotlinInterface = 20,
    KotlinEnumeration = 21,
    KotlinFunction = 22,
    KotlinFunctionDefinition = 23,
};

// Line-state fields besides the folder's line type in bits 0-1.
inline constexpr int KotlinLineTemplateOpen = 0x04; // a ${...} is open at the line end
inline constexpr int KotlinCommentDepthShift = 4;   // bits 4-11
inline constexpr int KotlinMaxCommentDepth = 0xFF;
inline constexpr int KotlinDollarShift = 12; // bits 12-27: the open string's dollar count
inline constexpr int KotlinMaxDollarCount = 0xFFFF;
inline constexpr int KotlinChainStartShift = 28; // bits 28-29: before the name chain going on (NameChainStart)

void LexKotlin(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);
void FoldKotlin(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                TextAccessor &accessor);

} // namespace Tessera::Internal
