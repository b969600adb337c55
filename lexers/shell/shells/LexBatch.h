// The Batch lexer ("batch", language id 12): command scripts of the Windows
// command interpreter. It has no separate folder: with "fold" bit 0 the
// colouriser writes the fold levels itself while it colours.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexBatch (they double as its scanning states).
enum BatchStyle : int {
    BatchDefault = 0,
    BatchComment = 1,
    BatchWord = 2,
    BatchKeyword = 3,
    BatchCommand = 4,
    BatchVariable = 5,
    BatchLabelReference = 6,
    BatchLabel = 7,
    BatchOperator = 8,
    BatchEscapeSequence = 9,
    BatchSection = 10,
    BatchDoubleQuotedString = 11,
    BatchSingleQuotedString = 12,
    BatchBackticks = 13,
    BatchLineContinuation = 14,
};

// What the current command is: decides how the following characters are coloured.
enum BatchCommandKind : int {
    BatchCmdNone = 0,
    BatchCmdFor = 1,
    BatchCmdKeyword = 2,
    BatchCmdText = 3,
    BatchCmdCall = 4,
    BatchCmdGoto = 5,
    BatchCmdSet = 6,
    BatchCmdSetValue = 7,
    BatchCmdFindstr = 8,
    BatchCmdFind = 9,
    BatchCmdOther = 10,
};

void LexBatch(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

extern const LexerRecord LexerRecordBatch;

} // namespace Tessera::Internal
