// The WebAssembly text lexer ("wasm", language id 213): its colouriser,
// its folder and the style numbers they share.
#pragma once

#include "document/basics/Positions.h"
#include "lexers/framework/catalogue/LexerRecord.h"

namespace Tessera::Internal {

class TextAccessor;

// Style numbers written by LexWasm, named after the scheme's entries.
enum WasmStyle : int {
    WasmDefault = 0,
    WasmLineComment = 1,  // ";;"
    WasmBlockComment = 2, // "(; ... ;)", nested
    WasmNumber = 3,
    WasmOperator = 4,
    WasmToken = 5, // any other token
    WasmString = 6,
    WasmEscapeSequence = 7,
    WasmInstruction = 8,
    WasmKeyword = 9,
    WasmType = 10,
    WasmAnnotation = 11, // "@..."
    WasmSymbol = 12,     // "$..."
};

// Line state: bit 0 a comment line, from bit 1 the block-comment depth at
// the line end (saturated).
inline constexpr int WasmCommentLineFlag = 1;
inline constexpr int WasmDepthShift = 1;
inline constexpr int WasmDepthMax = 0x3FFFFFFF;

void LexWasm(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
             TextAccessor &accessor);
void FoldWasm(Position start, Position length, int initialStyle, const KeywordLists &keywordLists,
              TextAccessor &accessor);

} // namespace Tessera::Internal
