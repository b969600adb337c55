// The Groovy lexer ("groovy", language id 220), also used for Gradle build
// scripts: its colouriser, its brace folder and the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexGroovy, named after the schemes' entries
// (style 2 is never produced).
enum GroovyStyle : int {
    GroovyDefault = 0,
    GroovyLineComment = 1, // also the "#!" first line
    GroovyBlockComment = 3,
    GroovyDocComment = 4,
    GroovyDocTag = 5,    // @name, {@name and its closing }
    GroovyDocMarkup = 6, // <name, </name, >, />
    GroovyTaskMarker = 7,
    GroovyOperator = 8,
    // Operators inside an interpolation, "${", the '$' of $name, a '$' that
    // starts nothing and the '.' of $a.b.
    GroovyInterpolationOperator = 9,
    GroovyIncrement = 10, // ++ and --
    GroovyString = 11,
    GroovyTripleString = 12,
    GroovySlashyString = 13,
    GroovyDollarSlashyString = 14,
    GroovySingleString = 15,
    GroovyTripleSingleString = 16,
    GroovyEscapeSequence = 17,
    GroovyIdentifier = 18,
    GroovyAnnotation = 19,
    GroovyAttribute = 20, // @name after '.'
    GroovyNumber = 21,
    GroovyKeyword = 22,
    GroovyMemberKeyword = 23, // a keyword after '.' or '&'
    GroovyTypeKeyword = 24,
    GroovyAction = 25, // a lower-case name followed by '{'
    GroovyProperty = 26,
    GroovyClass = 27,
    GroovyInterface = 28,
    GroovyTrait = 29,
    GroovyEnumeration = 30,
    GroovyConstant = 31,
    GroovyMethod = 40,
    GroovyMethodDefinition = 41,
    GroovyLabel = 42,
};

// Line state: bits 0-1 the folder's line type, bits 2-7 the open ( and [
// outside interpolations, bits 8-22 the open interpolations
// (PackStateStack), bits 23-24 the character before the name chain going on
// (NameChainStart).
inline constexpr int GroovyDepthShift = 2;
inline constexpr int GroovyDepthMask = 0x3F;
inline constexpr int GroovyInterpolationShift = 8;
inline constexpr int GroovyChainStartShift = 23;

void LexGroovy(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);
void FoldGroovy(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                TextAccessor &accessor);

} // namespace Tessera::Internal
