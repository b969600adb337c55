// The Vim script lexer ("vim", language id 207): its colouriser, its folder,
// the style numbers and the line-state bits they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexVim, named after the scheme's entries.
enum VimStyle : int {
    VimDefault = 0,
    VimComment = 1,
    VimNumber = 3,
    VimOperator = 4,
    VimWord = 5,           // a word of no class; no scheme entry
    VimCommandKeyword = 6, // a keyword that starts a command
    VimKeyword = 7,
    VimCommand = 8,
    VimString = 9,
    VimSingleQuotedString = 10,
    VimEscapeSequence = 11,
    VimBlob = 12, // "Hex String"
    VimRegex = 13,
    VimFunction = 14,
    VimVariable = 15,
    VimOption = 16,
    VimRegister = 17,
};

// Line state: the line's own kind, and the two bits that carry on to the
// lines after it.
inline constexpr int VimCommentLine = 0x1;
inline constexpr int VimContinuationLine = 0x2;
inline constexpr int VimAutocmdLine = 0x4;
inline constexpr int VimNineScript = 0x8;
inline constexpr int VimCarriedBits = VimAutocmdLine | VimNineScript;

void LexVim(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
            TextAccessor &accessor);
void FoldVim(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
