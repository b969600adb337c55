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
// A block header is open: the folder may still be looking past this line
// to decide the header's keyword, so that a restyle below must reach back.
inline constexpr int VhdlBlockHeaderFlag = 1 << 3;
// Of the header's look-aheads, one still waits for "is" (which "begin" does
// not decide) or one for "begin" (which ';' does not decide).
inline constexpr int VhdlAwaitsIsFlag = 1 << 4;
inline constexpr int VhdlAwaitsBeginFlag = 1 << 5;
inline constexpr int VhdlHeaderFlags = VhdlBlockHeaderFlag | VhdlAwaitsIsFlag | VhdlAwaitsBeginFlag;
inline constexpr int VhdlCarriedFlags = VhdlAttributeDeclarationFlag | VhdlHeaderFlags;
inline constexpr int VhdlPendingShift = 8;
inline constexpr int VhdlPendingMask = 0xF;
inline constexpr int VhdlBracketShift = 12;
inline constexpr unsigned VhdlBracketMax = 0xFFFFF;

// What decides whether a block keyword opens a body, read by the folder
// past the keyword.
enum VhdlLookAhead : int {
    VhdlNoLookAhead = 0,
    VhdlLookForIs = 1,    // context, function, package, procedure, view: "is" and not "is new"
    VhdlLookForBegin = 2, // when: a "begin" before other words
    VhdlLookForFor = 3,   // for: a configuration block (its "end for") or a loop or generate
    VhdlLookForUnits = 4, // units: not a "<" after it
};

// The look-ahead of a lowered block keyword other than "end".
VhdlLookAhead VhdlLookAheadOf(const char *word) noexcept;

// The letters (either case) at which a look-ahead stops: anywhere in a block
// keyword, and at the start of another keyword, whose word it then reads.
bool VhdlIsDecidingLetter(int ch) noexcept;

void LexVhdl(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldVhdl(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
