// The Zig lexer ("zig", language id 139): its colouriser, its brace folder
// and the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexZig, named after the scheme's entries.
enum ZigStyle : int {
    ZigDefault = 0,
    ZigComment = 1,
    ZigDocComment = 2,
    ZigTopLevelDocComment = 3, // "//!", the scheme's second Doc Comment style
    ZigNumber = 5,
    ZigOperator = 6,
    ZigCharacter = 7,
    ZigQuotedIdentifier = 8,
    ZigString = 9,
    ZigMultilineString = 10, // the scheme's Raw String
    ZigEscapeSequence = 11,
    ZigFormatSpecifier = 12,
    ZigPlaceholder = 13,
    ZigIdentifier = 14, // no scheme entry: plain names
    ZigBuiltinFunction = 15,
    ZigKeyword = 16,
    ZigType = 17,
    ZigFunction = 18,
    ZigFunctionDefinition = 19,
};

// Line state, read only by the folder: a comment line (BraceLineComment) or
// a line of a multiline string (BraceLineImport's bit, folded the same way).
inline constexpr int ZigLineMultilineString = 0x2;

void LexZig(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);
void FoldZig(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
