// The LLVM IR lexer ("llvm", language id 209; folded by the shared
// FoldByOperatorBrackets): its colouriser and style numbers.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexLlvm, named after the scheme's entries.
enum LlvmStyle : int {
    LlvmDefault = 0,
    LlvmLineComment = 1,
    LlvmBlockComment = 2,
    LlvmNumber = 4,
    LlvmOperator = 5,
    LlvmString = 6,
    LlvmEscapeSequence = 7,
    LlvmWord = 8, // a bare word no list claims
    LlvmComdat = 9,
    LlvmMetadata = 10,
    LlvmAttributeName = 11, // "#" name
    LlvmVariable = 12,
    LlvmGlobalVariable = 13,
    LlvmAttribute = 14, // list 2
    LlvmInstruction = 15,
    LlvmIntrinsic = 16,
    LlvmFunction = 17,
    LlvmKeyword = 18,
    LlvmTypeKeyword = 19,
    LlvmType = 20,
    LlvmLabel = 21,
};

// Line state: bit 0 a comment line (for the folder), bit 1 a quoted string
// or name goes on in the next line.
inline constexpr int LlvmCommentLineFlag = 1;
inline constexpr int LlvmQuotedFlag = 2;

void LexLlvm(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);

} // namespace Tessera::Internal
