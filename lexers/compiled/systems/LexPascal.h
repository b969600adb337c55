// The Pascal lexer ("pascal", language id 18): its colouriser and its keyword
// folder, the style numbers they share and the line state they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/LineStateField.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexPascal, named after the scheme's entries.
enum PascalStyle : int {
    PascalDefault = 0,
    PascalBraceComment = 1,
    PascalParenComment = 2,
    PascalLineComment = 3,
    PascalIdentifier = 5, // no scheme entry: plain words
    PascalBraceDirective = 6,
    PascalParenDirective = 7,
    PascalNumber = 8,
    PascalHexNumber = 9,
    PascalKeyword = 10,
    PascalOperator = 11,
    PascalCharacterCode = 12,
    PascalString = 13,
    PascalOpenString = 14,
    PascalInlineAsm = 15,
    PascalTypeKeyword = 16,
    PascalBasicFunction = 17, // no scheme entry: a word of lists 2 or 3 before '('
    PascalFunction = 18,
};

// Line state. The folder owns bits 0-11: the count of open conditional and
// region directives, whether one is open (keywords do not fold inside) and
// whether a record is open. The colouriser owns bits 12-14: inside an asm
// block, a property declaration, an exports clause. Each writes only its own
// bits, so styling and folding a line again changes nothing.
inline constexpr LineStateField PascalDirectiveCountField{.shift = 0, .bits = 8};
inline constexpr int PascalInsideDirectiveBlock = 0x100;
inline constexpr int PascalInsideRecord = 0x200;
inline constexpr int PascalFolderBits = 0xFFF;
inline constexpr int PascalInsideAsm = 0x1000;
inline constexpr int PascalInsideProperty = 0x2000;
inline constexpr int PascalInsideExports = 0x4000;
inline constexpr int PascalColouriserBits = PascalInsideAsm | PascalInsideProperty | PascalInsideExports;

void LexPascal(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);
void FoldPascal(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                TextAccessor &accessor);

} // namespace Tessera::Internal
