// The LaTeX lexer ("latex", language id 14): its colouriser, its folder and
// the style numbers and line-state layout they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexLatex, named after the scheme's entries; each
// is also the state that scans the token bearing it.
enum LatexStyle : int {
    LatexDefault = 0,
    LatexComment = 1,
    LatexCommentEnvironment = 2,
    LatexVerbatim = 3,
    LatexListCode = 4,
    LatexVerb = 5,
    LatexCommand = 6,
    LatexMacro = 7,
    LatexBeginTag = 8,
    LatexEndTag = 9,
    LatexOperator = 10,
    LatexSpecialCharacter = 11,
    LatexCharacterCode = 12,
    LatexMath = 13,
    LatexDisplayMath = 14,
    LatexParameter = 15,
    LatexOptionalArgument = 16,
    LatexSectionOption = 17,
    LatexTitle = 18,
    LatexChapter = 19,
    LatexSection = 20,
    LatexSubsection = 21,
    LatexSubsubsection = 22,
};

// Line-state layout: bit 0 a comment line, bits 4-6 the sectioning level
// (1 chapter to 4 subsubsection), bits 8-15 the line's fold change + 128,
// bits 16-31 the brace depth of an open title argument.
inline constexpr int LatexCommentLineFlag = 0x1;
inline constexpr int LatexSectionShift = 4;
inline constexpr int LatexSectionMask = 0x7;
inline constexpr int LatexFoldDeltaShift = 8;
inline constexpr int LatexFoldDeltaBias = 128;
inline constexpr int LatexTitleDepthShift = 16;
inline constexpr int LatexTitleDepthLimit = 0xFFFF;

void LexLatex(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);
void FoldLatex(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
               TextAccessor &accessor);

} // namespace Tessera::Internal
