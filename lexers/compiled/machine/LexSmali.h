// The Smali lexer ("smali", language id 205): its colouriser, its folder
// and the style numbers and block contexts they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexSmali, named after the scheme's entries.
enum SmaliStyle : int {
    SmaliDefault = 0,
    SmaliComment = 2,
    SmaliField = 3,
    SmaliMethod = 4,
    SmaliLineLabel = 5, // a switch-table label line
    SmaliWord = 7,      // a word being read
    SmaliKeyword = 8,
    SmaliType = 9,
    SmaliDirective = 11,
    SmaliOperator = 12,
    SmaliCharacter = 13,
    SmaliString = 14,
    SmaliNumber = 16,
    SmaliLabel = 17,
    SmaliInstruction = 18,
    SmaliRegister = 19,
};

// Line state: the block the line ends in.
enum SmaliBlock : int {
    SmaliNoBlock = 0,
    SmaliAnnotationBlock = 1,
    SmaliSwitchBlock = 2,
};

// Bytes of the words the folder compares: letters, digits, '-', '.', '_'.
bool IsSmaliWordChar(int ch);

void LexSmali(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);
void FoldSmali(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);

} // namespace Tessera::Internal
