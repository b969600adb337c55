// The Go lexer ("go", language id 216): its colouriser, its brace folder and
// the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexGo, named after the scheme's entries.
enum GoStyle : int {
    GoDefault = 0,
    GoLineComment = 1,
    GoBuildDirective = 2,
    GoBlockComment = 3,
    GoTaskMarker = 4,
    GoCharacter = 5,
    GoString = 6,
    GoRawString = 7,
    GoEscapeSequence = 8,
    GoFormatSpecifier = 9,
    GoNumber = 10,
    GoOperator = 11,
    GoLabel = 13,
    GoIdentifier = 14,
    GoKeyword = 15,
    GoTypeKeyword = 16,
    GoBuiltinFunction = 17,
    GoType = 18,
    GoStructure = 19,
    GoInterface = 20,
    GoConstant = 21,
    GoFunction = 22,
    GoFunctionDefinition = 23,
    GoProperty = 24,
};

// Line-state layout: bit 0 the folder's comment-line flag (BraceLineComment);
// bits 8-15 the kind the next identifier is expected to be, carried over line
// ends so that a restart from any line reads it back.
inline constexpr int GoLinePendingShift = 8;

void LexGo(Position start, Position length, int initialStyle, const KeywordLists &keywordLists, TextAccessor &accessor);
void FoldGo(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);

} // namespace Tessera::Internal
