// The Inno Setup lexer ("inno", language id 76): its colouriser, its folder
// and the style numbers and line-state bits they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexInno, named after the scheme's entries; each is
// also the state that scans the token bearing it.
enum InnoStyle : int {
    InnoDefault = 0,
    InnoComment = 1,
    InnoBlockComment = 2,  // "/*" ... "*/" on preprocessor lines
    InnoPascalComment = 3, // "(*" ... "*)"
    InnoBraceComment = 4,  // "{" ... "}" in code
    InnoSection = 6,
    InnoParameter = 7, // the key of an entry or parameter
    InnoPlaceholder = 8,
    InnoConstant = 10,
    InnoInlineExpansion = 11, // also a braced constant
    InnoIdentifier = 12,
    InnoPreprocessor = 13,
    InnoNumber = 14,
    InnoKeyword = 15,
    InnoPascalKeyword = 16,
    InnoType = 17,
    InnoFunction = 18,
    InnoString = 19,
    InnoSingleQuotedString = 20,
    InnoIncludeFile = 21,
    InnoErrorText = 22,
    InnoOperator = 23,
    InnoPragma = 24, // the word after "#pragma"
};

// Line-state bits.
inline constexpr int InnoLineComment = 0x01;      // a ";" or "//" comment line
inline constexpr int InnoLineBlank = 0x02;        // no non-blank character
inline constexpr int InnoLineSection = 0x04;      // a section header
inline constexpr int InnoLineContinued = 0x08;    // a preprocessor line ending in a backslash
inline constexpr int InnoLineDefine = 0x10;       // a "define" directive stands on it
inline constexpr int InnoLinePreprocessor = 0x20; // begins with "#" or continues such a line
inline constexpr int InnoLineCode = 0x40;         // lies in the code section

void LexInno(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldInno(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
