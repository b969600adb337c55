// The assembler lexer ("asm", language id 34): its colouriser, its folder
// and the style numbers and line tests they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexAsm, named after the scheme's entries.
enum AsmStyle : int {
    AsmDefault = 0,
    AsmBlockComment = 1, // "/* ... */"
    AsmTildeComment = 3, // "comment ~ ... ~"
    AsmLineComment = 4,  // ";", "//", "#", "@ "
    AsmStarComment = 5,  // "comment * ... *"
    AsmNumber = 7,
    AsmCharacter = 8,       // '...'
    AsmString = 9,          // "..."
    AsmUnclosedString = 10, // a string open at its line end
    AsmOperator = 11,
    AsmIdentifier = 12,
    AsmCpuInstruction = 13,
    AsmFpuInstruction = 14,
    AsmRegister = 15,
    AsmDirective = 16,
    AsmDirectiveOperand = 17,
    AsmExtendedInstruction = 18,
    AsmLabel = 19,
    AsmPreprocessor = 20,
};

// Styles the folder's line tests pass over.
bool AsmIsPlainStyle(int style);
// Whether the line ends with a backslash continuation.
bool AsmLineContinues(const TextAccessor &accessor, Line line);
// Whether the position lies in the body of a "#define" line or of a line
// continued from one (where ';' and '#' start no comment).
bool AsmInDefineBody(const TextAccessor &accessor, Position position, bool defineIsPreprocessorWord);
bool AsmIsEquLine(const TextAccessor &accessor, Line line);
bool AsmIsIncludeLine(const TextAccessor &accessor, Line line);

void LexAsm(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);
void FoldAsm(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
