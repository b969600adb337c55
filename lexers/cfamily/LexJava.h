// The Java lexer ("java", language id 208): its colouriser, its brace folder
// and the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexJava, named after the scheme's entries.
enum JavaStyle : int {
    JavaDefault = 0,
    JavaLineComment = 1,
    JavaLineDocComment = 2,
    JavaBlockComment = 3,
    JavaBlockDocComment = 4,
    JavaDocTag = 5,
    JavaDocMarkup = 6,
    JavaTaskMarker = 7,
    JavaOperator = 8,
    JavaInterpolationOperator = 9, // also the \{ and } around an interpolation
    JavaString = 10,
    JavaTemplate = 11,
    JavaTextBlock = 12,
    JavaTextBlockTemplate = 13,
    JavaEscapeSequence = 14,
    JavaFormatSpecifier = 15,
    JavaPlaceholder = 16,
    JavaCharacter = 17,
    JavaNumber = 18,
    JavaAnnotation = 19,
    JavaIdentifier = 20,
    JavaKeyword = 21,
    JavaRecord = 22,
    JavaTypeKeyword = 23,
    JavaDirective = 24,
    JavaClass = 25,
    JavaInterface = 26,
    JavaEnumeration = 27,
    JavaMethod = 28,
    JavaConstant = 29,
    JavaMethodDefinition = 30,
    JavaLabel = 31,
};

// Line state: bits 0-1 the line type the folder reads, bits 8-22 the open
// interpolations of string templates (PackStateStack), bits 23-24 the
// character before the name chain going on (NameChainStart).
inline constexpr int JavaInterpolationShift = 8;
inline constexpr int JavaChainStartShift = 23;

void LexJava(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldJava(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
