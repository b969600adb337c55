// The D lexer ("d", language id 79): its colouriser and its folder, a member
// of the brace-folder family.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexD (most double as its scanning states).
enum DStyle : int {
    DDefault = 0,
    DCommentLine = 1,
    DCommentLineDoc = 2,
    DCommentBlock = 3,
    DCommentBlockDoc = 4,
    DCommentNested = 5,
    DCommentNestedDoc = 6,
    DDocSection = 7,
    DTaskMarker = 9,
    DNumber = 10,
    DCharacter = 11,
    DEscape = 12,
    DFormatSpecifier = 13,
    DDelimiterName = 14, // scanning state only: the identifier of q"ID ... ID"
    DString = 15,
    DHexString = 16,
    DWysiwygString = 17,
    DBackquotedString = 18,
    DDelimitedString = 19,
    DOperator = 21,
    DIdentifier = 22,
    DPreprocessor = 23,
    DAttribute = 24,
    DKeyword = 25,
    DTypeKeyword = 26,
    DClass = 27,
    DStructure = 28,
    DUnion = 29,
    DInterface = 30,
    DTrait = 31,
    DEnumeration = 40,
    DConstant = 41,
    DFunction = 42,
    DFunctionDefinition = 43,
    DLabel = 44,
    DAsmInstruction = 45,
    DAsmRegister = 46,
};

// Colourises [start, start + length); writes styles through the accessor and
// one line-state word per line (line type, open delimited string, assembler
// state, nesting depth).
void LexD(Position start, Position length, int initialStyle, const KeywordLists &keywordLists, TextAccessor &accessor);

// Brace-family folder over the styles and line types LexD wrote.
void FoldD(Position start, Position length, int initialStyle, const KeywordLists &keywordLists, TextAccessor &accessor);

extern const LexerRecord LexerRecordD;

} // namespace Tessera::Internal
