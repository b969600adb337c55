// The C# lexer ("csharp", language id 203): its colouriser and its folder, a
// member of the brace-folder family.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexCsharp (they double as its scanning states).
enum CsharpStyle : int {
    CsharpDefault = 0,
    CsharpCommentLine = 1,
    CsharpCommentLineDoc = 2,
    CsharpCommentBlock = 3,
    CsharpCommentBlockDoc = 4,
    CsharpDocTag = 5,
    CsharpTaskMarker = 6,
    CsharpNumber = 7,
    CsharpOperator = 8,
    CsharpHoleOperator = 9,
    CsharpCharacter = 10,
    CsharpString = 11,
    CsharpInterpolatedString = 12,
    CsharpRawString = 13,
    CsharpInterpolatedRawString = 14,
    CsharpRawStringMultiLine = 15,
    CsharpInterpolatedRawStringMultiLine = 16,
    CsharpVerbatimString = 17,
    CsharpInterpolatedVerbatimString = 18,
    CsharpEscape = 19,
    CsharpFormatItem = 20,
    CsharpPlaceholder = 21,
    CsharpMessage = 22,
    CsharpAttribute = 23,
    CsharpIdentifier = 24,
    CsharpPreprocessor = 25,
    CsharpKeyword = 26,
    CsharpTypeKeyword = 27,
    CsharpClass = 28,
    CsharpInterface = 29,
    CsharpStructure = 30,
    CsharpEnumeration = 31,
    CsharpRecord = 40,
    CsharpConstant = 41,
    CsharpMethod = 42,
    CsharpMethodDefinition = 43,
    CsharpPreprocessorWord = 44,
    CsharpLabel = 45,
};

// Colourises [start, start + length); writes styles through the accessor and
// one line-state word per line (line type, open hole, raw-string counts,
// bracket depth).
void LexCsharp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);

// Brace-family folder over the styles and line types LexCsharp wrote.
void FoldCsharp(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                TextAccessor &accessor);

extern const LexerRecord LexerRecordCsharp;

} // namespace Tessera::Internal
