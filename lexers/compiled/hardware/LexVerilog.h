// The Verilog and SystemVerilog lexer ("verilog", language id 56): its
// colouriser, its folder and the style numbers and line-state fields they
// share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexVerilog, named after the scheme's entries.
enum VerilogStyle : int {
    VerilogDefault = 0,
    VerilogComment = 1,         // "//" to the line end
    VerilogDocComment = 2,      // "//!"
    VerilogBlockComment = 3,    // "/* ... */"
    VerilogDocBlockComment = 4, // "/*!" or "/**"
    VerilogCommentSection = 5,  // "$comment" ... "$end"
    VerilogOperator = 7,
    VerilogNumber = 8,
    VerilogString = 9,
    VerilogEscapeSequence = 10,
    VerilogFormatSpecifier = 11,
    VerilogEscapedIdentifier = 12,
    VerilogIdentifier = 13,
    VerilogSystemTask = 14,
    VerilogDirective = 15,
    VerilogBlockKeyword = 16, // opens or closes a block: read by the folder
    VerilogKeyword = 17,
    VerilogTypeKeyword = 18,
    VerilogMacro = 19,
    VerilogModule = 20,
    VerilogAttribute = 23,
    VerilogEvent = 24,
    VerilogFunction = 26,
    VerilogLabel = 27,
};

// Line state: the flags below, the previous keyword from bit 8 and the
// bracket depth from bit 12 (saturated at its 20 bits).
inline constexpr int VerilogCommentLineFlag = 1 << 0;
inline constexpr int VerilogDirectiveLineFlag = 1 << 1;
inline constexpr int VerilogDeclarationFlag = 1 << 2;
inline constexpr int VerilogAttributeFlag = 1 << 3;
inline constexpr int VerilogContinuedStringFlag = 1 << 4;
// A continued string began as a macro string ("`\"" inside it is one escape).
inline constexpr int VerilogMacroStringFlag = 1 << 5;
inline constexpr int VerilogCarriedFlags =
    VerilogDeclarationFlag | VerilogAttributeFlag | VerilogContinuedStringFlag | VerilogMacroStringFlag;
inline constexpr int VerilogKeywordShift = 8;
inline constexpr int VerilogKeywordMask = 0xF;
inline constexpr int VerilogBracketShift = 12;
inline constexpr unsigned VerilogBracketMax = 0xFFFFF;

void LexVerilog(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                TextAccessor &accessor);
void FoldVerilog(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
                 TextAccessor &accessor);

} // namespace Tessera::Internal
