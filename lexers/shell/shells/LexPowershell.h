// The PowerShell lexer ("powershell", language id 88): its colouriser and its
// folder (brackets, multi-line strings and block comments, comment-line runs).
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexPowershell (they double as its scanning states).
enum PowershellStyle : int {
    PowershellDefault = 0,
    PowershellComment = 1,
    PowershellCommentBlock = 2,
    PowershellDocCommentTag = 3,
    PowershellDirective = 4,
    PowershellOperator = 6,
    PowershellNestedOperator = 7,
    PowershellEscapeSequence = 8,
    PowershellVerbatimString = 9,
    PowershellVerbatimHereString = 10,
    PowershellString = 11,
    PowershellHereString = 12,
    PowershellVariable = 13,
    PowershellBracedVariable = 14,
    PowershellScope = 15,
    PowershellPredefinedVariable = 16,
    PowershellNumber = 17,
    PowershellIdentifier = 18,
    PowershellParameter = 19,
    PowershellLabel = 20,
    PowershellKeyword = 21,
    PowershellCmdlet = 22,
    PowershellAlias = 23,
    PowershellClass = 24,
    PowershellEnumeration = 25,
    PowershellType = 26,
    PowershellAttribute = 27,
    PowershellFunction = 28,
    PowershellFunctionDefinition = 29,
};

void LexPowershell(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                   TextAccessor &accessor);

void FoldPowershell(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                    TextAccessor &accessor);

extern const LexerRecord LexerRecordPowershell;

} // namespace Tessera::Internal
