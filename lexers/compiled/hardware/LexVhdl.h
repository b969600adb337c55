// The VHDL lexer ("vhdl", language id 64): its colouriser, its folder and
// the style numbers and line-state fields they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexVhdl, named after the scheme's entries.
enum VhdlStyle : int {
    VhdlDefault = 0,
    VhdlComment = 1,         // "--" to the line end
    VhdlDocComment = 2,      // "--!"
    VhdlBlockComment = 3,    // "/* ... */"
    VhdlDocBlockComment = 4, // "/*!" or "/**"
    VhdlNumber = 6,
    VhdlCharacter = 7, // 'x'
    VhdlString = 8,
    VhdlOperator = 9,           // outside brackets, and every bracket
    VhdlBracketedOperator = 10, // inside brackets
    VhdlExtendedIdentifier = 11,
    VhdlIdentifier = 12,
    VhdlAttribute = 13,
    VhdlDirective = 14,
    VhdlBlockKeyword = 15, // read by the folder
    VhdlKeyword = 16,
    VhdlOtherKeyword = 17, // a keyword the folder passes over
    VhdlStandardFunction = 18,
    VhdlStandardType = 19,
    VhdlPackage = 20,
    VhdlType = 21,
    VhdlConstant = 22,
    VhdlFunction = 24,
    VhdlLabel = 25,
};

// Line state: the flags below, a code of the pending name style from bit 8
// and the bracket depth from bit 12 (saturated at its 20 bits).
inline constexpr int VhdlCommentLineFlag = 1 << 0;
inline constexpr int VhdlDirectiveLineFlag = 1 << 1;
inline constexpr int VhdlAttributeDeclarationFlag = 1 << 2;
inline constexpr int VhdlBlockHeaderFlag = 1 << 3;
inline constexpr int VhdlCarriedFlags = VhdlAttributeDeclarationFlag | VhdlBlockHeaderFlag;
inline constexpr int VhdlPendingShift = 8;
inline constexpr int VhdlPendingMask = 0xF;
inline constexpr int VhdlBracketShift = 12;
inline constexpr unsigned VhdlBracketMax = 0xFFFFF;

void LexVhdl(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldVhdl(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
