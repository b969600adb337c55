// The APDL and ABAQUS lexer ("apdl", language id 61; "lexer.lang" bit 0 set
// for ANSYS APDL, clear for ABAQUS): its colouriser, its folder and the style
// numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexApdl, named after the scheme's entries.
enum ApdlStyle : int {
    ApdlDefault = 0,
    ApdlComment = 1,
    ApdlKeyword = 2,
    ApdlNumber = 3,
    ApdlString = 4,
    ApdlOperator = 5,
    ApdlWord = 7,
    ApdlCommand = 8,      // the first word of a line
    ApdlSlashCommand = 9, // "/name" first on a line
    ApdlStarCommand = 10, // "*name" first on a line, not in list 0
    ApdlParameter = 11,
    ApdlFunction = 12,
};

// Line states: a comment line, a data line (it begins with a number).
inline constexpr int ApdlCommentLine = 1;
inline constexpr int ApdlDataLine = 2;

void LexApdl(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldApdl(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
